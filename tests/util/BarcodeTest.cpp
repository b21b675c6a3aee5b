/*
 * Checks how order numbers become barcode strings and scans become numbers again, then the sorting
 * of product rows and the lists of engraving and cliche items. The code under test is steered by
 * settings, which the tests write through lens() just before a call. Within a test these values
 * carry over from step to step, so a later expectation also rests on earlier SetString calls until
 * they are overwritten, and steps cannot be reordered freely.
 */
#include "util/Barcode.h"
#include "util/SettingsFixture.h"

using namespace orv;

class Barcodes : public orv::test::SettingsFixture {};

// LEN counts the whole code, prefix included: of 10 places A takes one, so 42 is padded to nine
// digits. Side R takes the first piece of PREFIX, L the second.
TEST_F(Barcodes, CreateWithSidePrefixes) {
  lens().SetString("BARCODE", "LEN", "10").SetString("BARCODE", "PREFIX", "A;B");
  std::string printed;
  EXPECT_EQ(CREATEBARCODESTRING("42", &printed, "R"), "A000000042");
  EXPECT_EQ(printed, "A 0 0 0 0 0 0 0 4 2 ");
  EXPECT_EQ(CREATEBARCODESTRING("42", nullptr, "L"), "B000000042");
  lens().SetString("BARCODE", "TYPE", "3OF9");
  CREATEBARCODESTRING("42", &printed);
  EXPECT_EQ(printed, "* A 0 0 0 0 0 0 0 4 2 * ");
  // TYPE is emptied to end the 3OF9 asterisks. With CHECKSUM on, the returned code keeps all ten
  // characters, while the printed form stops one short, after the 4.
  lens().SetString("BARCODE", "CHECKSUM", "YES").SetString("BARCODE", "TYPE", "");
  EXPECT_EQ(CREATEBARCODESTRING("42", &printed), "A000000042");
  EXPECT_EQ(printed, "A 0 0 0 0 0 0 0 4 ");
  lens().SetString("BARCODE", "POSTFIX", "X;Y");
  // The postfix counts towards LEN too: 10 less B and Y leaves eight digits, 00000042.
  EXPECT_EQ(CREATEBARCODESTRING("42", nullptr, "L"), "B00000042Y");
  // A layout's own section and key prefix, with its own length.
  lens().SetString("LAYOUT", "ITEM1_PREFIX", "Z");
  // The length argument 4 leaves three digits after Z, and the postfix still set in BARCODE must
  // not show up here.
  EXPECT_EQ(CREATEBARCODESTRING("7", nullptr, "R", "LAYOUT", nullptr, 4, "ITEM1_"), "Z007");
}

TEST_F(Barcodes, CreateWithoutSettingsIsEmpty) { EXPECT_EQ(CREATEBARCODESTRING("42"), ""); }

TEST_F(Barcodes, OrderFromBarcode) {
  lens().SetString("BARCODE", "PREFIX", "A;B");
  // With two prefixes and no side there is nothing to choose by, so none is added.
  EXPECT_EQ(CREATEORDERFROMBARCODE("42", ""), "42");
  EXPECT_EQ(CREATEORDERFROMBARCODE(" 42 ", "L"), "B42");
  lens().SetString("BARCODE", "PREFIX", ";B");  // empty pieces dropped here
  // Only B is left, so it serves side R as well, where A;B would have given A.
  EXPECT_EQ(CREATEORDERFROMBARCODE("42", "R"), "B42");
  lens().SetString("BARCODE", "LEN", "6");
  EXPECT_EQ(CREATEORDERFROMBARCODE("42", "R"), "B00042");
}

TEST_F(Barcodes, NumberFromBarcode) {
  lens().SetString("BARCODE", "LEN", "10").SetString("BARCODE", "PREFIX", "A;B");
  std::string side;
  EXPECT_EQ(GETNUMBERFROMBARCODE("A000000042", &side), "42");
  EXPECT_EQ(side, "R");
  // The third argument keeps the leading zeros while LEADINGZERO is still unset.
  EXPECT_EQ(GETNUMBERFROMBARCODE("B000000042", &side, true), "000000042");
  EXPECT_EQ(side, "L");
  lens().SetString("BARCODE", "LEADINGZERO", "YES");
  EXPECT_EQ(GETNUMBERFROMBARCODE("A000000042", &side), "000000042");
  // One prefix: cut off, side stays open.
  lens().SetString("BARCODE", "PREFIX", "Q").SetString("BARCODE", "LEADINGZERO", "NO");
  EXPECT_EQ(GETNUMBERFROMBARCODE("Q000000042", &side), "42");
  EXPECT_EQ(side, "B");
  // Postfix alternatives tell the side when the prefix did not.
  lens().SetString("BARCODE", "PREFIX", "").SetString("BARCODE", "POSTFIX", "R;L");
  EXPECT_EQ(GETNUMBERFROMBARCODE("000000042L", &side), "42");
  EXPECT_EQ(side, "L");
  // Check character dropped, not verified.
  lens().SetString("BARCODE", "POSTFIX", "").SetString("BARCODE", "CHECKSUM", "YES");
  EXPECT_EQ(GETNUMBERFROMBARCODE("00000424X", &side), "424");
}

TEST_F(Barcodes, EditionForms) {
  lens().SetString("CONFIGURATION", "TYPE", "OXU");
  std::string side;
  // No prefix or postfix is set, so the side comes from the R in the scan itself, which is cut off
  // along with the dots.
  EXPECT_EQ(GETNUMBERFROMBARCODE("1234.5678.9012R", &side), "123456789012");
  EXPECT_EQ(side, "R");
  EXPECT_EQ(GETNUMBERFROMBARCODE("", &side), "");
  lens().SetString("CONFIGURATION", "TYPE", "QIB").SetString("BARCODE", "LEADINGZERO", "YES");
  // A short scan only lengthens the default length: padded to 10 with zeros.
  EXPECT_EQ(GETNUMBERFROMBARCODE("4711", &side), "0000004711");
}

TEST_F(Barcodes, OrderNumberLength) {
  lens()
      .SetString("BARCODE", "LEN", "12")
      .SetString("BARCODE", "PREFIX", "R;LL")
      .SetString("BARCODE", "CHECKSUM", "YES");
  // 12 less two for LL, the longer prefix, and one for the check character is 9; counting R
  // instead would give 10.
  EXPECT_EQ(GETORDERNUMBERLENGTH(), 9);
  lens()
      .SetString("BARCODE", "LEN", "")
      .SetString("BARCODE", "PREFIX", "")
      .SetString("BARCODE", "CHECKSUM", "NO");
  EXPECT_EQ(GETORDERNUMBERLENGTH(), 0);
}

#include "util/ProductSort.h"

TEST_F(Barcodes, ProductSortBySetting) {
  using platform::Value;
  // Each case gets a new list, since SORTPRODUCT reorders the one passed in and an already sorted
  // list could hide a failure.
  auto list = [] {
    return platform::Array{Value::newArray({"B", "x", 2}), Value::newArray({"A", "y", 3}),
                           Value::newArray({"C", "x", 1})};
  };
  auto codes = [](const platform::Array& l) {
    std::string s;
    for (const Value& r : l) s += r.array()->at(0).text();
    return s;
  };
  struct Case {
    const char* sort;
    bool byText;
    const char* dir;
    const char* want;
  };
  // An unknown setting such as "other" sorts by text, and byText overrules NUMBER. B and C share
  // the text x, so BCA also fixes how that tie comes out.
  const Case cases[] = {{"", false, "A", "ABC"},       {"code", false, "A", "ABC"},
                        {"NuMbEr", false, "A", "CBA"}, {"TEXT", false, "A", "BCA"},
                        {"other", false, "A", "BCA"},  {"NUMBER", true, "A", "BCA"},
                        {"", false, "D", "CBA"}};
  for (const Case& c : cases) {
    lens().SetString("PRODUCT", "SORT", c.sort);
    platform::Array l = list();
    // The columns 1, 2, 3 count from one, unlike at(0) in codes.
    EXPECT_TRUE(SORTPRODUCT(l, {1, 2, 3}, c.byText, c.dir));
    EXPECT_EQ(codes(l), c.want) << c.sort << c.byText << c.dir;
  }
}

#include "util/EngravingItems.h"

TEST_F(Barcodes, EngravingAndClicheItems) {
  auto prod = std::make_shared<TIniFile>("PROD.INI");
  prod->SetString("ENGRAVING", "ITEM01", "ADD;Addition");
  platform::Array laser = GETLASERTEXT(prod);
  ASSERT_EQ(laser.size(), 1u);
  EXPECT_EQ(laser[0].array()->size(), 2u);
  EXPECT_EQ(laser[0].array()->at(1).text(), "Addition");

  platform::Array cliche = GETCLICHETEXT(prod);
  // prod holds a single item, so the 28 entries cannot come from it alone.
  ASSERT_EQ(cliche.size(), 28u);
  EXPECT_EQ(cliche.front().text(), "ADD");
  EXPECT_EQ(cliche.back().text(), "FIXTAG");
  lens().SetString("MATERIAL", "LOGISTIC", "YES");
  cliche = GETCLICHETEXT(prod);
  // LOGISTIC adds three entries, 28 to 31, and the positions checked below show that they are not
  // simply appended, as FIXTAG was last before.
  ASSERT_EQ(cliche.size(), 31u);
  EXPECT_EQ(cliche[14].text(), "LIND3");
  EXPECT_EQ(cliche[15].text(), "LINDGRP");
  // Without an object of its own: PRODUCTION.INI of the program.
  dir.write("SYSTEM/PRODUCTION.INI", "[CLICHETEXT]\r\nITEM01=X;Y;\r\n");
  // The trailing semicolon counts: X;Y; gives three pieces, the last one empty.
  EXPECT_EQ(GETCLICHETEXT()[0].array()->size(), 3u);
}

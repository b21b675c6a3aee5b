// Tags and value formats of the layout print control, against small objects
// built here and read by member name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "print/PrintControl.h"
#include "print/PrintControlSupport.h"
#include "print/XG_Print.h"
#include "support/RuntimeLogLines.h"
#include "support/TempDir.h"

namespace orv::print {
namespace {

using platform::Array;
using platform::Value;

// Lets a test write nested rows as plain lists, as in arr({"LX1", "01"}).
Value arr(std::initializer_list<Value> v) { return Value::newArray(v); }

// An item as init would leave it, with the raw text already copied to kPrintText. The constants
// count from 1, hence the - 1 throughout. Language number 0 means that the item's own text is
// used.
Value textItem(std::string kind, std::string text) {
  Array it(item::kCount);
  it[item::kNumber - 1] = "001";
  it[item::kKind - 1] = kind;
  it[item::kText - 1] = text;
  it[item::kPrintText - 1] = text;
  it[item::kLangNum - 1] = 0.0;
  return Value::newArray(std::move(it));
}

class PrintControlTags : public testing::Test {
 protected:
  void SetUp() override {
    // The hook captures this, so TearDown has to restore the previous one before the fixture is
    // destroyed.
    savedLog = platform::setRuntimeLogHook([this](std::string_view l) { log.emplace_back(l); });
    device = std::make_shared<test::RecordingDevice>();
    control = std::make_shared<PrintControl>();
    // The layout file doesn't exist, so init yields no items to work with. The tests put their own
    // into aItem; what they need from init is the tag list.
    control->init("INI", std::make_shared<XG_Print>(device), device, "NO_SUCH_LAYOUT.INI", "L");
    order->cOrdNumbH = "4711";
    order->oSideR->lOrder = true;
    order->oSideL->lOrder = true;
    order->oSideR->nSphere = -1.25;
    order->oSideL->nSphere = 0.5;
    // The sources share these objects with the fixture, so a test may change order or vca later
    // without filling sources again. The price is left unset, so components come from the order at
    // first.
    sources.order = Value(order);
    sources.customer = Value(customer);
    sources.customerX = Value(customerX);
    sources.production = Value(production);
    sources.vca = Value(vca);
  }
  void TearDown() override { platform::setRuntimeLogHook(savedLog); }

  // The text of one TEXT item after the tag replacement.
  std::string replaced(const std::string& text) {
    // A fresh item for each call, as the replacement overwrites the print text and would otherwise
    // leave no tags for the next check.
    control->aItem = std::make_shared<Array>(Array{textItem("TEXT", text)});
    EXPECT_TRUE(control->replaceTags(sources));
    return (*(*control->aItem)[0].array())[item::kPrintText - 1].text();
  }

  platform::RuntimeLogHook savedLog;
  std::vector<std::string> log;
  std::shared_ptr<test::RecordingDevice> device;
  std::shared_ptr<PrintControl> control;
  std::shared_ptr<test::Order> order = std::make_shared<test::Order>();
  std::shared_ptr<test::Customer> customer = std::make_shared<test::Customer>();
  std::shared_ptr<test::Customer> customerX = std::make_shared<test::Customer>();
  std::shared_ptr<test::Production> production = std::make_shared<test::Production>();
  std::shared_ptr<test::Vca> vca = std::make_shared<test::Vca>();
  PrintControl::Sources sources;
};

// The order of the rows matters: replaceTags works through them from first to last, and other
// tests reach rows by their fixed place, such as SPHERE at row 56.
TEST_F(PrintControlTags, TagListHasItsRowsInOrder) {
  const Array& tags = *control->aTag;
  ASSERT_EQ(tags.size(), 63u);
  for (const Value& row : tags) EXPECT_EQ(row.array()->size(), 9u);
  // Takes the row number counted from 1, so name(63) is the last row.
  const auto name = [&](size_t n) { return (*tags[n - 1].array())[tagrow::kName - 1].text(); };
  EXPECT_EQ(name(1), "VCA_*");
  EXPECT_EQ((*tags[0].array())[tagrow::kSideClass - 1].text(), "H");
  EXPECT_EQ((*tags[1].array())[tagrow::kSideClass - 1].text(), "S");
  EXPECT_EQ(name(3), "JOB");
  EXPECT_EQ(name(38), "PD");
  EXPECT_EQ(name(63), "HEIGHT");
  // Elements a row leaves out have no value at all.
  EXPECT_TRUE((*tags[2].array())[tagrow::kFormat - 1].isNil());
}

TEST_F(PrintControlTags, OrderTagsBySideFormatAndControl) {
  order->oSideR->nCylinder = 0;
  order->oSideR->cAxis = "90";
  order->oSideL->cAxis = "0";
  order->oSideR->oFormSide->nPD = 64.5;
  order->oSideR->nPD = 31.25;
  order->oSideR->nPrism1 = 1.5;
  order->oSideL->nPrism1 = 0.25;
  // The fields of a tag are name, side, format, control, text before and text after. A field left
  // out keeps the row's default, while one written empty replaces it: #CYLINDER;R;+99.99# still
  // blanks a zero, but with one more semicolon the control is empty and +0.00 is printed. Side M
  // gives the right value here, since the right side is ordered.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"Job #JOB#", "Job 4711"},
      {"#SPHERE#", "-1.25"},
      {"#SPHERE;L#", "+0.50"},
      {"#SPHERE;M#", "-1.25"},
      {"#SPHERE;X#", ""},
      {"#CYLINDER#", ""},
      {"#CYLINDER;R;+99.99;#", "+0.00"},
      {"#CYLINDER;R;+99.99#", ""},
      {"#AXIS#", "90"},
      {"#AXIS;L#", ""},
      {"#PD#", ""},
      {"#PD;R#", "64.5"},
      {"#PDO#", "31.3"},  // halves away from zero
      // Prisms in hundredths, as the refraction.
      {"#PRISM1#", "1.50"},
      {"#PRISM1;L#", "0.25"},
      {"#JOB;;;;No. ;/A#", "No. 4711/A"},
      {"#SIDE;L#", "L"},
      // Members the selected object lacks: empty, not an error.
      {"#SIDE;M#", ""},
      {"#SIDE;;#", ""},
      {"#JOB;R#", ""},
      {"#SPHERE;;#", ""},
      // Twice the same name: the first only.
      {"#JOB# #JOB#", "4711 #JOB#"},
      {"no tags here", "no tags here"},
      {"#UNKNOWN# stays", "#UNKNOWN# stays"},
      {"#job# is upper case", "#job# is upper case"},
      // A never set value prints as nothing, its texts before and after too.
      {"[#CUSTNUMB;;;;No. #]", "[]"},
  };
  for (const auto& c : cases) EXPECT_EQ(replaced(c.text), c.expected) << c.text;
  EXPECT_FALSE(log.empty());  // the unknown tags and missing members are logged

  // With the right side off, the default side R gives nothing, while M moves on to the left side
  // and prints its 0.5.
  order->oSideR->lOrder = false;
  EXPECT_EQ(replaced("#SPHERE#"), "");
  EXPECT_EQ(replaced("#SPHERE;M#"), "+0.50");
  EXPECT_EQ(replaced("#SIDE;M#"), "");
  EXPECT_EQ(replaced("#SIDE;R#"), "R");  // the side itself, ordered or not
  // An empty value also drops the texts around it, so no lone "No. /A" is left on the page.
  order->cOrdNumbH = "";
  EXPECT_EQ(replaced("#JOB;;;;No. ;/A#"), "");
}

TEST_F(PrintControlTags, DatesClockCustomersAndProduction) {
  // Fixes date and time for the DATE and TIME tags. 9:05:07 prints as 09:05: the hour gets its
  // leading zero and the seconds are left off.
  const platform::ScopedClock clock(platform::Date::fromYmd(2026, 3, 4), 9, 5, 7);
  order->dEntryDate = platform::Date::fromYmd(2025, 12, 24);
  customer->cCustName = "  Optik Nord  ";
  customerX->cCustName = "Lab Sued";
  production->oSideL->nInsPrvM = 1.5;
  production->oSideR->cOPC = "OPC1";
  EXPECT_EQ(replaced("#ENTRYDATE;;DTOS#"), "20251224");
  EXPECT_EQ(replaced("#ENTRYDATE#"), platform::dateToText(platform::Date::fromYmd(2025, 12, 24)));
  EXPECT_EQ(replaced("#DATE#"), platform::dateToText(platform::Date::fromYmd(2026, 3, 4)));
  EXPECT_EQ(replaced("#TIME#"), "09:05");
  // The blanks around the stored name are trimmed. CUSTNAME and CUSTNAMEX read the same member
  // from two different customer objects.
  EXPECT_EQ(replaced("#CUSTNAME#/#CUSTNAMEX#"), "Optik Nord/Lab Sued");
  EXPECT_EQ(replaced("#INSPRVM;L#"), "1.50");
  EXPECT_EQ(replaced("#OPC#"), "OPC1");
  // Production values need an order saying the side is ordered.
  sources.order = Value();
  EXPECT_EQ(replaced("#OPC#"), "");
  // The order is put back before the production record is taken away, so the next check fails for
  // one missing source and not for two.
  sources.order = Value(order);
  sources.production = Value();
  EXPECT_EQ(replaced("#OPC#"), "");
}

TEST_F(PrintControlTags, VcaIndividualAndSpecialTags) {
  vca->VQ_JOBX = "X1";
  vca->JOB = "J1";
  vca->oSideR->SPH = "-2.00";
  // VCA_* has two rows, one for the header and one for the sides, and a row replaces one tag in a
  // text. The header row is used up by VCA__JOBX, so VCA_JOB stays as written, while VCA_SPH is
  // served by the side row.
  EXPECT_EQ(replaced("#VCA__JOBX#|#VCA_SPH;R#|#VCA_JOB#"), "X1|-2.00|#VCA_JOB#");
  EXPECT_EQ(replaced("#VCA_NOSUCH#"), "");
  // Even a filled VCA record prints nothing without an order: JOB still holds J1 here.
  sources.order = Value();
  EXPECT_EQ(replaced("#VCA_JOB#"), "");
  sources.order = Value(order);

  order->oSideR->oIndividSide->nInset = 2.5;
  order->oIndividual->cType = "ABC";
  EXPECT_EQ(replaced("#INSET;R#"), "");
  order->oIndividual->cType = "ZUW2";
  EXPECT_EQ(replaced("#INSET;R#|#INDTYPE#"), "2.5|ZUW2");

  // A special row is name, an empty element and value. It takes precedence over the built-in tag
  // of that name, so #JOB# no longer gives 4711. The value is printed as it is: the format 999 in
  // the next check doesn't touch "abc".
  control->setSpecial(arr({arr({"MYTAG", "", "abc"}), arr({"JOB", "", "special"})}));
  EXPECT_EQ(replaced("#MYTAG;R;999#"), "abc");
  EXPECT_EQ(replaced("#JOB#"), "special");
  EXPECT_EQ(replaced("#MYTAG# #VCA_SPH;R#"), "abc -2.00");
}

TEST_F(PrintControlTags, ComponentsFromOrderOrPrice) {
  // The second element of a pair tells the kind of component: 01 is found by the lens tags and 03
  // by the coat tags. Its place in the list then picks the text from aProdText.
  order->oSideR->aCode =
      std::make_shared<Array>(Array{arr({"LX1", "01"}), arr({"CT9", "03"}), arr({"CTO1", "20"})});
  order->oSideR->aProdText = std::make_shared<Array>(Array{Value("Lens one"), Value("Coat"), Value("Cut")});
  EXPECT_EQ(replaced("#LENSCODE#|#LENS#|#COATCODE#|#CTOCODE#|#CTO#"), "LX1|Lens one|CT9|Cut|Cut");
  auto price = std::make_shared<test::Price>();
  price->oSideR->oPriceComp->aCode = std::make_shared<Array>(Array{arr({"PL2", "01"})});
  price->oSideR->oPriceComp->aProd = std::make_shared<Array>(Array{Value("Priced lens")});
  sources.price = Value(price);
  EXPECT_EQ(replaced("#LENS#"), "Lens one");  // the price record holds no order
  // The number alone switches the source; codes and texts then both come from the price.
  price->cOrdNumb = "4711";
  EXPECT_EQ(replaced("#LENSCODE# #LENS#"), "PL2 Priced lens");
}

TEST_F(PrintControlTags, NestedAndUnclosedTags) {
  // A value holding a tag pulls in a later row's value of the same order;
  // rows already tried do not come back.
  customer->cCustName = "Nord";
  // JOB is row 3 and has been passed when the reference is put in, so its tag stays. The CUSTNAME
  // row is still to come and finds the new tag.
  order->cReference = "ref #CUSTNAME# #JOB#";
  EXPECT_EQ(replaced("#REFERENCE#"), "ref Nord #JOB#");
  // No closing "#": not a tag, the text stays as written.
  EXPECT_EQ(replaced("Job #JOB;;;;No. "), "Job #JOB;;;;No. ");
  EXPECT_EQ(replaced("#SPHERE;L# and #VCA_X"), "+0.50 and #VCA_X");
}

// The print text starts as a copy of the raw text, so an item that is passed over still shows its
// tag.
TEST_F(PrintControlTags, OnlyTextAndBarcodeItemsAreReplaced) {
  control->aItem = std::make_shared<Array>(
      Array{textItem("BOX", "#JOB#"), textItem("BARCODE", "#JOB#"), textItem("CODE", "#JOB#")});
  control->replaceTags(sources);
  const auto text = [&](size_t i) { return (*(*control->aItem)[i].array())[item::kPrintText - 1].text(); };
  EXPECT_EQ(text(0), "#JOB#");
  EXPECT_EQ(text(1), "4711");
  EXPECT_EQ(text(2), "#JOB#");
}

TEST_F(PrintControlTags, LanguageTextInPlaceOfTheItemText) {
  orv::test::TempDir dir;
  const orv::test::ScopedCwd cwd(dir.path());
  dir.write("USER.INI", "[LANGUAGE]\nLANG_GUI=en\n");
  dir.write("MEROVANT.INI", "[LANGUAGE]\nLANG_GUI=en\n");
  // The key is the language number filled up to seven digits: 12 is looked up as 0000012.
  dir.write("LANG_en.INI", "[LANG]\n0000012=Order #JOB# for you\n");
  const ScopedPub scoped;
  pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  pub().oLang = std::make_shared<config::VQ_Language>();
  Value it = textItem("TEXT", "not used #JOB#");
  (*it.array())[item::kLangNum - 1] = 12.0;
  // The item in the array and the local it share the same elements, which is why the result can be
  // read through it below.
  control->aItem = std::make_shared<Array>(Array{it});
  control->replaceTags(sources);
  // The language text takes the place of the item's text before the tags are replaced, so its own
  // #JOB# is filled in. Only kPrintText changes; kText keeps the layout's wording.
  EXPECT_EQ((*it.array())[item::kPrintText - 1].text(), "Order 4711 for you");
  EXPECT_EQ((*it.array())[item::kText - 1].text(), "not used #JOB#");
}

TEST_F(PrintControlTags, AnalyzeTagKeepsWrittenEmptyFields) {
  // Index 55 is row 56. The name check guards the test against a list that has shifted.
  const Array& sphere = *(*control->aTag)[55].array();
  ASSERT_EQ(sphere[tagrow::kName - 1].text(), "SPHERE");
  ASSERT_TRUE(control->analyzeTag("a #SPHERE;;+99.9# b", sphere));
  // Positions count from 1 and include both "#" signs: the tag starts at 3 and is 15 characters
  // long, so it ends at 3 + 14 = 17.
  EXPECT_EQ(control->nPos1, 3);
  EXPECT_EQ(control->nPos2, 17);
  EXPECT_EQ(control->cTagName, "SPHERE");
  // The side was written as empty and stays empty. Without any fields, as in the next call, the
  // row's defaults R and +99.99 are taken.
  EXPECT_EQ(control->cSide, "");
  EXPECT_EQ(control->cFormat, "+99.9");
  ASSERT_TRUE(control->analyzeTag("#SPHERE#", sphere));
  EXPECT_EQ(control->cSide, "R");
  EXPECT_EQ(control->cFormat, "+99.99");
  // The name has to match up to a ";" or the closing "#", not just at its beginning. A failed
  // match also resets nPos1 to 0, so the old position isn't left behind.
  EXPECT_FALSE(control->analyzeTag("#SPHERES#", sphere));
  EXPECT_EQ(control->nPos1, 0);
}

TEST(PrintControlFormat, FormatsAndPictures) {
  auto device = std::make_shared<test::RecordingDevice>();
  PrintControl c;
  {
    // Its block covers init alone, so the format cases below run without it.
    const orv::test::RuntimeLogLines quiet;
    c.init("INI", nullptr, device, "NO_SUCH_LAYOUT.INI", "L");
  }
  const platform::Date day = platform::Date::fromYmd(2026, 1, 2);
  // Numbers are cut to the width of the picture: 123 in "99" gives two stars, and in "+99.99" the
  // sign and five stars. Halves round away from zero as written in decimal, so -1.255 becomes
  // -1.26 although its binary value lies just below the half. SUBSTR takes a start counted from 1
  // and a length: "3 2" of ABCDEF is CD, and a start past the end gives nothing. FLAGSTR and
  // FLAGLOG pick the first or second word of the control.
  const struct {
    const char* format;
    const char* control;
    Value value;
    std::string expected;
  } cases[] = {
      {"99", "", 123.0, "**"},
      {"999", "ZERO", 5.0, "005"},
      {"999", "ZERO", -5.0, "-05"},  // sign first, zeros in width minus one
      {"+999", "", -5.0, "-5"},
      {"+99.99", "", 0.5, "+0.50"},
      {"+99.99", "", -1.255, "-1.26"},
      {"99.9", "", 2.25, "2.3"},
      {"99.9", "", -2.25, "-2.3"},
      {"999", "", 2.5, "3"},
      {"999", "NN", 0.0, ""},
      {"999", "VAL NN", "12abc", "12"},
      {"999", "VAL NN", "x", ""},
      {"+99.99", "", 123.0, "+*****"},
      {"FLAGSTR", "yes no", "a", "yes"},
      {"FLAGSTR", "yes no", "  ", "no"},
      {"FLAGSTR", "", "a", "1"},
      {"FLAGSTR", "", 0.0, "0"},
      {"FLAGSTR", "yes", "", ""},
      {"FLAGLOG", "Y N", true, "Y"},
      {"FLAGLOG", "Y N", false, "N"},
      {"SUBSTR", "3 2", "ABCDEF", "CD"},
      {"SUBSTR", "9 2", "ABCDEF", ""},
      {"DTOS", "", day, "20260102"},
      {"DTOC", "", day, platform::dateToText(day)},
      {"X", "", " keep ", "keep"},
      // A format that does not fit the value's type: its trimmed text.
      {"999", "", " 12 ", "12"},
      {"SUBSTR", "1 2", 42.0, "42"},
      {"DTOS", "", "2026", "2026"},
      {"FLAGLOG", "Y N", " t ", "t"},
  };
  for (const auto& k : cases) {
    c.cFormat = k.format;
    c.cControl = k.control;
    // formatTag reads format and control from the object, so both are set before the call.
    // Clearing the result keeps a case from passing on the text of the one before.
    c.cContent.clear();
    c.formatTag(k.value);
    EXPECT_EQ(c.cContent, k.expected) << k.format << " / " << k.control;
  }
}

}  // namespace
}  // namespace orv::print

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RetailCatalogue.h"
#include "config/VQ_Language.h"
#include "platform/Paths.h"
#include "platform/dbf/DbfTypes.h"
#include "pricing/retail/PriceListForm.h"

namespace orv::test {
namespace {

using pricing::retail::GETORDERPRICE;
using pricing::retail::xfdfText;

// Lens 12345 of supplier AB with a 65 range and one price row (12.50 and
// 25.00), options 123, 456 for every lens and 789 for polycarbonate only.
class PriceListForm : public RetailCatalogue {
 protected:
  void SetUp() override {
    RetailCatalogue::SetUp();
    if (HasFatalFailure()) return;
    setting("MEROVANT", "DATAACCESS", "DBASE");
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("LENSRANGE", *pubValues->oLensIni));
    addRow("LENSTYPE",
           {{"SUPPCODE", "AB"}, {"LENSCODE", "12345"}, {"DESCR", "Lumo & <Single>"}, {"LGROUP", "0"}});
    addRow("LENSRANGE", {{"SUPPCODE", "AB"}, {"LENSCODE", "12345"}, {"DIAM", "6500"}});
    addRow("LENSPRICE", {{"SUPPCODE", "AB"},
                         {"LENSCODE", "12345"},
                         {"DIAM", "6500"},
                         {"PGSPH", "06"},
                         {"PGTOR", "02"},
                         {"PRICE1", "0001250"},
                         {"PRICE2", "0002500"}});
    for (auto [code, p1, poly] :
         {std::tuple{"123", "0000500", "1"}, {"456", "0000300", "1"}, {"789", "0000700", "1"}})
      addRow("OPTPRICE", {{"SUPPCODE", "AB"},
                          {"OPTCODE", code},
                          {"MINERAL", std::string(code) == "789" ? "0" : "1"},
                          {"PLASTIC", std::string(code) == "789" ? "0" : "1"},
                          {"POLYCARB", poly},
                          {"PRICE1", p1},
                          {"PRICE2", "0001000"}});
    addRow("OPTION", {{"SUPPCODE", "AB"}, {"OPTCODE", "2"}, {"DESCR", "Hard coat"}});
  }
  void TearDown() override {
    tables::CLOSE_DBF_TABLE("LENSRANGE");
    RetailCatalogue::TearDown();
  }
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The values written for the names, as "name=value" in file order.
  std::vector<std::string> written(const std::vector<std::string>& names, int mode = 1) {
    EXPECT_TRUE(GETORDERPRICE("AB_List", "", names, "AB", mode));
    const std::string text = read("AB_List.xfdf");
    std::vector<std::string> out;
    for (std::size_t at = text.find("<field name=\""); at != std::string::npos;
         at = text.find("<field name=\"", at + 1)) {
      const std::size_t nameEnd = text.find('"', at + 13);
      const std::size_t value = text.find("<value>", nameEnd) + 7;
      out.push_back(text.substr(at + 13, nameEnd - at - 13) + "=" +
                    text.substr(value, text.find("</value>", value) - value));
    }
    return out;
  }
};

TEST_F(PriceListForm, TheFormDataOfNoFieldsByteForByte) {
  EXPECT_EQ(xfdfText("AB_List", {}),
            "<?xml version='1.0' encoding='UTF-8'?>\r\n"
            "<xfdf xmlns='http://ns.adobe.com/xfdf/' xml:space='preserve'>\r\n"
            "<fields>\r\n"
            "</fields>\r\n"
            "<f href=\"AB_List.pdf\"/>\r\n"
            "</xfdf>");
  EXPECT_TRUE(GETORDERPRICE("AB_List", "", {}, "AB", 2));
  EXPECT_EQ(read("AB_List.xfdf"), xfdfText("AB_List", {}));
}

// Names and values are escaped where XML needs it; an apostrophe, a tab and
// a line break stay as written.
TEST_F(PriceListForm, TheFormDataEscapesWhatXmlNeeds) {
  const std::string text = xfdfText("A&B", {{"n\"1'", "it's \"x\" & <y>\t\r\nz"}});
  EXPECT_NE(
      text.find("<field name=\"n&quot;1'\">\r\n<value>it's &quot;x&quot; &amp; &lt;y&gt;\t\r\nz</value>"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("<f href=\"A&amp;B.pdf\"/>"), std::string::npos) << text;
}

TEST_F(PriceListForm, FieldNamesSayWhatTheyShow) {
  const std::vector<std::string> names = {"L12345_D65_S-2.5_C-0.75",
                                          "Z12345_O123_O456",
                                          "O123",
                                          "BL12345_L12345",
                                          "BL1_BO2",
                                          "BX1",
                                          "Title",
                                          "Price_L12345",
                                          "l12345",
                                          "L12345_Price",
                                          "O789_M4",
                                          "O789_M2"};
  EXPECT_EQ(written(names), (std::vector<std::string>{
                                "L12345_D65_S-2.5_C-0.75=12.50", "Z12345_O123_O456=8.00", "O123=5.00",
                                "BL12345_L12345=Lumo &amp; &lt;Single&gt;", "BL1_BO2=Hard coat", "BX1=0.00",
                                "Title=0.00", "L12345_Price=12.50", "O789_M4=7.00", "O789_M2=0.00"}));
  // L12345_Price asks diameter 50, and the next larger range, 65, serves.
  // Column 2 in mode 2.
  EXPECT_EQ(written({"L12345_D65_O123"}, 2), (std::vector<std::string>{"L12345_D65_O123=35.00"}));
}

TEST_F(PriceListForm, CodedPurchasePricesAndTheProtocol) {
  pubValues->oUserIni->SetString("PRICELIST", "EKCODED", "YES");
  const long offset = pricing::retail::codeOffset();
  EXPECT_EQ(offset, pricing::retail::kDefaultCodeOffset);
  EXPECT_EQ(written({"L12345_D65"}, 1),
            (std::vector<std::string>{"L12345_D65=" + std::to_string(1250 + offset)}));
  EXPECT_EQ(written({"L12345_D65"}, 2),
            (std::vector<std::string>{"L12345_D65=25.00"}));  // coding is mode 1's
  pubValues->oPriceIni->SetString("PRICELIST", "CODEOFFSET", "100000");
  EXPECT_EQ(written({"L12345_D65"}, 1), (std::vector<std::string>{"L12345_D65=101250"}));

  // The protocol goes at every start and comes back only when switched on.
  dir_.write("PriceProt.txt", "old");
  written({"O123"});
  EXPECT_FALSE(std::filesystem::exists("PriceProt.txt"));
  pubValues->oPriceIni->SetString("PRICELIST", "PROTOCOL", "YES");
  written({"BL12345"});
  EXPECT_EQ(read("PriceProt.txt"), "\r\nField: BL12345\r\nText: Lumo & <Single>\r\n");
}

TEST_F(PriceListForm, NoSupplierConfiguredShowsZero) {
  pubValues->aPubSupp.clear();
  EXPECT_TRUE(GETORDERPRICE("X", "", {"L12345_D65"}, "", 1));
  EXPECT_NE(read("X.xfdf").find("<value>0.00</value>"), std::string::npos);
}

// The converter's form data, priced anew from column 2 of the first
// configured supplier: fields at any depth, the converter's own D and E
// fields dropped, the letters Z and B not read, the field's T part reaching
// the option lookups.
TEST_F(PriceListForm, TheConvertersFormDataPricedAnew) {
  pubValues->aPubSupp = {"AB", "CD"};
  dir_.write("AB_List.xfdf",
             "<?xml version='1.0' encoding='UTF-8'?>\n<xfdf xmlns='http://ns.adobe.com/xfdf/'><fields>"
             "<field name=\"L12345\"><value>1</value></field>"
             "<field name=\"DTitle\"><value>Prices</value></field>"
             "<field name=\"E7\"><value>x</value></field>"
             "<field name=\"page\"><field name=\"O123_L12345_T0\"><value/></field>"
             "<FIELD name=\"Z12345_O456\"/></field>"
             "<field name=\"BL12345\"/><field name=\"a&amp;b\"/><field/>"
             "</fields><f href='AB_List.pdf'/></xfdf>");
  EXPECT_TRUE(pricing::retail::GETORDERPRICEWORKAROUND("AB_List", ""));
  EXPECT_EQ(read("AB_List.xfdf"), xfdfText("AB_List", {{"L12345", "25,00"},
                                                       {"page", "0,00"},
                                                       {"BL12345", "0,00"},
                                                       {"a&b", "0,00"},
                                                       {"O123_L12345_T0", "35,00"},
                                                       {"Z12345_O456", "10,00"}}));
}

// Another program empties the lens price index to rebuild it and leaves it
// so: neither road writes form data priced from what was read, and the
// words name the table.
TEST_F(PriceListForm, ALensPriceTableCutShortWritesNoFormData) {
  pubValues->aPubSupp = {"AB"};
  std::filesystem::copy_file(std::filesystem::path(ORV_SHIPPED_TEXTS) / "LANG_en.INI",
                             dir_.path() / "LANG_en.INI");
  pubValues->oLang = std::make_shared<config::VQ_Language>();
  pubValues->oLang->setLang("en");
  const data::DBF_Table& prices = *tables::dbfTable("LENSPRICE");
  std::filesystem::resize_file(platform::hostPath(prices.cPath + prices.aIndName.at(0).cFile), 0);
  const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
  std::string why;
  EXPECT_FALSE(GETORDERPRICE("AB_List", "", {"L12345_D65", "L12345_D65_O123"}, "AB", 2, &why));
  EXPECT_FALSE(std::filesystem::exists("AB_List.xfdf"));
  EXPECT_NE(why.find("ZU6_LENSPRICE.DBF"), std::string::npos) << why;

  why.clear();
  dir_.write("F.xfdf", "<xfdf><fields><field name=\"L12345\"/></fields></xfdf>");
  EXPECT_FALSE(pricing::retail::GETORDERPRICEWORKAROUND("F", "", &why));
  EXPECT_FALSE(std::filesystem::exists("F.xfdf"));
  EXPECT_NE(why.find("ZU6_LENSPRICE.DBF"), std::string::npos) << why;
}

TEST_F(PriceListForm, UnreadableConverterDataGivesNoFields) {
  pubValues->aPubSupp = {"AB"};
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
  };
  for (const Case& c :
       {Case{"missing", nullptr}, Case{"broken", "<xfdf><fields><field name=\"L12345\">"},
        Case{"doctype", "<!DOCTYPE x [<!ENTITY e \"L12345\">]><xfdf><field name=\"&e;\"/></xfdf>"},
        Case{"binary", "\x01\x02PDF\xff"}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("F.xfdf");
    if (c.text) dir_.write("F.xfdf", c.text);
    EXPECT_TRUE(pricing::retail::GETORDERPRICEWORKAROUND("F", ""));
    EXPECT_EQ(read("F.xfdf"), xfdfText("F", {}));
  }
  // Without a configured supplier every field shows zero.
  pubValues->aPubSupp.clear();
  dir_.write("F.xfdf", "<xfdf><field name=\"L12345\"/></xfdf>");
  EXPECT_TRUE(pricing::retail::GETORDERPRICEWORKAROUND("F", ""));
  EXPECT_EQ(read("F.xfdf"), xfdfText("F", {{"L12345", "0,00"}}));
}

}  // namespace
}  // namespace orv::test

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RetailCatalogue.h"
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

}  // namespace
}  // namespace orv::test

// A framed order written as a VCA record with its lens product and read back
// on the DBF store with the sample catalogue: the import finds the product
// itself, so the decentration and the fitting height come back as written,
// whichever point the product centres on. A lens the catalogue does not know
// is read from one point.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/LensProduct.h"
#include "catalogue/SampleCatalogue.h"
#include "data/dbf/DBF_Table.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaLabelNumber.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "production/order/CentredVcaOrder.h"
#include "production/order/OrderFromVca.h"
#include "shape/records/Form_Header.h"
#include "tables/DbfTables.h"

namespace orv {
namespace {

using formats::vca::VCA_Header;
using order::Order_Header;

class OrderFromVcaCatalogue : public test::SampleDbfCatalogue {
 protected:
  void SetUp() override {
    SampleDbfCatalogue::SetUp();
    // As the shipped settings have it: the embedded store; the record names
    // no maker, so the lab's own supplier is the lens's.
    setting("MEROVANT", "DATAACCESS", "DBASE");
    setting("CONFIGURATION", "DATAACCESS", "DBASE");
    setting("ORDER", "SUPPCODE", "LUM");
  }
};

TEST_F(OrderFromVcaCatalogue, TheImportFindsTheLensProductOnTheDbfStore) {
  struct Case {
    const char* what;
    const char* lens;
    const char* centering;  // key CENTERING of section SHAPE
    bool centreFirst;       // the writer puts the order's point on the optical centre
  };
  const Case cases[] = {
      {"bifocal on the segment", "BF28", "py;qh;py", false},
      {"bifocal on the optical centre", "BF28", "py;xx;py", true},
      {"trifocal on the optical centre", "TF728", "py;xx;py", true},
      {"a lens the catalogue does not know", "NONE01", "py;xx;py", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setting("SHAPE", "CENTERING", c.centering);
    auto o = test::centredVcaOrder(c.lens);
    catalogue::LensProduct right("R"), left("L");
    const bool known = right.read_Product("LUM", c.lens) && left.read_Product("LUM", c.lens);
    EXPECT_EQ(known, std::string(c.lens) != "NONE01");
    auto out = VCA_Header::create();
    ASSERT_EQ(out->setOrder(*o, false, known ? &right : nullptr, known ? &left : nullptr), 0);
    const std::string text = out->GenerateVCA(nullptr, "ALL");
    // The record carries the two points apart where the product says so.
    const double ocht = formats::vca::labelValue(out->oSideR->labels["OCHT"]);
    const double seght = formats::vca::labelValue(out->oSideR->labels["SEGHT"]);
    EXPECT_EQ(ocht == 17, c.centreFirst || !known) << text;
    if (known) {
      EXPECT_NE(ocht, seght) << text;
    }

    auto back = VCA_Header::create();
    back->AnalyseVCA(text);
    auto again = Order_Header::create();
    again->init();
    again->clear();
    ASSERT_TRUE(production::setOrderFromVca(*again, *back));
    test::expectCentredAsWritten(*again, text);
  }
}

// Another program empties the frame catalogue's index to rebuild it and
// leaves it so: the frame FRAM names is not known to be missing, so neither
// it nor the host's shape of that number is taken, and the fill says why.
TEST_F(OrderFromVcaCatalogue, AFrameLookUpCutShortTakesNoFrameAndSaysSo) {
  useShippedLanguage("en");
  setting("CONFIGURATION", "TYPE", "TUZ");
  if (!tables::dbfTable("PRODFRAME")) {
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pubValues->oLensIni));
  }
  addRow("PRODFRAME", {{"SUPPCODE", "TUZ"}, {"FRAMENO", "                  F1"}, {"MODELCODE", "M7"}});
  auto vca = VCA_Header::create();
  vca->AnalyseVCA("FRAM=F1\r\n");
  auto o = Order_Header::create();
  o->init();
  o->clear();
  ASSERT_TRUE(production::setOrderFromVca(*o, *vca));
  EXPECT_EQ(platform::allTrim(o->cFrameNo), "F1");

  std::filesystem::resize_file(dir_.path() / "PRODUCT" / tables::dbfTable("PRODFRAME")->aIndName.at(0).cFile,
                               0);
  o->clear();
  {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    EXPECT_FALSE(production::setOrderFromVca(*o, *vca));
  }
  EXPECT_EQ(o->cFrameNo, "");
  EXPECT_FALSE(o->lForm);
  EXPECT_NE(o->cError.find("ZU6_FRAME.DBF could not be read to its end"), std::string::npos) << o->cError;
}

// CHECKVCA on SQL data with the DBF catalogue: a tint's type comes from the
// catalogue (the record's 02 is the option's 03); with the option index
// emptied by another program the record's own type is not taken in its
// place: the fill fails and says why.
TEST_F(OrderFromVcaCatalogue, AnOptionTypeLookUpCutShortFillsNoSideAndSaysSo) {
  useShippedLanguage("en");
  setting("CONFIGURATION", "TYPE", "KWE");
  setting("CONFIGURATION", "DATAACCESS", "SQL");
  auto vca = VCA_Header::create();
  vca->AnalyseVCA("TINT=AR0001;AR0001\r\n");
  auto o = Order_Header::create();
  o->init();
  o->clear();
  o->cSupplier = "LUM";
  ASSERT_TRUE(production::setOrderFromVca(*o, *vca, false)) << o->cError;
  const auto coating = [&] {
    const platform::Value& entry = (*o->oSideR->aCode)[0];
    return entry.isArray() ? (*entry.array())[0].text() + "/" + (*entry.array())[1].text() : std::string();
  };
  EXPECT_EQ(coating(), "AR0001/03");

  const data::DBF_Table& options = *tables::dbfTable("OPTION");
  std::filesystem::resize_file(dir_.path() / "PRODUCT" / options.aIndName.at(0).cFile, 0);
  o->clear();
  o->cSupplier = "LUM";
  {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    EXPECT_FALSE(production::setOrderFromVca(*o, *vca, false));
  }
  EXPECT_NE(o->cError.find(options.cFileName), std::string::npos) << o->cError;
}

}  // namespace
}  // namespace orv

// A framed order written as a VCA record with its lens product and read back
// on the DBF store with the sample catalogue: the import finds the product
// itself, so the decentration and the fitting height come back as written,
// whichever point the product centres on. A lens the catalogue does not know
// is read from one point.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogue/LensProduct.h"
#include "catalogue/SampleCatalogue.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaLabelNumber.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"
#include "production/order/CentredVcaOrder.h"
#include "production/order/OrderFromVca.h"
#include "shape/records/Form_Header.h"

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

}  // namespace
}  // namespace orv

// Price answers in delivery-note form read into the price record: header
// values, the lines of each eye and of both eyes, refused documents; and the
// product and refraction texts of an eye.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Object.h"
#include "pricing/PriceComponent.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "pricing/PricingFixture.h"

namespace orv::pricing {
namespace {

// An empty side leaves the element out altogether instead of writing an empty one. The position is
// the same in all items, so the tests cannot lean on it for order. The children go in unescaped
// and must be valid XML.
std::string item(const std::string& side, const std::string& children) {
  return "<item pos=\"9\">" + (side.empty() ? std::string() : "<side>" + side + "</side>") + children +
         "</item>";
}

// Wraps head and items into one order. The customer number carries blanks on both sides, so each
// document built here also exercises trimming.
std::string answer(const std::string& head, const std::string& items) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><deliveryNote><header><customerId> 471 </customerId>"
         "</header><orders><order><head>" +
         head + "</head>" + items + "</order></orders></deliveryNote>";
}

class DeliveryNoteXmlRead : public test::PricingFixture {};

TEST_F(DeliveryNoteXmlRead, HeaderValuesAsTheDocumentGivesThem) {
  auto h = header();
  // Marker values for two elements the document leaves out; they must survive the read.
  h->cRemark = "kept";
  h->cOrdNumb = "kept";
  ASSERT_EQ(h->read_XML_Delnote(answer("<orderId>A-1</orderId><shippingCosts>12.50</shippingCosts>"
                                       "<priceSum>12.50</priceSum><currency> CHF </currency>"
                                       "<deliveryId>" +
                                           std::string(25, '9') + "</deliveryId><sides>B</sides>",
                                       "")),
            0)
      << h->cErrorText;
  // Trimmed first, then right-aligned to 10 characters: seven blanks and "471".
  EXPECT_EQ(h->cCustNumb, "       471");
  EXPECT_EQ(h->cOrdNumbH, std::string(17, ' ') + "A-1");
  EXPECT_EQ(h->cDelvNumb, std::string(20, '9'));  // the first 20 characters of a longer value
  EXPECT_EQ(h->cCurrency, "CHF");
  // The same text "12.50" gives two results: the shipping cost is turned into hundredths, 1250,
  // while the price sum stays at 12.5.
  EXPECT_DOUBLE_EQ(h->nShipCost, 1250);
  EXPECT_DOUBLE_EQ(h->nPriceSum, 12.5);
  EXPECT_EQ(h->cSide, "B");
  // The document has no element for the record type, so this value does not come from the answer.
  EXPECT_EQ(h->cRecType, "N");
  EXPECT_EQ(h->cRemark, "kept");  // a missing element leaves its field
  EXPECT_EQ(h->cOrdNumb, "kept");
}

// Reads two answers into one header, to show what a later answer replaces and what it leaves
// standing.
TEST_F(DeliveryNoteXmlRead, LinesOfEachEyeAndOfBothEyes) {
  auto h = header();
  const std::string doc =
      answer("", item("R",
                      "<compCode>LENS1</compCode><compType>01</compType><recType>L</recType><diam1>65</diam1>"
                      "<listPrice>100.50</listPrice><netPriceI>90</netPriceI><netPrice1>19,90</netPrice1>"
                      "<packNumb>3</packNumb><packPrice>12.50</packPrice><VATRate>7.7</VATRate>"
                      "<priceInfo>DISC_01#SEP#x</priceInfo><allDiscEdi>1</allDiscEdi>") +
                     item("B",
                          "<compCode>FR1</compCode><frameNo> 123 </frameNo><modelCode>M1</modelCode>"
                          "<itemNumb>I1</itemNumb><listPrice>40</listPrice>") +
                     item("L", "<compCode>LENS2</compCode><VATRate>8.1</VATRate><packPrice>5</packPrice>") +
                     item("B", "<compCode>CASE</compCode><frameNo>   </frameNo>") +
                     item("r", "<compCode>SKIPPED</compCode>") + item("", "<compCode>NOSIDE</compCode>"));
  ASSERT_EQ(h->read_XML_Delnote(doc), 0) << h->cErrorText;

  // This reference is used again after the second read, so the reader must refill the existing
  // component and not put a new one in its place.
  const PriceComponent& r = *h->oSideR->oPriceComp;
  EXPECT_TRUE(h->oSideR->lOrder);
  EXPECT_EQ(r.aSlots[0].code, (std::vector<std::string>{"LENS1", "01"}));
  EXPECT_EQ(r.aSlots[0].addCode[2], "L");
  EXPECT_DOUBLE_EQ(r.aSlots[0].price[kListPrice], 100.5);
  EXPECT_DOUBLE_EQ(r.aSlots[0].price[kNetPrice], 90);
  EXPECT_DOUBLE_EQ(r.aSlots[0].price[kNetPrice1], 19);  // a decimal comma ends the number
  ASSERT_TRUE(r.aSlots[0].pack.has_value());
  EXPECT_EQ(r.aSlots[0].pack->cNumb, "3");
  EXPECT_DOUBLE_EQ(r.aSlots[0].pack->nPrice, 12.5);
  EXPECT_EQ(r.aSlots[0].pack->cType, "");
  // The price info is split at "#SEP#" into a memo name and its value.
  EXPECT_EQ(r.aSlots[0].memo.getString("DISC_01"), "x");
  EXPECT_EQ(r.aSlots[0].discCh[0][1], "1");
  EXPECT_EQ(h->oSideR->cPriceDM1, "65");
  // The items with side "r" and with no side took no slot: the side letter is matched by case, and
  // an item without a side is dropped.
  EXPECT_FALSE(r.aSlots[1].filled());
  ASSERT_EQ(r.aRowsH.size(), 2u);  // both B items, in document order, on the right side
  // The third additional code becomes "F" when a frame number is left after trimming, as with "
  // 123 ".
  EXPECT_EQ(r.aRowsH[0].addCode[2], "F");
  EXPECT_EQ(r.aRowsH[1].addCode[2], "");  // a blank frame number marks no frame line
  EXPECT_EQ(r.aRowsH[0].item[0], "I1");
  // The later item with the blank frame number did not overwrite the number taken from the first
  // one.
  EXPECT_EQ(r.cFrameNumb, "123");
  EXPECT_EQ(r.cModelCode, "M1");

  const PriceComponent& l = *h->oSideL->oPriceComp;
  EXPECT_TRUE(h->oSideL->lOrder);
  EXPECT_EQ(l.aSlots[0].code[0], "LENS2");
  EXPECT_FALSE(l.aSlots[0].pack.has_value());  // a price without a pack number
  // Lines for both eyes are kept on the right side alone; code that looks for them on the left
  // finds none.
  EXPECT_TRUE(l.aRowsH.empty());
  // The right lens gave 7.7 and the left one 8.1; the items without a rate in between and after
  // leave the value alone.
  EXPECT_EQ(h->cVATCust, "8.1");  // the last line read wins

  // A second answer without both-eye lines keeps the earlier ones.
  ASSERT_EQ(h->read_XML_Delnote(answer("", item("R", "<compCode>LENS3</compCode>"))), 0);
  EXPECT_EQ(r.aRowsH.size(), 2u);
  EXPECT_EQ(r.aSlots[0].code[0], "LENS3");
  // The slot is emptied before it is refilled. Otherwise the 100.50 of the first answer would stay
  // with LENS3, which brings no price.
  EXPECT_DOUBLE_EQ(r.aSlots[0].price[kListPrice], 0);
}

TEST_F(DeliveryNoteXmlRead, RefusedAnswersGiveNothing) {
  // Well formed and about 9.4 million bytes long, so its size is the only ground for refusing it.
  const std::string big = answer("<remark>" + std::string(9 * 1024 * 1024, 'x') + "</remark>", "");
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"broken", "<deliveryNote><header><customerId>1</customerId></deliveryNote>"},
      {"doctype",
       "<!DOCTYPE deliveryNote [<!ENTITY e \"666\">]><deliveryNote><header><customerId>&e;</customerId>"
       "</header></deliveryNote>"},
      {"huge", big},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = header();
    h->cCustNumb = "100";
    h->oSideR->oPriceComp->slot(1).code = {"LENS1", "01"};
    EXPECT_EQ(h->read_XML_Delnote(c.text), -1);
    EXPECT_FALSE(h->cErrorText.empty());
    // Still without padding: a value taken from a document would have been right-aligned to 10
    // characters.
    EXPECT_EQ(h->cCustNumb, "100");
    // The oversized document does carry a remark, so an empty field shows that nothing was copied
    // before the refusal.
    EXPECT_EQ(h->cRemark, "");
    EXPECT_FALSE(h->oSideR->lOrder);
  }
}

TEST_F(DeliveryNoteXmlRead, ProductAndRefractionTexts) {
  struct Case {
    double dm1, dm2, sphere, cylinder;
    const char* axis;
    double addition;
    const char* product;
    const char* refraction;
  };
  // A second diameter of 0 is left out, and so are a zero cylinder, an empty axis and a zero
  // addition. A sphere of 0 is still printed, without a sign, while other spheres and cylinders
  // carry plus or minus. The axis is filled up to three characters, which is why the last text
  // ends in two blanks.
  const Case cases[] = {
      {65, 0, -2.25, -0.5, "90", 2, "Lens   65", "SPH -2.25   CYL -0.50   AXE 90    ADD 2.00"},
      {70, 65, 0, 0, "", 0, "Lens   70/65", "SPH 0.00"},
      {7, 0, 1.5, 0.75, "5", 0, "Lens    7", "SPH +1.50   CYL +0.75   AXE 5  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refraction);
    auto h = header();
    Price_Side& s = *h->oSideR;
    s.oPriceComp->slot(1).prod = "Lens";
    s.nDM1 = c.dm1, s.nDM2 = c.dm2, s.nSphere = c.sphere, s.nCylinder = c.cylinder, s.cAxis = c.axis;
    s.nAddition = c.addition;
    std::string product, refraction;
    EXPECT_EQ(s.getProdDelvText(product, refraction), 0);
    EXPECT_EQ(product, c.product);
    EXPECT_EQ(refraction, c.refraction);
  }
  // By name, both texts by reference.
  auto h = header();
  h->oSideR->oPriceComp->slot(1).prod = "Lens";
  platform::Value product, refraction;
  platform::ArgList args;
  // The order of the references decides which text lands where: product first, refraction second.
  args.ref(product).ref(refraction);
  const auto r = platform::callMethod(platform::Value(h->oSideR), "getProdDelvText", args);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(refraction.text(), "SPH 0.00");
}

}  // namespace
}  // namespace orv::pricing

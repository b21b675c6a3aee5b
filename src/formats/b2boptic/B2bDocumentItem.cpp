// The item of the document up to the pair: remarks, second pair,
// references, delivery method and manufacturer.
#include "formats/b2boptic/B2bDocumentWriter.h"
#include "order/Order_Header.h"
#include "platform/Text.h"

namespace orv::formats::b2boptic {
using platform::allTrim;
using platform::equalsExact;

namespace {

bool blank(const std::string& text) { return allTrim(text).empty(); }

}  // namespace

// Leaves <items> and <item> open. pair() appends inside them and closing() writes both end tags,
// so this must run before either.
void DocumentWriter::item() {
  line(3, "<items>");
  line(6, "<item>");
  if (!blank(order.cRemark)) element(9, "remark", freeText(order.cRemark));
  if (formatIs("INTERNAL") && settings.lRemInt && !blank(order.cRemarkInt))
    element(9, "remarkInternal", configured(order.cRemarkInt));
  if (formatIs("INTERNAL") && !blank(order.cRemarkKey)) element(9, "remarkKey", configured(order.cRemarkKey));
  if (formatIs("INTERNAL") && order.lSecondPair) element(9, "secondPair", "true");

  // The one referenceNo.
  const bool qem = equalsExact(order.cUser, "XMLQEM") && formatIs("QAY");
  // Only one branch runs, so referenceNo is written once. VARNOLT takes the prepared
  // referenceNumber and moves the order's own cReference to a referenceText.
  if (formatIn("VARNOLT")) {
    element(9, "referenceNo", value(referenceNumber));
    if (!blank(order.cReference)) element(9, "referenceText", decimal(order.cReference));
  } else if (formatIn("UWA#QAY#XOK")) {
    // For PRAVELUN the referenceNo stays empty. For XMLQEM under QAY it carries cOrdNumbX, while
    // cReference goes to the referenceText below; wearer() uses the same cReference as patient id
    // for that user.
    if (equalsExact(order.cUser, "PRAVELUN"))
      line(9, "<referenceNo></referenceNo>");
    else if (qem)
      element(9, "referenceNo", value(order.cOrdNumbX));
    else
      element(9, "referenceNo", decimal(order.cReference));
  } else {
    // Every other format gets the element even when cReference is blank; the choice here affects
    // only how its letters are converted.
    element(9, "referenceNo",
            utf8PassThrough() ? passThrough(order.cReference) : configured(order.cReference));
  }
  // At most one more referenceText.
  if (qem)
    element(9, "referenceText", decimal(order.cReference));
  else if (!blank(order.cReference1))
    element(9, "referenceText",
            formatIn("UWA#XOK#QAY") ? decimal(order.cReference1) : configured(order.cReference1));

  if (versionIs(VersionRule::DeliveryMethod)) line(9, "<deliveryMethod />");
  line(9, "<manufacturer />");
}

}  // namespace orv::formats::b2boptic

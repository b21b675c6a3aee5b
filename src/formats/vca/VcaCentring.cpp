/*
 * Works out how far the segment and the optical centre lie from the point an order's values
 * measure, and writes orders into records with that point named. The point comes from the lens's
 * group and centring letters, from the side's control text, or from the two-letter label that
 * setCentredOrder stores and offsetsFromPoint takes back. Where the point is fixed whatever the
 * lens says, offsetsFrom recomputes the distances. Without a lens the distances stay 0 and known
 * stays false.
 */
#include "formats/vca/VcaCentring.h"

#include <string>

#include "catalogue/LensProduct.h"
#include "catalogue/ProductCodes.h"
#include "config/Settings.h"
#include "config/SupplierCodes.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaLabelNumber.h"
#include "formats/vca/VcaLabelTable.h"
#include "order/ControlFlags.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"

namespace orv::formats::vca {

CentringOffsets centringOffsets(const catalogue::LensProduct* product) {
  CentringOffsets c;
  if (!product) return c;
  c.known = true;
  const double bcsg1 = numberAt(product->aBCSG, 0), bcsg2 = numberAt(product->aBCSG, 1);
  const double bcoc1 = numberAt(product->aBCOC, 0), bcoc2 = numberAt(product->aBCOC, 1);
  const double nrp1 = numberAt(product->aBCNRP, 0), nrp2 = numberAt(product->aBCNRP, 1);
  const std::string group = platform::allTrim(product->cGroup);
  const std::string& code = product->cCentering;
  // The first letter rules the axis across, the second the axis up. A missing letter becomes '\0'
  // and so falls into the "anything else" case of its axis.
  const char horizontal = !code.empty() ? code[0] : '\0', vertical = code.size() > 1 ? code[1] : '\0';
  c.centred = group == "1" || group == "2";
  if (c.centred) {
    // 'q' and 'h' centre on the segment, anything else on the optical centre.
    c.inOnCentre = horizontal != 'q';
    c.upOnCentre = vertical != 'h';
    c.inPoint = c.inOnCentre ? CentringOffsets::kCentre : CentringOffsets::kSegment;
    c.upPoint = c.upOnCentre ? CentringOffsets::kCentre : CentringOffsets::kSegment;
    // Each distance is the target minus the order's point. With aBCSG 2.5 and aBCOC 1.0 across, an
    // order on the centre gets segmentIn 1.5 and centreIn 0; one on the segment gets 0 and -1.5.
    c.segmentIn = c.inOnCentre ? bcsg1 - bcoc1 : 0;
    c.centreIn = c.inOnCentre ? 0 : bcoc1 - bcsg1;
    c.segmentUp = c.upOnCentre ? bcsg2 - bcoc2 : 0;
    c.centreUp = c.upOnCentre ? 0 : bcoc2 - bcsg2;
    return c;
  }
  // 'p' and 'y' on the segment, anything else on the reference point.
  c.inPoint = horizontal == 'p' ? CentringOffsets::kSegment : CentringOffsets::kReference;
  c.upPoint = vertical == 'y' ? CentringOffsets::kSegment : CentringOffsets::kReference;
  // inOnCentre and upOnCentre stay false in these groups. Upwards, with aBCSG 4, aBCOC 1 and
  // aBCNRP 0, 'y' gives segmentUp 0 and centreUp -3; another letter gives 4 and 1.
  c.segmentIn = horizontal == 'p' ? 0 : bcsg1 - nrp1;
  c.centreIn = horizontal == 'p' ? bcoc1 - bcsg1 : bcoc1 - nrp1;
  c.segmentUp = vertical == 'y' ? 0 : bcsg2 - nrp2;
  c.centreUp = vertical == 'y' ? bcoc2 - bcsg2 : bcoc2 - nrp2;
  return c;
}

namespace {

// The product's offsets from the segment's or the optical centre's point,
// on both axes.
CentringOffsets offsetsFrom(const catalogue::LensProduct& product, bool centre) {
  // Only known and centred survive from this call; all other fields are overwritten below.
  CentringOffsets c = centringOffsets(&product);
  // The other point lies the product's segment-to-centre distance away.
  const double in = numberAt(product.aBCOC, 0) - numberAt(product.aBCSG, 0);
  const double up = numberAt(product.aBCOC, 1) - numberAt(product.aBCSG, 1);
  c.inOnCentre = c.upOnCentre = centre;
  c.inPoint = c.upPoint = centre ? CentringOffsets::kCentre : CentringOffsets::kSegment;
  // The distance runs from segment to centre, so it changes sign when seen from the centre: in =
  // -1.5 gives segmentIn 1.5.
  c.segmentIn = centre ? -in : 0;
  c.centreIn = centre ? 0 : in;
  c.segmentUp = centre ? -up : 0;
  c.centreUp = centre ? 0 : up;
  return c;
}

}  // namespace

CentringOffsets centringOffsets(const catalogue::LensProduct* product, const order::Order_Side& side) {
  const order::OwnPoint point = order::ownPoint(side.cControl);
  // OwnPoint::Lens means the side names no point of its own, so the lens's letters decide.
  if (point == order::OwnPoint::Lens) return centringOffsets(product);
  const bool centre = point == order::OwnPoint::Centre;
  if (product) return offsetsFrom(*product, centre);
  // With no lens only the point letters can be told; known stays false, which marks the zero
  // distances as not given by a product.
  CentringOffsets c;
  c.inPoint = c.upPoint = centre ? CentringOffsets::kCentre : CentringOffsets::kSegment;
  return c;
}

std::optional<CentringOffsets> offsetsFromPoint(const catalogue::LensProduct* product,
                                                std::string_view point) {
  const std::string p = platform::allTrim(std::string(point));
  // Both axes must share one point, so mixed labels such as "SO", an empty label and any with 'R'
  // give no answer.
  if (p != "SS" && p != "OO") return std::nullopt;
  const bool centre = p == "OO";
  if (product) return offsetsFrom(*product, centre);
  CentringOffsets c;
  c.inOnCentre = c.upOnCentre = centre;
  // p[0] is 'S' or 'O' here, the same letters as kSegment and kCentre.
  c.inPoint = c.upPoint = p[0];
  return c;
}

bool readSideLens(catalogue::LensProduct& product, const order::Order_Header& order,
                  const order::Order_Side& side) {
  // A side without components yields NIL here, which reaches the catalogue as an empty code.
  const platform::Value code =
      side.aCode ? catalogue::GETPRODUCTCODE("01", *side.aCode, std::string("EXT")) : platform::Value();
  const std::string supplier = !platform::isEmptyText(order.cSupplier)
                                   ? order.cSupplier
                                   : config::firstSupplierCode(config::lensSettings(), "ORDER", "SUPPCODE");
  return catalogue::readCentringLens(product, supplier, code.isText() ? code.text() : std::string());
}

std::unique_ptr<catalogue::LensProduct> sideLens(const order::Order_Header& order,
                                                 const std::shared_ptr<order::Order_Side>& side) {
  if (!side) return nullptr;
  auto lens = std::make_unique<catalogue::LensProduct>(side->cRL, order.oConnection);
  if (!readSideLens(*lens, order, *side)) return nullptr;
  return lens;
}

int setCentredOrder(VCA_Header& record, const order::Order_Header& order) {
  const auto right = sideLens(order, order.oSideR);
  const auto left = sideLens(order, order.oSideL);
  // setOrder gets plain pointers; right and left own the lenses and must live on through the loop
  // below. A failing rc does not stop the loop, so the labels are completed either way.
  const int rc = record.setOrder(order, false, right.get(), left.get());
  for (const auto& [side, lens] :
       {std::pair{record.oSideR.get(), right.get()}, {record.oSideL.get(), left.get()}}) {
    if (!side) continue;
    const std::shared_ptr<order::Order_Side>& orderSide =
        side == record.oSideR.get() ? order.oSideR : order.oSideL;
    // A side with a centration says the point its values were taken at.
    if (orderSide && (!labelEmpty(side->labels["FCSGIN"]) || !labelEmpty(side->labels["FCOCIN"]))) {
      // The same offsets rule names the point, so the label follows the lens or the side's own
      // control text: segment across and centre up give "SO".
      const CentringOffsets c = centringOffsets(lens, *orderSide);
      side->labels[kFitPointLabel] = std::string{c.inPoint, c.upPoint};
    }
    // Only the maker of a lens that centred the side: a reader that finds
    // another's lens of that name would read other places.
    if (labelEmpty(side->labels["LNAM"])) continue;
    // When no lens or no maker is found, LMFR is cleared so that an earlier maker does not stay
    // beside the name.
    if (const std::string maker = lens ? platform::allTrim(lens->cSupplier) : std::string(); !maker.empty())
      side->labels["LMFR"] = maker;
    else
      side->labels["LMFR"].reset();
  }
  return rc;
}

void addFitPointTag(std::vector<VcaTag>& tags) {
  // The tag is compared and stored under its record label, not the member name; a second call adds
  // nothing.
  const std::string label = vcaLabelOfMember(kFitPointLabel);
  for (const VcaTag& t : tags)
    if (t.label == label) return;
  tags.push_back({label, platform::Value(true)});
}

}  // namespace orv::formats::vca

#pragma once
// Where a lens product's centring puts the segment (fitting cross) and the
// optical centre, seen from the point the order's decentration and fitting
// height give. The record's FCSGIN/FCSGUP and SEGHT are the segment's,
// FCOCIN/FCOCUP and OCHT the optical centre's; writing adds the offsets,
// reading takes them off again, so both use this one table.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/vca/VcaTagSet.h"

namespace orv::catalogue {
class LensProduct;
}
namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order

namespace orv::formats::vca {

class VCA_Header;

struct CentringOffsets {
  bool known = false;       // a product gives the offsets; without one only the segment labels go
  bool centred = false;     // lens groups 1 and 2: SGOCIN may set the second label across
  bool inOnCentre = false;  // the decentration across is the optical centre's
  bool upOnCentre = false;  // the decentration up and the fitting height are the optical centre's
  // mm across (before the left eye's sign) and up from the order's point.
  double segmentIn = 0, centreIn = 0, segmentUp = 0, centreUp = 0;
  // The order's point across and up: kSegment, kCentre or kReference.
  char inPoint = kSegment, upPoint = kSegment;
  static constexpr char kSegment = 'S', kCentre = 'O', kReference = 'R';
};

// The record's label of the point its decentration and fitting height were
// taken at, across then up ("SS", "OO", "SO" ...): a private label of the
// record layout that no reader of lens data takes, so other readers keep
// reading the record as before.
inline constexpr const char* kFitPointLabel = "VQ_PROPERTY2";

// A missing entry of a blank-geometry pair counts as 0.
CentringOffsets centringOffsets(const catalogue::LensProduct* product);

// The product's offsets seen from the point the side's decentration and
// height measure: its lens's, or the segment's or the optical centre's
// where an import without the lens read the record there
// (order::kOwnPointFlag), whatever lens the side finds later.
CentringOffsets centringOffsets(const catalogue::LensProduct* product, const order::Order_Side& side);

// The side's lens (its component of type 01) of the order's supplier (on
// import the record's LMFR), else SUPPCODE, read by
// catalogue::readCentringLens: the writer of a record and the import of it
// take the centring of one lens. False, the product cleared, when the
// catalogue does not hold it.
bool readSideLens(catalogue::LensProduct& product, const order::Order_Header& order,
                  const order::Order_Side& side);
// The same into a new product of the side's eye; none without the lens.
std::unique_ptr<catalogue::LensProduct> sideLens(const order::Order_Header& order,
                                                 const std::shared_ptr<order::Order_Side>& side);

// The order into the record, each side centred by its lens, with the
// maker of that lens (LMFR, only where a lens centred it) beside its name and
// the point the side's values were taken at (kFitPointLabel), so that every
// import reads them at that point, with the lens or without it.
// setOrder's answer.
int setCentredOrder(VCA_Header& record, const order::Order_Header& order);

// A kind's label set with the point label, for the writers of such records.
void addFitPointTag(std::vector<VcaTag>& tags);

// The product's offsets seen from the record's point where that is one the
// order can keep ("SS" or "OO"); none for another.
std::optional<CentringOffsets> offsetsFromPoint(const catalogue::LensProduct* product,
                                                std::string_view point);

}  // namespace orv::formats::vca

// Record utilities of VCA_Header: presence test, filling unset members,
// copying a record, the lens-design patch and the label-set selection.
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaRecordAccess.h"

namespace orv::formats::vca {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;

bool VCA_Header::CheckTag(std::string_view name, std::string_view side, bool testContent) const {
  if (name.find("TEXT_1") != std::string_view::npos) testContent = false;
  Value v;
  if (side == "R" || side == "L") {
    const std::shared_ptr<VCA_Side>& s = side == "R" ? oSideR : oSideL;
    if (!s) return false;
    v = memberValue(*s, name);
  } else {
    v = memberValue(*this, name);
  }
  return testContent ? !v.isEmpty() : !v.isNil();
}

void VCA_Header::EliminateNIL() {
  // Only label members can be unset; the working members always hold a
  // value of their own type.
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (!labels.at(i)) labels.at(i).emplace();
  for (const std::shared_ptr<VCA_Side>& side : {oSideR, oSideL}) {
    if (!side) continue;
    for (std::size_t i = 0; i < side->labels.size(); ++i)
      if (!side->labels.at(i)) side->labels.at(i).emplace();
  }
}

void VCA_Header::CopyFromVCA(const VCA_Header& source) {
  if (&source == this) return;
  OMAV = source.OMAV;
  oTracerConvert = source.oTracerConvert;
  lForm = source.lForm;
  oCribConvert = source.oCribConvert;
  cCRLF = source.cCRLF;
  cAddParam = source.cAddParam;
  cSide = source.cSide;
  labels = source.labels;
  // The copied labels hold what the source refused.
  refused_ = source.refused_;
  const std::pair<VCA_Side*, const VCA_Side*> sides[] = {{oSideR.get(), source.oSideR.get()},
                                                         {oSideL.get(), source.oSideL.get()}};
  for (const auto& [mine, theirs] : sides) {
    if (!mine || !theirs) continue;
    // The side keeps pointing at its own record; lists are shared.
    mine->labels = theirs->labels;
    mine->lCrib = theirs->lCrib;
    mine->aDrillHole = theirs->aDrillHole;
    mine->aSThk = theirs->aSThk;
  }
}

bool VCA_Header::PatchVarnoltDeo(const std::string& answer, std::string_view sides) {
  labels["VQ_PROCESS"] = std::string("Varnolt");
  const bool bothOrRight = sides == "B" || sides == "R";
  const bool bothOrLeft = sides == "B" || sides == "L";
  // A side that cannot take the answer keeps its values; the record's
  // answer does not depend on it.
  if (bothOrRight && (cSide == "B" || cSide == "R") && oSideR) oSideR->PatchVarnoltDeo(answer, "R");
  if (bothOrLeft && (cSide == "B" || cSide == "L") && oSideL) oSideL->PatchVarnoltDeo(answer, "L");
  return true;
}

VcaTagSet VCA_Header::GetTagArray(std::string_view cKind, const ArrayPtr& shapeParam) const {
  ArrayPtr params = shapeParam
                        ? shapeParam
                        : std::make_shared<Array>(Array{Value(1), Value(360), Value(cSide), Value("F")});
  return tagArrayOfKind(cKind, params);
}

}  // namespace orv::formats::vca

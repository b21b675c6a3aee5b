// VCA_Side setters from initial production, individual parameters,
// disposition and production-plan data.
#include <string>
#include <string_view>

#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaByName.h"
#include "formats/vca/VcaLabelNumber.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "util/TextUtil.h"

namespace orv::formats::vca {

using platform::allTrim;
using platform::isEmptyText;
using platform::Value;

namespace {

// A disposition label and the member it is copied from: prefix + cKind + suffix.
struct DispositionRow {
  std::string_view label;
  std::string_view prefix;
  std::string_view suffix = {};
};
// Two applies when the caller's lCoat2 is true and One when it is false, so a single call copies
// cCoat either to VQ_ACOAT1 or to ACOAT, not to both.
enum class Coatings { Any, Two, One };
struct OptionRow {
  DispositionRow row;
  Coatings coatings = Coatings::Any;
};
constexpr OptionRow kOptionRows[] = {
    {{"TINT", "cTint"}},
    {{"VQ_HARD", "cHard"}},
    {{"VQ_ACOAT1", "cCoat"}, Coatings::Two},
    {{"VQ_ACOAT2", "cCoat2"}, Coatings::Two},
    {{"ACOAT", "cCoat"}, Coatings::One},
    {{"VQ_UV", "cUV"}},
};
// With a cKind of "X" the first row reads the member cTintXDescr. VQ_ACOAT1NAME carries no coating
// condition, so the name of a single coating lands there too, while its code goes to ACOAT.
constexpr OptionRow kNameRows[] = {
    {{"VQ_TINTNAME", "cTint", "Descr"}},
    {{"VQ_HARDNAME", "cHard", "Descr"}},
    {{"VQ_ACOAT1NAME", "cCoat", "Descr"}},
    {{"VQ_ACOAT2NAME", "cCoat2", "Descr"}, Coatings::Two},
};
constexpr DispositionRow kStockRow = {"VQ_STOCKRX", "cLens", "StockRX"};

// setProdplan reads elements up to index 8, so a row needs nine. Reading a further element means
// raising this number and the text of the log line with it.
constexpr std::size_t kPlanRowSize = 9;

}  // namespace

// The label changes only when the side has an order and the tag holds text. setProduction writes
// the same label from cExtInterface, so the later of the two calls wins when both have a value.
void VCA_Side::setInitProduction(const Value& oInit, std::string_view cSide) {
  const ByName p = ByName(oInit).member("oSide" + std::string(cSide));
  if (!p.logical("lOrder")) return;
  if (const std::string v = util::GETDATAFROMFIELD(p.text("cSpecial"), "_EXTINTERFACE", "#", ";");
      !isEmptyText(v))
    labels["VQ_EXTINTERFACE"] = allTrim(v);
}

void VCA_Side::setIndividual(const individual::Individual_Header& oInd, std::string_view cSide) {
  if (isEmptyText(oInd.cType)) return;
  // Any side other than "R" is read as the left one.
  const std::shared_ptr<individual::Individual_Side>& sidePtr = cSide == "R" ? oInd.oSideR : oInd.oSideL;
  if (!sidePtr) return;
  const individual::Individual_Side& s = *sidePtr;
  // The header may already be gone. In that case just CLINIT and CLDEYE are skipped, and the
  // side's own labels are still written.
  const std::shared_ptr<VCA_Header> header = oVCA.lock();

  labels["VQ_INDIVIDUAL"] = std::string(cSide) + ";" + allTrim(oInd.cType) + ";" + allTrim(s.cString);
  // The flag lets a zero through: lPanto with nPanto 0 writes PANTO, while 0 without the flag
  // leaves the label as it was. Face form and inset work the same way.
  if (s.lPanto || s.nPanto > 0) setNumber(labels, "PANTO", s.nPanto, 3, 0);
  if (s.lFaceForm || s.nFaceForm > 0) {
    setNumber(labels, "VQ_FTILT", s.nFaceForm, 3, 0);
    labels["ZTILT"] = labels["VQ_FTILT"];
  }
  if (s.nCVD > 0) setNumber(labels, "BVD", s.nCVD, 10, 2);
  if (s.nObjectDist > 0) {
    // An nObjectDist of 40 becomes 0.4 here. NOD then copies the finished label, so both carry the
    // same text.
    setNumber(labels, "NWD", s.nObjectDist / 100, 10, 4);
    labels["NOD"] = labels["NWD"];
  }
  if (s.nFWD > 0) setNumber(labels, "FWD", s.nFWD / 100, 10, 2);
  // The test is for nonzero, not positive, because an inset may be negative.
  if (s.nInset != 0 || s.lInset) setNumber(labels, "ERNRIN", s.nInset, 7, 2);
  if (header && !isEmptyText(s.cInitial)) header->labels["CLINIT"] = allTrim(s.cInitial);
  if (s.nProgLen > 0) {
    setNumber(labels, "CORRLEN", s.nProgLen, 10, 0);
    labels["VQ_DSGHT"] = labels["CORRLEN"];
  }
  if (s.nDegression > 0) setNumber(labels, "ADD2", s.nDegression, 10, 2);
  if (header && !isEmptyText(s.cDomEye)) header->labels["CLDEYE"] = s.cDomEye;
  if (!isEmptyText(s.cAtoric)) labels["VQ_ATO"] = allTrim(s.cAtoric);
}

// cWhat is searched as text, so one string can ask for both OPTIONS and STOCKRX. lNames has an
// effect only together with OPTIONS.
void VCA_Side::setDisposition(const Value& oDispSide, bool lCoat2, std::string_view cKind, bool lNames,
                              std::string_view cWhat) {
  const ByName d(oDispSide);
  // The source is copied as it stands, empty or unset included; a record
  // without the composed member leaves the label and says so.
  auto copy = [&](const DispositionRow& row) {
    const std::string member = std::string(row.prefix) + std::string(cKind) + std::string(row.suffix);
    if (!d.has(member)) {
      platform::runtimeLog("VCA disposition: no member " + member + " for " + std::string(row.label));
      return;
    }
    const Value v = d.get(member);
    if (v.isNil())
      labels[row.label].reset();
    else
      labels[row.label] = v.isText() ? v.text() : std::string();
  };
  auto wanted = [lCoat2](Coatings c) { return c == Coatings::Any || (c == Coatings::Two) == lCoat2; };
  if (cWhat.find("OPTIONS") != std::string_view::npos) {
    for (const OptionRow& r : kOptionRows)
      if (wanted(r.coatings)) copy(r.row);
    if (lNames)
      for (const OptionRow& r : kNameRows)
        if (wanted(r.coatings)) copy(r.row);
  }
  if (cWhat.find("STOCKRX") != std::string_view::npos) copy(kStockRow);
}

void VCA_Side::setProdplan(const platform::Array& aPlan, std::string_view cSide, bool lCurrentOnly) {
  if (aPlan.empty()) return;
  LabelValue& department = labels["VQ_DEPARTMENT"];
  // The label is set before any row is checked, so a plan whose rows are all skipped leaves it as
  // empty text, not unset.
  if (!department) department.emplace();
  // Lines of an earlier call stay; one line end joins them to these.
  bool separate = !department->empty();
  for (const Value& entry : aPlan) {
    if (!entry.isArray() || !entry.array() || entry.array()->size() < kPlanRowSize) {
      platform::runtimeLog("VCA production plan: a row with fewer than 9 elements is skipped");
      continue;
    }
    const platform::Array& row = *entry.array();
    const std::string current = textAt(row, 6);
    // With lCurrentOnly the comparison is exact, so a status with other letter case or padding is
    // dropped.
    if (lCurrentOnly && current != "CURR" && current != "NEXT") continue;
    if (separate) *department += lineEnd();
    *department += "_DEPARTMENT=" + std::string(cSide) + ";" + textAt(row, 1) + ";" + textAt(row, 5) + ";" +
                   current + ";" + textAt(row, 7) + ";" + textAt(row, 8);
    separate = true;
  }
}

}  // namespace orv::formats::vca

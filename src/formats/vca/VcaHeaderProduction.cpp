// VCA_Header fillers from the production record, initial production data,
// individual parameters and disposition data: header labels, then the side
// operations of the same name for the sides each source chooses.
#include <string>
#include <string_view>

#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaByName.h"
#include "individual/Individual_Header.h"
#include "platform/FieldCheck.h"
#include "platform/Text.h"

namespace orv::formats::vca {

using platform::allTrim;
using platform::isEmptyText;
using platform::Value;

namespace {

// Character n (1-based) of a text; "" beyond its end.
std::string charAt(std::string_view text, std::size_t n) {
  // An n of 0 or past the end also gives "", so a short control text reads as a blank character
  // and its label is left alone.
  return n >= 1 && n <= text.size() ? std::string(1, text[n - 1]) : std::string();
}

}  // namespace

// The FieldCheck is opened before the fill and handed to keepRefusal after it, so a value that a
// header or side label refuses on the way stays with this record. Filling outside that span would
// lose the link.
void VCA_Header::setProduction(const Value& oProd, bool lKeepRefraction, bool lKeepLensName, bool lKeepSboc,
                               bool lMasks, bool lSgoc) {
  const platform::FieldCheck check;
  fillProduction(oProd, lKeepRefraction, lKeepLensName, lKeepSboc, lMasks, lSgoc);
  keepRefusal(check);
}

void VCA_Header::fillProduction(const Value& oProd, bool lKeepRefraction, bool lKeepLensName, bool lKeepSboc,
                                bool lMasks, bool lSgoc) {
  const ByName p(oProd);
  // VQ_EID is assigned even from a blank order number, while the labels below keep what they hold
  // when their source is blank.
  labels["VQ_EID"] = allTrim(p.text("cOrdNumb"));
  if (const std::string v = p.text("cJobTray"); !isEmptyText(v)) labels["VQ_JOBTRAY"] = allTrim(v);
  // These values are stored as they come, with their blanks; only the order number, the tray and
  // the block are trimmed.
  for (const auto& [label, member] :
       {std::pair{"CRIBELLOK", "cCribEllOk"}, std::pair{"CRIBRNDOK", "cCribRndOk"},
        std::pair{"VQ_PRODMODE", "cProdMode"}})
    if (const std::string v = p.text(member); !isEmptyText(v)) labels[label] = v;
  const std::string control = p.text("cControl");
  // Character 6 of cControl gives this label and character 7 the block below.
  if (const std::string system = charAt(control, 6); !isEmptyText(system)) labels["VQ_RNGSYS"] = system;

  // Job-wide values that both side records carry, whichever side is ordered.
  const std::string dlp = p.call("getMemoString", "DLP");
  const std::string block = allTrim(charAt(control, 7));
  for (const auto& side : {oSideR, oSideL}) {
    if (!isEmptyText(dlp)) side->labels["VQ_DLP1"] = dlp;
    if (!block.empty()) side->labels["DOFBLK"] = block;
  }

  const bool right = p.member("oSideR").logical("lOrder");
  const bool left = p.member("oSideL").logical("lOrder");
  // With neither side ordered cSide becomes "N", which setIndividual and setDisposition match to
  // no side. Run this first when they are to follow the production record's sides.
  cSide = right && left ? "B" : right ? "R" : left ? "L" : "N";
  if (right) oSideR->setProduction(oProd, "R", lKeepRefraction, lKeepLensName, lKeepSboc, lMasks, lSgoc);
  if (left) oSideL->setProduction(oProd, "L", lKeepRefraction, lKeepLensName, lKeepSboc, lMasks, lSgoc);
}

void VCA_Header::setInitProduction(const Value& oInit) {
  const ByName p(oInit);
  // The sides come from the order flags of the initial data; cSide is neither read nor changed
  // here.
  if (p.member("oSideR").logical("lOrder")) oSideR->setInitProduction(oInit, "R");
  if (p.member("oSideL").logical("lOrder")) oSideL->setInitProduction(oInit, "L");
}

void VCA_Header::setIndividual(const individual::Individual_Header& oInd) {
  if (isEmptyText(oInd.cType)) return;
  // As setOrder: a value its label cannot hold stays with the record.
  const platform::FieldCheck check;
  // The empty test is needed because find of an empty text gives position 0, so an unset cSide
  // would count as both sides. "B" and "R" reach the right side here, "B" and "L" the left one
  // below.
  if (!cSide.empty() && std::string_view("BR").find(cSide) != std::string_view::npos)
    oSideR->setIndividual(oInd, "R");
  if (!cSide.empty() && std::string_view("BL").find(cSide) != std::string_view::npos)
    oSideL->setIndividual(oInd, "L");
  keepRefusal(check);
}

void VCA_Header::setDisposition(const Value& oDisp, bool lCoat2, std::string_view cKind, bool lNames,
                                std::string_view cWhat) {
  const ByName d(oDisp);
  // Unlike setProduction, each side is handed its own side member of the source and needs no side
  // letter.
  if (!cSide.empty() && std::string_view("B#R").find(cSide) != std::string_view::npos)
    oSideR->setDisposition(d.get("oSideR"), lCoat2, cKind, lNames, cWhat);
  if (!cSide.empty() && std::string_view("B#L").find(cSide) != std::string_view::npos)
    oSideL->setDisposition(d.get("oSideL"), lCoat2, cKind, lNames, cWhat);
}

}  // namespace orv::formats::vca

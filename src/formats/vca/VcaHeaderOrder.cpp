// VCA_Header:setOrder: the order's own labels, the eyes, the sides and the
// frame shape.
#include <array>
#include <string>

#include "config/Memofield.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaLabelNumber.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Date.h"
#include "platform/FieldCheck.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::formats::vca {

using platform::allTrim;
using platform::isEmptyText;

namespace {

// The order's control-flag positions (1-based) that become header flags.
struct OrderFlag {
  std::size_t position;
  std::string_view label;
};
// Positions count from 1, so position 2 is read as control[1].
constexpr std::array<OrderFlag, 3> kOrderFlags = {{
    {2, "VQ_NOCALC"},
    {3, "VQ_SLABOFF"},
    {4, "VQ_FRONTTORIC"},
}};
// Kept out of the table because the sides may already have filled VQ_SPORT, and a plain "0" would
// overwrite their value.
constexpr std::size_t kSportPosition = 5;

// The memo tags of the job-ticket print lines: right, left and both eyes.
constexpr std::array<std::string_view, 3> kPrintLineKinds = {"R", "L", "B"};
constexpr int kPrintLines = 41;

// A null side counts as not ordered, so callers need no null test of their own.
bool ordered(const std::shared_ptr<order::Order_Side>& side) { return side && side->lOrder; }

}  // namespace

// Wraps fillOrder so that its early returns also pass through keepRefusal. The result is
// fillOrder's alone; a refused field does not change it and is found in refused_ instead.
int VCA_Header::setOrder(const order::Order_Header& oOrder, bool lKeepCyl,
                         const catalogue::LensProduct* oProductR, const catalogue::LensProduct* oProductL,
                         std::string_view cCodeMode, bool lServiceList) {
  // Must be created before fillOrder runs, as it is asked afterwards what was refused meanwhile.
  const platform::FieldCheck check;
  const int rc = fillOrder(oOrder, lKeepCyl, oProductR, oProductL, cCodeMode, lServiceList);
  keepRefusal(check);
  return rc;
}

void VCA_Header::keepRefusal(const platform::FieldCheck& check) {
  // The first refusal wins: a later call on the same record does not replace the text already
  // kept.
  if (check.refused() && refused_.empty()) refused_ = check.refusal();
  check.handOut("");
}

// Gives 0 when filled, also when no eye is ordered, and -1 when the tracer text of the shape is
// not taken. The order of the steps matters, since later ones overwrite labels that the sides
// wrote.
int VCA_Header::fillOrder(const order::Order_Header& oOrder, bool lKeepCyl,
                          const catalogue::LensProduct* oProductR, const catalogue::LensProduct* oProductL,
                          std::string_view cCodeMode, bool lServiceList) {
  // Stands in for a missing memo so that the lookups below need no null test; memo may refer to
  // it, so it must live as long.
  const config::Memofield noMemo;
  const config::Memofield& memo = oOrder.oMemoSpecial ? *oOrder.oMemoSpecial : noMemo;

  // Order labels, always (an empty source gives the empty text).
  const std::string birthday = oOrder.dConsumerBirthday.empty()
                                   ? std::string()
                                   : allTrim(platform::dateToText(oOrder.dConsumerBirthday));
  const std::pair<std::string_view, std::string> always[] = {
      {"VQ_EID", allTrim(oOrder.cOrdNumb)},
      {"JOB", allTrim(oOrder.cOrdNumbH)},
      {"ACCN", allTrim(oOrder.cCustNumb)},
      {"VQ_ACCNX", allTrim(oOrder.cCustExt)},
      {"CLIENT", allTrim(oOrder.cReference)},
      {"CLSPEAK", allTrim(oOrder.cConsumerTitle)},
      {"CLNAME", allTrim(oOrder.cConsumerName)},
      {"CLNAME2", allTrim(oOrder.cConsumerForeName)},
      {"CLBIRTH", birthday},
      {"CLSTREET", allTrim(oOrder.cConsumerStreet)},
      {"CLZIPCODE", allTrim(oOrder.cConsumerZIPCode)},
      {"CLCITY", allTrim(oOrder.cConsumerCity)},
      {"CLTELEFON", allTrim(oOrder.cConsumerPhone)},
      {"CLMAIL", allTrim(oOrder.cConsumerMail)},
      {"REM", allTrim(oOrder.cRemark)},
      {"VQ_COMMENT", allTrim(oOrder.cRemark)},
      {"VQ_USER", allTrim(oOrder.cUser)},
      {"VQ_ENTRYDATE", oOrder.dEntryDate.dtos()},
      {"VQ_ENTRYTIME", allTrim(oOrder.cEntryTime)},
      {"VQ_ENTRYTYPE", allTrim(oOrder.cEntryType)},
      {"VQ_RECTYPE", allTrim(oOrder.cRecType)},
      {"VQ_ORDTYPE", allTrim(oOrder.cOrdType)},
      {"VQ_REMKEY", allTrim(oOrder.cRemarkKey)},
      {"VQ_PRIO", allTrim(memo.getString("PRIORITY"))},
      {"RXNM", allTrim(oOrder.cOrdNumbX)},
      {"VQ_JOBX", allTrim(oOrder.cOrdNumbX)},
      {"VQ_EDI", allTrim(oOrder.cEntryType) == "E" ? "1" : "0"},
  };
  // Written even when empty, so a record filled a second time does not keep the previous order's
  // customer or remark.
  for (const auto& [label, value] : always) labels[label] = value;

  // Frame and memo labels only when given.
  const std::pair<std::string_view, std::string> given[] = {
      {"FRAM", oOrder.cFrameNo},
      {"FMFR", oOrder.cFSupplier},
      {"FUPC", allTrim(oOrder.cFrame)},
      {"VQ_RIMTHK", allTrim(memo.getString("_RIMTHK"))},
      {"VQ_LIMITCOMP", allTrim(memo.getString("LIMITCOMP"))},
      {"VQ_ORDID", allTrim(memo.getString("ORDID"))},
  };
  // An empty source leaves the label untouched, so unset stays unset and an earlier value remains.
  for (const auto& [label, value] : given)
    if (!isEmptyText(value)) labels[label] = value;
  labels["VQ_PRINTLOCAL"] = memo.getLogical("PRINTLOCAL", false) ? "1" : "0";

  // The eyes; the sides write a few header labels themselves, the left one last.
  const bool right = ordered(oOrder.oSideR), left = ordered(oOrder.oSideL);
  // "N" stands for no ordered eye; the return below then skips flags, print lines and shape, while
  // the order labels above stay written.
  cSide = right && left ? "B" : right ? "R" : left ? "L" : "N";
  if (!right && !left) return 0;
  if (right) oSideR->setOrder(oOrder, "R", lKeepCyl, cCodeMode, oProductR, lServiceList);
  if (left) oSideL->setOrder(oOrder, "L", lKeepCyl, cCodeMode, oProductL, lServiceList);

  // What the order says replaces what the sides stored.
  if (oOrder.cRemark.find("NO PT") != std::string::npos ||
      oOrder.cRemark.find("NO REDPRS") != std::string::npos)
    labels["PTOK"] = "0";
  // Padding makes positions 2 to 5 readable in a short text: "01" sets VQ_NOCALC to "1", and the
  // blanks after it give "0" for the others.
  const std::string control = platform::padR(oOrder.cControl, 10);
  for (const OrderFlag& flag : kOrderFlags)
    labels[flag.label] = control[flag.position - 1] == '1' ? "1" : "0";
  // A '1' in the order overrides the sides; otherwise their value stays and only an empty label
  // becomes "0".
  if (control[kSportPosition - 1] == '1')
    labels["VQ_SPORT"] = "1";
  else if (labelEmpty(labels["VQ_SPORT"]))
    labels["VQ_SPORT"] = "0";

  for (int n = 1; n <= kPrintLines; ++n) {
    // The number has two digits in both names: n = 7 for the right eye reads "_PRTR07" and writes
    // VQ_PRTR07.
    const std::string nn = platform::numberToTextZero(n, 2);
    for (std::string_view kind : kPrintLineKinds) {
      const std::string line = memo.getString("_PRT" + std::string(kind) + nn);
      if (!isEmptyText(line)) labels["VQ_PRT" + std::string(kind) + nn] = line;
    }
  }

  // The form counts only when its own lForm says it holds a shape; otherwise the record's shape
  // labels and lForm are not touched here.
  if (oOrder.oForm && oOrder.oForm->lForm) {
    const shape::records::Form_Header& form = *oOrder.oForm;
    setNumber(labels, "DBL", form.nDbl, 5, 2);
    labels["ETYP"] = form.cETyp;
    labels["FTYP"] = form.cFTyp;
    labels["POLISH"] = form.lPolish ? "1" : "0";
    labels["VEN"] = form.cTracerTyp;
    lForm = true;
    // On failure the labels and lForm are already set, so only the -1 tells the caller that the
    // shape itself was not taken over.
    if (!oTracerConvert->SetTracerString(platform::Value(form.cTracerHex), form.cTracerTyp)) return -1;
  }
  return 0;
}

}  // namespace orv::formats::vca

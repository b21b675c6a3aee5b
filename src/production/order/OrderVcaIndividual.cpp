// The last steps of one order side from a VCA record: the individual
// parameters (the whole string or single fitting labels, with the type they
// point to), then masks, lens texts, special memo values and the envelope.
#include <string>
#include <string_view>

#include "config/Memofield.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "production/order/OrderVcaSteps.h"

namespace orv::production::vcaorder {

using individual::Individual_Side;

namespace {

// Side reads the labels of the eye's own record side, Header those of the whole record.
enum class From { Side, Header };
// Present fires on a value of 0 too; Positive needs one above 0.
enum class Guard { Present, Positive };
// Matters for text members, where Trimmed cuts the blanks and AsIs keeps the text. Number members
// are read with val() in any case.
enum class Conv { Val, AsIs, Trimmed, None };

// One single fitting label: where it is read, when it fires, the member it
// writes (a number or a text) and the flag it sets, and the type it points to.
struct FittingLine {
  // A null member pointer in number, text or flag means that the line writes no such member.
  const char* label;
  From from;
  Guard guard;
  Conv conv;
  double Individual_Side::*number;
  std::string Individual_Side::*text;
  bool Individual_Side::*flag;
  const char* type;
};

constexpr const char* kZuw = "ZUW";
using S = Individual_Side;

// Lines with a condition of their own (face form, distances, inset,
// progression length, dominant eye, the lens name) are written in code.
constexpr FittingLine kLines[] = {
    {"VQ_HE", From::Header, Guard::Present, Conv::Val, &S::nHeadEye, nullptr, nullptr, kZuw},
    {"VQ_ST", From::Header, Guard::Present, Conv::Val, &S::nStable, nullptr, nullptr, kZuw},
    {"VQ_HEADCAPE", From::Header, Guard::Present, Conv::Val, &S::nCap, nullptr, &S::lCap, kZuw},
    {"VQ_ERC_BVD", From::Side, Guard::Present, Conv::Val, &S::nDERC, nullptr, nullptr, kZuw},
    {"VQ_NVINC", From::Header, Guard::Present, Conv::Val, &S::nHeadIncl, nullptr, nullptr, "KWV"},
    {"BVD", From::Side, Guard::Present, Conv::Val, &S::nCVD, nullptr, nullptr, kZuw},
};

// Kept apart from the first table because these run after the progression length. VQ_LLVAL is the
// first of several labels that write nLentiDia, so those in the next table replace it.
constexpr FittingLine kLaterLines[] = {
    {"ADD2", From::Side, Guard::Present, Conv::Val, &S::nDegression, nullptr, nullptr, kZuw},
    {"VQ_LLVAL", From::Side, Guard::Present, Conv::Val, &S::nLentiDia, nullptr, nullptr, kZuw},
};

// The sequence is a precedence: where lines share a member, the last label present wins. VQ_LTDIA
// beats VQ_OZD and VQ_BLEND_DI, VQ_LTLVL beats VQ_BLEND_TYPE, VQ_THINTECH beats VQ_ATO, and
// VQ_CALCID beats VQ_DESIGNCODE. Sorting the table would change results.
constexpr FittingLine kBlendLines[] = {
    {"VQ_BLEND_TYPE", From::Side, Guard::Present, Conv::Trimmed, nullptr, &S::cBlendType, nullptr, kZuw},
    {"VQ_BLEND_DI", From::Side, Guard::Present, Conv::Val, &S::nLentiDia, nullptr, nullptr, kZuw},
    {"VQ_BLEND_DA", From::Side, Guard::Present, Conv::Trimmed, nullptr, &S::cBlendDA, nullptr, kZuw},
    {"VQ_BLEND_ANG", From::Side, Guard::Present, Conv::Trimmed, nullptr, &S::cBlendAng, nullptr, kZuw},
    {"VQ_BLBF", From::Side, Guard::Present, Conv::Trimmed, nullptr, &S::cBlBf, nullptr, kZuw},
    {"VQ_BLBFDIA", From::Side, Guard::Present, Conv::Trimmed, nullptr, &S::cBlBfDia, nullptr, kZuw},
    {"VQ_BLBFUP", From::Side, Guard::Present, Conv::Trimmed, nullptr, &S::cBlBfUp, nullptr, kZuw},
    {"VQ_ATO", From::Side, Guard::Present, Conv::Trimmed, nullptr, &S::cAtoric, nullptr, kZuw},
    {"VMAP", From::Header, Guard::Present, Conv::Trimmed, nullptr, &S::cVMAP, nullptr, kZuw},
    {"VQ_VARIO_D", From::Header, Guard::Present, Conv::AsIs, nullptr, &S::cVarioD, nullptr, kZuw},
    {"VQ_VARIO_I", From::Header, Guard::Present, Conv::AsIs, nullptr, &S::cVarioI, nullptr, kZuw},
    {"VQ_VARIO_N", From::Header, Guard::Present, Conv::AsIs, nullptr, &S::cVarioN, nullptr, kZuw},
    {"SLBP", From::Side, Guard::Present, Conv::AsIs, nullptr, &S::cSlBp, nullptr, kZuw},
    {"SLHT", From::Side, Guard::Present, Conv::AsIs, nullptr, &S::cSlHt, nullptr, kZuw},
    {"CLAGE", From::Header, Guard::Present, Conv::Trimmed, nullptr, &S::cCLAGE, nullptr, kZuw},
    {"VQ_OZD", From::Side, Guard::Present, Conv::Val, &S::nLentiDia, nullptr, nullptr, kZuw},
    {"VQ_THINTECH", From::Header, Guard::Present, Conv::Trimmed, nullptr, &S::cAtoric, nullptr, kZuw},
    {"ADJSPH", From::Side, Guard::Present, Conv::Val, &S::nAdjSph, nullptr, &S::lAdjust, kZuw},
    {"ADJCYL", From::Side, Guard::Present, Conv::Val, &S::nAdjCyl, nullptr, &S::lAdjust, kZuw},
    {"ADJADD", From::Side, Guard::Present, Conv::Val, &S::nAdjAdd, nullptr, &S::lAdjust, kZuw},
    {"VQ_DESIGNCODE", From::Header, Guard::Present, Conv::AsIs, nullptr, &S::cDesignCode, nullptr, kZuw},
    {"VQ_LENTICODE", From::Header, Guard::Present, Conv::AsIs, nullptr, &S::cLentiCode, nullptr, kZuw},
    {"VQ_LTLVL", From::Side, Guard::Present, Conv::Trimmed, nullptr, &S::cBlendType, nullptr, kZuw},
    {"VQ_LTDIA", From::Side, Guard::Present, Conv::Val, &S::nLentiDia, nullptr, nullptr, kZuw},
    {"VQ_BLEND", From::Side, Guard::Present, Conv::Val, &S::nBifoBlend, nullptr, nullptr, kZuw},
    {"VQ_LTFRAME", From::Side, Guard::Present, Conv::Trimmed, nullptr, &S::cLTFrame, nullptr, kZuw},
    {"VQ_LTWIDTH", From::Side, Guard::Present, Conv::Val, &S::nLTWidth, nullptr, nullptr, kZuw},
    {"VQ_CALCID", From::Header, Guard::Present, Conv::Trimmed, nullptr, &S::cDesignCode, nullptr, kZuw},
};

// Works on one side's parameters and gathers the type its labels point to. It keeps references to
// both arguments, so it must not outlive them.
class Fitting {
 public:
  Fitting(SideRun& run, Individual_Side& ind) : run_(run), ind_(ind) {}

  // The detected type: "ZUW" only fills an empty one, the others replace it.
  void fired(std::string_view type) {
    // With VQ_ST and then VQ_NVINC the type goes from "ZUW" to "KWV", and later "ZUW" lines leave
    // it there. An LDNAM of "ZOR" still replaces it.
    if (type != kZuw || detected.empty()) detected = std::string(type);
  }

  bool apply(const FittingLine& line) {
    const Labels& l = line.from == From::Header ? run_.head : run_.lab;
    // A line that does not fire returns before anything is touched, so its member, flag and the
    // detected type keep their values.
    if (line.guard == Guard::Positive ? !l.positive(line.label) : !l.present(line.label)) return false;
    fired(line.type);
    // The flag is only ever raised here. Several lines may share one, as the three ADJ labels do
    // with lAdjust.
    if (line.flag) ind_.*line.flag = true;
    if (line.number) ind_.*line.number = l.val(line.label);
    if (line.text) ind_.*line.text = line.conv == Conv::Trimmed ? l.trimmed(line.label) : l.text(line.label);
    return true;
  }

  // A distance in millimetres becomes metres, in the record too; the member
  // holds metres times 100.
  double distance(const char* label, double threshold) {
    // A value above the threshold is taken as millimetres, one at or below it as metres. With a
    // threshold of 20, 400 becomes 0.4 in the record and returns 40, and a given 0.4 returns 40 as
    // well. Callers check first that the label is there.
    double v = run_.lab.val(label);
    if (v > threshold) {
      const std::string metres = platform::allTrim(platform::numberToText(v / 1000, 10, 3));
      run_.rec.labels[label] = metres;
      // Read back from the rounded text so that record and member agree: 333.4 is stored as 0.333
      // and returns 33.3.
      v = platform::leadingNumber(metres);
    }
    fired(kZuw);
    return v * 100;
  }

  // Stays empty until a label fires, which is how singleLabels knows that there is nothing to
  // store.
  std::string detected;

 private:
  SideRun& run_;
  Individual_Side& ind_;
};

void singleLabels(SideRun& run, Individual_Side& ind) {
  const Labels& r = run.lab;
  const Labels& h = run.head;
  Fitting f(run, ind);
  // A tilt of 0 counts as given and sets the flag, unlike the face form below, which needs a value
  // above 0.
  if (r.present("PANTO")) {
    f.fired(kZuw);
    ind.lPanto = true;
    ind.nPanto = r.val("PANTO");
  }
  // The first positive label wins, so a VQ_FTILT of 0 still lets ZTILT through.
  for (const char* label : {"VQ_FTILT", "ZTILT"})
    if (r.positive(label)) {
      f.fired(kZuw);
      ind.lFaceForm = true;
      ind.nFaceForm = r.val(label);
      break;
    }
  for (const FittingLine& line : kLines) f.apply(line);
  // NOD is read only where NWD is missing. Both count as millimetres above 20, FWD above 50.
  if (r.present("NWD"))
    ind.nObjectDist = f.distance("NWD", 20);
  else if (r.present("NOD"))
    ind.nObjectDist = f.distance("NOD", 20);
  if (r.present("FWD")) ind.nFWD = f.distance("FWD", 50);
  // A given ERNRIN is the inset, even when it is 0. Otherwise it is the difference of the
  // distances: an IPD of 32 and an NPD of 29.5 give 2.5, while equal ones set no inset.
  if (r.present("ERNRIN")) {
    f.fired(kZuw);
    ind.lInset = true;
    ind.nInset = r.val("ERNRIN");
  } else if (r.present("IPD") && r.present("NPD") && r.val("IPD") != r.val("NPD")) {
    f.fired(kZuw);
    ind.lInset = true;
    ind.nInset = r.val("IPD") - r.val("NPD");
  }
  if (h.present("CLINIT")) {
    f.fired(kZuw);
    ind.cInitial = h.text("CLINIT");
  }
  // VQ_DSGHT goes before CORRLEN; only the latter raises lProgLen.
  if (r.present("VQ_DSGHT")) {
    f.fired(kZuw);
    ind.nProgLen = r.val("VQ_DSGHT");
  } else if (r.present("CORRLEN")) {
    f.fired(kZuw);
    ind.nProgLen = r.val("CORRLEN");
    ind.lProgLen = true;
  }
  for (const FittingLine& line : kLaterLines) f.apply(line);
  for (const char* label : {"CLDEYE", "VQ_DOMINANT_EYE"})
    if (h.present(label)) {
      f.fired(kZuw);
      ind.cDomEye = h.text(label);
      break;
    }
  for (const FittingLine& line : kBlendLines) f.apply(line);
  if (r.text("LDNAM") == "ZOR") f.fired("ZOR");
  if (h.present("VQ_NVB")) {
    f.fired(kZuw);
    ind.cNVB = h.trimmed("VQ_NVB");
  }
  // Without a fitting label the order's type stays as it was and setParameter is not called.
  if (f.detected.empty()) return;
  // The type belongs to the order, not the side, so the side handled later replaces the type of
  // the earlier one if it detects its own.
  run.order.oIndividual->cType = f.detected;
  ind.setParameter();
}

}  // namespace

void sideIndividual(SideRun& run) {
  order::Order_Side& s = run.side;
  if (!s.oIndividSide || !run.order.oIndividual) return;
  Individual_Side& ind = *s.oIndividSide;
  // The whole string excludes the single labels: they are not read even when the string turns out
  // to have no type and is dropped.
  if (run.lab.present("VQ_INDIVIDUAL")) {
    const std::string text = run.lab.text("VQ_INDIVIDUAL");
    // The search starts behind the first two characters, which are skipped. In "1;ZUW;a;b" the
    // semicolon is found at 5, so the type is "ZUW" and "a;b" goes to getParameter. A text of two
    // characters or fewer has no type.
    const std::size_t p = text.size() > 2 ? text.find(';', 2) : std::string::npos;
    if (p == std::string::npos) {
      platform::runtimeLog("VCA import side " + s.cRL + ": VQ_INDIVIDUAL without its type, not taken");
      return;
    }
    run.order.oIndividual->cType = text.substr(2, p - 2);
    ind.getParameter(text.substr(p + 1));
    return;
  }
  singleLabels(run, ind);
}

// The side's memo must exist, as it is used unchecked; the order's memo is tested before each use.
void sideTexts(SideRun& run) {
  order::Order_Side& s = run.side;
  order::Order_Header& o = run.order;
  const Labels& r = run.lab;
  config::Memofield& memo = *s.oMemoSpecial;
  if (r.present("ENGMASK")) {
    s.cEngMask = r.text("ENGMASK");
    // The order's memo has one tag for both eyes, so the side handled last leaves its mask there.
    // The side's own memo keeps each mask apart.
    if (o.oMemoSpecial) o.oMemoSpecial->setString("BRAND_ENGMASK", s.cEngMask);
    memo.setString("ENGMASK", s.cEngMask);
  }
  if (r.present("INKMASK")) {
    s.cInkMask = r.text("INKMASK");
    if (o.oMemoSpecial) o.oMemoSpecial->setString("BRAND_INKMASK", s.cInkMask);
    memo.setString("INKMASK", s.cInkMask);
  }
  auto copy = [&](std::string_view label, std::string_view tag) {
    if (r.present(label)) memo.setString(tag, r.text(label));
  };
  copy("SGOCIN", "SGOCIN");
  copy("VQ_TINTNAME", "TINTNAME");
  copy("SBEV", "SBEV");
  copy("VQ_LCOAT", "_LCOAT");
  // TEXT_11 to TEXT_16 raise ENGTEXTFLAG, TEXT_21 to TEXT_26 raise CLITEXTFLAG. A group without
  // texts leaves its flag unwritten rather than false.
  for (const auto& [group, flag] : {std::pair{'1', "ENGTEXTFLAG"}, std::pair{'2', "CLITEXTFLAG"}})
    for (char n = '1'; n <= '6'; ++n) {
      // Group and number are characters appended one after the other to the string, so '1' and '3'
      // give TEXT_13.
      const std::string label = std::string("TEXT_") + group + n;
      if (!r.present(label)) continue;
      memo.setLogical(flag, true);
      memo.setString(label, r.text(label));
    }
  // The front curve label is passed on only when the run asks for it.
  if (run.frontCurve) copy("FRNT", "FRNT");
  copy("VQ_ENGADD", "ENGADD");
  copy("LDVEN", "LDVEN");
  copy("LDNAM", "LDNAM");
  copy("VQ_ADDENGCODE", "KIW_ADDENGCODE");
  copy("VQ_FININKCODE", "KIW_FININKCODE");
  copy("VQ_SWING", "_SWING");
  // The envelope belongs to the order, so a later side that carries LENVID replaces the earlier
  // value.
  if (r.present("LENVID")) o.cEnvlID = r.trimmed("LENVID");
}

}  // namespace orv::production::vcaorder

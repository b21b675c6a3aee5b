// The individual parameter checks: the type groups of the whole order, the
// configured parameter lists of the configurable types and the checks of
// each eye.
#include <algorithm>

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/check/CheckEditions.h"
#include "order/check/IndividualRules.h"
#include "order/check/Order_Check.h"
#include "order/check/Order_Check_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"

namespace orv::order {

using check::containsWord;
using check::Failure;
using check::FlagUse;
using check::isListed;
using check::occursIn;
using check::RangeRow;
using check::RuleContext;
using check::Skip;
using check::Tag;
using check::text;
using individual::Individual_Side;
using platform::equalsExact;
using platform::Value;
using Eye = Individual_Side;

namespace {

// Compares the whole code, where occursIn would also accept a part of one, such as QO for QO5.
bool is(const RuleContext& c, const char* code) { return equalsExact(c.type, code); }

// ---- Type groups of the whole order ---------------------------------------

std::optional<Failure> dominantEye(RuleContext& c) {
  // The value is padded to a width of one and stored back before the test, so the eye keeps the
  // padded form even when the check fails. An empty field becomes a blank, which is refused
  // because it is none of R, L and N.
  std::string eye = platform::padR(c.eye.cDomEye, 1);
  c.eye.cDomEye = eye;
  if (!platform::isEmptyText(eye) && occursIn(eye, "RLN")) return std::nullopt;
  return Failure{-1722, check::lang().getErrorText(8063, "", text(213))};
}

std::optional<Failure> nearType(RuleContext& c) {
  // The allowed keys come from section QO5 whatever the type of the order is. A blank value is
  // refused without a look at the list, and an empty list refuses every value.
  const std::string wanted = c.eye.cNearType;
  if (!platform::allTrim(wanted).empty()) {
    for (const std::string& entry : config::individualSettings().list("QO5", "NEARTYPEKEY"))
      if (platform::equalsPlain(entry, wanted)) return std::nullopt;
  }
  return Failure{-1503, "Nahbereichstyp nicht vorhanden oder nicht korrekt"};
}

std::optional<Failure> lifestyle(RuleContext& c) {
  // The field may stay blank unless type5() is L. The message writes its umlaut as byte 0x84, the
  // ä of the DOS code pages 437 and 850; a plain ä in a UTF-8 source would put different bytes
  // into the text.
  if (platform::allTrim(c.eye.cLifeStyle).empty() && equalsExact(c.type5(), "L"))
    return Failure{-1718, "Bitte Lifestyle ausw\x84hlen"};
  return std::nullopt;
}

// Binds a test of the order's type to the rows that are run for it. The test is kept as a plain
// function pointer, so a lambda used here cannot capture anything.
struct TypeGroup {
  bool (*matches)(const std::string& type);
  std::vector<RangeRow> rows;
};

// CheckIndividual takes the first group whose test accepts the type and runs no other, so a new
// group must stand before one that would accept its types as well. Tests with occursIn look for
// the type inside the text: QE2 and QE3 both hit "QE2#QE3", and the sign between the codes only
// keeps them apart. An empty type matches no group. The table is built on the first call and
// shared by later checks, so a row must not hold anything that belongs to one order.
const std::vector<TypeGroup>& typeGroups() {
  // Shared by the PANTOSCOPIC rows of QEV and WUF, which carry two caption numbers; the other rows
  // with that key use either 92 or 127 alone.
  static const Tag panto{.number = 92, .numberPantoscopic = 127};
  static const std::vector<TypeGroup> groups = {
      {[](const std::string& t) { return occursIn(t, "KIW KI2 KI3 KI4 KI6"); },
       {
           {.runs = [](const RuleContext& c) { return occursIn(c.type, "KIW KI3"); },
            .key = "HEADEYE",
            .value = &Eye::nHeadEye,
            .tag = {10128},
            .decimals = 2,
            .code = -1701},
           {.runs = [](const RuleContext& c) { return occursIn(c.type, "KIW KI3"); },
            .key = "STABILITY",
            .value = &Eye::nStable,
            .tag = {79},
            .decimals = 2,
            .code = -1702},
           {.runs =
                [](const RuleContext& c) {
                  // Without dAravore the row does not run, whatever nCap holds. eyeRows uses the
                  // same field to choose between its DERC and CVD rows.
                  return occursIn(c.type, " KI2 KI3 KI4 KI5 KI6 KI7") && c.eye.dAravore;
                },
            .key = "CAP",
            .value = &Eye::nCap,
            .skip = Skip::Zero,
            .tag = {201},
            .unit = 7110,
            .code = -1714},
           {.runs = [](const RuleContext& c) { return occursIn(c.type, "KI3"); },
            .key = "READDIST",
            .value = &Eye::nObjectDist,
            .skip = Skip::Zero,
            .tag = {143},
            .unit = 7196,
            .code = -1708},
           {.runs =
                [](const RuleContext& c) { return occursIn(c.type, "KI3") && equalsExact(c.type5(), "4"); },
            .custom = dominantEye},
           {.runs = [](const RuleContext& c) { return occursIn(c.type, "KI6"); },
            .key = "READDIST",
            .value = &Eye::nObjectDist,
            .tag = {94},
            .unit = 7196,
            .code = -1708},
           {.runs = [](const RuleContext& c) { return occursIn(c.type, "KI2 KI3 KI4 KI6"); },
            .key = "FACEFORMANGLE",
            .value = &Eye::nFaceForm,
            .tag = {91},
            .unit = 7110,
            .code = -1703},
           {.runs = [](const RuleContext& c) { return occursIn(c.type, "KI2 KI3 KI4 KI6"); },
            .key = "PANTOSCOPIC",
            .value = &Eye::nPanto,
            .tag = {127},
            .unit = 7110,
            .code = -1706},
       }},
      {[](const std::string& t) { return equalsExact(t, "QEV"); },
       {
           {.section = "QEV",
            .key = "CVD",
            .value = &Eye::nCVD,
            .tag = {93},
            .unit = 7022,
            .decimals = 1,
            .code = -1704},
           {.section = "QEV",
            .key = "PANTOSCOPIC",
            .value = &Eye::nPanto,
            .tag = panto,
            .unit = 7110,
            .decimals = 1,
            .code = -1706},
           {.section = "QEV",
            .key = "FACEFORMANGLE",
            .value = &Eye::nFaceForm,
            .tag = {91},
            .unit = 7110,
            .decimals = 1,
            .code = -1703},
       }},
      {[](const std::string& t) { return occursIn(t, "QE2#QE3"); },
       {
           {.section = "QE2",
            .key = "CVD",
            .value = &Eye::nCVD,
            .skip = Skip::Zero,
            .tag = {93},
            .unit = 7022,
            .decimals = 1,
            .code = -1704},
           {.section = "QE2",
            .key = "PANTOSCOPIC",
            .value = &Eye::nPanto,
            .flag = &Eye::lPanto,
            .flagUse = FlagUse::OnlyWhenSet,
            .tag = {127},
            .unit = 7110,
            .decimals = 1,
            .code = -1706},
           {.section = "QE2",
            .key = "FACEFORMANGLE",
            .value = &Eye::nFaceForm,
            .flag = &Eye::lFaceForm,
            .flagUse = FlagUse::OnlyWhenSet,
            .tag = {91},
            .unit = 7110,
            .decimals = 1,
            .code = -1703},
           {.section = "QE2",
            .key = "READDIST",
            .value = &Eye::nObjectDist,
            .skip = Skip::Zero,
            .tag = {143},
            .unit = 7196,
            .code = -1708},
       }},
      {[](const std::string& t) { return equalsExact(t, "WUF"); },
       {
           {.section = "WUF",
            .key = "READDIST",
            .value = &Eye::nObjectDist,
            .tag = {143},
            .unit = 7196,
            .decimals = 1,
            .code = -1708},
           {.section = "WUF",
            .key = "CVD",
            .value = &Eye::nCVD,
            .tag = {93},
            .unit = 7022,
            .decimals = 1,
            .code = -1704},
           {.section = "WUF",
            .key = "PANTOSCOPIC",
            .value = &Eye::nPanto,
            .tag = panto,
            .unit = 7110,
            .decimals = 1,
            .code = -1706},
           {.section = "WUF",
            .key = "FACEFORMANGLE",
            .value = &Eye::nFaceForm,
            .tag = {91},
            .unit = 7110,
            .decimals = 1,
            .code = -1703},
       }},
      {[](const std::string& t) { return occursIn(t, "QOD DO5 ZU0"); },
       {
           {.key = "PANTOSCOPIC",
            .value = &Eye::nPanto,
            .tag = {92},
            .unit = 7110,
            .decimals = 1,
            .code = -1706},
           {.key = "OBJECTDISTANCE",
            .value = &Eye::nObjectDist,
            .tag = {94},
            .unit = 7196,
            .decimals = 1,
            .code = -1707},
           {.key = "FACEFORMANGLE",
            .value = &Eye::nFaceForm,
            .tag = {91},
            .unit = 7110,
            .decimals = 1,
            .code = -1703},
       }},
      {[](const std::string& t) { return occursIn(t, "QO1"); },
       {
           {.key = "FACEFORMANGLE",
            .value = &Eye::nFaceForm,
            .tag = {91},
            .unit = 7110,
            .decimals = 1,
            .code = -1703},
       }},
      {[](const std::string& t) { return equalsExact(t, "QO2"); },
       {
           {.section = "QO2",
            .key = "PANTOSCOPIC",
            .value = &Eye::nPanto,
            .tag = {92},
            .unit = 7110,
            .decimals = 1,
            .code = -1706},
           {.section = "QO2",
            .key = "FACEFORMANGLE",
            .value = &Eye::nFaceForm,
            .flag = &Eye::lFaceForm,
            .flagUse = FlagUse::OnlyWhenSet,
            .tag = {91},
            .unit = 7110,
            .decimals = 1,
            .code = -1703},
       }},
      {[](const std::string& t) { return equalsExact(t, "QO3"); },
       {
           {.section = "QO3",
            .key = "PANTOSCOPIC",
            .value = &Eye::nPanto,
            .tag = {92},
            .unit = 7110,
            .decimals = 1,
            .code = -1706},
           {.section = "QO3",
            .key = "OBJECTDISTANCE",
            .value = &Eye::nObjectDist,
            .skip = Skip::NotPositive,
            .tag = {94},
            .unit = 7196,
            .code = -1707},
       }},
      {[](const std::string& t) { return occursIn(t, "QO4#QO5"); },
       {
           {.key = "PANTOSCOPIC",
            .value = &Eye::nPanto,
            .skip = Skip::Zero,
            .tag = {92},
            .unit = 7110,
            .decimals = 1,
            .code = -1706},
           {.key = "OBJECTDISTANCE",
            .value = &Eye::nObjectDist,
            .skip = Skip::NotPositive,
            .tag = {94},
            .unit = 7196,
            .code = -1707},
           {.runs =
                [](const RuleContext& c) {
                  // Decides when an angle of 0 is tested; any other value always is. For QO4, and
                  // where type5() is S, a 0 is tested only while lFaceForm is unset, so an entered
                  // 0 with its flag set passes. For a QO5 whose type5() is P, a 0 passes with or
                  // without the flag. The limits are then read from section QO5S if type5() is S,
                  // otherwise from the section named like the type.
                  return c.eye.nFaceForm != 0 || (occursIn(c.type5(), "S") && !c.eye.lFaceForm) ||
                         (is(c, "QO4") && !c.eye.lFaceForm);
                },
            .key = "FACEFORMANGLE",
            .value = &Eye::nFaceForm,
            .tag = {91},
            .unit = 7110,
            .decimals = 1,
            .code = -1703,
            .sectionOf =
                [](const RuleContext& c) { return occursIn(c.type5(), "S") ? std::string("QO5S") : c.type; }},
           {.runs = [](const RuleContext& c) { return is(c, "QO5"); },
            .key = "FRAMEFIT",
            .value = &Eye::nFrameFit,
            .flag = &Eye::lFrameFit,
            .flagUse = FlagUse::FailsWhenUnset,
            .tag = {.fixed = "Frame Fit"},
            .unit = 7022,
            .decimals = 1,
            .code = -1712},
           {.runs = [](const RuleContext& c) { return is(c, "QO5") && occursIn(c.type5(), "P#S"); },
            .custom = nearType},
           {.runs = [](const RuleContext& c) { return is(c, "QO5") && occursIn(c.type5(), "O"); },
            .key = "MID",
            .value = &Eye::nMID,
            .tag = {.fixed = "M.I.D."},
            .unit = 7196,
            .decimals = 1,
            .code = -1719},
       }},
      {[](const std::string& t) { return occursIn(t, "QO6 QO7"); },
       {
           {.key = "FRAMEFIT",
            .value = &Eye::nFrameFit,
            .flag = &Eye::lFrameFit,
            .flagUse = FlagUse::FailsWhenUnset,
            .tag = {.fixed = "Frame Fit"},
            .unit = 7022,
            .decimals = 1,
            .code = -1712},
           {.runs = [](const RuleContext& c) { return is(c, "QO7"); },
            .key = "FACEFORMANGLE",
            .value = &Eye::nFaceForm,
            .tag = {91},
            .unit = 7110,
            .decimals = 1,
            .code = -1703},
       }},
      {[](const std::string& t) { return equalsExact(t, "KYB"); },
       {
           {.section = "KYB",
            .key = "CVD",
            .value = &Eye::nCVD,
            .tag = {93},
            .unit = 7022,
            .decimals = 1,
            .code = -1704},
           {.section = "KYB",
            .key = "HEADTILT",
            .value = &Eye::nHeadIncl,
            .tag = {95},
            .unit = 7110,
            .code = -1705},
       }},
      {[](const std::string& t) { return equalsExact(t, "KY3"); },
       {
           {.section = "KY3",
            .key = "READDIST",
            .value = &Eye::nObjectDist,
            .tag = {143},
            .unit = 7196,
            .decimals = 1,
            .code = -1708},
           {.section = "KY3",
            .key = "CVD",
            .value = &Eye::nCVD,
            .tag = {93},
            .unit = 7022,
            .decimals = 1,
            .code = -1704},
           {.section = "KY3",
            .key = "FACEFORMANGLE",
            .value = &Eye::nFaceForm,
            .tag = {91},
            .unit = 7110,
            .decimals = 1,
            .code = -1703},
           {.section = "KY3",
            .key = "HEADTILT",
            .value = &Eye::nHeadIncl,
            .tag = {95},
            .unit = 7110,
            .code = -1705},
       }},
      {[](const std::string& t) { return equalsExact(t, "KY2"); },
       {
           {.section = "KY2",
            .key = "CVD",
            .value = &Eye::nCVD,
            .tag = {93},
            .unit = 7022,
            .decimals = 1,
            .code = -1704},
       }},
      {[](const std::string& t) { return containsWord(t, "ZOR"); },
       {
           {.key = "FACEFORMANGLE",
            .value = &Eye::nFaceForm,
            .tag = {91},
            .unit = 7110,
            .decimals = 1,
            .code = -1703,
            .fallbackSection = "SPORT"},
           {.runs =
                [](const RuleContext& c) {
                  // The pantoscopic row is off by default for these types: the setting PANTO in
                  // the section of the type must read YES to switch it on.
                  return equalsExact(config::individualSettings().text(c.type, "PANTO", "NO"), "YES");
                },
            .key = "PANTOSCOPIC",
            .value = &Eye::nPanto,
            .tag = {92},
            .unit = 7110,
            .decimals = 1,
            .code = -1706},
       }},
      {[](const std::string& t) { return equalsExact(t, "ZIT"); },
       {
           {.section = "ZIT",
            .key = "FACEFORMANGLE",
            .value = &Eye::nFaceForm,
            .flag = &Eye::lFaceForm,
            .flagUse = FlagUse::OnlyWhenSet,
            .tag = {91},
            .unit = 7110,
            .decimals = 1,
            .code = -1703},
           {.section = "ZIT",
            .key = "PANTOSCOPIC",
            .value = &Eye::nPanto,
            .flag = &Eye::lPanto,
            .flagUse = FlagUse::OnlyWhenSet,
            .tag = {92},
            .unit = 7110,
            .decimals = 1,
            .code = -1706},
           {.section = "ZIT",
            .key = "OBJECTDIST",
            .value = &Eye::nObjectDist,
            .skip = Skip::Zero,
            .tag = {94},
            .unit = 7196,
            .decimals = 1,
            .code = -1707},
           {.custom = lifestyle},
       }},
  };
  return groups;
}

// These types take their tests from the PARAMETER list of the settings instead of a fixed group.
// The word may stand anywhere in the type, so KWV4 counts as well as KWV.
bool configurable(const std::string& type) { return containsWord(type, "ZUW") || containsWord(type, "KWV"); }

// One matching colour of the two is enough. CheckIndividual hands the result to
// checkConfiguredParameters, which then reads no parameter names, so a match leaves the configured
// tests out. Without a shell ini the result is false and the tests run.
bool colourSchemeOn() {
  const config::TIniFile* shell = pub().oShellIni.get();
  if (!shell) return false;
  return shell->getColor("COLOR", "BACKGROUND") == config::RgbColor{218, 223, 229} ||
         shell->getColor("COLOR", "CONTROLBAR") == config::RgbColor{49, 104, 125};
}

// ---- Configured parameters -------------------------------------------------

struct ParamContext {
  // Its aParameter, aCheck and aParText must be filled before the context is used, since
  // runConfigured reads the list from there. DERC and FINEEDGE also reach the individual data, the
  // order and the shape through it.
  const Order_Check& owner;
  Eye& eye;    // the eye whose values are tested
  // Null in the pass over a single eye, and null in the order pass when there is no left eye, so a
  // rule must test it before use.
  Eye* other;  // the left eye for the rules that read both
  // Empty in the order pass and the cRL of the eye in the eye pass. It is a reference, and the
  // empty text is a temporary, so a context must not be kept beyond the call it was built for.
  const std::string& side;
};

using Special = std::optional<Failure> (*)(const ParamContext&, const check::ConfiguredEntry&,
                                           const std::string& display, const Value& entry);

// One configured parameter: its required test (missing), its range test
// (the value tested, or none) and a rule of its own.
struct ParamCase {
  // Looked up from the names in the PARAMETER list; a case whose name the type does not list has
  // no effect.
  const char* name;
  // A second name the settings may use for the same case, as PROGLEN for PROGRESSIONLENGTH.
  const char* alias = nullptr;
  // Null means the case applies whenever it is listed. If the function returns false, the whole
  // case is passed over, including the required test and the special rule.
  bool (*runs)(const ParamContext&) = nullptr;
  // Null leaves the required test out: ADJSPH, ADJCYL and ADJADD may stay at 0 even if their
  // entries are not optional. PHORIA has none because its special rule makes that test over both
  // eyes.
  bool (*missing)(const ParamContext&) = nullptr;
  // Number of the error text for a missing value. It receives the caption, and the side as well if
  // missingNamesEye is set.
  long missingText = 8063;
  bool missingNamesEye = false;
  // Yields the number to hold against the limits, or nothing if the field counts as not given. An
  // optional parameter that was left out is thus not refused for lying below the lower limit.
  std::optional<double> (*tested)(const ParamContext&) = nullptr;
  Tag tag;
  long unit = 0;
  int decimals = 0;
  // Reported for a value out of range, and for a missing one unless missingCode is set. FWD uses
  // both: -1707 if it is missing and -1729 if it is out of range.
  double code = 0;
  double missingCode = 0;  // 0: the code
  // Makes the range message use the text of the tag even if the settings give a caption. The
  // message for a missing value still shows the configured caption.
  bool rangeNamesDefault = false;
  // Runs last, once the required test and the range test have passed, and gets the raw entry as
  // well as the parsed one.
  Special special = nullptr;
};

// A text made up of blanks counts as not given, just like an empty one.
bool blank(const std::string& t) { return platform::allTrim(t).empty(); }
double textNumber(const std::string& t) { return platform::leadingNumber(t); }
// For number fields without a flag, 0 stands for "not given". With limits of 5 to 20, a 0 is
// passed over here while a 3 goes on and fails.
std::optional<double> whenNotZero(double v) { return v != 0 ? std::optional<double>(v) : std::nullopt; }
// Unlike whenNotZero, this lets an entered 0 through to the range test: with limits of 5 to 20,
// the text "0" fails and a blank one is passed over.
std::optional<double> textWhenGiven(const std::string& t) {
  return blank(t) ? std::nullopt : std::optional<double>(textNumber(t));
}

// Holds the initials against the characters allowed by the first piece of the configured entry. An
// entry with fewer than two pieces is taken to name no such characters, and the rule then passes.
std::optional<Failure> initialRule(const ParamContext& c, const check::ConfiguredEntry&, const std::string&,
                                   const Value& entry) {
  const std::string& initials = c.eye.cInitial;
  if (blank(initials) || entry.array()->size() < 2) return std::nullopt;
  const std::string allowed = entry.array()->front().text();
  // Each character is looked up by itself and must match exactly, blanks and upper or lower case
  // included. With "ABC" allowed, "CA" passes and "AD" fails at the D.
  for (char ch : initials)
    if (allowed.find(ch) == std::string::npos) return Failure{-1716, text(10247)};
  return std::nullopt;
}

std::optional<Failure> varioRule(const ParamContext& c, const check::ConfiguredEntry&, const std::string&,
                                 const Value&) {
  // 50, 30 and 20 pass, while 50, 30 and 10 fail with a sum of 90. The comparison is exact, which
  // suits whole numbers; fractions may pick up rounding in the sum.
  if (textNumber(c.eye.cVarioD) + textNumber(c.eye.cVarioI) + textNumber(c.eye.cVarioN) != 100)
    return Failure{-1731, "Sum of vario parameters must be 100"};
  return std::nullopt;
}

std::optional<Failure> nvbRule(const ParamContext& c, const check::ConfiguredEntry&, const std::string&,
                               const Value&) {
  // A blank value passes here because the required test before this rule has already dealt with
  // it; whether a given text is well formed is left to checkNVB.
  if (!blank(c.eye.cNVB) && !individual::Individual_Header::checkNVB(c.eye.cNVB))
    return Failure{-1736, text(10247)};
  return std::nullopt;
}

// Phoria may be given for one eye only, so this rule reads both eyes and does the required test
// and the range test itself. With limits of 1 to 5, right 2 and left 0 pass, right 2 and left 1
// are refused with text 8052, and right 6 and left 0 fail the range for side R.
std::optional<Failure> phoriaRule(const ParamContext& c, const check::ConfiguredEntry& e,
                                  const std::string& display, const Value&) {
  // A left eye that does not exist counts as 0, so the right value alone decides.
  const double r = textNumber(c.eye.cPhoria), l = c.other ? textNumber(c.other->cPhoria) : 0;
  if (r != 0 && l != 0) return Failure{-1737, check::lang().getErrorText(8052, "", display)};
  // Both values at 0 mean that nothing was entered, which only an optional entry allows.
  if (r == 0 && l == 0 && !e.optional) return Failure{-1737, check::lang().getErrorText(8044, "", display)};
  if (!e.limits) return std::nullopt;
  // A 0 is left out of the range test, as the eye without phoria would otherwise fail a lower
  // limit above 0. The failure carries the side, which the generic range test in runConfigured
  // does not set.
  for (const auto& [value, side] : {std::pair{r, "R"}, std::pair{l, "L"}})
    if (value != 0 && e.limits->outside(value))
      return Failure{-1737, check::rangeMessage(display, std::nullopt, 161, *e.limits, 2), side};
  return std::nullopt;
}

// The fine edge itself is read from the eye in the context, the right one, but the conditions
// cover the order: it must have a shape, and no ordered side may have a sphere above the limit. A
// blank field, or a check without an order, passes.
std::optional<Failure> fineEdgeRule(const ParamContext& c, const check::ConfiguredEntry& e,
                                    const std::string&, const Value&) {
  const auto& order = c.owner.oOrder;
  if (blank(c.eye.cFineEdge) || !order) return std::nullopt;
  // Only the upper limit is used. Without configured limits it is -1, so a sphere of -0.75 is
  // refused and one of -2 passes.
  const double limit = e.limits ? e.limits->up : -1;
  auto tooStrong = [limit](const std::shared_ptr<Order_Side>& s) {
    // A side that is absent or not ordered cannot block the fine edge; a sphere equal to the limit
    // is still allowed.
    return s && s->lOrder && s->nSphere > limit;
  };
  if (!(c.owner.oForm && c.owner.oForm->lForm) || tooStrong(order->oSideR) || tooStrong(order->oSideL))
    return Failure{-1745, "Fine edge not possible"};
  return std::nullopt;
}

// Cases for parameters that hold for the whole order and are read from the right eye. Their order
// here does not matter, because runConfigured follows the configured list and looks each name up
// in this table. Names and aliases must stay distinct, since the first hit is taken. A new case
// does nothing until the settings of a type list its name. HEADTILT hands its value over even at
// 0, while the other number fields hold 0 back or ask a flag.
const std::vector<ParamCase>& orderCases() {
  static const std::vector<ParamCase> cases = {
      {.name = "PANTOSCOPIC",
       .missing = [](const ParamContext& c) { return !c.eye.lPanto; },
       .tested =
           [](const ParamContext& c) {
             // Only the flag tells an entered 0 from an empty field. With limits of 3 to 15, a 0
             // with lPanto set fails the range test. With lPanto unset the value is missing, which
             // is refused for a required entry and passed for an optional one.
             return c.eye.lPanto ? std::optional<double>(c.eye.nPanto) : std::nullopt;
           },
       .tag = {92},
       .unit = 7110,
       .decimals = 1,
       .code = -1706},
      {.name = "OBJECTDIST",
       .missing = [](const ParamContext& c) { return c.eye.nObjectDist == 0; },
       .tested = [](const ParamContext& c) { return whenNotZero(c.eye.nObjectDist); },
       .tag = {94},
       .unit = 7196,
       .decimals = 1,
       .code = -1707},
      {.name = "FWD",
       .missing = [](const ParamContext& c) { return c.eye.nFWD == 0; },
       .tested = [](const ParamContext& c) { return whenNotZero(c.eye.nFWD); },
       .tag = {224},
       .unit = 7196,
       .decimals = 1,
       .code = -1729,
       .missingCode = -1707},
      {.name = "READDIST",
       .missing = [](const ParamContext& c) { return c.eye.nObjectDist == 0; },
       .tested = [](const ParamContext& c) { return whenNotZero(c.eye.nObjectDist); },
       .tag = {143},
       .unit = 7196,
       .decimals = 1,
       .code = -1708},
      {.name = "HEADTILT",
       .missing = [](const ParamContext& c) { return c.eye.nHeadIncl == 0; },
       .tested = [](const ParamContext& c) { return std::optional<double>(c.eye.nHeadIncl); },
       .tag = {95},
       .unit = 7110,
       .code = -1705},
      {.name = "FACEFORMANGLE",
       .missing = [](const ParamContext& c) { return !c.eye.lFaceForm; },
       .tested =
           [](const ParamContext& c) {
             // Works as for lPanto: nFaceForm alone cannot show whether a 0 was entered, so the
             // flag decides whether the range test takes place.
             return c.eye.lFaceForm ? std::optional<double>(c.eye.nFaceForm) : std::nullopt;
           },
       .tag = {91},
       .unit = 7110,
       .decimals = 1,
       .code = -1703},
      {.name = "PROGRESSIONLENGTH",
       .alias = "PROGLEN",
       .missing = [](const ParamContext& c) { return c.eye.nProgLen == 0; },
       .tested = [](const ParamContext& c) { return whenNotZero(c.eye.nProgLen); },
       .tag = {77},
       .unit = 7022,
       .code = -1710},
      {.name = "FRAMEFIT",
       .missing = [](const ParamContext& c) { return !c.eye.lFrameFit; },
       .tested =
           [](const ParamContext& c) {
             // A 0 is held against the limits if lFrameFit is set and passed over if it is not.
             return c.eye.lFrameFit ? std::optional<double>(c.eye.nFrameFit) : std::nullopt;
           },
       .tag = {227},
       .unit = 7022,
       .code = -1712},
      {.name = "LENTIDIA",
       .missing = [](const ParamContext& c) { return c.eye.nLentiDia == 0; },
       .tested = [](const ParamContext& c) { return whenNotZero(c.eye.nLentiDia); },
       .tag = {205},
       .unit = 7022,
       .code = -1717},
      {.name = "INITIAL",
       .missing = [](const ParamContext& c) { return blank(c.eye.cInitial); },
       .tag = {78},
       .code = -1716,
       .special = initialRule},
      {.name = "DESIGNCODE",
       .missing = [](const ParamContext& c) { return blank(c.eye.cDesignCode); },
       .tag = {212},
       .code = -1720},
      {.name = "CORRIDORCODE",
       .missing = [](const ParamContext& c) { return blank(c.eye.cCorrCode); },
       .tag = {211},
       .code = -1721},
      {.name = "LENTICODE",
       .missing = [](const ParamContext& c) { return blank(c.eye.cLentiCode); },
       .tag = {223},
       .code = -1728},
      {.name = "LENTIADIA",
       .missing = [](const ParamContext& c) { return blank(c.eye.cBlendDA); },
       .missingText = 8044,
       .tested = [](const ParamContext& c) { return textWhenGiven(c.eye.cBlendDA); },
       .tag = {217},
       .unit = 7022,
       .code = -1723},
      {.name = "LENTIANG",
       .missing = [](const ParamContext& c) { return blank(c.eye.cBlendAng); },
       .missingText = 8044,
       .tested = [](const ParamContext& c) { return textWhenGiven(c.eye.cBlendAng); },
       .tag = {218},
       .unit = 7110,
       .code = -1724},
      {.name = "BIFODIA",
       .missing = [](const ParamContext& c) { return blank(c.eye.cBlBfDia); },
       .missingText = 8044,
       .tested = [](const ParamContext& c) { return textWhenGiven(c.eye.cBlBfDia); },
       .tag = {219},
       .unit = 7022,
       .code = -1725},
      {.name = "BIFOPOS",
       .missing = [](const ParamContext& c) { return blank(c.eye.cBlBfUp); },
       .missingText = 8044,
       .tested = [](const ParamContext& c) { return textWhenGiven(c.eye.cBlBfUp); },
       .tag = {220},
       .unit = 7022,
       .code = -1726},
      {.name = "VMAP",
       .missing = [](const ParamContext& c) { return blank(c.eye.cVMAP); },
       .tag = {.fixed = "VMAP"},
       .code = -1730},
      {.name = "VARIO",
       .missing =
           [](const ParamContext& c) {
             // One blank part is enough to count the parameter as missing. For a required entry,
             // varioRule therefore adds up three parts that were all filled in.
             return blank(c.eye.cVarioD) || blank(c.eye.cVarioI) || blank(c.eye.cVarioN);
           },
       .tag = {.fixed = "Vario"},
       .code = -1731,
       .special = varioRule},
      {.name = "CLAGE",
       .missing = [](const ParamContext& c) { return blank(c.eye.cCLAGE); },
       .tested =
           [](const ParamContext& c) {
             const double v = textNumber(c.eye.cCLAGE);
             // Only a number above 0 is held against the limits; a 0 is treated as nothing to
             // test.
             return v > 0 ? std::optional<double>(v) : std::nullopt;
           },
       .tag = {.fixed = "CLAGE"},
       .decimals = 1,
       .code = -1732},
      {.name = "HEADEYE",
       .missing = [](const ParamContext& c) { return c.eye.nHeadEye == 0; },
       .tested = [](const ParamContext& c) { return whenNotZero(c.eye.nHeadEye); },
       .tag = {10128},
       .decimals = 2,
       .code = -1701},
      {.name = "STABLE",
       .missing = [](const ParamContext& c) { return c.eye.nStable == 0; },
       .tested = [](const ParamContext& c) { return whenNotZero(c.eye.nStable); },
       .tag = {79},
       .decimals = 2,
       .code = -1702,
       .rangeNamesDefault = true},
      {.name = "CAP",
       .missing = [](const ParamContext& c) { return !c.eye.lCap; },
       .tested =
           [](const ParamContext& c) {
             // Here too the flag makes a 0 a given value. CAP and STABLE set rangeNamesDefault, so
             // their range messages keep the standard name.
             return c.eye.lCap ? std::optional<double>(c.eye.nCap) : std::nullopt;
           },
       .tag = {201},
       .unit = 7110,
       .code = -1714,
       .rangeNamesDefault = true},
      {.name = "NVB",
       .missing = [](const ParamContext& c) { return blank(c.eye.cNVB); },
       .tag = {.fixed = "NVB"},
       .code = -1736,
       .special = nvbRule},
      {.name = "DOMEYE",
       .missing = [](const ParamContext& c) { return blank(c.eye.cDomEye); },
       .tag = {213},
       .code = -1722},
      {.name = "PHORIA", .tag = {.fixed = "Phoria"}, .code = -1737, .special = phoriaRule},
      {.name = "DESIGNTYPE",
       .missing = [](const ParamContext& c) { return c.eye.nDesignType == 0; },
       .tested = [](const ParamContext& c) { return whenNotZero(c.eye.nDesignType); },
       .tag = {.fixed = "Design type"},
       .code = -1742},
      {.name = "FVS",
       .missing = [](const ParamContext& c) { return !c.eye.lFVS; },
       .tested =
           [](const ParamContext& c) {
             // The flag lFVS says whether a sensitivity was entered, so with limits of 1 to 5 an
             // entered 0 is refused rather than taken for an empty field.
             return c.eye.lFVS ? std::optional<double>(c.eye.nFVS) : std::nullopt;
           },
       .tag = {.fixed = "Far vision sensitivity"},
       .code = -1743},
      {.name = "NVS",
       .missing = [](const ParamContext& c) { return !c.eye.lNVS; },
       .tested =
           [](const ParamContext& c) {
             // As for FVS, an unset flag yields no value and so no range test, whatever number is
             // left in nNVS.
             return c.eye.lNVS ? std::optional<double>(c.eye.nNVS) : std::nullopt;
           },
       .tag = {.fixed = "Near vision sensitivity"},
       .code = -1744},
      {.name = "FINEEDGE",
       .missing = [](const ParamContext& c) { return blank(c.eye.cFineEdge); },
       .tag = {.fixed = "Fine Edge"},
       .code = -1745,
       .special = fineEdgeRule},
  };
  return cases;
}

// The per-eye cases of the configured list.
const std::vector<ParamCase>& eyeCases() {
  // Run once for each checked eye, with that eye as c.eye and no other eye. The list walked is the
  // same as for orderCases, and each pass skips the names its own table lacks. A name must
  // therefore stand in one of the two tables only, or it would be tested in both passes. CVD,
  // INSET and NPD name the eye in the message for a missing value.
  static const std::vector<ParamCase> cases = {
      {.name = "CVD",
       .runs = [](const ParamContext& c) { return !c.eye.dAravore; },
       .missing = [](const ParamContext& c) { return c.eye.nCVD == 0; },
       .missingText = 8021,
       .missingNamesEye = true,
       .tested = [](const ParamContext& c) { return whenNotZero(c.eye.nCVD); },
       .tag = {151},
       .unit = 7022,
       .decimals = 1,
       .code = -1704},
      {.name = "INSET",
       .missing = [](const ParamContext& c) { return !c.eye.lInset; },
       .missingText = 8021,
       .missingNamesEye = true,
       .tested =
           [](const ParamContext& c) {
             // An inset of 0 counts as a value if lInset is set. checkConfiguredParameters relies
             // on the same flag when it accepts the insets in place of an object distance.
             return c.eye.lInset ? std::optional<double>(c.eye.nInset) : std::nullopt;
           },
       .tag = {155},
       .unit = 7022,
       .decimals = 1,
       .code = -1713},
      {.name = "DEGRESSION",
       .missing = [](const ParamContext& c) { return c.eye.nDegression == 0; },
       .missingText = 8044,
       .tested = [](const ParamContext& c) { return whenNotZero(c.eye.nDegression); },
       .tag = {139},
       .unit = 7022,
       .decimals = 2,
       .code = -1727},
      {.name = "NPD",
       .missing = [](const ParamContext& c) { return c.eye.nNPD == 0; },
       .missingText = 8021,
       .missingNamesEye = true,
       .tested = [](const ParamContext& c) { return whenNotZero(c.eye.nNPD); },
       .tag = {64},
       .unit = 7022,
       .decimals = 1,
       .code = -1738},
      {.name = "ADJSPH",
       .tested = [](const ParamContext& c) { return whenNotZero(c.eye.nAdjSph); },
       .tag = {32},
       .unit = 161,
       .decimals = 1,
       .code = -1739},
      {.name = "ADJCYL",
       .tested = [](const ParamContext& c) { return whenNotZero(c.eye.nAdjCyl); },
       .tag = {35},
       .unit = 161,
       .decimals = 1,
       .code = -1740},
      {.name = "ADJADD",
       .tested = [](const ParamContext& c) { return whenNotZero(c.eye.nAdjAdd); },
       .tag = {3},
       .unit = 161,
       .decimals = 1,
       .code = -1741},
      {.name = "DERC",
       .runs =
           [](const ParamContext& c) {
             // CVD runs while dAravore is unset. DERC runs for types with KWV in them and for eyes
             // with dAravore set. A ZUW eye is thus tested for one of the two, and a KWV eye
             // without dAravore for both, as far as they are listed.
             return containsWord(c.owner.oIndividual ? c.owner.oIndividual->cType : "", "KWV") ||
                    c.eye.dAravore;
           },
       .missing = [](const ParamContext& c) { return c.eye.nDERC == 0; },
       .tested =
           [](const ParamContext& c) {
             // Only a value above 0 goes to the range test; a 0 has already been refused if the
             // entry is required.
             return c.eye.nDERC > 0 ? std::optional<double>(c.eye.nDERC) : std::nullopt;
           },
       .tag = {225},
       .unit = 7022,
       .decimals = 1,
       .code = -1715},
  };
  return cases;
}

// Walks the configured list of the check object with the given cases.
std::optional<Failure> runConfigured(const std::vector<ParamCase>& cases, const ParamContext& c) {
  // The three arrays are read without a null test, so checkConfiguredParameters must have stored
  // them first. They run in parallel: index i means the same parameter in each of them.
  const platform::Array& names = *c.owner.aParameter;
  const platform::Array& entries = *c.owner.aCheck;
  const platform::Array& captions = *c.owner.aParText;
  // Serves only to resolve the captions of the tags, which is why it carries no product.
  const RuleContext tagContext{c.owner, c.owner.cProdCheck, c.eye, nullptr, c.side};
  // The configured order decides which failure is reported when there are several, because the
  // walk ends at the first one. The loop stops at the shorter of the two arrays, so neither is
  // read past its end.
  for (std::size_t i = 0; i < entries.size() && i < names.size(); ++i) {
    const check::ConfiguredEntry e = check::parseEntry(entries[i]);
    // An entry can name a parameter without having it tested; such an entry has no effect here,
    // not even through the special rule.
    if (!e.tested) continue;
    const std::string& name = names[i].text();
    auto found = std::find_if(cases.begin(), cases.end(), [&](const ParamCase& k) {
      return equalsExact(name, k.name) || (k.alias && equalsExact(name, k.alias));
    });
    // A name unknown to this table is no error. It may belong to the other pass, as CVD does when
    // the order cases are run.
    if (found == cases.end() || (found->runs && !found->runs(c))) continue;
    const ParamCase& k = *found;
    const std::string defaultName = k.tag.resolve(tagContext);
    const std::string caption = i < captions.size() ? captions[i].text() : std::string();
    // A caption from the settings takes the place of the standard name; an empty or absent one
    // falls back to the text of the tag.
    const std::string display = caption.empty() ? defaultName : caption;
    // A missing value ends the walk only if the entry is required. An optional one goes on to the
    // range test, where tested usually yields nothing for a field left empty.
    if (k.missing && k.missing(c) && !e.optional)
      return Failure{k.missingCode ? k.missingCode : k.code,
                     check::lang().getErrorText(k.missingText, k.missingNamesEye ? c.side : "", display)};
    if (k.tested && e.limits)
      if (const std::optional<double> value = k.tested(c); value && e.limits->outside(*value)) {
        // A copy, so that the conversion below changes the message and not the limits that the
        // value was tested against.
        check::Limits shown = *e.limits;
        long unit = k.unit;
        // Object distances kept in cm may be shown in mm.
        if (equalsExact(k.name, "OBJECTDIST") && c.owner.oIndividual &&
            config::individualSettings().logical(c.owner.oIndividual->cType, "OBJECTDISTMM", false)) {
          // The comparison has already been made in cm; only the display changes. Limits of 30 to
          // 80 are shown as 300 to 800, with text 7022 as the unit in place of the case's own.
          // READDIST and FWD are not converted.
          shown = {shown.low * 10, shown.up * 10};
          unit = 7022;
        }
        return Failure{k.code, check::rangeMessage(k.rangeNamesDefault ? defaultName : display, std::nullopt,
                                                   unit, shown, k.decimals)};
      }
    if (k.special)
      if (auto failure = k.special(c, e, display, entries[i])) return failure;
  }
  return std::nullopt;
}

}  // namespace

// Loads the parameter list of the type into three parallel arrays of the check object and then
// tests the parameters of the whole order. The per-eye pass and optionalParameter read the same
// arrays later, so this must run before the sides are checked. The caller makes sure that
// oIndividual and its right eye exist.
bool Order_Check::checkConfiguredParameters(bool colourScheme) {
  const std::string& type = oIndividual->cType;
  auto array = [](std::vector<Value> values) { return std::make_shared<platform::Array>(std::move(values)); };
  std::vector<Value> names;
  // With the colour scheme on, the list stays empty. The arrays are still replaced, so no entries
  // of an earlier type are left behind, and optionalParameter then reports PD and HEIGHT as
  // optional.
  if (!colourScheme)
    for (const std::string& n : config::individualSettings().list(type, "PARAMETER")) names.emplace_back(n);
  // The captions get their full length at once, with empty values, so that a parameter without a
  // description still has its place.
  std::vector<Value> entries, captions(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i].text();
    std::vector<Value> pieces;
    // The rules of a parameter stand under its own name in the section of the type. For CVD the
    // keys read are CVD, CVDDESC and CVDDESCLANG.
    for (const std::string& p : config::individualSettings().list(type, name)) pieces.emplace_back(p);
    entries.emplace_back(array(std::move(pieces)));
    const std::string desc = config::individualSettings().text(type, name + "DESC");
    if (!desc.empty()) captions[i] = Value(desc);
    // Read after the plain description and stored over it, so a text number wins when both are
    // configured.
    const double number = config::individualSettings().number(type, name + "DESCLANG", 0);
    if (number > 0) captions[i] = Value(text(static_cast<long>(number)));
  }
  // The names are moved away here, so this has to come after the loop that reads them, and before
  // runConfigured, which takes the list from the members.
  aParameter = array(std::move(names));
  aCheck = array(std::move(entries));
  aParText = array(std::move(captions));

  // Parameters of the whole order are taken from the right eye; the left one is passed along for
  // phoriaRule, which compares the two.
  Eye& right = *oIndividual->oSideR;
  if (auto failure = runConfigured(orderCases(), {*this, right, oIndividual->oSideL.get(), ""}))
    return fail(failure->code, failure->message, failure->side);
  // The type accepts either an inset for both eyes or an object distance. With an inset on the
  // right eye only and a distance of 0, the order is refused for side B; a distance of 40 would
  // let it pass. This test does not depend on the parameter list, so it also runs with the colour
  // scheme on.
  if (config::individualSettings().logical(type, "INSETOROBJECTDIST", false) &&
      !(right.lInset && oIndividual->oSideL && oIndividual->oSideL->lInset) && right.nObjectDist == 0)
    return fail(-1707, text(10298), "B");
  return true;
}

// Checks the individual parameters from the whole order down to each eye and stops at the first
// failure. A type with a fixed group runs the rows of that group, a configurable type without one
// runs its configured list, and other types go straight on to the progression length and the eyes.
bool Order_Check::CheckIndividual() {
  // Must come first: the side checks are used below without a null test, the right one already for
  // the product in the context.
  makeSides();
  const bool colourScheme = colourSchemeOn();
  const std::string type = oIndividual ? oIndividual->cType : std::string();
  // The values for the whole order are read from the right eye, so without it this part is left
  // out and only the side checks run.
  if (oIndividual && oIndividual->oSideR) {
    Eye& right = *oIndividual->oSideR;
    // The side is empty because the rows of a group speak for the whole order.
    RuleContext context{*this, type, right, oCheckSideR->oProduct.get(), ""};
    const auto& groups = typeGroups();
    auto group =
        std::find_if(groups.begin(), groups.end(), [&](const TypeGroup& g) { return g.matches(type); });
    if (group != groups.end()) {
      // A matching group rules out the configured list, even if the type is configurable too.
      if (auto failure = check::runRows(group->rows, context))
        return fail(failure->code, failure->message, failure->side);
    } else if (configurable(type) && !checkConfiguredParameters(colourScheme)) {
      // checkConfiguredParameters has already recorded its failure through fail, so only the
      // result is passed on.
      return false;
    }
    // Compares the progression length with a list of allowed lengths, not with a range: with 11
    // and 14 listed, 14 passes and 12 does not. The comparison is exact, and an empty list allows
    // no length.
    auto listed = [&](const char* key) {
      const std::vector<double> lengths = config::individualSettings().numbers(type, key);
      return std::find(lengths.begin(), lengths.end(), right.nProgLen) != lengths.end();
    };
    // These types must have a progression length, so 0 fails before the list is read.
    if (occursIn(type, "QOD QOS KIW XAJ XIQ DO5 ZU0") &&
        (right.nProgLen == 0 || !listed("PROGRESSIONLENGTH")))
      return fail(-1710, check::lang().getErrorText(8038, "R", text(77)), "B");
    // Here the length is voluntary: 0 passes, and only a given length must be in PROGLENLIST.
    // Whether it also suits the fitting height is tested per eye in eyeRows.
    if (occursIn(type, "KWV4") && right.nProgLen > 0 && !listed("PROGLENLIST"))
      return fail(-1710, check::lang().getErrorText(8038, "", text(77)), "B");
  }
  // The right side is checked before the left, so if both have a failure the right one is
  // reported. Sides that are not to be checked return true by themselves.
  for (Order_Check_Side* s : {oCheckSideR.get(), oCheckSideL.get()}) {
    if (s->checkIndividual()) continue;
    // The failure was recorded in the side's own object; its side and number are copied here so
    // that the caller finds them in the order check.
    cErrSide = s->cRL;
    nError = s->nError;
    return false;
  }
  return true;
}

namespace {

// Whether a parameter of the configured list is optional: the first name
// that begins with it decides; a parameter not listed is optional.
bool optionalParameter(const Order_Check& c, const char* name) {
  // Requires the arrays from checkConfiguredParameters. The callers in eyeRows test
  // configurable(type) first, which keeps this from being reached for types that never load them.
  const platform::Array& names = *c.aParameter;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (platform::equalsPlain(names[i].text(), name))
      return i < c.aCheck->size() && check::parseEntry((*c.aCheck)[i]).optional;
  return true;
}

// Rows for one eye, run for the right and the left side in turn and before the configured cases.
// Unlike typeGroups there is no choice of a single group: each row decides by its own runs test,
// so several can apply to one type. A QO5, for example, passes through PD, HEIGHT and CVD in that
// order.
const std::vector<RangeRow>& eyeRows() {
  static const std::vector<RangeRow> rows = {
      {.runs =
           [](const RuleContext& c) {
             // Together with the CVD row for these types this tests one of two distances. With
             // dAravore set and no CVD the DERC is tested, and with dAravore unset and no DERC the
             // CVD is. If the value of the other kind is filled in, neither row runs. KI5 and KI7
             // have only the DERC row.
             return occursIn(c.type, "KI2 KI3 KI4 KI5 KI6 KI7") && c.eye.dAravore && c.eye.nCVD == 0;
           },
       .key = "DERC",
       .value = &Eye::nDERC,
       .tag = {202},
       .unit = 7022,
       .code = -1715,
       .perEye = true},
      {.runs = [](const RuleContext& c) { return is(c, "ZIT") && c.eye.nCVD != 0; },
       .section = "ZIT",
       .key = "CVD",
       .value = &Eye::nCVD,
       .tag = {151},
       .unit = 7022,
       .code = -1704,
       .perEye = true},
      {.runs =
           [](const RuleContext& c) {
             // The counterpart of the DERC row above: a DERC that is filled in keeps this row from
             // asking for a CVD.
             return occursIn(c.type, "KI2 KI3 KI4 KI6") && !c.eye.dAravore && c.eye.nDERC == 0;
           },
       .key = "CVD",
       .value = &Eye::nCVD,
       .tag = {151},
       .unit = 7022,
       .code = -1704,
       .perEye = true},
      {.runs = [](const RuleContext& c) { return occursIn(c.type, "KI3"); },
       .key = "INSET",
       .value = &Eye::nInset,
       .tag = {153},
       .unit = 7022,
       .code = -1713,
       .perEye = true},
      {.runs = [](const RuleContext& c) { return occursIn(c.type, "QE2#QE3"); },
       .key = "INSET",
       .value = &Eye::nInset,
       .flag = &Eye::lInset,
       .flagUse = FlagUse::OnlyWhenSet,
       .tag = {153},
       .unit = 7022,
       .code = -1713,
       .perEye = true},
      {.runs =
           [](const RuleContext& c) {
             // Whole codes: "B Q" or "KI" is none of them.
             return isListed(
                        c.type,
                        "QEV KYB QOS QOD QO1 QO2 QO3 QO4 QO5 QO6 QO7 QO8 KY2 KI2 KI3 KI4 KI6 UQ5 TG0 UQ1 "
                        "YB1 ZAW ZIT") ||
                    (isListed(c.type, "KI5 KI7") && c.eye.dAravore) || containsWord(c.type, "VOB") ||
                    (configurable(c.type) && !optionalParameter(c.owner, "PD")) ||
                    (is(c, "WU2") && check::wu2NeedsCentringData(c.owner.edition()));
           },
       .section = "PLAUSIBILITY",
       .key = "PD",
       .value = &Eye::nPD,
       .tag = {27},
       .unit = 7022,
       .decimals = 1,
       .code = -1401,
       .lensIniLimits = true,
       .perEye = true},
      {.runs =
           [](const RuleContext& c) {
             // Follows the PD row with its own list of types. KI5 and KI7 need the height only
             // with dAravore set, a configurable type only if its HEIGHT entry is not optional,
             // and WU2 only if the edition asks for centring data.
             return occursIn(c.type, "KI2 KI3 KI4 KI6 QO1 QO2 QO3 QO4 QO5 QO6 QO7 QO8 ZIT") ||
                    (occursIn(c.type, "KI5 KI7") && c.eye.dAravore) ||
                    (configurable(c.type) && !optionalParameter(c.owner, "HEIGHT")) ||
                    (is(c, "WU2") && check::wu2NeedsCentringData(c.owner.edition()));
           },
       .section = "PLAUSIBILITY",
       .key = "HEIGHT",
       .value = &Eye::nHeight,
       .tag = {20},
       .unit = 7022,
       .decimals = 1,
       .code = -1402,
       .lensIniLimits = true,
       .perEye = true},
      {.runs =
           [](const RuleContext& c) {
             // Holds the whole condition, so the custom function below has nothing left to test
             // and simply returns the failure. A length of 14 with a height of 13 is refused, a
             // height of 14 passes, and a length of 0 is passed over. The row stands after the
             // HEIGHT row, so a height out of range is reported first.
             return occursIn(c.type, "KWV4") && c.eye.nProgLen > 0 && c.eye.nHeight < c.eye.nProgLen;
           },
       .custom =
           [](RuleContext& c) {
             // The umlauts are written as bytes of the DOS code pages 437 and 850 (0x84 ä, 0x81 ü,
             // 0x94 ö), as in the message of lifestyle.
             return std::optional<Failure>(
                 Failure{-1710, "Progressionl\x84nge ist f\x81r H\x94he nicht verf\x81gbar", c.side});
           }},
      {.runs = [](const RuleContext& c) { return is(c, "KY2"); },
       .section = "KY2",
       .key = "HEIGHTNULL",
       .value = &Eye::nHeightNull,
       .tag = {.number = 20, .joined = 144},
       .unit = 7022,
       .decimals = 1,
       .code = -1709,
       .perEye = true},
      {.runs = [](const RuleContext& c) { return occursIn(c.type, "QOD QO2 QO3 QO4 QO5 UQ5 TG0"); },
       .key = "CVD",
       .value = &Eye::nCVD,
       .tag = {93},
       .unit = 7022,
       .decimals = 1,
       .code = -1704},
  };
  return rows;
}

}  // namespace

// Tests one eye in three steps: the fixed rows, the base curve of the VOB types and, for
// configurable types, the per-eye part of the configured list. The first failure is recorded in
// this side, from where Order_Check::CheckIndividual picks it up.
bool Order_Check_Side::checkIndividual() {
  // A side that is not to be checked, or that has no individual data, passes.
  if (!lCheck) return true;
  Order_Check& owner = check();
  if (!oIndSide) return true;
  const std::string type = owner.oIndividual ? owner.oIndividual->cType : std::string();
  RuleContext context{owner, type, *oIndSide, oProduct.get(), cRL};
  if (auto failure = check::runRows(eyeRows(), context)) return fail(failure->code, failure->message);

  // The base curve must be one the product offers, unless the lens settings allow free entry.
  // Without a product or an order side there is nothing to compare with, and the test is left out.
  if (occursIn(type, "VOB") && oProduct && oOrderSide &&
      !equalsExact(config::lensSettings().text("CONFIGURATION", "BASECURVE"), "FREEENTRY")) {
    // A curve entered in the order goes before the one in the individual data: with 0 in the order
    // and 6 in the individual data, 6 is looked up.
    const double curve = oOrderSide->nBasCurv > 0 ? oOrderSide->nBasCurv : oIndSide->nBaseCur;
    const bool offered =
        oProduct->aBase && std::any_of(oProduct->aBase->begin(), oProduct->aBase->end(),
                                       [curve](const Value& v) { return v.number() == curve; });
    // A curve of 0 means that none was given in either place, so it is refused even if the
    // product's list contains a 0.
    if (!offered || curve == 0) return fail(-1711, check::lang().getErrorText(8038, cRL, text(6)));
  }
  // Other types have no configured list, and the arrays that runConfigured reads may not have been
  // loaded for them.
  if (!configurable(type)) return true;
  if (auto failure = runConfigured(eyeCases(), {owner, *oIndSide, nullptr, cRL}))
    return fail(failure->code, failure->message);
  return true;
}

}  // namespace orv::order

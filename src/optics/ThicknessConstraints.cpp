/*
 * Settles three minimums for one lens side (centre, edge and coating edge) by letting later
 * sources overwrite earlier ones: settings, order tags, the free-form setting, then customer rows.
 * Labels on the VCA side serve as shared working storage, written in one step and read back in
 * later ones, so the order of the blocks decides the outcome. Minimums entered on the order side
 * are then compared with the settled values and kept, raised or refused. A refusal returns before
 * the result array is touched, though labels may already have changed.
 */
#include "optics/ThicknessConstraints.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/Memofield.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "optics/Labels.h"
#include "optics/Settings.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::optics {

namespace {

using platform::Value;

constexpr double kRaised = 1208;
constexpr double kCentreRefused = -1007;
constexpr double kEdgeRefused = -1008;

double number(std::string_view text) { return platform::leadingNumber(text); }

bool contains(std::string_view codes, std::string_view code) {
  return platform::containsText(codes, code, platform::EmptyNeedle::NotContained);
}

// Does nothing when the side is not an object; the settled value is then lost to the steps that
// read the label back.
void writeLabel(const Value& side, std::string_view name, std::string text) {
  if (side.isObject()) platform::setMember(side, name, Value(std::move(text)));
}

std::string twoDecimals(double x) { return labelText(x, 6, 2); }

// An absent memo, a failed call and a non-text answer all come back as empty text, which the
// callers treat as "tag not given".
std::string tagOf(const Value& special, std::string_view tag) {
  if (special.isText()) return config::Memofield(special.text()).getString(tag);
  if (!special.isObject()) return {};
  const platform::EvalResult got = platform::callMethod(special, "getString", {Value(tag)});
  return got.ok() && got.value.isText() ? got.value.text() : std::string();
}

// Customer data names the template file: only a plain name without control
// characters may, so that no customer record chooses a path outside the folder.
bool plainTemplateName(std::string_view name) {
  if (!platform::isPlainFileName(name)) return false;
  return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Looks in the section for the order's safety flag first, then in the general one: flag "2" tries
// THICKNESS_2 before THICKNESS. Empty text means no row was found, and the caller goes on to the
// customer's own sections.
std::string templateRow(const Value& calcIni, const Value& customer, const Value& orderSide,
                        std::string_view matCode) {
  const std::string name = platform::allTrim(memberText(customer, "cPassword3"));
  if (name.empty()) return {};
  if (!plainTemplateName(name)) {
    platform::runtimeLog("CHECKTHICKNESSCONSTRAINTS: customer template name refused, not a plain file name");
    return {};
  }
  const config::TIniFile templ(settingText(calcIni, "PATH", "TEMPLATE", "") + name + ".INI");
  const std::string flag = memberText(orderSide, "cSafetyFlag");
  std::string row;
  if (!flag.empty()) row = templ.GetString("THICKNESS_" + flag, matCode);
  if (row.empty()) row = templ.GetString("THICKNESS", matCode);
  return row;
}

}  // namespace

double CHECKTHICKNESSCONSTRAINTS(const Value& calcIni, const Value& orderSide, const Value& vcaSide,
                                 const Value& vca, const Value& customer, const Value& special,
                                 bool keepOrder, std::string_view freeForm, platform::Array& minThk) {
  const std::string calcType = settingText(calcIni, "MARDUVIN", "TYPE", "");
  const bool minThkError = settingLogical(calcIni, "CALCULATION", "MINTHKERROR", true);
  const bool minEdgMaster = settingLogical(calcIni, "CALCULATION", "MINEDGMASTER", false);
  // MINET of the CTO section falls back to the one in CALCULATION.
  double ctoMinEt =
      number(settingText(calcIni, "CTO", "MINET", settingText(calcIni, "CALCULATION", "MINET", "")));
  std::string ctoMinThkCd = settingText(calcIni, "CTO", "MINTHKCD", "");
  const bool minThkCdPol = settingLogical(calcIni, "CTO", "MINTHKCDPOL", true);
  double grooveMin = number(settingText(calcIni, "CALCULATION", "MINEDGNYL", "1.8"));
  // Zero marks this as not configured; it is filled from grooveMin only after the overrides have
  // run.
  double grooveMin35 = number(settingText(calcIni, "CALCULATION", "MINEDGNYLMTL", ""));
  std::vector<std::vector<std::string>> offsets = settingRows(calcIni, "MINEDGNYL", "OFFSET");
  double drillMin = number(settingText(calcIni, "CALCULATION", "MINEDGDRH", "1.6"));
  const double maxBase = number(settingText(calcIni, "CALCULATION", "MAXBASE", "99.0"));

  const bool shape = member(vca, "lForm").logical();
  const std::string matCode = readLabel(vcaSide, "VQ_MATCODE").text;
  const std::string matType = readLabel(vcaSide, "VQ_MATTYPE").text;
  const std::string photo = readLabel(vcaSide, "VQ_PHOTO").text;
  // Reads the side afresh on each call, so it sees what writeLabel stored a moment ago. Caching
  // these labels would bring back values that were already replaced.
  const auto label = [&vcaSide](std::string_view name) { return readLabel(vcaSide, name); };

  // Order overrides, switched on by the eighth control flag.
  std::string control = memberText(orderSide, "cControl");
  // Padding guarantees that index 7 exists even when the control text is short or empty.
  control.resize(std::max<size_t>(control.size(), 30), ' ');
  if (control[7] == '1') {
    const std::string sfMinCtr = tagOf(special, "SFMINCTR");
    if (!sfMinCtr.empty() && number(sfMinCtr) > 0) writeLabel(vcaSide, "MINCTR", sfMinCtr);
    const std::string sfMinThkCd = tagOf(special, "SFMINTHKCD");
    // With a shape the tag sets the edge minimum, without one the coating edge limit. The SAFETY
    // rows below write the same label and therefore win over the tag.
    if (!sfMinThkCd.empty() && number(sfMinThkCd) > 0)
      writeLabel(vcaSide, shape ? "MINEDG" : "MINTHKCD", sfMinThkCd);
    const double sphere = label("SPH").number;
    // The first row whose bound is not below the sphere applies, so the rows must be in ascending
    // order. With bounds -4, 0 and 4 a sphere of -2.5 skips -4 and takes the row for 0.
    for (const std::vector<std::string>& row : settingRows(calcIni, "SAFETY", matCode + "_")) {
      if (row.empty() || number(row[0]) < sphere) continue;
      writeLabel(vcaSide, shape ? "MINEDG" : "MINTHKCD", row.size() > 1 ? row[1] : std::string());
      break;
    }
  }

  if (const std::string t = tagOf(special, "MINETHK_FULL"); !t.empty()) ctoMinEt = number(t);
  // The offset rows are dropped together with the old minimum, because a matching row would
  // otherwise replace this value when the groove edge is settled.
  if (const std::string t = tagOf(special, "MINETHK_NYL"); !t.empty()) {
    grooveMin = number(t);
    offsets.clear();
  }
  // Runs after the clearing above, so a given offset survives it. The single row is keyed by the
  // second character of the material type, which is how the lookup further down finds it.
  if (const std::string t = tagOf(special, "NYLOFFSET"); !t.empty())
    offsets = {{matType.size() > 1 ? matType.substr(1, 1) : std::string(), t}};
  if (const std::string t = tagOf(special, "MINETHK_DRH"); !t.empty()) drillMin = number(t);

  if (!freeForm.empty()) {
    const std::string ff = settingText(calcIni, "CTO", "MINTHKCD_FF", "");
    if (!ff.empty()) ctoMinThkCd = ff;
  }

  // Three sources are tried until one has a row for the material: the template file, the section
  // of the customer number, the section of the group. Number 4711 becomes section 0000004711, and
  // group 12 with subgroup 3 becomes 000012-000003.
  if (member(customer, "lCustomer").logical()) {
    std::string row = templateRow(calcIni, customer, orderSide, matCode);
    if (row.empty()) {
      const std::string numberSection =
          platform::padL(platform::allTrim(memberText(customer, "cCustNumb")), 10, '0');
      row = settingText(calcIni, numberSection, matCode, "");
    }
    if (row.empty()) {
      const std::string groupSection =
          platform::padL(platform::allTrim(memberText(customer, "cCustGroup")), 6, '0') + "-" +
          platform::padL(platform::allTrim(memberText(customer, "cSubGroup")), 6, '0');
      row = settingText(calcIni, groupSection, matCode, "");
    }
    if (!row.empty()) {
      // The fields are centre, coating edge, CTO edge, groove and drill minimum, and only positive
      // ones replace a value. The row 1.8;0;2.2;0;1.5 sets the centre to 1.80, the CTO edge to 2.2
      // and the drill minimum to 1.5 and leaves the other two alone.
      const std::vector<double> f = config::SPLITTEXT_N(row, ";", true, 5);
      if (f[0] > 0) writeLabel(vcaSide, "MINCTR", twoDecimals(f[0]));
      if (f[1] > 0) writeLabel(vcaSide, "MINTHKCD", twoDecimals(f[1]));
      if (f[2] > 0) ctoMinEt = f[2];
      if (f[3] > 0) {
        grooveMin = f[3];
        offsets.clear();
      }
      if (f[4] > 0) drillMin = f[4];
    }
  }
  // Placed after the tags and customer rows so that edge type 35 inherits the final groove
  // minimum, not the configured one.
  if (grooveMin35 == 0) grooveMin35 = grooveMin;

  double result = 0;
  double c;
  const double enteredCtr = memberNumber(orderSide, "nMinCtr");
  if (enteredCtr > 0) {
    const double settled = label("MINCTR").number;
    // An entered centre of 1.5 against a settled 2.0 is refused when MINTHKERROR is on and the
    // type is not XUH; otherwise 2.0 is written to the order side and read back below. With
    // keepOrder the 1.5 stands.
    if (!keepOrder && enteredCtr < settled) {
      if (!(contains("XUH", calcType) || !minThkError)) return kCentreRefused;
      platform::setMember(orderSide, "nMinCtr", Value(settled));
      result = kRaised;
    }
    c = memberNumber(orderSide, "nMinCtr");
  } else {
    c = label("MINCTR").number;
  }
  // The label is rounded to two decimals, while the result array receives c unrounded.
  writeLabel(vcaSide, "MINCTR", twoDecimals(c));

  const double enteredEdg = memberNumber(orderSide, "nMinEdg");
  const std::string ftyp = memberText(vca, "FTYP");
  const std::string etyp = memberText(vca, "ETYP");
  double e = 0;
  if (shape) {
    const Label minEdg = label("MINEDG");
    const double orderEdg = memberNumber(member(orderSide, "oOrder"), "nFMinEdg");
    // The first source with a positive value wins: entered edge, MINEDG label, the order's own
    // minimum. Only then do the frame and edge type decide.
    if (enteredEdg > 0) {
      e = enteredEdg;
    } else if (!minEdg.empty && minEdg.number > 0) {
      e = minEdg.number;
    } else if (orderEdg > 0) {
      e = orderEdg;
    } else if (ftyp == "3" && (etyp == "3" || etyp == "35")) {
      const double byEdge = etyp == "35" ? grooveMin35 : grooveMin;
      const Label groove = label("GWIDTH");
      e = byEdge;
      // A groove width with an offset for this material replaces the plain minimum: width 0.6 and
      // offset 1.0 give 1.6. Without a matching row byEdge stays.
      if (!offsets.empty() && !groove.empty && groove.number > 0) {
        const std::string letter = matType.size() > 1 ? matType.substr(1, 1) : std::string();
        for (const std::vector<std::string>& row : offsets)
          if (!row.empty() && row[0] == letter) {
            e = groove.number + (row.size() > 1 ? number(row[1]) : 0.0);
            break;
          }
      }
    } else if ((ftyp == "3" && etyp == "2") || (ftyp != "3" && etyp == "34")) {
      const Value holes = member(member(orderSide, "oFormSide"), "aDrillhole");
      // When drill holes are listed, e stays 0 here and can only get a value from the CTO minimum
      // below.
      if (!holes.isArray() || holes.array()->empty()) e = drillMin;
    }
  }

  double d;
  if (shape) {
    d = label("MINTHKCD").number;
    // The CTO limit can only lower d here: 0.5 replaces 1.0, but 1.5 would not. With MINTHKCDPOL
    // on, the photo codes P and X keep the higher value.
    if (!ctoMinThkCd.empty() && number(ctoMinThkCd) < d && (!minThkCdPol || !contains("P#X", photo))) {
      d = number(ctoMinThkCd);
      writeLabel(vcaSide, "MINTHKCD", ctoMinThkCd);
    }
  } else {
    d = enteredEdg > 0 ? enteredEdg : label("MINTHKCD").number;
  }

  if (!keepOrder && enteredEdg > 0) {
    // Read again because the CTO limit may just have rewritten this label.
    const double settledCd = label("MINTHKCD").number;
    const double m = std::max(ctoMinEt, settledCd);
    const bool mayRaise = contains("XAF#XUH", calcType) || !minThkError;
    // CTO orders with a shape must meet the larger of the CTO edge and the coating limit, and may
    // be refused. Type XUH with a shape is measured against the same value but raised without
    // refusal. The remaining cases compare with the coating limit alone. MINEDGMASTER lets a
    // smaller entered edge pass in all three.
    if (shape && member(orderSide, "lCTO").logical()) {
      if (enteredEdg < m && !minEdgMaster) {
        if (!mayRaise) return kEdgeRefused;
        e = m;
        writeLabel(vcaSide, "MINEDG", twoDecimals(e));
        result = kRaised;
      }
    } else if (shape && calcType == "XUH") {
      if (enteredEdg < m && !minEdgMaster) {
        e = m;
        writeLabel(vcaSide, "MINEDG", twoDecimals(e));
        result = kRaised;
      }
    } else if (enteredEdg < settledCd && !minEdgMaster) {
      if (!mayRaise) return kEdgeRefused;
      d = settledCd;
      result = kRaised;
    } else if (!shape) {
      writeLabel(vcaSide, "MINTHKCD", twoDecimals(enteredEdg));
    }
  }
  if (keepOrder && enteredEdg > 0 && !shape) writeLabel(vcaSide, "MINTHKCD", twoDecimals(enteredEdg));

  if (shape && !(enteredEdg > 0) && ctoMinEt > 0) {
    // Without an entered edge the strictest of the three values counts: d 1.0, CTO edge 1.5 and e
    // 1.8 give 1.8.
    e = std::max({d, ctoMinEt, e});
    writeLabel(vcaSide, "MINEDG", labelText(e, 10, 2));
  }

  // Changes the label only; the result array still reports c. It has to follow the earlier MINCTR
  // write, which would overwrite it.
  if (label("MBASE").number >= maxBase && freeForm.empty())
    writeLabel(vcaSide, "MINCTR", label("BCTHK").text);

  // Comes last because it replaces the coating limit for these materials whatever was settled
  // before. The edge minimum e was already derived from the earlier d and is not recalculated.
  if (contains("XAF#XUH#XAJ", calcType) && shape &&
      (matType == "OP" || (matType.starts_with("O") && contains("P#X", photo)) ||
       (matType.starts_with("M") && contains("P#Y", photo)))) {
    d = ctoMinThkCd.empty() ? 0.5 : number(ctoMinThkCd);
    writeLabel(vcaSide, "MINTHKCD", labelText(d, 6, 1));
  }

  // Grows a short array but never shrinks a longer one, so further elements of the caller survive.
  if (minThk.size() < 3) minThk.resize(3);
  minThk[0] = c;
  minThk[1] = e;
  minThk[2] = d;
  return result;
}

void registerThicknessConstraintFunctions(platform::FunctionRegistry& r) {
  r.bind("CHECKTHICKNESSCONSTRAINTS", &CHECKTHICKNESSCONSTRAINTS,
         {"oCalcIni",
          "oOrderSide",
          "oVCASide",
          "oVCA",
          "oCustomer",
          "oSpecial",
          {"lKeepOrder", false},
          {"cFreeForm", ""},
          "aMinThk"});
}

}  // namespace orv::optics

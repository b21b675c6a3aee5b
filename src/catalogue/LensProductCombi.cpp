// The option combination check of a read lens product, and a lens product
// taken from one side of a VCA record instead of a catalogue.
#include "catalogue/LensProduct.h"
#include "catalogue/LensProductSupport.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::catalogue {

using platform::allTrim;
using platform::Array;
using platform::ArrayPtr;
using platform::padR;
using platform::Value;
using namespace lensdetail;

namespace {

constexpr const char* kAnyColour = "***";

// Codes are compared padded to six characters, so "AB" and "AB    " count as the same option.
std::string code6(const std::string& c) { return padR(c, 6); }

// Only the exact text "0" means unset, so an empty flag counts as set.
bool notZero(const std::string& flag) { return flag != "0"; }

}  // namespace

// Works from the tint towards the coat: the tint's group narrows the coats, a coat that is no
// longer allowed is dropped, and the remaining coat then narrows the tints. A rule of type "2"
// binds a pair and a rule of type "0" excludes it. The results go into the Chk and Set members,
// while the lists read from the catalogue stay the source for the next check.
LensProduct& LensProduct::checkCombi(const std::string& mode, const std::string& tintCode,
                                     const std::string& coatCode, bool tintsForCoat) {
  (void)mode;  // both modes work out the same answers
  const Array noRules;
  // Columns are counted from 1: the rule type, three option codes, then the colour. The third
  // option code is not consulted here.
  const Array& rules = aRules ? *aRules : noRules;
  // A rule that names a colour holds for that colour only.
  auto colourOf = [](const Value& r) {
    // An empty result means the rule holds for every colour.
    const std::string c = allTrim(at(r, 5));
    return c == kAnyColour ? std::string() : c;
  };
  // A rule of the type pairing the tint group (or the chosen colour) with a partner.
  auto tintRule = [&](const char* type, const std::string& group, const std::string& partner) {
    const std::string colour = allTrim(tintCode);
    for (const Value& r : rules) {
      if (at(r, 1) != type) continue;
      const std::string own = colourOf(r);
      if (!own.empty() && own != colour) continue;
      const std::string c2 = code6(at(r, 2)), c3 = code6(at(r, 3));
      const std::string g = code6(group), p = code6(partner);
      // The pair may stand in either order. A rule with its own colour also holds when only the
      // partner is in the first code, whatever the group, because the colour already matched
      // above.
      if ((c2 == g && c3 == p) || (c2 == p && c3 == g) || (c2 == p && !own.empty())) return true;
    }
    return false;
  };
  // The colour is a parameter here because each tint row is tested with its own colour, not with
  // the chosen one.
  auto coatRule = [&](const char* type, const std::string& coat, const std::string& partner,
                      const std::string& colour) {
    for (const Value& r : rules) {
      if (at(r, 1) != type) continue;
      const std::string own = colourOf(r);
      if (!own.empty() && own != allTrim(colour)) continue;
      const std::string c2 = code6(at(r, 2)), c3 = code6(at(r, 3));
      const std::string c = code6(coat), p = code6(partner);
      if ((c2 == c && c3 == p) || (c2 == p && c3 == c)) return true;
    }
    return false;
  };
  const bool percent = lTintPerc && aTintPerc.isArray() && edition().groupsTintsByPercent();
  const ArrayPtr tints = aTint ? aTint : newArray();
  const ArrayPtr coats = aCoat ? aCoat : newArray();

  cTintCode = tintCode;
  cCoatCode = coatCode;
  // The tint code itself serves as the group when no tint row carries the chosen colour in column
  // 7.
  cTintGroup = code6(tintCode);
  const std::string colourKey = padR(tintCode, 3);
  for (const Value& t : *tints)
    if (padR(at(t, 7), 3) == colourKey) {
      cTintGroup = at(t, 1);
      break;
    }
  lHardChk = aHard && !aHard->empty();
  lCleanChk = aClean && !aClean->empty();
  lUVChk = aUV && !aUV->empty();

  aCoatChk = copyArray(coats);
  lCoatChk = lCoat;
  if (!allTrim(cTintGroup).empty() && !rules.empty()) {
    // One bound coat is enough to replace the whole list. With coats A, B and C, a type "2" rule
    // for B leaves only B; without it, a type "0" rule for B leaves A and C.
    ArrayPtr bound = newArray(), allowed = newArray();
    for (const Value& c : *coats) {
      if (tintRule("2", cTintGroup, at(c, 1))) bound->push_back(copyOf(c));
      if (!tintRule("0", cTintGroup, at(c, 1))) allowed->push_back(copyOf(c));
    }
    if (!bound->empty()) {
      aCoatChk = bound;
      lCoatChk = true;
    } else {
      aCoatChk = allowed;
    }
    // Only the first UV and the first hard option are tested against the rules; an exclusion
    // withdraws the option for this combination.
    if (aUV && !aUV->empty() && tintRule("0", cTintGroup, at(aUV->front(), 1))) lUVChk = false;
    if (aHard && !aHard->empty() && tintRule("0", cTintGroup, at(aHard->front(), 1))) lHardChk = false;
  }

  // This comparison does not trim, so the coat code must be passed as it stands in the list. A
  // coat that fails it is cleared, which also skips the narrowing of the tints below.
  bool coatAllowed = false;
  for (const Value& c : *aCoatChk)
    if (at(c, 1) == cCoatCode) coatAllowed = true;
  if (!coatAllowed) cCoatCode = "";

  if (!allTrim(cCoatCode).empty()) {
    aTintChk = copyArray(tints);
    lTintChk = lTint;
    if (percent) aTintPercChk = copyOf(aTintPerc);
    if (aUV && !aUV->empty() && coatRule("0", cCoatCode, at(aUV->front(), 1), tintCode)) lUVChk = false;
    if (aHard && !aHard->empty() && coatRule("0", cCoatCode, at(aHard->front(), 1), tintCode))
      lHardChk = false;
    if (tintsForCoat) {
      const Array& perc = percent ? *aTintPerc.array() : noRules;
      ArrayPtr bound = newArray(), boundPerc = newArray(), allowed = newArray(), allowedPerc = newArray();
      for (std::size_t i = 0; i < tints->size(); ++i) {
        const Value& t = (*tints)[i];
        // The percent lists run parallel to the tints. A missing entry becomes an empty value so
        // that both lists keep the same indexes.
        const Value p = i < perc.size() ? copyOf(perc[i]) : Value();
        if (coatRule("2", cCoatCode, at(t, 1), at(t, 7))) {
          bound->push_back(copyOf(t));
          boundPerc->push_back(p);
        }
        if (!coatRule("0", cCoatCode, at(t, 1), at(t, 7))) {
          allowed->push_back(copyOf(t));
          allowedPerc->push_back(p);
        }
      }
      // Bound tints win over allowed ones, as for the coats, and their percent lists move with
      // them.
      if (!bound->empty()) {
        aTintChk = bound;
        lTintChk = true;
        if (percent) aTintPercChk = Value(boundPerc);
      } else {
        aTintChk = allowed;
        if (percent) aTintPercChk = Value(allowedPerc);
      }
    }
  }

  // The rows are looked up in the full lists, not in the narrowed ones, and the pointer stays null
  // when no row matches.
  const Array* coat = nullptr;
  const Array* tint = nullptr;
  for (const Value& c : *coats)
    if (allTrim(at(c, 1)) == allTrim(cCoatCode)) {
      coat = c.array().get();
      break;
    }
  for (const Value& t : *tints)
    if (allTrim(at(t, 7)) == allTrim(cTintCode)) {
      tint = t.array().get();
      break;
    }
  const bool noTint = allTrim(cTintCode).empty(), noCoat = allTrim(cCoatCode).empty();
  // Without a tint the coat row decides, and without a coat the tint row. With both chosen, either
  // is enough: "0" in the coat and "1" in the tint gives true. A chosen code without a row gives
  // false.
  auto flag = [&](std::size_t i) {
    if (noTint && noCoat) return false;
    if (noTint) return coat && notZero(at(*coat, i));
    if (noCoat) return tint && notZero(at(*tint, i));
    if (coat && tint) return notZero(at(*coat, i)) || notZero(at(*tint, i));
    return false;
  };
  // Columns 4, 5 and 6 hold the hard, clean and UV flags in coat rows and tint rows alike.
  lHardSet = flag(4);
  lCleanSet = flag(5);
  lUVSet = flag(6);
  return *this;
}

bool LensProduct::setVCA(const Value& vcaSide) {
  const std::vector<std::string> centering = lensIniArray("SHAPE", "CENTERING", "py;qh;py");
  clear();
  const platform::EvalResult header = platform::getMember(vcaSide, "oVCA");
  if (header.ok() && header.value.isObject()) platform::callMethod(header.value, "EliminateNIL");
  // A member that is absent or is not text reads as an empty string, so the code below needs no
  // checks of its own.
  auto label = [&](std::string_view name) {
    const platform::EvalResult r = platform::getMember(vcaSide, name);
    return r.ok() && r.value.isText() ? r.value.text() : std::string();
  };
  auto value = [&](std::string_view name) { return number(label(name)); };

  cSupplier = label("LMFR");
  cLensCode = label("LNAM");
  cDescr = label("VQ_LDESC").empty() ? cLensCode : label("VQ_LDESC");
  lStock = label("VQ_STOCKRX") == "S";
  const std::string matType = label("LMATTYPE");
  // Translates to the material codes that readDbfOptions filters by: "1" mineral, "2" plastic, "3"
  // polycarb, "4" trivex. Any other type falls back to plastic.
  cMaterial = matType == "3" ? "1" : matType == "2" ? "3" : matType == "6" ? "4" : "2";
  const std::string lensType = label("LTYP");
  auto has = [&](const char* code) { return lensType.find(code) != std::string::npos; };
  // The first code found decides, so a type holding both PR and BI becomes group "3".
  cGroup = has("PR") ? "3" : has("BI") ? "1" : has("TR") ? "2" : "0";
  cAsphere = has("AS") ? "1" : "0";
  lIndividual = label("LTYPE").find("FF") != std::string::npos;
  cXCalc = cXBDCode = cAlias1 = cAlias2 = cAlias3 = "";
  aBCOC = pair(value("BCOCIN"), value("BCOCUP"));
  aBCSG = pair(value("BCSGIN"), value("BCSGUP"));
  // Only a value that is present overwrites its entry; otherwise the one left by clear() stays.
  if (!label("BCSBIN").empty()) (*aBCSB)[0] = Value(value("BCSBIN"));
  if (!label("BCSBUP").empty()) (*aBCSB)[1] = Value(value("BCSBUP"));
  cControls = "";
  if (cGroup == "1" || cGroup == "2") {
    static const char* const kSegTypes[][2] = {{"C", "0"}, {"S", "1"}, {"P", "2"}, {"R", "3"}, {"E", "4"}};
    cSegType = "0";
    for (const auto& [letter, code] : kSegTypes)
      if (label("VQ_STYPE") == letter) cSegType = code;
    aSegBox = pair(value("SWIDTH"), value("VQ_SHEIGHT"));
    // The lower radius is taken as half the segment width: a width of 28 gives 14.
    aSegRad = pair(value("VQ_SUPRAD"), value("SWIDTH") / 2);
  }
  if (cGroup == "3") {
    aBCNRP = pair(value("BCNRPIN"), value("BCNRPUP"));
    aBCNRPMin = pair(value("BCNRPIN"), value("BCNRPUP"));
    aBCNRPMax = pair(value("BCNRPIN"), value("BCNRPUP"));
    aBCDRP = pair(value("BCDRPIN"), value("BCDRPUP"));
  }
  // The first value of each pair is mirrored for a left lens, so 2.5 becomes -2.5. Zero is handled
  // apart to avoid a negative zero.
  if (cSide == "L")
    for (const ArrayPtr& p : {aBCOC, aBCSG, aBCSB, aBCNRP, aBCNRPMin, aBCNRPMax, aBCDRP})
      (*p)[0] = Value((*p)[0].number() == 0 ? 0.0 : -(*p)[0].number());
  const std::string own = label("VQ_PROPERTY1").substr(0, 2);
  if (allTrim(own).empty()) {
    // A short centring list keeps the cleared code rather than reading past it.
    const std::size_t entry = (cGroup == "1" || cGroup == "2") ? 2 : cGroup == "3" ? 3 : 1;
    if (entry <= centering.size()) cCentering = centering[entry - 1];
  } else {
    cCentering = own;
  }
  return true;
}

}  // namespace orv::catalogue

/*
 * Converts between the texts in one side's entry fields and the numbers of an Order_Side, and
 * codes diameters, form and flags into the short texts an order uses. Loading fills a copy of the
 * shown fields and returns it, so the caller decides what reaches the screen. Saving writes into
 * the side it is given. The small pairs at the end are inverses and have to change together.
 */
#include "windows/order/lens/rules/SideFields.h"

#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::windows::order::lens::rules {

using platform::allTrim;
using platform::numberToText;

namespace {

bool blank(const std::string& text) { return platform::isEmptyText(text); }

// Sphere and cylinder: "+1.50", "-2.25", "+0.00".
std::string signedDioptre(double v) { return (v >= 0 ? "+" : "") + allTrim(numberToText(v, 6, 2)); }
// Addition and prism: "2.00".
std::string plainDioptre(double v) { return allTrim(numberToText(v, 5, 2)); }
// Axis and prism base: "005".
std::string degrees(const std::string& v) {
  return platform::numberToTextZero(platform::leadingNumber(v), 3);
}
// Thickness: "1.0".
std::string thickness(double v) { return allTrim(numberToText(v, 4, 1)); }
// PD, height, decentration: " 31.5".
std::string millimetres(double v) { return numberToText(v, 5, 1); }

double number(const std::string& text) { return platform::leadingNumber(text); }

// substr throws when the start lies past the end; here a short text gives an empty part.
std::string sub(const std::string& text, size_t from, size_t count = std::string::npos) {
  return from < text.size() ? text.substr(from, count) : std::string();
}

}  // namespace

LoadedRefraction loadRefraction(RefractionFields shown, const orv::order::Order_Side& s, bool overwrite,
                                bool decenter, bool negateX) {
  LoadedRefraction out;
  RefractionFields& f = shown;
  // Taken before the sphere is filled: testing the field afterwards would make a freshly loaded
  // sphere block the cylinder, addition and prisms.
  const bool sphereFilled = !blank(f.sphere);
  if (!sphereFilled && s.lSphere) f.sphere = signedDioptre(s.nSphere);
  if (!sphereFilled) {
    if (s.nCylinder != 0 && blank(f.cylinder)) {
      f.cylinder = signedDioptre(s.nCylinder);
      f.axis = degrees(s.cAxis);
    }
    if (s.nAddition > 0 && blank(f.addition)) f.addition = plainDioptre(s.nAddition);
    const auto prism = [](std::string& value, std::string& base, std::optional<std::string>& list, double v,
                          const std::string& b) {
      // The list value stays unset unless the prism is loaded, so the caller can tell "leave the
      // list" from a new base.
      if (v <= 0 || !blank(value)) return;
      value = plainDioptre(v);
      base = degrees(b);
      list = b;
    };
    prism(f.prism1, f.base1, out.baseList1, s.nPrism1, s.cBase1);
    prism(f.prism2, f.base2, out.baseList2, s.nPrism2, s.cBase2);
  }
  // A stored zero counts as no value and never clears a field, even with overwrite.
  const auto keep = [overwrite](std::string& field, double value, const std::string& text) {
    if (value > 0 && (blank(field) || overwrite)) field = text;
  };
  keep(f.edgeTh, s.nMinEdg, thickness(s.nMinEdg));
  keep(f.midTh, s.nMinCtr, thickness(s.nMinCtr));
  keep(f.pd, s.nPD, millimetres(s.nPD));
  keep(f.height, s.nDH, millimetres(s.nDH));
  if (decenter) {
    // The flag marks an entered zero, which the number alone could not tell from nothing entered.
    if (s.nDecentX != 0 || s.lDecentX) {
      f.decX = millimetres(negateX ? -s.nDecentX : s.nDecentX);
      out.decentLoaded = true;
    }
    if (s.nDecentY != 0 || s.lDecentY) {
      f.decY = millimetres(s.nDecentY);
      out.decentLoaded = true;
    }
  }
  out.fields = std::move(f);
  return out;
}

// PD, height and decentration are not written here; the axis and bases are kept as typed text.
void saveRefraction(const RefractionFields& f, orv::order::Order_Side& s) {
  s.nSphere = number(f.sphere);
  s.nCylinder = number(f.cylinder);
  s.cAxis = f.axis;
  s.nAddition = number(f.addition);
  s.nPrism1 = number(f.prism1);
  s.cBase1 = f.base1;
  s.nPrism2 = number(f.prism2);
  s.cBase2 = f.base2;
  s.nMinEdg = number(f.edgeTh);
  s.nMinCtr = number(f.midTh);
}

void saveDecentration(const RefractionFields& f, bool left, bool negateX, orv::order::Order_Side& s) {
  double x = number(f.decX);
  // Undoes the sign change made on loading: shown -2.5 is stored as 2.5.
  if (negateX) x = -x;
  s.nDecentX = x;
  s.nDecentY = number(f.decY);
  if (x != 0) {
    s.lDecentX = true;
    // With nDM1 70 and x 2.25, the right side gives 74.5, rounded to 75, and the left 65.5,
    // rounded to 66.
    s.nDM2 = platform::roundHalfAway(left ? s.nDM1 - 2 * x : s.nDM1 + 2 * x, 0);
  }
  // A typed zero is an entered decentration too.
  if (!allTrim(f.decX).empty() && x == 0) s.lDecentX = true;
  if (!allTrim(f.decY).empty() && s.nDecentY == 0) s.lDecentY = true;
}

// Three places of two characters: 70, 75 and 0 give "7075" and two blanks.
std::string diameterKey(double d1, double d2, double d3) {
  const auto two = [](double d) { return numberToText(platform::roundHalfAway(d, 0), 2, 0); };
  return two(d1) + (d2 == 0 ? "  " : two(d2)) + (d3 == 0 ? "  " : two(d3));
}

// Zeros and blanks in the second and third place count as equal, so "707500" matches "7075" with
// two blanks; keys of different length do not match.
bool sameDiameterKey(const std::string& listKey, const std::string& wanted) {
  const auto unusedAsBlanks = [](std::string k) {
    for (size_t at : {size_t{2}, size_t{4}})
      if (k.size() >= at + 2 && platform::leadingNumber(k.substr(at, 2)) == 0) k.replace(at, 2, "  ");
    return k;
  };
  return listKey == wanted || unusedAsBlanks(listKey) == unusedAsBlanks(wanted);
}

std::array<double, 3> diametersOfKey(const std::string& key) {
  return {number(sub(key, 0, 2)), number(sub(key, 2, 2)), number(sub(key, 4, 2))};
}

// The tick's meaning flips with boxMeansRound: ticked gives "O" normally and "R" when the box
// means round.
std::string formOf(bool ellipticTicked, bool boxMeansRound) {
  return ellipticTicked != boxMeansRound ? "O" : "R";
}

// Without boxMeansRound the answer is true or none, never false, so a missing third diameter does
// not ask for the tick to be removed.
std::optional<bool> ellipticOf(double thirdDiameter, bool boxMeansRound) {
  if (boxMeansRound) return thirdDiameter == 0;
  if (thirdDiameter > 0) return true;
  return std::nullopt;
}

std::string_view recordTypeBox(std::string_view recType) {
  if (recType == "E") return "lRemEdge";
  if (recType == "G") return "lGlazing";
  if (recType == "S") return "lSpect";
  return "lStandard";
}

std::string_view salesTypeBox(std::string_view ordType) {
  if (ordType == "C") return "lComplaint";
  if (ordType == "N") return "lSpecial";
  return "lRegular";
}

// The mark stands in place 1, or in place 10 after nine blanks; eighthOf reads the same two
// places.
std::string eighthControl(bool ticked, bool firstPlace) {
  if (!ticked) return {};
  return firstPlace ? "1" : std::string(9, ' ') + "1";
}

bool eighthOf(const std::string& control, bool firstPlace) {
  return flagAt(control, firstPlace ? 1 : 10) == '1';
}

// Places count from 1. Past the end a single character is appended without padding, so the text
// must already reach place - 1 for the flag to land there.
void setFlag(std::string& text, int place, char flag) {
  if (place < 1) return;
  const auto at = static_cast<size_t>(place - 1);
  if (at < text.size())
    text[at] = flag;
  else
    text.push_back(flag);
}

// A place of 0 or past the end reads as a blank, so short texts need no check by the caller.
char flagAt(const std::string& text, size_t place) {
  return place >= 1 && place <= text.size() ? text[place - 1] : ' ';
}

}  // namespace orv::windows::order::lens::rules

#pragma once
// The order's values as the lens page's fields show them, and the fields'
// texts back into the order: refraction, thicknesses, centration, diameters,
// the lens form and the order kinds of the selection panel.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orv::order {
class Order_Side;
}

namespace orv::windows::order::lens::rules {

// The texts of one side's entry fields.
struct RefractionFields {
  std::string sphere, cylinder, axis, addition;
  std::string prism1, base1, prism2, base2;
  std::string edgeTh, midTh, pd, height, decX, decY;

  bool operator==(const RefractionFields&) const = default;
};

struct LoadedRefraction {
  RefractionFields fields;
  // The key for a prism's base list, when the prism was loaded.
  std::optional<std::string> baseList1, baseList2;
  bool decentLoaded = false;
};

// A side of the order onto fields that may already hold values: a filled
// sphere keeps the side's whole refraction, a filled thickness or
// centration field is kept unless overwrite. With negateLeftX the
// horizontal decentration is shown negated (the left side under "INTL").
LoadedRefraction loadRefraction(RefractionFields shown, const orv::order::Order_Side& side, bool overwrite,
                                bool decenter, bool negateX);

// The fields' numbers into the side (refraction and thicknesses only).
void saveRefraction(const RefractionFields& fields, orv::order::Order_Side& side);

// The decentration fields into the side; nDM2 grows by twice the
// horizontal value (less on the left). negateX as for the load.
void saveDecentration(const RefractionFields& fields, bool left, bool negateX, orv::order::Order_Side& side);

// The diameter list's key: each diameter whole in two characters, an unused
// one as two blanks ("65    ", "6570  ").
std::string diameterKey(double d1, double d2, double d3);
// Whether a list key stands for the wanted one (the catalogue writes an
// unused diameter as "00", the order as blanks).
bool sameDiameterKey(const std::string& listKey, const std::string& wanted);
std::array<double, 3> diametersOfKey(const std::string& key);

// The order's form letter: "O" for an elliptic lens, "R" otherwise; the
// editions whose box means round store it the other way round.
std::string formOf(bool ellipticTicked, bool boxMeansRound);
// Whether the elliptic box is ticked for a side, or left as it is (nullopt).
std::optional<bool> ellipticOf(double thirdDiameter, bool boxMeansRound);

// The selection panel's boxes for the record type and the sales type.
std::string_view recordTypeBox(std::string_view recType);
std::string_view salesTypeBox(std::string_view ordType);
// Back from the panel: ticked(name) tells whether a box is ticked.
template <class Ticked>
std::string recordTypeOf(Ticked ticked) {
  if (ticked("lRemEdge")) return "E ";
  if (ticked("lGlazing")) return "G ";
  if (ticked("lSpect")) return "S ";
  return "N";
}
// With no sales box ticked the type stays as it was.
template <class Ticked>
std::string salesTypeOf(Ticked ticked, std::string current) {
  if (ticked("lRegular")) return "R";
  if (ticked("lComplaint")) return "C";
  if (ticked("lSpecial")) return "N";
  return current;
}

// The header's control string for the eighth-step box: one edition keeps
// it in place 1, the others in place 10.
std::string eighthControl(bool ticked, bool firstPlace);
bool eighthOf(const std::string& control, bool firstPlace);

// Character place (from 1) of a control string set to flag; a place past
// the end puts the flag right after the last character.
void setFlag(std::string& text, int place, char flag);
// Character place (from 1); a missing one is blank.
char flagAt(const std::string& text, size_t place);

}  // namespace orv::windows::order::lens::rules

/*
 * Translates a side's frame description in both directions between two ten-character codes and
 * nine text values. One function takes the codes apart, another puts them together, and the
 * function registered at the end runs one or the other by mode. Both directions count on the same
 * fixed character positions, so a position moved in one has to move in the other. No state is kept
 * between calls.
 */
#include "shape/records/FrameCodes.h"

#include "config/Settings.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::shape::records {

namespace {

// Indexes into FrameValues. The registered function copies values to and from its array in this
// same order, so moving a name changes what callers find at each index.
enum Slot { FTYP, ETYP, PINB, FPINB, BEVP, BEVM, GWIDTH, GDEPTH, POLISH };

double numberAt(const std::string& code, std::size_t from) {
  return platform::leadingNumber(code.substr(from, 2));
}

std::string tenths(double n, int width) { return platform::numberToText(n / 10, width, 1); }

// Rounded to a whole number, two digits with a leading zero.
std::string two(double n) { return platform::numberToTextZero(n, 2); }

// A pin-bevel default of the settings as the frame values carry numbers.
std::string pinDefault(std::string_view key) {
  return platform::allTrim(platform::numberToText(config::lensSettings().decimal("DEFAULTS", key, 0.4)));
}

// The trimmed bevel position occurs in list ("24", "15"). An empty one is in
// no list, so a side without a bevel position gets no bevel kind; a longer
// one counts only where it occurs whole ("24" yes, "42" no).
bool within(const std::string& value, std::string_view list) {
  return platform::containsText(list, platform::allTrim(value), platform::EmptyNeedle::NotContained);
}

}  // namespace

bool frameValuesFromCodes(std::string_view frameIn, std::string_view edgeIn, FrameValues& v) {
  v.fill(std::string());
  const std::string frame = platform::padR(frameIn.substr(0, 10), 10),
                    edge = platform::padR(edgeIn.substr(0, 10), 10);
  bool known = true;
  switch (frame[0]) {
    case 'M':
    case 'T':
    case 'N':
      v[FTYP] = "2", v[ETYP] = "1";
      break;
    case 'Z':
      v[FTYP] = "1", v[ETYP] = "1";
      break;
    case 'R':
      v[FTYP] = "3", v[ETYP] = edge[0] == 'F' ? "2" : "3";
      break;
    default:
      v[FTYP] = "4", v[ETYP] = "1";
      known = false;
  }
  const double front = numberAt(frame, 5), back = numberAt(frame, 7);
  const char pinFlag = frame[9];
  // The flag decides which side gets a pin bevel (V front, H back, B both); the digits only give
  // its size in tenths. "M    0406B" gives FPINB 0.4 and PINB 0.6; a flagged side with zero digits
  // takes the settings' value.
  if (pinFlag == 'V' || pinFlag == 'B') v[FPINB] = front > 0 ? tenths(front, 3) : pinDefault("FPINB");
  if (pinFlag == 'H' || pinFlag == 'B') v[PINB] = back > 0 ? tenths(back, 3) : pinDefault("PINB");

  const double modifier = numberAt(edge, 2);
  const char kind = edge[0], sideLetter = edge[1];
  if (kind == 'S') {
    v[BEVP] = "2";
  } else if (kind == 'P') {
    v[BEVP] = sideLetter == 'V' ? "1" : "5";
  } else if (kind == 'G') {
    if (sideLetter == ' ')
      v[BEVP] = modifier == 0 ? "7" : modifier == 50 ? "4" : "2";
    else
      v[BEVP] = sideLetter == 'V' ? "1" : "5";
    if (const double depth = numberAt(edge, 6); depth > 0) v[GDEPTH] = tenths(depth, 3);
    if (const double width = numberAt(edge, 8); width > 0) v[GWIDTH] = tenths(width, 3);
  } else {
    v[BEVP] = "7";
  }
  // Has to follow the choice of BEVP, because an amount of 50 without V or H replaces it: "S 50"
  // is first set to 2 and ends as 4. With V or H the digits are tenths, so "PV05" gives 0.5.
  if (modifier > 0) {
    if (sideLetter == 'V' || sideLetter == 'H') {
      v[BEVM] = tenths(modifier, 5);
    } else {
      v[BEVM] = platform::numberToText(modifier, 5, 1);
      if (modifier == 50) v[BEVP] = "4";
    }
  }
  v[POLISH] = edge[5] == 'P' ? "1" : "0";
  return known;
}

FrameCodes frameCodesFromValues(FrameValues& v) {
  // Must come before BEVM is parsed below and before the early return for N, so that the caller's
  // array holds the 50 in either case.
  if (platform::allTrim(v[BEVP]) == "4") v[BEVM] = "50";
  const std::string ftyp = platform::allTrim(v[FTYP]), bevp = platform::allTrim(v[BEVP]);
  const char letter = ftyp == "1"   ? 'Z'
                      : ftyp == "2" ? 'M'
                      : ftyp == "3" ? 'R'
                      : ftyp == "4" ? 'O'
                      : ftyp == "5" ? 'T'
                                    : 'N';
  FrameCodes c;
  if (letter == 'N') {
    c.frame = "N" + std::string(9, ' ');
    return c;
  }
  const double front = platform::leadingNumber(v[FPINB]), back = platform::leadingNumber(v[PINB]);
  // Letter and four blanks, then five characters from one branch, make ten. A side without a bevel
  // keeps its two blanks, so FPINB 0.4 alone adds "04  V".
  c.frame = std::string(1, letter) + "    ";
  if (front > 0 && back > 0)
    c.frame += two(front * 10) + two(back * 10) + "B";
  else if (front > 0)
    c.frame += two(front * 10) + "  V";
  else if (back > 0)
    c.frame += "  " + two(back * 10) + "H";
  else
    c.frame += "    N";

  const double bevm = platform::leadingNumber(v[BEVM]);
  const std::string polish = v[POLISH] == "1" ? "P" : " ";
  // Positions 2 and 4 write the amount as a whole number, 1 and 5 in tenths, matching the reader:
  // BEVP 1 with BEVM 0.5 gives "PV05". Other positions become A, which reads back as 7.
  if (letter != 'R') {
    std::string kind = within(bevp, "24") ? "S " : within(bevp, "15") ? (bevp == "5" ? "PH" : "PV") : "A ";
    std::string amount = "  ";
    if (kind[0] == 'S' && bevm > 0) amount = two(bevm);
    if (kind[0] == 'P' && bevm > 0) amount = two(bevm * 10);
    c.edge = kind + amount + " " + polish + "    ";
    return c;
  }
  if (v[ETYP].empty() || v[ETYP][0] != '3') {
    c.edge = "F   " + std::string(" ") + polish + "    ";
    return c;
  }
  const bool shoulder = within(bevp, "24"), sided = !shoulder && within(bevp, "15");
  const std::string kind = shoulder ? "G " : sided ? (bevp == "5" ? "GH" : "GV") : "G ";
  // A position in neither list leaves the amount blank, which reads back as 0 and so as BEVP 7.
  // BEVP 4 has its 50 from above and gives "G 50".
  const std::string amount = shoulder ? two(bevm) : sided ? two(bevm * 10) : "  ";
  c.edge = kind + amount + " " + polish + two(platform::leadingNumber(v[GDEPTH]) * 10) +
           two(platform::leadingNumber(v[GWIDTH]) * 10);
  return c;
}

void registerFrameCodeFunctions(platform::FunctionRegistry& r) {
  // A missing or non-text cell counts as empty. Writing codes changes the values array only at
  // BEVM, and only if it reaches that index. An unlisted mode changes neither array and returns
  // true.
  r.bind("TRANSLATEFRAME",
         [](platform::Array& codes, platform::Array& values, std::string_view mode) {
           const std::string m = platform::upper(platform::allTrim(mode));
           auto text = [](const platform::Array& a, std::size_t i) {
             return i < a.size() && a[i].isText() ? a[i].text() : std::string();
           };
           // RE2ZOD: the older order program's shape table carries the same codes.
           if (m == "FK2VCA" || m == "FD2VCA" || m == "RE2ZOD") {
             FrameValues v;
             const bool known = frameValuesFromCodes(text(codes, 0), text(codes, 1), v);
             values.assign(v.begin(), v.end());
             return known;
           }
           if (m == "VCA2FK" || m == "VCA2FD") {
             FrameValues v;
             for (std::size_t i = 0; i < v.size(); ++i) v[i] = text(values, i);
             const FrameCodes c = frameCodesFromValues(v);
             if (values.size() > BEVM) values[BEVM] = platform::Value(v[BEVM]);
             codes.assign({platform::Value(c.frame), platform::Value(c.edge)});
           }
           return true;
         },
         {"aCodes", "aValues", "cMode"});
}

}  // namespace orv::shape::records

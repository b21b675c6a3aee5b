/*
 * Turns drill-hole text into lists of holes and lists of holes back into text. Reading enters at
 * DECODEDRILLHOLE, which tidies the text once and hands it to the reader its form name selects.
 * Writing by name enters at encodeByName, which turns the runtime value into DrillList objects
 * before a writer sees it, so the writers work on checked types. Frames matter as much as layouts:
 * "K+W" records are gathered in the right side's frame and the left ones mirrored back at the end,
 * while the fixed-width readers take no side at all.
 */
#include "shape/geometry/DrillHoleText.h"

#include <algorithm>
#include <cmath>

#include "config/SplitText.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/DrillLines.h"
#include "shape/geometry/NidekDrill.h"
#include "shape/geometry/ShapeOperations.h"

namespace orv::shape::geometry {

using platform::equalsExact;
using platform::Value;

namespace {

// Stands in wherever a form gives no positive thickness on reading, and for a thickness of 0 in
// the VCA writer.
constexpr double kDefaultThickness = 2.0;
constexpr size_t kH0Slots = 6;
constexpr size_t kH0SlotWidth = 16;
// 2 + 6 * 16 = 98, so the two thickness digits take positions 98 and 99 of a full text.
constexpr size_t kH0Body = 98;  // "H0" and the slots, before the thickness
constexpr size_t kP0Slots = 4;
// Four coordinates of 5 characters, then diameter and depth of 2 each: 4 * 5 + 2 * 2 = 24.
constexpr size_t kP0SlotWidth = 24;
// Six radii of 3 characters fill positions 0 to 17, six angles 18 to 35, and the thickness starts
// at 36.
constexpr size_t kPointCount = 6;

// Characters from a 0-based position; positions past the end read as empty.
std::string_view part(std::string_view text, size_t from, size_t length) {
  // substr throws when the start lies beyond the end, and a short text with fewer slots is normal
  // input here.
  if (from >= text.size()) return {};
  return text.substr(from, length);
}

// An empty view counts as blank too, which is how slots past the end of a short text get skipped.
bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// A hexadecimal whole number: leading blanks skipped, digits up to the first
// other character (none: 0).
double hexNumber(std::string_view s) {
  double v = 0;
  // For an all-blank field this is npos, which is not below the size, so the loop does not run and
  // the result is 0.
  size_t i = s.find_first_not_of(' ');
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      break;
    v = v * 16 + d;
  }
  return v;
}

// A fixed field in hexadecimal: the value rounded half away from zero and
// clipped to what `digits` digits hold (never negative, never wider).
std::string hexField(double value, int digits) {
  // Three digits hold up to 4095 and two up to 255, so a radius in hundredths ends at 40.95 and a
  // diameter in tenths at 25.5.
  const double top = std::pow(16.0, digits) - 1;
  // The finite test has to come first: clamping does not catch a NaN, and converting one to an
  // integer below is undefined.
  const double v = std::isfinite(value) ? std::clamp(platform::roundHalfAway(value, 0), 0.0, top) : 0.0;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  auto u = static_cast<unsigned long>(v);
  std::string out(static_cast<size_t>(digits), '0');
  // Fills from the last digit backwards, so leading zeros stay in place: 500 in three digits gives
  // "1F4".
  for (int i = digits - 1; i >= 0; --i, u /= 16) out[static_cast<size_t>(i)] = kDigits[u % 16];
  return out;
}

// The polar point takes its angle first, the reverse of this parameter order.
CartesianPoint fromPolar(double radius, double angle) { return toCartesian({angle, radius}); }

DrillList decodeH0(std::string_view text) {
  // The thickness is taken from the end of the text, not from position 98, so a text with fewer
  // slots can still carry it. "14" is 20 tenths, thus 2.0.
  const double t = text.size() >= 2 ? hexNumber(text.substr(text.size() - 2)) / 10 : 0.0;
  const double thickness = t > 0 ? t : kDefaultThickness;
  DrillList out;
  for (size_t slot = 0; slot < kH0Slots; ++slot) {
    const std::string_view s = part(text, 2 + slot * kH0SlotWidth, kH0SlotWidth);
    // When the thickness directly follows the last hole, its two digits fall at the start of the
    // next slot. Testing from character 2 keeps them from being read as a hole.
    if (blank(part(s, 2, 14))) continue;
    // Radius in hundredths, angle in tenths: "1F4384" is 500 and 900, so radius 5.00 at angle
    // 90.0.
    const CartesianPoint a = fromPolar(hexNumber(part(s, 0, 3)) / 100, hexNumber(part(s, 3, 3)) / 10);
    const CartesianPoint b = fromPolar(hexNumber(part(s, 6, 3)) / 100, hexNumber(part(s, 9, 3)) / 10);
    out.push_back(makeHole(a.x, a.y, b.x, b.y, hexNumber(part(s, 12, 2)) / 10, hexNumber(part(s, 14, 2)) / 10,
                           thickness));
  }
  return out;
}

// Laid out like "H0" but in decimal digits and with x and y directly instead of radius and angle,
// so no polar conversion takes place.
DrillList decodeP0(std::string_view text) {
  const double t = text.size() >= 2 ? platform::leadingNumber(text.substr(text.size() - 2)) / 10 : 0.0;
  const double thickness = t > 0 ? t : kDefaultThickness;
  DrillList out;
  for (size_t slot = 0; slot < kP0Slots; ++slot) {
    const std::string_view s = part(text, 2 + slot * kP0SlotWidth, kP0SlotWidth);
    if (blank(part(s, 4, 20))) continue;
    const auto at = [&](size_t from, size_t len, double scale) {
      return platform::leadingNumber(part(s, from, len)) / scale;
    };
    // Coordinates are in hundredths, diameter and depth in tenths: "01250" is 12.50 and "15" is
    // 1.5.
    out.push_back(makeHole(at(0, 5, 100), at(5, 5, 100), at(10, 5, 100), at(15, 5, 100), at(20, 2, 10),
                           at(22, 2, 10), thickness));
  }
  return out;
}

DrillList decodePoints(std::string_view text) {
  const double t = platform::leadingNumber(part(text, 36, 3)) / 100;
  const double thickness = t > 0 ? t : kDefaultThickness;
  DrillList out;
  for (size_t i = 0; i < kPointCount; ++i) {
    const double radius = platform::leadingNumber(part(text, i * 3, 3));
    // A point without a positive radius is unused; the loop goes on, since later points may still
    // be filled.
    if (!(radius > 0)) continue;
    const CartesianPoint p = fromPolar(radius / 10, platform::leadingNumber(part(text, 18 + i * 3, 3)));
    // This form has no field for diameter or depth, so each point becomes a round hole of diameter
    // 1.0 and depth 0.
    out.push_back(makeHole(p.x, p.y, p.x, p.y, 1.0, 0.0, thickness));
  }
  return out;
}

std::string kwRecord(char side, const DrillHole& h) {
  const auto n = [](double v) { return drillNumber(v, 6); };
  // An end coordinate of 0 counts as not given, matching decodeKwDrill, which takes an end of 0, 0
  // as the start.
  const bool slot = (h.endX != 0 && h.endX != h.startX) || (h.endY != 0 && h.endY != h.startY);
  std::string r(1, side);
  r += "," + n(h.startX) + "," + n(h.startY) + "," + n(h.diameter) + ",";
  // A round hole still writes both end fields, empty, so that the depth stays field 6. A 1.5 hole
  // at 20, 3.5 without depth gives "R,20.00,3.50,1.50,,,,F,AUTO,AUTO,|".
  r += slot ? n(h.endX) + "," + n(h.endY) : std::string(",");
  r += "," + (h.depth > 0 ? n(h.depth) : std::string()) + ",F,AUTO,AUTO,|";
  return r;
}

}  // namespace

// Gathers the holes in the right side's frame, then picks by side. For "B" the result goes out
// through `pair` and the returned list is empty; a null `pair` is allowed and drops it. A side
// other than "R", "L" or "B" gets all holes in the right frame.
DrillList decodeKwDrill(std::string_view text, std::string_view side, std::optional<DrillPair>* pair) {
  DrillList all, rights, lefts;
  for (const std::string& record : config::SPLITTEXT(text, "|")) {
    if (platform::isEmptyText(record)) continue;
    const std::vector<std::string> f = config::SPLITTEXT(record, ",", true, 10);
    const auto num = [&](size_t i) { return platform::leadingNumber(f[i]); };
    DrillHole h = makeHole(num(1), num(2), num(4), num(5), num(3), num(6), kDefaultThickness);
    // Both ends must be 0 to mean a round hole; a slot may well end on one axis, such as at 0, 4.
    if (h.endX == 0 && h.endY == 0) {
      h.endX = h.startX;
      h.endY = h.startY;
    }
    const bool left = f[0] == "L";
    // From here on `all` and `lefts` hold right-frame values, which is why the "L" and "B" results
    // mirror once more.
    if (left) h = mirrored(h);
    all.push_back(h);
    (left ? lefts : rights).push_back(h);
  }
  // Records of both sides: each side its own (the left ones back in their
  // own frame). Records of one side serve both, mirrored for the other.
  const bool bothSides = !rights.empty() && !lefts.empty();
  if (equalsExact(side, "R")) return bothSides ? rights : all;
  if (equalsExact(side, "L")) return mirrored(bothSides ? lefts : all);
  if (equalsExact(side, "B")) {
    if (pair) *pair = bothSides ? DrillPair{rights, mirrored(lefts)} : DrillPair{all, mirrored(all)};
    return {};
  }
  return all;
}

DrillList decodeFixedWidthDrill(std::string_view text) {
  if (text.starts_with("H0")) return decodeH0(text);
  if (text.starts_with("P0")) return decodeP0(text);
  return decodePoints(text);
}

// The form decides which member is filled. "VCA" sets the pair for any side but "R" and "L", "K+W"
// and "WYK" just for "B"; the remaining forms use the list.
DecodedDrill DECODEDRILLHOLE(std::string_view input, std::string_view side, std::string_view form) {
  const std::string text = platform::strTran(platform::allTrim(input), "#CRLF#", "\r\n");
  DecodedDrill out;
  if (text.empty()) return out;
  if (equalsExact(form, "VCA")) {
    DrillPair pair = readDrillLines(text);
    if (equalsExact(side, "R"))
      out.list = std::move(pair.right);
    else if (equalsExact(side, "L"))
      out.list = std::move(pair.left);
    else
      out.pair = std::move(pair);
  } else if (equalsExact(form, "NDK")) {
    out.list = readNidekDrillSection(text, side);
  } else if (equalsExact(form, "K+W") || equalsExact(form, "WYK")) {
    out.list = decodeKwDrill(text, side, &out.pair);
  } else if (equalsExact(form, "AUTO")) {
    out.list = decodeFixedWidthDrill(text);
  }
  return out;
}

std::string encodeVcaDrill(const DrillList* right, const DrillList* left, double thickness) {
  // Static, so that the reference passed for a null list refers to an object that outlives the
  // call.
  static const DrillList kNone;
  const double t = thickness == 0.0 || !std::isfinite(thickness) ? kDefaultThickness : thickness;
  // Both sides are requested even if one list is null, as an empty list adds no lines. The
  // thickness line is written even without holes.
  return drillLines("DRILLE", right ? *right : kNone, left ? *left : kNone, "B") +
         "_DRHTHK=" + drillNumber(t, 6) + "\r\n";
}

std::string encodeKwDrill(const DrillList* right, const DrillList* left) {
  std::string out;
  if (right)
    for (const DrillHole& h : *right) out += kwRecord('R', h);
  if (left)
    for (const DrillHole& h : *left) out += kwRecord('L', h);
  // Each record ends in "|", but the text uses it as a separator, so the last one goes. The test
  // guards pop_back, which is undefined on an empty string.
  if (!out.empty()) out.pop_back();
  return out;
}

std::string encodeH0Drill(const DrillList& holes) {
  std::string out = "H0";
  double thickness = 0.0;
  for (const DrillHole& h : holes) {
    const PolarPoint a = toPolar({h.startX, h.startY}), b = toPolar({h.endX, h.endY});
    out += hexField(a.radius * 100, 3) + hexField(a.angle * 10, 3) + hexField(b.radius * 100, 3) +
           hexField(b.angle * 10, 3) + hexField(h.diameter * 10, 2) + hexField(h.depth * 10, 2);
    // The form has room for one thickness for all holes, so the largest is written.
    thickness = std::max(thickness, h.thickness);
  }
  // Padding comes before the thickness so that its digits land at position 98 however few holes
  // there are. Without holes the text is "H0", blanks and "00", which reads back as an empty list.
  return platform::padR(out, static_cast<int>(kH0Body)) + hexField(thickness * 10, 2);
}

namespace {

// Returns an empty string for a value, side or form it cannot write. The shape expected of `holes`
// depends on form and side: a pair of lists for "K+W", "WYK" and two-sided "VCA", otherwise a
// single list.
Value encodeByName(const Value& holes, std::string_view side, std::string_view form, double thickness) {
  const bool r = equalsExact(side, "R"), l = equalsExact(side, "L"), b = equalsExact(side, "B");
  // A nil value, a nil element and a missing element all mean no holes; nullopt is kept for values
  // of the wrong type, which stop the writing.
  const auto listAt = [&](size_t i) -> std::optional<DrillList> {
    if (!holes.isArray()) return holes.isNil() ? std::optional<DrillList>(DrillList{}) : std::nullopt;
    if (i >= holes.array()->size()) return DrillList{};
    const Value& v = (*holes.array())[i];
    return v.isNil() ? std::optional<DrillList>(DrillList{}) : drillListFrom(v);
  };
  if (equalsExact(form, "VCA")) {
    if (r || l) {
      // For a single side the value is the list itself, not a pair with one half filled.
      const std::optional<DrillList> list = holes.isNil() ? DrillList{} : drillListFrom(holes);
      if (!list) return std::string();
      return encodeVcaDrill(r ? &*list : nullptr, l ? &*list : nullptr, thickness);
    }
    if (!b) return std::string();
    const auto right = listAt(0), left = listAt(1);
    if (!right || !left) return std::string();
    return encodeVcaDrill(&*right, &*left, thickness);
  }
  if (equalsExact(form, "K+W") || equalsExact(form, "WYK")) {
    if (!r && !l && !b) return std::string();
    // Both halves are checked even when one side is written, so a malformed left list also stops
    // an "R" text.
    const auto right = listAt(0), left = listAt(1);
    if (!right || !left) return std::string();
    return encodeKwDrill(r || b ? &*right : nullptr, l || b ? &*left : nullptr);
  }
  const std::optional<DrillList> list = holes.isNil() ? DrillList{} : drillListFrom(holes);
  if (!list) return std::string();
  if (equalsExact(form, "NDK")) return r || l ? GENERATENDKDRILL(*list, side) : std::string();
  if (equalsExact(form, "H0")) return encodeH0Drill(*list);
  return std::string();
}

}  // namespace

void registerDrillHoleTextFunctions(platform::FunctionRegistry& r) {
  r.bind("DECODEDRILLHOLE",
         [](std::string_view text, std::string_view side, std::string_view form) {
           // Callers by name receive either a list of holes or, one level deeper, an array of the
           // right and left lists.
           const DecodedDrill d = DECODEDRILLHOLE(text, side, form);
           return d.pair ? drillPairValue(*d.pair) : drillListValue(d.list);
         },
         {{"cDrill", ""}, {"cSide", "R"}, {"cForm", "AUTO"}});
  r.bind("ENCODEDRILLHOLE", &encodeByName, {"aDrill", {"cSide", "R"}, {"cForm", "H0"}, {"nThk", 0.0}});
}

}  // namespace orv::shape::geometry

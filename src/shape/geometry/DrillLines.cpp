/*
 * Writes holes as "DRILL=" or "DRILLE=" lines and reads both kinds back into a right and a left
 * list. The two kinds hold the same values, but "DRILLE" has two more fields, so the reader works
 * with shifted field positions. Writing passes each number through drillNumber, and reading passes
 * each through fieldNumber, which refuses what is no usable number. A single refused field empties
 * the whole result, so callers get all holes or none.
 */
#include "shape/geometry/DrillLines.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "config/SplitText.h"
#include "platform/FileValues.h"
#include "platform/Number.h"
#include "platform/ReadRefusal.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::shape::geometry {

using platform::equalsExact;

std::string drillNumber(double value, int width, bool clip) {
  // No hole lies near such a value: it goes as asterisks, which a receiver
  // refuses, never clipped into the field or in all its digits.
  if (!platform::isFileNumber(value)) return std::string(static_cast<std::size_t>(width), '*');
  // Without clipping, the width matters just for the asterisks above; 12.346 is written as
  // "12.35".
  if (!clip) return platform::allTrim(platform::numberToText(platform::roundHalfAway(value, 2), 64, 2));
  // width 8: -9999.99 to 99999.99; width 6: -99.99 to 999.99.
  const double hi = std::pow(10.0, width - 3) - 0.01;
  // One power less than the upper bound, since the minus sign takes a place of the width.
  const double lo = -(std::pow(10.0, width - 4) - 0.01);
  const double v = std::clamp(platform::roundHalfAway(value, 2), lo, hi);
  return platform::allTrim(platform::numberToText(v, width, 2));
}

namespace {

std::string drilleLine(char side, const DrillHole& h, bool clip) {
  const auto coord = [clip](double v) { return drillNumber(v, 8, clip); };
  const bool slot = h.endX != h.startX || h.endY != h.startY;
  const std::string mode = h.hasAngles ? h.angleMode : "F";
  const auto angle = [&](double a) {
    // An angle of 0 is left empty except in mode "A", where it is written as a number.
    return h.hasAngles && (a != 0.0 || mode == "A") ? drillNumber(a, 6, clip) : std::string();
  };
  std::string line = "DRILLE=";
  line += side;
  line +=
      ";C;" + coord(h.startX) + ";" + coord(h.startY) + ";" + (h.diameter > 0 ? coord(h.diameter) : "") + ";";
  line += slot ? coord(h.endX) + ";" + coord(h.endY) : std::string(";");
  line += ";" + (h.depth > 0 ? coord(h.depth) : std::string()) + ";1;" + mode + ";" + angle(h.angleL) + ";" +
          angle(h.angleV);
  return line;
}

// The shorter kind: no reference field after the side and no constant before the mode. Unlike in
// drilleLine, an angle of 0 is left empty in mode "A" too.
std::string drillLine(char side, const DrillHole& h, bool clip) {
  const auto coord = [clip](double v) { return drillNumber(v, 8, clip); };
  const bool slot = h.endX != h.startX || h.endY != h.startY;
  const auto angle = [&](double a) {
    return h.hasAngles && a != 0.0 ? drillNumber(a, 6, clip) : std::string();
  };
  std::string line = "DRILL=";
  line += side;
  line +=
      ";" + coord(h.startX) + ";" + coord(h.startY) + ";" + (h.diameter > 0 ? coord(h.diameter) : "") + ";";
  line += slot ? coord(h.endX) + ";" + coord(h.endY) : std::string(";");
  line += ";" + (h.depth > 0 ? coord(h.depth) : std::string()) + ";" + (h.hasAngles ? h.angleMode : "F") +
          ";" + angle(h.angleL) + ";" + angle(h.angleV);
  return line;
}

// A number field of a drill line: empty is 0. What is no decimal number of
// at most kMaxFileNumberDigits whole digits ("1e300", "nan") is no place of
// a hole: leading digits of it would drill one where none was meant.
std::optional<double> fieldNumber(std::string_view field, std::string& why) {
  // `why` is filled just when nullopt comes back, and the caller puts it into its log message.
  const std::string t = platform::allTrim(field);
  if (t.empty()) return 0.0;
  if (!platform::isDecimalText(t, false)) {
    why = "\"" + t + "\" is no number";
    return std::nullopt;
  }
  const double v = platform::leadingNumber(t);
  if (!platform::isFileNumber(v)) {
    why = "\"" + t + "\" is out of range";
    return std::nullopt;
  }
  return v;
}

// The first label found anywhere in the text decides. If its lookup fails the result is 0, and the
// later labels are not tried.
double thicknessOf(std::string_view text) {
  for (const char* label : {"_DRHTHK", "_HOLETHK", "_MINDRL"}) {
    if (text.find(label) == std::string_view::npos) continue;
    // The record's own label lookup, reached by name: the VCA area sits above this one.
    const platform::EvalResult r =
        platform::functions().call("VQ_GETVCATAG", {platform::Value(std::string(text)), label});
    return r.ok() ? platform::leadingNumber(r.value.text()) : 0.0;
  }
  return 0.0;
}

}  // namespace

// Right lines come before left ones, and each list is written as it stands, without mirroring. An
// unknown label or side code gives an empty text.
std::string drillLines(std::string_view label, const DrillList& right, const DrillList& left,
                       std::string_view sides, std::string_view lineEnd, bool clip) {
  const bool drille = equalsExact(label, "DRILLE");
  if (!drille && !equalsExact(label, "DRILL")) return {};
  std::string out;
  const auto write = [&](char side, const DrillList& holes) {
    for (const DrillHole& h : holes) {
      out += drille ? drilleLine(side, h, clip) : drillLine(side, h, clip);
      out += lineEnd;
    }
  };
  if (equalsExact(sides, "B") || equalsExact(sides, "R")) write('R', right);
  if (equalsExact(sides, "B") || equalsExact(sides, "L")) write('L', left);
  return out;
}

DrillPair readDrillLines(std::string_view input, const DrillReferenceShapes* shapes) {
  const std::string text = platform::strTran(input, "#CRLF#", "\r\n");
  // Also guards the substr below, which would throw if "DRILL" were not found.
  if (text.find("DRILL=") == std::string::npos && text.find("DRILLE=") == std::string::npos) return {};
  // The pair has to be tested first, because a text with CR LF line ends contains a CR as well.
  const char* separator = text.find("\r\n") != std::string::npos ? "\r\n"
                          : text.find('\r') != std::string::npos ? "\r"
                                                                 : "\n";
  // Looked up in the whole text, before the part ahead of the first drill line is cut off, as the
  // label may stand there. One value serves all holes, and it is 0 without a label.
  const double thickness = thicknessOf(text);

  DrillPair out;
  const std::string_view fromFirst = std::string_view(text).substr(text.find("DRILL"));
  for (const std::string& line : config::SPLITTEXT(fromFirst, separator, true)) {
    const bool drille = line.starts_with("DRILLE=");
    if (!drille && !line.starts_with("DRILL=")) continue;
    const std::vector<std::string> f = config::SPLITTEXT(line.substr(line.find('=') + 1), ";", true, 13);
    // Skipped before the numbers are checked, so an unreadable field in such a line does not
    // refuse the set.
    if (f[0] == "0") continue;
    // DRILLE carries the reference in field 2 and a constant "1" in field 9.
    const size_t base = drille ? 1 : 0;
    const size_t modeAt = drille ? 9 : 7;
    // Indexed by field number, not by order of reading, so the same positions serve the checks and
    // the assignments below.
    double values[13] = {};
    std::string why;
    for (const size_t i :
         {base + 1, base + 2, base + 3, base + 4, base + 5, base + 6, modeAt + 1, modeAt + 2}) {
      const std::optional<double> v = fieldNumber(f[i], why);
      if (!v) {
        // One hole that cannot be read makes the whole set wrong: none is taken.
        const std::string reason = "drill line \"" + line + "\": " + why + "; no drill hole is read";
        platform::runtimeLog(reason);
        platform::noteRefusal(reason);
        return {};
      }
      values[i] = *v;
    }
    const auto num = [&](size_t i) { return values[i]; };
    DrillHole h;
    h.startX = num(base + 1);
    h.startY = num(base + 2);
    h.diameter = num(base + 3);
    // Each axis falls back on its own: a start of 20, 3.5 with end fields "25" and empty gives a
    // slot to 25, 3.5.
    h.endX = num(base + 4) == 0.0 ? h.startX : num(base + 4);
    h.endY = num(base + 5) == 0.0 ? h.startY : num(base + 5);
    h.depth = num(base + 6);
    h.thickness = thickness;
    // Set even when the angle fields are empty, so a hole written again keeps its own mode text
    // instead of the "F" used for holes without angles.
    h.hasAngles = true;
    h.angleMode = f[modeAt];
    h.angleL = num(modeAt + 1);
    h.angleV = num(modeAt + 2);
    // Must come before the split by side, so that for "B" the left hole is the mirror image of the
    // converted one. A "DRILL" line has no reference field and goes in as "C".
    if (shapes) convertDrillReference(h, f[0], drille ? f[1] : "C", *shapes);
    // A line for both sides holds right-frame coordinates, so just the left copy is mirrored; a
    // line for the left alone is already in its own frame.
    if (f[0] == "B") {
      out.right.push_back(h);
      out.left.push_back(mirrored(h));
    } else if (f[0] == "R") {
      out.right.push_back(h);
    } else {
      out.left.push_back(h);
    }
  }
  return out;
}

}  // namespace orv::shape::geometry

/*
 * Turns the right and left polar shapes into the text and bytes of a shape block. generateVcaShape
 * picks the sides and hands each to appendSide, which writes the format line first, converts the
 * radii to whole hundredths and only then encodes them as digits, escaped bytes, byte steps or
 * enciphered hexadecimal text. The conversion takes a side whole or not at all, so the encoders
 * see only values already in range. The rounding, byte-test and four-digit functions can also be
 * called on their own.
 */
#include "formats/vca/VcaShapeBlock.h"

#include <cmath>
#include <limits>
#include <optional>

#include "config/ShapeCipherKey.h"
#include "formats/vca/CipherLibrary.h"
#include "platform/FieldCheck.h"
#include "platform/Number.h"
#include "shape/geometry/ShapeMeasures.h"
#include "util/Base64.h"
#include "util/UtilLog.h"

namespace orv::formats::vca {

using platform::Array;
using platform::Value;
using shape::geometry::PolarShape;

namespace {

constexpr unsigned char kEsc = 27;
constexpr unsigned char kDifferentialJump = 128;
// Limits in hundredths of a millimetre: 655.35 mm for a 16-bit word, 99.99 mm for four digits.
constexpr long long kMaxBinary = 0xFFFF;
constexpr long long kMaxFourDigits = 9999;

bool endsWith(std::string_view text, std::string_view tail) { return text.ends_with(tail); }

void ensureLineEnd(std::string& out, std::string_view lineEnd) {
  if (!endsWith(out, lineEnd)) out += lineEnd;
}

// Byte 13 becomes the pair 27, 141. With CR and LF escaped this way, a bare one in the output can
// only be a line end.
void putByte(std::string& out, unsigned char byte) {
  if (isReservedByte(byte)) {
    out += static_cast<char>(kEsc);
    out += static_cast<char>(byte + 128);
  } else {
    out += static_cast<char>(byte);
  }
}

// Low byte first, each byte escaped on its own, so a word takes two to four bytes: 6500 gives 100,
// 25, while 2570 gives 27, 138, 27, 138.
void putWord(std::string& out, long long value) {
  putByte(out, static_cast<unsigned char>(value & 0xFF));
  putByte(out, static_cast<unsigned char>((value >> 8) & 0xFF));
}

// The radii as whole hundredths, or nothing when one does not fit [0, max].
std::optional<std::vector<long long>> radiusValues(const PolarShape& shape, long long max,
                                                   double& offending) {
  // One radius out of range drops the whole list; offending is set only in that case.
  std::vector<long long> values;
  values.reserve(shape.size());
  for (const auto& p : shape) {
    const std::optional<long long> v = hundredthsWithin(p.radius, max);
    if (!v) {
      offending = p.radius;
      return std::nullopt;
    }
    values.push_back(*v);
  }
  return values;
}

std::string absoluteBytes(const std::vector<long long>& values) {
  std::string out;
  out.reserve(values.size() * 2);
  for (long long v : values) putWord(out, v);
  return out;
}

// The first radius is a full word, each later one a signed step in hundredths held in one byte: -3
// is written as 253, and 10 as the escaped pair 27, 138. values must hold the rounded radii of the
// same shape, index for index.
std::string differentialBytes(const PolarShape& shape, const std::vector<long long>& values) {
  std::string out;
  if (values.empty()) return out;
  putWord(out, values[0]);
  double runningError = 0.0;
  for (std::size_t i = 1; i < shape.size(); ++i) {
    // Steps come from the unrounded radii, so the rounding loss has to be carried along. With
    // steps of 0.4 the first two are written as 0; at the third the carried error reaches 1.2, so
    // 1 is written and 0.2 stays.
    const double step = (shape[i].radius - shape[i - 1].radius) * 100.0;
    long long written = wholeNumber(step);
    runningError += step - static_cast<double>(written);
    if (std::fabs(runningError) > 1.0) {
      const double whole = std::trunc(runningError);
      written += static_cast<long long>(whole);
      runningError -= whole;
    }
    // -128 is excluded because it would be written as byte 128, the jump marker. A step outside
    // the range, such as 200, becomes that marker and the full radius as a word; the reader then
    // has the rounded radius itself, so the carried error starts again at zero.
    if (written < -127 || written > 127) {
      out += static_cast<char>(kDifferentialJump);
      putWord(out, values[i]);
      runningError = 0.0;
    } else if (written < 0) {
      // Gives 129 to 255, which holds no reserved byte and not the marker, so no escape is needed.
      out += static_cast<char>(written + 256);
    } else {
      putByte(out, static_cast<unsigned char>(written));
    }
  }
  return out;
}

std::string hexText(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The loop variable must be unsigned: a negative char shifted right would index before the
  // digits. Byte 27 gives "1B".
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// Format 6: the format-2 bytes as Base64, enciphered, as hexadecimal digits.
// The cipher's own byte count is taken, not the buffer with blanks trimmed,
// so a cipher byte 32 at either end is kept.
std::optional<std::string> encipheredLine(std::string_view bytes, char sideLetter) {
  const std::optional<std::string> key = config::shapeCipherKey();
  if (!key) {
    util::utilLog("VCA shape format 6, side " + std::string(1, sideLetter) + ": no valid shape key set");
    return std::nullopt;
  }
  const std::string plain = util::base64Encode(bytes);
  const long long length = static_cast<long long>(plain.size()) * 2;
  std::string buffer(static_cast<std::size_t>(length), ' ');
  const int written = CRYPT_ENCRYPT(*key, plain, buffer, length);
  // A negative count must be caught before the cast below, where it would become a huge size and
  // substr would return the whole buffer.
  if (written < 0 || written > length) {
    util::utilLog("VCA shape format 6, side " + std::string(1, sideLetter) + ": enciphering failed (" +
                  std::to_string(written) + ")");
    return std::nullopt;
  }
  return hexText(std::string_view(buffer).substr(0, static_cast<std::size_t>(written)));
}

void logOverflow(char sideLetter, int format, double radius) {
  util::utilLog("VCA shape format " + std::to_string(format) + ", side " + std::string(1, sideLetter) +
                ": radius " + platform::numberToText(radius) + " does not fit; radii left out");
}

void appendSide(std::string& out, const PolarShape& shape, const ShapeParams& p, std::string_view label,
                char sideLetter, std::string_view lineEnd) {
  // With the defaults the right side reads "TRCFMT=1;360;E;R;F". The count is p.radii as passed
  // in, while the radii themselves come from shape.
  out += std::string(label) + "=" + std::to_string(p.format) + ";" + std::to_string(p.radii) + ";" +
         p.spacing + ";" + sideLetter;
  if (label != "CRIBFMT") out += ";" + p.type;
  out += lineEnd;
  if (p.format != 1 && p.format != 2 && p.format != 3 && p.format != 6) return;

  double offending = 0.0;
  // Enciphered radii are read as a frame's only, so a radius no frame has
  // refuses the record here rather than at its reader.
  if (p.format == 6 && !radiusValues(shape, hundredths(shape::geometry::kMaxFrameRadius), offending)) {
    platform::FieldCheck::refuse(
        std::string(sideLetter == 'R' ? "the right" : "the left") + " shape's radius " +
        platform::fixedText(offending, 2) + " mm lies beyond the " +
        platform::numberForMessage(shape::geometry::kMaxFrameRadius) + " mm of a frame");
    return;
  }
  const auto values = radiusValues(shape, p.format == 1 ? kMaxFourDigits : kMaxBinary, offending);
  if (!values) {
    logOverflow(sideLetter, p.format, offending);
    return;
  }
  if (p.format == 1) {
    std::string block;
    // The result needs no test, since radiusValues has already held the values to 0 to 9999.
    appendFourDigitLines(block, "R=", *values, lineEnd);
    if (p.spacing == "U") {
      // The radius lines stop without a line end after the last value, so without this the first
      // "A=" would run on from it.
      ensureLineEnd(block, lineEnd);
      for (std::size_t i = 0; i < shape.size(); ++i) {
        if (i % 10 == 0) block += "A=";
        // Angles are in hundredths like the radii but without leading zeros: 1.5 gives 150.
        block += std::to_string(wholeNumber(shape[i].angle * 100.0));
        if (i + 1 < shape.size()) block += (i + 1) % 10 == 0 ? std::string(lineEnd) : std::string(";");
      }
    }
    ensureLineEnd(block, lineEnd);
    // An empty shape writes no "R=" line at all in this format.
    if (!shape.empty()) out += block;
    return;
  }
  if (p.format == 3) {
    out += "R=" + differentialBytes(shape, *values) + std::string(lineEnd);
    return;
  }
  const std::string bytes = absoluteBytes(*values);
  if (p.format == 2) {
    out += "R=" + bytes + std::string(lineEnd);
    return;
  }
  if (const std::optional<std::string> hex = encipheredLine(bytes, sideLetter))
    out += "R=" + *hex + std::string(lineEnd);
}

}  // namespace

// std::round rounds half away from zero, as roundHalfAway does for whole
// numbers, without its decimal detour (the blocks round thousands of values).
long long wholeNumber(double value) {
  // 2.5 gives 3 and -2.5 gives -3. The bound of 9.2e18 lies just inside the 64-bit range; values
  // beyond it saturate, and NaN ends as 0.
  const double rounded = std::round(value);
  // The cast of a value beyond a whole number (or of NaN) is undefined.
  if (!(rounded > -9.2e18 && rounded < 9.2e18))
    return rounded > 0   ? std::numeric_limits<long long>::max()
           : rounded < 0 ? std::numeric_limits<long long>::min()
                         : 0;
  return static_cast<long long>(rounded);
}

long long hundredths(double value) { return wholeNumber(value * 100.0); }

std::optional<long long> hundredthsWithin(double value, long long max) {
  // Rounding comes before the range test: with a maximum of 9999, 99.994 still fits as 9999,
  // 99.996 rounds to 10000 and is refused, and -0.004 counts as 0.
  const double rounded = std::round(value * 100.0);
  // NaN fails both comparisons.
  if (!(rounded >= 0.0 && rounded <= static_cast<double>(max))) return std::nullopt;
  return static_cast<long long>(rounded);
}

// ESC (27) is itself in the list, as a plain data byte 27 would otherwise read as the start of a
// pair. The shifted bytes run from 134 to 158, so none is reserved again.
bool isReservedByte(unsigned char byte) {
  switch (byte) {
    case 6:
    case 10:
    case 13:
    case 17:
    case 19:
    case 21:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
      return true;
    default:
      return false;
  }
}

// List order is format, radii, side, type, spacing, which differs from the order on the format
// line. An element of the wrong type keeps its default without disturbing the others, and numbers
// are cut to whole ones: 2.9 means format 2.
ShapeParams shapeParamsFrom(const Value& params, std::string_view recordSide) {
  ShapeParams p;
  p.side = std::string(recordSide);
  if (!params.isArray()) return p;
  const Array& a = *params.array();
  if (a.size() > 0 && a[0].isNumber()) p.format = static_cast<int>(a[0].number());
  if (a.size() > 1 && a[1].isNumber()) p.radii = static_cast<long long>(a[1].number());
  if (a.size() > 2 && a[2].isText()) p.side = a[2].text();
  if (a.size() > 3 && a[3].isText()) p.type = a[3].text();
  if (a.size() > 4 && a[4].isText()) p.spacing = a[4].text();
  return p;
}

bool appendFourDigitLines(std::string& out, std::string_view prefix, const std::vector<long long>& values,
                          std::string_view lineEnd) {
  // All values are checked before the first is appended, which keeps out untouched on a refusal.
  for (long long v : values)
    if (v < 0 || v > kMaxFourDigits) return false;
  // 87 is written as "0087". The prefix opens every tenth value, and a line end is added only when
  // more values follow, so the caller closes the last line. An empty list writes nothing and still
  // returns true.
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i % 10 == 0) out += prefix;
    const long long v = values[i];
    const char digits[4] = {static_cast<char>('0' + v / 1000), static_cast<char>('0' + v / 100 % 10),
                            static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
    out.append(digits, 4);
    if (i + 1 < values.size()) out += (i + 1) % 10 == 0 ? std::string(lineEnd) : std::string(";");
  }
  return true;
}

std::string generateVcaShape(const PolarShape& right, const PolarShape& left, const ShapeParams& params,
                             std::string_view label, std::string_view lineEnd) {
  std::string out;
  // "B" is found in both lists and so selects both sides. The test for empty is needed because
  // find returns 0 for an empty text, which would select both as well.
  const std::string_view side = params.side;
  if (!side.empty() && std::string_view("BR").find(side) != std::string_view::npos)
    appendSide(out, right, params, label, 'R', lineEnd);
  if (!side.empty() && std::string_view("BL").find(side) != std::string_view::npos)
    appendSide(out, left, params, label, 'L', lineEnd);
  return out;
}

}  // namespace orv::formats::vca

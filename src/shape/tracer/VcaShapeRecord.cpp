#include "shape/tracer/VcaShapeRecord.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "config/CipherKey.h"
#include "config/SplitText.h"
#include "platform/Number.h"
#include "shape/geometry/ShapeInterpolation.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/tracer/T2ALog.h"
#include "shape/tracer/TracerRecord.h"
#include "util/VcaTags.h"

namespace orv::shape::tracer {

namespace {

using geometry::PolarShape;
constexpr std::string_view kCrLf = "\r\n";
constexpr unsigned char kEsc = 27;

// Single CR or single LF line ends read as CR LF, a last line end added and
// empty lines between records dropped (one pass, so three ends leave two).
std::string prepared(std::string t) {
  if (t.find(kCrLf) == std::string::npos) {
    const char single =
        t.find('\r') != std::string::npos ? '\r' : (t.find('\n') != std::string::npos ? '\n' : 0);
    if (single) {
      std::string out;
      for (char c : t) {
        if (c == single)
          out += kCrLf;
        else
          out += c;
      }
      t = std::move(out);
    }
  }
  if (!t.ends_with(kCrLf)) t += kCrLf;
  size_t at = t.find("\r\n\r\n");
  if (at == std::string::npos) return t;
  std::string out;
  out.reserve(t.size());
  size_t from = 0;
  for (; at != std::string::npos; at = t.find("\r\n\r\n", from)) {
    out.append(t, from, at - from);
    out += kCrLf;
    from = at + 4;
  }
  out.append(t, from, std::string::npos);
  return out;
}

// The last occurrence of key, found forward from the first one: a reverse
// search compares at every position of a long record.
size_t lastOf(const std::string& t, std::string_view key, size_t first) {
  size_t last = first;
  for (size_t at = first; at != std::string::npos; at = t.find(key, at + 1)) last = at;
  return last;
}

std::string lineAt(const std::string& t, size_t pos) {
  const size_t end = t.find(kCrLf, pos);
  return t.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
}

std::vector<std::string> labelFields(const std::string& t, size_t labelPos, std::string_view label) {
  return config::SPLITTEXT(lineAt(t, labelPos + label.size() + 1), ";", false, 5);
}

// A byte behind ESC stands for its value minus 128; an ESC while one is
// pending is dropped as well.
std::string unescaped(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  bool pending = false;
  for (char c : line) {
    const auto b = static_cast<unsigned char>(c);
    if (b == kEsc) {
      pending = true;
    } else if (pending) {
      out += static_cast<char>(static_cast<unsigned char>(b - 128));
      pending = false;
    } else {
      out += c;
    }
  }
  return out;
}

bool textFormat(int format) { return format == 1 || format == 5; }

struct Gathered {
  std::string own;      // the data where it is rebuilt: joined lines or ESC removed
  std::string_view in;  // otherwise the data as it stands in the record
  bool owned = false;
  size_t end = 0;  // position behind the last gathered line
  std::string_view values() const { return owned ? std::string_view(own) : in; }
};

// The "R=" or "A=" data at or after pos (behind the first "="), with
// continuation lines for the text formats and ESC escaping removed for the
// byte formats. A single line that needs neither is not copied.
std::optional<Gathered> gather(const std::string& t, size_t pos, std::string_view tag, int format) {
  const size_t start = t.find(tag, pos);
  if (start == std::string::npos) return std::nullopt;
  const size_t lineEnd = std::min(t.find(kCrLf, start), t.size());
  const std::string_view line = std::string_view(t).substr(start, lineEnd - start);
  size_t next = lineEnd + kCrLf.size();
  Gathered g;
  if (textFormat(format)) {
    if (next < t.size() && t.compare(next, tag.size(), tag) == 0) {
      g.owned = true;
      g.own = line;
      while (next < t.size() && t.compare(next, tag.size(), tag) == 0) {
        const std::string more = lineAt(t, next);
        if (!g.own.ends_with(';')) g.own += ';';
        g.own += more.substr(tag.size());
        next += more.size() + kCrLf.size();
      }
    }
  } else if (line.find(static_cast<char>(kEsc)) != std::string_view::npos) {
    g.owned = true;
    g.own = unescaped(line);
  }
  const std::string_view whole = g.owned ? std::string_view(g.own) : line;
  const size_t eq = whole.find('=');
  if (g.owned)
    g.own.erase(0, eq + 1);
  else
    g.in = whole.substr(eq + 1);
  g.end = next;
  return g;
}

// A value of the text formats: an optional sign and digits, nothing else
// (a decimal point would turn hundredths into a wrong, tiny shape).
std::optional<long long> wholeValue(std::string_view piece) {
  const size_t first = piece.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  piece = piece.substr(first, piece.find_last_not_of(' ') - first + 1);
  const size_t sign = piece[0] == '-' || piece[0] == '+' ? 1 : 0;
  if (piece.size() == sign || piece.size() - sign > 9) return std::nullopt;
  long long v = 0;
  for (size_t i = sign; i < piece.size(); ++i) {
    if (piece[i] < '0' || piece[i] > '9') return std::nullopt;
    v = v * 10 + (piece[i] - '0');
  }
  return piece[0] == '-' ? -v : v;
}

// Each non-empty ";" piece of a text list as a whole number; false, with
// the piece logged, at the first one that is none.
template <class Fn>
bool forEachWhole(std::string_view text, Fn&& fn) {
  size_t count = 0;
  for (;;) {
    const size_t k = text.find(';');
    const std::string_view piece = text.substr(0, k);
    if (!piece.empty()) {
      const std::optional<long long> v = wholeValue(piece);
      if (!v) {
        writeT2ALog(": Trace data corrupt: value " + std::to_string(count + 1) + " \"" + std::string(piece) +
                    "\" is no whole number");
        return false;
      }
      fn(count++, *v);
    }
    if (k == std::string_view::npos) return true;
    text.remove_prefix(k + 1);
  }
}

// The largest radius any trace format holds: 16 bits of hundredths.
constexpr double kMaxRadius = 655.35;

class Bytes {
 public:
  explicit Bytes(std::string_view b) : b_(b) {}
  unsigned at(size_t p) const { return p < b_.size() ? static_cast<unsigned char>(b_[p]) : 0u; }
  unsigned word(size_t p) const { return at(p) + 256u * at(p + 1); }
  size_t size() const { return b_.size(); }
  // Nibble k of the stream, the high nibble of each byte first.
  std::optional<unsigned> nibble(size_t k) const {
    if (k / 2 >= b_.size()) return std::nullopt;
    const unsigned b = at(k / 2);
    return k % 2 == 0 ? b >> 4 : b & 0x0Fu;
  }

 private:
  std::string_view b_;
};

// Format 4: word, byte and nibble tokens, values in hundredths.
std::vector<double> packed(const Bytes& b, size_t n) {
  enum class Mode { Word, Byte, Nibble } mode = Mode::Word;
  std::vector<double> v;
  v.reserve(n);
  long long d = 0, last = 0;
  size_t k = 0;
  auto nib = [&](size_t at) { return b.nibble(at).value_or(0); };
  while (v.size() < n) {
    if (mode == Mode::Word) {
      const unsigned value = (nib(k) * 16 + nib(k + 1)) + 256 * (nib(k + 2) * 16 + nib(k + 3));
      k += 4;
      if (value == 0x8000) {
        mode = Mode::Byte;
        continue;
      }
      last = value;
    } else if (mode == Mode::Byte) {
      const unsigned value = nib(k) * 16 + nib(k + 1);
      k += 2;
      if (value == 0x80) {
        mode = Mode::Nibble;
        continue;
      }
      if (value == 0x81) {
        mode = Mode::Word;
        continue;
      }
      d = value > 127 ? static_cast<long long>(value) - 256 : value;
      last = v.empty() ? d : last + d;
    } else {
      const std::optional<unsigned> value = b.nibble(k);
      k += 1;
      if (value == 8u) {
        mode = Mode::Byte;
        continue;
      }
      if (value) d += *value > 7 ? static_cast<long long>(*value) - 16 : *value;
      last = v.empty() ? d : last + d;
    }
    v.push_back(last / 100.0);
  }
  return v;
}

// Format 3: a first word, then signed byte steps; 128 announces a word.
std::optional<std::vector<double>> stepped(const Bytes& b, size_t n, bool checked) {
  std::vector<double> v;
  if (n == 0) return v;
  long long last = b.word(0);
  v.push_back(last / 100.0);
  size_t p = 2;
  while (v.size() < n) {
    if (checked && p >= b.size()) return std::nullopt;
    if (b.at(p) == 128) {
      ++p;
      if (checked && p + 2 > b.size()) return std::nullopt;
      last = b.word(p);
      p += 2;
    } else {
      const unsigned s = b.at(p);
      last += s > 127 ? static_cast<long long>(s) - 256 : s;
      ++p;
    }
    v.push_back(last / 100.0);
  }
  return v;
}

// Format 5 values: small values are differences from the previous one.
std::vector<double> resolved(std::vector<double> v, double smallBelow) {
  for (size_t i = 1; i < v.size(); ++i)
    if (std::abs(v[i]) < smallBelow) v[i] = v[i - 1] - v[i];
  return v;
}

bool decodeRadii(std::string_view values, int format, PolarShape& shape) {
  const size_t n = shape.size();
  const Bytes b(values);
  std::vector<double> r;
  switch (format) {
    case 1: {
      // Read straight into the points; the count is checked once all are read.
      size_t count = 0;
      if (!forEachWhole(values, [&](size_t i, long long x) {
            if (i < n) shape[i].radius = static_cast<double>(x) / 100.0;
            count = i + 1;
          }))
        return false;
      if (count != n) {
        writeT2ALog(": Radii corrupt: No of points: " + std::to_string(count) +
                    " | No of points specified: " + std::to_string(n));
        return false;
      }
      return true;
    }
    case 5: {
      std::vector<double> v;
      if (!forEachWhole(values, [&](size_t, long long x) { v.push_back(static_cast<double>(x)); }))
        return false;
      if (v.size() != n) {
        writeT2ALog(": Radii corrupt: No of points: " + std::to_string(v.size()) +
                    " | No of points specified: " + std::to_string(n));
        return false;
      }
      v = resolved(std::move(v), 1000);
      r.reserve(n);
      for (double x : v) r.push_back(x / 1000.0);
      break;
    }
    case 2:
      for (size_t i = 0; i < n; ++i) shape[i].radius = b.word(2 * i) / 100.0;
      return true;
    case 3: {
      std::optional<std::vector<double>> s = stepped(b, n, true);
      if (!s) {
        writeT2ALog(": Radii corrupt: Too many ESC chars");
        return false;
      }
      r = std::move(*s);
      break;
    }
    case 4:
      r = packed(b, n);
      break;
    default:
      writeT2ALog(": Unknown format: " + std::to_string(format));
      return false;
  }
  for (size_t i = 0; i < n; ++i) shape[i].radius = r[i];
  return true;
}

// Refuses, with a log line naming it, the first radius below 0 or beyond the
// limit: beyond what any trace format holds, it is not handed on to a writer
// that would have to squeeze it into its field.
bool radiiWithin(const PolarShape& shape, double limit, const std::string& refusal) {
  for (size_t i = 0; i < shape.size(); ++i)
    if (!(shape[i].radius >= 0.0 && shape[i].radius <= limit)) {
      char mm[32];
      std::snprintf(mm, sizeof mm, "%.3f", shape[i].radius);
      writeT2ALog(": " + refusal + ": radius " + std::to_string(i + 1) + " is " + mm + " mm");
      return false;
    }
  return true;
}

bool decodeAngles(std::string_view values, int format, PolarShape& shape) {
  const size_t n = shape.size();
  const Bytes b(values);
  std::vector<double> a;
  switch (format) {
    case 1:
      a.reserve(n);
      if (!forEachWhole(values, [&](size_t, long long x) { a.push_back(static_cast<double>(x) / 100.0); }))
        return false;
      break;
    case 2:
      for (size_t i = 0; i < n; ++i) a.push_back(b.word(2 * i) / 100.0);
      break;
    case 3:
      a = *stepped(b, n, false);
      break;
    case 4:
      a = packed(b, n);
      break;
    default: {  // 5, the only other format that reaches the angles
      std::vector<double> v;
      if (!forEachWhole(values, [&](size_t, long long x) { v.push_back(static_cast<double>(x)); }))
        return false;
      for (double x : resolved(std::move(v), 100)) {
        double deg = x / 10000.0 * 180.0 / std::numbers::pi + 90.0;
        if (deg > 360.0) deg -= 360.0;
        a.push_back(deg);
      }
      break;
    }
  }
  // A list shorter than the points leaves the rest on the last angle given,
  // so no point keeps a made-up angle of 0 among real ones.
  for (size_t i = 0; i < n; ++i) shape[i].angle = i < a.size() ? a[i] : (a.empty() ? 0.0 : a.back());
  if (format == 5) {
    geometry::CENTERSHAPE(shape);
    geometry::MirrorShape(shape, "X");
  }
  return true;
}

PolarShape mirrored(PolarShape s) {
  geometry::MirrorShape(s, "Y");
  return s;
}

bool resample(PolarShape& s, long long wanted) {
  if (s.empty() || static_cast<long long>(s.size()) == wanted) return true;
  PolarShape out;
  if (geometry::Interpolation(static_cast<long long>(s.size()), wanted, s, out, "C") != geometry::kResampled)
    return false;
  s = std::move(out);
  return true;
}

double number(const std::string& text) { return platform::leadingNumber(text); }

// The box and circumference of a side, as boxOf and CALCCIRCUMFERENCE give
// them, from one conversion of its points rather than one for each.
struct Measures {
  geometry::Boxing box;
  double circumference = 0.0;
};

// The cosine and sine of each angle a side was measured at: both sides of
// a record usually share their angles, and the second side reuses them.
struct Turn {
  double angle, cos, sin;
};

Measures measured(const PolarShape& shape, std::vector<Turn>& turns) {
  Measures m;
  if (shape.empty()) return m;
  std::vector<geometry::CartesianPoint> xy;
  xy.reserve(shape.size());
  if (turns.size() != shape.size()) turns.assign(shape.size(), {std::nan(""), 0.0, 0.0});
  for (size_t i = 0; i < shape.size(); ++i) {
    const geometry::PolarPoint& p = shape[i];
    Turn& t = turns[i];
    if (!(t.angle == p.angle)) {
      // At radius 1 toCartesian gives cos and sin themselves, so the radius
      // times them is exactly its point.
      const geometry::CartesianPoint unit = geometry::toCartesian({p.angle, 1.0});
      t = {p.angle, unit.x, unit.y};
    }
    xy.push_back({p.radius * t.cos, p.radius * t.sin});
  }
  for (const auto& c : xy) {
    m.box.xmax = std::max(c.x, m.box.xmax);
    m.box.xmin = std::min(c.x, m.box.xmin);
    m.box.ymax = std::max(c.y, m.box.ymax);
    m.box.ymin = std::min(c.y, m.box.ymin);
  }
  for (size_t i = 1; i <= xy.size(); ++i) {
    const auto& a = xy[i - 1];
    const auto& b = xy[i < xy.size() ? i : 0];
    m.circumference += std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
  }
  return m;
}

// A label's right and left value as VQ_GETVCATAG gives them for "R" and
// "L", from one search of the record rather than one a side.
std::array<std::string, 2> bothSides(const std::string& t, std::string_view label) {
  std::string value = util::VQ_GETVCATAG(t, label);
  const size_t semi = value.find(';');
  if (semi == std::string::npos) return {value, value};
  return {value.substr(0, semi), value.substr(semi + 1)};
}

}  // namespace

VcaDecoded decodeVca(std::string_view hex, std::string_view label, const VcaDecipher& decipher) {
  const std::optional<TracerRecord> record = TracerRecord::fromHex(hex);
  if (!record) {
    writeT2ALog(": VCA: ERROR: Invalid tracer data!");
    return {};
  }
  return decodeVcaRecord(record->bytes(), label, decipher);
}

VcaDecoded decodeVcaRecord(std::string_view record, std::string_view label, const VcaDecipher& decipher) {
  const std::string t = prepared(std::string(record));
  const std::string key = std::string(label) + "=";

  std::string side = "N";
  const size_t first = t.find(key);
  if (first != std::string::npos) {
    const std::string a = labelFields(t, first, label)[3];
    const std::string b = labelFields(t, lastOf(t, key, first), label)[3];
    side = a == b ? a : "B";
  } else if (t.find("_GEO") != std::string::npos) {
    side = "B";
  }

  const std::string dbl = util::VQ_GETVCATAG(t, "DBL");
  std::array<std::string, 2> circ = bothSides(t, "CIRC");
  std::array<std::string, 2> hbox = bothSides(t, "HBOX");
  std::array<std::string, 2> vbox = bothSides(t, "VBOX");
  const std::array<std::string, 2> fcrv = bothSides(t, "FCRV");
  const std::array<std::string, 2> ztilt = bothSides(t, "ZTILT");

  DecodedShape d;
  PolarShape right, left;
  std::array<long long, 2> counts = {0, 0};
  long long nValues = 0;
  const bool hasLabel = t.find(label) != std::string::npos;

  if (hasLabel && side != "N" && first != std::string::npos) {
    size_t search = first;
    for (int rec = 0; rec < 2; ++rec) {
      const size_t at = t.find(key, search);
      if (at == std::string::npos) break;
      const std::vector<std::string> f = labelFields(t, at, label);
      int format = static_cast<int>(std::clamp(number(f[0]), -1e9, 1e9));
      nValues = static_cast<long long>(std::clamp(number(f[1]), -1e12, 1e12));
      d.frameTyp = f[4];
      if (nValues > kMaxVcaPoints) {
        writeT2ALog(": VCA: ERROR: Too many points: " + std::to_string(nValues));
        return {};
      }
      counts[rec] = nValues;
      PolarShape shape(nValues > 0 ? static_cast<size_t>(nValues) : 0);

      std::optional<Gathered> radii;
      const bool enciphered = format == 6;
      if (enciphered) {
        const size_t r = t.find("R=", at);
        const std::string line = r == std::string::npos ? std::string() : lineAt(t, r);
        std::string cipher;
        if (r == std::string::npos || !config::hexToBytes(std::string_view(line).substr(2), cipher)) {
          writeT2ALog(": VCA: ERROR: Enciphered radii are no hexadecimal text");
          return {};
        }
        const std::optional<std::string> plain =
            decipher ? decipher(cipher, 2 * static_cast<long long>(line.size())) : std::nullopt;
        if (!plain) return {};
        radii = Gathered{unescaped(*plain), {}, true, r + line.size() + kCrLf.size()};
        format = 2;
        if (radii->values().size() < 2 * shape.size()) {
          writeT2ALog(": VCA: ERROR: Enciphered radii too short: " + std::to_string(radii->values().size()) +
                      " bytes for " + std::to_string(shape.size()) + " points");
          return {};
        }
      } else {
        radii = gather(t, at, "R=", format);
        if (!radii && (format >= 1 && format <= 5)) {
          writeT2ALog(": Radii corrupt: No radius line");
          return {};
        }
      }
      if (!decodeRadii(radii ? radii->values() : std::string_view(), format, shape) ||
          !radiiWithin(shape, kMaxRadius, "Radii corrupt") ||
          // A damaged enciphered line can still decipher to valid text: a
          // radius no frame has shows it.
          (enciphered && !radiiWithin(shape, geometry::kMaxFrameRadius,
                                      "VCA: ERROR: Enciphered radii give no frame (side " + f[3] + ")")))
        return {};
      size_t end = radii->end;

      if (f[2] == "E") {
        for (size_t i = 0; i < shape.size(); ++i)
          shape[i].angle = i * 360.0 / static_cast<double>(shape.size());
      } else {
        const std::optional<Gathered> angles = gather(t, at, "A=", format);
        if (!angles) {
          writeT2ALog(": Angles corrupt");
          return {};
        }
        if (!decodeAngles(angles->values(), format, shape)) return {};
        end = std::max(end, angles->end);
        for (auto& p : shape)
          if (p.angle >= 360.0) p.angle -= 360.0;
        geometry::sortByAngle(shape);
        PolarShape even;
        if (shape.empty() || geometry::Interpolation(static_cast<long long>(shape.size()), 1000, shape, even,
                                                     "C") != geometry::kResampled) {
          writeT2ALog(": VCA: ERROR: The angle list gives no shape");
          return {};
        }
        shape = std::move(even);
        nValues = 1000;
      }

      if (f[3] == "L") {
        if (side == "B" || side == "L") left = std::move(shape);
      } else if (side == "B" || side == "R") {
        right = std::move(shape);
      }
      if (side != "B") {
        if (side == "R" && !right.empty()) left = mirrored(right);
        if (side == "L" && !left.empty()) right = mirrored(left);
        break;
      }
      if (format == 5) {
        const size_t after = t.find(key, end);
        search = after != std::string::npos ? after : first;
      } else {
        search = lastOf(t, key, first);
      }
    }
    if (counts[0] > 0 && counts[1] > 0 && counts[0] != counts[1]) {
      nValues = std::max(counts[0], counts[1]);
      if (!resample(right, nValues) || !resample(left, nValues)) {
        writeT2ALog(": VCA: ERROR: The sides cannot be brought to " + std::to_string(nValues) + " points");
        return {};
      }
    }
    // One side from a list of angles and one evenly spaced: both to the
    // larger count, so the two sides always hold nValues points.
    if (!right.empty() && !left.empty() && right.size() != left.size()) {
      nValues = static_cast<long long>(std::max(right.size(), left.size()));
      if (!resample(right, nValues) || !resample(left, nValues)) {
        writeT2ALog(": VCA: ERROR: The sides cannot be brought to " + std::to_string(nValues) + " points");
        return {};
      }
    }
  } else if (!hasLabel && t.find("_GEO") != std::string::npos) {
    const std::string geo = t.find("_GEODX") != std::string::npos ? "_GEODX" : "_GEOSX";
    bool open = false;
    for (const std::string& line : config::SPLITTEXT(t, kCrLf, true)) {
      if (!open) {
        open = line.find(geo) != std::string::npos;
        continue;
      }
      if (line.find('=') != std::string::npos) break;
      const std::vector<double> v = config::SPLITTEXT_N(line, " ");
      double x = v.size() > 1 ? v[1] : 0.0, y = v.size() > 2 ? v[2] : 0.0, radius = 0, angle = 0;
      geometry::TRANSFORMCOORDINATES(x, y, radius, angle, "K2P");
      if (right.size() >= static_cast<size_t>(kMaxVcaPoints)) {
        writeT2ALog(": VCA: ERROR: Too many points in the geometry block");
        return {};
      }
      right.push_back({angle, radius});
    }
    nValues = static_cast<long long>(right.size());
  }

  VcaDecoded out;
  out.ok = true;
  if (side == "N" || (right.empty() && left.empty())) {
    nValues = 500;
    right.assign(500, {});
    for (size_t i = 0; i < right.size(); ++i) right[i].angle = i * 360.0 / 500.0;
    left = right;
    out.ok = false;
  }
  if (right.empty())
    right = mirrored(left);
  else if (left.empty())
    left = mirrored(right);

  if (side == "R") circ[1] = circ[0], hbox[1] = hbox[0], vbox[1] = vbox[0];
  if (side == "L") circ[0] = circ[1], hbox[0] = hbox[1], vbox[0] = vbox[1];
  const std::array<const PolarShape*, 2> shapes = {&right, &left};
  std::array<double, 2> curve{}, tilt{};
  std::vector<Turn> turns;
  for (size_t s = 0; s < 2; ++s) {
    // The record's own values stand where usable; the shape is measured
    // only for those that are not.
    const double c = number(circ[s]), w = number(hbox[s]), h = number(vbox[s]);
    const bool circOk = !circ[s].empty() && c > 0;
    const bool widthOk = !hbox[s].empty() && w > 0 && w < 80;
    const bool heightOk = !vbox[s].empty() && h > 0 && h < 80;
    if (circOk && widthOk && heightOk) {
      d.data[kCircumference][s] = c;
      d.data[kBoxWidth][s] = w;
      d.data[kBoxHeight][s] = h;
    } else {
      const Measures m = measured(*shapes[s], turns);
      d.data[kCircumference][s] = circOk ? c : m.circumference;
      d.data[kBoxWidth][s] = widthOk ? w : m.box.width();
      d.data[kBoxHeight][s] = heightOk ? h : m.box.height();
    }
    curve[s] = number(fcrv[s]);
    tilt[s] = number(ztilt[s]);
  }
  for (auto* pair : {&curve, &tilt}) {
    if ((*pair)[0] == 0 && (*pair)[1] != 0) (*pair)[0] = (*pair)[1];
    if ((*pair)[0] != 0 && (*pair)[1] == 0) (*pair)[1] = (*pair)[0];
  }
  d.data[kDbl] = {number(dbl), number(dbl)};
  d.data[kFrameCurve] = curve;
  d.data[kFrameTilt] = tilt;
  d.nValues = static_cast<int>(nValues);
  d.right = std::move(right);
  d.left = std::move(left);
  out.shape = std::move(d);
  return out;
}

}  // namespace orv::shape::tracer

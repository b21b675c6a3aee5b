/*
 * Builds the bytes of an MO1 record and the two side slots that go into it. A slot comes either
 * from point differences through mo1SideBlock or from an existing QAM record through mo1QamSlots;
 * MO1Input carries both to writeMO1, which sets them between a header and a tail. Fields are
 * appended one after another, so each must come out at exactly its width or everything behind it
 * shifts. The clipped flag is passed by reference down the calls and is only set in this code, not
 * cleared, so a caller starts it at false.
 */
#include "shape/tracer/MO1Record.h"

#include <algorithm>
#include <cmath>

#include "platform/Number.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/tracer/QamRecord.h"
#include "shape/tracer/ShapeText.h"

namespace orv::shape::tracer {

using platform::Array;
using platform::Value;

namespace {

// Whole hundredths, rounded down; the small allowance keeps a value such
// as -0.23 (held as -0.2300000001) at -23.
long hundredths(double mm) { return static_cast<long>(std::floor(mm * 100.0 + 1e-6)); }

// Two's complement, low byte first: -23 becomes 65513 and goes out as E9 FF. The caller keeps v
// within -32768 ... 32767, as only 16 bits are written.
void putWord(std::string& b, long v) {
  const auto u = static_cast<unsigned>(v < 0 ? v + 65536 : v);
  b += static_cast<char>(u & 0xFF);
  b += static_cast<char>((u >> 8) & 0xFF);
}

// Appends 802 bytes, a word and 800 signed byte steps. The points behind the first already hold
// differences, so value(i) is written without subtracting its predecessor; points missing at the
// end count as 0.
void putColumn(std::string& b, const std::vector<geometry::CartesianPoint>& points, bool y, bool& clipped) {
  auto value = [&](size_t i) { return i < points.size() ? (y ? points[i].y : points[i].x) : 0.0; };
  long first = hundredths(value(0));
  if (first < -32768 || first > 32767) {
    // What is cut off the first value is not carried on into the steps.
    first = std::clamp(first, -32768L, 32767L);
    clipped = true;
  }
  putWord(b, first);
  long carry = 0;
  for (size_t i = 1; i < static_cast<size_t>(kMO1BlockPoints); ++i) {
    const long wanted = hundredths(value(i)) + carry;
    // A step of 300 followed by two of 0 goes out as 127, 127 and 46, the carries being 173 and
    // 46. A rest left after the last step is dropped.
    const long step = std::clamp(wanted, -128L, 127L);
    if (step != wanted) clipped = true;
    carry = wanted - step;
    b += static_cast<char>(step < 0 ? step + 256 : step);
  }
}

// Empty text gives false, so fit treats a lone sign as text.
bool isDigits(std::string_view t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A header value fitted to its field: a text of the field's width as it
// is; digits (with an optional sign) zero-padded or clipped to the largest
// number the field holds; other text cut or padded with blanks.
std::string fit(const Value& v, size_t width, std::string_view fallback, bool& clipped) {
  std::string t;
  if (v.isText())
    t = v.text();
  else if (v.isNumber())
    t = platform::numberToTextZero(platform::roundHalfAway(v.number(), 0), 1);
  // A nil value takes the fallback silently; an empty text, or a value that is neither text nor
  // number, takes it too but is reported.
  if (t.empty()) {
    if (!v.isNil()) clipped = true;
    return std::string(fallback);
  }
  if (t.size() == width) return t;
  // Plain zero padding is reported as well: 7 in a width of 4 gives "0007" and sets clipped.
  clipped = true;
  const bool sign = t[0] == '+' || t[0] == '-';
  const std::string_view digits = std::string_view(t).substr(sign ? 1 : 0);
  const size_t room = width - (sign ? 1 : 0);
  if (isDigits(digits) && room > 0) {
    // Leading zeros go before the size is compared, so "00012" in a width of 4 becomes "0012" and
    // not "9999". A sign takes one place: "-12345" becomes "-999".
    const size_t lead = digits.find_first_not_of('0');
    const std::string_view value = lead == std::string_view::npos ? "0" : digits.substr(lead);
    const std::string body = value.size() > room ? std::string(room, '9')
                                                 : std::string(room - value.size(), '0') + std::string(value);
    return (sign ? std::string(1, t[0]) : std::string()) + body;
  }
  t.resize(width, ' ');
  return t;
}

// A view of the caller's rows, not a copy, so the array must outlive it. Rows count from 1, sides
// from 0; a cell that does not exist reads as a default Value, which spares the callers any bounds
// check.
class Table {
 public:
  explicit Table(const Array* rows) : rows_(rows && !rows->empty() ? rows : nullptr) {}
  bool given() const { return rows_ != nullptr; }
  Value cell(size_t row, size_t side) const {
    if (!rows_ || row < 1 || row > rows_->size()) return Value();
    const Value& r = (*rows_)[row - 1];
    if (!r.isArray() || !r.array() || r.array()->size() <= side) return Value();
    return (*r.array())[side];
  }

 private:
  const Array* rows_;
};

std::string twoDigits(int v) { return platform::numberToTextZero(v % 100, 2); }

// Seven digits, both values in tenths: 350 degrees and 25.4 mm give "3500254".
std::string point(double angle, double radius, bool& clipped) {
  return fixedDigits(angle, 10.0, 4, clipped) + fixedDigits(radius, 10.0, 3, clipped);
}

// The first cell of row 16 holds the holes as {x, y} arrays, of which four are read. One that is
// missing or has fewer than two values becomes seven zeros, so the result keeps the 28 characters
// that writeMO1 fills in without a table.
std::string drillHoles(const Table& table, bool& clipped) {
  std::string out;
  const Value holes = table.cell(16, 0);
  for (size_t i = 0; i < 4; ++i) {
    const Value hole =
        holes.isArray() && holes.array() && i < holes.array()->size() ? (*holes.array())[i] : Value();
    const Array* h = hole.isArray() && hole.array() ? hole.array().get() : nullptr;
    if (!h || h->size() < 2) {
      out += "0000000";
      continue;
    }
    const geometry::PolarPoint p = geometry::toPolar({(*h)[0].number(), (*h)[1].number()});
    out += point(p.angle, p.radius, clipped);
  }
  return out;
}

}  // namespace

std::string mo1SideBlock(const std::vector<geometry::CartesianPoint>& points, bool& clipped) {
  std::string b;
  b.reserve(kMO1SlotSize);
  if (!points.empty()) {
    putColumn(b, points, false, clipped);
    putColumn(b, points, true, clipped);
  }
  // The two columns take 1604 bytes, so 202 zero bytes follow; without points the whole slot is
  // zeros.
  b.resize(kMO1SlotSize, '\0');
  return b;
}

std::array<std::string, 2> mo1QamSlots(std::string_view record) {
  std::array<std::string, 2> slots;
  // The check is needed because substr throws for a start beyond the end. A start near the end
  // gives fewer than count bytes, which the loop before the return fills up.
  auto copy = [&](size_t slot, size_t at, size_t count) {
    if (at < record.size()) slots[slot] = std::string(record.substr(at, count));
  };
  if (isQamBlockLayout(record)) {
    if (record.find("BINAIRE") != std::string_view::npos) {
      const QamBlocks b = findQamBlocks(record);
      // A marker without its "|03" leaves its slot unfilled.
      auto at = [](const std::optional<size_t>& p) {
        return p && *p != std::string_view::npos ? *p : std::string_view::npos;
      };
      const size_t right = at(b.right), left = at(b.left), both = at(b.both);
      constexpr size_t none = std::string_view::npos;
      // The block for both sides counts only where neither side has a usable one. With one side
      // alone the other slot stays zeros; it is not mirrored here.
      if (right == none && left == none && both != none) {
        copy(0, both, kMO1SlotSize);
        copy(1, both, kMO1SlotSize);
      } else {
        if (right != none) copy(0, right, kMO1SlotSize);
        if (left != none) copy(1, left, kMO1SlotSize);
      }
    }
  } else if (record.size() >= kQamFixedSize) {
    // A fixed-layout record (an MO1 record read back) already holds both
    // slots where the MO1 record has them.
    copy(0, kQamFirstBlock, kMO1SlotSize);
    copy(1, kQamSecondBlock, kMO1SlotSize);
  }
  for (std::string& s : slots) s.resize(kMO1SlotSize, '\0');
  return slots;
}

// Points and holes take 280 bytes, the header runs on to offset 433, two slots of 1806 and a tail
// of 582 follow, together 4627. mo1QamSlots and decodeQam read a fixed record by such offsets, so
// no width can change alone.
std::string writeMO1(const MO1Input& in, bool& clipped) {
  const Table table(in.table);
  auto field = [&](size_t row, size_t side, size_t width, std::string_view fallback) {
    if (!table.given()) return std::string(fallback);
    Value v = table.cell(row, side);
    // Row 12 is read by its first three characters.
    if (row == 12 && v.isText() && v.text().size() > width) v = Value(v.text().substr(0, width));
    return fit(v, width, fallback, clipped);
  };
  const ShapeData& d = in.data;
  auto hundredthsField = [&](double mm, int digits) { return fixedDigits(mm, 100.0, digits, clipped); };

  std::string r;
  r.reserve(kMO1RecordSize);
  // Gives 36 entries whatever the input holds: missing points become zeros, further ones are
  // ignored.
  for (size_t i = 0; i < static_cast<size_t>(kMO1ShapePoints); ++i)
    r += i < in.right.size() ? point(in.right[i].angle, in.right[i].radius, clipped) : "0000000";
  r += table.given() ? drillHoles(table, clipped) : std::string(28, '0');

  // Lands at offset 281, where decodeQam reads three digits as tens, units and tenths: "1850"
  // comes back as 18.5.
  const std::string dbl = table.given() ? field(1, 0, 4, "0000") : hundredthsField(d[kDbl][0], 4);
  const std::string frameCode = field(2, 0, 2, "03");
  const std::string widthR = hundredthsField(d[kBoxWidth][0], 4),
                    heightR = hundredthsField(d[kBoxHeight][0], 4);
  r += "1" + dbl + widthR + heightR + std::string(15, '0') + "MD";
  // Without a table frameCode is "03" too, so given() is asked again; the digit is then "3".
  r += table.given() && (frameCode == "06" || frameCode == "03") ? "0" : "3";
  r += frameCode + "0" + field(3, 0, 1, "0") + field(4, 0, 1, "0") + "+0000";
  r += field(5, 0, 1, "1") + field(6, 0, 2, "00") + field(7, 0, 1, "0") + field(8, 0, 1, "0");
  r += "P3" + hundredthsField(d[kCircumference][0], 5) + hundredthsField(d[kCircumference][1], 5);
  r += widthR + heightR + dbl + field(9, 0, 1, "1");
  r += field(10, 0, 4, "+000") + field(11, 0, 4, "+000") + field(10, 1, 4, "+000") + field(11, 1, 4, "+000");
  r += "000"
       "00"
       "00" +
       field(12, 0, 3, "000") + field(12, 1, 3, "000") + "0";
  r += field(13, 0, 4, "0000") + field(14, 0, 4, "0000") + field(13, 1, 4, "0000") + field(14, 1, 4, "0000");
  r += "G+0000" + field(5, 1, 1, "1") + field(6, 1, 2, "00") + field(7, 1, 1, "0") + field(8, 1, 1, "0");
  r += hundredthsField(d[kBoxWidth][1], 4) + hundredthsField(d[kBoxHeight][1], 4) + "10";
  const platform::Date& day = in.now.date;
  r += twoDigits(day.day()) + twoDigits(day.month()) + twoDigits(day.year());
  r += twoDigits(in.now.hour) + twoDigits(in.now.minute);
  r += field(15, 0, 2, "xx") + field(15, 1, 2, "xx") + "0";
  // Cut or filled up once more, since a slot of another length would move the tail.
  for (const std::string& slot : in.slots) {
    std::string s = slot;
    s.resize(kMO1SlotSize, '\0');
    r += s;
  }
  r += "0" + std::string(511, ' ') + "0103" + std::string(14, ' ') +
       "000000"
       "010102"
       "1200"
       "010102"
       "1200";
  r += "+000+000+000+000"
       "**1"
       "+000"
       "FIN";
  return r;
}

}  // namespace orv::shape::tracer

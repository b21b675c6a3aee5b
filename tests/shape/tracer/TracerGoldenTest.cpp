// Records written by hand from their layouts, with the shape they give.
// input.txt: the type code and, for the text forms, the side on the first
// line; the tracer string on the second. input.vca: a VCA record as a tracer
// sends it, read as type "TRCVCA". The output lists the result, the
// shape values and each side resampled to 8 points.
// input.mo1: the type code, the tracer string, then the MO1 header rows as
// "<row> <right> <left>" (row 16: holes "x,y;x,y" or "-"); the output is
// the MO1 record written from it, field by field as the layout places them.
#include <filesystem>
#include <sstream>

#include "TracerRecords.h"
#include "TracerTestSupport.h"
#include "config/CipherKey.h"
#include "platform/Number.h"
#include "shape/tracer/MO1Record.h"
#include "support/Golden.h"

namespace orv::shape::tracer::test {
namespace {

using platform::Array;
using platform::Value;

// Only the first line is split into words, so a carriage return at its end goes with the
// whitespace. The tracer string keeps its inner line ends and loses those at its end. Input
// without a line end is all head, and an empty string is loaded.
std::string describe(const std::string& input) {
  const size_t eol = input.find('\n');
  std::istringstream head(input.substr(0, eol));
  std::string type, side;
  head >> type >> side;
  std::string string = eol == std::string::npos ? std::string() : input.substr(eol + 1);
  while (!string.empty() && (string.back() == '\n' || string.back() == '\r')) string.pop_back();

  VQ_TracerConvert t;
  // A missing side is passed as nullopt, not as empty text. The result is printed rather than
  // asserted, so a case can also pin down a load that is refused.
  const bool ok = t.SetTracerString(string, type, side.empty() ? std::nullopt : std::optional(side));
  std::string out = std::string("result: ") + (ok ? "true" : "false") + "\r\n";
  out += "type: " + t.GetTracerTyp() + "\r\nframe: " + t.getFrameTyp() + "\r\n";
  out += "points: " + std::to_string(t.nValues) + "\r\n";
  const char* names[] = {"box width", "box height", "circumference", "dbl", "frame curve", "frame tilt"};
  for (size_t i = 0; i < 6; ++i) {
    const auto [r, l] = dataPair(t, i);
    out +=
        std::string(names[i]) + ": " + platform::fixedText(r, 2) + " " + platform::fixedText(l, 2) + "\r\n";
  }
  // This runs after a refused load as well; the last two lines then show whatever shape the object
  // holds.
  Array right, left;
  t.Convert("ARR", "0", 8, right, left);
  for (const auto& [name, side] : {std::pair{"R", &right}, std::pair{"L", &left}}) {
    out += name;
    for (const auto& p : shapeOf(*side)) out += " " + platform::fixedText(p.radius, 2);
    out += "\r\n";
  }
  return out;
}

// The MO1 record's fields from offset 280 on: offset, width, name.
struct Mo1Field {
  size_t offset, width;
  const char* name;
};
// The entries leave no gap: each offset is the previous one plus its width, from 280, where the 40
// fields of 7 bytes end, to 433, where slot 1 begins. Changing a width moves all later offsets.
constexpr Mo1Field kMo1Fields[] = {
    {280, 1, "1"},
    {281, 4, "dbl"},
    {285, 4, "box width R"},
    {289, 4, "box height R"},
    {293, 15, "zeros"},
    {308, 2, "MD"},
    {310, 1, "flag"},
    {311, 2, "frame code"},
    {313, 1, "0"},
    {314, 1, "row 3 R"},
    {315, 1, "row 4 R"},
    {316, 5, "+0000"},
    {321, 1, "row 5 R"},
    {322, 2, "row 6 R"},
    {324, 1, "row 7 R"},
    {325, 1, "row 8 R"},
    {326, 2, "P3"},
    {328, 5, "circ R"},
    {333, 5, "circ L"},
    {338, 4, "box width R"},
    {342, 4, "box height R"},
    {346, 4, "dbl"},
    {350, 1, "row 9 R"},
    {351, 4, "row 10 R"},
    {355, 4, "row 11 R"},
    {359, 4, "row 10 L"},
    {363, 4, "row 11 L"},
    {367, 7, "0000000"},
    {374, 3, "row 12 R"},
    {377, 3, "row 12 L"},
    {380, 1, "0"},
    {381, 4, "PD R"},
    {385, 4, "height R"},
    {389, 4, "PD L"},
    {393, 4, "height L"},
    {397, 6, "G+0000"},
    {403, 1, "row 5 L"},
    {404, 2, "row 6 L"},
    {406, 1, "row 7 L"},
    {407, 1, "row 8 L"},
    {408, 4, "box width L"},
    {412, 4, "box height L"},
    {416, 2, "10"},
    {418, 6, "date"},
    {424, 4, "time"},
    {428, 2, "row 15 R"},
    {430, 2, "row 15 L"},
    {432, 1, "0"},
};

// A slot holds two columns of 802 bytes, each a start word and 800 signed one-byte steps, and then
// the tail. The steps add up to the last value minus the first, so a closed contour gives 0 as
// long as no step overflowed its byte.
std::string slotSummary(std::string_view slot) {
  // Low byte first, in two's complement: the bytes 9C FF make 156 + 256 * 255 = 65436, which is
  // returned as -100.
  auto word = [&](size_t at) {
    const int w = static_cast<unsigned char>(slot[at]) + 256 * static_cast<unsigned char>(slot[at + 1]);
    return w > 32767 ? w - 65536 : w;
  };
  auto steps = [&](size_t at) {
    long sum = 0;
    for (size_t i = 0; i < 800; ++i) sum += static_cast<signed char>(slot[at + i]);
    return sum;
  };
  const bool tail = slot.substr(1604).find_first_not_of('\0') == std::string_view::npos;
  return "x1 " + std::to_string(word(0)) + " x steps " + std::to_string(steps(2)) + " y1 " +
         std::to_string(word(802)) + " y steps " + std::to_string(steps(804)) + " tail " +
         (tail ? "zero" : "not zero");
}

// "3,4;5,6" becomes [[3,4],[5,6]], and a single "3,4" still becomes a list holding one pair. A
// token without a comma stays text.
Value mo1Cell(const std::string& token) {
  if (token == "-") return Value::newArray();
  if (token.find(',') == std::string::npos) return Value(token);
  Array holes;
  std::istringstream in(token);
  std::string hole;
  while (std::getline(in, hole, ';')) {
    const size_t comma = hole.find(',');
    holes.push_back(
        Value::newArray({Value(std::stod(hole.substr(0, comma))), Value(std::stod(hole.substr(comma + 1)))}));
  }
  return Value(std::make_shared<Array>(std::move(holes)));
}

// Type and string are read as whole lines, so a carriage return would stay in them, unlike in
// describe.
std::string describeMO1(const std::string& input) {
  std::istringstream in(input);
  std::string type, string, line;
  std::getline(in, type);
  std::getline(in, string);
  Array rows;
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    std::string number, right, left;
    // The row number is read but not used as an index: rows count in the order of their lines, so
    // leaving one out shifts those after it. Lines of fewer than three words are skipped.
    if (!(cells >> number >> right >> left)) continue;
    rows.push_back(Value::newArray({mo1Cell(right), mo1Cell(left)}));
  }
  VQ_TracerConvert t;
  t.SetTracerString(string, type);
  std::string bytes;
  if (!config::hexToBytes(t.CreateMO1(rows), bytes)) return "no record\r\n";
  std::string out = "length: " + std::to_string(bytes.size()) + "\r\n";
  // With any other size the fixed offsets below would cut wrong fields or make substr throw, so
  // only the length is printed.
  if (bytes.size() != kMO1RecordSize) return out;
  for (size_t i = 0; i < 40; ++i)
    out += (i < 36 ? "point " + std::to_string(i + 1) : "hole " + std::to_string(i - 35)) + ": " +
           bytes.substr(7 * i, 7) + "\r\n";
  for (const Mo1Field& f : kMo1Fields)
    out += std::to_string(f.offset) + " " + f.name + ": " + bytes.substr(f.offset, f.width) + "\r\n";
  out += "slot 1: " + slotSummary(std::string_view(bytes).substr(433, 1806)) + "\r\n";
  out += "slot 2: " + slotSummary(std::string_view(bytes).substr(2239, 1806)) + "\r\n";
  // Each gap is counted up to the first byte that is not a blank. Blank gaps with text behind them
  // give 511 (4046 to 4557) and 14 (4561 to 4575); a smaller count means something stands inside
  // the gap.
  out += "trailer: " + bytes.substr(4045, 1) + " [" +
         std::to_string(bytes.find_first_not_of(' ', 4046) - 4046) + " blanks] " + bytes.substr(4557, 4) +
         " [" + std::to_string(bytes.find_first_not_of(' ', 4561) - 4561) + " blanks] " + bytes.substr(4575) +
         "\r\n";
  out += "log: " + std::string(std::filesystem::exists("T2A.log") ? "written" : "none") + "\r\n";
  return out;
}

class TracerGolden : public ::testing::TestWithParam<orv::test::GoldenCase> {};

TEST_P(TracerGolden, GivesItsShape) {
  const orv::test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  // The order matters: locals are destroyed in reverse, so the working directory is restored
  // before the temporary directory object goes.
  orv::test::TempDir dir;
  orv::test::ScopedCwd cwd(dir.path());
  if (c.input.extension() == ".mo1") {
    // The record prints a date and a time, so the clock has to be fixed before describeMO1 runs
    // for the output to match in every run.
    platform::ScopedClock clock(platform::Date::fromYmd(2026, 3, 14), 9, 26, 53);
    EXPECT_TRUE(orv::test::matchesGolden(describeMO1(c.readInput()), c.expected));
    return;
  }
  // As hexadecimal text the record fits on the second line, and its own line ends survive the
  // trimming in describe.
  const std::string input = c.input.extension() == ".vca" ? "TRCVCA\n" + hexOf(c.readInput()) : c.readInput();
  EXPECT_TRUE(orv::test::matchesGolden(describe(input), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, TracerGolden, ::testing::ValuesIn(orv::test::goldenCases("shape/tracer")),
                         orv::test::goldenCaseName);

}  // namespace
}  // namespace orv::shape::tracer::test

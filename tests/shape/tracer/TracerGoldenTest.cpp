// Records written by hand from their layouts, with the shape they give.
// input.txt: the type code and, for the text forms, the side on the first
// line; the tracer string on the second. input.vca: a VCA record as a tracer
// sends it, read as type "TRCVCA". The output lists the result, the
// shape values and each side resampled to 8 points.
#include <sstream>

#include "TracerRecords.h"
#include "TracerTestSupport.h"
#include "platform/Number.h"
#include "support/Golden.h"

namespace orv::shape::tracer::test {
namespace {

using platform::Array;

std::string describe(const std::string& input) {
  const size_t eol = input.find('\n');
  std::istringstream head(input.substr(0, eol));
  std::string type, side;
  head >> type >> side;
  std::string string = eol == std::string::npos ? std::string() : input.substr(eol + 1);
  while (!string.empty() && (string.back() == '\n' || string.back() == '\r')) string.pop_back();

  VQ_TracerConvert t;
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
  Array right, left;
  t.Convert("ARR", "0", 8, right, left);
  for (const auto& [name, side] : {std::pair{"R", &right}, std::pair{"L", &left}}) {
    out += name;
    for (const auto& p : shapeOf(*side)) out += " " + platform::fixedText(p.radius, 2);
    out += "\r\n";
  }
  return out;
}

class TracerGolden : public ::testing::TestWithParam<orv::test::GoldenCase> {};

TEST_P(TracerGolden, GivesItsShape) {
  const orv::test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  orv::test::TempDir dir;
  orv::test::ScopedCwd cwd(dir.path());
  const std::string input = c.input.extension() == ".vca" ? "TRCVCA\n" + hexOf(c.readInput()) : c.readInput();
  EXPECT_TRUE(orv::test::matchesGolden(describe(input), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, TracerGolden, ::testing::ValuesIn(orv::test::goldenCases("shape/tracer")),
                         orv::test::goldenCaseName);

}  // namespace
}  // namespace orv::shape::tracer::test

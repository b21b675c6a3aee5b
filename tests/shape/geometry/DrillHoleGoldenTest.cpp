// Drill-hole texts against texts written by hand from the layout tables.
// encode/<case>: input "FORM SIDE THICKNESS" and one hole per line
// ("R" or "L", then its elements); expected the text, byte for byte, which
// read back gives the holes again. decode/<case>: input "FORM SIDE", a line
// end and the text; expected one line per hole ("-" for a side list).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "formats/vca/VcaFunctions.h"
#include "platform/Number.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/GeometryFunctions.h"
#include "support/Golden.h"

using namespace orv;
using namespace orv::shape::geometry;
using platform::Value;

namespace {

class DrillGolden : public ::testing::TestWithParam<test::GoldenCase> {
 protected:
  // GoogleTest runs this once for each derived suite, so a full run registers the same functions
  // twice in the shared registry, and registration has to allow that. The tests call the encoder
  // and decoder by name and need it done first.
  static void SetUpTestSuite() {
    // The VCA form reads its thickness labels with the VCA area's lookup, by name.
    formats::vca::registerVcaFunctions(platform::functions());
    registerShapeGeometryFunctions(platform::functions());
  }
};
// A set of cases is bound to one fixture type, so each direction needs its own type to receive
// only its own cases.
class DrillEncodeGolden : public DrillGolden {};
class DrillDecodeGolden : public DrillGolden {};

struct EncodeInput {
  std::string form, side;
  double thickness = 0;
  // right and left split the holes by side, while all keeps them in the order of the input.
  DrillList right, left, all;
};

EncodeInput parseEncodeInput(const std::string& text) {
  EncodeInput in;
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  std::istringstream(line) >> in.form >> in.side >> in.thickness;
  // Each further line makes a hole, even an empty line, whose hole would land in left because its
  // side is not R.
  while (std::getline(lines, line)) {
    std::istringstream f(line);
    std::string side;
    DrillHole h;
    f >> side >> h.startX >> h.startY >> h.endX >> h.endY >> h.diameter >> h.depth >> h.thickness;
    // The three angle elements are optional, and hasAngles is set only when all of them could be
    // read.
    if (f >> h.angleMode >> h.angleL >> h.angleV) h.hasAngles = true;
    (side == "R" ? in.right : in.left).push_back(h);
    in.all.push_back(h);
  }
  return in;
}

// The argument's layout follows the text form: H0 takes one list with the sides mixed, K+W and WYK
// take a right and left pair whatever the side, and the other forms take a pair only for B.
Value holesArgument(const EncodeInput& in) {
  if (in.form == "H0") return drillListValue(in.all);
  if (in.form == "K+W" || in.form == "WYK" || in.side == "B") return drillPairValue({in.right, in.left});
  return drillListValue(in.side == "L" ? in.left : in.right);
}

std::string number(const Value& v) {
  if (!v.isNumber()) return v.text();
  const std::string s = platform::fixedText(v.number(), 2);
  // A value such as -0.001 prints as -0.00; dropping the sign keeps tiny errors around 0 from
  // changing the listing.
  return s == "-0.00" ? "0.00" : s;
}

std::string listed(const Value& list, const std::string& side) {
  std::string out;
  for (const Value& hole : *list.array()) {
    out += side + ":";
    for (const Value& e : *hole.array()) out += " " + number(e);
    out += "\n";
  }
  return out;
}

// The holes that the text of a case holds, for comparing them with its input.
DrillList readBack(const EncodeInput& in, const std::string& text) {
  if (in.form == "NDK") {
    // The encoded text is records only, while the decoder wants a section around them. The length
    // counts the 2 and 0 that follow it, and its high byte is fixed at 0, so it must stay below
    // 256: seven records of 32 bytes give 226, eight would need 258.
    const std::string section = "EXTENDED" + std::string{static_cast<char>(text.size() + 2), 0, 2, 0} + text;
    return DECODEDRILLHOLE(section, in.side, "NDK").list;
  }
  const std::string form = in.form == "H0" ? "AUTO" : in.form;
  const DecodedDrill d = DECODEDRILLHOLE(text, in.side == "B" ? "B" : in.side, form);
  if (!d.pair) return d.list;
  // Right goes before left here, but the expected list for B is in input order, so a pair case
  // must list its right holes first.
  DrillList both = d.pair->right;
  both.insert(both.end(), d.pair->left.begin(), d.pair->left.end());
  return both;
}

// Looks only at the elements compared after reading back. One of them beyond 999 skips that
// comparison; the text itself has been checked by then.
bool withinFields(const DrillList& holes) {
  for (const DrillHole& h : holes)
    for (double v : {h.startX, h.startY, h.endX, h.endY, h.diameter, h.depth})
      if (std::fabs(v) > 999) return false;
  return true;
}

}  // namespace

TEST_P(DrillEncodeGolden, WritesTheTextAndReadsTheHolesBack) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  const EncodeInput in = parseEncodeInput(c.readInput());
  platform::ArgList args;
  args.add(holesArgument(in)).add(in.side).add(in.form).add(in.thickness);
  const platform::EvalResult r = platform::functions().call("ENCODEDRILLHOLE", args);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_TRUE(test::matchesGolden(r.value.text(), c.expected));

  if (!withinFields(in.all)) return;  // clipped values do not come back
  // H0 has room for six holes, so of eight in the input the first six are expected. It is tested
  // before the side because its argument ignores the side.
  const DrillList expected =
      in.form == "H0"  ? DrillList(in.all.begin(), in.all.begin() + std::min<size_t>(6, in.all.size()))
      : in.side == "L" ? in.left
      : in.side == "R" ? in.right
                       : in.all;
  const DrillList back = readBack(in, r.value.text());
  ASSERT_EQ(back.size(), expected.size());
  for (size_t i = 0; i < back.size(); ++i) {
    // Rounding to hundredths is off by up to 0.005; 0.006 leaves a little room for floating-point
    // error.
    EXPECT_NEAR(back[i].startX, expected[i].startX, 0.006) << i;
    EXPECT_NEAR(back[i].startY, expected[i].startY, 0.006) << i;
    EXPECT_NEAR(back[i].endX, expected[i].endX, 0.006) << i;
    EXPECT_NEAR(back[i].endY, expected[i].endY, 0.006) << i;
    EXPECT_NEAR(back[i].diameter, expected[i].diameter, 0.006) << i;
    EXPECT_NEAR(back[i].depth, expected[i].depth, 0.006) << i;
  }
}

TEST_P(DrillDecodeGolden, ReadsTheHoles) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  const std::string input = c.readInput();
  // Only the first line end separates the header, so the drill text may contain line ends of its
  // own.
  const size_t eol = input.find('\n');
  std::string form, side;
  std::istringstream(input.substr(0, eol)) >> form >> side;
  platform::ArgList args;
  args.add(input.substr(eol + 1)).add(side).add(form);
  const platform::EvalResult r = platform::functions().call("DECODEDRILLHOLE", args);
  ASSERT_TRUE(r.ok()) << r.error;
  // Must match the forms that return two lists for B: indexing a plain hole list as a pair would
  // take its first two holes for the two sides.
  const bool pair = side == "B" && (form == "VCA" || form == "K+W" || form == "WYK");
  const std::string actual =
      pair ? listed((*r.value.array())[0], "R") + listed((*r.value.array())[1], "L") : listed(r.value, "-");
  EXPECT_TRUE(test::matchesGolden(actual, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, DrillEncodeGolden,
                         ::testing::ValuesIn(test::goldenCases("shape/geometry", "encode")),
                         test::goldenCaseName);
INSTANTIATE_TEST_SUITE_P(Cases, DrillDecodeGolden,
                         ::testing::ValuesIn(test::goldenCases("shape/geometry", "decode")),
                         test::goldenCaseName);

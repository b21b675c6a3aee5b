// The surface grid against the sag formula, and its text against blocks
// written by hand (cases/<case>: input "SIDE SURFACE SIZE" and one
// LABEL=value line per side label; expected the block, byte for byte).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "optics/Primitives.h"
#include "optics/SurfaceGrid.h"
#include "optics/SurfaceSag.h"
#include "optics/TestLens.h"
#include "support/Golden.h"

namespace orv::optics {
namespace {

using test::Value;

double sag(double r, double rho) { return r - std::sqrt(r * r - rho * rho); }
const double kWedge2 = std::tan(2 * std::numbers::pi / 180);  // 2 degrees

// The grid's values by row, split at the record ends and the separators.
std::vector<std::vector<double>> valuesOf(const std::string& block, std::string& header) {
  std::vector<std::vector<double>> rows;
  std::size_t at = block.find("\r\n");
  header = block.substr(0, at);
  for (at += 2; at < block.size();) {
    const std::size_t end = block.find("\r\n", at);
    EXPECT_EQ(block.compare(at, 3, "ZZ="), 0);
    std::vector<double> row;
    std::stringstream in(block.substr(at + 3, end - at - 3));
    for (std::string v; std::getline(in, v, ';');) {
      EXPECT_EQ(v.size(), 10u) << v;
      row.push_back(std::stod(v));
    }
    rows.push_back(row);
    at = end + 2;
  }
  return rows;
}

struct GridCase {
  const char* what;
  test::Labels labels;
  const char* surface;
  double (*height)(double x, double y);
};

// Front 80 mm, back 50 mm, 3 mm thick, with a wedge of 2 degrees.
test::Labels wedged(const char* base) {
  return {{"VQ_SURFACE1", "SP"}, {"VQ_FRNT", "80"}, {"VQ_SURFACE2", "TO"}, {"BACK", "-10"},
          {"LIND", "1.5"},       {"CTHICK", "3"},   {"VQ_GPRVM", "2"},     {"VQ_GPRVA", base}};
}

TEST(SurfaceGrid, EveryNodeIsTheSurfaceHeight) {
  const GridCase cases[] = {
      {"spherical front",
       {{"VQ_SURFACE1", "SP"}, {"VQ_FRNT", "50"}},
       "F",
       [](double x, double y) { return sag(50, std::hypot(x, y)); }},
      // Front sag plus thickness: the centre thickness plus the back sag, the
      // wedge thicker towards its base; rows run from the lowest y up.
      {"back with its wedge base up", wedged("90"), "B",
       [](double x, double y) { return 3 + sag(50, std::hypot(x, y)) + y * kWedge2; }},
      {"back with its wedge base at 0 degrees", wedged("0"), "X",
       [](double x, double y) { return 3 + sag(50, std::hypot(x, y)) + x * kWedge2; }},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string block =
        GENERATESURFACE(Value(), test::jobWith(c.labels), "R", c.surface, 20, Value(), Value());
    std::string header;
    const auto rows = valuesOf(block, header);
    EXPECT_EQ(header, std::string("SURFMT=1;R;") + c.surface + ";21;21;20;20");
    ASSERT_EQ(rows.size(), 21u);
    for (int i = 0; i < 21; ++i) {
      ASSERT_EQ(rows[i].size(), 21u);
      for (int j = 0; j < 21; ++j)
        EXPECT_NEAR(rows[i][j], c.height(j - 10, i - 10), 5e-7) << j - 10 << "/" << i - 10;
    }
  }
}

// The toric front is turned to the plus-cylinder axis of the prescription:
// SPH 0 CYL -2 AX 135 is CYL +2 at 45 degrees, so along 45 degrees the cross
// curve (8 D) rises and across it the base curve (6 D).
TEST(SurfaceGrid, ToricFrontFollowsTheCylinderAxis) {
  const Value job = test::jobWith({{"VQ_SURFACE1", "TO"},
                                   {"VQ_FRNT", "83.3"},
                                   {"VQ_GBASEX", "6"},
                                   {"VQ_GCROSX", "8"},
                                   {"LIND", "1.5"},
                                   {"SPH", "0"},
                                   {"CYL", "-2"},
                                   {"AX", "135"}});
  std::string header;
  const auto rows = valuesOf(GENERATESURFACE(Value(), job, "R", "F", 20, Value(), Value()), header);
  ASSERT_EQ(rows.size(), 21u);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_NEAR(rows[10 + k][10 + k], sag(62.5, k * std::sqrt(2.0)), 5e-7) << k;
    EXPECT_NEAR(rows[10 + k][10 - k], sag(1000 * 0.5 / 6, k * std::sqrt(2.0)), 5e-7) << k;
  }
}

TEST(SurfaceGrid, SizeAndRecordLayout) {
  const Value job = test::jobWith({{"VQ_SURFACE1", "SP"}, {"VQ_FRNT", "50"}});
  struct Case {
    double size;
    const char* header;
    int points;
  };
  // An odd size is raised to the next even one; sizes the three-digit header
  // cannot carry are brought into its range.
  const Case cases[] = {{13, "SURFMT=1;R;F;15;15;14;14", 15},
                        {0, "SURFMT=1;R;F;1;1;0;0", 1},
                        {-6, "SURFMT=1;R;F;1;1;0;0", 1},
                        {std::nan(""), "SURFMT=1;R;F;1;1;0;0", 1},
                        {1200, "SURFMT=1;R;F;999;999;998;998", 999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string block = GENERATESURFACE(Value(), job, "R", "F", c.size, Value(), Value());
    std::vector<std::string> records;
    for (std::size_t at = 0; at < block.size();) {
      const std::size_t end = block.find("\r\n", at);
      ASSERT_NE(end, std::string::npos);
      records.push_back(block.substr(at, end - at));
      at = end + 2;
    }
    ASSERT_EQ(records.size(), static_cast<std::size_t>(c.points) + 1);
    EXPECT_EQ(records[0], c.header);
    for (std::size_t i = 1; i < records.size(); ++i)
      EXPECT_EQ(records[i].size(), static_cast<std::size_t>(3 + 10 * c.points + c.points - 1)) << i;
  }
}

TEST(SurfaceGrid, FailingPointsAreZero) {
  // No surfaces at all, and a back so steep that the back height turns negative.
  const Value none = test::jobWith({});
  const Value steep = test::jobWith({{"VQ_SURFACE1", "SP"},
                                     {"VQ_FRNT", "50"},
                                     {"VQ_SURFACE2", "TO"},
                                     {"BACK", "-0.5"},
                                     {"LIND", "1.5"},
                                     {"CTHICK", "0.1"},
                                     {"VQ_GPRVM", "20"},
                                     {"VQ_GPRVA", "0"}});
  struct Case {
    Value job;
    const char* surface;
    bool steep;
  };
  for (const Case& c : {Case{none, "F", false}, Case{none, "B", false}, Case{steep, "B", true}}) {
    const Value& job = c.job;
    const char* surface = c.surface;
    std::string header;
    const auto rows = valuesOf(GENERATESURFACE(Value(), job, "R", surface, 4, Value(), Value()), header);
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows)
      for (double v : row) EXPECT_GE(v, 0.0);
    if (c.steep) {
      EXPECT_EQ(rows[2][0], 0.0);  // x = -2: 0.1 less the wedge's 0.73 mm
      EXPECT_GT(rows[2][4], 0.0);
    } else {
      for (const auto& row : rows)
        for (double v : row) EXPECT_EQ(v, 0.0);
    }
  }
}

class SurfaceGridGolden : public ::testing::TestWithParam<orv::test::GoldenCase> {};

TEST_P(SurfaceGridGolden, Matches) {
  const orv::test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  std::istringstream in(c.readInput());
  std::string side, surface;
  double size = 0;
  in >> side >> surface >> size;
  std::vector<std::pair<std::string, std::string>> read;
  for (std::string line; std::getline(in, line);)
    if (const std::size_t eq = line.find('='); eq != std::string::npos)
      read.emplace_back(line.substr(0, eq), line.substr(eq + 1));
  test::Labels labels;
  for (const auto& [name, value] : read) labels.emplace_back(name.c_str(), Value(value));
  const Value job = side == "L" ? test::jobWith({}, labels) : test::jobWith(labels);
  EXPECT_TRUE(orv::test::matchesGolden(GENERATESURFACE(Value(), job, side, surface, size, Value(), Value()),
                                       c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceGridGolden, ::testing::ValuesIn(orv::test::goldenCases("optics")),
                         orv::test::goldenCaseName);

}  // namespace
}  // namespace orv::optics

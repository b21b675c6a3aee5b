// Frame shapes written by the record writer and read back by the record
// reader, whose tracer converter decodes the blocks: every radius format the
// writer has (the enciphered one through the cipher library the build made)
// gives back the written radii.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "VcaTestRecord.h"
#include "config/TIniFile.h"
#include "formats/vca/VCA_Header.h"
#include "platform/FieldCheck.h"
#include "platform/OutsideLibrary.h"
#include "platform/Pub.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/TempDir.h"

using namespace orv;
using namespace orv::formats::vca;
using platform::Array;
using platform::Value;

namespace {

// A shape with long flat sides and sharp corners (jumps beyond one signed
// byte between neighbours), and one radius whose low byte is a line end.
std::vector<double> frame(int n, double scale) {
  std::vector<double> radii;
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * std::numbers::pi * i / n;
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    radii.push_back(scale * std::min(c > 1e-9 ? 25.0 / c : 99.0, s > 1e-9 ? 15.0 / s : 99.0));
  }
  radii[n / 8] = 25.77;  // 0x0A11: LF in the low byte
  return radii;
}

std::vector<double> radiiOf(const platform::ArrayPtr& points) {
  std::vector<double> out;
  if (points)
    for (const Value& p : *points) out.push_back((*p.array())[1].number());
  return out;
}

std::vector<double> hundredths(const std::vector<double>& radii) {
  std::vector<double> out;
  for (double r : radii) out.push_back(std::round(r * 100.0) / 100.0);
  return out;
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want, double within) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) ASSERT_NEAR(got[i], want[i], within) << "point " << i;
}

// An installation whose edition code and shape key the writer and the
// decoder both read, with the cipher library in the program folder.
class VcaShapeRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd_ = std::make_unique<test::ScopedCwd>(dir_.path());
    edition("ED7");
    auto& loader = platform::libraryLoader();
    savedFolder_ = loader.folder();
    loader.setFolder(std::filesystem::path(ORV_CIPHER_LIBRARY).parent_path());
    loader.mapLibrary("XBTBASE4.DLL", std::filesystem::path(ORV_CIPHER_LIBRARY).filename().string());
  }
  void TearDown() override {
    platform::libraryLoader().clearMappings();
    platform::libraryLoader().setFolder(savedFolder_);
    cwd_.reset();
  }
  void edition(const std::string& code) {
    dir_.write("MEROVANT.INI", "[CONFIGURATION]\r\nTYPE=" + code +
                                   "\r\nSHAPEKEY=3132333435363738393A3B3C3D3E3F404142434445464748494A4B\r\n");
    pub_->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  // An order record of both sides with the frame block in format and count.
  std::string written(const std::vector<double>& right, const std::vector<double>& left, int format,
                      const char* side = "B") {
    auto h = VCA_Header::create(side);
    h->labels["JOB"] = "RT1";
    h->oSideR->labels["SPH"] = "-1.00";
    test::vca::setTrace(*h, right, left);
    auto params = std::make_shared<Array>(
        Array{Value(format), Value(static_cast<double>(right.size())), Value(side), Value("F"), Value("E")});
    return h->GenerateVCA(nullptr, "ORDER", true, params);
  }

  test::TempDir dir_;
  std::unique_ptr<test::ScopedCwd> cwd_;
  ScopedPub pub_;
  std::filesystem::path savedFolder_;
};

}  // namespace

TEST_F(VcaShapeRoundTrip, EveryWrittenFormatReadsBackTheRadii) {
  for (const int format : {1, 2, 3, 6}) {
    for (const int points : {360, 400, 1000}) {
      SCOPED_TRACE("format " + std::to_string(format) + ", " + std::to_string(points) + " points");
      const std::vector<double> right = frame(points, 1.0), left = frame(points, 0.9);
      const std::string text = written(right, left, format);
      ASSERT_NE(text.find("TRCFMT=" + std::to_string(format) + ";" + std::to_string(points) + ";E;R;F\r\n"),
                std::string::npos)
          << text.substr(0, 200);
      auto back = VCA_Header::create();
      back->AnalyseVCA(text);
      ASSERT_TRUE(back->lForm);
      EXPECT_EQ(back->oTracerConvert->nValues, points);
      // Format 3 carries its rounding from step to step: each radius stays
      // within one hundredth of the written one.
      const double within = format == 3 ? 0.0101 : 1e-9;
      expectNear(radiiOf(back->oTracerConvert->aTrcR), hundredths(right), within);
      expectNear(radiiOf(back->oTracerConvert->aTrcL), hundredths(left), within);
      EXPECT_FALSE(back->oSideR->labels["XSTATUS"]);
      EXPECT_EQ(back->oSideR->labels["SPH"], "-1.00");
    }
  }
}

TEST_F(VcaShapeRoundTrip, OneSideIsMirroredForTheOther) {
  const std::vector<double> right = frame(400, 1.0);
  auto back = VCA_Header::create();
  back->AnalyseVCA(written(right, right, 6, "R"));
  ASSERT_TRUE(back->lForm);
  EXPECT_EQ(radiiOf(back->oTracerConvert->aTrcR), hundredths(right));
  // Mirrored about the vertical axis: the point at 180 - a has the radius at a.
  const std::vector<double> left = radiiOf(back->oTracerConvert->aTrcL);
  ASSERT_EQ(left.size(), 400u);
  EXPECT_NEAR(left[200], hundredths(right)[0], 1e-9);
}

// A record enciphered under another edition code is refused on the named
// sides, never read as wrong radii.
TEST_F(VcaShapeRoundTrip, AnotherEditionCannotReadTheEncipheredShape) {
  const std::string text = written(frame(360, 1.0), frame(360, 1.0), 6);
  edition("XY9");
  auto back = VCA_Header::create();
  back->AnalyseVCA(text);
  EXPECT_FALSE(back->lForm);
  EXPECT_EQ(back->oSideR->labels["XSTATUS"], "XSTATUS=R;-2100;Unknown/corrupt tracer data;E");
  EXPECT_EQ(back->oSideL->labels["XSTATUS"], "XSTATUS=L;-2100;Unknown/corrupt tracer data;E");
}

// Enciphered radii are a frame's: what the reader would refuse beyond the
// frame limit the writer refuses, naming the order and the side, and the
// record is not written; up to the limit the shape reads back.
TEST_F(VcaShapeRoundTrip, TheEncipheredWriterRefusesWhatItsReaderRefuses) {
  struct Case {
    double right, left;
    const char* refusal;  // nullptr: written and read back
  };
  const Case cases[] = {
      {40.0, 39.0, nullptr},
      {40.01, 30.0, "order 4711, the right shape's radius 40.01 mm lies beyond the 40 mm of a frame"},
      {30.0, 45.5, "order 4711, the left shape's radius 45.50 mm lies beyond the 40 mm of a frame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right);
    std::vector<double> right = frame(360, 1.0), left = frame(360, 0.9);
    right[90] = c.right;
    left[270] = c.left;
    auto h = VCA_Header::create("B");
    h->labels["VQ_EID"] = "4711";
    test::vca::setTrace(*h, right, left);
    auto params = std::make_shared<Array>(Array{Value(6), Value(360.0), Value("B"), Value("F"), Value("E")});
    const platform::FieldCheck check;
    const std::string text = h->GenerateVCA(nullptr, "ORDER", true, params);
    if (!c.refusal) {
      EXPECT_FALSE(check.refused()) << check.refusal();
      auto back = VCA_Header::create();
      back->AnalyseVCA(text);
      ASSERT_TRUE(back->lForm);
      expectNear(radiiOf(back->oTracerConvert->aTrcR), hundredths(right), 1e-9);
      continue;
    }
    EXPECT_EQ(check.refusal(), c.refusal);
    EXPECT_EQ(text, "");
  }
}

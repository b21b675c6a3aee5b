// The digitiser window's screen calibration: the arithmetic over two points
// and the SCREEN section it is kept in.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/TIniFile.h"
#include "shape/device/TableauScale.h"
#include "support/TempDir.h"

namespace orv::shape::device {
namespace {

using Points = std::optional<std::array<ScreenPoint, 2>>;

TEST(TableauScale, ComputesTheShapeAreaFromTwoPoints) {
  struct Case {
    const char* what;
    Points points;
    ScreenPoint desk;
    int mode;
    int side;
    ScreenPoint pos, center;
    double scale, hori;
  } cases[] = {
      {"tableau circle",
       std::array{ScreenPoint{100, 500}, ScreenPoint{300, 300}},
       {1280, 1024},
       1,
       534,
       {33, 233},
       {267, 267},
       6.675,
       1},
      {"tableau mode 2",
       std::array{ScreenPoint{100, 500}, ScreenPoint{280, 300}},
       {1280, 1024},
       2,
       534,
       {13, 233},
       {267, 267},
       6.675,
       1.111111},
      {"screen",
       std::array{ScreenPoint{200, 100}, ScreenPoint{600, 400}},
       {1280, 1024},
       0,
       600,
       {300, 100},
       {300, 300},
       7.5,
       0.75},
      {"no points", std::nullopt, {1024, 768}, 0, 668, {178, 50}, {334, 334}, 8.35, 0.769585},
      {"an unknown mode counts as the screen",
       std::array{ScreenPoint{200, 100}, ScreenPoint{600, 400}},
       {1280, 1024},
       7,
       600,
       {300, 100},
       {300, 300},
       7.5,
       0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto s = ScaleDialog(c.points, c.desk, c.mode);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->side, c.side);
    EXPECT_EQ(s->shapePos, c.pos);
    EXPECT_EQ(s->center, c.center);
    EXPECT_DOUBLE_EQ(s->scaleShape, c.scale);
    EXPECT_DOUBLE_EQ(s->scaleHori, c.hori);
    EXPECT_EQ(s->desk, c.desk);
  }
  const auto defaults = ScaleDialog(std::nullopt, {1024, 768}, 0);
  EXPECT_EQ(defaults->posScale1, (ScreenPoint{78, 50}));
  EXPECT_EQ(defaults->posScale2, (ScreenPoint{512, 384}));
  EXPECT_EQ(defaults->lengthX, 434);
  EXPECT_EQ(defaults->lengthY, 334);
}

TEST(TableauScale, RefusesPointsThatGiveNoScale) {
  const Points refused[] = {
      std::array{ScreenPoint{300, 100}, ScreenPoint{300, 400}},  // equal x: no horizontal factor
      std::array{ScreenPoint{200, 400}, ScreenPoint{600, 400}},  // equal y: an area without size
      std::array{ScreenPoint{200, 400}, ScreenPoint{600, 100}},  // the screen's second point below
  };
  for (const Points& p : refused) EXPECT_FALSE(ScaleDialog(p, {1280, 1024}, 0));
  EXPECT_FALSE(ScaleDialog(std::array{ScreenPoint{100, 300}, ScreenPoint{300, 300}}, {1280, 1024}, 1));
  EXPECT_FALSE(ScaleDialog(std::nullopt, {0, 0}, 0));
}

TEST(TableauScale, PointsMustBeInTheOrderOfTheMode) {
  struct Case {
    ScreenPoint a, b;
    int mode;
    bool ok;
  } cases[] = {
      {{100, 100}, {300, 300}, 0, true},  {{100, 100}, {300, 100}, 0, false},
      {{100, 100}, {300, 50}, 0, false},  {{100, 500}, {300, 300}, 1, true},
      {{100, 500}, {300, 500}, 1, false}, {{100, 500}, {300, 600}, 2, false},
      {{100, 100}, {100, 300}, 0, false}, {{300, 500}, {100, 300}, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scalePointsInOrder(c.a, c.b, c.mode), c.ok)
        << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
}

TEST(TableauScale, KeepsTheCalibrationInTheScreenSection) {
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  config::TIniFile ini("USER.INI");
  EXPECT_FALSE(hasDeskSize(ini));
  EXPECT_FALSE(readScreenScale(ini, {1024, 768}));

  const auto s = ScaleDialog(std::nullopt, {1024, 768}, 0);
  ASSERT_TRUE(writeScreenScale(ini, *s));
  const std::string file = dir.read("USER.INI");
  for (const char* line : {"DESKSIZE=1024;768", "SHAPESIZE=668;668", "SHAPEPOS=178;50", "CENTER=334;334",
                           "SCALESHAPE=8.35", "SCALEHORI=0.769585", "LENGTHX=434", "LENGTHY=334"})
    EXPECT_NE(file.find(line), std::string::npos) << line << "\n" << file;
  EXPECT_LT(file.find("DESKSIZE"), file.find("LENGTHY"));

  const auto back = readScreenScale(ini, {1024, 768});
  ASSERT_TRUE(back);
  EXPECT_EQ(back->side, 668);
  EXPECT_EQ(back->shapePos, (ScreenPoint{178, 50}));
  EXPECT_EQ(back->center, (ScreenPoint{334, 334}));
  EXPECT_DOUBLE_EQ(back->scaleShape, 8.35);
  EXPECT_DOUBLE_EQ(back->scaleHori, 0.769585);
  EXPECT_TRUE(hasDeskSize(ini));
  // Taken on another desktop: not used, and left stored.
  EXPECT_FALSE(readScreenScale(ini, {1280, 1024}));
  EXPECT_FALSE(readScreenScale(ini, {1024, 600}));
  EXPECT_NE(dir.read("USER.INI").find("DESKSIZE=1024;768"), std::string::npos);
}

TEST(TableauScale, AHandEditedSectionCountsAsNoCalibration) {
  const char* good =
      "[SCREEN]\nDESKSIZE=1024;768\nSHAPESIZE=668;668\nSHAPEPOS=178;50\nCENTER=334;334\n"
      "SCALESHAPE=8.35\nSCALEHORI=0.769585\n";
  const std::pair<const char*, const char*> edits[] = {
      {"SHAPEPOS=178;50", "SHAPEPOS=178"},      {"CENTER=334;334", "CENTER="},
      {"DESKSIZE=1024;768", "DESKSIZE=1024"},   {"SCALESHAPE=8.35", "SCALESHAPE=0"},
      {"SCALEHORI=0.769585", "SCALEHORI=-1"},   {"SCALESHAPE=8.35", "SCALESHAPE=eight"},
      {"SHAPESIZE=668;668", "SHAPESIZE=x;668"}, {"SHAPESIZE=668;668", "SHAPESIZE=0;0"},
  };
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  dir.write("U.INI", good);
  EXPECT_TRUE(readScreenScale(config::TIniFile("U.INI"), {1024, 768}));
  for (const auto& [from, to] : edits) {
    std::string text = good;
    text.replace(text.find(from), std::string_view(from).size(), to);
    dir.write("U.INI", text);
    EXPECT_FALSE(readScreenScale(config::TIniFile("U.INI"), {1024, 768})) << to;
  }
}

TEST(TableauScale, TakesTheOlderFileOverOnce) {
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  dir.write("SCALE.INI", "[SCREEN]\nDESKSIZE=1024;768\nSHAPESIZE=668;668\nSCALESHAPE=8.35\n");
  dir.write("USER.INI", "[SCREEN]\nCENTER=1;1\nLENGTHX=9\n");
  config::TIniFile ini("USER.INI");
  EXPECT_EQ(takeOverScaleIni(ini), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(dir / "SCALE.INI"));
  EXPECT_EQ(ini.GetString("SCREEN", "DESKSIZE"), "1024;768");
  EXPECT_EQ(ini.GetString("SCREEN", "SCALESHAPE"), "8.35");
  EXPECT_EQ(ini.GetString("SCREEN", "CENTER", "missing"), "") << "a key the old file lacks is emptied";
  EXPECT_EQ(ini.GetString("SCREEN", "LENGTHX", "missing"), "");
  // Without the file nothing changes.
  ini.SetString("SCREEN", "CENTER", "5;5");
  EXPECT_EQ(takeOverScaleIni(ini), std::nullopt);
  EXPECT_EQ(ini.GetString("SCREEN", "CENTER"), "5;5");
}

TEST(TableauScale, KeepsTheOlderFileWhenItsKeysCannotBeWritten) {
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  dir.write("SCALE.INI", "[SCREEN]\nDESKSIZE=1024;768\n");
  // The user's settings lie in a folder that does not exist: nothing can be written.
  config::TIniFile ini("missing\\USER.INI");
  const auto error = takeOverScaleIni(ini);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("could not be written"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "SCALE.INI"));
}

}  // namespace
}  // namespace orv::shape::device

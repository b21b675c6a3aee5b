// The designed windows' short settings reads give what the config readers
// give, with their own trimming, colour packing and missing-text rule.
#include <gtest/gtest.h>

#include <memory>

#include "ui/Colors.h"
#include "ui/Settings.h"
#include "ui/UiFixture.h"

namespace orv::test {
namespace {

TEST(UiSettingsReads, KeysOfAFileAndOfShellIni) {
  UiFixture f("[S]\r\nA= \tvalue\t \r\nN= 12.5mm\r\nC=10;20;30\r\nE=\r\n");
  const config::TIniFile* shell = pub().oShellIni.get();
  const struct {
    const char* key;
    const char* text;
    double number;
  } cases[] = {{"A", "value", 0}, {"N", "12.5mm", 12.5}, {"E", "", 0}, {"MISSING", "", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ui::iniString(shell, "S", c.key), c.text);
    EXPECT_EQ(ui::shellString("S", c.key), c.text);
    EXPECT_DOUBLE_EQ(ui::iniNumber(shell, "S", c.key), c.number);
  }
  EXPECT_EQ(ui::iniColor(shell, "S", "C"), ui::rgbColor(10, 20, 30));
  EXPECT_EQ(ui::shellColor("S", "C"), ui::rgbColor(10, 20, 30));
  EXPECT_EQ(ui::shellColor("S", "E"), ui::rgbColor(220, 220, 220));
  EXPECT_EQ(ui::shellColorOr("S", "E", 7), 7);
  EXPECT_EQ(ui::shellColorOr("S", "C", 7), ui::rgbColor(10, 20, 30));
  // Without a settings object every key is missing.
  EXPECT_EQ(ui::iniString(nullptr, "S", "A"), "");
  EXPECT_EQ(ui::iniNumber(nullptr, "S", "N"), 0);
  EXPECT_EQ(ui::iniColor(nullptr, "S", "C"), ui::rgbColor(220, 220, 220));
}

TEST(UiSettingsReads, EditionKeysOfMerovantIni) {
  UiFixture f;
  EXPECT_EQ(ui::editionCode(), "");
  f.dir.write("MEROVANT.INI",
              "[MEROVANT]\r\nTYPE= KIW \r\n[CONFIGURATION]\r\nTYPE=\tJQX\r\n[PRODUCT]\r\nCHECK=QOD\r\n");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  EXPECT_EQ(ui::editionCode(), "KIW");
  EXPECT_EQ(ui::configurationType(), "JQX");
  EXPECT_EQ(ui::productCheck(), "QOD");
}

// Before any language table is loaded a text shows its number, as one the
// table lacks does (the table's own reads: config tests).
TEST(UiSettingsReads, AMissingTextShowsItsNumber) {
  UiFixture f;
  EXPECT_EQ(ui::langText(15), "L_15");
}

}  // namespace
}  // namespace orv::test

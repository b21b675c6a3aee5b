/*
 * Runs the program's start against settings files in a PROG directory and checks what it leaves on
 * disk and in the shared pubValues. writeDefaultSettings comes first and puts the default files in
 * place; createProgramSettings then reads them, builds the settings and language objects and
 * reports through its result. The tests change single files between these two steps, so each
 * outcome can be traced to one file. Hooks stand in for the parts a caller supplies, such as
 * fonts, the log and a customer's special file.
 */
#include <algorithm>
#include <filesystem>
#include <string>

#include "IniFixture.h"
#include "config/DefaultSettings.h"
#include "config/ProgramSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "config/VQ_Log.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"

namespace fs = std::filesystem;

namespace orv::config {
namespace {

class ProgramSettingsTest : public test::IniFixture {
 protected:
  void TearDown() override {
    // The log sink and the active code pages outlive a test, and a start may switch the pages, as
    // LANG_GUI=bg does below. Both go back to a fixed state here so that later tests don't depend
    // on the order of the run.
    TIniFile::setLogSink({});
    platform::setActiveCodePages(850, 1252);
    IniFixture::TearDown();
  }
  fs::path progDir() { return dir.path() / "PROG"; }
};

TEST_F(ProgramSettingsTest, FirstStartWritesWhatIsMissingAndStartsInGermanOrEnglish) {
  prog("user.ini", "[LANGUAGE]\r\nLANG_GUI=de\r\n[MINE]\r\nKEEP=yes\r\n");
  ASSERT_TRUE(writeDefaultSettings(progDir()));
  for (const char* name : {"SHELL.INI", "MEROVANT.INI", "FRAME.INI", "INDIVIDUAL.INI", "PRICE.INI",
                           "LANG_de.INI", "LANG_en.INI"})
    EXPECT_TRUE(fs::exists(progDir() / name)) << name;
  EXPECT_FALSE(fs::exists(progDir() / "USER.INI"));  // user.ini counts as present
  EXPECT_NE(progFile("user.ini").find("KEEP=yes"), std::string::npos);
  // Language files are written in the ANSI code page of their language.
  EXPECT_NE(progFile("LANG_de.INI")
                .find("au\xDF"
                      "erhalb"),
            std::string::npos);
  // So are the info texts, which the pop-up reads as ANSI.
  EXPECT_NE(progFile("InfoText_de.txt")
                .find("INFO_06\r\nK\xF6rpergr\xF6\xDF"
                      "e\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(progFile("InfoText_en.txt").find("INFO_07\r\n"), std::string::npos);

  // A section of the user's own is added so that a second run which rewrote or reordered the file
  // would show: the text must stay the same byte for byte.
  prog("SHELL.INI", progFile("SHELL.INI") + "[MINE]\r\nX=1\r\n");
  const std::string shell = progFile("SHELL.INI");
  ASSERT_TRUE(writeDefaultSettings(progDir()));
  EXPECT_EQ(progFile("SHELL.INI"), shell);

  ProgramSettingsResult result = createProgramSettings();
  ASSERT_TRUE(result.ok) << result.missing;
  ASSERT_TRUE(pubValues->oLang);
  EXPECT_EQ(pubValues->oLang->cLang, "de");
  EXPECT_EQ(pubValues->oLang->aLang, (std::vector<std::string>{"de", "en"}));
  EXPECT_EQ(pubValues->oLang->getText(7002), "Rechts");
  // The side "R" comes out as "rechts" and the limits take the 2 decimals asked for, so -1 reads
  // "-1.00". The text is in the OEM page here (\xE1), unlike the ANSI byte \xDF in the file. The
  // literal is split because the "e" that follows would otherwise count as part of the hex escape.
  EXPECT_EQ(pubValues->oLang->getPlausiText("Sph", "R", "dpt", {-1, 1}, 2),
            "Sph rechts: Wert au\xE1"
            "erhalb des Bereichs -1.00 bis 1.00 dpt.");
  EXPECT_EQ(pubValues->oLang->getText(9999999), "L_9999999");

  pubValues->oUserIni->SetString("LANGUAGE", "LANG_GUI", "en");
  result = createProgramSettings();
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(pubValues->oLang->getText(7003), "Left");
  EXPECT_EQ(pubValues->oShellIni->GetString("CONFIGURATION", "CODEPAGE", "unset"), "");

  // A plain file stands where a directory would be needed, so nothing can be created below it and
  // the call has to return false.
  prog("BLOCKER", "a file");
  EXPECT_FALSE(writeDefaultSettings(progDir() / "BLOCKER" / "DATA"));
}

// A byte the sources hold outside UTF-8, or a letter the language's page
// lacks, would reach the user as "?" after the first start's conversion.
TEST(DefaultLanguageFiles, EveryLineSurvivesTheConversionToItsCodePage) {
  int checked = 0;
  for (const defaults::EmbeddedFile& f : defaults::files()) {
    const std::string name(f.name);
    const size_t under = name.find('_'), dot = name.rfind('.');
    if (!(name.starts_with("LANG_") || name.starts_with("InfoText_")) || under == std::string::npos ||
        dot == std::string::npos || dot <= under)
      continue;
    // The language code lies between the first underscore and the last dot: in "InfoText_de.txt"
    // these are at 8 and 11, so two characters from 9 on give "de".
    const int ansi = codePagesOfLanguage(name.substr(under + 1, dot - under - 1)).ansi;
    ++checked;
    size_t start = 0;
    // With <= the piece after the last line break is checked too, even an empty one. Where no
    // break is left, end becomes the size and start moves one past it, which ends the loop.
    for (int line = 1; start <= f.bytes.size(); ++line) {
      const size_t end = std::min(f.bytes.find('\n', start), f.bytes.size());
      const std::string text(f.bytes.substr(start, end - start));
      const std::string back = platform::convertCodePage(
          platform::convertCodePage(text, platform::kUtf8, ansi), ansi, platform::kUtf8);
      EXPECT_EQ(back, text) << name << " line " << line;
      start = end + 1;
    }
  }
  EXPECT_GE(checked, 4);  // both languages' texts and info texts
}

TEST_F(ProgramSettingsTest, MakesTheObjectsInOrderWithTheirOverlays) {
  ASSERT_TRUE(writeDefaultSettings(progDir()));
  // Each key is set in one file fewer than the one before, so the value read tells which file won:
  // USER.INI over SPECIAL.INI over MEROVANT.INI.
  prog("MEROVANT.INI", "[S]\r\nA=shared\r\nB=shared\r\nC=shared\r\n[LANGUAGE]\r\nLANG_GUI=bg\r\n");
  prog("SPECIAL.INI", "[S]\r\nA=special\r\nB=special\r\n");
  prog("USER.INI", "[S]\r\nA=user\r\n");
  std::string codepageAtFonts = "not called";
  ProgramSettingsHooks hooks;
  hooks.createFonts = [&] {
    // A failed ASSERT leaves only this lambda, not the test. codepageAtFonts then keeps "not
    // called", and the comparison after the start fails as well.
    ASSERT_TRUE(pub().oLang);
    codepageAtFonts = pub().oShellIni->GetString("CONFIGURATION", "CODEPAGE");
  };
  ASSERT_TRUE(createProgramSettings(hooks).ok);
  const PubValues& p = *pubValues;
  ASSERT_TRUE(p.oSpecialIni);
  EXPECT_EQ(p.oSpecialIni->oUser, p.oUserIni);
  EXPECT_EQ(p.oLensIni->GetString("S", "A"), "user");
  EXPECT_EQ(p.oLensIni->GetString("S", "B"), "special");
  EXPECT_EQ(p.oLensIni->GetString("S", "C"), "shared");
  for (const auto* ini :
       {&p.oShellIni, &p.oIndIni, &p.oFrameIni, &p.oPriceIni, &p.oInterfaceIni, &p.oTableIni, &p.oSalesIni}) {
    ASSERT_TRUE(*ini);
    EXPECT_EQ((*ini)->oUser, p.oSpecialIni) << (*ini)->Filename;
  }
  // Both values follow from LANG_GUI=bg in MEROVANT.INI, which counts because neither file laid
  // over it has a [LANGUAGE] section. The hook saw 204, so the code page is set before the fonts
  // are made.
  EXPECT_EQ(codepageAtFonts, "204");
  EXPECT_EQ(platform::activeOemCodePage(), 866);

  // A customer's special file makes the shared objects itself.
  ProgramSettingsHooks special;
  special.setSpecialIni = [] { return true; };
  // pubValues still holds the objects of the start before. Without this reset the old shell object
  // would remain and hide whether the second start had made one.
  pubValues->oShellIni.reset();
  fs::remove(progDir() / "SPECIAL.INI");
  ASSERT_TRUE(createProgramSettings(special).ok);
  EXPECT_FALSE(pubValues->oShellIni);
  EXPECT_FALSE(pubValues->oSpecialIni);
  EXPECT_EQ(pubValues->oLensIni->oUser, pubValues->oUserIni);
}

TEST_F(ProgramSettingsTest, BringsUserSettingsUpToDate) {
  ASSERT_TRUE(writeDefaultSettings(progDir()));
  fs::remove(progDir() / "USER.INI");
  struct Case {
    const char* user;
    const char* update;
    const char* key;
    const char* value;
    bool updateLeft;
  };
  // A key marked *F* in the update replaces the user's value, so de becomes en; the same key
  // unmarked leaves de alone. With no USER.INI the update's values are taken over and the mark is
  // dropped from the key.
  const Case cases[] = {
      {nullptr, nullptr, "LANG_GUI", "de", false},                             // a new file starts in German
      {nullptr, "[LANGUAGE]\r\n*f*LANG_GUI=en\r\n", "LANG_GUI", "en", false},  // the update becomes it
      {nullptr, "[LANGUAGE]\r\n*F*LANG_GUI=en\r\nNOTE=a*f*b\r\n", "LANG_GUI", "en",
       false},  // any case; values kept
      {"[LANGUAGE]\r\nLANG_GUI=de\r\n", "[LANGUAGE]\r\n*F*LANG_GUI=en\r\n", "LANG_GUI", "en", false},
      {"[LANGUAGE]\r\nLANG_GUI=de\r\n", "[LANGUAGE]\r\nLANG_GUI=en\r\n", "LANG_GUI", "de", false},
  };
  for (const Case& c : cases) {
    fs::remove(progDir() / "USER.INI");
    if (c.user) prog("USER.INI", c.user);
    if (c.update) prog("USER.UPD", c.update);
    const ProgramSettingsResult result = createProgramSettings();
    // True even for the first case, which has no update file: nothing to merge counts as success.
    EXPECT_TRUE(result.userUpdateMerged);
    EXPECT_EQ(TIniFile("USER.INI").GetString("LANGUAGE", c.key), c.value) << (c.update ? c.update : "-");
    EXPECT_EQ(fs::exists(progDir() / "USER.UPD"), c.updateLeft);
    // Looks for a line that begins with a star, which would be a mark left in the file. The stars
    // inside NOTE's value don't match, as they don't follow a line break.
    EXPECT_EQ(progFile("USER.INI").find("\n*"), std::string::npos);
    if (c.update && std::string_view(c.update).find("NOTE") != std::string_view::npos) {
      EXPECT_EQ(TIniFile("USER.INI").GetString("LANGUAGE", "NOTE"), "a*f*b");
    }
  }

  // Lines the merge skips reach the program's log.
  prog("MEROVANT.INI", "[ARCHIVE]\r\nLOGFILES=20240131\r\n");
  platform::ScopedClock clock(platform::Date::fromYmd(2024, 1, 31), 8, 0, 0);
  fs::create_directories(progDir() / "LOG");
  ProgramSettingsHooks hooks;
  hooks.log = std::make_shared<VQ_Log>("LOG\\", "Start.log");
  hooks.log->create(1);
  // ORPHAN stands before the first section head and so belongs to no section; the merge passes
  // over it and names it in the log.
  prog("USER.UPD", "ORPHAN=1\r\n[LANGUAGE]\r\nX=1\r\n");
  ASSERT_TRUE(createProgramSettings(hooks).ok);
  EXPECT_NE(dir.read("PROG/LOG/Start.log").find("ORPHAN"), std::string::npos)
      << dir.read("PROG/LOG/Start.log");
}

TEST_F(ProgramSettingsTest, StopsWhenANecessaryFileIsMissing) {
  ASSERT_TRUE(writeDefaultSettings(progDir()));
  fs::remove(progDir() / "FRAME.INI");
  ProgramSettingsResult result = createProgramSettings();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.missing, "FRAME.INI");
  // The start ends at the missing file, before the language object is made.
  EXPECT_FALSE(pubValues->oLang);

  // Puts FRAME.INI back, so that the language files are the only ones missing in the second half.
  // They are reported by their pattern, since one language file of any name would do.
  ASSERT_TRUE(writeDefaultSettings(progDir()));
  fs::remove(progDir() / "LANG_de.INI");
  fs::remove(progDir() / "LANG_en.INI");
  result = createProgramSettings();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.missing, "LANG*.INI");
}

}  // namespace
}  // namespace orv::config

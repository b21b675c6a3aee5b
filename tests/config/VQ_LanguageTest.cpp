/*
 * Checks how VQ_Language picks a language from the settings, opens its LANG_ file and turns a text
 * number into finished program text. The settings files are written first, openInis() puts their
 * objects into the program-wide values, and a VQ_Language made after that reads them. Texts are
 * stored in the ANSI code page of their language and handed out in the OEM code page, with
 * parameters put in on the way. Choosing a language also changes the active code pages of the
 * process, a state the tests share and have to reset.
 */
#include "IniFixture.h"
#include "config/LanguageText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/CodePage.h"

namespace orv::config {
namespace {

class VQ_LanguageTest : public test::IniFixture {
 protected:
  void SetUp() override {
    IniFixture::SetUp();
    // Making a VQ_Language can switch the active pages, for example to 852 for Polish. They are
    // set here and again in TearDown() so that no test starts with the pages of another.
    platform::setActiveCodePages(850, 1252);
  }
  void TearDown() override {
    platform::setActiveCodePages(850, 1252);
    IniFixture::TearDown();
  }
  // The program-wide objects as start-up makes them: MEROVANT.INI and
  // SHELL.INI over USER.INI.
  void openInis() {
    // MEROVANT.INI and SHELL.INI share one USER.INI object as overlay, so a user's setting wins
    // over both. Call this before a VQ_Language is made.
    auto& p = *pubValues;
    p.oUserIni = std::make_shared<TIniFile>("USER.INI");
    p.oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", p.oUserIni);
    p.oShellIni = std::make_shared<TIniFile>("SHELL.INI", p.oUserIni);
  }
  // Read through a new object without the overlay. The default tells a key never written ("unset")
  // from one written empty, which the German and English cases expect.
  std::string codepageKey() { return TIniFile("SHELL.INI").GetString("CONFIGURATION", "CODEPAGE", "unset"); }
};

TEST_F(VQ_LanguageTest, ChoosesTheLanguageAndRecordsItsCharacterSet) {
  struct Case {
    const char* shell;
    const char* user;
    std::vector<std::string> menu;
    const char* lang;
    const char* codepage;
    int oem;
  };
  // LANGUAGE in SHELL.INI sets the menu, with four languages when it is missing. LANG_GUI need not
  // be in the menu: pl and el are taken although the list does not offer them.
  const Case cases[] = {
      {"", "", {"de", "en", "fr", "it"}, "de", "", 850},
      {"[CONFIGURATION]\r\nLANGUAGE=en;bg\r\n",
       "[LANGUAGE]\r\nLANG_GUI=bg\r\n",
       {"en", "bg"},
       "bg",
       "204",
       866},
      {"", "[LANGUAGE]\r\nLANG_GUI=pl\r\n", {"de", "en", "fr", "it"}, "pl", "238", 852},
      {"", "[LANGUAGE]\r\nLANG_GUI=el\r\n", {"de", "en", "fr", "it"}, "el", "161", 737},
      {"", "[LANGUAGE]\r\nLANG_GUI=en\r\n", {"de", "en", "fr", "it"}, "en", "", 850},
  };
  for (const Case& c : cases) {
    prog("SHELL.INI", c.shell);
    prog("USER.INI", c.user);
    openInis();
    // The case before may have left other pages active, so each starts from 850 again.
    platform::setActiveCodePages(850, 1252);
    VQ_Language lang;
    EXPECT_EQ(lang.aLang, c.menu) << c.lang;
    EXPECT_EQ(lang.cLang, c.lang);
    EXPECT_EQ(codepageKey(), c.codepage) << c.lang;
    EXPECT_EQ(platform::activeOemCodePage(), c.oem) << c.lang;
    EXPECT_EQ(platform::activeAnsiCodePage(), platform::ansiForOem(c.oem)) << c.lang;
  }
  VQ_Language lang;
  // Positions count from 1: en is second in de, en, fr, it. An unknown language gives 1, the first
  // entry.
  EXPECT_EQ(lang.getLang("en"), 2);
  EXPECT_EQ(lang.getLang("xx"), 1);
  ASSERT_EQ(lang.aCodepage.size(), 10u);
  EXPECT_EQ(lang.aCodepage.back(), (std::pair<std::string, std::string>{"tr", "162"}));
}

TEST_F(VQ_LanguageTest, FillsPlaceholdersAndLineBreaks) {
  prog("LANG_de.INI",
       "[LANG]\r\n"
       "0000015=Linse\r\n"
       "0000020=#1# und #2#\r\n"
       "0000021=Auftrag #ORD# von #2#\r\n"
       "0000022=erste #LF# zweite#LF#dritte#CRLF#vierte\r\n"
       "0000023=#1# bleibt #3#\r\n"
       "0000024=#1##2#\r\n"
       "0008016=Bereich\r\n");
  openInis();
  VQ_Language lang;
  struct Case {
    long number;
    std::vector<LangParam> params;
    std::string out;
  };
  // A plain parameter fills the number of its place. A named one fills its name but still takes up
  // a place, so "Huber" after ORD fills #2#. A number as parameter is looked up first: 15 becomes
  // "Linse". #LF# swallows the blanks around it and becomes a backslash and an n, while #CRLF#
  // becomes a real line end. A placeholder without a parameter stays.
  const std::vector<Case> cases = {
      {20, {"A", "B"}, "A und B"},
      {21, {LangParam::Named{"ORD", "4711"}, "Huber"}, "Auftrag 4711 von Huber"},
      {20, {15, "B"}, "Linse und B"},
      {22, {}, "erste\\nzweite\\ndritte\r\nvierte"},
      {23, {"x"}, "x bleibt #3#"},
      {24, {"#2#", "y"}, "yy"},  // a value put in earlier is replaced by a later element
      {8016, {}, "Bereich"},
      {99, {"A"}, "L_99"},
      {123, {}, "L_123"},
  };
  // The number is padded to seven digits for the lookup, 20 to 0000020, but a missing text is
  // marked with the plain number, as in L_99.
  for (const Case& c : cases) EXPECT_EQ(lang.getText(c.number, c.params), c.out) << c.number;
}

TEST_F(VQ_LanguageTest, ReadsTextsInTheCodePageOfTheirLanguage) {
  // ANSI bytes in the files, OEM bytes out.
  prog("LANG_de.INI", "[LANG]\r\n0000001=Gr\xFC\xDF\x65\r\n");
  prog("LANG_pl.INI", "[LANG]\r\n0000001=\xB9\r\n");
  struct Case {
    const char* lang;
    const char* country;
    const char* utf8;
    const char* out;
  };
  // For Switzerland the sharp s becomes "ss"; otherwise it is converted from 0xDF to 0xE1. With
  // HANDLEUTF8 the bytes pass through unchanged.
  const Case cases[] = {
      {"de", "", "NO", "Gr\x81\xE1\x65"},
      {"de", "CH", "NO", "Gr\x81ss\x65"},
      {"de", "", "YES", "Gr\xFC\xDF\x65"},  // taken as read
      {"pl", "", "NO", "\xA5"},             // 1250 -> 852
  };
  for (const Case& c : cases) {
    prog("USER.INI", std::string("[LANGUAGE]\r\nLANG_GUI=") + c.lang + "\r\n");
    prog("MEROVANT.INI", std::string("[MEROVANT]\r\nCOUNTRY=") + c.country +
                             "\r\n[CONFIGURATION]\r\nHANDLEUTF8=" + c.utf8 + "\r\n");
    openInis();
    VQ_Language lang;
    EXPECT_EQ(lang.getText(1), c.out) << c.lang << " " << c.country << " " << c.utf8;
  }
}

// Parameters are program text (OEM): a name or another text put into a
// message keeps its letters, converted once with the text around them.
TEST_F(VQ_LanguageTest, ParametersKeepTheirLettersInTheConvertedText) {
  // The letter e after \xDF is written as \x65 because a hex escape takes in every hex digit that
  // follows it.
  prog("LANG_de.INI", "[LANG]\r\n0000001=Gr\xFC\xDF\x65\r\n0000002=#1# enth\xE4lt #2#\r\n");
  prog("USER.INI", "[LANGUAGE]\r\nLANG_GUI=de\r\n");
  openInis();
  VQ_Language lang;
  // 0x81 in the name is already OEM and must come out as it went in, while 0xE4 from the file
  // becomes 0x84. Converting the finished message as a whole would spoil the name.
  EXPECT_EQ(lang.getText(2, {"M\x81ller", 1}), "M\x81ller enth\x84lt Gr\x81\xE1\x65");
  EXPECT_EQ(lang.getText(2, {LangParam::Named{"1", "\x84"}, "\xE1"}), "\x84 enth\x84lt \xE1");
}

TEST_F(VQ_LanguageTest, FindsTheFileInTheSystemFolderFirst) {
  prog("USER.INI", "[LANGUAGE]\r\nLANG_GUI=fr\r\n");
  openInis();
  prog("LANG_fr.INI", "[LANG]\r\n0000015=local\r\n");
  EXPECT_EQ(VQ_Language().getText(15), "local");
  system("LANG_fr.INI", "[LANG]\r\n0000015=system\r\n");
  // The local file is still there, but the one in the system folder now takes precedence.
  EXPECT_EQ(VQ_Language().getText(15), "system");
  EXPECT_EQ(VQ_Language().setLang("it").getText(15), "L_15");
}

TEST_F(VQ_LanguageTest, ErrorAndRangeMessages) {
  prog("LANG_de.INI",
       "[LANG]\r\n0000100=#TAG# fehlt #SIDE#\r\n0000101=Feld #TAG# fehlt\r\n"
       "0007002=Rechts\r\n0007003=Links\r\n0008016=#TAG##SIDE#: #LOW# bis #UP# #UNIT#\r\n");
  prog("LANG_en.INI", "[LANG]\r\n0000101=Field #TAG# missing\r\n");
  openInis();
  VQ_Language lang;
  EXPECT_EQ(lang.getErrorText(100, "R", "Sphere"), "Sphere fehlt R");
  EXPECT_EQ(lang.getErrorText(101, "", "Sphere"), "Feld Sphere fehlt");  // German keeps the case

  struct Plausi {
    std::optional<std::string_view> side;
    std::array<double, 2> range;
    int dec;
    const char* out;
  };
  // The side word is put in with a blank before it and in lower case; without a side nothing is
  // added. The third value is the number of decimals, and a number too wide for its field, such as
  // 1e12, gives ten asterisks.
  const Plausi cases[] = {
      {std::nullopt, {-0.5, 4}, 2, "Sph: -0.50 bis 4.00 dpt"},
      {"R", {1, 2}, 0, "Sph rechts: 1 bis 2 dpt"},
      {"L", {1, 2}, 1, "Sph links: 1.0 bis 2.0 dpt"},
      {"B", {0, 1e12}, 2, "Sph links: 0.00 bis ********** dpt"},
  };
  for (const Plausi& c : cases) EXPECT_EQ(lang.getPlausiText("Sph", c.side, "dpt", c.range, c.dec), c.out);

  // The same object now reads LANG_en.INI, and the field name is put in lower case, unlike in
  // German.
  lang.setLang("en");
  EXPECT_EQ(lang.getErrorText(101, "", "Sphere"), "Field sphere missing");
}

TEST_F(VQ_LanguageTest, MalformedLanguageFilesGiveMissingMarksNotCrashes) {
  const std::string longLine(100000, 'x');
  struct Case {
    const char* lang;
    std::string file;
    long number;
    std::string out;
  };
  // The length 34 is given because that text holds a zero byte, at which a plain C string would
  // end and lose the second line. The overlong line is cut to 499 characters, and the line after
  // it is still found.
  const std::vector<Case> cases = {
      {"aa", "0000001=no section\r\n", 1, "L_1"},
      {"ab", "[OTHER]\r\n0000001=wrong section\r\n", 1, "L_1"},
      {"ac", std::string("[LANG]\r\n0000001=a\0b\x01\r\n0000002=ok\r\n", 34), 2, "ok"},
      {"ad", "[LANG]\r\n0000001=" + longLine + "\r\n0000002=after\r\n", 1, std::string(499, 'x')},
      {"ad", "[LANG]\r\n0000001=" + longLine + "\r\n0000002=after\r\n", 2, "after"},
      {"ae", "[LANG]\r\n0000001=caf\xC3\xA9\r\n", 1,
       "caf\xC7\xB8"},  // UTF-8 read as ANSI: wrong letters, no harm
      {"af", "\xFF\xFE[\0L\0", 1, "L_1"},
  };
  openInis();
  for (const Case& c : cases) {
    prog(std::string("LANG_") + c.lang + ".INI", c.file);
    VQ_Language lang;
    lang.setLang(c.lang);
    EXPECT_EQ(lang.getText(c.number), c.out) << c.lang;
  }
  // A code that would lead out of the folder opens nothing.
  system("LANG_x.INI", "[LANG]\r\n0000001=outside\r\n");
  VQ_Language lang;
  lang.setLang("..\\..\\SYSTEM\\LANG_x");
  EXPECT_EQ(lang.getText(1), "L_1");
  // The null pointer shows that no file was opened at all, which the missing mark alone would not
  // prove.
  EXPECT_EQ(lang.oLangIni, nullptr);
}

TEST_F(VQ_LanguageTest, AStatusCatalogueNamesByTextNumberOrByItsOwnText) {
  prog("LANG_de.INI", "[LANG]\r\n0007033=Vorbereitet\r\n");
  openInis();
  // catalogueText() takes no language object, so the program-wide one must be set first.
  pubValues->oLang = std::make_shared<VQ_Language>();
  // Digits count as a text number even with blanks around them or leading zeros. Ten digits, mixed
  // text and blanks alone are returned unchanged, while a number without a text gives its missing
  // mark.
  const std::pair<const char*, const char*> cases[] = {
      {"7033", "Vorbereitet"},  {" 7033  ", "Vorbereitet"},   {"0007033", "Vorbereitet"},
      {"Im Labor", "Im Labor"}, {"7033a", "7033a"},           {"", ""},
      {"   ", "   "},           {"1234567890", "1234567890"}, {"4711", "L_4711"},
  };
  for (const auto& [code, shown] : cases) EXPECT_EQ(catalogueText(code), shown) << "'" << code << "'";
}

}  // namespace
}  // namespace orv::config

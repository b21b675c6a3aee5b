/*
 * Checks the typed readers that sit on top of the settings files: text, logical, number, decimal,
 * list, colour and the station name. Each test writes MEROVANT.INI and USER.INI, opens them as the
 * shared objects in pubValues and reads through accessors such as lensSettings(), which look at
 * those objects at the time of the call. Most tests are tables that pair a value as written with
 * the value read. Together they fix when a reader falls back to its default, which differs between
 * a missing key, an empty one and one that can't be read.
 */
#include <optional>

#include "IniFixture.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/CodePage.h"
#include "platform/Text.h"

namespace orv::config {
namespace {

using test::IniFixture;

class SettingsTest : public IniFixture {
 protected:
  // MEROVANT.INI over USER.INI, as start-up opens them.
  void open(std::string_view lens, std::string_view user = "") {
    prog("MEROVANT.INI", lens);
    prog("USER.INI", user);
    // The user file has to be opened first, because it is handed to the lens file as the overlay
    // whose values win.
    pubValues->oUserIni = std::make_shared<TIniFile>("USER.INI");
    pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pubValues->oUserIni);
  }
};

TEST_F(SettingsTest, TextInEachForm) {
  open("[S]\r\nWORD=Abc\r\nPADDED=  Abc  \r\nEMPTY=\r\nBLANK=   \r\n");
  struct Case {
    const char* key;
    const char* dflt;
    Read how;
    const char* out;
  };
  // A default stands in for a missing key only, unless EmptyIsDefault widens that to empty values.
  // It passes through the same Trim and Upper as a value from the file: " x " comes out as "X".
  for (const Case& c : {
           Case{"WORD", "x", Read::AsWritten, "Abc"},
           Case{"PADDED", "x", Read::AsWritten, "Abc"},  // the file drops blanks around a value
           Case{"PADDED", "x", Read::Trim, "Abc"},
           Case{"WORD", "x", Read::Upper, "ABC"},
           Case{"PADDED", "x", Read::Trim | Read::Upper, "ABC"},
           Case{"EMPTY", "x", Read::AsWritten, ""},
           Case{"EMPTY", "x", Read::EmptyIsDefault, "x"},
           Case{"BLANK", "x", Read::AsWritten, ""},
           Case{"BLANK", "x", Read::EmptyIsDefault, "x"},  // blanks only read as empty
           Case{"NONE", "x", Read::AsWritten, "x"},
           Case{"NONE", " x ", Read::Trim | Read::Upper, "X"},
           Case{"NONE", "", Read::EmptyIsDefault, ""},
       }) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(lensSettings().text("S", c.key, c.dflt, c.how), c.out);
  }
}

TEST_F(SettingsTest, LogicalInEachForm) {
  struct Case {
    const char* line;          // the value of key ON, nullptr for no key; blanks around it drop
    bool whenTrue, whenFalse;  // read with default true, with default false
  };
  // Just the exact words YES and NO decide; other spellings, an empty value and a missing key give
  // the caller's default. So "yes" is true with default true and false with default false.
  for (const Case& c :
       {Case{"YES", true, true}, Case{"NO", false, false}, Case{"Y", true, false}, Case{".T.", true, false},
        Case{".F.", true, false}, Case{"yes", true, false}, Case{"no", true, false}, Case{" YES", true, true},
        Case{"YES ", true, true}, Case{"", true, false}, Case{nullptr, true, false}}) {
    SCOPED_TRACE(c.line ? c.line : "(no key)");
    open(std::string("[S]\r\n") + (c.line ? std::string("ON=") + c.line + "\r\n" : ""));
    EXPECT_EQ(lensSettings().logical("S", "ON", true), c.whenTrue);
    EXPECT_EQ(lensSettings().logical("S", "ON", false), c.whenFalse);
  }
}

TEST_F(SettingsTest, DecipheredValue) {
  open("");
  // The last argument has the value stored enciphered. A plain read returns the stored form, and
  // only a read with Deciphered gives the words back.
  pubValues->oLensIni->SetString("S", "SECRET", "pass word", true);
  const std::string stored = lensSettings().text("S", "SECRET");
  EXPECT_FALSE(stored.empty());
  EXPECT_NE(stored, "pass word");
  EXPECT_EQ(lensSettings().text("S", "SECRET", "", Read::Deciphered), "pass word");
}

TEST_F(SettingsTest, NumberAndList) {
  open("[S]\r\nN=12.5 mm\r\nWORD=abc\r\nEMPTY=\r\nL=a;;b;\r\n");
  // number() takes the number at the front and ignores what follows, so "12.5 mm" is 12.5. A key
  // that is there without a number gives 0; the default 7 is for a missing key.
  EXPECT_EQ(lensSettings().number("S", "N", 7), 12.5);
  EXPECT_EQ(lensSettings().number("S", "WORD", 7), 0);
  EXPECT_EQ(lensSettings().number("S", "EMPTY", 7), 0);
  EXPECT_EQ(lensSettings().number("S", "NONE", 7), 7);

  // Empty pieces keep their places, the one after the last separator too, so "a;;b;" has four. An
  // empty value is a list of no pieces, neither one empty piece nor the default "x;y".
  EXPECT_EQ(lensSettings().list("S", "L"), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(lensSettings().list("S", "EMPTY", ";", "x;y"), std::vector<std::string>{});
  EXPECT_EQ(lensSettings().list("S", "NONE", ";", "x;y"), (std::vector<std::string>{"x", "y"}));
}

// A size as shops write it, read by every reader through decimal(): the
// default of the key where the value is empty, no number or out of range,
// that told once in the log.
TEST_F(SettingsTest, DecimalAsShopsWriteIt) {
  std::vector<std::string> told;
  TIniFile::setLogSink([&](std::string_view line) { told.emplace_back(line); });
  struct Case {
    const char* lens;
    const char* user;
    double out;
    const char* log;  // the line told, nullptr for none
  };
  // A comma counts as the decimal point, and quotes, blanks, a unit and a remark after ; or # are
  // dropped before the check. With the limits 0 and 10, "12,5" is 12.5 and too large, so 0.6 is
  // taken. An unusable value in USER.INI also leads to 0.6 and not to the 0.5 in the file below
  // it, and the log line names USER.INI as the source.
  for (const Case& c : {
           Case{"GWIDTH=0,8", "", 0.8, nullptr},
           Case{"GWIDTH= 0.8 ", "", 0.8, nullptr},
           Case{"GWIDTH=0.8 ; mm", "", 0.8, nullptr},
           Case{"GWIDTH=0,8# groove", "", 0.8, nullptr},
           Case{"GWIDTH=\"0,8\"", "", 0.8, nullptr},
           Case{"GWIDTH=\"0,8\" # groove", "", 0.8, nullptr},
           Case{"GWIDTH=\t0,8\t; mm", "", 0.8, nullptr},
           Case{"GWIDTH=0,8 mm", "", 0.8, nullptr},
           Case{"GWIDTH=,8", "", 0.8, nullptr},
           Case{"GWIDTH=", "", 0.6, nullptr},
           Case{"GWIDTH= ; none", "", 0.6, nullptr},
           Case{"GWIDTH=abc", "", 0.6, "MEROVANT.INI [DEFAULTS] GWIDTH=abc is no number, 0.6 taken"},
           Case{"GWIDTH=- 3", "", 0.6, "MEROVANT.INI [DEFAULTS] GWIDTH=- 3 is no number, 0.6 taken"},
           Case{"GWIDTH=12,5", "", 0.6, "MEROVANT.INI [DEFAULTS] GWIDTH=12,5 is out of range, 0.6 taken"},
           Case{"GWIDTH=-0,1", "", 0.6, "MEROVANT.INI [DEFAULTS] GWIDTH=-0,1 is out of range, 0.6 taken"},
           Case{"GWIDTH=0,8\r\nGWIDTH=0,9", "", 0.8, nullptr},  // the first of a key twice
           Case{"GWIDTH=0.5", "[DEFAULTS]\r\nGWIDTH=0,8", 0.8, nullptr},
           Case{"GWIDTH=0.5", "[DEFAULTS]\r\nGWIDTH=x", 0.6,
                "USER.INI [DEFAULTS] GWIDTH=x is no number, 0.6 taken"},
           Case{"OTHER=1", "", 0.6, nullptr},
       }) {
    SCOPED_TRACE(std::string(c.lens) + " / " + c.user);
    open(std::string("[DEFAULTS]\r\n") + c.lens + "\r\n", c.user);
    // Cleared after the files are opened, so that told holds just the lines of the two reads
    // below.
    told.clear();
    EXPECT_EQ(lensSettings().decimal("DEFAULTS", "GWIDTH", 0.6, 0, 10), c.out);
    // The same read again has to give the same value without adding a second line to told.
    EXPECT_EQ(lensSettings().decimal("DEFAULTS", "GWIDTH", 0.6, 0, 10), c.out);
    EXPECT_EQ(told, c.log ? std::vector<std::string>{c.log} : std::vector<std::string>{});
  }
  open("[defaults]\r\ngwidth=0,8\r\n");  // names in other case
  EXPECT_EQ(lensSettings().decimal("DEFAULTS", "GWIDTH", 0.6), 0.8);
  EXPECT_EQ(lensSettings().number("DEFAULTS", "GWIDTH", 0.6), 0.8);
  // The sink refers to the local told, so it has to be taken away before the test returns.
  TIniFile::setLogSink({});
  pubValues->oLensIni.reset();
  EXPECT_EQ(lensSettings().decimal("DEFAULTS", "GWIDTH", 0.6), 0.6);
}

// Each form a shop writes a number or a code in, read alike by the number,
// the code and every reader through them.
TEST_F(SettingsTest, NumbersAndCodesInEveryWrittenForm) {
  struct Case {
    const char* value;
    std::optional<double> number;
    const char* code;
  };
  // A code is the value without quotes, outer blanks and remark, in capitals. It keeps its comma:
  // "2,5" is the code 2,5 but the number 2.5. A word has no number at all, which is told apart
  // from 0 here.
  for (const Case& c : {
           Case{"3", 3, "3"},
           Case{"\"3\"", 3, "3"},
           Case{"'3'", 3, "3"},
           Case{" \" 3 \" ", 3, "3"},
           Case{"\t3\t", 3, "3"},
           Case{"\"3\"\t; months", 3, "3"},
           Case{"\"3\" # months", 3, "3"},
           Case{"3 ; \"months\"", 3, "3"},
           Case{"\"2,5\"", 2.5, "2,5"},
           Case{"\"requ\"\t# drafts", std::nullopt, "REQU"},
           Case{"\t\"\t\"", std::nullopt, ""},
           Case{"\"abc\"", std::nullopt, "ABC"},
       }) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(settingNumber(c.value), c.number);
    EXPECT_EQ(settingCode(c.value), c.code);
    EXPECT_EQ(platform::upper(settingWord(c.value)), c.code);
    open(std::string("[S]\r\nK=") + c.value + "\r\n");
    // Through the file reader a value without a number turns into 0, not the default 7, because
    // the key is there.
    EXPECT_EQ(lensSettings().number("S", "K", 7), c.number.value_or(0));
  }
  EXPECT_EQ(settingWord("\t\"k815\" ; own"), "k815");  // a customer number keeps its case
}

TEST_F(SettingsTest, PresenceNumbersRowsAndColours) {
  open("[S]\r\nN=1.5;x;;2 mm\r\nEMPTY=\r\nC=10;300\r\nC01=a;b\r\nC02=c\r\nC04=gap\r\n", "[U]\r\nK=\r\n");
  struct Case {
    const char* key;
    bool has;
  };
  for (const Case& c : {Case{"N", true}, Case{"EMPTY", true}, Case{"NONE", false}})
    EXPECT_EQ(lensSettings().has("S", c.key), c.has) << c.key;
  EXPECT_FALSE(lensSettings().has("U", "K"));  // an empty key of the overlay leaves it to the file below

  // A piece that is no number still holds its place as 0, so "1.5;x;;2 mm" gives four numbers and
  // later positions don't shift.
  EXPECT_EQ(lensSettings().numbers("S", "N"), (std::vector<double>{1.5, 0, 0, 2}));
  EXPECT_TRUE(lensSettings().numbers("S", "EMPTY", ";", "1;2").empty());
  EXPECT_EQ(lensSettings().numbers("S", "NONE", ";", "0.0;90.0"), (std::vector<double>{0, 90}));

  // Rows are read from C01 upwards until a number is missing. C03 isn't there, so C04 is not
  // reached; the plain key C is no row.
  EXPECT_EQ(lensSettings().components("S", "C"),
            (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));  // up to the first gap
  EXPECT_TRUE(lensSettings().components("S", "NONE").empty());

  // C=10;300 names two parts only: 300 is cut to 255 and the absent third part becomes 0.
  EXPECT_EQ(lensSettings().colour("S", "C"), (RgbColor{10, 255, 0}));  // kept within 0 to 255
  EXPECT_EQ(lensSettings().colour("S", "EMPTY"), (RgbColor{220, 220, 220}));
  EXPECT_EQ(lensSettings().colour("S", "NONE", {1, 2, 3}), (RgbColor{1, 2, 3}));
}

TEST_F(SettingsTest, TheOverlayWinsWhereItHoldsAValue) {
  // B is empty in the overlay and so falls through to the lens file, while A and ON hold values
  // there and win.
  open("[S]\r\nA=lens\r\nB=lens\r\nON=NO\r\n", "[S]\r\nA=user\r\nB=\r\nON=YES\r\n");
  EXPECT_EQ(lensSettings().text("S", "A"), "user");
  EXPECT_EQ(lensSettings().text("S", "B"), "lens");
  EXPECT_TRUE(lensSettings().logical("S", "ON", false));
  EXPECT_EQ(userSettings().text("S", "A"), "user");
}

TEST_F(SettingsTest, WithoutTheFileEveryReadIsItsDefault) {
  ASSERT_FALSE(pubValues->oLensIni);
  EXPECT_FALSE(lensSettings());
  EXPECT_EQ(lensSettings().text("S", "A", "d"), "d");
  EXPECT_EQ(lensSettings().text("S", "A", " d ", Read::Trim), "d");
  EXPECT_TRUE(lensSettings().logical("S", "A", true));
  EXPECT_FALSE(tableSettings().logical("S", "A", false));
  EXPECT_EQ(shellSettings().number("S", "A", 3), 3);
  // With no settings object the list readers return nothing, even with a default given. That
  // differs from a missing key in an open file, where the default is split and returned.
  EXPECT_TRUE(frameSettings().list("S", "A", ";", "x").empty());
  EXPECT_FALSE(lensSettings().has("S", "A"));
  EXPECT_TRUE(lensSettings().numbers("S", "A", ";", "1").empty());
  EXPECT_TRUE(lensSettings().components("S", "A").empty());
  EXPECT_EQ(lensSettings().colour("S", "A"), (RgbColor{220, 220, 220}));
}

TEST_F(SettingsTest, LanguageTextByNumber) {
  // The table's keys are numbers filled up with zeros to seven digits: text 15 is found under
  // 0000015.
  prog("LANG_de.INI", "[LANG]\r\n0000015=Linse\r\n0000020=#1# und #2#\r\n");
  // No table loaded yet: the number shows, as for a text the table lacks.
  EXPECT_EQ(text(15), "L_15");
  EXPECT_EQ(text(20, {"A", "B"}), "L_20");

  open("");
  pubValues->oLang = std::make_shared<VQ_Language>();
  EXPECT_EQ(text(15), "Linse");
  // #1# and #2# are replaced by the entries of the list in their order, counted from 1.
  EXPECT_EQ(text(20, {"A", "B"}), "A und B");
  EXPECT_EQ(text(99), "L_99");
}

TEST_F(SettingsTest, TheUserNameIsReadInTheFilesCodePage) {
  struct Case {
    const char* what;
    const char* lens;  // MEROVANT.INI after its [USER] head
    const char* user;  // USER.INI's [USER] NAME as written
    int oem, ansi;
    const char* name;  // OEM
  };
  // The name is returned in the OEM page whatever the file uses. The letter \xFC of page 1252
  // becomes \x81 in page 850, and the two UTF-8 bytes \xC3\xBC end as the same \x81 once
  // HANDLEUTF8=YES is set.
  const Case cases[] = {
      {"the language's ANSI page", "", "Kasse M\xFCller", 850, 1252, "Kasse M\x81ller"},
      {"UTF-8 where the language files are", "[CONFIGURATION]\r\nHANDLEUTF8=YES\r\n", "Kasse M\xC3\xBCller",
       850, 1252, "Kasse M\x81ller"},
      {"plain ASCII", "", "Desk 1", 850, 1252, "Desk 1"},
      {"plain ASCII beside UTF-8", "[CONFIGURATION]\r\nHANDLEUTF8=YES\r\n", "Desk 1", 850, 1252, "Desk 1"},
      {"a Russian shop's page", "", "\xCA\xE0\xF1\xF1\xE0", 866, 1251, "\x8A\xA0\xE1\xE1\xA0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::setActiveCodePages(c.oem, c.ansi);
    // MEROVANT.INI has a name of its own, "Lens", so a result taken from the wrong file would be
    // noticed.
    open(std::string("[USER]\r\nNAME=Lens\r\n") + c.lens, std::string("[USER]\r\nNAME=") + c.user + "\r\n");
    EXPECT_EQ(stationName(), c.name);
    // MEROVANT.INI over USER.INI takes USER.INI's name the same way.
    EXPECT_EQ(stationName(lensSettings(), "MV_XB"), c.name);
  }
  // The last case leaves the Russian pages active; the reads below and the tests after this one
  // expect 850 and 1252.
  platform::setActiveCodePages(850, 1252);
  // Without USER.INI's name MEROVANT.INI's, and without either the default.
  open("[USER]\r\nNAME=Fr\xE4se\r\n");
  // Without arguments only USER.INI's name counts, so the one in MEROVANT.INI is not used. Given
  // the lens settings it is found and converted, \xE4 to \x84.
  EXPECT_EQ(stationName(), "");
  EXPECT_EQ(stationName(lensSettings(), "MV_XB"), "Fr\x84se");
  open("");
  EXPECT_EQ(stationName(lensSettings(), "MV_XB"), "MV_XB");
}

}  // namespace
}  // namespace orv::config

/*
 * Runs TIniFile against real files that prog() and system() put into the fixture's program and
 * system folders. A lookup passes down the chain of oUser objects before it falls back to the
 * file's own value and then to the default, so each test lays out the files, builds the chain and
 * checks which file answers. Writing, enciphering and cutting of values are checked by reading the
 * stored text back, often through a second object without an overlay. The report chain lives in
 * program-wide values and the cipher key is program-wide too, so those tests depend on the order
 * of their steps.
 */
#include "IniFixture.h"
#include "config/CipherKey.h"
#include "config/TIniFile.h"
#include "platform/VQ_Crypt.h"

namespace orv {
namespace {

using test::IniFixture;
using TIniFileTest = IniFixture;

TEST_F(TIniFileTest, OverlayIsAskedFirstAndNeverGetsTheDefault) {
  prog("USER.INI", "[S]\r\nempty=\r\nboth=user\r\n");
  prog("MAIN.INI", "[S]\r\nempty=own\r\nboth=own\r\n");
  auto user = std::make_shared<TIniFile>("USER.INI");
  TIniFile main("MAIN.INI", user);

  // An empty value in the overlay counts as no answer, so the file's own value is used. The
  // default comes in when neither file has the key.
  EXPECT_EQ(main.GetString("S", "empty", "dflt"), "own");
  EXPECT_EQ(main.GetString("S", "both"), "user");
  EXPECT_EQ(main.GetString("S", "missing", "dflt"), "dflt");
  EXPECT_EQ(user->GetString("S", "missing"), "");

  // The write goes to MAIN.INI, not to the overlay. Reading through main still gives the user's
  // value, so a second object without an overlay is needed to see what was stored.
  main.SetString("S", "both", "changed");
  EXPECT_EQ(main.GetString("S", "both"), "user");
  EXPECT_EQ(TIniFile("MAIN.INI").GetString("S", "both"), "changed");
  EXPECT_EQ(user->GetString("S", "both"), "user");
}

// The name must match letter for letter and carry no folder: FRAME.INI goes to the system folder,
// while frame.ini and .\FRAME.INI stay in the program folder.
TEST_F(TIniFileTest, SystemFolderTakesOnlyTheSevenExactNames) {
  system("FRAME.INI", "[S]\r\nk=system\r\n");
  prog("FRAME.INI", "[S]\r\nk=local\r\n");
  struct Case {
    const char* given;
    const char* filename;
  };
  for (const Case& c : {Case{"FRAME.INI", "..\\SYSTEM\\FRAME.INI"}, Case{"frame.ini", ".\\frame.ini"},
                        Case{".\\FRAME.INI", ".\\FRAME.INI"}, Case{"SALES.INI", ".\\SALES.INI"},
                        Case{"OTHER.INI", ".\\OTHER.INI"}})
    EXPECT_EQ(TIniFile(c.given).Filename, c.filename) << c.given;
  // The lower-case name still finds FRAME.INI in the program folder: letter case decides the
  // folder, not whether the file opens.
  EXPECT_EQ(TIniFile("FRAME.INI").GetString("S", "k"), "system");
  EXPECT_EQ(TIniFile("frame.ini").GetString("S", "k"), "local");
}

TEST_F(TIniFileTest, EnvironmentFileOverlaysIniNamesOnly) {
  prog("MEROVANT.INI", "[S]\r\nk=shared\r\nu=shared\r\n");
  prog("MEROVANT_ENV.INI", "[S]\r\nk=env\r\nu=env\r\n");
  prog("USER.INI", "[S]\r\nu=user\r\n");
  prog("NOTES.TXT", "[S]\r\nk=txt\r\n");
  prog("NOTES_ENV.TXT", "[S]\r\nk=env\r\n");
  prog("lower_env.ini", "[S]\r\nk=env\r\n");

  // The environment file sits between the file and the overlay given, so
  // the user's value still wins.
  TIniFile lens("MEROVANT.INI", std::make_shared<TIniFile>("USER.INI"));
  ASSERT_TRUE(lens.oUser);
  EXPECT_EQ(lens.oUser->Filename, ".\\MEROVANT_ENV.INI");
  EXPECT_EQ(lens.GetString("S", "k"), "env");
  EXPECT_EQ(lens.GetString("S", "u"), "user");

  // NOTES_ENV.TXT exists but is not taken up, because the extension is not INI.
  TIniFile notes("NOTES.TXT");
  EXPECT_FALSE(notes.oUser);
  EXPECT_EQ(notes.GetString("S", "k"), "txt");
  // There is no lower.ini here; the value comes from its environment file alone.
  EXPECT_EQ(TIniFile("lower.ini").GetString("S", "k"), "env");
}

TEST_F(TIniFileTest, ReportIniBuildsTheReportChain) {
  system("REPORT.INI", "[S]\r\nk=report\r\nr=report\r\ni=report\r\n");
  system("REPORT_INSP.INI", "[S]\r\nk=insp\r\ni=insp\r\n");
  prog("REPORT_CUSTOM.INI", "[S]\r\nk=custom\r\nc=custom\r\n");
  prog("REPORT_PROD.INI", "[S]\r\nk=prod\r\np=prod\r\nc=prod\r\n");
  system("REPORT_ENV.INI", "[S]\r\ne=env\r\nr=env\r\n");
  prog("GIVEN.INI", "[S]\r\ng=given\r\n");
  auto given = std::make_shared<TIniFile>("GIVEN.INI");

  // Opening a member of the chain on its own must not build the chain; this has to be checked
  // before REPORT.INI is opened, which fills the program-wide objects.
  TIniFile custom("REPORT_CUSTOM.INI");
  EXPECT_FALSE(pub().oReportDispatch);

  TIniFile report("..\\SYSTEM\\REPORT.INI", given);
  ASSERT_TRUE(pub().oReportDispatch);
  EXPECT_EQ(pub().oReportInsp->Filename, "..\\SYSTEM\\REPORT_INSP.INI");
  EXPECT_EQ(pub().oReportCust->Filename, ".\\REPORT_CUSTOM.INI");
  EXPECT_EQ(pub().oReportDispatch->oUser, pub().oReportInsp);
  EXPECT_EQ(pub().oReportInv->oUser, pub().oReportSales);
  EXPECT_EQ(pub().oReportCust->oUser, given);
  ASSERT_TRUE(report.oUser);
  EXPECT_EQ(report.oUser->Filename, "..\\SYSTEM\\REPORT_ENV.INI");
  EXPECT_EQ(report.oUser->oUser, pub().oReportDispatch);

  // The deeper a file sits in the chain, the earlier its value wins.
  struct Case {
    const char* key;
    const char* expected;
  };
  // Key k stands in four files and REPORT_CUSTOM.INI, the deepest of them, wins. Key g is found in
  // the given overlay at the very end, and r comes from the environment file although REPORT.INI
  // has it too.
  for (const Case& c : {Case{"k", "custom"}, Case{"c", "custom"}, Case{"p", "prod"}, Case{"i", "insp"},
                        Case{"g", "given"}, Case{"e", "env"}, Case{"r", "env"}, Case{"none", ""}})
    EXPECT_EQ(report.GetString("S", c.key), c.expected) << c.key;
  EXPECT_EQ(TIniFile("REPORT.INI").Filename, "..\\SYSTEM\\REPORT.INI");
}

TEST_F(TIniFileTest, LongValueIsCutToTheBuffer) {
  std::string value(600, 'x');
  // The mark sits on the last character that fits: 499 characters are kept, indexes 0 to 498, so a
  // cut one place off shows in back().
  value[498] = 'y';
  prog("A.INI", "[S]\r\nk=" + value + "\r\n");
  TIniFile ini("A.INI");
  std::string read = ini.GetString("S", "k");
  EXPECT_EQ(read.size(), 499u);
  EXPECT_EQ(read.back(), 'y');
  EXPECT_EQ(ini.GetString("S", "k", "", false, 5000), value);
}

TEST_F(TIniFileTest, LogicalIsExactlyYesOrNo) {
  prog("A.INI", "[S]\r\nyes=YES\r\nno=NO\r\nlower=no\r\nshort=Y\r\nempty=\r\n");
  TIniFile ini("A.INI");
  struct Case {
    const char* key;
    bool dflt;
    bool expected;
  };
  // A value other than YES or NO gives the default. The key lower is asked with both defaults to
  // show that its "no" is not read as false.
  for (const Case& c : {Case{"missing", true, true}, Case{"missing", false, false}, Case{"yes", false, true},
                        Case{"no", true, false}, Case{"lower", true, true}, Case{"lower", false, false},
                        Case{"short", false, false}, Case{"empty", true, true}})
    EXPECT_EQ(ini.getLogical("S", c.key, c.dflt), c.expected) << c.key << " " << c.dflt;
  EXPECT_TRUE(ini.getLogical("S", "missing"));

  ini.setLogical("S", "flag", false);
  EXPECT_EQ(ini.GetString("S", "flag"), "NO");
  ini.setLogical("S", "flag", true);
  EXPECT_EQ(ini.GetString("S", "flag"), "YES");
}

TEST_F(TIniFileTest, ReadSectionSplitsAtTheFirstEquals) {
  prog("A.INI", "[S]\r\nA=1\r\nB=x=y\r\nC\r\n[T]\r\nD=2\r\n");
  TIniFile ini("A.INI", std::make_shared<TIniFile>("OVERLAY.INI"));
  prog("OVERLAY.INI", "[S]\r\nE=overlay\r\n");
  // The overlay's key E is absent, as a section is read from the file itself alone. A line without
  // an equals sign comes back whole as the value of an empty key.
  EXPECT_EQ(ini.ReadSection("S"), (std::vector<TIniFile::Pair>{{"A", "1"}, {"B", "x=y"}, {"", "C"}}));
  EXPECT_TRUE(ini.ReadSection("missing").empty());
  // A buffer too small for the section cuts it.
  EXPECT_EQ(ini.ReadSection("S", 6), (std::vector<TIniFile::Pair>{{"A", "1"}}));
}

TEST_F(TIniFileTest, EraseSectionAndDeleteKey) {
  prog("A.INI", "[S]\r\na=1\r\nb=2\r\n[T]\r\nc=3\r\n");
  TIniFile ini("A.INI");
  // Both calls return the object, so they can be chained. The comparison of the whole file shows
  // that the section's header goes along with its keys.
  ini.DeleteKey("S", "a").EraseSection("T");
  EXPECT_EQ(progFile("A.INI"), "[S]\r\nb=2\r\n");
}

TEST_F(TIniFileTest, EncipheredValues) {
  TIniFile ini("A.INI");
  // The last argument enciphers on writing and deciphers on reading; without it, GetString returns
  // the text as it is stored.
  ini.SetString("DB", "PASSWORD", "geheim 123", true);
  std::string stored = TIniFile("A.INI").GetString("DB", "PASSWORD");
  EXPECT_NE(stored, "geheim 123");
  EXPECT_EQ(stored, platform::VQ_CRYPT("geheim 123", "\xA7\xE2\x09\x3D\xB1\x5F\x6C\x48\xE0", "E"));
  EXPECT_EQ(ini.GetString("DB", "PASSWORD", "", true), "geheim 123");

  // The default of a missing key is deciphered too; an empty one stays empty.
  EXPECT_EQ(ini.GetString("DB", "missing", stored, true), "geheim 123");
  EXPECT_EQ(ini.GetString("DB", "missing", "", true), "");

  // An overlay deciphers its own value.
  prog("USER.INI", "[DB]\r\nPASSWORD=" + platform::VQ_CRYPT("mine", cipherKeyText()) + "\r\n");
  TIniFile overlaid("A.INI", std::make_shared<TIniFile>("USER.INI"));
  EXPECT_EQ(overlaid.GetString("DB", "PASSWORD", "", true), "mine");
}

TEST_F(TIniFileTest, CipherKeyIsASetting) {
  EXPECT_EQ(cipherKeyText(), "\xA7\xE2\x09\x3D\xB1\x5F\x6C\x48\xE0");
  EXPECT_FALSE(setCipherKeyHex("A7E"));
  EXPECT_FALSE(setCipherKeyHex("ZZ"));
  EXPECT_FALSE(setCipherKeyHex(""));
  // Each pair of hex digits is one byte: 41, 42, 43 give the key "ABC" used below. An odd number
  // of digits, other characters and an empty text are refused above.
  ASSERT_TRUE(setCipherKeyHex("414243"));
  TIniFile ini("A.INI");
  ini.SetString("S", "k", "v", true);
  EXPECT_EQ(ini.GetString("S", "k"), platform::VQ_CRYPT("v", "ABC"));
  EXPECT_EQ(ini.GetString("S", "k", "", true), "v");
  // The key outlives the test, so it is put back; otherwise later tests would encipher with "ABC".
  resetCipherKey();
  EXPECT_EQ(cipherKeyText(), "\xA7\xE2\x09\x3D\xB1\x5F\x6C\x48\xE0");
}

}  // namespace
}  // namespace orv

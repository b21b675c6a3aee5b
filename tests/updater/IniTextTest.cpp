/*
 * Pins down how IniText reads, edits and saves settings text, and that TIniFile, the main
 * program's reader, agrees with it. Tests write exact bytes into a temporary folder, load them,
 * and compare values, the text in memory or the file on disk. Edits stay in memory until save or
 * saveAs, so several tests check text and file separately. Line ends are spelled out in the data
 * because keeping them is part of what is tested.
 */
#include <gtest/gtest.h>

#include "config/TIniFile.h"
#include "support/TempDir.h"
#include "updater/IniText.h"

namespace orv::updater {
using config::TIniFile;

namespace {

using test::TempDir;

// A longer key that ends in a shorter one comes first; a value holds "[";
// the section occurs twice; names carry blanks.
const std::string kUser =
    "[UPDATE]\r\n"
    "MULTIUSER=multi\r\n"
    "USER=single\r\n"
    "URL=http://host/[x]/y\r\n"
    "AFTER=still here\r\n"
    " PADDED = both sides \r\n"
    "EMPTY=\r\n"
    "\r\n"
    "[UPDATE]\r\n"
    "SECOND=copy\r\n"
    "[LIST]\r\n"
    "F001=one\r\nF002=two\r\nF004=four\r\n";

// Starts from an empty object and fills it with load(), while the other tests pass the path to the
// constructor.
TEST(IniText, ValuesReadByLines) {
  IniText ini;
  TempDir dir;
  dir.write("user.ini", kUser);
  ini.load((dir / "user.ini").string());
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"UPDATE", "USER", "single"},            // not MULTIUSER's line
      {"UPDATE", "URL", "http://host/[x]/y"},  // "[" inside a value is data
      {"UPDATE", "AFTER", "still here"},       // ... and does not end the section
      {"update", "user", "single"},            // names without regard to case
      {" UPDATE ", " PADDED ", "both sides"},  // names and value trimmed
      {"UPDATE", "EMPTY", ""},                 // present but empty: not the default
      {"UPDATE", "SECOND", "dflt"},            // only the first section is read
      {"UPDATE", "MISSING", "dflt"},
      {"NOSECTION", "USER", "dflt"},
  };
  // "dflt" occurs nowhere in the file, so a result of "dflt" can only be the fallback and differs
  // from a key that is present but empty.
  for (const Case& c : cases)
    EXPECT_EQ(ini.value(c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;

  // Numbered keys are read up to the first gap: F001 and F002 are there, F003 is not, so F004 is
  // left out.
  EXPECT_EQ(ini.values("LIST", "F"), (std::vector<std::string>{"one", "two"}));
}

// A logical key as the installer and the main program read it, one way for
// every spelling a shop writes: exactly YES or NO, anything else the default.
TEST(IniText, AFlagReadsAsTheMainProgramReadsIt) {
  TempDir dir;
  // Both readers get the bare name "user.ini", so the working directory must be the temporary
  // folder.
  test::ScopedCwd cwd(dir.path());
  struct Case {
    const char* written;  // nullptr: the key is missing
    int expected;         // 1 yes, 0 no, -1 the default
  };
  const Case cases[] = {
      {"YES", 1}, {"NO", 0},     {" YES ", 1},       {"yes", -1},   {"Yes", -1}, {"no", -1},
      {"Y", -1},  {"N", -1},     {"TRUE", -1},       {"False", -1}, {"1", -1},   {".T.", -1},
      {"", -1},   {"maybe", -1}, {"YES ; shop", -1}, {nullptr, -1},
  };
  for (const Case& c : cases)
    for (const bool dflt : {false, true}) {
      SCOPED_TRACE(std::string(c.written ? c.written : "(missing)") +
                   (dflt ? ", default yes" : ", default no"));
      // The file is rewritten for each round. An empty string writes "MULTIUSER=" with nothing
      // after it, while nullptr leaves the key out altogether; both must give the default.
      dir.write("user.ini",
                c.written ? std::string("[USER]\r\nMULTIUSER=") + c.written + "\r\n" : "[USER]\r\n");
      // A negative entry means the default itself: "Y" with default yes expects true, with default
      // no false. "NO" expects false under both.
      const bool expected = c.expected < 0 ? dflt : c.expected == 1;
      EXPECT_EQ(IniText("user.ini").flag("USER", "MULTIUSER", dflt), expected);
      EXPECT_EQ(TIniFile("user.ini").getLogical("USER", "MULTIUSER", dflt), expected);
    }
}

// Each case compares the whole text, so a change outside the intended line fails too. A new key
// goes after the last entry of its section, ahead of the blank line before the next header. In the
// line break case, CR and LF each become a blank, hence the two blanks in "a  X=evil". A last line
// without an end gets one before a new section is added.
TEST(IniText, SetValueChangesOnlyItsLine) {
  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  } cases[] = {
      {"shorter key does not hit the longer one", "[U]\r\nMULTIUSER=a\r\n", "U", "USER", "b",
       "[U]\r\nMULTIUSER=a\r\nUSER=b\r\n"},
      {"empty value filled in", "[U]\r\nK=\r\n[V]\r\n", "U", "K", "x", "[U]\r\nK=x\r\n[V]\r\n"},
      {"new key before the next header", "[U]\r\nA=1\r\n\r\n[V]\r\nK=2\r\n", "U", "K", "3",
       "[U]\r\nA=1\r\nK=3\r\n\r\n[V]\r\nK=2\r\n"},
      {"\"[\" in a value is not a header", "[U]\r\nA=[x]\r\nK=1\r\n", "U", "K", "2",
       "[U]\r\nA=[x]\r\nK=2\r\n"},
      {"first of two sections", "[U]\r\nK=1\r\n[U]\r\nK=2\r\n", "u", "k", "9",
       "[U]\r\nK=9\r\n[U]\r\nK=2\r\n"},
      {"new section at the end", "[U]\r\nK=1", "W", "K", "2", "[U]\r\nK=1\r\n[W]\r\nK=2\r\n"},
      {"LF-only file keeps LF", "[U]\nK=1\n", "U", "N", "2", "[U]\nK=1\nN=2\n"},
      {"line break in a value cannot add a key", "[U]\r\nK=1\r\n", "U", "K", "a\r\nX=evil",
       "[U]\r\nK=a  X=evil\r\n"},
      {"unstorable key leaves the text", "[U]\r\nK=1\r\n", "U", "A=B", "2", "[U]\r\nK=1\r\n"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    dir.write("x.ini", c.before);
    IniText ini((dir / "x.ini").string());
    ini.setValue(c.section, c.key, c.value);
    EXPECT_EQ(ini.text(), c.after) << c.name;
    // The file must still hold the old bytes, since nothing has been saved yet.
    EXPECT_EQ(dir.read("x.ini"), c.before) << c.name << ": the file changes only on save";
  }
}

TEST(IniText, SaveKeepsEveryUnchangedByte) {
  TempDir dir;
  std::string latin;
  // Covers every byte above ASCII, which a conversion to another character set on the way would
  // alter. The counter is an int because a signed char cannot reach 255.
  for (int b = 128; b < 256; ++b) latin.push_back(static_cast<char>(b));
  // Mixes text before the first section, CRLF, a bare LF and a last line without an end, so any
  // normalising on save would show.
  const std::string original = "junk before\r\n[S]\r\nK=" + latin + "\r\nL=2\nM=3";
  dir.write("a.ini", original);

  IniText ini((dir / "a.ini").string());
  EXPECT_EQ(ini.value("S", "K", ""), latin);
  ASSERT_TRUE(ini.saveAs((dir / "b.ini").string()));
  EXPECT_EQ(dir.read("b.ini"), original);

  // L's line ends in a bare LF and must keep it, although the lines before it use CRLF.
  ini.setValue("S", "L", "20");
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(dir.read("a.ini"), "junk before\r\n[S]\r\nK=" + latin + "\r\nL=20\nM=3");
  // saveAs wrote b.ini but did not change the object's own file, so save() went back to a.ini.
  EXPECT_EQ(ini.fileName(), (dir / "a.ini").string());

  // A copy is independent; reload reads the file again.
  IniText copy = ini;
  copy.setValue("S", "M", "x");
  EXPECT_EQ(ini.value("S", "M", ""), "3");
  // Changed behind the object's back: ini still holds the old text until reload() fetches "new".
  dir.write("a.ini", "[S]\r\nM=new\r\n");
  ini.reload();
  EXPECT_EQ(ini.value("S", "M", ""), "new");
}

TEST(IniText, ReadsWhatTheMainProgramWrites) {
  TempDir dir;
  test::ScopedCwd cwd(dir.path());
  const std::string path = "user.ini";
  {
    // The inner block ends this object's life before IniText opens the file, so the two never work
    // on it at the same time.
    TIniFile main(path);
    main.SetString("UPDATE", "PROGUPDATENET", "20261218");
    main.SetString("MEROVANT", "DEBUG", "YES");
  }
  IniText ini(path);
  EXPECT_EQ(ini.value("UPDATE", "PROGUPDATENET", ""), "20261218");
  EXPECT_TRUE(ini.flag("MEROVANT", "DEBUG", false));

  ini.setValue("UPDATE", "PROGUPDATENET", "20270101");
  ASSERT_TRUE(ini.save());
  // The way back: a fresh TIniFile has to read the file from disk and find the value that IniText
  // saved.
  TIniFile again(path);
  EXPECT_EQ(again.GetString("UPDATE", "PROGUPDATENET"), "20270101");
}

TEST(IniText, MissingOrUnreadableFileReadsAsEmpty) {
  TempDir dir;
  IniText missing((dir / "none.ini").string());
  EXPECT_EQ(missing.text(), "");
  EXPECT_EQ(missing.value("S", "K", "d"), "d");
  // Asked with default true, because false would also come from a reader that ignores the default.
  EXPECT_TRUE(missing.flag("S", "K", true));

  // A folder under the file's name can be neither read nor replaced: loading gives empty text, and
  // save() must report failure and leave the folder in place.
  std::filesystem::create_directory(dir / "folder.ini");
  IniText folder((dir / "folder.ini").string());
  EXPECT_EQ(folder.text(), "");
  EXPECT_FALSE(folder.save()) << "a folder is never replaced by a file";
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.ini"));
}

}  // namespace
}  // namespace orv::updater

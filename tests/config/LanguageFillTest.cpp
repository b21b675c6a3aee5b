// The start's fill of the language files an earlier version wrote: what it
// reads of them, and that what it renews is only what a version shipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "IniFixture.h"
#include "config/DefaultSettings.h"
#include "config/IniDocument.h"
#include "config/SupersededTexts.h"
#include "support/SettingsReads.h"

namespace fs = std::filesystem;

namespace orv::config {
namespace {

using LanguageFillTest = test::IniFixture;

std::string withValue(const std::string& file, const std::string& key, const std::string& value) {
  IniDocument doc(file);
  doc.setValue("LANG", key, value);
  return doc.bytes();
}

// Files found complete are not read again until something about them
// changes; each change is read and the file filled again.
TEST_F(LanguageFillTest, CompleteFilesAreReadAgainOnlyOnceSomethingChanged) {
  const fs::path folder = dir / "PROG";
  ASSERT_TRUE(writeDefaultSettings(folder));
  const std::string german = progFile("LANG_de.INI");
  test::SettingsLooks looks;
  // A folder set up before the stamp: read once.
  EXPECT_TRUE(fillLanguageFiles(folder, false).empty());
  EXPECT_GT(looks.take()["LANG_de.INI"], 0);
  EXPECT_TRUE(fillLanguageFiles(folder, false).empty());
  EXPECT_TRUE(looks.take().empty());

  struct Change {
    const char* what;
    std::function<void()> make;
    bool utf8;
  };
  const Change changes[] = {
      {"a text emptied", [&] { prog("LANG_de.INI", withValue(german, "0007002", "")); }, false},
      {"a text removed",
       [&] {
         IniDocument doc(german);
         doc.removeKey("LANG", "0007002");
         prog("LANG_de.INI", doc.bytes());
       },
       false},
      {"the words an earlier version shipped",
       [&] {
         prog("LANG_de.INI",
              withValue(german, "0098460",
                        "SUPPLIER im Abschnitt PRODUCT der MEROVANT.INI nennt \"#1#\", l\xE4nger als "
                        "die #2# Buchstaben eines Lieferantenk\xFCrzels: sein Katalog und seine "
                        "Auftr\xE4ge werden abgewiesen. Tragen Sie dort das K\xFCrzel des "
                        "Lieferanten mit #2# Buchstaben ein."));
       },
       false},
      {"the file replaced by a copy",
       [&] {
         fs::copy_file(folder / "LANG_de.INI", folder / "copy");
         fs::rename(folder / "copy", folder / "LANG_de.INI");
       },
       false},
      {"the stamp removed", [&] { fs::remove(folder / ".LANG.STAMP"); }, false},
      {"the stamp cut short", [&] { fs::resize_file(folder / ".LANG.STAMP", 20); }, false},
      {"the files read in UTF-8 now", [] {}, true},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    looks.take();
    EXPECT_TRUE(fillLanguageFiles(folder, c.utf8).empty());
    EXPECT_GT(looks.take()["LANG_de.INI"], 0);
    // Filled as shipped, then left alone.
    EXPECT_EQ(progFile("LANG_de.INI").find("\r\n0007002=Rechts\r\n") != std::string::npos, true);
    EXPECT_NE(progFile("LANG_de.INI").find("PRODUCT von #3# nennt"), std::string::npos);
    EXPECT_TRUE(fillLanguageFiles(folder, c.utf8).empty());
    EXPECT_TRUE(looks.take().empty());
    EXPECT_TRUE(fillLanguageFiles(folder, false).empty());
    looks.take();
  }
}

// A fill killed before it put its copy in place leaves the copy beside a
// file that lacks nothing: the next start clears it and leaves the file as
// it was.
TEST_F(LanguageFillTest, AKilledFillsCopyBesideACompleteFileIsCleared) {
  const fs::path folder = dir / "PROG";
  ASSERT_TRUE(writeDefaultSettings(folder));
  EXPECT_TRUE(fillLanguageFiles(folder, false).empty());
  const std::string german = progFile("LANG_de.INI");
  fs::remove(folder / ".LANG.STAMP");
  const fs::path leftover = folder / ".LANG_de.INI.tmp4711-0a1b2c3d";
  const fs::path otherFiles = folder / ".MEROVANT.INI.tmp4711-0a1b2c3d";
  prog(leftover.filename().string(), german.substr(0, german.size() / 2));
  prog(otherFiles.filename().string(), "[PRODUCT]\r\n");
  EXPECT_TRUE(fillLanguageFiles(folder, false).empty());
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(otherFiles));  // not a language file's: its own writer clears it
  EXPECT_EQ(progFile("LANG_de.INI"), german);
}

// A wording the sources ship now is never one to renew (it would be
// written at every start), and a shop's word is none.
TEST_F(LanguageFillTest, NoShippedWordingIsASupersededOne) {
  for (const defaults::EmbeddedFile& f : defaults::files()) {
    const std::string name(f.name);
    if (!name.starts_with("LANG_")) continue;
    const std::string language = name.substr(5, name.size() - 9);
    const auto lines = IniDocument(f.bytes).sectionLines("LANG");
    ASSERT_TRUE(lines);
    for (const std::string& line : *lines) {
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      EXPECT_FALSE(supersededWording(language, std::strtol(line.c_str(), nullptr, 10), line.substr(eq + 1)))
          << name << " " << line;
    }
  }
  EXPECT_FALSE(supersededWording("de", 7003, "Linkes Glas"));
  EXPECT_TRUE(supersededWording("de", 7057, "Keine"));
  EXPECT_FALSE(supersededWording("en", 7057, "Keine"));
}

}  // namespace
}  // namespace orv::config

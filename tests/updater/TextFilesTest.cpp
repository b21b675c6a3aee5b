/*
 * Puts files, folders and links into a temporary folder and checks how the updater's text helpers
 * read, write, list and match them. Results come back through reference parameters, so several
 * tests fill the target with old content first to show that a call replaces it. The tests share no
 * state: each makes its own folder, and the wildcard table touches no files at all.
 */
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>

#include "support/TempDir.h"
#include "updater/TextFiles.h"

namespace orv::updater {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(TextFiles, ReadStopsAtZeroAndResolvesCase) {
  TempDir dir;
  // The explicit length 9 keeps the zero byte and the three bytes "tai" behind it; built from the
  // bare literal, the string would end before the zero and test nothing.
  dir.write("Control.TXT", std::string("ab\xe9\r\n\0tail", 9));
  std::string text = "old";
  readTextFile((dir / "CONTROL.txt").string(), text);
  EXPECT_EQ(text, "ab\xe9\r\n");

  // A missing file empties the text instead of leaving the earlier content in it.
  readTextFile((dir / "missing.txt").string(), text);
  EXPECT_EQ(text, "");
}

// A control file read through a link in a folder others may write (an
// update folder another user swapped) steers nothing: it reads as none. The
// installation's own link, in a folder only it may change, still leads on.
TEST(TextFiles, ReadThroughALinkOnlyWhereNobodyElseCanHavePlacedIt) {
  TempDir dir;
  dir.write("away/CONTROL.TXT", "Orv\r\nDELETE keep.txt\r\n");
  fs::create_directory(dir / "shop");
  fs::permissions(dir / "shop", fs::perms::all);
  fs::create_directory_symlink(dir / "away", dir / "shop" / "update");
  fs::create_directory_symlink(dir / "away", dir / "own");
  const struct {
    const char* path;
    const char* text;
  } cases[] = {
      {"shop/update/CONTROL.TXT", ""},
      {"own/CONTROL.TXT", "Orv\r\nDELETE keep.txt\r\n"},
  };
  for (const auto& c : cases) {
    std::string text = "old";
    readTextFile((dir / c.path).string(), text);
    EXPECT_EQ(text, c.text) << c.path;
  }
}

TEST(TextFiles, WriteMapsWideCharactersToQuestionMarks) {
  TempDir dir;
  // U+1F600 must give one question mark, not one for each of its two UTF-16 units.
  std::string path = (dir / "out.txt").string();
  // U+00E9 fits a byte; U+20AC and U+1F600 (two UTF-16 units) do not.
  ASSERT_TRUE(writeTextFile(path, QString::fromUtf8("\xc3\xa9|\xe2\x82\xac|\xf0\x9f\x98\x80")));
  EXPECT_EQ(dir.read("out.txt"), "\xe9|?|?");

  // The old content has 25 characters, so without truncation 22 of them would follow "new".
  dir.write("long.txt", "a much longer old content");
  ASSERT_TRUE(writeTextFile((dir / "long.txt").string(), std::string_view("new")));
  EXPECT_EQ(dir.read("long.txt"), "new");

  EXPECT_FALSE(writeTextFile((dir / "no" / "such" / "x.txt").string(), std::string_view("x")));
}

TEST(TextFiles, ListFilesMatchesPlainFilesIgnoringCase) {
  TempDir dir;
  for (const char* name : {"MerovantUpdate2.zip", "merovantupdate10.ZIP", "MerovantUpdate1.zip.part",
                           "Other.zip", ".MerovantUpdateHidden.zip"})
    dir.write(name, "x");
  // The folder and the link both match the pattern by name, yet neither is a plain file, so
  // neither may be listed.
  fs::create_directory(dir / "MerovantUpdateDir.zip");
  fs::create_symlink(dir / "Other.zip", dir / "MerovantUpdateLink.zip");

  std::vector<std::string> names{"stale"};
  listFiles(dir.path().string(), "MEROVANTUPDATE*.zip", names);
  // Ignoring case, "1" sorts before "2". Plain byte order would put the capital "M" first.
  EXPECT_EQ(names, (std::vector<std::string>{"merovantupdate10.ZIP", "MerovantUpdate2.zip"}));

  listFiles((dir / "missing").string(), "*", names);
  EXPECT_TRUE(names.empty());

  test::ScopedCwd cwd(dir.path());
  // An empty folder name lists the working directory.
  listFiles("", "o*", names);
  EXPECT_EQ(names, (std::vector<std::string>{"Other.zip"}));
}

TEST(TextFiles, WildcardTable) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*", "", true},      {"*", "a", true},       {"a*c", "abbbc", true},  {"a*c", "abcd", false},
      {"A?C", "abc", true}, {"a?c", "ac", false},   {"*.zip", ".zip", true}, {"*x*y", "axxbxy", true},
      {"abc", "ABC", true}, {"abc", "abcd", false}, {"", "", true},          {"", "a", false},
  };
  // The pattern must cover the whole name: "a*c" fails on "abcd" because of the last letter.
  for (const Case& c : cases)
    EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}  // namespace
}  // namespace orv::updater

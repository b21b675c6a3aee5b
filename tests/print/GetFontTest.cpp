/*
 * Asks GETFONT for fonts by name and compares family, size, weight, slant and code page with a
 * fixed table. A name outside that table gets the default font and leaves a line in
 * "notFound.txt", which loggedNames splits back into names. The tests that provoke such lines
 * first move into a temporary directory, so the log they read holds their own calls and nothing
 * else. The code page comes from the shared pub values, which each test that checks it sets
 * beforehand.
 */
#include <gtest/gtest.h>

#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "print/GetFont.h"
#include "print/PrintFunctions.h"
#include "support/CallByName.h"
#include "support/TempDir.h"

namespace orv::print {
namespace {

// The names in "notFound.txt", one per line.
std::vector<std::string> loggedNames(const std::string& file) {
  // Each line ends with, or (as OUTPUT writes it) starts with, a line end.
  std::string text = file;
  // One line end goes, at the front or else at the back, but not both: "\r\nA\r\n" has to yield
  // "A" and an empty name, which a second cut would lose.
  if (text.starts_with("\r\n"))
    text.erase(0, 2);
  else if (text.ends_with("\r\n"))
    text.resize(text.size() - 2);
  std::vector<std::string> names;
  // Tests the file and not the trimmed text: a file of one line end is one empty name, an empty
  // file is none.
  if (file.empty()) return names;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    names.push_back(text.substr(start, end - start));
  // The rest counts even when it is empty; the last row of kRows, the empty name, is found this
  // way.
  names.push_back(text.substr(start));
  return names;
}

struct Row {
  const char* name;
  double height;
  double width;
  // Not to be derived from the name: "7.Arial" is bold and "7.Arial Fett" is not.
  bool bold;
  bool italic;
  bool listed;  // false: the default font and a line in notFound.txt
};

// The whole table, the letter-case rule and the names that only look alike.
const Row kRows[] = {
    {"5.Arial", 22, 8, false, false, true},
    {"7.Arial", 18, 8, true, false, true},
    {"7.Arial Fett", 18, 8, false, false, true},
    {"8.Arial", 28, 12, false, false, true},
    {"8.ARIAL", 28, 12, false, false, true},
    {"8.aRiAl", 28, 12, false, false, true},
    {"8.Arial Fett", 32, 14, true, false, true},
    {"10.Arial", 40, 14, false, false, true},
    {"10.Arial Fett", 42, 16, true, false, true},
    {"12.Arial", 48, 18, false, false, true},
    {"12.Arial Fett", 52, 20, true, false, true},
    {"14.Arial Fett", 54, 20, true, false, true},
    {"16.Arial", 64, 24, false, false, true},
    {"16.Arial Fett", 64, 24, true, false, true},
    {"16.Arial Fett Kursiv", 70, 24, true, true, true},
    {"20.Arial Fett", 120, 40, true, false, true},
    {"35.Arial Fett", 150, 60, true, false, true},
    {"40.Arial Fett", 170, 70, true, false, true},
    {"47.Arial Fett", 200, 80, true, false, true},
    {"60.Arial", 350, 150, false, false, true},
    {"8.Arial ", 38, 16, false, false, false},
    {"8 Arial", 38, 16, false, false, false},
    {"9.Arial Fett", 38, 16, false, false, false},
    {"16.Arial Kursiv Fett", 38, 16, false, false, false},
    {"", 38, 16, false, false, false},
};

TEST(GetFont, EveryRowAndTheNamesOutsideTheTable) {
  test::TempDir dir;
  // Has to stand before the first GETFONT, since the log is read from this directory.
  test::ScopedCwd cwd(dir.path());
  ScopedPub values;
  values->nPubCodePage = 852;
  std::vector<std::string> expectedLog;
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::string("name \"") + row.name + "\"");
    const auto font = GETFONT(row.name);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->familyName, "Arial");
    EXPECT_EQ(font->height, row.height);
    EXPECT_EQ(font->width, row.width);
    EXPECT_EQ(font->bold, row.bold);
    EXPECT_EQ(font->italic, row.italic);
    EXPECT_EQ(font->codePage, 852);
    if (!row.listed) expectedLog.push_back(row.name);
  }
  // Each name outside the table as given, once per call, in call order.
  EXPECT_EQ(loggedNames(dir.read("notFound.txt")), expectedLog);
}

TEST(GetFont, EachCallMakesANewFontInTheCodePageOfTheMoment) {
  ScopedPub values;
  values->nPubCodePage = 850;
  const auto first = GETFONT("8.Arial");
  // The first font is still held here and must keep 850. "8.Arial" is in the table, so this test
  // writes no log and needs no directory.
  values->nPubCodePage = 866;
  const auto second = GETFONT("8.Arial");
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->codePage, 850);
  EXPECT_EQ(second->codePage, 866);
}

TEST(GetFont, ByName) {
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  platform::FunctionRegistry registry;
  registerPrintFunctions(registry);
  // Builds a check that reads one member of the returned object and gives its printed form, such
  // as ".T." for true.
  auto member = [](const char* name) {
    return [name](const platform::Value& result, const std::vector<platform::Value>&) {
      return test::shown(platform::getMember(result, name).value);
    };
  };
  test::runNamedCalls(registry, {
                                    {"GETFONT", {"16.Arial Fett Kursiv"}, "O:PrintFont"},
                                    {"GETFONT", {"16.Arial Fett Kursiv"}, "70", member("height")},
                                    {"GETFONT", {"16.Arial Fett Kursiv"}, ".T.", member("italic")},
                                    {"GETFONT", {"Courier"}, "16", member("width")},
                                });
  // Four calls, one line: the three for the listed name leave nothing in the log.
  EXPECT_EQ(loggedNames(dir.read("notFound.txt")), std::vector<std::string>{"Courier"});
}

}  // namespace
}  // namespace orv::print

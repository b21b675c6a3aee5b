#include <gtest/gtest.h>

#include <string>

#include "catalogue/zu6/Zu6InputCheck.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

using catalogue::Zu6Field;
using catalogue::Zu6FileEntry;
using catalogue::Zu6Record;
using catalogue::zu6::checkZu6Files;
using catalogue::zu6::Zu6Defect;

// A head file that is fine, and one record kind whose line is
// CODE(4) QTY(N 5,2) DAY(D 8) PRICE1(7) NOTE(6).
std::vector<Zu6FileEntry> entries() {
  Zu6FileEntry head{"HEAD.DAT", Zu6Record::Head, {{"FNAME", 'C', 4, "NAME"}}, "HEAD", "", {}};
  Zu6FileEntry data{"DATA.DAT",
                    Zu6Record::LensPrice,
                    {{"CODE", 'C', 4, "CODE"},
                     {"QTY", 'N', 5, "QTY", 2},
                     {"DAY", 'D', 8, "DAY"},
                     {"PRICE1", 'C', 7, "PRICE1"},
                     {"NOTE", 'C', 6, "NOTE"}},
                    "DATA",
                    "",
                    {}};
  return {head, data};
}

TEST(Zu6InputCheckTest, FindsTheFirstBrokenLineAndField) {
  struct Case {
    const char* line;
    Zu6Defect defect;
    const char* field;
  };
  const Case cases[] = {
      {"AB  12.5020260101000295000note ", Zu6Defect::None, ""},
      {"AB  -1.5 20240229-000010N", Zu6Defect::None, ""},  // last field's blanks dropped, leap day
      {"AB       00000000       N", Zu6Defect::None, ""},  // blanks and the empty date
      {"AB   3.00        0000100", Zu6Defect::None, ""},   // a blank last text field dropped whole
      {"AB   3.00        ", Zu6Defect::ShortLine, ""},     // ends before its price
      {"", Zu6Defect::ShortLine, ""},
      {"AB  1,50020260101000295000note ", Zu6Defect::BadNumber, "QTY"},
      {"AB  1.2.320260101000295000note ", Zu6Defect::BadNumber, "QTY"},
      {"AB      -20260101000295000note ", Zu6Defect::BadNumber, "QTY"},
      {"AB  12.502026010100029.5note ", Zu6Defect::BadNumber, "PRICE1"},
      {"AB  12.5020270229000295000note ", Zu6Defect::BadDate, "DAY"},
      {"AB  12.5020261301000295000note ", Zu6Defect::BadDate, "DAY"},
      {"AB  12.50 2026011000295000note ", Zu6Defect::BadDate, "DAY"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("head.dat", "NAME\r\n");
    dir.write("DATA.DAT", std::string("AB  1.00 20260101000100000x\r\n") + c.line + "\r\n");
    const auto fault = checkZu6Files(dir.path(), entries());
    EXPECT_EQ(fault.defect, c.defect) << c.line;
    if (c.defect == Zu6Defect::None) continue;
    EXPECT_EQ(fault.fileName, "DATA.DAT") << c.line;
    EXPECT_EQ(fault.line, 2) << c.line;
    EXPECT_EQ(fault.field, c.field) << c.line;
  }
}

// The head lines the export writes: name and value, trailing blanks gone.
TEST(Zu6InputCheckTest, HeadLinesWithoutTrailingBlanks) {
  TempDir dir;
  dir.write("HEAD.DAT", "version                       6.9.3 Ext\r\nmanufacturer-code             LUM");
  Zu6FileEntry head{"HEAD.DAT",
                    Zu6Record::Head,
                    {{"FNAME", 'C', 30, "NAME"}, {"FVALUE", 'C', 200, "DESCR"}, {"INFOTYPE", 'C', 1, ""}},
                    "HEAD",
                    "",
                    {}};
  EXPECT_EQ(checkZu6Files(dir.path(), {head}).defect, Zu6Defect::None);
}

// What senders write at line ends, and a good file cut at every byte: a
// file is taken whole or refused, never read as fewer records.
TEST(Zu6InputCheckTest, LineEndsAndCutFiles) {
  // Each exactly as long as its fields.
  const std::string first = "AB  1.00 20260101000100000x   ";
  const std::string last = "CD  12.5020260101000295000note";
  struct Case {
    std::string text;
    Zu6Defect defect;
    long line;
  };
  const Case ends[] = {
      {first + "\r\n" + last + "\r\n", Zu6Defect::None, 0},
      {first + "\n" + last + "\n", Zu6Defect::None, 0},      // LF alone
      {first + "\r\n" + last + "\n", Zu6Defect::None, 0},    // mixed
      {first + "\n" + last, Zu6Defect::None, 0},             // the last line without its end
      {first + "\r" + last + "\r", Zu6Defect::LoneCr, 1},    // CR alone
      {first + "\r\n" + last + "\r", Zu6Defect::LoneCr, 2},  // cut between CR and LF
      {first + "\r\n\r\n" + last + "\r\n", Zu6Defect::ShortLine, 2},
  };
  for (const Case& c : ends) {
    TempDir dir;
    dir.write("HEAD.DAT", "NAME\r\n");
    dir.write("DATA.DAT", c.text);
    const auto fault = checkZu6Files(dir.path(), entries());
    EXPECT_EQ(fault.defect, c.defect) << c.text;
    EXPECT_EQ(fault.line, c.line) << c.text;
  }
  // Cut inside the last record: refused, with either line end. Cut at a
  // line end a file is a whole file of fewer records; the archive's own
  // check finds that cut.
  for (const char* end : {"\r\n", "\n"}) {
    const std::string whole = first + end + last + end;
    const std::size_t lastStart = first.size() + std::string(end).size();
    for (std::size_t cut = lastStart + 1; cut < lastStart + last.size(); ++cut) {
      TempDir dir;
      dir.write("HEAD.DAT", "NAME\r\n");
      dir.write("DATA.DAT", whole.substr(0, cut));
      const auto fault = checkZu6Files(dir.path(), entries());
      EXPECT_TRUE(fault.defect == Zu6Defect::ShortLine || fault.defect == Zu6Defect::CutLine) << cut;
      EXPECT_EQ(fault.line, 2) << cut;
    }
  }
  // Head lines end after their value; the last one may lack its line end.
  TempDir dir;
  dir.write("HEAD.DAT", "NAME\nNA");
  EXPECT_EQ(checkZu6Files(dir.path(), entries()).defect, Zu6Defect::None);
}

TEST(Zu6InputCheckTest, ALineWithAnEarlierLinesKey) {
  auto rows = [](std::initializer_list<std::pair<const char*, const char*>> lines) {
    platform::Array out;
    for (const auto& [code, note] : lines)
      out.push_back(
          platform::Value::newArray({platform::Value(code), platform::Value(1.0), platform::Value(""),
                                     platform::Value(""), platform::Value(note)}));
    return out;
  };
  std::vector<Zu6FileEntry> files = entries();
  files[1].alias = "DATA";
  files[1].keys = {1, 2};
  struct Case {
    platform::Array data;
    long line, firstLine;
  };
  const Case cases[] = {
      {rows({{"AB", "x"}, {"CD", "x"}}), 0, 0},   {rows({{"AB", "x"}, {"CD", "x"}, {"AB", "y"}}), 3, 1},
      {rows({{"AB  ", "x"}, {"AB", "y"}}), 2, 1},  // trailing blanks do not count
      {rows({{"ab", "x"}, {"AB", "y"}}), 2, 1},    // nor letter case
      {rows({{" AB", "x"}, {"AB", "y"}}), 0, 0},
  };
  for (const Case& c : cases) {
    const auto fault = catalogue::zu6::findSameKey(files, {platform::Array(), c.data});
    EXPECT_EQ(fault.defect, c.line ? Zu6Defect::SameKey : Zu6Defect::None) << c.line;
    EXPECT_EQ(fault.line, c.line);
    EXPECT_EQ(fault.firstLine, c.firstLine);
    if (c.line) {
      EXPECT_EQ(fault.fileName, "DATA.DAT");
    }
  }
  // A file without a table of its own has no key to repeat.
  files[1].alias.clear();
  EXPECT_EQ(catalogue::zu6::findSameKey(files, {platform::Array(), cases[1].data}).defect, Zu6Defect::None);
}

// The extension rows an import makes share the table with the delivered
// ones: a made row with a delivered row's key, or two made rows of one key.
TEST(Zu6InputCheckTest, ExtensionRowsMadeFromOtherFilesKeepTheirKeysApart) {
  using platform::Value;
  auto row = [](std::initializer_list<const char*> fields) {
    platform::Array a;
    for (const char* f : fields) a.emplace_back(std::string(f));
    return Value::newArray(std::move(a));
  };
  std::vector<Zu6FileEntry> files(4);
  files[0] = {"EXTENSION.DAT", Zu6Record::Extension, {}, "EXT", "zu6_extension", {1, 2, 3, 4}};
  files[1] = {"ORDEROPTIONS.DAT", Zu6Record::OrderOptions, {}, "", "", {}};
  files[2] = {"CODESUBSTITUTION.DAT", Zu6Record::CodeSubstitution, {}, "", "", {}};
  files[3] = {"PRODUCTGROUP.DAT", Zu6Record::ProductGroup, {}, "", "", {}};
  const platform::Array ext = {row({"GRP", "000007", "", "", "", "Brand"}),
                               row({"OOP", "SV15", "0", "0140"})};
  struct Case {
    const char* name;
    std::vector<platform::Array> rows;
    const char* file;
    long line, firstLine;
    const char* firstFile;
  };
  const Case cases[] = {
      {"apart",
       {ext, {row({"0", "PR15", "0140", "1"})}, {row({"L", "SV15", "L", "PR15"})}, {}},
       "",
       0,
       0,
       ""},
      {"order option delivered",
       {ext, {row({"0", "PR15", "0140", "1"}), row({"0", "sv15 ", "0140", "2"})}, {}, {}},
       "ORDEROPTIONS.DAT",
       2,
       2,
       "EXTENSION.DAT"},
      {"two code substitutions",
       {ext, {}, {row({"L", "SV15", "L", "PR15"}), row({"L", "SV15", "L", "PR15", "X"})}, {}},
       "CODESUBSTITUTION.DAT",
       2,
       1,
       ""},
      // Codes given by the file.
      {"one group twice",
       {ext, {}, {}, {row({"0", "SV15", "A", "G1"}), row({"0", "SV15", "B", "G1"})}},
       "PRODUCTGROUP.DAT",
       2,
       1,
       ""},
      {"groups apart",
       {ext, {}, {}, {row({"0", "SV15", "A", "G1"}), row({"0", "SV15", "B", "G2"})}},
       "",
       0,
       0,
       ""},
      // Codes the import gives: one per name, a "GRP" row's code for its name.
      {"names apart",
       {ext, {}, {}, {row({"0", "SV15", "A", ""}), row({"0", "SV15", "Brand", ""})}},
       "",
       0,
       0,
       ""},
      {"one name twice",
       {ext, {}, {}, {row({"0", "SV15", "A", ""}), row({"0", "SV15", "A ", ""})}},
       "PRODUCTGROUP.DAT",
       2,
       1,
       ""},
  };
  for (const Case& c : cases) {
    const auto fault = catalogue::zu6::findSameKey(files, c.rows);
    EXPECT_EQ(fault.defect, c.line ? Zu6Defect::SameKey : Zu6Defect::None) << c.name;
    EXPECT_EQ(fault.fileName, c.file) << c.name;
    EXPECT_EQ(fault.line, c.line) << c.name;
    EXPECT_EQ(fault.firstLine, c.firstLine) << c.name;
    EXPECT_EQ(fault.firstFile, c.firstFile) << c.name;
  }
}

TEST(Zu6InputCheckTest, OnlyTheHeadFileMustBeThere) {
  TempDir dir;
  EXPECT_EQ(checkZu6Files(dir.path(), entries()).defect, Zu6Defect::MissingHead);
  dir.write("HEAD.DAT", "NAME\r\n");
  EXPECT_EQ(checkZu6Files(dir.path(), entries()).defect, Zu6Defect::None);
}

}  // namespace
}  // namespace orv::test

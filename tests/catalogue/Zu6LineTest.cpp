/*
 * Checks how ZU6 text becomes rows of values and goes back to text, first for single lines, then
 * for texts and files, then for whole sets. Several tests build a small field list on the spot, so
 * that positions can be counted by hand, while others take the real lists from the dictionary. A
 * row carries no field names: value and field are matched by index, so a row has to be written
 * with the list it was read with. The set tests work one level up, where files are found in a
 * directory, header lines are sorted into entries and a 6.9.1 set is converted in place.
 */
#include <gtest/gtest.h>

#include <random>

#include "catalogue/Zu6Line.h"
#include "catalogue/Zu6Set.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "support/TempDir.h"

namespace orv::catalogue {
namespace {

using platform::Array;
using platform::Value;

// The dictionaries are static because a reference into them is returned; each is built once and
// lives until the program ends.
const Zu6Fields& listOf(Zu6Layout layout, Zu6Record r) {
  static const Zu6Dictionary base = zu6Dictionary(Zu6Layout::Base, {});
  static const Zu6Dictionary v610 = zu6Dictionary(Zu6Layout::V610, {});
  return (layout == Zu6Layout::Base ? base : v610)[r];
}

// Position p, counted from 1, holds the last digit of p, so digits(12) is "123456789012" and a
// field read from a shifted place shows a different text.
std::string digits(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('0' + (i + 1) % 10);
  return s;
}

TEST(Zu6Line, A112CharacterRangeLineInBothLayouts) {
  const std::string line = digits(110) + "AB";
  const Array base = readZu6Line(line, listOf(Zu6Layout::Base, Zu6Record::LensRange));
  ASSERT_EQ(base.size(), 30u);
  EXPECT_EQ(base[29].text(), "AB");  // STMINDM, characters 111 and 112
  // The line ends at character 112, where the base layout ends too, so the three fields that 6.10
  // appends have nothing to read. They must still be in the row, as empty texts.
  const Array v610 = readZu6Line(line, listOf(Zu6Layout::V610, Zu6Record::LensRange));
  ASSERT_EQ(v610.size(), 33u);
  for (size_t i = 0; i < 30; ++i) EXPECT_TRUE(v610[i].identical(base[i])) << i;
  for (size_t i = 30; i < 33; ++i) EXPECT_EQ(v610[i].text(), "") << i;

  // A 6.10 line read with the base layout: the base fields, the rest ignored.
  const Array longer = readZu6Line(line + "45VD", listOf(Zu6Layout::Base, Zu6Record::LensRange));
  for (size_t i = 0; i < 30; ++i) EXPECT_TRUE(longer[i].identical(base[i])) << i;
  // The four extra characters are gone after reading, so the base layout writes back 112
  // characters, not 116.
  EXPECT_EQ(writeZu6Line(longer, listOf(Zu6Layout::Base, Zu6Record::LensRange)), line);
}

// Bad input never stops the reader; each field gets what stands there.
TEST(Zu6Line, ShortAndDamagedLinesGiveWhatStandsThere) {
  // By position: code 1 to 4, day 5 to 12, amount 13 to 18, and the memo from 19 on, up to its "~"
  // or for at most 10 characters.
  const Zu6Fields fields = {{"CODE", 'C', 4, "CODE"},
                            {"DAY", 'D', 8, "DAY"},
                            {"AMOUNT", 'N', 6, "AMOUNT", 2},
                            {"NOTE", 'M', 10, "NOTE"}};
  struct Case {
    const char* name;
    std::string line;
    const char *code, *day;
    double amount;
    const char* note;
  };
  // A number is read as far as it makes sense: " -2.5x" gives -2.5, "  1,5" stops at the comma and
  // gives 1, "abc" gives 0. In the line with the comma the amount has only five of its six
  // characters, which is no error either.
  const Case cases[] = {
      {"empty line", "", "", "", 0, ""},
      {"ends inside the code", "AB", "AB", "", 0, ""},
      {"ends inside the date", "ABCD2024", "ABCD", "2024", 0, ""},
      {"no-date date", "ABCD00000000  1.50", "ABCD", "        ", 1.5, ""},
      {"date with letters", "ABCD2024AB01 -2.5x", "ABCD", "2024AB01", -2.5, ""},
      {"number without digits", "ABCD20240101abc   note~", "ABCD", "20240101", 0, "note"},
      {"number with a comma", "ABCD20240101  1,5", "ABCD", "20240101", 1, ""},
      {"memo without ~ reads its width", "ABCD20240101     1abcdefghijklmnop", "ABCD", "20240101", 1,
       "abcdefghij"},
      {"NUL and control bytes", std::string("A\0\tD", 4) + "20240101     1\x01~", "", "20240101", 1,
       "\x01"},  // the code is checked below: it holds a NUL
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Array row = readZu6Line(c.line, fields);
    ASSERT_EQ(row.size(), 4u);
    // The expected code is a C string and would end at its first NUL, so the line holding one is
    // compared with a string of explicit length 4.
    if (c.line.find('\0') == std::string::npos)
      EXPECT_EQ(row[0].text(), c.code);
    else
      EXPECT_EQ(row[0].text(), std::string("A\0\tD", 4));
    // A day stays text and is not checked as a date: "2024" keeps its four characters and
    // "2024AB01" its letters. Only eight zeros change, into eight blanks.
    EXPECT_EQ(row[1].text(), c.day);
    ASSERT_TRUE(row[2].isNumber());
    EXPECT_EQ(row[2].number(), c.amount);
    EXPECT_EQ(row[3].text(), c.note);
  }
}

TEST(Zu6Line, MemosEndAtTildeAndKeepTheirLineBreaks) {
  const Zu6Fields fields = {{"A", 'M', 10, "A"}, {"B", 'M', 10, "B"}};
  // The "~" counts before the width: "one#CRLF#two" has 12 characters and is read whole although
  // the field is 10 wide. The second memo has no "~", so it takes 10 characters and "xyz" is
  // dropped.
  const Array row = readZu6Line("one#CRLF#two~0123456789xyz", fields);
  EXPECT_EQ(row[0].text(), "one\r\ntwo");
  EXPECT_EQ(row[1].text(), "0123456789");

  // "#CRLF#" stands for a line break, so a memo that holds this very text is stored with "-CRLF-"
  // instead. Both directions must agree, or the text would come back as a line break.
  const std::string stored = "a -CRLF- b~x#CRLF#y~";
  const Array escaped = readZu6Line(stored, fields);
  EXPECT_EQ(escaped[0].text(), "a #CRLF# b");
  EXPECT_EQ(escaped[1].text(), "x\r\ny");
  EXPECT_EQ(writeZu6Line(escaped, fields), stored);
  // Written memos are trimmed, and empty ones are a bare "~".
  EXPECT_EQ(writeZu6Line({Value("  x  "), Value()}, fields), "x~~");
}

TEST(Zu6Line, WritingFormatsEachTypeToItsWidth) {
  const Zu6Fields fields = {{"C", 'C', 4, "C"},    {"D", 'D', 8, "D"},    {"E", 'D', 8, "E"},
                            {"N", 'N', 6, "N", 2}, {"W", 'N', 4, "W", 1}, {"T", 'N', 5, "T", 0},
                            {"X", 'C', 3, "X"}};
  // The double nearest to -1.005 lies slightly closer to zero, so plain binary rounding would give
  // -1.00; the expected -1.01 demands rounding on the decimal value. 12345.0 with one decimal
  // needs seven characters and has four.
  const Array row = {Value("toolong"), Value(platform::Date()), Value(platform::Date::fromYmd(2026, 3, 14)),
                     Value(-1.005),    Value(12345.0),          Value("  42"),
                     Value()};
  // Cut text, blank empty date, yyyymmdd, rounded number, asterisks where it
  // does not fit, a number from text, blanks for a missing value.
  EXPECT_EQ(writeZu6Line(row, fields), "tool        20260314 -1.01****   42   ");
  // A row shorter than the field list still fills every position.
  EXPECT_EQ(writeZu6Line({Value("AB")}, fields).size(), 4u + 8 + 8 + 6 + 4 + 5 + 3);
}

TEST(Zu6Line, TextsSplitAtCrLfOnly) {
  const Zu6Fields fields = {{"CODE", 'C', 3, "CODE"}, {"N", 'N', 2, "N", 0}};
  EXPECT_TRUE(readZu6Text("", fields).empty());
  // The empty second line counts as a record, and so does the last one, which has no line end.
  const Array rows = readZu6Text("AAA 1\r\n\r\nB\rB 2\r\nCCC 3", fields);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ((*rows[1].array())[0].text(), "");
  EXPECT_EQ((*rows[1].array())[1].number(), 0);
  EXPECT_EQ((*rows[2].array())[0].text(), "B\rB");  // a lone CR is a character
  EXPECT_EQ((*rows[3].array())[1].number(), 3);
  // A closing CR LF ends the last record and does not open an empty one after it.
  EXPECT_EQ(readZu6Text("AAA 1\r\n", fields).size(), 1u);
  // A number read from nothing is 0 and is written as one.
  EXPECT_EQ(writeZu6Text(rows, fields), "AAA 1\r\n    0\r\nB\rB 2\r\nCCC 3\r\n");
}

// Senders end lines with CR LF or with LF alone: the records are the same.
TEST(Zu6Line, LfAloneEndsALineAsCrLfDoes) {
  const Zu6Fields fields = {{"CODE", 'C', 3, "CODE"}, {"N", 'N', 2, "N", 0}};
  const Array crlf = readZu6Text("AAA 1\r\nBBB 2\r\nCCC 3\r\n", fields);
  ASSERT_EQ(crlf.size(), 3u);
  // The texts cover LF throughout, and both kinds mixed in one text, with and without a final line
  // end.
  for (const char* text : {"AAA 1\nBBB 2\nCCC 3\n", "AAA 1\nBBB 2\r\nCCC 3", "AAA 1\r\nBBB 2\nCCC 3\r\n"}) {
    const Array rows = readZu6Text(text, fields);
    ASSERT_EQ(rows.size(), crlf.size()) << text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ((*rows[i].array())[0].text(), (*crlf[i].array())[0].text()) << text;
      EXPECT_EQ((*rows[i].array())[1].number(), (*crlf[i].array())[1].number()) << text;
    }
  }
}

TEST(Zu6Line, FilesAreAnsiOutsideAndOemInside) {
  test::TempDir dir;
  const Zu6Fields fields = {{"DESCR", 'C', 6, "DESCR"}};
  dir.write("X.DAT",
            "Gr\xFC"
            "n  \r\n");  // "Grün" in the ANSI page 1252
  // Reading converts to the OEM page and keeps the trailing blanks, as the field is returned at
  // its full width of 6.
  const Array rows = readZu6File(dir / "X.DAT", fields);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ((*rows[0].array())[0].text(), platform::ansiToOem("Gr\xFC"
                                                              "n  "));
  EXPECT_EQ((*rows[0].array())[0].text(), "Gr\x81n  ");  // OEM 850
  ASSERT_TRUE(writeZu6File(dir / "Y.DAT", rows, fields));
  EXPECT_EQ(dir.read("Y.DAT"),
            "Gr\xFC"
            "n  \r\n");
  // A missing file reads like an empty one, so a caller cannot tell the two apart by the rows; a
  // failed write is reported by false.
  EXPECT_TRUE(readZu6File(dir / "MISSING.DAT", fields).empty());
  EXPECT_FALSE(writeZu6File(dir / "NO" / "SUCH" / "Z.DAT", rows, fields));
}

// Whatever bytes a line holds, every record kind reads it and writes a line
// that keeps every field at its place.
TEST(Zu6Line, AnyBytesReadAndWriteBackToTheRecordWidth) {
  // The fixed seed repeats the same lines on every run, so a failure can be reproduced.
  std::mt19937 random(20260314);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 300);
  for (Zu6Layout layout : {Zu6Layout::Base, Zu6Layout::V610}) {
    for (const Zu6FileEntry& e : zu6DataFiles(layout, zu6FrameSettings("NEW", "12", ""))) {
      SCOPED_TRACE(e.fileName);
      const bool memo = e.fields.back().type == 'M';
      for (int i = 0; i < 200; ++i) {
        std::string line(static_cast<size_t>(length(random)), ' ');
        for (char& c : line) c = static_cast<char>(byte(random));
        const Array row = readZu6Line(line, e.fields);
        ASSERT_EQ(row.size(), e.fields.size());
        const std::string written = writeZu6Line(row, e.fields);
        if (!memo) {
          ASSERT_EQ(written.size(), zu6FixedWidth(e.fields));
          continue;
        }
        // The fixed part keeps its width; what follows are memos, each ended by "~".
        ASSERT_GE(written.size(), zu6FixedWidth(e.fields));
        // Random bytes need not survive unchanged, since a numeric field turns them into a number.
        // Memos are therefore compared after a second reading, against the trimmed text, because
        // writing trims them.
        const Array again = readZu6Line(written, e.fields);
        for (size_t f = 0; f < e.fields.size(); ++f) {
          if (e.fields[f].type != 'M') continue;
          ASSERT_EQ(again[f].text(), platform::allTrim(row[f].text())) << f;
        }
      }
    }
  }
}

TEST(Zu6Set, FilesMatchWithoutCaseAndTheHeaderTakesItsLines) {
  test::TempDir dir;
  // A header line is the name in 30 characters, the value in 200 and a closing "1", 231 in all.
  const auto head = [](std::string_view name, std::string_view value) {
    return platform::padR(name, 30) + platform::padR(value, 200) + "1\r\n";
  };
  // The lines stand in no special order, one name is unknown and one comes twice: the unknown one
  // is dropped and the first "manufacturer-code" wins.
  dir.write("Head.dat", head("comment", "made up") + head("Unknown-name", "dropped") +
                            head("manufacturer-code", "LUM") + head("version", "6.9.3") +
                            head("manufacturer-code", "second line loses"));
  dir.write("lenstype.DAT", "SV15  Single\r\n");
  dir.write("BASECURVE.DAT", "ignored in the base layout\r\n");
  dir.write("NOTES.TXT", "not a catalogue file\r\n");
  Zu6Set set = readZu6Set(dir.path(), "6.9.3", {});
  ASSERT_EQ(set.files.size(), 17u);
  EXPECT_TRUE(set.present[0]);
  EXPECT_FALSE(set.present[1]);
  EXPECT_EQ(set.rowsOf(Zu6Record::LensType)->size(), 1u);
  // A null pointer means that the layout has no such record kind, even though BASECURVE.DAT is in
  // the directory. The same file is read below with the 6.10 layout.
  EXPECT_EQ(set.rowsOf(Zu6Record::BaseCurve), nullptr);
  EXPECT_EQ(set.headerValue("manufacturer-code"), "LUM");
  // The entry keeps the value at its full 200 characters; headerValue returns it trimmed.
  EXPECT_EQ(set.header[kZu6HeaderManufacturer].value, platform::padR("LUM", 200));
  EXPECT_EQ(set.headerValue("version"), "6.9.3");
  EXPECT_EQ(set.headerValue("comment"), "made up");
  EXPECT_EQ(set.headerValue("city"), "");
  // The conversion applies to version 6.9.1 alone and returns false for this 6.9.3 set.
  EXPECT_FALSE(convertZu6From691(set));

  Zu6Set v610 = readZu6Set(dir.path(), "6.10", {});
  EXPECT_EQ(v610.rowsOf(Zu6Record::BaseCurve)->size(), 1u);
  // A directory that does not exist still gives the complete file list of the layout, with an
  // empty header value.
  Zu6Set none = readZu6Set(dir / "missing", "6.10", {});
  EXPECT_EQ(none.files.size(), 20u);
  EXPECT_EQ(none.headerValue("version"), "");
}

TEST(Zu6Set, A691SetMovesMinimumDiametersAndOpensCombinationsToEveryColour) {
  // The set is built by hand in the order its parts depend on: the file list first, then one row
  // list and one present flag per file, since rowsOf is dereferenced below.
  Zu6Set set;
  set.files = zu6DataFiles(Zu6Layout::Base, {}, &set.header);
  set.rows.resize(set.files.size());
  set.present.assign(set.files.size(), true);
  // The blanks around the version must not keep the conversion from recognising it.
  set.header[kZu6HeaderVersion].value = " 6.9.1 ";
  const auto& d = zu6Dictionary(Zu6Layout::Base, {});
  auto row = [](const Zu6Fields& f, const std::string& line) {
    return Value::newArray(readZu6Line(line, f));
  };
  // Characters 133 to 136 hold two fields of two characters, 37 and 38: "65" and "20" for the
  // first lens. They are expected in fields 28 and 29 of its first range.
  const std::string typeA = platform::padR("AAAAAA", 132) + "6520";
  const std::string typeB = platform::padR("BBBBBB", 132) + "5510";
  *set.rowsOf(Zu6Record::LensType) = {row(d[Zu6Record::LensType], typeA), row(d[Zu6Record::LensType], typeB)};
  *set.rowsOf(Zu6Record::LensRange) = {row(d[Zu6Record::LensRange], "AAAAAA6500"),
                                       row(d[Zu6Record::LensRange], "AAAAAA7000"),
                                       row(d[Zu6Record::LensRange], "CCCCCC6500")};
  *set.rowsOf(Zu6Record::Combination) = {row(d[Zu6Record::Combination], "AAAAAA1OPT001")};

  ASSERT_TRUE(convertZu6From691(set));
  const Array& ranges = *set.rowsOf(Zu6Record::LensRange);
  EXPECT_EQ((*ranges[0].array())[28].text(), "65");
  EXPECT_EQ((*ranges[0].array())[29].text(), "20");
  EXPECT_EQ((*ranges[1].array())[28].text(), "");  // only the first range of the lens
  EXPECT_EQ((*ranges[2].array())[28].text(), "");  // a lens without type keeps its range
  // Both types lose the two values, also BBBBBB, which has no range to receive them.
  for (const Value& t : *set.rowsOf(Zu6Record::LensType)) {
    EXPECT_EQ((*t.array())[37].text(), "");
    EXPECT_EQ((*t.array())[38].text(), "");
  }
  EXPECT_EQ((*(*set.rowsOf(Zu6Record::Combination))[0].array())[5].text(), "***");
}

}  // namespace
}  // namespace orv::catalogue

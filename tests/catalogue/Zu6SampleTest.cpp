// The sample catalogue that the generator in tests/tools writes with its own
// field widths, read through the program's dictionary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "catalogue/Zu6Line.h"
#include "catalogue/Zu6Set.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "util/FixedWidthFile.h"

namespace orv::catalogue {
using util::FILETOARRAY;
using util::SPLIT;

namespace {

using platform::Array;

const std::filesystem::path kSample = ORV_ZU6_SAMPLE;

// Binary mode keeps each CR LF as it stands in the file, which the byte comparison needs.
std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

const std::string& text(const Array& row, size_t i) { return row.at(i).text(); }

class Zu6Sample : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so every test reads the sample afresh
  // and cannot see changes made by another.
  Zu6Set set = readZu6Set(kSample, "6.9.3", {});
  // Valid only for record kinds of the base layout; for others rowsOf returns null, which is why
  // the 6.10 test below reads a set of its own.
  const Array& rows(Zu6Record r) { return *set.rowsOf(r); }
};

TEST_F(Zu6Sample, EveryFileHasTheWidthsOfItsLayoutAndWritesBackToTheSameBytes) {
  for (size_t i = 0; i < set.files.size(); ++i) {
    const Zu6FileEntry& e = set.files[i];
    SCOPED_TRACE(e.fileName);
    ASSERT_TRUE(set.present[i]);
    ASSERT_FALSE(set.rows[i].empty());
    const std::string bytes = bytesOf(kSample / e.fileName);
    const bool memo = e.fields.back().type == 'M';
    // The widths are measured on the raw bytes, independently of the reader, which would accept a
    // short line silently. A line with memos has no fixed length, but must reach the fixed part
    // and end with "~".
    for (const std::string& line : SPLIT(bytes, "\r\n")) {
      if (memo) {
        EXPECT_GE(line.size(), zu6FixedWidth(e.fields));
        EXPECT_EQ(line.back(), '~');
      } else {
        EXPECT_EQ(line.size(), zu6FixedWidth(e.fields));
      }
    }
    for (const platform::Value& r : set.rows[i]) EXPECT_EQ(r.array()->size(), e.fields.size());
    // Rows hold OEM text while the file is ANSI, so the written text is converted before
    // comparing.
    EXPECT_EQ(platform::oemToAnsi(writeZu6Text(set.rows[i], e.fields)), bytes);
  }
}

// The program's general fixed-width reader is a second reader of the same
// files: both must see the same values.
TEST_F(Zu6Sample, TheGeneralFixedWidthReaderAgrees) {
  for (size_t i = 0; i < set.files.size(); ++i) {
    const Zu6FileEntry& e = set.files[i];
    SCOPED_TRACE(e.fileName);
    Array other;
    // Both readers take their widths from the same dictionary, so a wrong width there would not
    // show here; the test above measures the lines themselves.
    FILETOARRAY(other, (kSample / e.fileName).string(), *toValue(e.fields).array());
    ASSERT_EQ(other.size(), set.rows[i].size());
    for (size_t r = 0; r < other.size(); ++r) {
      const Array& a = *other[r].array();
      const Array& b = *set.rows[i][r].array();
      ASSERT_EQ(a.size(), b.size());
      for (size_t f = 0; f < a.size(); ++f)
        EXPECT_TRUE(a[f].identical(b[f])) << "row " << r << " field " << f;
    }
  }
}

TEST_F(Zu6Sample, HoldsOneSupplierWithEveryKindOfProduct) {
  EXPECT_EQ(set.headerValue("manufacturer-code"), "LUM");
  EXPECT_EQ(set.headerValue("version"), "6.9.3");
  // The literal is split because "d" is a hexadecimal digit and would otherwise be taken into the
  // \x81 escape.
  EXPECT_EQ(set.headerValue("city"),
            "S\x81"
            "dstadt");  // OEM 850 inside the program

  // Sets drop repeated values, so the comparisons ask which values occur, not how often.
  std::set<std::string> groups, materials, codes;
  for (const auto& t : rows(Zu6Record::LensType)) {
    groups.insert(text(*t.array(), 4));
    materials.insert(text(*t.array(), 9));
    codes.insert(text(*t.array(), 0));
  }
  EXPECT_EQ(groups, (std::set<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(materials, (std::set<std::string>{"1", "2", "3", "4"}));
  // Every range and price belongs to a lens type of the set.
  for (Zu6Record r : {Zu6Record::LensRange, Zu6Record::LensPrice, Zu6Record::LensGeo})
    for (const auto& row : rows(r)) EXPECT_TRUE(codes.count(text(*row.array(), 0))) << text(*row.array(), 0);

  // One individually computed lens: its individual key and the key's type.
  const Array& ext = rows(Zu6Record::Extension);
  // Stops the test here if rows are missing, because the next lines index rows 0 and 1.
  ASSERT_GE(ext.size(), 2u);
  EXPECT_EQ(text(*ext[0].array(), 0) + text(*ext[0].array(), 1) + text(*ext[0].array(), 2), "YUZPRIN16I  ");
  EXPECT_EQ(platform::allTrim(text(*ext[1].array(), 5)), "ZUWLUM");

  // Option kinds: coating, tint, hard, clean and UV each present.
  std::set<size_t> kinds;
  // A column counts once any option has a number above 0 in it, so the five kinds may be spread
  // over several rows.
  for (const auto& o : rows(Zu6Record::Options))
    for (size_t col : {9u, 10u, 12u, 13u, 14u})
      if (platform::leadingNumber(text(*o.array(), col)) > 0) kinds.insert(col);
  EXPECT_EQ(kinds.size(), 5u);
  EXPECT_FALSE(rows(Zu6Record::OptionsColor).empty());
  EXPECT_FALSE(rows(Zu6Record::Combination).empty());

  const Array& frame = *rows(Zu6Record::Frame).at(0).array();
  EXPECT_EQ(frame.size(), 47u);
  // Here "#CRLF#" stays in the value as literal text, while the package description below contains
  // a real line break.
  EXPECT_EQ(text(frame, 45), "INFO#SEP#PRICE;89.00#REPLACEPRICE;45.00#CRLF#NOTE#SEP#sample frame");
  EXPECT_EQ(frame[24].number(), 142.5);  // CIRCR
  const Array& pack = *rows(Zu6Record::Package).at(0).array();
  EXPECT_EQ(text(pack, 23), "Frame LF-1001 with two lenses\r\nSingle 1.5, anti-reflective");
}

TEST_F(Zu6Sample, ReadWithThe610LayoutTheAppendedFieldsAreEmpty) {
  Zu6Set v610 = readZu6Set(kSample, "6.10", {});
  for (Zu6Record r : {Zu6Record::BaseCurve, Zu6Record::OrderOptionsRange, Zu6Record::OrderOptionsNames})
    EXPECT_TRUE(v610.rowsOf(r)->empty());
  // The sample lines end before fields 41 to 44, so these must be present but empty. The three
  // record kinds without a file likewise give empty lists, not null.
  for (const auto& t : *v610.rowsOf(Zu6Record::LensType)) {
    ASSERT_EQ(t.array()->size(), 45u);
    for (size_t i = 41; i < 45; ++i) EXPECT_EQ(text(*t.array(), i), "");
  }
}

}  // namespace
}  // namespace orv::catalogue

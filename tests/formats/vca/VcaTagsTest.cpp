/*
 * Pins down how values are read from the text of a VCA record: single labels with a side picked,
 * status and message lines, the checksum line, and cells of a table of rows. Most tests call the
 * functions directly on literal records. The last one goes through a FunctionRegistry filled by
 * registerVcaFunctions, where arguments are matched by position alone.
 */
#include <gtest/gtest.h>

#include "formats/vca/VcaTags.h"

using namespace orv::formats::vca;

TEST(VcaTags, ValuesBySide) {
  const std::string rec = "REQ=FIL\r\nCIRC=150.25;151.50\r\nJOB=4711\r\n";
  struct Case {
    const char* label;
    const char* side;
    const char* want;
  };
  // A value without ";" belongs to both sides, so JOB gives 4711 for "L" too.
  const Case cases[] = {
      {"CIRC", "L", "151.50"},
      {"CIRC", "R", "150.25"},
      {"CIRC", "", "150.25;151.50"},
      {"CIRC", "B", "150.25;151.50"},
      {"JOB", "L", "4711"},
      {"REQ", "", "FIL"},
      {"NONE", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(VQ_GETVCATAG(rec, c.label, c.side), c.want) << c.label << c.side;
}

TEST(VcaTags, LabelMustStartALine) {
  // DBC= first occurs as the tail of ADBC=.
  EXPECT_EQ(VQ_GETVCATAG("JOB=1\r\nADBC=9\r\nDBC=3\r\n", "DBC"), "3");
  EXPECT_EQ(VQ_GETVCATAG("JOB=1\r\nADBC=9\r\n", "DBC"), "");
  // At the first or second character (after FS) it is taken as it stands.
  EXPECT_EQ(VQ_GETVCATAG("\x1cJOB=7\r\nX=1", "JOB"), "7");
  EXPECT_EQ(VQ_GETVCATAG("JOB=7", "JOB"), "7");
}

TEST(VcaTags, LineEndsAndRecordEnd) {
  const char* variants[] = {"A=1\nB=2\nC=3", "A=1\rB=2\rC=3", "A=1\r\nB=2\r\nC=3"};
  for (const char* v : variants) {
    EXPECT_EQ(VQ_GETVCATAG(v, "B"), "2") << v;
    EXPECT_EQ(VQ_GETVCATAG(v, "C"), "3") << v;
  }
  // The explicit length of 13 keeps the zero byte and "junk" in the string; a plain literal would
  // end at the zero. The value must stop there.
  EXPECT_EQ(VQ_GETVCATAG(std::string("A=1\r\nC=3\0junk", 13), "C"), "3");
}

TEST(VcaTags, StatusAndMessageLines) {
  const std::string rec =
      "JOB=1\r\nXSTATUS=B;ok both\r\nXSTATUS=L;left\r\nXSTATUS=R;right\r\nMESG=one\r\nMESG=two\r\n";
  // Lines are collected from the end of the record backwards. The "B" line applies to both sides
  // and comes back with the side asked for; the "L" line is left out.
  EXPECT_EQ(VQ_GETVCATAG(rec, "XSTATUS", "R"), "XSTATUS=R;right\r\nXSTATUS=R;ok both\r\n");
  EXPECT_EQ(VQ_GETVCATAG(rec, "MESG"), "MESG=two\r\nMESG=one\r\n");
  EXPECT_EQ(VQ_GETVCATAG("JOB=1\r\nMESG=x\r\n", "XSTATUS", "R"), "");
}

TEST(VcaTags, CrcLine) {
  EXPECT_EQ(crc16Ccitt("123456789"), 0x31C3u);  // CRC-16/XMODEM check value
  const std::string rec = "REQ=FIL\r\nJOB=1\r\n";
  // Without the second argument no checksum line is made, and a record of nothing but white space
  // gives none even with it.
  EXPECT_EQ(VQ_GETVCACRC(rec), "");
  EXPECT_EQ(VQ_GETVCACRC(" \r\n\t", true), "");
  std::string line = VQ_GETVCACRC(rec, true);
  EXPECT_EQ(line, "CRC=" + std::to_string(crc16Ccitt(rec)) + "\r\n");
  // A leading FS byte is not part of the checksum, so the line is the same.
  EXPECT_EQ(VQ_GETVCACRC("\x1c" + rec, true), line);
}

TEST(VcaTags, IgcTags) {
  const std::vector<std::vector<std::string>> table = {
      {"SPH", "1.25", "-0.5"}, {"CYL", "2"}, {"AX ", "9", "8"}};
  // "L" takes the third cell, otherwise the second. A row without a third cell gives an empty
  // text, not the right value. Names must match whole, blanks included, so neither "SP" nor "AX"
  // finds a row.
  EXPECT_EQ(VQ_GetIGCTag(table, "SPH", "L"), "-0.5");
  EXPECT_EQ(VQ_GetIGCTag(table, "SPH"), "1.25");
  EXPECT_EQ(VQ_GetIGCTag(table, "CYL", "L"), "");
  EXPECT_EQ(VQ_GetIGCTag(table, "SP"), "");
  EXPECT_EQ(VQ_GetIGCTag(table, "AX"), "");
}

#include "formats/vca/VcaFunctions.h"
#include "platform/runtime/FunctionRegistry.h"

// Each name with its arguments in their documented order: a swapped pair
// changes the result.
TEST(VcaTags, ByName) {
  orv::platform::FunctionRegistry registry;
  registerVcaFunctions(registry);
  using orv::platform::Value;
  const std::string rec = "REQ=FIL\r\nCIRC=150.25;151.50\r\n";
  const Value table = Value::newArray({Value::newArray({"SPH", "1.25", "-0.5"})});
  struct Case {
    const char* name;
    std::vector<Value> args;
    std::string want;
  };
  const Case cases[] = {
      {"VQ_GETVCATAG", {rec, "CIRC", "L"}, "151.50"},
      {"VQ_GETVCATAG", {rec, "CIRC"}, "150.25;151.50"},
      {"VQ_GETVCACRC", {rec, true}, "CRC=" + std::to_string(crc16Ccitt(rec)) + "\r\n"},
      {"VQ_GETVCACRC", {rec}, ""},
      {"VQ_GetIGCTag", {table, "SPH", "L"}, "-0.5"},
  };
  for (const Case& c : cases) {
    orv::platform::ArgList args;
    for (const Value& v : c.args) args.add(v);
    auto r = registry.call(c.name, args);
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
    EXPECT_EQ(r.value.text(), c.want) << c.name;
  }
}

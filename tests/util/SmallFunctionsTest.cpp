/*
 * Pins the results of small text, number and code helpers with literal inputs, many of them edge
 * cases such as empty text or missing parts. The tests do not build on each other; the version
 * test sets a program-wide version resource before each call and clears it at the end.
 */
#include <gtest/gtest.h>

#include "util/Barcode.h"
#include "util/FixedWidthFile.h"
#include "util/Interpolation.h"
#include "util/SideCodePorts.h"
#include "util/TextUtil.h"

using namespace orv;
using Strings = std::vector<std::string>;

TEST(Split, Pieces) {
  struct Case {
    const char* text;
    const char* sep;
    Strings want;
  };
  // One empty piece at the end is dropped, while empty pieces at the front or in the middle are
  // kept; so ";" gives one empty piece and an empty text gives none.
  const Case cases[] = {
      {"", ";", {}},
      {"abc", ";", {"abc"}},
      {"a;b;", ";", {"a", "b"}},
      {";a", ";", {"", "a"}},
      {"a;;b", ";", {"a", "", "b"}},
      {";", ";", {""}},
      {"x<>y<>z", "<>", {"x", "y", "z"}},
      {"aXa", "x", {"aXa"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SPLIT(c.text, c.sep), c.want) << c.text;
}

TEST(Interpolation, TwoAndFourPoints) {
  InterpolationPoint a{1, 0, 10, 20}, b{3, 0, 30, 60}, t{2, 7, 0, 0};
  EXPECT_TRUE(VQ_2POINTINTERPOLATION("P", a, b, t));
  EXPECT_EQ(t, (InterpolationPoint{2, 7, 20, 40}));
  // Beyond the second point the line is continued, not clamped: (5-1)/(3-1) = 2, so 10 + 2*20 = 50
  // and 20 + 2*40 = 100.
  t = {5, 0, 0, 0};
  VQ_2POINTINTERPOLATION("K", a, b, t);
  EXPECT_EQ(t, (InterpolationPoint{5, 0, 50, 100}));
  // Equal first coordinates: along the second, whatever the target's first is.
  InterpolationPoint b2{1, 4, 30, 60};
  t = {9, 1, 0, 0};
  VQ_2POINTINTERPOLATION("P", a, b2, t);
  EXPECT_EQ(t, (InterpolationPoint{9, 1, 15, 30}));

  InterpolationPoint c1{0, 0, 0, 0}, c2{0, 10, 10, 100}, c3{10, 0, 20, 200}, c4{10, 10, 30, 300},
      m{5, 5, 0, 0};
  // Along the second coordinate the pairs give 5 and 25 for the first value; halfway between them
  // is 15.
  EXPECT_TRUE(VQ_4POINTINTERPOLATION("P", c1, c2, c3, c4, m));
  EXPECT_EQ(m, (InterpolationPoint{5, 5, 15, 150}));
}

TEST(TextUtil, EscapeRoundTrip) {
  EXPECT_EQ(VQ_ESCAPE("ab\r\ncd"), "ab<CR><LF>cd");
  EXPECT_EQ(VQ_ESCAPE("ab\r\ncd", "N"), "ab<13><10>cd");
  EXPECT_EQ(VQ_ESCAPE("a\tb"), "a<TAB>b");
  EXPECT_EQ(VQ_ESCAPE("\r\n"), "");  // blank
  // The length is needed because the text holds a NUL, at which a plain C string would end.
  std::string withNul("x\0y\x1f", 4);
  EXPECT_EQ(VQ_ESCAPE(withNul), "x<NUL>y<US>");
  for (const char* mode : {"C", "N"}) EXPECT_EQ(VQ_UNESCAPE(VQ_ESCAPE(withNul, mode), mode), withNul);
  EXPECT_EQ(VQ_UNESCAPE("a<CR>b"), "a\rb");
}

TEST(TextUtil, DataFromField) {
  EXPECT_EQ(GETDATAFROMFIELD("_A#1;_EXT#two", "_EXT", "#", ";"), "two");
  EXPECT_EQ(GETDATAFROMFIELD("_A#1;_EXT#two;", "_A", "#", ";"), "1");
  // The default separators are the other way round: a semicolon after the tag and # after the
  // value.
  EXPECT_EQ(GETDATAFROMFIELD("TAG;v#", "TAG"), "v");
  // A longer tag that ends in the searched one is another entry.
  EXPECT_EQ(GETDATAFROMFIELD("X_EXT#bad;_EXT#good", "_EXT", "#", ";"), "good");
  EXPECT_EQ(GETDATAFROMFIELD("X_EXT#bad", "_EXT", "#", ";"), "");
  EXPECT_EQ(GETDATAFROMFIELD("", "_EXT", "#", ";"), "");
  EXPECT_EQ(GETDATAFROMFIELD("a;b", " ", "#", ";"), "");
}

TEST(TextUtil, ConvertCheckDate) {
  // The result is a number of the form yyyymmddhhmm, with 0000 when no time is given and 0 when
  // the text is no date.
  EXPECT_EQ(CONVERTCHECKDATE("080321", "DDMMYY"), 202103080000.0);
  EXPECT_EQ(CONVERTCHECKDATE("0803211530", "DDMMYY"), 202103081530.0);
  EXPECT_EQ(CONVERTCHECKDATE(" 20210308 "), 202103080000.0);
  EXPECT_EQ(CONVERTCHECKDATE("202103081530"), 202103081530.0);
  EXPECT_EQ(CONVERTCHECKDATE(""), 0.0);
  EXPECT_EQ(CONVERTCHECKDATE("abc"), 0.0);
}

TEST(TextUtil, CallStackLists) {
  std::string s = CALLSTACK();
  EXPECT_NE(s.find("(0)\r\n"), std::string::npos);
}

TEST(Barcode, LuhnCheckDigit) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The last digit is replaced by the check digit. Doubling starts at the leftmost digit: 120
  // gives 1*2 + 2 = 4, so 6 completes the ten. A doubled 6 counts as 1 + 2.
  const Case cases[] = {{"40", "42"}, {"4560", "4564"}, {"120", "126"}, {"350", "359"}, {"7", "0"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(CALCCHECKSUMLUHN(c.in), c.out) << c.in;
}

TEST(CodeCheck, CheckAndRepair) {
  std::string code = " ab-1 ";
  EXPECT_FALSE(CHECKVQRCODE(code));
  EXPECT_EQ(code, " ab-1 ");
  EXPECT_TRUE(CHECKVQRCODE(code, true));
  EXPECT_EQ(code, "AB-1");
  code = "A #B";
  // Repair reports success for blanks at the ends and lower case, but still returns false when it
  // had to drop characters inside.
  EXPECT_FALSE(CHECKVQRCODE(code, true));
  EXPECT_EQ(code, "AB");
  code = "";
  EXPECT_TRUE(CHECKVQRCODE(code));
  code = "X_+-9";
  EXPECT_TRUE(CHECKVQRCODE(code));
}

#include "platform/VersionResource.h"
#include "util/VersionText.h"

TEST(VersionText, Parts) {
  platform::setVersionResource({{"ProductName", " Orvessa "},
                                {"FileVersion", "1.2.3"},
                                {"ProductVersion", "01.02.2020 - 1.5.0 - b12"}});
  EXPECT_EQ(
      GETVERSIONINFO(),
      "ProductName: Orvessa | FileVersion: 1.2.3 | ProductVersion: 1.5.0 | Build: b12 | Date: 01.02.2020 ");
  platform::setVersionResource({{"ProductVersion", "2.0"}});
  EXPECT_EQ(GETVERSIONINFO(), " | ProductVersion: 2.0");
  // Two parts are read as date and version, three as date, version and build, a single one as the
  // version.
  platform::setVersionResource({{"ProductName", "X"}, {"ProductVersion", "2020 - 2.0"}});
  EXPECT_EQ(GETVERSIONINFO(), "ProductName: X | ProductVersion: 2.0 | Date: 2020 ");
  platform::setVersionResource({});
  EXPECT_EQ(GETVERSIONINFO(), "");
}

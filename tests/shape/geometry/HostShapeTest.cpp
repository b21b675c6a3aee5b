// Host shape texts checked line by line against their layouts, and the
// 36-point shape through the converter by name.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/HostShape.h"
#include "shape/geometry/Shapes.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::shape::geometry {
namespace {

using namespace orv::shape::geometry::test;
using platform::Value;

// The lines of a text whose every line ends with CR LF.
std::vector<std::string> lines(const std::string& text) {
  // An empty text gives an empty vector and passes the check below, so callers that index the
  // result need to know its size first.
  std::vector<std::string> out;
  std::size_t from = 0;
  // The search resumes two characters on, past the CR LF. For "a\r\nb\r\n" the ends are found at 1
  // and 4 and from stops at 6, the size of the text. A remainder without CR LF is not added as a
  // line.
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    out.push_back(text.substr(from, at - from));
  // A non-fatal check: it marks the test as failed but still returns the lines found so far.
  EXPECT_EQ(from, text.size()) << "text does not end with CR LF";
  return out;
}

// The 360 input points come down to 36. With two lines for each point after six head lines, the
// text has 6 + 2 * 36 = 78 lines.
TEST(HostShape, FreeFormBlockOf36Points) {
  HostShapeFields f;
  f.startAngle = "12.5";
  const std::vector<std::string> l = lines(hostShapeText("HFF", circle(360, 25), f));
  // Fatal on purpose, since the fixed indices below would read past the end of a shorter vector.
  ASSERT_EQ(l.size(), 78u);
  const std::vector<std::string> head{"[Rand]",       "VersatzX=0.00", "VersatzY=0.00",
                                      "Typ=Freiform", "Punkte=36",     "Winkel=12.50"};
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 6), head);
  // Point k starts at index 6 + 2 * (k - 1), so point 35 is at 74. The numbering begins at 10° and
  // ends at 360°, so the radius at 0° appears as the last point, not the first.
  EXPECT_EQ(l[6], "W1=10.00");
  EXPECT_EQ(l[7], "V1=25.00");
  EXPECT_EQ(l[74], "W35=350.00");
  EXPECT_EQ(l[75], "V35=25.00");
  EXPECT_EQ(l[76], "W36=360.00");
  EXPECT_EQ(l[77], "V36=25.00");
}

TEST(HostShape, FixedWidthLayouts) {
  // The first FRK line carries date and time. The clock has to stay fixed until the expected line
  // is built too, because that line calls today() itself.
  platform::ScopedClock clock(platform::Date::fromYmd(2026, 3, 4), 9, 5, 7);
  HostShapeFields f;
  f.side = "L";
  f.label = "  JOB12  ";
  f.lensType = "3";
  // Lengths are written as rounded tenths in these layouts: 1.26 becomes 13, -2.5 becomes -25 and
  // the radius 24.56 becomes 246.
  f.decentration = {1.26, -2.5};
  f.startAngle = "90";
  const std::vector<std::string> frk = lines(hostShapeText("FRK", circle(128, 24.56), f));
  // Four head lines, 128 points and a closing point at 360.0, which repeats the first radius, make
  // 133.
  ASSERT_EQ(frk.size(), 133u);
  // The label is cut to seven characters and keeps its leading blanks; side "L" is written as 1.
  EXPECT_EQ(frk[0],
            "  JOB12  R/L=1    FsNr=00000    " + platform::dateToText(platform::today()) + "    09:05:07");
  EXPECT_EQ(frk[1], "     4    ! Gleitsichtglas");
  EXPECT_EQ(frk[2], "    13    ! X-Dez.");
  EXPECT_EQ(frk[3], "   -25    ! Y-Dez.");
  EXPECT_EQ(frk[4], "   246    !  0.0");
  EXPECT_EQ(frk[5], "   246    !  2.8");
  // The step is 360 / 128 = 2.8125°, so the last point before the closing one lies at 127 * 2.8125
  // = 357.1875, printed as 357.2.
  EXPECT_EQ(frk[131], "   246    !357.2");
  EXPECT_EQ(frk[132], "   246    !360.0");

  const std::vector<std::string> frm = lines(hostShapeText("FRM", circle(128, 24.56), f));
  // Two head lines and 128 points. Unlike FRK, this layout has no closing point at 360°.
  ASSERT_EQ(frm.size(), 130u);
  EXPECT_EQ(frm[0], "  JOB12  1");
  EXPECT_EQ(frm[1], "  90  Startwinkel");
  EXPECT_EQ(frm[2], " 246    0.0");
  EXPECT_EQ(frm[129], " 246  357.2");
}

// The a-umlaut is the single byte 84 of the OEM code page, written as an escape so that the
// comparison does not depend on the encoding of the source. The escape ends at the "r", which is
// no hex digit.
TEST(HostShape, LensTypeLinesInTheOemCodePage) {
  struct Case {
    const char* lensType;
    const char* line;
  };
  // An empty type counts like "1". "1 2" does as well, while "12" without the blank gives the
  // fourth kind.
  const Case cases[] = {
      {"0", "     1    ! Einst\x84rkenglas"},    {"1", "     2    ! Mehrst\x84rkenglas"},
      {"2", "     2    ! Mehrst\x84rkenglas"},   {"", "     2    ! Mehrst\x84rkenglas"},
      {"1 2", "     2    ! Mehrst\x84rkenglas"}, {"12", "     4    ! Gleitsichtglas"},
  };
  for (const Case& c : cases) {
    HostShapeFields f;
    f.lensType = c.lensType;
    EXPECT_EQ(lines(hostShapeText("FRK", circle(36, 20), f))[1], c.line) << c.lensType;
  }
}

// A value too large for its column is replaced by the largest that fits, since a wider field would
// shift whatever follows it on the line.
TEST(HostShape, FieldsNeverWidenAndEmptyShapesGiveNoText) {
  HostShapeFields f;
  // One million is 10,000,000 tenths, too long for six columns. The sign takes one of them, which
  // leaves five nines for the negative value.
  f.decentration = {1.0e6, -1.0e6};
  f.label = "A-VERY-LONG-LABEL";
  const std::vector<std::string> frk = lines(hostShapeText("FRK", circle(36, 1500), f));
  EXPECT_EQ(frk[0].substr(0, 13), "A-VERY-  R/L=");
  EXPECT_EQ(frk[2], "999999    ! X-Dez.");
  EXPECT_EQ(frk[3], "-99999    ! Y-Dez.");
  EXPECT_EQ(frk[4], " 15000    !  0.0");
  const std::vector<std::string> frm = lines(hostShapeText("FRM", circle(36, 1500), f));
  // The same 15000 tenths fit the six columns of FRK but not the four of FRM, so here the radius
  // is capped at 9999.
  EXPECT_EQ(frm[2], "9999    0.0");
  const std::vector<std::string> hff = lines(hostShapeText("HFF", circle(36, 1500), f));
  EXPECT_EQ(hff[7], "V1=999.99");
  for (const char* format : {"HFF", "FRK", "FRM"}) EXPECT_EQ(hostShapeText(format, {}, f), "") << format;
  EXPECT_EQ(hostShapeText("XYZ", circle(36, 20), f), "");
  EXPECT_EQ(hostShapeText("", circle(36, 20), f), "");
}

// Classes and functions have registries of their own, and both are filled before the first call by
// name.
TEST(HostShape, ByName) {
  platform::registerClass<formats::vca::VCA_Header>();
  platform::registerClass<formats::vca::VCA_Side>();
  platform::FunctionRegistry registry;
  registerHostShapeFunctions(registry);
  const platform::EvalResult fro = registry.call(
      "GENERATEHOSTSHAPE", {"FRO", "L", "", "", Value::newArray({}), shapeValue(circle(72, 20)), ""});
  ASSERT_TRUE(fro.ok()) << fro.error;
  // The 72 points given come out as 360, the count in this line. Radii are written in hundredths,
  // so 20 appears as 2000 in the check below.
  EXPECT_EQ(fro.value.text().substr(0, fro.value.text().find("\r\n")), "TRCFMT=1;360;E;L;F");
  EXPECT_NE(fro.value.text().find("R=2000;2000"), std::string::npos);
  const platform::EvalResult hff =
      registry.call("GENERATEHOSTSHAPE", {"HFF", "R", "", "", Value(), shapeValue(circle(36, 20)), 45.0});
  // The start angle may also be passed as a number; it is printed with two decimals like the text
  // "12.5" above.
  EXPECT_EQ(lines(hff.value.text())[5], "Winkel=45.00");
  // With no arguments at all the call gives an empty text, as it does for a shape that is not a
  // list.
  EXPECT_EQ(registry.call("GENERATEHOSTSHAPE", {}).value.text(), "");
  EXPECT_EQ(registry.call("GENERATEHOSTSHAPE", {"HFF", "R", "", "", Value(), "no shape", ""}).value.text(),
            "");

  // A converter without tracer data: every sector stays empty.
  const Value converter(std::make_shared<tracer::VQ_TracerConvert>());
  const platform::EvalResult empty = registry.call("GENERATEVARNOLTSHAPE", {converter, "L", 1.0});
  ASSERT_TRUE(empty.ok()) << empty.error;
  // The list has its 36 entries even when there is nothing to put in them, so a caller can index
  // it by sector.
  ASSERT_EQ(empty.value.array()->size(), 36u);
  for (const Value& v : *empty.value.array()) EXPECT_TRUE(v.isNil());
}

}  // namespace
}  // namespace orv::shape::geometry

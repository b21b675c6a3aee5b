// The lens element's rules that read best as tables of small orders: the
// one thickness line, decentration signs, the curve block, the prism
// values, what writing leaves of the order, the lens-range lookup and the
// method by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <pugixml.hpp>

#include "LensFixture.h"
#include "config/IniObject.h"
#include "formats/b2boptic/B2bNumber.h"
#include "formats/b2boptic/B2bOpticFunctions.h"
#include "formats/b2boptic/B2bPrisms.h"
#include "order/Order_Side.h"
#include "platform/FieldCheck.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "tables/DbfTables.h"

using namespace orv;
using formats::b2boptic::PrismPair;

namespace {

// The script starts with an ordered right lens of diameter 65. Lines given by a test come after it
// and override it, so "R nDM1=60" replaces the 65. Output is for the right eye unless a "call
// side=L" line switches it.
class LensElement : public test::LensFixture {
 protected:
  // The element of a right side with lens SV15 and the given lines.
  std::string element(const std::string& lines) {
    return run("R lOrder=T\ncode R SV15 01\nR nDM1=65\n" + lines);
  }
};

// The two lists are matched differently: present holds text up to the end of a line, absent holds
// fragments that may stand nowhere in the element.
struct Rule {
  const char* what;
  const char* fixture;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

void check(const std::string& text, const Rule& r) {
  // The appended line end makes sure that nothing follows the expected text and that lines end in
  // CR LF. The start is not anchored, so an entry without leading blanks matches at any depth.
  for (const std::string& line : r.present)
    EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << r.what << ": missing " << line << "\n" << text;
  for (const std::string& line : r.absent)
    EXPECT_EQ(text.find(line), std::string::npos) << r.what << ": unexpected " << line << "\n" << text;
}

TEST_F(LensElement, SectionRules) {
  // At most one thickness line is expected. A drill hole with a seventh value comes first (3.1 in
  // the example), then centre before edge for safety flag S and edge before centre otherwise. Six
  // drill values leave that source empty. The remaining rows pin down which format, section or
  // flag lets a line appear.
  const Rule rules[] = {
      {"safety lens: centre before edge",
       "R cSafetyFlag=S\nR nMinCtr=2.2\nR nMinEdg=1.5\n",
       {R"(      <thickness reference="CENTER">2.2</thickness>)"},
       {"EDGE"}},
      {"other lens: edge before centre",
       "R nMinCtr=2.2\nR nMinEdg=1.5\n",
       {R"(      <thickness reference="EDGE">1.5</thickness>)"},
       {"CENTER"}},
      {"drill hole wins",
       "R cSafetyFlag=S\nR nMinCtr=2.2\ndrill R 1;2;3;4;5;6;3.1\n",
       {R"(      <thickness reference="DRILLHOLE">3.1</thickness>)"},
       {"CENTER"}},
      {"six values carry no thickness", "drill R 1;2;3;4;5;6\n", {}, {"<thickness"}},
      {"no thickness, tracer test",
       "ini LENS PROGRAM TAMSELTEST=YES\n",
       {R"(      <thickness reference="REDUCEWITHSHAPE">2.80</thickness>)"},
       {}},
      {"JQX without a thickness reduces",
       "call format=JQX read=F\nR lCTO=T\n",
       {"      <thicknessReduction>true</thicknessReduction>"},
       {}},
      {"left, INTL",
       "call side=L read=F\nL lOrder=T\nL nDM1=65\nL nDecentX=2\nL lDecentX=T\n",
       {"         <horizontal>-2.0</horizontal>"},
       {"<vertical>"}},
      {"left, TABO",
       "call side=L read=F section=S\nini IFACE S XMLDECENTTYPE=TABO\nL lOrder=T\nL nDM1=65\n"
       "L nDecentX=2\nL lDecentX=T\n",
       {"         <horizontal>2.0</horizontal>"},
       {}},
      {"value without its flag", "call read=F\nR nDecentY=1\n", {"      <decentration />"}, {"<vertical>"}},
      {"shape outside INTERNAL",
       "call read=F\nF lForm=T\nFR nDecX=1\nR nDecentX=2\nR lDecentX=T\n",
       {},
       {"decentration"}},
      {"shape in INTERNAL",
       "call format=INTERNAL read=F\nF lForm=T\nFR nDecX=1\nFR nDecY=-0.5\n",
       {"         <horizontal>1.0</horizontal>", "         <vertical>-0.5</vertical>"},
       {}},
      {"wish S, no base curve", "call read=F\nIR cBasecurve=S\n", {}, {"curve"}},
      {"wish F alone",
       "call read=F\nIR cBasecurve=F\n",
       {"      <curve>", "         <flat>true</flat>", "      </curve>"},
       {"baseCurve"}},
      {"wish with blanks is not compared trimmed",
       "call read=F\nIR cBasecurve=C \n",
       {"      <curve />"},
       {"moreCurved"}},
      {"distance without a height outside the list",
       "call read=F\nR nPD=31\nIR nCVD=13\n",
       {"<monocularCentrationDistance reference=\"FAR\">31.0</monocularCentrationDistance>"},
       {"<height"}},
      {"frame fit as a plain number",
       "call read=F\nI cType=QO5\nIR nFrameFit=2\n",
       {"   <frameFit>2</frameFit>"},
       {}},
      {"progression length yields to frame fit",
       "call read=F\nIR nProgLen=18\nIR nFrameFit=1\n",
       {},
       {"progressionLength"}},
      {"JQX edition and format keep the design lines",
       "call format=JQX read=F section=S\nini IFACE S XMLEXPERIMENTAL=YES\nini LENS CONFIGURATION TYPE=JQX\n"
       "I cType=KI2\nIR nDesignType=4\n",
       {"      <designType>4</designType>"},
       {"Individualtype", "Individualstring"}},
      {"experimental only when allowed", "call read=F\nI cType=KI2\nR cInkMask=X\n", {}, {"experimental"}},
  };
  for (const Rule& r : rules) {
    SCOPED_TRACE(r.what);
    // The rows share one fixture object, so everything a row may change is put back by hand before
    // the next. That includes side_, which the rows for the left eye switch to L.
    order_->clear();
    order_->cSupplier = "LUM";
    call_ = {};
    call_.lReadProduct = false;
    side_ = "R";
    // Several rows use a section named S. Unless the file is emptied, XMLDECENTTYPE=TABO from one
    // row would still apply to a later row with the same section.
    dir_.write("INTERFACE.INI", "");
    check(element(r.fixture), r);
    // These two settings are not in INTERFACE.INI, so emptying that file does not undo them.
    // Resetting after the check covers the last row as well.
    setting("PROGRAM", "TAMSELTEST", "NO");
    setting("CONFIGURATION", "TYPE", "");
  }
}

// Prisms are treated as vectors whose base is an angle in three digits. Combining 1 at 090 with 1
// at 000 gives the length sqrt(2) at 045. Splitting 2 at 045 gives 2 * cos 45 = 1.41 for each
// axis, and a negative part is expressed by base 180 or 270 with a positive power.
TEST(B2bPrisms, CombinedAndSplit) {
  struct Case {
    const char* what;
    PrismPair in;
    bool split;
    PrismPair out;
  } cases[] = {
      {"combined", {1, "090", 1, "000"}, false, {std::sqrt(2.0), "045", 0, ""}},
      {"one prism is not combined", {1, "090", 0, "   "}, false, {1, "090", 0, "   "}},
      {"split 045", {2, "045", 0, ""}, true, {1.41, "000", 1.41, "090"}},
      {"split 180: y rounds to 0", {2, "180", 0, ""}, true, {2, "180", 0, ""}},
      {"split 270", {2, "270", 0, ""}, true, {2, "270", 0, ""}},
      {"split of both prisms", {3, "180", 4, "270"}, true, {3, "180", 4, "270"}},
      {"nothing to split", {0, "   ", 0, "   "}, true, {0, "   ", 0, "   "}},
  };
  for (const Case& c : cases) {
    const PrismPair p =
        c.split ? formats::b2boptic::splitPrism(c.in) : formats::b2boptic::combinedPrism(c.in);
    // The tolerance is tight enough to tell 1.41 from 1.4142, so it also tests whether rounding
    // took place.
    EXPECT_NEAR(p.nPrism1, c.out.nPrism1, 1e-9) << c.what;
    EXPECT_EQ(p.cBase1, c.out.cBase1) << c.what;
    EXPECT_NEAR(p.nPrism2, c.out.nPrism2, 1e-9) << c.what;
    EXPECT_EQ(p.cBase2, c.out.cBase2) << c.what;
  }
}

// Prism values may be recombined for output, but the order must keep what was entered. If 1.41 at
// 045 were stored back, the next document would start from altered figures.
TEST_F(LensElement, WritingLeavesThePrescriptionAsItWas) {
  const std::string fixture =
      "call format=JQX read=F\nR nPrism1=1\nR cBase1=090\nR nPrism2=1\nR cBase2=000\n";
  const std::string first = element(fixture);
  // A reference, so the checks after the later writes see the side as it is then, not a copy from
  // before.
  const order::Order_Side& s = *order_->oSideR;
  EXPECT_EQ(s.nPrism1, 1);
  EXPECT_EQ(s.cBase1, "090");
  EXPECT_EQ(s.nPrism2, 1);
  EXPECT_EQ(s.cBase2, "000");
  // A second writing with the same call must give identical text, which shows that the first left
  // nothing behind that affects the output.
  EXPECT_EQ(formats::b2boptic::write_XML_B2B(*order_->oSideR, call_), first);
  call_.cXmlFormat = "QAY";
  formats::b2boptic::write_XML_B2B(*order_->oSideR, call_);
  EXPECT_EQ(s.nPrism1, 1);
  EXPECT_EQ(s.cBase2, "000");
}

// With VARNOLT, code DEV1 replaces the lens code when the diameter is missing from the lens-range
// table: 65 is listed and keeps its code, 60 is not and gets DEV1. If the table cannot be opened,
// nothing is known about the diameter and DEV1 must not appear.
TEST_F(LensElement, LensRangeOpenedWhenClosedAndNotGuessedWhenMissing) {
  const std::string varnolt = "call format=VARNOLT read=F\nini ORDER PRODUCT CODE_DEVDM=DEV1\n";
  const std::string devdm = "      <commercialCode>DEV1</commercialCode>";
  // Closed first, so that the following write has to open the table itself; the check after it
  // confirms that it did.
  tables::CLOSE_DBF_TABLE("LENSRANGE");
  EXPECT_EQ(element(varnolt).find(devdm), std::string::npos) << "65 is listed for SV15";
  EXPECT_TRUE(tables::dbfTableOpen("LensRange"));
  EXPECT_NE(element(varnolt + "R nDM1=60\n").find(devdm), std::string::npos);

  // The table has to be closed again before the path changes, otherwise the one still open would
  // answer and the missing directory would go unnoticed.
  tables::CLOSE_DBF_TABLE("LENSRANGE");
  setting("PATH", "PRODUCT", "MISSING\\");
  std::vector<std::string> logged;
  // The hook refers to the local list, so the previous hook must be restored before the list goes
  // out of scope.
  const auto saved = platform::setRuntimeLogHook([&](std::string_view l) { logged.emplace_back(l); });
  const std::string text = element(varnolt + "R nDM1=60\n");
  platform::setRuntimeLogHook(saved);
  EXPECT_EQ(text.find(devdm), std::string::npos);
  // Exactly one message is expected: the failure is reported, but not repeated within a single
  // element.
  EXPECT_EQ(
      std::count_if(logged.begin(), logged.end(),
                    [](const std::string& l) { return l.find("lens-range table") != std::string::npos; }),
      1);
}

// 100 and -10.0 need more places than their fields provide. The digits are kept in full, not
// replaced by asterisks, and each of the two numbers leaves one line in the log.
TEST_F(LensElement, TooWideNumbersKeepTheirDigitsAndAreLogged) {
  std::vector<std::string> logged;
  const auto saved = platform::setRuntimeLogHook([&](std::string_view l) { logged.emplace_back(l); });
  const std::string text = element("call read=F\nR nDM1=100\nR nDecentX=-10\nR lDecentX=T\n");
  platform::setRuntimeLogHook(saved);
  check(text,
        {"", "", {"         <physical>100</physical>", "         <horizontal>-10.0</horizontal>"}, {"*"}});
  EXPECT_EQ(logged.size(), 2u);
}

// The sides are damaged in memory, in ways that a script line would not produce. Missing parts may
// cost content, but the text must still parse with lens as its root.
TEST_F(LensElement, BadInputStillGivesAWellFormedElement) {
  struct Case {
    const char* what;
    std::function<void(order::Order_Side&)> change;
  } cases[] = {
      {"no code list", [](order::Order_Side& s) { s.aCode.reset(); }},
      {"empty code list", [](order::Order_Side& s) { s.aCode = std::make_shared<platform::Array>(); }},
      {"lens entry of the wrong kind", [](order::Order_Side& s) { (*s.aCode)[0] = platform::Value(7.0); }},
      {"product the catalogue lacks",
       [](order::Order_Side& s) {
         (*s.aCode)[0] = platform::Value::newArray({platform::Value("NOPE"), platform::Value("01")});
       }},
      {"no individual or shape side",
       [](order::Order_Side& s) {
         s.oIndividSide.reset();
         s.oFormSide.reset();
       }},
  };
  for (const Case& c : cases) {
    order_->clear();
    order_->cSupplier = "LUM";
    order::Order_Side& side = *order_->oSideR;
    side.lOrder = true;
    side.nDM1 = 65;
    // Applied last, so it damages a side that is otherwise ready to be written.
    c.change(side);
    call_ = {};
    // This format also consults the lens range, so the damaged code list is used for a lookup and
    // not just for the code element. lReadProduct stays at its default here, whereas other tests
    // switch it off.
    call_.cXmlFormat = "VARNOLT";
    const std::string text = formats::b2boptic::write_XML_B2B(side, call_);
    pugi::xml_document parsed;
    EXPECT_TRUE(parsed.load_string(text.c_str())) << c.what << "\n" << text;
    EXPECT_STREQ(parsed.first_child().name(), "lens") << c.what;
  }
}

TEST_F(LensElement, MethodByName) {
  platform::FunctionRegistry registry;
  formats::b2boptic::registerB2bOpticFunctions(registry);
  // Called to set up the order and the ini section; the text it returns is not used.
  run("R lOrder=T\ncode R SV15 01 XSV15\nR nDM1=65\nini IFACE B2B XMLPRISMCOMBINED=YES\n"
      "R nPrism1=1\nR cBase1=090\nR nPrism2=1\nR cBase2=000\n");
  auto iface = std::make_shared<config::TIniFile>("INTERFACE.INI");
  const platform::Value side(order_->oSideR);
  // version, format, read-product flag, code mode, section, settings
  const platform::EvalResult r =
      platform::callMethod(side, "write_XML_B2B",
                           {platform::Value("1.2.3"), platform::Value("KEMBRA"), platform::Value(false),
                            platform::Value("EXT"), platform::Value("B2B"), config::iniValue(iface)});
  ASSERT_TRUE(r.ok()) << r.error;
  const std::string text = r.value.text();
  // Shows that the arguments arrive in their places: mode EXT selects XSV15, the third item of the
  // code line, and section B2B with its combined prisms turns the bases 090 and 000 into 045.
  check(text, {"by name",
               "",
               {"   <commercialCode>XSV15</commercialCode>", "         <base>045</base>",
                "         <physical>65</physical>"},
               {"<elliptic>"}});
  // Arguments after the version may be left out, and a side that is not ordered gives an empty
  // text instead of an error.
  const platform::EvalResult notOrdered =
      platform::callMethod(platform::Value(order_->oSideL), "write_XML_B2B", {platform::Value("1.5.0")});
  ASSERT_TRUE(notOrdered.ok()) << notOrdered.error;
  EXPECT_EQ(notOrdered.value.text(), "");
}

}  // namespace

namespace {

// A value no file may hold is no measure of a lens: it is refused by where
// it stands (the document is not written), never sent as asterisks, "nan",
// "inf" or hundreds of digits.
TEST_F(LensElement, NumbersNoFileMayHoldAreRefused) {
  // Squaring 1e300 exceeds the range of a double and gives infinity. The list thus holds no
  // number, both infinities, a finite value far too large and one just past the limit.
  const double huge = 1e300;
  for (const double v : {std::nan(""), huge * huge, -huge * huge, huge, -1e15}) {
    SCOPED_TRACE(v);
    order_->clear();
    order_->cSupplier = "LUM";
    order::Order_Side& side = *order_->oSideR;
    side.lOrder = true;
    side.nDM1 = 65;
    (*side.aCode)[0] = platform::Value::newArray({platform::Value("SV15"), platform::Value("01")});
    side.nSphere = v;
    call_ = {};
    call_.lReadProduct = false;
    // Created anew for each value and before the write, so the refusal it reports belongs to this
    // value alone.
    const platform::FieldCheck check;
    const std::string text = formats::b2boptic::write_XML_B2B(side, call_);
    EXPECT_NE(check.refusal().find(" is no number to send"), std::string::npos) << check.refusal();
    // Refusing is not enough: the text that is still returned must not contain asterisks either.
    EXPECT_EQ(text.find("**"), std::string::npos) << text;
  }
  const platform::FieldCheck check;
  // Fixes the limit from both sides: fifteen digits still go out in full, 1e15 is refused. The
  // name passed in opens the message, which lets the reader find the value.
  EXPECT_EQ(formats::b2boptic::b2bPlain(-999999999999999.0, "test"), "-999999999999999");
  EXPECT_FALSE(check.refused());
  formats::b2boptic::b2bPlain(1e15, "test");
  EXPECT_EQ(check.refusal(), "test 1e+15 is no number to send");
}

// An element written only when its value is given is refused by its name when
// the value is no number at all, never left out.
TEST_F(LensElement, ElementsOnlyGivenValuesGoOutRefuseValuesNoFileMayHold) {
  using Set = void (*)(order::Order_Side&, double);
  // Each row pairs the name expected in the refusal with the field that feeds it. The lambdas
  // capture nothing and so convert to plain function pointers.
  const struct {
    const char* element;
    Set set;
  } fields[] = {
      {"addition", [](order::Order_Side& s, double v) { s.nAddition = v; }},
      {"prism power", [](order::Order_Side& s, double v) { s.nPrism1 = v; }},
      {"monocularCentrationDistance", [](order::Order_Side& s, double v) { s.nPD = v; }},
      {"height", [](order::Order_Side& s, double v) { s.nDH = v; }},
  };
  const double inf = std::numeric_limits<double>::infinity();
  // A test such as v > 0 is false for NaN and for minus infinity, so a writer that used it to
  // decide whether a value is given would silently drop both. Plus infinity would pass it and has
  // to be caught later.
  for (const auto& f : fields)
    for (const double v : {std::nan(""), -inf, inf}) {
      SCOPED_TRACE(std::string(f.element) + " " + std::to_string(v));
      order_->clear();
      order_->cSupplier = "LUM";
      order::Order_Side& side = *order_->oSideR;
      side.lOrder = true;
      side.nDM1 = 65;
      // Gives the prism row a base to go with its power; in the other rows the power stays as
      // cleared.
      side.cBase1 = "90";
      (*side.aCode)[0] = platform::Value::newArray({platform::Value("SV15"), platform::Value("01")});
      f.set(side, v);
      call_ = {};
      call_.lReadProduct = false;
      const platform::FieldCheck check;
      formats::b2boptic::write_XML_B2B(side, call_);
      // Position 0 is required, so the message must open with the element's name and not merely
      // mention it somewhere.
      EXPECT_EQ(check.refusal().find("the element " + std::string(f.element) + " "), 0u) << check.refusal();
      EXPECT_NE(check.refusal().find(" is no number to send"), std::string::npos) << check.refusal();
    }
}

}  // namespace

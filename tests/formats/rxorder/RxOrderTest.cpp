// The rxOrder document: golden files written by hand from the line tables,
// the number forms, escaping and UTF-8, the side methods by name, the file
// name and a failed write; every written document is checked by xmllint.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "EdiTestOrder.h"
#include "formats/rxorder/RxOrder.h"
#include "formats/xiq/XiqOrder.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/CodePage.h"
#include "platform/runtime/EvalError.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/Golden.h"
#include "support/RunTool.h"
#include "support/TempDir.h"

namespace orv::formats::rxorder {
namespace {

using formats::edifact::test::buildOrder;
using order::Order_Header;
using order::Order_Side;
using platform::Value;

// The peer: libxml2 finds the document well-formed.
::testing::AssertionResult wellFormed(const std::string& document) {
  // xmllint is given a file, so the document goes to a temporary folder first.
  test::TempDir dir;
  dir.write("doc.xml", document);
  // No schema is passed, so this checks only that the XML can be parsed. A wrong or misplaced
  // element would pass here; the golden comparison has to catch that.
  const test::ToolOutput out = test::runTool("/usr/bin/xmllint", {"--noout", (dir / "doc.xml").string()});
  if (!out.ok()) return ::testing::AssertionFailure() << "xmllint refused the document: " << out.err;
  return ::testing::AssertionSuccess();
}

class RxOrderGolden : public ::testing::TestWithParam<test::GoldenCase> {
 protected:
  // Runs before each case, and other tests in the program register too, so registering must bear
  // being repeated.
  void SetUp() override { registerRxOrderMethods(); }
};

TEST_P(RxOrderGolden, Matches) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  auto fixture = buildOrder(c.readInput());
  // rxOrderDocument returns the text without touching the disk, so no output folder is needed
  // here.
  const std::string document = rxOrderDocument(*fixture.order);
  // Both checks are EXPECT, so a case that differs from its golden file still reports whether it
  // is well-formed.
  EXPECT_TRUE(test::matchesGolden(document, c.expected));
  EXPECT_TRUE(wellFormed(document));
}

INSTANTIATE_TEST_SUITE_P(Cases, RxOrderGolden, ::testing::ValuesIn(test::goldenCases("formats/rxorder")),
                         test::goldenCaseName);

// Builds the smallest order the lens tests need: the right side ordered with one lens code in
// group 01. The extra lines are appended last, so they can add codes or change the side.
std::shared_ptr<Order_Header> rightLens(const std::string& extra = {}) {
  return buildOrder("R lOrder=T\ncode R SV1500 01 SV1500\n" + extra).order;
}

// Returns the whole line holding the first element whose name begins with the given text, with its
// indentation but without the line end. Matching is by prefix, so a short name could hit a longer
// one that stands earlier. "(none)" resembles no XML line, so a missing element fails the
// comparison visibly.
std::string lineOf(const std::string& text, const std::string& element) {
  const auto at = text.find("<" + element);
  if (at == std::string::npos) return "(none)";
  // On the first line rfind returns npos, and adding 1 wraps it to 0, the start of the text.
  const auto start = text.rfind('\n', at) + 1;
  return text.substr(start, text.find("\r\n", at) - start);
}

TEST(RxOrderLens, NumberAndCodeForms) {
  // Zero is not treated alike everywhere: a sphere of 0 is written as +0.00, a DM3 of 0 leaves its
  // element empty. The sign is taken after rounding, so -0.001 gives +0.00 and not -0.00. A code
  // in group 05 sets the uv attribute and does not appear as the coating text, and a side letter X
  // is written as left.
  struct Case {
    const char* lines;
    const char* element;
    const char* expected;
  } cases[] = {
      {"R nSphere=-2.25", "sphere", "      <sphere>-2.25</sphere>"},
      {"R nSphere=0", "sphere", "      <sphere>+0.00</sphere>"},
      {"R nSphere=-0.001", "sphere", "      <sphere>+0.00</sphere>"},
      {"R nCylinder=-0.5", "cyl", "      <cyl>-0.50</cyl>"},
      {"R nAddition=1.5", "addition", "      <addition>+1.50</addition>"},
      {"R nDM1=70", "blankSize", "      <blankSize>70</blankSize>"},
      {"R nDM1=70.5", "blankSize", "      <blankSize>70.5</blankSize>"},
      {"R nDM3=0", "uncutEllipticalHeight", "      <uncutEllipticalHeight></uncutEllipticalHeight>"},
      {"R nBasCurv=4.25", "baseCurve", "      <baseCurve>4.25</baseCurve>"},
      {"R cAxis= 5 ", "axis", "      <axis>5</axis>"},
      {"R cRL=X", "rxMerovant", "    <rxMerovant side=\"left\">"},
      {"code R TNT 02 TNT", "tint", "      <tint>TNT</tint>"},
      {"", "coating", "      <coating uv=\"no\"></coating>"},
      {"code R UV1 05 UV1\ncode R AR 03 AR", "coating", "      <coating uv=\"yes\">AR</coating>"},
  };
  for (const Case& c : cases) {
    auto order = rightLens(c.lines);
    EXPECT_EQ(lineOf(rxOrderLens(*order->oSideR), c.element), c.expected) << c.lines;
  }
}

// The prism's horizontal and vertical parts, worked out by hand: base 0 is
// nasal on the right eye (IN) and temporal on the left (OUT); two prisms
// add as vectors; 2.00 at 30 degrees is 1.73 horizontal and 1.00 up.
TEST(RxOrderLens, PrismsGoAsHorizontalAndVerticalPartsWithTheirDirections) {
  // The parts are written without a sign, since the direction word carries it. On the left eye,
  // 2.00 at 135 degrees has a horizontal part of -1.41, which is IN because base 0 is OUT there. A
  // part that rounds to 0.00, such as 0.004, loses both its value and its direction. 1.005 is
  // rounded as a decimal to 1.01, although its binary value lies slightly below.
  struct Case {
    const char* lines;
    const char* horizontal;
    const char* vertical;
  } cases[] = {
      {"", R"(<hPrism direction=""></hPrism>)", R"(<vPrism direction=""></vPrism>)"},
      {"R nPrism1=2\nR cBase1=0", R"(<hPrism direction="IN">2.00</hPrism>)",
       R"(<vPrism direction=""></vPrism>)"},
      {"R cRL=L\nR nPrism1=2\nR cBase1=000", R"(<hPrism direction="OUT">2.00</hPrism>)",
       R"(<vPrism direction=""></vPrism>)"},
      {"R nPrism1=1.5\nR cBase1=180", R"(<hPrism direction="OUT">1.50</hPrism>)",
       R"(<vPrism direction=""></vPrism>)"},
      {"R cRL=L\nR nPrism1=1.5\nR cBase1=180", R"(<hPrism direction="IN">1.50</hPrism>)",
       R"(<vPrism direction=""></vPrism>)"},
      {"R nPrism1=1\nR cBase1=90", R"(<hPrism direction=""></hPrism>)",
       R"(<vPrism direction="UP">1.00</vPrism>)"},
      {"R nPrism1=0.75\nR cBase1=270", R"(<hPrism direction=""></hPrism>)",
       R"(<vPrism direction="DOWN">0.75</vPrism>)"},
      {"R nPrism1=1\nR cBase1=0\nR nPrism2=0.5\nR cBase2=270", R"(<hPrism direction="IN">1.00</hPrism>)",
       R"(<vPrism direction="DOWN">0.50</vPrism>)"},
      {"R nPrism1=2\nR cBase1=30", R"(<hPrism direction="IN">1.73</hPrism>)",
       R"(<vPrism direction="UP">1.00</vPrism>)"},
      {"R cRL=L\nR nPrism1=2\nR cBase1=135", R"(<hPrism direction="IN">1.41</hPrism>)",
       R"(<vPrism direction="UP">1.41</vPrism>)"},
      {"R nPrism1=1.005\nR cBase1=0", R"(<hPrism direction="IN">1.01</hPrism>)",
       R"(<vPrism direction=""></vPrism>)"},
      {"R nPrism1=0.004\nR cBase1=0", R"(<hPrism direction=""></hPrism>)",
       R"(<vPrism direction=""></vPrism>)"},
      // Two opposite prisms cancel.
      {"R nPrism1=1\nR cBase1=90\nR nPrism2=1\nR cBase2=270", R"(<hPrism direction=""></hPrism>)",
       R"(<vPrism direction=""></vPrism>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    auto order = rightLens(c.lines);
    const std::string lens = rxOrderLens(*order->oSideR);
    // The whole line is compared, so the indentation of six blanks counts as well.
    EXPECT_EQ(lineOf(lens, "hPrism"), "      " + std::string(c.horizontal));
    EXPECT_EQ(lineOf(lens, "vPrism"), "      " + std::string(c.vertical));
  }
}

// The direction words are those the lens-order XML import reads: each
// part sent for either eye comes back as the same horizontal and vertical
// prism.
TEST(RxOrderLens, PrismDirectionsReadBackThroughTheLensOrderImport) {
  // Turns a line of the rxOrder lens into the element the import expects by renaming both tags;
  // the value and the direction attribute stay as written. The lengths replaced are the name plus
  // 1 for "<" and plus 2 for "</".
  const auto partOf = [](const std::string& lens, const std::string& from, const std::string& to) {
    std::string line = lineOf(lens, from);
    line.replace(line.find("<" + from), from.size() + 1, "<" + to);
    line.replace(line.find("</" + from), from.size() + 2, "</" + to);
    return line;
  };
  // Splits a prism into its two parts, each rounded to hundredths as in the document: 2 at 30
  // degrees gives 1.73 and 1.00. The base must be numeric, because std::stod throws on other text,
  // including an empty string.
  const auto cartesian = [](double power, const std::string& base) {
    const double a = std::stod(base) * 3.14159265358979323846 / 180;
    return std::pair{std::round(power * std::cos(a) * 100) / 100,
                     std::round(power * std::sin(a) * 100) / 100};
  };
  // Six bases for each eye: the four axes, where one part is empty, and 30 and 225, where both
  // parts are present. At 225 both are negative, -1.41 each.
  for (const char* side : {"R", "L"})
    for (const char* base : {"0", "180", "90", "270", "30", "225"}) {
      SCOPED_TRACE(std::string(side) + " base " + base);
      // The lens is sent from oSideR for both eyes, with cRL deciding which eye it is written for.
      // The import is expected to put it on the side of that eye, hence the choice of side further
      // down.
      auto sent = rightLens("R cRL=" + std::string(side) + "\nR nPrism1=2\nR cBase1=" + base);
      const std::string lens = rxOrderLens(*sent->oSideR);
      const std::string word = std::string(side) == "R" ? "right" : "left";
      const std::string document =
          "<lens-order><lens><lens-" + word + "><lens-code>SV</lens-code></lens-" + word +
          "></lens>"
          "<prescription><prescription-" +
          word + "><prism><cartesian>" + partOf(lens, "hPrism", "horizontal-diopter") +
          partOf(lens, "vPrism", "vertical-diopter") + "</cartesian></prism></prescription-" + word +
          "></prescription></lens-order>";
      // The import fills a new, cleared order, so no value of the sent order can make the
      // comparison pass.
      auto read = Order_Header::create();
      read->clear();
      // An empty text is success; anything else is the import's message, which the assertion
      // prints.
      ASSERT_EQ(xiq::readLensOrder(*read, document), "");
      const Order_Side& back = std::string(side) == "R" ? *read->oSideR : *read->oSideL;
      // The import may hold the result as one prism or as two, so the parts of both are added
      // before comparing. An empty base is read as 0 to keep std::stod from throwing.
      auto [x, y] = cartesian(back.nPrism1, back.cBase1.empty() ? "0" : back.cBase1);
      const auto [x2, y2] = cartesian(back.nPrism2, back.cBase2.empty() ? "0" : back.cBase2);
      x += x2;
      y += y2;
      // The wanted values go through the same rounding as those read back, so they can be compared
      // as doubles. For base 270 the horizontal part rounds to -0.0, which compares equal to 0.
      const auto [wantX, wantY] = cartesian(2, base);
      EXPECT_DOUBLE_EQ(x, wantX);
      EXPECT_DOUBLE_EQ(y, wantY);
    }
}

TEST(RxOrderLens, LensCodeGivesNameAndTint) {
  // AB_C07 is split in two: the name loses its underscore and becomes ABC, and the digits 07
  // become the solid tint. The two-letter code AB leaves nothing for a tint, and an order without
  // a code gives an empty name; in both cases the element is still written.
  auto order = buildOrder("R lOrder=T\ncode R AB_C07 01 AB_C07\n").order;
  const std::string lens = rxOrderLens(*order->oSideR);
  EXPECT_EQ(lineOf(lens, "productName"), "      <productName>ABC</productName>");
  EXPECT_EQ(lineOf(lens, "solidTint"), "      <solidTint>07</solidTint>");
  auto shortCode = buildOrder("R lOrder=T\ncode R AB 01 AB\n").order;
  EXPECT_EQ(lineOf(rxOrderLens(*shortCode->oSideR), "solidTint"), "      <solidTint></solidTint>");
  auto none = buildOrder("R lOrder=T\n").order;
  EXPECT_EQ(lineOf(rxOrderLens(*none->oSideR), "productName"), "      <productName></productName>");
  // A code as held keeps its blanks inside the element.
  auto padded = rightLens();
  (*padded->oSideR->aCode)[1] = Value::newArray({Value("T1  "), Value("02"), Value("")});
  EXPECT_EQ(lineOf(rxOrderLens(*padded->oSideR), "tint"), "      <tint>T1  </tint>");
}

TEST(RxOrderDocument, TextsAreEscapedAndWrittenAsUtf8) {
  // Set before the document is built, because the byte 0x81 is read in the active code page: in
  // 850 it is u-umlaut, which is C3 BC in UTF-8.
  platform::setActiveCodePages(850, 1252);
  auto order = rightLens();
  order->cReference = "M\x81ller & <Co> \"x\"";  // u-umlaut in code page 850
  // The apostrophe completes the set: together the two fields hold all five characters that XML
  // has predefined entities for.
  order->cCustNumb = "K'1";
  const std::string document = rxOrderDocument(*order);
  EXPECT_EQ(lineOf(document, "orderRef"),
            "  <orderRef>M\xC3\xBCller &amp; &lt;Co&gt; &quot;x&quot;</orderRef>");
  EXPECT_EQ(lineOf(document, "practiceAccount"), "  <practiceAccount>K&apos;1</practiceAccount>");
  // A search backwards from position 0 can match only at the very start, so this says that the
  // document does not open with an XML declaration. XML without a declaration or byte order mark
  // is read as UTF-8, so the bytes must really be UTF-8.
  EXPECT_EQ(document.rfind("<?xml", 0), std::string::npos);
  EXPECT_TRUE(wellFormed(document));
}

TEST(RxOrderShape, PointsAndSideMethodsByName) {
  registerRxOrderMethods();
  auto order = rightLens();
  // Each entry is a pair, and only its second value reaches the document, with two decimals:
  // 21.004 becomes 21.00. The ix attribute counts the points from 0 and does not repeat the first
  // value.
  order->oSideR->oFormSide->aTrc = std::make_shared<platform::Array>(platform::Array{
      Value::newArray({Value(0.0), Value(22.5)}), Value::newArray({Value(180.0), Value(21.004)})});
  const Value side(std::static_pointer_cast<platform::Object>(order->oSideR));
  // Without an argument the method takes the points stored in aTrc.
  platform::EvalResult stored = platform::callMethod(side, "write_XML_KVB_Form");
  ASSERT_TRUE(stored.ok()) << stored.error;
  EXPECT_EQ(
      stored.value.text(),
      "    <shape side=\"right\" spacing=\"regular\" count=\"2\" units=\"millimeter\" accuracy=\"0.01\">\r\n"
      "      <pt ix=\"0\">22.50</pt>\r\n"
      "      <pt ix=\"1\">21.00</pt>\r\n"
      "    </shape>\r\n");
  // An array passed in takes the place of the stored points even when it is empty: the count is 0,
  // with no return to the two points in aTrc.
  platform::EvalResult empty = platform::callMethod(side, "write_XML_KVB_Form", {Value::newArray()});
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(
      empty.value.text(),
      "    <shape side=\"right\" spacing=\"regular\" count=\"0\" units=\"millimeter\" accuracy=\"0.01\">\r\n"
      "    </shape>\r\n");
  platform::EvalResult lens = platform::callMethod(side, "write_XML_KVB");
  ASSERT_TRUE(lens.ok());
  // The method called by name must give the same text as the direct function.
  EXPECT_EQ(lens.value.text(), rxOrderLens(*order->oSideR));
}

TEST(RxOrderFile, WrittenAtomicallyAndFailureReported) {
  registerRxOrderMethods();
  test::TempDir dir;
  auto order = rightLens();
  order->cOrdNumbH = "  ../../etc/x1 ";
  // The folder is passed with its separator, and the name is set directly behind it. From "
  // ../../etc/x1 " the blanks, dots and slashes are dropped, leaving etcx1.
  const std::string name = rxOrderFileName((dir.path().string() + "/"), order->cOrdNumbH);
  // Only the bare name of the number, inside the folder.
  EXPECT_EQ(name, dir.path().string() + "/etcx1.xml");
  // A blank order number gives an empty name rather than a file called ".xml". writeRxOrder
  // answers an empty name with false, as the end of this test shows.
  EXPECT_EQ(rxOrderFileName("XML\\", "  "), "");

  const Value o(std::static_pointer_cast<platform::Object>(order));
  platform::EvalResult ok = platform::callMethod(o, "write_XML_KVB", {Value(name)});
  ASSERT_TRUE(ok.ok()) << ok.error;
  EXPECT_TRUE(ok.value.logical());
  // The file must hold exactly the bytes that rxOrderDocument returns, with nothing added or
  // converted on the way to disk.
  EXPECT_EQ(test::fileText(name), rxOrderDocument(*order));

  // A folder that does not exist: the save is told, nothing is left behind.
  const std::string missing = (dir / "none" / "x1.xml").string();
  // A failed write is an ordinary result: the call itself succeeds and returns false, so a caller
  // has to look at the value and not just at ok().
  platform::EvalResult failed = platform::callMethod(o, "write_XML_KVB", {Value(missing)});
  ASSERT_TRUE(failed.ok());
  EXPECT_FALSE(failed.value.logical());
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(writeRxOrder(*order, ""));
}

// The file is the order's only copy on the save road: a number one past its
// element's field writes nothing and names the element; the edge is written.
TEST(RxOrderFile, ANumberPastItsFieldWritesNothingAndIsNamed) {
  registerRxOrderMethods();
  test::TempDir dir;
  // The minus counts towards the width and the plus does not: -99.99 fills six characters and
  // -100.00 would take seven, while +999.99 is accepted. In "9O" the second character is a letter,
  // so a base that merely starts with a digit is refused too. With a power of 0 the base is not
  // examined, and the order goes out with an empty prism.
  const struct {
    const char* lines;
    const char* line;     // the element's line when it fits
    const char* refusal;  // "" when it fits
  } cases[] = {
      {"R nSphere=-99.99", "      <sphere>-99.99</sphere>", ""},
      {"R nSphere=-100", "", "the element sphere -100 does not fit its 6 characters"},
      {"R nAddition=999.99", "      <addition>+999.99</addition>", ""},
      {"R nAddition=1000", "", "the element addition 1000 does not fit its 6 characters"},
      // A base that is no number would go as base 0, another direction.
      {"R nPrism1=2\nR cBase1=IN", "", "the prism base \"IN\" is no number of degrees"},
      {"R nPrism1=1\nR cBase1=0\nR nPrism2=1\nR cBase2=9O", "",
       "the second prism base \"9O\" is no number of degrees"},
      {"R nPrism1=0\nR cBase1=IN", "      <hPrism direction=\"\"></hPrism>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const std::string name = (dir / "x1.xml").string();
    // Each case uses the same name, so a file from the case before would break the check that a
    // refusal writes nothing.
    std::filesystem::remove(name);
    auto order = rightLens(std::string(c.lines) + "\n");
    std::string refusal;
    // The expression !*c.refusal is true when the expected refusal is empty, which is when the
    // write must succeed.
    EXPECT_EQ(writeRxOrder(*order, name, &refusal), !*c.refusal);
    EXPECT_EQ(refusal, c.refusal);
    if (*c.refusal) {
      EXPECT_FALSE(std::filesystem::exists(name));
      continue;
    }
    // Only the line of the element under test is looked for; the complete document is compared in
    // the golden cases.
    EXPECT_NE(test::fileText(name).find(c.line), std::string::npos);
  }
}

}  // namespace
}  // namespace orv::formats::rxorder

// The lens-order XML import: a full document against the order fields, a
// table of single items per side, drill holes and gaps (polar positions,
// the CENTER filter), frame services and bad documents.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "formats/xiq/XiqOrder.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "platform/runtime/EvalError.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/RunTool.h"
#include "support/TempDir.h"
#include "support/WrittenNumbers.h"
#include "util/SettingsFixture.h"

namespace orv::formats::xiq {
namespace {

using order::Order_Header;
using order::Order_Side;
using platform::Value;

// The peer: libxml2 finds a test document well-formed.
::testing::AssertionResult wellFormed(const std::string& text) {
  // The document goes through a file in a temporary directory, because the tool is given a path.
  orv::test::TempDir dir;
  dir.write("doc.xml", text);
  // "--noout" stops the tool from printing the document, which leaves its status and its error
  // text to judge by.
  const orv::test::ToolOutput out =
      orv::test::runTool("/usr/bin/xmllint", {"--noout", (dir / "doc.xml").string()});
  if (!out.ok()) return ::testing::AssertionFailure() << "xmllint refused the document: " << out.err;
  return ::testing::AssertionSuccess();
}

// Reads a document that must be well-formed for the peer too.
void readChecked(Order_Header& o, const std::string& text) {
  // Not fatal, so the import still runs and its own result can be compared with the tool's
  // complaint.
  EXPECT_TRUE(wellFormed(text));
  // The returned refusal is dropped here. Tests that use this helper notice a refused order by its
  // fields, and those about refusals call readLensOrder themselves.
  readLensOrder(o, text);
}

// The import sets just the items it finds, so every test starts from a cleared order, and an
// absent element shows as the cleared value.
std::shared_ptr<Order_Header> cleared() {
  auto order = Order_Header::create();
  order->clear();
  return order;
}

// The first entry of aCode is itself an array with the code in front once a lens has been read.
// The text "(none)" makes a missing code fail the comparison without touching an absent array.
std::string code(const Order_Side& s) {
  const Value& first = (*s.aCode)[0];
  return first.isArray() ? (*first.array())[0].text() : std::string("(none)");
}

// Gives the numbers of drill hole i, or an empty list if there is none. They are rounded to
// thousandths because a polar position is calculated: 20 at 90 degrees leaves a tiny remainder
// instead of a plain 0 across, and the lists are compared for equality.
std::vector<double> hole(const Order_Side& s, std::size_t i) {
  std::vector<double> out;
  const auto& list = s.oFormSide->aDrillhole;
  if (!list || list->size() <= i) return out;
  for (const Value& v : *(*list)[i].array()) out.push_back(std::round(v.number() * 1000) / 1000);
  return out;
}

// A document with both eyes; side elements for the right eye are given, the
// left eye gets only a lens code unless the text says otherwise.
std::string document(const std::string& body, const std::string& rootAttributes = "") {
  // The attributes follow the element name directly, so the caller's text has to begin with a
  // blank.
  return "<lens-order" + rootAttributes + ">" + body + "</lens-order>";
}

// Follows the naming of the format, where the side element repeats the name of its group: "lens"
// contains "lens-right".
std::string rightEye(const std::string& group, const std::string& inner) {
  return "<" + group + "><" + group + "-right>" + inner + "</" + group + "-right></" + group + ">";
}

// An order in which neither side names a lens is refused, so most documents start with this text.
// The two sides use different elements, design-code and lens-code, and the blanks around PRG must
// be trimmed.
const std::string kBothLenses =
    "<lens><lens-right><design-code> PRG </design-code></lens-right>"
    "<lens-left><lens-code>SV1</lens-code></lens-left></lens>";

class LensOrder : public orv::test::SettingsFixture {
 protected:
  // Fixes the code pages, because texts are stored in the OEM page and the expected bytes depend
  // on it: u umlaut is 0x81 in page 850.
  void SetUp() override { platform::setActiveCodePages(850, 1252); }
};

TEST_F(LensOrder, FullDocument) {
  auto o = cleared();
  // Case is varied on purpose: NUMBER and Direction as attribute names, UP as a value, TRUE as a
  // flag. All of them must be understood.
  readChecked(*o, document(R"(
    <customer><customer-number> 123 </customer-number></customer>
    <commercial><commission>M&#252;ller &amp; S&#246;hne</commission></commercial>
    <lens-manufacturing-services><no-thinning-prism>true</no-thinning-prism>
      <center-thickness-optimization>TRUE</center-thickness-optimization>
      <lens-manufacturing-services-right><forced-diameter-physical>70</forced-diameter-physical>
        <base-curve>4.5</base-curve><center-thickness>2.1</center-thickness>
        <minimum-edge-thickness>1.1</minimum-edge-thickness></lens-manufacturing-services-right>
    </lens-manufacturing-services>
    <prescription><prescription-right><sphere>-2.25</sphere><cylinder>-0.5</cylinder><axis>170</axis>
      <addition>2</addition><far-pupil-distance>64</far-pupil-distance>
      <prism><cartesian><horizontal-diopter Direction="in">2</horizontal-diopter>
        <vertical-diopter direction="UP">1</vertical-diopter></cartesian></prism></prescription-right>
      <prescription-left><cylinder>-1</cylinder><near-pupil-distance>31</near-pupil-distance>
      <prism><cartesian><vertical-diopter direction="down">0.5</vertical-diopter></cartesian></prism>
      </prescription-left></prescription>
    <frame-consumer-relation><frame-consumer-relation-right><eye-point-height>22</eye-point-height>
      </frame-consumer-relation-right><frame-consumer-relation-left><segment-height>18</segment-height>
      </frame-consumer-relation-left></frame-consumer-relation>
    <lens><lens-right><diameter-physical>65</diameter-physical><diameter-optical>60</diameter-optical>
      <diameter-cribshape>elliptic</diameter-cribshape><material-code>KTZ</material-code>
      <design-code> PRG </design-code></lens-right>
      <lens-left><lens-code>SV1</lens-code><material-code>ktz</material-code></lens-left></lens>)",
                           R"( NUMBER="A 17")"));
  // Read by name through the parser: a value with a blank stays whole.
  EXPECT_EQ(o->cOrdNumbH, std::string(16, ' ') + "A 17");
  // The customer number is trimmed and then set right-aligned in 10 characters, as the order
  // number is in 20.
  EXPECT_EQ(o->cCustNumb, "       123");
  EXPECT_EQ(o->cReference, "M\x81ller & S\x94hne");  // OEM code page 850
  EXPECT_EQ(o->cConsumerRes, " ");
  EXPECT_EQ(o->cRecType, "N");
  EXPECT_EQ(o->cSide, "B");
  const Order_Side& r = *o->oSideR;
  const Order_Side& l = *o->oSideL;
  // "No thinning prism" is stored twice: as 1 at the end of the first three control characters
  // and, inverted, as lRedPrism.
  EXPECT_EQ(r.cControl.substr(0, 3), "  1");
  EXPECT_FALSE(r.lRedPrism);
  // The element stands outside the side elements, so it applies to both eyes.
  EXPECT_TRUE(r.lCTO && l.lCTO);
  EXPECT_DOUBLE_EQ(r.nSphere, -2.25);
  // The flag tells a sphere that was given from one that is missing, which the number 0 could not
  // do.
  EXPECT_TRUE(r.lSphere);
  EXPECT_FALSE(l.lSphere);
  EXPECT_EQ(r.cAxis, "170");
  EXPECT_EQ(l.cAxis, "   ");  // no axis element: the cleared value
  // For the right eye "in" is base 0 and "up" is base 90, and the horizontal part takes the first
  // place.
  EXPECT_DOUBLE_EQ(r.nPrism1, 2);
  EXPECT_EQ(r.cBase1, "0");
  EXPECT_DOUBLE_EQ(r.nPrism2, 1);
  EXPECT_EQ(r.cBase2, "90");
  // The left eye has a vertical prism alone, so this moves up into the first place, with base 270
  // for "down".
  EXPECT_DOUBLE_EQ(l.nPrism1, 0.5);
  EXPECT_EQ(l.cBase1, "270");
  // 64 is taken as the distance between both pupils and halved, while the left eye's 31 is already
  // a value for one eye and stays.
  EXPECT_DOUBLE_EQ(r.nPD, 32);
  EXPECT_DOUBLE_EQ(l.nPD, 31);
  EXPECT_DOUBLE_EQ(r.oIndividSide->nPD, 32);
  EXPECT_DOUBLE_EQ(r.nDH, 22);
  // The right eye has an addition and an eye point height. The single items below show an addition
  // without a height, which leaves the group at 0.
  EXPECT_EQ(r.cGroup_Ext, "3");
  EXPECT_EQ(l.cGroup_Ext, "0");  // no addition
  EXPECT_DOUBLE_EQ(l.oIndividSide->nHeight, 18);
  EXPECT_DOUBLE_EQ(r.nDM1, 70);  // the forced diameter wins
  EXPECT_DOUBLE_EQ(r.nDM2, 60);
  // The elliptic shape takes its third diameter from the optical one, 60, not from the forced 70.
  EXPECT_EQ(r.cForm, "O");
  EXPECT_DOUBLE_EQ(r.nDM3, 60);
  EXPECT_EQ(l.cForm, "R");
  EXPECT_EQ(r.cMat_Ext, "4");
  EXPECT_EQ(r.cLIndex, "15300");
  // The material code is matched by case: "ktz" is not KTZ and gets 2 and 15000, the same values
  // as the unknown code XX in the single items.
  EXPECT_EQ(l.cMat_Ext, "2");
  EXPECT_EQ(l.cLIndex, "15000");
  EXPECT_DOUBLE_EQ(r.nBasCurv, 4.5);
  EXPECT_DOUBLE_EQ(r.nMinCtr, 2.1);
  EXPECT_DOUBLE_EQ(r.nMinEdg, 1.1);
  // Either element names the lens, and the code is stored without the blanks around it.
  EXPECT_EQ(code(r), "PRG");
  EXPECT_EQ(code(l), "SV1");
  // No shape data was given, so the form stays unset and its nDbl is 0, not the 20 that a shape
  // without this value gets.
  EXPECT_FALSE(o->oForm->lForm);
  EXPECT_DOUBLE_EQ(o->oForm->nDbl, 0);
}

TEST_F(LensOrder, SingleItems) {
  // Each case changes one item and looks at the field it ends in. A distance of 40 is kept and 62
  // is halved to 31, so the bound between one eye and both lies between them. "Out" on the right
  // and "in" on the left are both base 180, as the eyes mirror each other. A prism without a
  // direction leaves the base as it was cleared.
  struct Case {
    std::string body;
    std::function<void(const Order_Header&)> check;
    // Stands last so that a case can leave it out, which makes it empty.
    std::string rootAttributes;
  } cases[] = {
      {rightEye("prescription", "<far-pupil-distance>40</far-pupil-distance>"),
       [](const Order_Header& o) { EXPECT_DOUBLE_EQ(o.oSideR->nPD, 40); }},
      {rightEye("prescription", "<near-pupil-distance>62</near-pupil-distance>"),
       [](const Order_Header& o) { EXPECT_DOUBLE_EQ(o.oSideR->nPD, 31); }},
      {rightEye("prescription",
                "<prism><cartesian><horizontal-diopter direction=\"OUT\">2</horizontal-diopter>"
                "</cartesian></prism>"),
       [](const Order_Header& o) { EXPECT_EQ(o.oSideR->cBase1, "180"); }},
      {rightEye("prescription",
                "<prism><cartesian><horizontal-diopter>2</horizontal-diopter></cartesian></prism>"),
       [](const Order_Header& o) { EXPECT_EQ(o.oSideR->cBase1, cleared()->oSideR->cBase1); }},
      {"<prescription><prescription-left><prism><cartesian><horizontal-diopter direction=\"IN\">2"
       "</horizontal-diopter></cartesian></prism></prescription-left></prescription>",
       [](const Order_Header& o) { EXPECT_EQ(o.oSideL->cBase1, "180"); }},
      {rightEye("prescription", "<addition>2</addition>") + rightEye("frame-consumer-relation", "<x/>"),
       [](const Order_Header& o) { EXPECT_EQ(o.oSideR->cGroup_Ext, "0"); }},
      {rightEye("lens",
                "<diameter-cribshape>ROUND</diameter-cribshape><diameter-physical>70"
                "</diameter-physical><design-code>A</design-code>"),
       [](const Order_Header& o) {
         EXPECT_EQ(o.oSideR->cForm, "R");
         // A round lens has no third diameter, even when a physical diameter is given.
         EXPECT_DOUBLE_EQ(o.oSideR->nDM3, 0);
       }},
      {rightEye("lens", "<material-code>QUMBA</material-code>"),
       [](const Order_Header& o) { EXPECT_EQ(o.oSideR->cLIndex, "16700"); }},
      {rightEye("lens", "<material-code>BRUQ</material-code>"),
       [](const Order_Header& o) { EXPECT_EQ(o.oSideR->cLIndex, "16000"); }},
      {rightEye("lens", "<material-code>XX</material-code>"),
       [](const Order_Header& o) { EXPECT_EQ(o.oSideR->cMat_Ext + o.oSideR->cLIndex, "215000"); }},
      {rightEye("lens", "<design-code>R1</design-code>"),
       [](const Order_Header& o) {
         // A lens on one side makes it an order for that side, and the other side is not ordered.
         EXPECT_EQ(o.cSide, "R");
         EXPECT_FALSE(o.oSideL->lOrder);
       }},
      {"<lens-manufacturing-services><no-thinning-prism>no</no-thinning-prism></lens-manufacturing-services>",
       [](const Order_Header& o) {
         // Any word but a true one counts as no: the control digit is 0, and the flag for reducing
         // the prism is set, here on a side with no element of its own.
         EXPECT_EQ(o.oSideL->cControl.substr(0, 3), "  0");
         EXPECT_TRUE(o.oSideL->lRedPrism);
       }},
      // The last of two number attributes wins; quotes inside are removed.
      {"", [](const Order_Header& o) { EXPECT_EQ(platform::allTrim(o.cOrdNumbH), "B2"); },
       R"( number="A1" Number='B"2')"},
  };
  for (const Case& c : cases) {
    auto o = cleared();
    readChecked(*o, document(c.body, c.rootAttributes));
    SCOPED_TRACE(c.body);
    c.check(*o);
  }
}

TEST_F(LensOrder, DrillHolesAndGaps) {
  auto o = cleared();
  // The right side has five candidates. Two holes are measured from the centre, one in polar and
  // one in cartesian form. The BOXING hole has another reference point and is skipped. The gap
  // counts although it lies inside a group element, and the last gap has no positions and is
  // dropped.
  readChecked(*o, document(kBothLenses + R"(
    <frame-shape><frame-shape-right>
      <drill-hole referencePoint=" center " diameter="0.5"><polar><length>20</length><direction>90</direction>
        </polar></drill-hole>
      <drill-hole referencePoint="CENTER" diameter="1.4"><cartesian><horizontal>-12.5</horizontal>
        <vertical>3</vertical></cartesian><depth>1.2</depth></drill-hole>
      <drill-hole referencePoint="BOXING" diameter="1.4"><cartesian><horizontal>1</horizontal></cartesian>
        </drill-hole>
      <group><drill-gap><start-point referencePoint="CENTER" diameter="1.2"><cartesian><horizontal>10
        </horizontal><vertical>5</vertical></cartesian></start-point><end-point referencePoint="CENTER"
        diameter="1.6"><cartesian><horizontal>14</horizontal><vertical>5</vertical></cartesian></end-point>
        </drill-gap></group>
      <drill-gap><start-point referencePoint="CENTER"/><end-point referencePoint="center"/></drill-gap>
    </frame-shape-right></frame-shape>
    <lens-manufacturing-services><lens-manufacturing-services-left>
      <minimum-thickness-at-drillhole>2.2</minimum-thickness-at-drillhole></lens-manufacturing-services-left>
    </lens-manufacturing-services>
    <other><frame-shape-left><drill-hole referencePoint="CENTER"><cartesian><horizontal>-5</horizontal>
      </cartesian></drill-hole></frame-shape-left></other>)"));
  const Order_Side& r = *o->oSideR;
  // Fatal, since the number of entries shows that the BOXING hole and the empty gap are gone
  // before the others are compared.
  ASSERT_EQ(r.oFormSide->aDrillhole->size(), 3u);
  // An entry is start across and up, end across and up, diameter, depth and minimum thickness. A
  // round hole has equal start and end. The diameter 0.5 is raised to 0.8, the depth is 0 when not
  // given, and 1.8 is the thickness for a side that names none.
  EXPECT_EQ(hole(r, 0), (std::vector<double>{0, 20, 0, 20, 0.8, 0, 1.8}));
  EXPECT_EQ(hole(r, 1), (std::vector<double>{-12.5, 3, -12.5, 3, 1.4, 1.2, 1.8}));
  // A gap keeps its two different ends, and its diameter is 1.6, the larger of 1.2 and 1.6.
  EXPECT_EQ(hole(r, 2), (std::vector<double>{10, 5, 14, 5, 1.6, 0, 1.8}));
  const Order_Side& l = *o->oSideL;
  // The side's element is found under a different parent too. The missing vertical position counts
  // as 0, the missing diameter as 0.8, and the thickness is the 2.2 this side asks for.
  EXPECT_EQ(hole(l, 0), (std::vector<double>{-5, 0, -5, 0, 0.8, 0, 2.2}));
  // The form takes the 2.2 of the left side, not the 1.8 the right side falls back on.
  EXPECT_DOUBLE_EQ(o->oForm->nDrMinThk, 2.2);
  // Without a shape no frame services are set.
  EXPECT_EQ(o->oForm->cFTyp, "");
}

TEST_F(LensOrder, ShapeAndFrameServices) {
  // The data has blanks around and inside it, which have to go, and the distance is given in
  // centimetres, so 1.8 must arrive as 18.
  const std::string shape = R"(<frame-shape><tracer><resized-shape> 2500 2500 </resized-shape></tracer>
      <frame-shape-code>F-1</frame-shape-code><frame-dbl unit="cm">1.8</frame-dbl></frame-shape>)";
  auto o = cleared();
  // The bevel-position directly under beveling holds a value that fits neither side. It must not
  // be mistaken for the position of a side.
  readChecked(*o, document(kBothLenses + shape + R"(
      <lens-frame-services><beveling><bevel-position>x</bevel-position>
        <beveling-right><bevel-position>percentage</bevel-position><bevel-ratio>30</bevel-ratio></beveling-right>
        <beveling-left><bevel-position>1:1</bevel-position></beveling-left></beveling>
        <polishing>true</polishing><chamfering/></lens-frame-services>)"));
  const auto& f = *o->oForm;
  EXPECT_TRUE(o->lForm);
  EXPECT_TRUE(f.lForm);
  EXPECT_EQ(o->cRecType, "F");
  EXPECT_EQ(f.cTracerHex, "3235303032353030");  // the data without blanks, as hexadecimal text
  // The frame number is right-aligned in 20 characters.
  EXPECT_EQ(o->cFrameNo, std::string(17, ' ') + "F-1");
  EXPECT_DOUBLE_EQ(f.nDbl, 18);
  // Beveling sets the frame type 2 and the edge type 1.
  EXPECT_EQ(f.cFTyp, "2");
  EXPECT_EQ(f.cETyp, "1");
  // Each side's bevel from its own element.
  EXPECT_EQ(f.oSideR->cBevP, "2");
  // A percentage takes its value from bevel-ratio. "1:1" has no ratio element and means the
  // middle, so it gives 50.
  EXPECT_DOUBLE_EQ(f.oSideR->nBevM, 30);
  EXPECT_EQ(f.oSideL->cBevP, "4");
  EXPECT_DOUBLE_EQ(f.oSideL->nBevM, 50);
  EXPECT_TRUE(f.lPolish);
  // The empty chamfering element is enough: its presence sets 0.4 on both sides.
  EXPECT_DOUBLE_EQ(f.oSideR->nPinB, 0.4);
  EXPECT_DOUBLE_EQ(f.oSideL->nFPinB, 0.4);
  // Undecodable data: a shape with zero boxing; the height is not taken from it.
  EXPECT_DOUBLE_EQ((*f.oSideR->aBox)[1].number(), 0);
  // The form's own side takes the distance from the order's side.
  EXPECT_DOUBLE_EQ(f.oSideR->nPD, o->oSideR->nPD);

  auto g = cleared();
  readChecked(*g, document(kBothLenses + R"(<frame-shape><tracer><tracer-raw-data>AB</tracer-raw-data>
      </tracer></frame-shape><lens-frame-services><grooving><grooving-right><groove-position>1:1
      </groove-position></grooving-right></grooving></lens-frame-services>
      <frame-shape-left><drill-hole referencePoint="CENTER"/></frame-shape-left>)"));
  const auto& gf = *g->oForm;
  // A shape without frame-dbl gets 20. An order without a shape keeps 0.
  EXPECT_DOUBLE_EQ(gf.nDbl, 20);
  // The drill hole wins over the groove: frame and edge type, both bevels 7.
  EXPECT_EQ(gf.cFTyp, "3");
  EXPECT_EQ(gf.cETyp, "2");
  // The drill hole is given for the left side, yet the right side also gets 7, because frame and
  // bevel type apply to the frame as a whole.
  EXPECT_EQ(gf.oSideR->cBevP, "7");
  // The groove sizes are filled in although the hole decides the type.
  EXPECT_DOUBLE_EQ(gf.oSideR->nGDepth, 0.4);
  EXPECT_DOUBLE_EQ(gf.oSideR->nGWidth, 0.6);
  EXPECT_FALSE(gf.lPolish);
  // Without a chamfering element the value stays 0.
  EXPECT_DOUBLE_EQ(gf.oSideR->nPinB, 0);
}

// A grooved frame takes the groove sizes of the settings, however the shop
// wrote them; one that holds no number leaves the import's 0.4 and 0.6.
TEST_F(LensOrder, GrooveSizesOfTheSettingsAsShopsWriteThem) {
  for (const orv::test::WrittenNumber& w : orv::test::kWrittenPointEight) {
    SCOPED_TRACE(w.written);
    // Set before the document is read, because the import takes the sizes while it reads the
    // groove.
    lens().SetString("DEFAULTS", "GDEPTH", w.written);
    lens().SetString("DEFAULTS", "GWIDTH", w.written);
    auto o = cleared();
    readChecked(*o, document(kBothLenses +
                             "<frame-shape><tracer><tracer-raw-data>AB</tracer-raw-data></tracer></"
                             "frame-shape><lens-frame-services><grooving><grooving-right><groove-position>1:1"
                             "</groove-position></grooving-right></grooving></lens-frame-services>"));
    // An unreadable setting has no number in w.read, and the import's own value is expected. The
    // document names a groove on the right only, so checking the left depth shows that the sizes
    // go to both sides.
    EXPECT_DOUBLE_EQ(o->oForm->oSideL->nGDepth, w.read.value_or(0.4));
    EXPECT_DOUBLE_EQ(o->oForm->oSideR->nGWidth, w.read.value_or(0.6));
  }
}

TEST_F(LensOrder, SecondDocumentForOrderItems) {
  auto o = cleared();
  const std::string file = document(kBothLenses + "<commercial><commission>file</commission></commercial>" +
                                    "<customer><customer-number>1</customer-number></customer>");
  const std::string order = document(
      "<commercial><commission>order</commission></commercial>"
      "<customer><customer-number>2</customer-number></customer>");
  // The second document supplies the commission. The customer number still comes from the first
  // although the second has one too, and the second needs no lens.
  readLensOrder(*o, file, order);
  EXPECT_EQ(o->cReference, "order");
  EXPECT_EQ(platform::allTrim(o->cCustNumb), "1");
}

TEST_F(LensOrder, BadDocumentsLeaveTheClearedValues) {
  // The second text is well-formed but declares an entity, and it is refused all the same. The
  // third has a proper lens under a wrong root, so the root alone must stop it.
  const struct {
    std::string text;
    const char* reason;
  } rows[] = {
      {"<lens-order><lens>", "the document is not read: XML not well-formed"},
      {"<!DOCTYPE x [<!ENTITY a 'b'>]><lens-order number=\"&a;\">"
       "<lens><lens-right><design-code>A</design-code>"
       "</lens-right></lens></lens-order>",
       "the document is not read: "},
      {"<other><lens><lens-right><design-code>A</design-code></lens-right></lens></other>",
       "the document is not read: its root is no lens-order element"},
      {"", "the document is not read: "},
  };
  for (const auto& [text, reason] : rows) {
    auto o = cleared();
    // Called directly, since some of these texts are not well-formed and the check by the other
    // parser would fail.
    const std::string refusal = readLensOrder(*o, text);
    SCOPED_TRACE(text);
    // The reason has to stand at the very start. What follows may be the parser's own wording and
    // is left open.
    EXPECT_EQ(refusal.find(reason), 0u) << refusal;
    // A refused document must not leave a half-filled order: side, type, sphere, group and form
    // are those of a cleared one.
    EXPECT_EQ(o->cSide, "N");
    EXPECT_EQ(o->cRecType, "N");
    EXPECT_FALSE(o->oSideR->lOrder);
    EXPECT_FALSE(o->oSideR->lSphere);
    EXPECT_EQ(o->oSideR->cGroup_Ext, "0");
    EXPECT_EQ(o->oSideR->cForm, "R");
    // Compared with a new order, so a number attribute from the refused text would show.
    EXPECT_EQ(o->cOrdNumbH, Order_Header::create()->cOrdNumbH);
  }
}

// A value that is no number, or no lens on either side, refuses the order;
// XML white space around a number is no part of it.
TEST_F(LensOrder, ValuesThatRefuseTheOrder) {
  // Tabs, line ends and blanks around a number are cut, whether typed or written as references,
  // but a blank inside it refuses the order. The reason quotes the value without the outer white
  // space and writes a character beyond ASCII as a reference. The axis is kept as text, yet it has
  // to be a number too: "9O" ends in a letter.
  const struct {
    const char* what;
    std::string body;
    const char* reason;  // empty: read
    // Rows that do not give a sphere expect 0, the value of an order without that element.
    double sphere = 0;
  } rows[] = {
      {"both lenses", kBothLenses, ""},
      {"a sphere with a decimal point", kBothLenses + rightEye("prescription", "<sphere>-1.25</sphere>"), "",
       -1.25},
      {"a sphere on its own indented line",
       kBothLenses + rightEye("prescription", "<sphere>\n        -1.25\n      </sphere>"), "", -1.25},
      {"a sphere between tabs and CR LF",
       kBothLenses + rightEye("prescription", "<sphere>\t+2.5\r\n</sphere>"), "", 2.5},
      {"a sphere with its minus as a character reference",
       kBothLenses + rightEye("prescription", "<sphere>&#45;1.25</sphere>"), "", -1.25},
      {"a line end written as a reference around a sphere",
       kBothLenses + rightEye("prescription", "<sphere>&#x9;-1.25&#13;&#10;</sphere>"), "", -1.25},
      {"a minus sign beyond ASCII", kBothLenses + rightEye("prescription", "<sphere>&#8722;1.25</sphere>"),
       "the element sphere: \"&#8722;1.25\" is no number"},
      {"a blank inside the number", kBothLenses + rightEye("prescription", "<sphere>\n -1. 25\n</sphere>"),
       "the element sphere: \"-1. 25\" is no number"},
      {"a sphere that is no number", kBothLenses + rightEye("prescription", "<sphere>-1,25</sphere>"),
       "the element sphere: \"-1,25\" is no number"},
      {"a diameter with a unit",
       "<lens><lens-right><design-code>P</design-code><diameter-physical>65mm</diameter-physical>"
       "</lens-right></lens>",
       "the element diameter-physical: \"65mm\" is no number"},
      {"no lens code", rightEye("prescription", "<sphere>1</sphere>"), "neither side names a lens"},
      {"an axis that is no number",
       kBothLenses + rightEye("prescription", "<cylinder>-1</cylinder><axis>9O</axis>"),
       "the element axis: \"9O\" is no number"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    auto o = cleared();
    // The whole reason is compared. It is empty exactly when the order was read.
    EXPECT_EQ(readLensOrder(*o, document(r.body)), r.reason);
    if (!*r.reason) {
      // Exact equality is fine here, because -1.25 and 2.5 have exact binary forms.
      EXPECT_EQ(o->oSideR->nSphere, r.sphere);
    }
  }
}

// CDATA is text as written: nothing in it is a reference; an escape
// outside it is decoded once, in the codes as in the commission.
TEST_F(LensOrder, CdataIsTextAsWritten) {
  // In the first row "&lt;" stays four characters because it stands in CDATA. In the last row
  // "&amp;lt;" is decoded once to "&lt;"; a second pass would turn it into "<".
  const struct {
    const char* commission;
    const char* code;
    const char* reference;
    const char* lensCode;
  } rows[] = {
      {"<![CDATA[A &lt;1&gt;]]>", "<![CDATA[P&amp;G]]>", "A &lt;1&gt;", "P&amp;G"},
      {"<![CDATA[<b> & c]]>", "<![CDATA[P&G]]>", "<b> & c", "P&G"},
      {"A &amp;lt;1&amp;gt;", "P&amp;G", "A &lt;1&gt;", "P&G"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.commission);
    auto o = cleared();
    const std::string body = std::string("<lens><lens-right><design-code>") + r.code +
                             "</design-code></lens-right></lens><commercial><commission>" + r.commission +
                             "</commission></commercial>";
    readChecked(*o, document(body));
    // The commission and the lens code are both checked, because each must decode its text by the
    // same rule.
    EXPECT_EQ(o->cReference, r.reference);
    EXPECT_EQ(code(*o->oSideR), r.lensCode);
  }
}

TEST_F(LensOrder, MethodsByName) {
  // The methods have to be registered before they can be called by name.
  registerXiqMethods();
  auto o = cleared();
  const Value order(std::static_pointer_cast<platform::Object>(o));
  platform::EvalResult r = platform::callMethod(order, "read_XML_XIQ", {Value(document(kBothLenses))});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(o->cSide, "B");
  // An order that was read answers nil, so a caller can tell it from the text of a refusal.
  EXPECT_TRUE(r.value.isNil());
  // A refused order answers with the reason.
  r = platform::callMethod(Value(std::static_pointer_cast<platform::Object>(cleared())), "read_XML_XIQ",
                           {Value(document(""))});
  // A refusal is a normal answer: ok() tells whether the call worked, not whether the order was
  // accepted.
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.value.isText() ? r.value.text() : std::string(), "neither side names a lens");
  auto fresh = cleared();
  // On a side the same name answers with a logical value and no reason. A document without a lens
  // still gives true, and the side is just not ordered.
  platform::EvalResult side =
      platform::callMethod(Value(std::static_pointer_cast<platform::Object>(fresh->oSideR)), "read_XML_XIQ",
                           {Value(document(""))});
  ASSERT_TRUE(side.ok()) << side.error;
  EXPECT_TRUE(side.value.logical());
  EXPECT_FALSE(fresh->oSideR->lOrder);
}

}  // namespace
}  // namespace orv::formats::xiq

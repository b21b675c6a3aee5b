// The design details of one lens gathered without a presentation space:
// tables over fixture products, with and without shape, VCA record and
// production record, for both lenses; and their diagnosis text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/CipherKey.h"
#include "config/TIniFile.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaRecordAccess.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/VQ_Crypt.h"
#include "production/record/Production_Header.h"
#include "production/record/Production_Side.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/CallByName.h"
#include "support/TempDir.h"
#include "ui/drawing/DesignDetail.h"
#include "ui/drawing/Graphic.h"

namespace orv::ui::drawing {
namespace {

namespace fs = std::filesystem;
using platform::Value;

// Returns x and y as a fresh array on each call, so products and sides built from it don't share
// one.
platform::ArrayPtr pair(double x, double y) { return Value::newArray({x, y}).array(); }

// Kinds of lens as the catalogue describes them.
std::shared_ptr<catalogue::LensProduct> product(const std::string& group) {
  // The "R" belongs to the product, not to the lens asked for: element 22 shows "R" for both sides
  // in the first test.
  auto p = std::make_shared<catalogue::LensProduct>("R");
  p->cGroup = group;
  p->cAsphere = "0";
  p->aBCOC = pair(1, 2);
  p->aBCSG = pair(0, 4);
  p->aBCNRP = pair(2.5, -14);
  p->aBCDRP = pair(0, 8);
  p->aBCNRPMin = pair(-3, -16);
  p->aBCNRPMax = pair(6, -12);
  p->nDiaNRP = 8;
  p->nDiaFRP = 12;
  // Groups 1 and 2 get a segment and their own aBCSG, (0, -5), which replaces the (0, 4) that
  // groups 0 and 3 keep. Group 0 also keeps the centring its constructor gave it.
  if (group == "1" || group == "2") {
    p->cCentering = "qy";
    p->aBCSG = pair(0, -5);
    p->aSegRad = pair(14, 40);
    p->aSegBox = pair(28, 19);
    p->cSegType = "1";
  }
  if (group == "2") p->nSegIntHeight = 7;
  if (group == "3") p->cCentering = "qh";
  return p;
}

// Holds one order with both sides and an empty shape record, working in a temporary directory.
// Each test switches on what it needs (lForm, records, settings), then reads the prepared array by
// element number through at and shownAt.
class Detail : public testing::Test {
 protected:
  void SetUp() override {
    setLensIni("");
    order->oSideR = std::make_shared<order::Order_Side>();
    order->oSideL = std::make_shared<order::Order_Side>();
    order->oForm = std::make_shared<shape::records::Form_Header>();
    order->oForm->oSideR = std::make_shared<shape::records::Form_Side>();
    order->oForm->oSideL = std::make_shared<shape::records::Form_Side>();
    order->oSideR->lOrder = order->oSideL->lOrder = true;
  }
  // The cipher key is set through free functions and outlives the fixture, so it is put back after
  // each test; otherwise one test's key would reach the next.
  void TearDown() override { config::resetCipherKey(); }
  // Replaces the whole settings file and its reader, so settings of an earlier call don't add up.
  // The reader gets a bare file name, which finds the written file because cwd has made dir the
  // working directory.
  void setLensIni(const std::string& text) {
    dir.write("MEROVANT.INI", text);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  // A VCA record with labels on both sides (the same text each).
  std::shared_ptr<formats::vca::VCA_Header> vca(
      std::initializer_list<std::pair<const char*, const char*>> labels) {
    // With an empty list this gives a record that is present but carries no labels set here, which
    // is a different case from passing no record at all. The slot is dereferenced at once, so a
    // label name must be one that has a slot.
    auto r = formats::vca::VCA_Header::create();
    for (const auto& side : {r->oSideR, r->oSideL})
      for (const auto& [name, value] : labels) *formats::vca::labelSlot(*side, name) = std::string(value);
    return r;
  }
  std::shared_ptr<production::Production_Header> production() {
    // Sides are added just where the constructor left them null, so tests can write to both
    // without checking.
    auto p = std::make_shared<production::Production_Header>();
    if (!p->oSideR) p->oSideR = std::make_shared<production::Production_Side>();
    if (!p->oSideL) p->oSideL = std::make_shared<production::Production_Side>();
    return p;
  }
  // Takes the VCA record before the production record, while prepareDetail wants them the other
  // way round. Both are plain pointers: a temporary as in vca({}).get() lives until the end of the
  // calling statement, which is enough for the call but not for keeping the pointer.
  Value detail(const catalogue::LensProduct& p, const std::string& side,
               const formats::vca::VCA_Header* record = nullptr,
               const production::Production_Header* prod = nullptr) {
    return prepareDetail(*order, nullptr, prod, record, p, side);
  }
  // Counts elements from 1, as the expected tables do: element 30 is index 29. The index isn't
  // checked, so d must be an array and n between 1 and its size.
  static Value at(const Value& d, int n) { return (*d.array())[static_cast<size_t>(n - 1)]; }
  // Texts quoted, so "0" and 0 differ.
  static std::string shownAt(const Value& d, int n) {
    const Value v = at(d, n);
    return v.isText() ? "\"" + v.text() + "\"" : test::shown(v);
  }

  // The order of these members matters: cwd is built from dir's path, and since members are
  // destroyed in reverse, it ends while the directory still exists.
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub values;
  std::shared_ptr<order::Order_Header> order = std::make_shared<order::Order_Header>();
};

TEST_F(Detail, ProductValuesFillTheArrayTheSameForBothLenses) {
  for (const char* side : {"R", "L"}) {
    SCOPED_TRACE(side);
    const Value d = detail(*product("1"), side);
    ASSERT_EQ(d.array()->size(), kDetailSize);
    struct Want {
      int element;
      std::string shown;
    };
    // The values trace back to product("1"): elements 5 and 6 are aBCOC (1, 2), 7 and 8 are aBCSG
    // (0, -5). The segment radii (14, 40) come out swapped, 40 in element 13 and 14 in element 14.
    // The same table serves both lenses because product values are not mirrored: element 5 stays 1
    // for the left one.
    for (const Want& w : std::vector<Want>{
             {3, "\"1\""},  {4, "\"0\""}, {5, "1"},       {6, "2"},       {7, "0"},    {8, "-5"},
             {11, "8"},     {12, "12"},   {13, "40"},     {14, "14"},     {15, "28"},  {16, "19"},
             {17, "\"1\""}, {18, "NIL"},  {20, "\"qy\""}, {22, "\"R\""},  {28, ".F."}, {44, "\"0\""},
             {47, "-3"},    {50, "-12"},  {52, "\"0\""},  {55, "\"OC\""}, {56, ".F."}, {61, "\"0\""},
             {62, "0"},     {64, "NIL"}})
      EXPECT_EQ(shownAt(d, w.element), w.shown) << w.element;
  }
}

TEST_F(Detail, PlusCylinderAxisIsTheAxisTurnedBy90BelowHalfATurn) {
  struct Case {
    double axis;
    std::string settings, want;
  };
  // Below 90 the axis gains 90 (45 gives 135), from 90 on it loses 90 (100 gives 10). With both
  // settings on, the turned axis wins; with neither, the element stays unset.
  const Case cases[] = {
      {90, "PRINTCYLAXPLUS=YES", "\"0\""},
      {100, "PRINTCYLAXPLUS=YES", "\"10\""},
      {45, "PRINTCYLAXPLUS=YES", "\"135\""},
      {0, "PRINTCYLAXPLUS=YES", "\"90\""},
      {100, "PRINTCYLAX=YES", "\"100\""},
      {100, "PRINTCYLAX=YES\r\nPRINTCYLAXPLUS=YES", "\"10\""},
      {100, "", "NIL"},
  };
  auto prod = production();
  // The cylinder must not be 0, or the production record's axis would not be used, as the last
  // check of this test shows.
  prod->oSideR->nCyl = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axis);
    setLensIni("[SHAPE]\r\n" + c.settings + "\r\n");
    prod->oSideR->nAxe = c.axis;
    EXPECT_EQ(shownAt(detail(*product("0"), "R", vca({}).get(), prod.get()), 57), c.want) << c.settings;
  }
  // A production record without cylinder leaves the VCA record's axis.
  setLensIni("[SHAPE]\r\nPRINTCYLAX=YES\r\n");
  // The axis is still 100 from the last case, so a result of 35 shows that it was passed over. The
  // label's leading blank is gone in the result.
  prod->oSideR->nCyl = 0;
  EXPECT_EQ(shownAt(detail(*product("0"), "R", vca({{"AX", " 35"}}).get(), prod.get()), 57), "\"35\"");
}

TEST_F(Detail, InsetsOfRecordsAreMirroredForTheLeftLensOnly) {
  const auto record = vca({{"FCBCIN", "2.50"},
                           {"FCBCUP", "-1.00"},
                           {"FCOCIN", "1.25"},
                           {"FCOCUP", "3"},
                           {"FCSGIN", "0.75"},
                           {"FCSGUP", "4"}});
  auto prod = production();
  // Both sides get the same pairs, and the record carries the same labels on both, so a difference
  // between r and l can only come from the mirroring.
  for (const auto& s : {prod->oSideR, prod->oSideL}) {
    s->aSBOC = {1.5, 2};
    s->aSBBC = {0.5, -1};
    s->aSBSG = {2, 3};
  }
  struct Want {
    int element;
    double right, left;
  };
  // Just the x elements change sign for the left lens; the y elements, such as 54 and 60, stay.
  // Elements 5 and 6 come from the product's aBCOC and are equal on both sides.
  const Want wants[] = {{53, 2.5, -2.5},   {54, -1, -1}, {59, 1.25, -1.25}, {60, 3, 3},
                        {32, 0.75, -0.75}, {33, 4, 4},   {38, 1.5, -1.5},   {39, 2, 2},
                        {34, 0.5, -0.5},   {40, 2, -2},  {5, 1, 1},         {6, 2, 2}};
  const Value r = detail(*product("3"), "R", record.get(), prod.get());
  const Value l = detail(*product("3"), "L", record.get(), prod.get());
  for (const Want& w : wants) {
    EXPECT_DOUBLE_EQ(at(r, w.element).number(), w.right) << w.element;
    EXPECT_DOUBLE_EQ(at(l, w.element).number(), w.left) << w.element;
  }
  // A stop-gap point from the box corner without a shape: SBSGIN, mirrored.
  order->oForm->lForm = false;
  const auto sbsg = vca({{"SBSGIN", "2.50"}, {"SBSGUP", "3"}});
  EXPECT_DOUBLE_EQ(at(detail(*product("1"), "L", sbsg.get()), 1).number(), -2.5);
  // The product itself says "qy"; the record's segment point changes the centring to "qh".
  EXPECT_EQ(shownAt(detail(*product("1"), "L", sbsg.get()), 20), "\"qh\"");
  // An inset of 0 must stay 0 when mirrored. This comparison takes 0 and -0 as equal.
  EXPECT_DOUBLE_EQ(at(detail(*product("1"), "L", vca({{"SBSGIN", "0.00"}}).get()), 1).number(), 0);
}

TEST_F(Detail, TheOriginIsTheFrameCentreWithAShapeTheBlankCentreWithoutAndTheRecordsPointWithOne) {
  auto p = product("3");
  // No shape: from the blank centre.
  Value d = detail(*p, "R", vca({}).get());
  EXPECT_EQ(shownAt(d, 61), "\"0\"");
  EXPECT_EQ(shownAt(d, 34) + shownAt(d, 35), "00");
  EXPECT_EQ(shownAt(d, 38) + " " + shownAt(d, 40) + " " + shownAt(d, 41), "1 0 4");
  EXPECT_EQ(shownAt(d, 1) + " " + shownAt(d, 2), "0 4");

  // A shape: from the frame centre, the blank centre computed by the kind.
  order->oForm->lForm = true;
  // Only the right side gets a decentration and a box, so the shape cases below all ask for "R".
  order->oForm->oSideR->nDecX = 2;
  order->oForm->oSideR->nDecY = 3;
  order->oForm->oSideR->aBox = pair(50, 30);
  d = detail(*p, "R", vca({}).get());
  EXPECT_EQ(shownAt(d, 61), "\"1\"");
  EXPECT_EQ(shownAt(d, 21), "{50,30}");
  // FC to SG is the product's BC to SG (0, 4): an x of 0 counts as absent, so
  // the progressive rule takes decentration (2, 3) minus BCSG (0, 4).
  EXPECT_EQ(shownAt(d, 53) + " " + shownAt(d, 54), "2 -1");
  // Without a production record, the offset computed from the shape fills both pairs.
  EXPECT_EQ(shownAt(d, 34) + " " + shownAt(d, 35), shownAt(d, 53) + " " + shownAt(d, 54));

  // FC to SG of 0 counts as absent: the kind's rule decides.
  auto sv = product("0");
  sv->aBCSG = pair(0, 0);
  d = detail(*sv, "R", vca({}).get());
  EXPECT_EQ(shownAt(d, 53) + " " + shownAt(d, 54), "1 1");  // decentration (2, 3) minus BCOC (1, 2)
  auto bi = product("1");
  // The y is 3 minus aBCOC's 2, which is 1; aBCSG's y of -5 would have given 8.
  d = detail(*bi, "R", vca({}).get());
  // Centring "qy": x from the fitting point, y from the optical centre.
  EXPECT_EQ(shownAt(d, 53) + " " + shownAt(d, 54), "2 1");
  order->oForm->lForm = false;
  d = detail(*bi, "R", vca({}).get());
  EXPECT_EQ(shownAt(d, 1) + " " + shownAt(d, 2), "0 2");
  order->oForm->lForm = true;
  // A centred order side with a free-form lens: the blank sits on the frame centre.
  order->oSideR->lCTO = true;
  p->lFreeForm = true;
  d = detail(*p, "R", vca({}).get());
  EXPECT_EQ(shownAt(d, 53) + " " + shownAt(d, 54) + " " + shownAt(d, 34), "0 0 0");
  // Until here the settings were empty, which counts as centring switched on. The check below asks
  // just that the blank centre leaves the frame centre, not where it goes.
  setLensIni("[SHAPE]\r\nFFCENTRIC=NO\r\n");
  d = detail(*p, "R", vca({}).get());
  EXPECT_NE(shownAt(d, 53) + " " + shownAt(d, 54), "0 0");

  // A production record: its side's pairs.
  auto prod = production();
  // These values go straight into the elements, in place of the offset computed from decentration
  // and product.
  prod->oSideR->aSBBC = {0.5, -1};
  prod->oSideR->nRngD = 62;
  d = detail(*p, "R", vca({}).get(), prod.get());
  EXPECT_EQ(shownAt(d, 34) + " " + shownAt(d, 35) + " " + shownAt(d, 58), "0.5 -1 62");
}

TEST_F(Detail, CalculationTextsAreDecipheredWithTheKeySetting) {
  // The key has to be in place before the texts are enciphered below, since cipherKeyText() is
  // read at that moment.
  ASSERT_TRUE(config::setCipherKeyHex("0123456789ABCDEF"));
  // Each label holds the right value, then the left: _OZD=18;20 gives element 51 as 18 for "R" and
  // 20 for "L". Both sides can therefore carry the same text.
  const std::string answer =
      "BCERIN=-3.00;-3.00\r\nBCERUP=1.00;1.00\r\nERDRIN=0.50;0.50\r\nERDRUP=4;4\r\n"
      "_OZD=18;20\r\n";
  auto prod = production();
  for (const auto& s : {prod->oSideR, prod->oSideL}) {
    s->aSBOC = {1, 0};
    s->cLDS_Out = platform::VQ_CRYPT(answer, config::cipherKeyText(), "E");
  }
  const Value r = detail(*product("3"), "R", vca({}).get(), prod.get());
  const Value l = detail(*product("3"), "L", vca({}).get(), prod.get());
  struct Want {
    int element;
    double right, left;
  };
  // The engraving reference at x 3 (not -3: aSBOC is to the right), 1 up.
  const Want wants[] = {{30, 3, -3},    {31, 1, 1},     {5, 3, -3}, {6, 1, 1}, {26, 3.5, -3.5}, {27, 5, 5},
                        {9, 5.5, -5.5}, {10, -13, -13}, {7, 3, -3}, {8, 5, 5}, {51, 18, 20},    {62, 0, 0}};
  for (const Want& w : wants) {
    EXPECT_DOUBLE_EQ(at(r, w.element).number(), w.right) << w.element;
    EXPECT_DOUBLE_EQ(at(l, w.element).number(), w.left) << w.element;
  }

  // Another key cannot read them; a cut text and a calculation that failed
  // bring nothing; neither stops the preparation.
  config::resetCipherKey();
  EXPECT_TRUE(at(detail(*product("3"), "R", vca({}).get(), prod.get()), 30).isNil());
  ASSERT_TRUE(config::setCipherKeyHex("0123456789ABCDEF"));
  prod->oSideR->cLDS_Out = prod->oSideR->cLDS_Out.substr(0, 9);
  EXPECT_TRUE(at(detail(*product("3"), "R", vca({}).get(), prod.get()), 30).isNil());
  // The full text is restored first, so that the missing element 30 is due to the error number and
  // not to the cut.
  prod->oSideR->cLDS_Out = platform::VQ_CRYPT(answer, config::cipherKeyText(), "E");
  prod->oSideR->nErrorNumb = -1;
  const Value failed = detail(*product("3"), "R", vca({}).get(), prod.get());
  EXPECT_TRUE(at(failed, 30).isNil());
  // The error number does not hold back everything: the _OZD value still arrives.
  EXPECT_DOUBLE_EQ(at(failed, 51).number(), 18);
}

TEST_F(Detail, CentringCodesComeFromTheLensTypeAndAShortSettingFallsBackPerPosition) {
  struct Case {
    const char* setting;
    const char* ltyp;
    std::string group, centring;
  };
  // The setting is a list split by semicolons, where "SV" reads the first position and "BI" the
  // second. "qy" alone therefore changes "SV" but leaves "PR" at its default "py", and ";ph"
  // leaves the first position empty and sets the second.
  const Case cases[] = {
      {"", "PR", "\"3\"", "\"py\""},
      {"", "BI", "\"1\"", "\"qh\""},
      {"", "TR", "\"2\"", "\"qh\""},
      {"", "SV", "\"0\"", "\"py\""},
      {"CENTERING=qy", "PR", "\"3\"", "\"py\""},
      {"CENTERING=qy", "SV", "\"0\"", "\"qy\""},
      {"CENTERING=;ph", "BI", "\"1\"", "\"ph\""},
      {"CENTERING=", "BI", "\"1\"", "\"qh\""},
  };
  catalogue::LensProduct plain("R");
  // With a centring of its own the product could hide what the setting and the lens type decide.
  plain.cCentering.clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " " + c.ltyp);
    setLensIni(std::string("[SHAPE]\r\n") + c.setting + "\r\n");
    const Value d = detail(plain, "R", vca({{"LTYP", c.ltyp}}).get());
    EXPECT_EQ(shownAt(d, 3), c.group);
    EXPECT_EQ(shownAt(d, 20), c.centring);
  }
}

TEST_F(Detail, TextHasSixtyLabelledLinesAndDiagnosisFilesOnlyOnRequest) {
  // The lines don't follow the element numbers: element 30 is printed on the fifth line and
  // element 59 on the thirty-sixth, its blanks kept.
  Value d = detail(*product("1"), "R");
  (*d.array())[29] = Value(-3.5);   // element 30
  (*d.array())[58] = Value(" x ");  // element 59
  const std::string text = DETAIL2TEXT(d);
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  // Nothing may follow the last line end, so the text closes with one.
  EXPECT_EQ(from, text.size());
  ASSERT_EQ(lines.size(), 60u);
  EXPECT_EQ(lines[0].substr(0, 14), "DECX:         ");
  EXPECT_EQ(lines[4], "BCERIN:       -3.5");
  EXPECT_EQ(lines[35], "FCOCIN:        x ");
  EXPECT_EQ(lines[26], "SEGINTHEIGHT: 0");
  EXPECT_EQ(lines[31], "SVCOOR:       .F.");
  EXPECT_EQ(lines[21], "DEGRESSIVE:   NIL");
  for (const std::string& l : lines) {
    // Values start in column 15 after a blank, so a label with its colon has room for 13
    // characters; "SEGINTHEIGHT:" uses them all.
    EXPECT_EQ(l.find(':') < 14 && l[13] == ' ', true) << l;
  }
  // A short array still gives 60 lines, its missing elements unset.
  const std::string shortText = DETAIL2TEXT(Value::newArray({1.0}));
  EXPECT_EQ(std::count(shortText.begin(), shortText.end(), '\n'), 60);
  EXPECT_EQ(shortText.substr(0, 34), "DECX:         1\r\nDECY:         NIL");

  detail(*product("1"), "R");
  detail(*product("1"), "L");
  EXPECT_FALSE(fs::exists(dir.path() / "detailR.log"));
  // An empty file of this name in the working directory is enough, and it takes effect from the
  // next call on.
  dir.write("DIAG.YES", "");
  detail(*product("1"), "R");
  detail(*product("1"), "L");
  ASSERT_TRUE(fs::exists(dir.path() / "detailR.log"));
  ASSERT_TRUE(fs::exists(dir.path() / "detailL.log"));
  // The inner call writes the log once more. Whether that happens before or after the file is read
  // is left open by the language, but equal input gives the same text either way.
  EXPECT_EQ(dir.read("detailR.log"), DETAIL2TEXT(detail(*product("1"), "R")));
}

TEST_F(Detail, TheSheetsCallWithPlainValuesAndMissingObjects) {
  Graphic g;
  // A missing product still gives an array of full size, while a missing order, below, gives no
  // array at all.
  const Value d = g.PrepareDetail(Value(order), Value(), "L");
  ASSERT_TRUE(d.isArray());
  EXPECT_EQ(d.array()->size(), kDetailSize);
  EXPECT_TRUE(g.PrepareDetail(Value(), Value(product("0")), "R").isNil());
}

}  // namespace
}  // namespace orv::ui::drawing

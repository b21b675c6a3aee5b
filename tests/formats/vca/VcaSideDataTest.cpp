// A VCA record filled from initial production data, individual parameters,
// disposition records and production-plan rows, side by side and through the
// header's choice of sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "data/RecordObject.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "platform/FieldCheck.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/Object.h"
#include "production/record/Production_Header.h"
#include "production/record/Production_Side.h"
#include "support/TempDir.h"

using namespace orv;
using formats::vca::LabelValue;
using formats::vca::VCA_Header;
using formats::vca::VCA_Side;
using platform::Array;
using platform::Value;

namespace {

// Default-constructed, so it holds no value at all. That differs from kOld, which the tests write
// first to prove that a call left a label alone, and from text(""), a label that was written with
// an empty text.
const LabelValue kUnset;
const LabelValue kOld = std::string("old");
LabelValue text(const char* t) { return std::string(t); }

// A disposition record: any object with the two side objects by name.
class Disposition : public platform::Object {
  ORV_OBJECT(Disposition)
 public:
  Value oSideR, oSideL;
};

}  // namespace

// The two sides are found by the names registered here. The static is built on the first call and
// shared by every Disposition after that.
const platform::ClassInfo& Disposition::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Disposition>("Disposition")
                                              .member("oSideR", &Disposition::oSideR)
                                              .member("oSideL", &Disposition::oSideL)
                                              .build();
  return info;
}

namespace {

class VcaSideData : public ::testing::Test {
 protected:
  void SetUp() override {
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    vca = VCA_Header::create();
    individual = individual::Individual_Header::create();
    // The hook goes in last, so lines logged while the two headers are created do not count in the
    // tests that check the size of log. It captures this, which ties it to the lifetime of the
    // fixture.
    saved = platform::setRuntimeLogHook([this](std::string_view line) { log.emplace_back(line); });
  }
  // Puts the previous hook back before the fixture dies; left in place, the lambda would write to
  // a destroyed log.
  void TearDown() override { platform::setRuntimeLogHook(saved); }

  VCA_Side& vside(const std::string& s) { return s == "R" ? *vca->oSideR : *vca->oSideL; }
  // Hands out a reference, so the tests use it both to seed a label before a call and to read it
  // afterwards. Any letter other than "R" means the left side.
  LabelValue& label(const std::string& s, std::string_view name) { return vside(s).labels[name]; }
  individual::Individual_Side& ind(const std::string& s) {
    return s == "R" ? *individual->oSideR : *individual->oSideL;
  }

  // A disposition side with the members of one kind; every value names its member.
  static Value dispositionSide(const std::string& kind, const std::vector<std::string>& missing = {}) {
    // For the kind "REA" this gives cTintREA, cTintREADescr and so on through cUVREADescr, then
    // cLensREAStockRX. Names listed in missing are dropped from the record type itself, so the
    // member does not exist, which is not the same as being empty.
    std::vector<std::string> members;
    for (const char* prefix : {"cTint", "cHard", "cCoat", "cCoat2", "cUV"}) {
      members.push_back(prefix + kind);
      members.push_back(prefix + kind + "Descr");
    }
    members.push_back("cLens" + kind + "StockRX");
    std::vector<std::string> kept;
    for (const std::string& m : members)
      if (std::find(missing.begin(), missing.end(), m) == missing.end()) kept.push_back(m);
    // Counts on across tests, so each record type gets a name of its own (TestDisposition1,
    // TestDisposition2), even where two types have different member lists.
    static int n = 0;
    auto record = std::make_shared<data::RecordObject>(
        data::recordtypes::make("TestDisposition" + std::to_string(++n), kept));
    for (const std::string& m : kept) record->set(m, m);
    return Value(std::static_pointer_cast<platform::Object>(record));
  }
  Value disposition(const std::string& kind = "REA") {
    // Both sides carry the same texts, so a value alone cannot tell which side it came from. Tests
    // that care about the side look at which side's label was filled.
    auto d = std::make_shared<Disposition>();
    d->oSideR = dispositionSide(kind);
    d->oSideL = dispositionSide(kind);
    return Value(std::static_pointer_cast<platform::Object>(d));
  }

  // The order of these members matters. The working directory is built from dir.path(), and
  // destruction runs backwards, so cwd is gone before the directory is and the records are
  // released before scoped.
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub scoped;
  std::shared_ptr<VCA_Header> vca;
  std::shared_ptr<individual::Individual_Header> individual;
  std::vector<std::string> log;
  platform::RuntimeLogHook saved;
};

TEST_F(VcaSideData, InitialProductionTakesTheInterfaceOfOrderedSides) {
  struct Case {
    bool right, left;
    LabelValue r, l;
  };
  // Ordered sides take their text, the others keep "old". The second case shows that the left side
  // is filled even when the right one is skipped.
  for (const Case& c : std::vector<Case>{{true, true, text("IR"), text("IL")},
                                         {false, true, kOld, text("IL")},
                                         {false, false, kOld, kOld}}) {
    vca = VCA_Header::create();
    // The header names the right side alone, yet the first two cases expect the left label to be
    // filled: lOrder of the production sides decides here, not cSide. The last check of the loop
    // makes sure the call leaves cSide as it was.
    vca->cSide = "R";
    auto prod = std::make_shared<production::Production_Header>();
    prod->clear();
    prod->oSideR->lOrder = c.right;
    prod->oSideL->lOrder = c.left;
    // The first entry ends in the wanted name but starts with an X, so a plain substring search
    // would return "no". The second has blanks around name and value, which must go: " IR "
    // becomes "IR". The left side shows that a closing ";" is not required.
    prod->oSideR->cSpecial = "X_EXTINTERFACE#no;_EXTINTERFACE# IR ;";
    prod->oSideL->cSpecial = "_EXTINTERFACE#IL";
    for (const char* s : {"R", "L"}) label(s, "VQ_EXTINTERFACE") = kOld;
    ASSERT_TRUE(platform::callMethod(Value(vca), "setInitProduction", {Value(prod)}).ok());
    EXPECT_EQ(label("R", "VQ_EXTINTERFACE"), c.r);
    EXPECT_EQ(label("L", "VQ_EXTINTERFACE"), c.l);
    EXPECT_EQ(vca->cSide, "R");
  }
}

TEST_F(VcaSideData, IndividualParameters) {
  // The blanks around the type and around cString are expected to be trimmed, giving "R;QOD;1;2".
  // The ";" inside cString passes through unchanged.
  individual->cType = " QOD ";
  individual::Individual_Side& r = ind("R");
  r.cString = " 1;2 ";
  // Set for the right side alone. PANTO then reads "0" although this test gives nPanto no value,
  // while on the left, without the flag, the label stays unset.
  r.lPanto = true;
  // Distances are written as a hundredth of the number: 40 becomes "0.4000" in both NWD and NOD,
  // and 600 below becomes "6.00" in FWD. nCVD is not scaled and reads "12.00".
  r.nObjectDist = 40;
  r.nFWD = 600;
  r.nCVD = 12;
  r.nInset = 2.5;
  r.nProgLen = 18;
  r.nDegression = 0.75;
  r.nFaceForm = 5;
  r.cInitial = " AB ";
  r.cDomEye = " R";
  r.cAtoric = " A ";
  ind("L").cInitial = "LL";
  // Seeded to show that a side without the parameter does not clear a label that already has a
  // value; ADD2 is read back below as "old".
  for (const char* l : {"ADD2", "VQ_ATO"}) label("L", l) = kOld;
  vca->setIndividual(*individual);
  const std::map<std::string, LabelValue> right = {
      {"VQ_INDIVIDUAL", text("R;QOD;1;2")},
      {"PANTO", text("0")},
      {"VQ_FTILT", text("5")},
      {"ZTILT", text("5")},
      {"BVD", text("12.00")},
      {"NWD", text("0.4000")},
      {"NOD", text("0.4000")},
      {"FWD", text("6.00")},
      {"ERNRIN", text("2.50")},
      {"CORRLEN", text("18")},
      {"VQ_DSGHT", text("18")},
      {"ADD2", text("0.75")},
      {"VQ_ATO", text("A")},
  };
  for (const auto& [name, expected] : right) EXPECT_EQ(label("R", name), expected) << name;
  // The left side has no cString, and the separator before it is still written.
  EXPECT_EQ(label("L", "VQ_INDIVIDUAL"), text("L;QOD;"));
  for (const char* l : {"PANTO", "ZTILT", "BVD", "NWD", "FWD", "ERNRIN", "CORRLEN"})
    EXPECT_EQ(label("L", l), kUnset) << l;
  EXPECT_EQ(label("L", "ADD2"), kOld);
  // The left side writes the shared header labels last.
  EXPECT_EQ(vca->labels["CLINIT"], text("LL"));
  // The left side has no cDomEye, so it does not wipe out what the right side wrote, whereas its
  // own cInitial replaced "AB" above. The leading blank stays: this value is not trimmed.
  EXPECT_EQ(vca->labels["CLDEYE"], text(" R"));
}

// A parameter its label cannot hold stays with the record, as one of the
// order does: its GenerateVCA writes nothing and names it.
TEST_F(VcaSideData, AnIndividualParameterTheLabelCannotHoldRefusesTheRecord) {
  individual->cType = "QOD";
  // No lPanto is needed here: a number other than zero is enough for the label to be written, and
  // 1000 is more than it can hold.
  ind("R").nPanto = 1000;
  vca->setIndividual(*individual);
  EXPECT_NE(vca->refusal().find("the label PANTO"), std::string::npos) << vca->refusal();
  // Must exist before GenerateVCA runs, since the refusal raised during that call is read from it
  // afterwards.
  const platform::FieldCheck check;
  EXPECT_EQ(vca->GenerateVCA(), "");
  EXPECT_EQ(check.refusal(), vca->refusal());
}

TEST_F(VcaSideData, HeaderChoosesSidesForIndividualAndDisposition) {
  struct Case {
    const char* cSide;
    const char* type;
    bool right, left;
  };
  // The letter picks the sides, with "N" for neither. A blank type suppresses VQ_INDIVIDUAL on
  // both sides even though "B" names them both.
  const std::vector<Case> cases = {{"B", "T", true, true},
                                   {"R", "T", true, false},
                                   {"L", "T", false, true},
                                   {"N", "T", false, false},
                                   {"B", " ", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cSide) + "/" + c.type);
    vca = VCA_Header::create(c.cSide);
    individual->cType = c.type;
    ASSERT_TRUE(platform::callMethod(Value(vca), "setIndividual", {Value(individual)}).ok());
    EXPECT_EQ(label("R", "VQ_INDIVIDUAL").has_value(), c.right);
    EXPECT_EQ(label("L", "VQ_INDIVIDUAL").has_value(), c.left);
    // For the blank type the two flags describe setIndividual alone, so the disposition is not
    // tried with them.
    if (std::string(c.type) == " ") continue;
    vca->setDisposition(disposition());
    EXPECT_EQ(label("R", "TINT"), c.right ? text("cTintREA") : kUnset);
    EXPECT_EQ(label("L", "TINT"), c.left ? text("cTintREA") : kUnset);
  }
}

TEST_F(VcaSideData, DispositionParts) {
  struct Case {
    const char* name;
    std::vector<Value> args;  // after the record
    std::map<std::string, LabelValue> expected;
  };
  // The arguments after the record are, in order, the two-coatings flag, the kind, the names flag
  // and the list of parts. Without the first flag the coating goes to ACOAT; with it, the coatings
  // go to VQ_ACOAT1 and VQ_ACOAT2 and ACOAT is left alone. The first case passes none of them and
  // so pins the defaults: one coating, "REA", names written, no stock label.
  const std::vector<Case> cases = {
      {"defaults",
       {},
       {{"TINT", text("cTintREA")},
        {"VQ_HARD", text("cHardREA")},
        {"ACOAT", text("cCoatREA")},
        {"VQ_ACOAT1", kOld},
        {"VQ_ACOAT2", kOld},
        {"VQ_UV", text("cUVREA")},
        {"VQ_TINTNAME", text("cTintREADescr")},
        {"VQ_ACOAT1NAME", text("cCoatREADescr")},
        {"VQ_ACOAT2NAME", kOld},
        {"VQ_STOCKRX", kOld}}},
      {"two coatings, another kind, no names",
       {Value(true), Value("ORD"), Value(false)},
       {{"ACOAT", kOld},
        {"VQ_ACOAT1", text("cCoatORD")},
        {"VQ_ACOAT2", text("cCoat2ORD")},
        {"VQ_TINTNAME", kOld}}},
      {"two coatings with names",
       {Value(true), Value("REA"), Value(true)},
       {{"VQ_ACOAT1NAME", text("cCoatREADescr")}, {"VQ_ACOAT2NAME", text("cCoat2READescr")}}},
      {"stock only",
       {Value(false), Value("REA"), Value(true), Value("STOCKRX")},
       {{"VQ_STOCKRX", text("cLensREAStockRX")}, {"TINT", kOld}}},
      {"both parts",
       {Value(false), Value("REA"), Value(true), Value("OPTIONS;STOCKRX")},
       {{"VQ_STOCKRX", text("cLensREAStockRX")}, {"TINT", text("cTintREA")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vca = VCA_Header::create();
    // Each label a case mentions starts as "old", so an expected kOld means the call must not
    // touch it.
    for (const auto& [name, expected] : c.expected) label("L", name) = kOld;
    // The record has to be built with the kind the call asks for, because the kind is part of the
    // member names: "ORD" is looked up as cTintORD.
    std::string kind = c.args.size() > 1 ? c.args[1].text() : "REA";
    std::vector<Value> args = {disposition(kind)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Built one by one so that trailing arguments can really be absent and the callee's defaults
    // apply.
    platform::ArgList list;
    for (const Value& v : args) list.add(v);
    const platform::EvalResult r = platform::callMethod(Value(vca), "setDisposition", list);
    ASSERT_TRUE(r.ok()) << r.error;
    for (const auto& [name, expected] : c.expected) EXPECT_EQ(label("L", name), expected) << name;
  }
}

TEST_F(VcaSideData, DispositionWithoutAMemberKeepsTheLabelAndSaysSo) {
  label("R", "VQ_HARD") = kOld;
  Value side = dispositionSide("REA", {"cHardREA"});
  // Called on the side itself, so the header's choice of sides plays no part.
  vside("R").setDisposition(side);
  EXPECT_EQ(label("R", "VQ_HARD"), kOld);
  EXPECT_EQ(label("R", "TINT"), text("cTintREA"));
  // Exactly one line: the remaining members are found, and a missing one does not stop the others
  // from being copied.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("cHardREA"), std::string::npos);
}

// Element i reads tag plus i, except the seventh, which is the bare tag: planRow("CURR") is CURR1
// to CURR6, CURR, CURR8, CURR9. The size test keeps row[6] inside a shorter row.
Value planRow(const std::string& tag, std::size_t size = 9) {
  Array row;
  for (std::size_t i = 1; i <= size; ++i) row.emplace_back(tag + std::to_string(i));
  if (size >= 7) row[6] = Value(tag);
  return Value::newArray(std::move(row));
}

TEST_F(VcaSideData, ProductionPlanLines) {
  struct Case {
    const char* name;
    LabelValue before;
    bool currentOnly;
    LabelValue expected;
  };
  // A line is made of the side and the elements 2, 6, 7, 8 and 9, so the row of 8 is too short and
  // is passed over. CURR and NEXT count as current, OTHER does not.
  const Array plan = {planRow("OTHER"), planRow("CURR"), planRow("SHORT", 8), planRow("NEXT")};
  const std::string other = "_DEPARTMENT=R;OTHER2;OTHER6;OTHER;OTHER8;OTHER9";
  const std::string curr = "_DEPARTMENT=R;CURR2;CURR6;CURR;CURR8;CURR9";
  const std::string next = "_DEPARTMENT=R;NEXT2;NEXT6;NEXT;NEXT8;NEXT9";
  // New lines go after existing ones with CR LF between them. An empty text counts as no earlier
  // lines, so the result does not start with a line end.
  const std::vector<Case> cases = {
      {"current rows", kUnset, true, curr + "\r\n" + next},
      {"all rows", kUnset, false, other + "\r\n" + curr + "\r\n" + next},
      {"after earlier lines", text("_DEPARTMENT=R;A"), true, "_DEPARTMENT=R;A\r\n" + curr + "\r\n" + next},
      {"after an empty text", text(""), true, curr + "\r\n" + next},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record and the log are shared by the cases, so without this the count of one line per
    // call would grow.
    log.clear();
    label("R", "VQ_DEPARTMENT") = c.before;
    ASSERT_TRUE(platform::callMethod(Value(vca->oSideR), "setProdplan",
                                     {Value::newArray(Array(plan)), Value("R"), Value(c.currentOnly)})
                    .ok());
    EXPECT_EQ(label("R", "VQ_DEPARTMENT"), c.expected);
    EXPECT_EQ(log.size(), 1u);  // the short row
  }
  // No current row: an unset label becomes the empty text; no plan leaves it.
  label("R", "VQ_DEPARTMENT").reset();
  vside("R").setProdplan({planRow("OTHER")}, "R", true);
  EXPECT_EQ(label("R", "VQ_DEPARTMENT"), text(""));
  label("R", "VQ_DEPARTMENT").reset();
  vside("R").setProdplan({}, "R", true);
  EXPECT_EQ(label("R", "VQ_DEPARTMENT"), kUnset);
}

}  // namespace

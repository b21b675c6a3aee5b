// Label sets of every record kind: their shape, the derived kinds, that every
// label names a record member, and whole records written from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "VcaTestRecord.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaFunctions.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/CallByName.h"
#include "support/Golden.h"

using namespace orv;
using namespace orv::formats::vca;
using platform::Array;
using platform::Value;

namespace {

platform::ArrayPtr list(Array a) { return std::make_shared<Array>(std::move(a)); }

std::vector<std::string> labelsOf(const VcaTagSet& set) {
  std::vector<std::string> out;
  for (const VcaTag& t : set) out.push_back(t.label);
  return out;
}

const VcaTag* find(const VcaTagSet& set, std::string_view label) {
  for (const VcaTag& t : set)
    if (t.label == label) return &t;
  return nullptr;
}

std::ptrdiff_t position(const VcaTagSet& set, std::string_view label) {
  const auto labels = labelsOf(set);
  return std::find(labels.begin(), labels.end(), label) - labels.begin() + 1;
}

bool byteOrdered(const VcaTagSet& set) {
  return std::is_sorted(set.begin(), set.end(), [](const VcaTag& a, const VcaTag& b) {
    return platform::compareExact(a.label, b.label) < 0;
  });
}

// Every kind the selection knows, with what the lists say of it.
struct KindCase {
  const char* kind;
  std::size_t size;
  const char* first;
  const char* last;
  std::vector<std::ptrdiff_t> shapeEntries;  // 1-based
  bool sorted = false;
};

const std::vector<KindCase>& allKinds() {
  static const std::vector<KindCase> kinds = {
      {"ORDER", 111, "DO", "_PRIO", {67}},
      {"ORDER_STD", 101, "DO", "_DEPARTMENT_REMAKE", {65}},
      {"SHAPE", 35, "DO", "ZTILT", {32}},
      {"SHAPE_CORR", 36, "DO", "BSIZ", {32}},
      {"FRAME", 41, "DO", "FCOL", {32}},
      {"LDCS", 91, "DO", "_SLRPTCO", {15}},
      {"LDCS_C2P", 94, "ADD", "_SUPRAD", {13}, true},
      {"LDCS_C2SP", 94, "ADD", "_SUPRAD", {13}, true},
      {"LDCS_C2C", 94, "ADD", "_SUPRAD", {13}, true},
      {"LDCS_STATUS", 93, "ADD", "_SUPRAD", {13}, true},
      {"FOCIMETER", 87, "DO", "_FFNAME", {83}},
      {"KORVIDAN", 20, "_PMSJOB", "_DIGIT", {}},
      {"RXSERVER", 114, "DO", "_THNR", {15}},
      {"RXSERVER_STD", 38, "DO", "_FFTYPE", {}},
      {"SGCC", 21, "DO", "_FILE_FORMAT", {}},
      {"A+R_LM", 26, "JOB", "_BSPATH", {}},
      {"CALC_PROD", 141, "DO", "_BLKINSC", {18, 132}},
      {"CALC_PROD_XIQ", 143, "ADD", "_TOOLINDICATOR", {12, 119}, true},
      {"CALC_CONS", 87, "DO", "_CLKLM", {81}},
      {"GEOMETRY", 41, "DO", "LTYPE", {}},
      {"QG_EXPORT", 47, "DO", "SBOCUP", {32}},
      {"QG_EXPORT_CALC", 75, "DO", "_2WEIGHT", {32}},
      {"LDS_RESPONSE", 78, "ANS", "HVER", {}},
      {"MEI", 16, "BEVM", "TRCFMT", {16}},
      {"PRODDATAEDITOR", 56, "AVAL", "_FFNAME", {9}},
      {"TECOCLICHE", 8, "JOB", "_TCTINT", {}},
      {"PRODPLAN", 4, "DO", "_DEPARTMENT_REMAKE", {}},
  };
  return kinds;
}

}  // namespace

TEST(VcaLabelSets, EveryKindHasItsSize) {
  auto h = VCA_Header::create("R");
  const auto given = list({Value(3), Value(100), Value("B")});
  for (const KindCase& c : allKinds()) {
    SCOPED_TRACE(c.kind);
    VcaTagSet set = h->GetTagArray(c.kind, given);
    ASSERT_EQ(set.size(), c.size);
    EXPECT_EQ(set.front().label, c.first);
    EXPECT_EQ(set.back().label, c.last);
    const std::vector<std::string> labels = labelsOf(set);
    EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), set.size());
    if (c.sorted) {
      EXPECT_TRUE(byteOrdered(set));
    }

    std::vector<std::ptrdiff_t> shapeAt;
    for (std::size_t i = 0; i < set.size(); ++i)
      if (set[i].param.isArray()) shapeAt.push_back(static_cast<std::ptrdiff_t>(i) + 1);
    EXPECT_EQ(shapeAt, c.shapeEntries);
    // Each shape entry holds a list of its own.
    for (std::ptrdiff_t at : shapeAt) {
      Value& p = set[static_cast<std::size_t>(at - 1)].param;
      EXPECT_EQ(test::shown(p), "{3,100,B}");
      EXPECT_NE(p.array(), given);
      p.array()->push_back(Value("changed"));
    }
    EXPECT_EQ(test::shown(Value(given)), "{3,100,B}");
    for (std::ptrdiff_t at : shapeAt)
      EXPECT_EQ(test::shown(h->GetTagArray(c.kind, given)[static_cast<std::size_t>(at - 1)].param),
                "{3,100,B}");
    // Without parameters a shape entry gets the record's side.
    for (std::ptrdiff_t at : shapeAt)
      EXPECT_EQ(test::shown(h->GetTagArray(c.kind)[static_cast<std::size_t>(at - 1)].param), "{1,360,R,F}");
  }
}

TEST(VcaLabelSets, DerivedKindsBuildOnTheirBase) {
  auto h = VCA_Header::create();
  const auto labels = [&](const char* kind) { return labelsOf(h->GetTagArray(kind)); };
  auto plus = [](std::vector<std::string> base, std::vector<std::string> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  EXPECT_EQ(labels("SHAPE_CORR"), plus(labels("SHAPE"), {"BSIZ"}));
  EXPECT_EQ(labels("FRAME"), plus(labels("SHAPE_CORR"), {"FRAM", "FUPC", "FMFR", "_FREF", "FCOL"}));
  const auto qg = labels("QG_EXPORT");
  EXPECT_EQ(std::vector<std::string>(qg.begin(), qg.begin() + 36), labels("SHAPE_CORR"));
  EXPECT_EQ(qg[36], "HVER");
  // The calculation extension follows the export's own entries.
  const auto calc = labels("QG_EXPORT_CALC");
  EXPECT_EQ(std::vector<std::string>(calc.begin(), calc.begin() + 47), qg);
  EXPECT_EQ(calc[47], "ACCN");

  // The sorted kinds: the base's entries, flags and parameters kept, the
  // removal and additions applied.
  const struct {
    const char* kind;
    const char* base;
    const char* removed;
    std::vector<std::pair<std::string, bool>> added;
  } sorted[] = {
      {"LDCS_C2P",
       "LDCS",
       "FINCMP",
       {{"ERDRIN", true}, {"ERDRUP", true}, {"ERNRIN", true}, {"ERNRUP", true}}},
      {"LDCS_C2SP",
       "LDCS",
       "FINCMP",
       {{"ERDRIN", true}, {"ERDRUP", true}, {"ERNRIN", true}, {"ERNRUP", true}}},
      {"LDCS_C2C",
       "LDCS",
       "FINCMP",
       {{"ERDRIN", true}, {"ERDRUP", true}, {"ERNRIN", true}, {"ERNRUP", true}}},
      {"LDCS_STATUS", "LDCS", "", {{"STATUS", false}, {"XSTATUS", false}}},
      {"CALC_PROD_XIQ", "CALC_PROD", "", {{"TEXT_11", true}, {"TEXT_12", true}}},
  };
  for (const auto& c : sorted) {
    SCOPED_TRACE(c.kind);
    const VcaTagSet derived = h->GetTagArray(c.kind);
    VcaTagSet expected = h->GetTagArray(c.base);
    for (const auto& [label, flag] : c.added) expected.push_back({label, Value(flag)});
    std::erase_if(expected, [&](const VcaTag& t) { return t.label == c.removed; });
    std::stable_sort(expected.begin(), expected.end(), [](const VcaTag& a, const VcaTag& b) {
      return platform::compareExact(a.label, b.label) < 0;
    });
    ASSERT_EQ(labelsOf(derived), labelsOf(expected));
    for (std::size_t i = 0; i < derived.size(); ++i)
      EXPECT_EQ(test::shown(derived[i].param), test::shown(expected[i].param)) << derived[i].label;
  }
  EXPECT_NE(find(h->GetTagArray("LDCS"), "FINCMP"), nullptr);
  EXPECT_NE(find(h->GetTagArray("LDCS_STATUS"), "FINCMP"), nullptr);
  // Byte order puts private labels last; "DO" falls among the D's.
  const VcaTagSet xiq = h->GetTagArray("CALC_PROD_XIQ");
  EXPECT_EQ(position(xiq, "DO"), position(xiq, "DIA") + 1);
  EXPECT_EQ(position(xiq, "TEXT_12"), position(xiq, "TEXT_11") + 1);
  EXPECT_EQ(position(xiq, "_BLKINSC"), position(xiq, "XSTATUS") + 1);
}

TEST(VcaLabelSets, ListedKindsKeepTheirOrderAndFlags) {
  auto h = VCA_Header::create();
  // Pairs the lists give out of alphabetical order.
  const struct {
    const char* kind;
    const char* before;
    const char* after;
  } order[] = {
      {"CALC_PROD", "MBASE", "MADD"},      {"CALC_PROD", "_THNR", "_CLENTIA"},
      {"FOCIMETER", "SWIDTH", "SDEPTH"},   {"FOCIMETER", "MBASE", "LAPBASX"},
      {"RXSERVER", "ERNRUP", "ERDRIN"},    {"A+R_LM", "JOB", "DO"},
      {"TECOCLICHE", "JOB", "DO"},         {"GEOMETRY", "_SUPRAD", "_STYPE"},
      {"PRODDATAEDITOR", "FRNT", "_FRNT"}, {"SHAPE", "NPD", "IPD"},
      {"CALC_CONS", "CLIENT", "JOB"},
  };
  for (const auto& c : order) {
    const VcaTagSet set = h->GetTagArray(c.kind);
    EXPECT_EQ(position(set, c.after), position(set, c.before) + 1) << c.kind << " " << c.before;
  }

  // Flags the lists single out; "all" stands for every other label.
  const struct {
    const char* kind;
    std::vector<std::string> odd;  // the labels whose flag differs from the rest
    bool rest;
  } flags[] = {
      {"LDS_RESPONSE", {"HVER"}, true},
      {"PRODDATAEDITOR", {"ENGMASK", "LDPATH", "LDTYPE", "LDVEN", "LMFR", "LNAM", "CRIBFMT"}, true},
      {"TECOCLICHE", {}, true},
      {"SGCC", {"DO"}, true},
      {"A+R_LM", {"JOB", "DO"}, true},
      {"KORVIDAN", {"SPH", "CYL", "AX", "ADD", "OCHT", "_DIGIT"}, false},
      {"PRODPLAN", {"_DEPARTMENT", "_DEPARTMENT_REMAKE"}, false},
  };
  for (const auto& c : flags) {
    for (const VcaTag& t : h->GetTagArray(c.kind)) {
      if (std::find(c.odd.begin(), c.odd.end(), t.label) != c.odd.end()) continue;
      EXPECT_TRUE(t.param.isLogical() && t.param.logical() == c.rest) << c.kind << " " << t.label;
    }
  }
  EXPECT_TRUE(find(h->GetTagArray("KORVIDAN"), "_DIGIT")->param.isNil());
  EXPECT_FALSE(find(h->GetTagArray("CALC_CONS"), "STHKFMT")->param.logical());
  EXPECT_FALSE(find(h->GetTagArray("LDCS_STATUS"), "XSTATUS")->param.logical());
  // The two calculation kinds share the flags of the labels they share.
  const VcaTagSet cons = h->GetTagArray("CALC_CONS");
  for (const VcaTag& p : h->GetTagArray("CALC_PROD"))
    if (const VcaTag* c = find(cons, p.label); c && p.param.isLogical()) {
      EXPECT_TRUE(c->param.identical(p.param)) << p.label;
    }
}

TEST(VcaLabelSets, KindsMatchExactlyExceptTheShapeExport) {
  auto h = VCA_Header::create();
  const struct {
    const char* kind;
    std::size_t size;
  } cases[] = {
      {"shape", 0},           {"SHAPE ", 0},          {" LDCS", 0},        {"ldcs_c2p", 0},
      {"RXSERVER_STD", 38},   {"RXSERVER", 114},      {"RXSERVER ", 0},    {"CALC", 0},
      {"qg_export", 0},       {"xQG_EXPORTy", 47},    {" QG_EXPORT ", 47}, {"CALC QG_EXPORT", 75},
      {"QG_EXPORT-CALC", 75}, {"QG_EXPORT_calc", 47}, {"A+R_LM", 26},      {"A R_LM", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(h->GetTagArray(c.kind).size(), c.size) << "'" << c.kind << "'";
}

TEST(VcaLabelSets, EveryLabelNamesAMember) {
  // Labels the record model has no member for; they stay and write nothing.
  const std::set<std::string> memberless = {"DO", "ANS", "LAPGAX", "_SALENAME"};
  std::set<std::string> seenMemberless;
  auto h = VCA_Header::create();
  for (const KindCase& c : allKinds()) {
    for (const VcaTag& t : h->GetTagArray(c.kind)) {
      const std::string member = vcaMemberOfLabel(t.label);
      if (memberless.contains(t.label)) {
        EXPECT_FALSE(VCA_Header::isMember(member) || VCA_Side::isMember(member)) << t.label;
        seenMemberless.insert(t.label);
        continue;
      }
      EXPECT_TRUE(VCA_Header::isMember(member) || VCA_Side::isMember(member)) << c.kind << " " << t.label;
    }
  }
  EXPECT_EQ(seenMemberless, memberless);
}

namespace {

class VcaKindRecords : public ::testing::TestWithParam<test::GoldenCase> {
 protected:
  static void SetUpTestSuite() { registerVcaFunctions(platform::functions()); }
};

}  // namespace

// Written from a fixture, checked against the record conventions, read back
// and written again to the same text.
TEST_P(VcaKindRecords, WriteCheckReadBack) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  const std::string input = c.readInput();
  const test::vca::WriterFixture call = test::vca::readFixture(input);
  const std::string text = call.write(*call.record);
  EXPECT_TRUE(test::matchesGolden(text, c.expected));
  EXPECT_EQ(test::vca::checkRecordText(text, call.omav), "");
  auto back = VCA_Header::create();
  back->AnalyseVCA(text);
  // The reader hands "_DIGIT" radii to the converter without taking them as
  // the frame trace, so a record read back writes no "_DIGIT" line.
  std::string again = text;
  if (const auto at = again.find("\r\n_DIGIT="); at != std::string::npos)
    again.erase(at + 2, again.find("\r\n", at + 2) - at);
  EXPECT_EQ(call.write(*back), again);
}

INSTANTIATE_TEST_SUITE_P(Cases, VcaKindRecords,
                         ::testing::ValuesIn(test::goldenCases("formats/vca", "kinds")),
                         test::goldenCaseName);

TEST_F(VcaKindRecords, TracerConversionWritesTheShapeRecord) {
  // A round frame of 25 mm radius for both eyes, as a tracer hands it over.
  shape::tracer::VQ_TracerConvert t;
  ASSERT_TRUE(
      t.SetTracerString(Value(list(test::vca::polarPoints(std::vector<double>(36, 25.0)))), "ARRNAT", "B"));
  Array r, l;
  const Array result = t.Convert("VCA", "", 0, r, l);
  ASSERT_EQ(result.size(), 1u);
  const std::string text = result[0].text();
  EXPECT_EQ(test::vca::checkRecordText(text, false), "") << text;
  EXPECT_TRUE(text.starts_with("DO=B\r\nCIRC=")) << text;
  EXPECT_NE(text.find("\r\nHBOX=50.00;50.00\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nTRCFMT=1;360;E;R;F\r\nR=2500;"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nTRCFMT=1;360;E;L;F\r\nR=2500;"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nVBOX=50.00;50.00\r\n"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("\r\nZTILT=0.00;0.00\r\n")) << text;
}

// The order save's shape export: "REQ" put in front of the set, no "OMAV"
// line, format and radii from the user settings, the record's sides.
TEST(VcaLabelSets, OrderSaveShapeExport) {
  auto h = VCA_Header::create();
  test::vca::setTrace(*h, std::vector<double>(800, 25.0), std::vector<double>(800, 24.0));
  h->labels["REQ"] = "FIL";
  h->labels["CLIENT"] = "Smith";
  const auto given = list({Value(1), Value(800), Value(h->cSide)});
  VcaTagSet set = h->GetTagArray("QG_EXPORT", given);
  ASSERT_EQ(set.size(), 47u);
  EXPECT_EQ(test::shown(set[31].param), "{1,800,B}");
  set.insert(set.begin(), VcaTag{"REQ", Value(false)});
  const std::string text = h->GenerateVCA(&set, "", false);
  // The set brings its own "DO", so "REQ" stays the first line.
  EXPECT_TRUE(text.starts_with("REQ=FIL\r\nDO=B\r\nTRCFMT=1;800;E;R;F\r\nR=2500;")) << text;
  EXPECT_NE(text.find("\r\nTRCFMT=1;800;E;L;F\r\nR=2400;"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\r\nCLIENT=Smith\r\n")) << text;
  EXPECT_EQ(text.find("OMAV"), std::string::npos);
  EXPECT_EQ(test::vca::checkRecordText(text, false), "");
  EXPECT_EQ(test::shown(Value(given)), "{1,800,B}");
}

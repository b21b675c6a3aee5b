// The side's row of the individual table and the allowed parameters of the
// configurable types.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "platform/Pub.h"
#include "support/TempDir.h"

namespace orv::individual {
namespace {

using platform::Value;

std::map<std::string, Value> filled(Individual_Side& s) {
  std::map<std::string, Value> cols;
  s.fillRecord([&](const char* col, const Value& v) { cols[col] = v; });
  return cols;
}

TEST(IndividualTableRow, FillRecordWritesEveryColumnAndWhetherARowIsNeeded) {
  const struct {
    const char* what;
    const char* type;
    std::function<void(Individual_Side&)> set;
    bool row;
    std::map<std::string, Value> expect;  // columns beside the empty values
  } cases[] = {
      {"cleared, no type", "", [](Individual_Side&) {}, false, {}},
      {"type only", " QOD ", [](Individual_Side&) {}, true, {{"IndType", Value("QOD")}}},
      {"panto 0 given", "", [](Individual_Side& s) { s.lPanto = true; }, true, {{"Panto", Value(0.0)}}},
      {"panto not given",
       "",
       [](Individual_Side& s) {
         s.nPanto = 5;
         s.nFaceForm = -3;
         s.nInset = 2;
       },
       false,
       {}},
      {"negative face form and inset given",
       "",
       [](Individual_Side& s) {
         s.lFaceForm = s.lInset = true;
         s.nFaceForm = -3;
         s.nInset = -1.5;
       },
       true,
       {{"FaceForm", Value(-3.0)}, {"Inset", Value(-1.5)}}},
      {"blank initials", "", [](Individual_Side& s) { s.cInitial = "   "; }, false, {}},
      {"initials untrimmed",
       "",
       [](Individual_Side& s) { s.cInitial = " A'\\B "; },
       true,
       {{"Initials", Value(" A'\\B ")}}},
      {"numbers not above 0",
       "",
       [](Individual_Side& s) {
         s.nCVD = -1;
         s.nProgLen = 0;
         s.lProgLen = true;
         s.nObjectDist = -40;
       },
       false,
       {}},
      {"numbers above 0",
       "ZUWIND",
       [](Individual_Side& s) {
         s.nCVD = 12.5;
         s.nProgLen = 14;
         s.nObjectDist = 40;
         s.nBaseCur = 4.25;
       },
       true,
       {{"IndType", Value("ZUWIND")},
        {"CVD", Value(12.5)},
        {"ProgLen", Value(14.0)},
        {"ObjDist", Value(40.0)},
        {"BaseCur", Value(4.25)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto h = Individual_Header::create();
    h->cType = c.type;
    Individual_Side& s = *h->oSideR;
    s.lIndRec = !c.row;
    c.set(s);
    std::map<std::string, Value> expect{
        {"IndType", Value("")},    {"CVD", Value(0.0)},     {"FaceForm", Value(-9999.0)},
        {"Panto", Value(-9999.0)}, {"ProgLen", Value(0.0)}, {"ObjDist", Value(0.0)},
        {"Inset", Value(-9999.0)}, {"BaseCur", Value(0.0)}, {"Initials", Value("")}};
    for (const auto& [col, v] : c.expect) expect[col] = v;
    const auto cols = filled(s);
    ASSERT_EQ(cols.size(), expect.size());
    for (const auto& [col, v] : expect) {
      ASSERT_TRUE(cols.count(col)) << col;
      EXPECT_EQ(cols.at(col).isNumber(), v.isNumber()) << col;
      if (v.isNumber())
        EXPECT_EQ(cols.at(col).number(), v.number()) << col;
      else
        EXPECT_EQ(cols.at(col).text(), v.text()) << col;
    }
    EXPECT_EQ(s.lIndRec, c.row);
  }
}

platform::Array row(std::initializer_list<Value> values) { return platform::Array(values); }

TEST(IndividualTableRow, ReadDataTakesGivenValuesAndNeverResetsAFlag) {
  auto h = Individual_Header::create();
  h->cType = "QOD";
  Individual_Side& s = *h->oSideR;
  auto start = [&] {
    s.clear("R");
    s.nCVD = 11;
    s.nFaceForm = 3;
    s.lFaceForm = true;
    s.nPanto = 4;
    s.lPanto = false;
    s.nProgLen = 16;
    s.lProgLen = false;
    s.nObjectDist = 38;
    s.nInset = 1;
    s.lInset = true;
    s.cInitial = "OLD";
    s.nBaseCur = 5;
    h->cType = "QOD";
  };

  // Nothing given: no member and no flag changes.
  const platform::Array nothing[] = {
      row({"R", "  ", 0.0, -9999.0, -9999.0, 0.0, 0.0, -9999.0, "   ", 0.0}),
      row({"R", Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value()}),
      row({"R", "", -12.0, -10000.0, -9999.0, -1.0, -40.0, -9999.5, "", -4.0}),
      row({"R"}),
      row({}),
  };
  for (const auto& r : nothing) {
    start();
    s.readData(r);
    EXPECT_EQ(h->cType, "QOD");
    EXPECT_EQ(s.nCVD, 11);
    EXPECT_EQ(s.nFaceForm, 3);
    EXPECT_TRUE(s.lFaceForm);
    EXPECT_EQ(s.nPanto, 4);
    EXPECT_FALSE(s.lPanto);
    EXPECT_EQ(s.nProgLen, 16);
    EXPECT_EQ(s.nObjectDist, 38);
    EXPECT_EQ(s.nInset, 1);
    EXPECT_TRUE(s.lInset);
    EXPECT_EQ(s.cInitial, "OLD");
    EXPECT_EQ(s.nBaseCur, 5);
  }

  // Given values, the three angles and offsets also at 0 and below it.
  start();
  s.readData(row({"R", "ZUWIND ", 12.5, -2.0, 0.0, 14.0, 40.0, -0.5, "AB ", 4.25}));
  EXPECT_EQ(h->cType, "ZUWIND ");
  EXPECT_EQ(s.nCVD, 12.5);
  EXPECT_EQ(s.nFaceForm, -2);
  EXPECT_TRUE(s.lFaceForm);
  EXPECT_EQ(s.nPanto, 0);
  EXPECT_TRUE(s.lPanto);
  EXPECT_EQ(s.nProgLen, 14);
  EXPECT_FALSE(s.lProgLen);  // the length's flag is the string's
  EXPECT_EQ(s.nObjectDist, 40);
  EXPECT_EQ(s.nInset, -0.5);
  EXPECT_EQ(s.cInitial, "AB ");
  EXPECT_EQ(s.nBaseCur, 4.25);

  // Decimal columns may come as text.
  start();
  s.readData(row({"R", "QOD", "13.50", "-9999.00", "7.00", "x", "", "2.5", "A\"B\\", "0.00"}));
  EXPECT_EQ(s.nCVD, 13.5);
  EXPECT_EQ(s.nFaceForm, 3);
  EXPECT_EQ(s.nPanto, 7);
  EXPECT_TRUE(s.lPanto);
  EXPECT_EQ(s.nProgLen, 16);
  EXPECT_EQ(s.nInset, 2.5);
  EXPECT_EQ(s.cInitial, "A\"B\\");
  EXPECT_EQ(s.nBaseCur, 5);
}

TEST(IndividualTableRow, RowValuesComeBackFromTheRowTheyFill) {
  auto h = Individual_Header::create();
  h->cType = "ZUWIND";
  Individual_Side& s = *h->oSideR;
  s.nCVD = 12;
  s.lPanto = true;
  s.nPanto = 0;
  s.lInset = true;
  s.nInset = -1;
  s.cInitial = "MS";
  const auto cols = filled(s);
  platform::Array r{Value("R")};
  for (const char* col :
       {"IndType", "CVD", "FaceForm", "Panto", "ProgLen", "ObjDist", "Inset", "Initials", "BaseCur"})
    r.push_back(cols.at(col));
  auto back = Individual_Header::create();
  back->oSideR->readData(r);
  const Individual_Side& b = *back->oSideR;
  EXPECT_EQ(back->cType, "ZUWIND");
  EXPECT_EQ(b.nCVD, 12);
  EXPECT_TRUE(b.lPanto);
  EXPECT_EQ(b.nPanto, 0);
  EXPECT_FALSE(b.lFaceForm);
  EXPECT_TRUE(b.lInset);
  EXPECT_EQ(b.nInset, -1);
  EXPECT_EQ(b.cInitial, "MS");
}

class CheckValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("INDIVIDUAL.INI",
               "[ZUWIND]\r\nPARAMETER=CVD;INSET\r\n"
               "[ZUWARO]\r\nDESIGN=A;B\r\n"
               "[ZUWARB]\r\nPARAMETER=\r\n"
               "[KIW]\r\nPARAMETER=CVD\r\n"
               "[ZUWZPL]\r\nPARAMETER=INSET ;;CVD;CVD;UNKNOWN;BIFODIA;LENTIDIA;FRAMBLEND;cap\r\n");
    pub_->oIndIni = std::make_shared<config::TIniFile>("INDIVIDUAL.INI");
  }

  // A side with a value in every group that a list can keep or clear.
  Individual_Side& side(const std::string& type) {
    h_->cType = type;
    Individual_Side& s = *h_->oSideR;
    s.nCVD = 12;
    s.lPanto = true;
    s.nPanto = 8;
    s.lInset = true;
    s.nInset = 2.5;
    s.nNPD = 31;
    s.cNVB = "1234567";
    s.nLentiDia = 40;
    s.cBlendType = "E";
    s.cBlBf = "F";
    s.cBlBfDia = "28";
    s.cLTFrame = "T";
    s.nLTWidth = 3;
    s.lCap = true;
    s.nCap = 12;
    s.cDomEye = "R";
    s.cInitial = "MS";
    s.cString = "before";
    return s;
  }

  test::TempDir dir_;
  test::ScopedCwd cwd_{dir_.path()};
  ScopedPub pub_;
  std::shared_ptr<Individual_Header> h_ = Individual_Header::create();
};

TEST_F(CheckValuesTest, ClearsWhatTheListDoesNotNameAndRebuildsTheString) {
  Individual_Side& s = side("ZUWIND");
  const std::string result = s.CheckValues();
  EXPECT_EQ(s.nCVD, 12);
  EXPECT_TRUE(s.lInset);
  EXPECT_EQ(s.nInset, 2.5);
  EXPECT_EQ(s.nNPD, 31);  // never cleared
  EXPECT_FALSE(s.lPanto);
  EXPECT_EQ(s.nPanto, 0);
  EXPECT_EQ(s.cNVB, "");
  EXPECT_EQ(s.nLentiDia, 0);
  EXPECT_EQ(s.cBlBf + s.cBlBfDia + s.cLTFrame + s.cInitial, "");
  EXPECT_EQ(s.nLTWidth, 0);
  EXPECT_FALSE(s.lCap);
  EXPECT_EQ(s.cDomEye, " ");
  EXPECT_EQ(result, s.cString);
  Individual_Side copy;
  copy.oIndividual = h_;
  copy.clear("R");
  copy.nCVD = 12;
  copy.lInset = true;
  copy.nInset = 2.5;
  copy.nNPD = 31;
  EXPECT_EQ(result, copy.setParameter());
}

TEST_F(CheckValuesTest, DependentGroupsFollowTheNamesThatClearThem) {
  Individual_Side& s = side("ZUWZPL");
  s.CheckValues();
  EXPECT_EQ(s.nCVD, 12);                // named twice
  EXPECT_FALSE(s.lInset);               // "INSET " is not INSET
  EXPECT_EQ(s.cBlBf + s.cBlBfDia, "");  // BIFOPOS is not named
  EXPECT_EQ(s.nLentiDia, 0);            // EDGEBLEND is not named
  EXPECT_EQ(s.cBlendType, "");
  EXPECT_EQ(s.cLTFrame, "T");  // FRAMBLEND keeps both
  EXPECT_EQ(s.nLTWidth, 3);
  EXPECT_FALSE(s.lCap);  // names compare exactly
  EXPECT_EQ(s.nNPD, 31);
}

TEST_F(CheckValuesTest, WithoutAListOrOutsideTheConfigurableTypesNothingChanges) {
  for (const char* type : {"ZUWARO", "ZUWARB", "ZUWNONE", "KIW", "XZUW", ""}) {
    SCOPED_TRACE(type);
    Individual_Side& s = side(type);
    EXPECT_EQ(s.CheckValues(), "before");
    EXPECT_EQ(s.cString, "before");
    EXPECT_TRUE(s.lPanto);
    EXPECT_EQ(s.cNVB, "1234567");
    EXPECT_EQ(s.nLentiDia, 40);
  }
}

TEST_F(CheckValuesTest, OpensTheSettingsFileItselfWhenTheProgramHasNone) {
  pub_->oIndIni.reset();
  Individual_Side& s = side("ZUWIND");
  s.CheckValues();
  EXPECT_FALSE(s.lPanto);
  EXPECT_EQ(s.nCVD, 12);
}

}  // namespace
}  // namespace orv::individual

/*
 * Checks how a side turns its members into a semicolon-separated string and reads them back, with
 * the layout chosen by the header's type. The type therefore has to be set before setParameter or
 * getParameter is called. Golden cases write a record, compare it with a stored string, read it
 * into a fresh record and write it again. The other tests use short strings for type matching,
 * thresholds, blank or unreadable pieces, overflow and separators. Groups that a string does not
 * reach keep their old values, so many tests fill members before reading.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "individual/IndividualString.h"
#include "individual/Individual_Header.h"
#include "platform/runtime/Object.h"
#include "support/Golden.h"

namespace orv::individual {
namespace {

using platform::Value;

// A case input: the type on the first line, then member=value lines; the
// value is a number, true/false or text after the "=" (blanks kept).
std::shared_ptr<Individual_Header> headerFrom(const std::string& input) {
  auto h = Individual_Header::create();
  std::istringstream in(input);
  std::string line;
  // The type is taken with its blanks, since "KIW " selects no layout while "KIW" does.
  std::getline(in, h->cType);
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    // Skips lines without an equals sign, such as blank ones.
    if (eq == std::string::npos) continue;
    // Splits at the first equals sign, so a text value may contain more of them.
    const std::string name = line.substr(0, eq), value = line.substr(eq + 1);
    // The first letter of the name decides the type of the value: n is a number, l and d are
    // flags, the rest is text. A flag is set by the exact word true, and a number that cannot be
    // parsed throws.
    Value v = name[0] == 'n'                     ? Value(std::stod(value))
              : name[0] == 'l' || name[0] == 'd' ? Value(value == "true")
                                                 : Value(value);
    // Members are set by name on the right side; the left one keeps its defaults.
    Individual_Side::staticClassInfo().setMember(*h->oSideR, name, v);
  }
  return h;
}

class LayoutGolden : public ::testing::TestWithParam<test::GoldenCase> {};

TEST_P(LayoutGolden, WritesTheStringAndReadsItBackToTheSameString) {
  const test::GoldenCase& c = GetParam();
  // Cases are collected before the tests run, so a loading problem travels in the case and is
  // reported here.
  ASSERT_TRUE(c.error.empty()) << c.error;
  auto h = headerFrom(c.readInput());
  const std::string written = h->oSideR->setParameter();
  EXPECT_TRUE(test::matchesGolden(written, c.expected));
  // A fresh record read from the string writes it again unchanged.
  auto copy = Individual_Header::create();
  copy->cType = h->cType;
  copy->oSideR->getParameter(written);
  // The strings are compared and not the members, because a layout covers just a part of the
  // record. A case with an overflowing number would fail here: its asterisks read as 0 and are
  // then written as a number.
  EXPECT_EQ(copy->oSideR->setParameter(), written);
}

std::vector<test::GoldenCase> allLayouts() {
  std::vector<test::GoldenCase> all;
  for (const char* layout : {"KIW", "KI2", "KI3", "KI4", "KI5", "KI6", "KYB", "KY2", "KY3", "QEV", "QE2",
                             "WUF", "WU2", "KWV", "QOD", "QOS", "QO8", "QO1", "QO2", "QO3", "QO4", "QO5",
                             "QO6", "JOW", "XAJ", "XIQ", "ZIT", "ZOR", "YUZ", "ZUV", "ZUW"}) {
    auto cases = test::goldenCases("individual", layout);
    // The layout name keeps equal case names of different layouts apart, since test names within a
    // suite must be unique.
    for (auto& c : cases) c.name = std::string(layout) + "_" + c.name;
    all.insert(all.end(), cases.begin(), cases.end());
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutGolden, ::testing::ValuesIn(allLayouts()), test::goldenCaseName);

// Holds the owning pointer to the header, which the side itself refers to weakly.
struct Fixture {
  std::shared_ptr<Individual_Header> h = Individual_Header::create();
  // Sets the type and keeps the members, so several types can be tried on one side.
  Individual_Side& side(const std::string& type) {
    h->cType = type;
    return *h->oSideR;
  }
};

// Three kinds of match are covered. KIW must be equal, so a trailing blank finds nothing. QE and
// QE2# are found as part of a longer text and give QE2. KWV may stand anywhere inside the type, as
// in XKWVAB. An empty type would be part of any text but still gives no layout.
TEST(IndividualString, TypeChainSelectsExactlyFoundInOrContains) {
  const struct {
    const char* type;
    const char* layout;  // "" for none
  } cases[] = {
      {"KIW", "KIW"},    {"KI7", "KI5"}, {"QE3", "QE2"}, {"QE4", "QE2"},  {"KWV", "KWV"},
      {"XKWVAB", "KWV"}, {"KIW ", ""},   {"kiw", ""},    {"", ""},        {"QE", "QE2"},
      {"QE2#", "QE2"},   {"WU2", "WU2"}, {"ZZZ", ""},    {"KWV ", "KWV"}, {"QE2 ", ""},
  };
  for (const auto& c : cases) {
    const StringLayout* l = layoutFor(c.type);
    EXPECT_EQ(l ? l->name : std::string(), c.layout) << '"' << c.type << '"';
  }
}

// With no layout to build from, setParameter returns the stored string as it is. Reading fills
// aIndividual and leaves the other members alone.
TEST(IndividualString, WithoutALayoutTheStringIsOnlySplitAndKept) {
  for (const char* type : {"", "KIW "}) {
    Fixture f;
    auto& s = f.side(type);
    s.cString = "a;;b;";
    s.cInitial = "XY";
    EXPECT_EQ(s.setParameter(), "a;;b;");
    s.getParameter();
    // Empty pieces count, also the one after the last semicolon, so "a;;b;" has four.
    EXPECT_EQ(s.aIndividual, (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(s.cInitial, "XY");
  }
}

// The limit is the number of pieces and not the position of the value. nDERC is the sixth piece of
// KI2 but stays 9 until ten pieces are there, and then reads 6. Pieces after the tenth are
// ignored.
TEST(IndividualString, GroupsAreReadOnlyFromTheirThreshold) {
  // KI2: group A from 3 pieces, group B from 10.
  const struct {
    std::string text;
    double faceForm, derc;
  } cases[] = {
      {"1;2", 9, 9},
      {"1;2;3", 1, 9},
      {"1;2;3;4;5;6;7;8;9", 1, 9},
      {"1;2;3;4;5;6;7;8;9;1", 1, 6},
      {"1;2;3;4;5;6;7;8;9;1;extra;", 1, 6},
  };
  for (const auto& c : cases) {
    Fixture f;
    auto& s = f.side("KI2");
    s.nFaceForm = s.nDERC = 9;
    s.getParameter(c.text);
    EXPECT_EQ(s.nFaceForm, c.faceForm) << c.text;
    EXPECT_EQ(s.nDERC, c.derc) << c.text;
  }
  // KI3's dominant eye needs all 13 pieces; QE2's hand 7, WUF's inset 5.
  Fixture f;
  auto& s = f.side("KI3");
  s.cDomEye = "R";
  // Twelve pieces are enough for the flag in the last one, but the eye after it needs the
  // thirteenth.
  s.getParameter("AB;1;2;3;4;5;6;7;8;9;10;1");
  EXPECT_TRUE(s.dAravore);
  EXPECT_EQ(s.cDomEye, "R");
  s.getParameter("AB;1;2;3;4;5;6;7;8;9;10;1;L");
  EXPECT_EQ(s.cDomEye, "L");
  auto& w = f.side("WUF");
  w.lInset = false;
  w.getParameter("1;2;3;4");
  EXPECT_FALSE(w.lInset);
  w.getParameter("1;2;3;4; 1.5");
  EXPECT_TRUE(w.lInset);
  EXPECT_EQ(w.nInset, 1.5);
  // The inset is read from a fifth piece but WUF writes four positions, so writing the string
  // again drops it.
  EXPECT_EQ(w.setParameter(), " 1.0;  2.0;  3.0;  4.0");
}

TEST(IndividualString, EachGroupIsReadFromItsThresholdOn) {
  // A string of n pieces "1": one member of the group stays at its old value
  // below the threshold and reads 1 at it.
  const struct {
    const char* type;
    double Individual_Side::*member;
    int threshold;
  } cases[] = {
      {"KIW", &Individual_Side::nHeadEye, 4},    {"KI4", &Individual_Side::nCVD, 3},
      {"KI4", &Individual_Side::nDERC, 7},       {"KI5", &Individual_Side::nDERC, 4},
      {"KI7", &Individual_Side::nDERC, 4},       {"KI6", &Individual_Side::nCVD, 7},
      {"KYB", &Individual_Side::nHeadIncl, 3},   {"KY2", &Individual_Side::nHeightNull, 3},
      {"KY3", &Individual_Side::nFaceForm, 5},   {"QEV", &Individual_Side::nPanto, 3},
      {"QE3", &Individual_Side::nObjectDist, 6}, {"WU2", &Individual_Side::nFaceForm, 1},
      {"WU2", &Individual_Side::nPanto, 3},      {"KWV", &Individual_Side::nHeadIncl, 5},
      {"KWV", &Individual_Side::nProgLen, 6},    {"KWV", &Individual_Side::nInset, 7},
      {"KWV", &Individual_Side::nDERC, 10},
  };
  // Gives n pieces, for example "1;1;1" for 3.
  auto ones = [](int n) {
    std::string text = "1";
    for (int i = 1; i < n; ++i) text += ";1";
    return text;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.threshold));
    Fixture f;
    auto& s = f.side(c.type);
    // WU2's first group starts at one piece, and no string has fewer.
    if (c.threshold > 1) {
      s.*c.member = 9;
      s.getParameter(ones(c.threshold - 1));
      EXPECT_EQ(s.*c.member, 9);
    }
    s.getParameter(ones(c.threshold));
    EXPECT_EQ(s.*c.member, 1);
  }
}

// The rows check different members, so each one brings its own check of the record after the read.
TEST(IndividualString, ReadFormsOfTheKi4Ky2Ky3AndQevLayouts) {
  const struct {
    const char* type;
    const char* text;
    std::function<void(const Individual_Side&)> check;
  } cases[] = {
      {"KI4", " 1.0; 2.0; 3.0;  ; 5.0; AB ;1",
       [](const Individual_Side& s) {
         EXPECT_EQ(s.nFaceForm, 1);
         EXPECT_EQ(s.nCVD, 3);
         EXPECT_FALSE(s.lCap);  // a blank piece is not given
         EXPECT_EQ(s.nCap, 0);
         EXPECT_EQ(s.nDERC, 5);
         EXPECT_EQ(s.cInitial, "AB");
         EXPECT_TRUE(s.dAravore);
       }},
      {"KI4", "1;2;3; 12.5;5;AB;yes",
       [](const Individual_Side& s) {
         EXPECT_TRUE(s.lCap);
         EXPECT_EQ(s.nCap, 12.5);
         EXPECT_FALSE(s.dAravore);  // only "1" sets the flag
       }},
      {"KY2", " 21.5; 13.0;57",
       [](const Individual_Side& s) {
         EXPECT_EQ(s.nHeightNull, 21.5);
         EXPECT_EQ(s.nCVD, 13);
         // One character is taken for this layout, so 57 becomes 5.
         EXPECT_EQ(s.cPreference, "5");
       }},
      {"KY3", "40;13;7;5;N",
       [](const Individual_Side& s) {
         EXPECT_EQ(s.nObjectDist, 40);
         EXPECT_EQ(s.nHeadIncl, 7);
         // KY3 keeps the letters in three places and fills a short text with blanks.
         EXPECT_EQ(s.cPreference, "N  ");
       }},
      {"QEV", "13;\t ;  x",
       [](const Individual_Side& s) {
         EXPECT_EQ(s.nCVD, 13);
         // A tab counts as blank, so the piece is not given.
         EXPECT_FALSE(s.lPanto);
         EXPECT_EQ(s.nPanto, 0);
         EXPECT_TRUE(s.lFaceForm);  // given, though not a number
         EXPECT_EQ(s.nFaceForm, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " \"" + c.text + '"');
    Fixture f;
    auto& s = f.side(c.type);
    // The flags start as true, so a false in the checks shows that the read has cleared it.
    s.lPanto = s.lCap = s.dAravore = true;
    s.getParameter(c.text);
    c.check(s);
  }
  // QEV writes its numbers whether given or not, so they read back as given.
  Fixture f;
  auto& q = f.side("QEV");
  q.nCVD = 12;
  EXPECT_EQ(q.setParameter(), " 12.0;  0.0;  0.0");
  q.getParameter();
  EXPECT_TRUE(q.lPanto && q.lFaceForm);
}

TEST(IndividualString, EmptyStringReadsOnlyWu2sFirstGroup) {
  for (const char* type : {"KIW", "KI2", "QEV", "QE2", "KWV", "WU2"}) {
    Fixture f;
    auto& s = f.side(type);
    s.nFaceForm = s.nCVD = 4;
    s.lFaceForm = true;
    s.getParameter("");
    // WU2 reads its first group from one piece on, and an empty string is one empty piece. The
    // face form becomes 0 and is no longer given; the layouts with higher thresholds change
    // nothing.
    const bool wu2 = std::string(type) == "WU2";
    EXPECT_EQ(s.nFaceForm, wu2 ? 0 : 4) << type;
    EXPECT_EQ(s.lFaceForm, !wu2) << type;
    EXPECT_EQ(s.nCVD, 4) << type;
    EXPECT_EQ(s.aIndividual, std::vector<std::string>{""});
  }
}

TEST(IndividualString, BadPiecesReadAsZeroAndOverflowAsAsterisks) {
  Fixture f;
  auto& s = f.side("KI6");
  // The semicolon at the end adds an empty seventh piece, without which KI6 would not reach the
  // group of nCVD. Whether a value is given depends on the piece not being blank and not on its
  // being a number.
  s.getParameter("\x01\t;abc;;****;-;x1;");
  EXPECT_EQ(s.nCap, 0);
  EXPECT_TRUE(s.lCap);
  EXPECT_EQ(s.nFaceForm, 0);
  EXPECT_TRUE(s.lFaceForm);  // asterisks are a given value that reads as 0
  EXPECT_EQ(s.nPanto, 0);
  EXPECT_EQ(s.nCVD, 0);
  EXPECT_TRUE(s.lPanto);

  auto& k = f.side("KIW");
  k.nHeadEye = 123.456;
  k.nStable = -9.999;
  k.nProgLen = 100;
  k.cInitial = std::string(5000, 'x');
  // Texts are cut to their width, here 5000 characters to four, while numbers that do not fit
  // become asterisks, as 100 does in two places.
  EXPECT_EQ(k.setParameter(), "xxxx;*****;*****;**");
}

TEST(IndividualString, SeparatorsInWrittenTextsBecomeBlanks) {
  Fixture f;
  auto& s = f.side("KWV");
  s.cPreference = "1;";
  s.cHand = ";R";
  s.nDERC = 2;
  // The seven empty pieces in front and the replaced semicolons keep the count at ten, so nDERC
  // stays the last position.
  EXPECT_EQ(s.setParameter(), ";;;;;;;1 ; R;  2.0");
  auto& q = f.side("QE2");
  q.cBodyHeight = "1;80 ";
  q.cHand = ";";
  EXPECT_EQ(q.setParameter(), ";;;;1 80 ;; ");
  // A stored string is read as it stands.
  q.getParameter(";;;;x;;R;more");
  // The hand is the seventh piece; the eighth lies past the layout and is ignored.
  EXPECT_EQ(q.cHand, "R");
}

TEST(IndividualString, MembersSurviveTheRoundTrip) {
  Fixture f;
  auto& s = f.side("KWV");
  s.nCVD = 13.5;
  s.lPanto = true;
  s.nPanto = -2;
  s.nObjectDist = 40;
  s.nHeadIncl = 5;
  // A length of 0 is written as an empty piece, which reads back as 0 and not given.
  s.nProgLen = 0;
  s.lInset = true;
  s.nInset = 2.5;
  s.cPreference = "3";
  s.cHand = "L";
  s.nDERC = 27.2;
  const std::string text = s.setParameter();
  EXPECT_EQ(text, " 13.5; -2.0;;40.0; 5;;2.5;3;L; 27.2");
  auto h = Individual_Header::create();
  // Another type that contains KWV has to read the string in the same way.
  h->cType = "XKWV";
  // Set to other values, so that the empty sixth piece has to reset both the length and its flag.
  h->oSideR->nProgLen = 7;
  h->oSideR->lProgLen = true;
  h->oSideR->getParameter(text);
  const Individual_Side& b = *h->oSideR;
  EXPECT_EQ(b.nCVD, 13.5);
  EXPECT_TRUE(b.lPanto);
  EXPECT_EQ(b.nPanto, -2);
  EXPECT_FALSE(b.lFaceForm);
  EXPECT_EQ(b.nObjectDist, 40);
  EXPECT_EQ(b.nProgLen, 0);
  EXPECT_FALSE(b.lProgLen);
  EXPECT_EQ(b.nInset, 2.5);
  EXPECT_EQ(b.cPreference, "3");
  EXPECT_EQ(b.cHand, "L");
  EXPECT_EQ(b.nDERC, 27.2);
}

// The type decides how a preference is stored. Flags turns the digit into letters by place, so 5 =
// 4 + 1 becomes "N F", while Code and None keep the text as it is. The table runs both directions,
// so each stored form has to give its code back.
TEST(IndividualString, PreferenceFormPerTypeAndItsHelpers) {
  const struct {
    const char* type;
    PreferenceForm form;
    const char* code;
    const char* stored;
  } cases[] = {
      {"KYB", PreferenceForm::Flags, "5", "N F"}, {"KY3", PreferenceForm::Flags, "2", " M "},
      {"KY2", PreferenceForm::Code, "5", "5"},    {"KWVX", PreferenceForm::Code, "7", "7"},
      {"KIW", PreferenceForm::None, "7", "7"},    {"", PreferenceForm::None, "7", "7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(preferenceForm(c.type), c.form) << c.type;
    EXPECT_EQ(preferenceToStored(c.type, c.code), c.stored) << c.type;
    EXPECT_EQ(preferenceFromStored(c.type, c.stored), c.code) << c.type;
  }
  // No letter set gives an empty code and not a 0, so a code of 0 would not survive the way
  // through the stored form.
  EXPECT_EQ(preferenceFromStored("KYB", "   "), "");
}

}  // namespace
}  // namespace orv::individual

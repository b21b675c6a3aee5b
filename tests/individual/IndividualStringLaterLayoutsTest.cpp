// The QOD family, the single types after it and the configurable ZUW types.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "individual/IndividualString.h"
#include "individual/Individual_Header.h"

namespace orv::individual {
namespace {

using S = Individual_Side;

// Owns the header for the length of a test. The side is handed out as a plain reference and
// depends on the header for its type.
struct Fixture {
  std::shared_ptr<Individual_Header> h = Individual_Header::create();
  // Changing the type does not reset the side: a second call returns the same object with its old
  // values. Tests that need untouched members make another Fixture.
  Individual_Side& side(const std::string& type) {
    h->cType = type;
    return *h->oSideR;
  }
};

// Joins n copies with semicolons and puts none at the end, so pieces(3, "2") is "2;2;2". A piece
// that itself holds a semicolon raises the count, and an empty piece gives n - 1 semicolons.
std::string pieces(int n, const std::string& piece = "1") {
  std::string text = piece;
  for (int i = 1; i < n; ++i) text += ";" + piece;
  return text;
}

// Some codes must match the whole type, others may stand anywhere in it: ZUV1 finds nothing, but
// AZORB finds ZOR. When two codes fit, the earlier one in the chain wins, so ZORZUW is ZOR and
// KWVZOR is KWV. Reordering the chain would change these results.
TEST(LaterLayouts, TypeChainContinuesInItsOrder) {
  const struct {
    const char* type;
    const char* layout;  // "" for none
  } cases[] = {
      {"QOD", "QOD"},    {"DO5", "QOD"},  {"ZA6", "QOD"},   {"ZO8", "QOD"}, {"QOS", "QOS"}, {"VOD", "QOS"},
      {"RU1", "QOS"},    {"QO8", "QO8"},  {"QO1", "QO1"},   {"QO2", "QO2"}, {"QO3", "QO3"}, {"QO4", "QO4"},
      {"QO5", "QO4"},    {"QO6", "QO6"},  {"QO7", "QO6"},   {"JOW", "JOW"}, {"XAJ", "XAJ"}, {"XIQ", "XIQ"},
      {"ZIT", "ZIT"},    {"ZOR", "ZOR"},  {"AZORB", "ZOR"}, {"YUZ", "YUZ"}, {"ZUV", "ZUV"}, {"ZUW", "ZUW"},
      {"ZUWIND", "ZUW"}, {"XZUW", "ZUW"}, {"QODX", ""},     {"QO5X", ""},   {"JOW ", ""},   {"KWVZOR", "KWV"},
      {"ZORZUW", "ZOR"}, {"QO9", ""},     {"ZUV1", ""},     {"zuw", ""},
  };
  for (const auto& c : cases) {
    // A null pointer means that the type has no layout; it is compared as an empty name.
    const StringLayout* l = layoutFor(c.type);
    EXPECT_EQ(l ? l->name : std::string(), c.layout) << '"' << c.type << '"';
  }
}

// The number of pieces decides whether a group is read, so a threshold can lie beyond the member's
// own position. Each row is tried on both sides of the limit: ZUW's nAdjAdd stays 9 with 24 pieces
// and becomes 1 with 25.
TEST(LaterLayouts, EachGroupIsReadFromItsThresholdOn) {
  // A string of n pieces "1": the member keeps its old value below the
  // threshold and reads 1 at it.
  const struct {
    const char* type;
    double S::*member;
    int threshold;
  } cases[] = {
      {"QOD", &S::nCVD, 5},      {"ZU0", &S::nProgLen, 5},    {"QOS", &S::nProgLen, 1},
      {"QO1", &S::nFaceForm, 1}, {"QO2", &S::nFaceForm, 4},   {"QO3", &S::nObjectDist, 3},
      {"QO4", &S::nFrameFit, 6}, {"QO5", &S::nProgLen, 6},    {"QO5", &S::nDERC, 12},
      {"QO5", &S::nMID, 12},     {"QO6", &S::nFrameFit, 1},   {"QO7", &S::nFaceForm, 2},
      {"JOW", &S::nProgLen, 2},  {"XAJ", &S::nObjectDist, 3}, {"XAJ", &S::nInset, 4},
      {"XIQ", &S::nProgLen, 4},  {"ZIT", &S::nObjectDist, 5}, {"ZORX", &S::nFaceForm, 3},
      {"YUZ", &S::nNWD, 7},      {"ZUW", &S::nCVD, 7},        {"ZUW", &S::nDegression, 8},
      {"ZUW", &S::nLentiDia, 9}, {"ZUW", &S::nNearAxis, 12},  {"ZUW", &S::nAdjAdd, 25},
      {"ZUW", &S::nFWD, 31},     {"ZUW", &S::nNWD, 33},       {"ZUW", &S::nFrameFit, 35},
      {"ZUW", &S::nLTWidth, 38}, {"ZUW", &S::nHeadEye, 45},   {"ZUW", &S::nDERC, 45},
      {"ZUW", &S::nNPD, 49},     {"ZUW", &S::nNVS, 52},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.threshold));
    Fixture f;
    auto& s = f.side(c.type);
    // A threshold of 1 has no shorter string to try, since even an empty string splits into one
    // piece.
    if (c.threshold > 1) {
      s.*c.member = 9;
      s.getParameter(pieces(c.threshold - 1));
      EXPECT_EQ(s.*c.member, 9);
    }
    // The same side is read again, so the 1 has to replace the 9 that was kept.
    s.getParameter(pieces(c.threshold));
    EXPECT_EQ(s.*c.member, 1);
  }
  // The texts of the groups read last: ZUW's fine edge, YUZ's and the QOD
  // group's initials.
  const struct {
    const char* type;
    std::string S::*member;
    int threshold;
    const char* read;
  } texts[] = {{"QOD", &S::cInitial, 6, "1"},   {"YUZ", &S::cInitial, 8, "1"},
               {"ZUW", &S::cFineEdge, 53, "1"}, {"ZUW", &S::cDesignCode, 14, "1"},
               {"ZUW", &S::cNVB, 45, "1"},      {"ZUW", &S::cNearType, 46, "1"},
               {"ZUW", &S::cDrive, 48, "1"}};
  // No guard for a threshold of 1 is needed here, as the lowest one in the table is 6.
  for (const auto& c : texts) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.threshold));
    Fixture f;
    auto& s = f.side(c.type);
    s.*c.member = "old";
    s.getParameter(pieces(c.threshold - 1));
    EXPECT_EQ(s.*c.member, "old");
    s.getParameter(pieces(c.threshold));
    EXPECT_EQ(s.*c.member, c.read);
  }
}

// Related codes share their first positions, and the type decides how far the rest is used. The
// side is one object throughout, so values left by one step are still there in the next.
TEST(LaterLayouts, PositionsOfOneCodeAreWrittenAndReadOnlyForIt) {
  Fixture f;
  // QO4 ignores pieces 7 to 12 that QO5 reads.
  auto& s = f.side("QO4");
  s.nDERC = 9;
  s.getParameter(pieces(12));
  EXPECT_EQ(s.nDERC, 9);
  EXPECT_EQ(s.nCVD, 1);
  // QO5 reads only positions 1 to 6 from 6 to 11 pieces.
  auto& q = f.side("QO5");
  // Both are set again because the QO4 string has left a 1 in nCVD; a 9 can then be told from the
  // 2 in the new string.
  q.nCVD = q.nDERC = 9;
  q.getParameter(pieces(11, "2"));
  EXPECT_EQ(q.nCVD, 2);
  EXPECT_EQ(q.nDERC, 9);
  // QO7 writes the face form after the frame fit; QO6 neither writes nor reads it.
  auto& o = f.side("QO6");
  // The strings read above have flagged the frame fit as given. Without this reset it would be
  // written and the result would not be empty.
  o.lFrameFit = false;
  o.nFaceForm = 5;
  EXPECT_EQ(o.setParameter(), "");
  o.getParameter("1.5;  7.0");
  EXPECT_EQ(o.nFaceForm, 5);
  EXPECT_EQ(o.nFrameFit, 1.5);
  // The reference o stays valid. The next read looks up the type again, so the same string now
  // also fills the face form.
  f.side("QO7");
  o.getParameter("1.5;  7.0");
  EXPECT_EQ(o.nFaceForm, 7);
  EXPECT_TRUE(o.lFaceForm);
}

TEST(LaterLayouts, SharedPiecesAndOwnRulesOfSingleLayouts) {
  Fixture f;
  // QO4: the frame fit is read into the progression length too.
  auto& q = f.side("QO4");
  q.lFrameFit = true;
  q.nFrameFit = 2.5;
  const std::string text = q.setParameter();
  // Pieces 2 and 4 are empty because their values are not given, while the two 0.0 are written
  // without having been set.
  EXPECT_EQ(text, "  0.0;;  0.0;;2.5;     ");
  // The left side belongs to the same header, so it reads with the same layout but starts from
  // untouched members.
  auto& l = *f.h->oSideL;
  l.getParameter(text);
  EXPECT_EQ(l.nFrameFit, 2.5);
  EXPECT_EQ(l.nProgLen, 2.5);
  EXPECT_TRUE(l.lFrameFit && l.lProgLen);
  EXPECT_FALSE(l.lPanto || l.lFaceForm);

  // The QOD group reads its initials as they stand and its length as given.
  auto& d = f.side("QOD");
  d.getParameter(" 12.0;  8.0;40;  5.0; 0;AB ");
  EXPECT_EQ(d.cInitial, "AB ");
  // A length of 0 counts as given in this layout, whereas ZUW reads a 0 as not given.
  EXPECT_EQ(d.nProgLen, 0);
  EXPECT_TRUE(d.lProgLen);
  d.cInitial = "XY";
  d.getParameter(" 12.0;  8.0;40;  5.0;14");
  EXPECT_EQ(d.cInitial, "XY");  // a string of 5 pieces keeps it

  // JOW empties the initials for a string of exactly two pieces.
  auto& j = f.side("JOW");
  // One piece is too few for JOW to read, so the initials stay. With two pieces the design and the
  // length are read, and the missing third piece empties the initials.
  j.cInitial = "XY";
  j.getParameter("A");
  EXPECT_EQ(j.cInitial, "XY");
  j.getParameter("A;18");
  EXPECT_EQ(j.cInitial, "");
  EXPECT_EQ(j.cDesign, "A");
  EXPECT_EQ(j.nProgLen, 18);

  // XAJ reads three positions from three pieces; XIQ needs four.
  auto& x = f.side("XAJ");
  x.nInset = 1.5;
  // Three pieces fill the first three positions, with blanks cut from the base curve. The inset
  // has its own threshold of four and keeps 1.5.
  x.getParameter(" 4;14;40");
  EXPECT_EQ(x.cBasecurve, "4");
  EXPECT_EQ(x.nProgLen, 14);
  EXPECT_EQ(x.nObjectDist, 40);
  EXPECT_EQ(x.nInset, 1.5);
  // A fresh record is needed, because the other side still holds the 14 and 40 read by XAJ and
  // would hide whether XIQ read them.
  Fixture g;
  auto& i = g.side("XIQ");
  i.getParameter("B;14;40");
  EXPECT_EQ(i.cAddMeas, " ");
  EXPECT_EQ(i.nProgLen, 0);
  i.getParameter(" B ;14;40;2.5");
  EXPECT_EQ(i.cAddMeas, "B");
  EXPECT_EQ(i.nInset, 2.5);
  EXPECT_FALSE(i.lInset);  // the inset is always written, never flagged

  // QO8 writes nothing and reads nothing.
  auto& e = f.side("QO8");
  // QO8 is a layout without content, which differs from a type without a layout: the stored string
  // is not returned, the result is empty.
  e.cString = "kept";
  e.nCVD = 3;
  EXPECT_EQ(e.setParameter(), "");
  e.getParameter(" 12.0;  8.0");
  EXPECT_EQ(e.nCVD, 3);
}

// An empty string counts as one empty piece. That is enough for layouts with a threshold of 1,
// which then reset their first position.
TEST(LaterLayouts, EmptyStringReachesOnlyTheOnePositionLayouts) {
  const struct {
    const char* type;
    bool read;
  } cases[] = {{"QOS", true},  {"QO1", true},  {"QO6", true},  {"QO7", true},  {"QOD", false},
               {"QO2", false}, {"QO3", false}, {"QO4", false}, {"QO5", false}, {"QO8", false},
               {"JOW", false}, {"XAJ", false}, {"XIQ", false}, {"ZIT", false}, {"ZOR", false},
               {"YUZ", false}, {"ZUV", false}, {"ZUW", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Fixture f;
    auto& s = f.side(c.type);
    s.nProgLen = s.nFaceForm = s.nFrameFit = s.nCVD = 4;
    s.lProgLen = s.lFaceForm = s.lFrameFit = true;
    s.cInitial = "AB";
    s.getParameter("");
    // A layout that reads the piece sets one of the three numbers to 0, so 4 + 4 + 0 gives 8.
    // Otherwise the three fours stay and give 12.
    EXPECT_EQ(s.nProgLen + s.nFaceForm + s.nFrameFit, c.read ? 8 : 12);
    // The reset number also loses its flag, so the three flags are no longer true together.
    EXPECT_EQ(s.lProgLen && s.lFaceForm && s.lFrameFit, !c.read);
    EXPECT_EQ(s.nCVD, 4);
    EXPECT_EQ(s.cInitial, "AB");
  }
}

// The string is rebuilt from the members and not from the pieces read, so missing positions are
// added and surplus ones dropped. Reading an empty string as ZUW still writes 53 positions.
TEST(LaterLayouts, AnyStringReadGivesTheLayoutsCountOfPositionsBack) {
  const struct {
    const char* type;
    int positions;
  } cases[] = {{"QOD", 6},  {"QOS", 1}, {"QO1", 1}, {"QO2", 4}, {"QO3", 3}, {"QO4", 6},
               {"QO5", 12}, {"QO6", 1}, {"QO7", 2}, {"JOW", 3}, {"XAJ", 4}, {"XIQ", 4},
               {"ZIT", 5},  {"ZOR", 3}, {"YUZ", 8}, {"ZUV", 3}, {"ZUW", 53}};
  // The inputs mix short, long and unreadable strings. In pieces(12, " ;a") each copy brings its
  // own semicolon, which makes 24 pieces.
  const std::string inputs[] = {"",
                                ";",
                                "x;y",
                                pieces(5, "**"),
                                pieces(12, " ;a"),
                                pieces(60, "-1e3x"),
                                pieces(53, "99"),
                                std::string(3000, 'z'),
                                pieces(52, "\t")};
  for (const auto& c : cases)
    for (const std::string& in : inputs) {
      SCOPED_TRACE(std::string(c.type) + " \"" + in.substr(0, 40) + '"');
      Fixture f;
      auto& s = f.side(c.type);
      s.getParameter(in);
      const std::string out = s.setParameter();
      // An empty result counts as one piece, so the layouts with one position pass even when they
      // write nothing.
      EXPECT_EQ(splitPieces(out).size(), static_cast<std::size_t>(c.positions));
    }
}

// A number too wide for its field is replaced by asterisks over the full width, which keeps the
// other positions in place. The value is lost: asterisks are not blank, so they read as given, but
// as 0.
TEST(LaterLayouts, TooWideNumbersAreAsterisksAndReadAsGivenZero) {
  Fixture f;
  auto& q = f.side("QO4");
  q.lFrameFit = true;
  q.nFrameFit = 10;
  q.nObjectDist = 1000;
  // The sign takes a place too: -100.0 needs six characters and the field has five.
  q.nCVD = -100;
  EXPECT_EQ(q.setParameter(), "*****;;*****;;***;     ");
  // Without an argument the side reads its own cString, which setParameter has just filled.
  q.getParameter();
  EXPECT_EQ(q.nFrameFit, 0);
  EXPECT_TRUE(q.lFrameFit);
  EXPECT_EQ(q.nObjectDist, 0);

  auto& d = f.side("QOD");
  d.nObjectDist = 100;
  d.nProgLen = 100;
  EXPECT_EQ(splitPieces(d.setParameter())[2], "**");
  EXPECT_EQ(splitPieces(d.cString)[4], "**");

  auto& z = f.side("ZUW");
  z.nDegression = 10;
  z.lFVS = true;
  z.nFVS = 100;
  z.nLentiDia = 100;
  // The vector counts from 0, so p[50] is position 51 of the layout.
  const auto p = splitPieces(z.setParameter());
  EXPECT_EQ(p[7], "****");
  EXPECT_EQ(p[8], "**");
  EXPECT_EQ(p[50], "**");
}

// A semicolon left inside a text would split it in two and shift the positions after it. Replacing
// it with a blank keeps the count and the length of the text.
TEST(LaterLayouts, SeparatorsInWrittenTextsBecomeBlanks) {
  const struct {
    const char* type;
    std::string S::*member;
    const char* written;
  } cases[] = {{"JOW", &S::cDesign, "A B; 0;    "},
               {"ZIT", &S::cLifeStyle, "  0.0;;;  0.0;A B"},
               {"QOD", &S::cInitial, "  0.0;  0.0; 0;  0.0; 0;A B"},
               {"XIQ", &S::cAddMeas, "A B; 0; 0; 0.0"}};
  for (const auto& c : cases) {
    Fixture f;
    auto& s = f.side(c.type);
    s.*c.member = "A;B";
    EXPECT_EQ(s.setParameter(), c.written) << c.type;
  }
  Fixture f;
  auto& z = f.side("ZUW");
  z.cNVB = "12;4";
  z.cFineEdge = ";";
  z.cInitial = "M;S";
  const auto p = splitPieces(z.setParameter());
  // Stops here if pieces are missing, because the checks below index up to 52.
  ASSERT_EQ(p.size(), 53u);
  // The initials are filled up with blanks to ten characters.
  EXPECT_EQ(p[0], "M S       ");
  EXPECT_EQ(p[44], "12 4");
  EXPECT_EQ(p[52], " ");
}

// ZUW writes 99 for a length of 0 that is given, so that it differs from " 0", a length not given.
// A real 99 cannot be told from this mark and comes back as 0. A length of 100 overflows to
// asterisks, which this field reads as not given, unlike the frame fit of QO4.
TEST(LaterLayouts, ZuwProgressionLengthRule) {
  const struct {
    bool given;
    double length;
    const char* written;
    double back;
    bool backGiven;
  } cases[] = {
      {true, 0, "99", 0, true},    {false, 14, "14", 14, true}, {true, 99, "99", 0, true},
      {false, 0, " 0", 0, false},  {true, 14, "14", 14, true},  {false, 99, "99", 0, true},
      {true, 100, "**", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    Fixture f;
    auto& s = f.side("ZUWIND");
    s.lProgLen = c.given;
    s.nProgLen = c.length;
    const std::string text = s.setParameter();
    EXPECT_EQ(splitPieces(text)[5], c.written);
    Fixture g;
    // ZUWIND and ZUW share one layout, so a string written under one type can be read under the
    // other.
    auto& b = g.side("ZUW");
    b.getParameter(text);
    EXPECT_EQ(b.nProgLen, c.back);
    EXPECT_EQ(b.lProgLen, c.backGiven);
  }
  // An empty piece is a length not given.
  Fixture f;
  auto& s = f.side("ZUW");
  s.lProgLen = true;
  // Six semicolons make seven pieces, enough for ZUW's first group to be read.
  s.getParameter(";;;;;;");
  EXPECT_FALSE(s.lProgLen);
}

// Optional values leave their positions empty when they are not given, so reading can restore the
// flag from whether something stands there.
TEST(LaterLayouts, ZuwNearRefractionAndAdjustedValues) {
  Fixture f;
  auto& s = f.side("ZUW");
  s.lNearRef = false;
  s.nNearSphere = 1.5;
  s.nNearAxis = 90;
  auto p = splitPieces(s.setParameter());
  // The flag decides and not the numbers: 1.5 and 90 are set, but the three pieces stay empty.
  EXPECT_EQ(p[9] + p[10] + p[11], "");
  Fixture g;
  auto& b = g.side("ZUW");
  // Filled beforehand, so that the zeros and the false flag below can only come from the read.
  b.lNearRef = true;
  b.nNearSphere = b.nNearCylinder = b.nNearAxis = 3;
  b.getParameter(s.cString);
  EXPECT_FALSE(b.lNearRef);
  EXPECT_EQ(b.nNearSphere + b.nNearCylinder + b.nNearAxis, 0);

  s.lNearRef = true;
  s.nNearCylinder = -0.25;
  p = splitPieces(s.setParameter());
  EXPECT_EQ(p[9] + ";" + p[10] + ";" + p[11], "  1.50; -0.25; 90");
  b.getParameter(s.cString);
  EXPECT_TRUE(b.lNearRef);
  EXPECT_EQ(b.nNearCylinder, -0.25);

  // A zero is written as an empty piece, and the flag comes back when at least one of the three
  // pieces has content. Given with three zeros therefore reads back as not given, while a single
  // 1.25 is enough to set the flag.
  const struct {
    bool given;
    double sph, cyl, add;
    const char* written;
    bool backGiven;
  } adjusted[] = {
      {true, -0.5, 0, 0, "-0.50;;", true}, {true, 0, 0, 0, ";;", false},      {false, 1, 2, 3, ";;", false},
      {true, 0, 0, 1.25, ";;1.25", true},  {true, 0, -1, 0, ";-1.00;", true},
  };
  for (const auto& c : adjusted) {
    SCOPED_TRACE(c.written);
    s.lAdjust = c.given;
    s.nAdjSph = c.sph;
    s.nAdjCyl = c.cyl;
    s.nAdjAdd = c.add;
    p = splitPieces(s.setParameter());
    EXPECT_EQ(p[22] + ";" + p[23] + ";" + p[24], c.written);
    // Starts from the opposite of the expected flag, so the read has to change it.
    b.lAdjust = !c.backGiven;
    b.getParameter(s.cString);
    EXPECT_EQ(b.lAdjust, c.backGiven);
    EXPECT_EQ(b.nAdjSph, c.given ? c.sph : 0);
  }
}

// Trimming is set per position and per direction. The design code and cLTFrame lose their blanks
// when written, the fine edge when read, and the initials keep their padding both ways.
TEST(LaterLayouts, ZuwTextsKeepOrLoseTheirBlanksAsTheLayoutSays) {
  Fixture f;
  auto& s = f.side("ZUW");
  s.cInitial = "MS";
  s.cFineEdge = " X ";
  s.cDesignCode = " D1 ";
  s.cLTFrame = " T";
  const std::string text = s.setParameter();
  const auto p = splitPieces(text);
  EXPECT_EQ(p[0], "MS        ");
  EXPECT_EQ(p[12], "D1");
  EXPECT_EQ(p[36], "T");
  EXPECT_EQ(p[52], " X ");
  Fixture g;
  auto& b = g.side("ZUWARO");
  b.getParameter(text);
  EXPECT_EQ(b.cInitial, "MS        ");
  EXPECT_EQ(b.cFineEdge, "X");
  EXPECT_EQ(b.cDesignCode, "D1");
  // Read as is: the blanks of a stored string come back.
  b.getParameter(pieces(36, "") + "; T ;" + pieces(17, ""));
  // The first 36 pieces are empty, so " T " is piece 37, the one checked as p[36] above. It keeps
  // its blanks because this position is trimmed on writing and not on reading.
  EXPECT_EQ(b.cLTFrame, " T ");
}

TEST(LaterLayouts, ZuwGroupsAreIndependent) {
  Fixture f;
  auto& s = f.side("ZUW");
  s.nHeadEye = 7;
  s.cNVB = "old";
  s.getParameter(pieces(44, "2"));
  EXPECT_EQ(s.nLTWidth, 2);  // up to position 38
  EXPECT_EQ(s.nHeadEye, 7);
  EXPECT_EQ(s.cNVB, "old");
  s.getParameter(pieces(45, "2"));
  EXPECT_EQ(s.nHeadEye, 2);
  EXPECT_EQ(s.cNVB, "2");
  // Piece 44 holds the flag, but its group needs 45 pieces. It was read as "2" here, and that does
  // not set the flag; the "1" below does.
  EXPECT_FALSE(s.dAravore);
  s.getParameter(pieces(43, "2") + ";1;x");
  EXPECT_TRUE(s.dAravore);
}

TEST(LaterLayouts, CopyingAQo5SideTakesTheCentreOfRotationFromItsString) {
  auto from = Individual_Header::create();
  from->cType = "QO5";
  from->oSideR->nDERC = 27.5;
  // nDERC reaches the copy through the string, so the string has to be written before setVar, and
  // with the type already set.
  from->oSideR->setParameter();
  auto to = Individual_Header::create();
  to->setVar(*from);
  EXPECT_EQ(to->oSideR->nDERC, 27.5);
}

}  // namespace
}  // namespace orv::individual

/*
 * Tests the header record and its two sides together: resetting, copying and calls by name. Each
 * test makes its header with create(), reaches the sides through oSideR and oSideL and compares
 * members after the call. A copy made by setVar gets some values by parsing the source side's
 * string, so setParameter has to run on the source first. Members and methods are also reached by
 * name through the runtime, where letter case does not matter, while getValue and clearParameter
 * want the exact upper-case name.
 */
#include <gtest/gtest.h>

#include "individual/Individual_Header.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::individual {
namespace {

using platform::Value;

// Clear replaces the side objects instead of emptying them. A pointer taken earlier stays valid
// but shows the old side, here still with 12 in nCVD, so callers have to fetch the side again.
TEST(IndividualRecord, ClearMakesNewSidesThatAnOldReferenceDoesNotFollow) {
  auto h = Individual_Header::create();
  auto held = h->oSideR;
  held->nCVD = 12;
  h->cType = "KIW";
  h->Clear();
  EXPECT_NE(h->oSideR, held);
  EXPECT_NE(h->oSideR, h->oSideL);
  EXPECT_EQ(held->nCVD, 12);
  // The way back to the header is a weak pointer, so header and side do not keep each other alive.
  // A new side has to be linked again.
  EXPECT_EQ(h->oSideR->oIndividual.lock(), h);
  EXPECT_EQ(h->cType, "");
  const Individual_Side& s = *h->oSideR;
  // The cleared texts differ: three blanks here, one blank for the members in the loop, and an
  // empty cBodyHeight.
  EXPECT_EQ(s.cPreference, "   ");
  for (const std::string* t :
       {&s.cDomEye, &s.cHand, &s.cNearType, &s.cFictiv, &s.cDesign, &s.cBasecurve, &s.cAddMeas})
    EXPECT_EQ(*t, " ");
  EXPECT_EQ(s.cBodyHeight, "");
  EXPECT_FALSE(s.lProgLen);
}

// Here setVar fills the existing sides, so a pointer taken before the copy stays usable, unlike
// after Clear.
TEST(IndividualRecord, SetVarKeepsTheSidesAndTakesUncopiedValuesFromTheString) {
  auto from = Individual_Header::create();
  from->cType = "KI5";
  auto& src = *from->oSideR;
  src.lCap = true;
  src.nCap = 12.5;
  src.nDERC = 3;
  src.dAravore = true;
  src.cInitial = "MS";
  src.nPD = 31.5;
  // Writes the members into cString. Without this step the values that setVar takes from the
  // string would be missing in the copy.
  src.setParameter();
  auto to = Individual_Header::create();
  auto right = to->oSideR;
  to->setVar(*from);
  EXPECT_EQ(to->oSideR, right);
  EXPECT_EQ(right->nPD, 31.5);
  EXPECT_EQ(right->nCap, 12.5);
  EXPECT_TRUE(right->lCap);
  EXPECT_EQ(right->nDERC, 3);
  EXPECT_TRUE(right->dAravore);
  // The copy saved again writes the same string.
  const std::string before = src.cString;
  EXPECT_EQ(right->setParameter(), before);
  // A type whose string holds no cape keeps this record's own.
  from->cType = "KIW";
  // The source still has 12.5 in nCap, so the 4 that stays here shows that setVar does not assign
  // this member directly.
  right->nCap = 4;
  to->setVar(*from);
  EXPECT_EQ(right->nCap, 4);
}

// An unknown or differently written name gives an empty value and changes nothing, yet
// clearParameter returns true for it too. Its result therefore does not tell whether something was
// cleared.
TEST(IndividualRecord, ClearParameterAndGetValueByName) {
  const struct {
    const char* name;
    const char* value;  // getValue on the filled record
    bool cleared;       // clearParameter empties it
  } cases[] = {
      {"CVD", "        12", true},
      {"PANTOSCOPIC", "", true},
      {"INSET", "         2.5", true},
      {"VARIO", "a b c", true},
      {"EDGEBLEND", "X          7", true},
      {"DOMEYE", "R", true},
      {"cvd", "", false},
      {" CVD", "", false},
      {"UNKNOWN", "", false},
  };
  for (const auto& c : cases) {
    auto h = Individual_Header::create();
    auto& s = *h->oSideR;
    s.nCVD = 12;
    // Without its flag the value reads as empty, but clearParameter still resets the number.
    s.nPanto = 5;  // not given
    s.lInset = true;
    s.nInset = 2.5;
    s.cVarioD = "a";
    s.cVarioI = "b";
    s.cVarioN = "c";
    s.cBlendType = "X";
    s.nLentiDia = 7;
    s.cDomEye = "R";
    EXPECT_EQ(s.getValue(c.name), c.value) << c.name;
    EXPECT_TRUE(s.clearParameter(c.name));
    // One member stands for each known name; cVarioD stands for the three parts of VARIO.
    const bool changed = s.nCVD != 12 || s.lInset != true || s.cVarioD != "a" || s.nLentiDia != 7 ||
                         s.cDomEye != "R" || s.nPanto != 5;
    EXPECT_EQ(changed, c.cleared) << c.name;
  }
  auto h = Individual_Header::create();
  // The three parts are joined with blanks even when they are empty, which leaves two blanks.
  EXPECT_EQ(h->oSideR->getValue("VARIO"), "  ");
  h->oSideR->clearParameter("DOMEYE");
  EXPECT_EQ(h->oSideR->cDomEye, " ");
}

// Under NEW the digit is a sum of 4 for N, 2 for M and 1 for F, each with its own place: 3 is 2 +
// 1 and gives " MF". An 8 or an empty text gives three blanks. With the other versions tried here
// the code comes back unchanged.
TEST(IndividualRecord, TranslatePreferenceAndCheckNvb) {
  const struct {
    const char* version;
    const char* preference;
    const char* result;
  } prefs[] = {{"NEW", "7", "NMF"}, {"NEW", "4", "N  "}, {"NEW", "3", " MF"},
               {"NEW", "1", "  F"}, {"NEW", "0", "   "}, {"NEW", "8", "   "},
               {"NEW", "", "   "},  {"", "5", "5"},      {"new", "5", "5"}};
  for (const auto& p : prefs)
    EXPECT_EQ(Individual_Header::TranslatePreference(p.version, p.preference), p.result)
        << p.version << p.preference;
  // A valid code has exactly seven characters. I, O, U, 0, lower-case letters and blanks are
  // refused.
  const struct {
    const char* code;
    bool valid;
  } codes[] = {{"1234567", true},  {"ABCDEFG", true},  {"123456", false},  {"12345678", false},
               {"123456I", false}, {"123456O", false}, {"123456U", false}, {"1234560", false},
               {"123456a", false}, {"123456 ", false}};
  for (const auto& c : codes) EXPECT_EQ(Individual_Header::checkNVB(c.code), c.valid) << c.code;
}

TEST(IndividualRecord, HeaderMethodsByName) {
  auto h = Individual_Header::create();
  auto other = Individual_Header::create();
  other->cType = "KWV";
  other->cVersion = "NEW";
  other->oSideL->nCVD = 14;
  const Value self(std::static_pointer_cast<platform::Object>(h));
  auto oldRight = h->oSideR;
  // Checks that the call succeeded before handing out its value, so a failure is reported with the
  // method's name.
  auto call = [&](const char* name, std::initializer_list<Value> args) {
    platform::EvalResult r = platform::callMethod(self, name, args);
    EXPECT_TRUE(r.ok()) << name << ": " << r.error;
    return r.value;
  };
  EXPECT_EQ(call("init", {}).object(), h);
  EXPECT_EQ(call("SETVAR", {Value(std::static_pointer_cast<platform::Object>(other))}).object(), h);
  EXPECT_EQ(h->cType, "KWV");
  EXPECT_EQ(h->cVersion, "NEW");
  EXPECT_EQ(h->oSideR, oldRight);
  EXPECT_EQ(h->oSideL->nCVD, 14);
  EXPECT_EQ(call("TranslatePreference", {Value("NEW"), Value("5")}).text(), "N F");
  EXPECT_EQ(call("translatepreference", {Value("OLD"), Value("5")}).text(), "5");
  EXPECT_TRUE(call("checkNVB", {Value("ABC1234")}).logical());
  EXPECT_FALSE(call("CHECKNVB", {Value("ABC123")}).logical());
  EXPECT_EQ(call("Clear", {}).object(), h);
  EXPECT_EQ(h->cType, "");
  EXPECT_NE(h->oSideR, oldRight);
  // An unknown method is reported through the result and not by an exception.
  EXPECT_FALSE(platform::callMethod(self, "Clear2", {}).ok());
}

// Both names reach one stored flag, so a value set under one is read under the other.
TEST(IndividualRecord, EyeCodeFlagAnswersToBothNames) {
  auto h = Individual_Header::create();
  const auto& info = Individual_Side::staticClassInfo();
  info.setMember(*h->oSideR, "dAravore", Value(true));
  EXPECT_TRUE(info.getMember(*h->oSideR, "LSOLVANE").logical());
  info.setMember(*h->oSideR, "lSolvane", Value(false));
  EXPECT_FALSE(info.getMember(*h->oSideR, "dAravore").logical());
  int listed = 0;
  // The flag is listed once, so code that walks the members does not handle it twice.
  for (const auto& m : info.members()) listed += m.name == "lSolvane" || m.name == "dAravore";
  EXPECT_EQ(listed, 1);
}

}  // namespace
}  // namespace orv::individual

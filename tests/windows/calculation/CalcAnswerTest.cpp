// Calculation answers as result records: statuses and messages, the base
// curve, the thickness fallbacks, angles, cribs, grid and edge list.
#include <gtest/gtest.h>

#include <fstream>

#include "config/TIniFile.h"
#include "support/TempDir.h"
#include "windows/calculation/CalcAnswer.h"

namespace orv::windows::calculation {
namespace {

using platform::Value;

// Each line, the last one too, ends in CRLF, so the text has the line form of a delivered answer;
// an empty list gives an empty string.
std::string answer(std::initializer_list<const char*> lines) {
  std::string t;
  for (const char* l : lines) t += std::string(l) + "\r\n";
  return t;
}

// n counts the record's elements from 1 through the rec constants, and eye is 1 for the right and
// 2 for the left.
double num(const Answer& a, int n, int eye) { return element(*a.record, n, eye).number(); }
std::string text(const Answer& a, int n, int eye) { return element(*a.record, n, eye).text(); }

TEST(CalcAnswer, NoAnswerOrNoStatusIsNotACalculation) {
  for (const std::string& t : {std::string(), std::string("  \r\n"), answer({"JOB=17", "MBASE=5.00;5.00"})}) {
    SCOPED_TRACE(t);
    const Answer a = evaluateAnswer(t, {});
    // -1 sets a missing calculation apart from status 0, a success, and from the positive statuses
    // of a failed one.
    EXPECT_EQ(element(*a.record, rec::Status).number(), -1);
    EXPECT_NE(text(a, rec::Message, 1).find("ERROR: "), std::string::npos);
    EXPECT_EQ(text(a, rec::Message, 1), text(a, rec::Message, 2));
    EXPECT_TRUE(element(*a.record, rec::Base).isNil());  // no values to show or print
  }
}

TEST(CalcAnswer, FailedAnswersTakeTheirEyesStatusEntries) {
  const struct {
    const char* what;
    std::string text;
    double codeR, codeL;
    const char* msgR;
  } cases[] = {
      {"one entry -1102, left none", answer({"JOB=1", "STATUS=2", "XSTATUS=R;-1102;Blank too small;E"}),
       -1102, 0, "ERROR: Blank too small"},
      {"the first that is not -1102 or 1110",
       answer({"STATUS=2", "XSTATUS=R;-1102;skip;E", "XSTATUS=R;17;taken;E"}), 17, 0, "ERROR: taken"},
      {"only -1102 and 1110: the first",
       answer({"STATUS=2", "XSTATUS=R;-1102;first;E", "XSTATUS=R;1110;second;W"}), -1102, 0, "ERROR: first"},
      {"status below 0 reads no entries", answer({"STATUS=-1", "XSTATUS=R;17;x;E"}), 0, 0, ""},
      {"an entry without text shows its code", answer({"STATUS=3", "XSTATUS=L;55;;E"}), 0, 55, ""},
  };
  // The second row shows the choice: -1102 comes first but is passed over for 17. In the third row
  // nothing else is left, so the first entry stands.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer a = evaluateAnswer(c.text, {});
    EXPECT_NE(element(*a.record, rec::Status).number(), 0);
    EXPECT_EQ(num(a, rec::XStatus, 1), c.codeR);
    EXPECT_EQ(num(a, rec::XStatus, 2), c.codeL);
    EXPECT_EQ(text(a, rec::Message, 1), c.msgR);
    // One row alone has a left code, 55. Its entry has no text, so the code itself follows the
    // prefix.
    if (c.codeL == 55) {
      EXPECT_EQ(text(a, rec::Message, 2), "ERROR: 55");
    }
    // A failed record leaves these elements nil, not zero, so a reader can tell that there are no
    // figures.
    for (int n : {rec::Base, rec::CentreThk, rec::Grid, rec::EdgeList, rec::Lenti})
      EXPECT_TRUE(element(*a.record, n).isNil()) << n;
  }
}

TEST(CalcAnswer, ASuccessfulAnswerFillsBothEyes) {
  const std::string t =
      answer({"JOB=42",           "STATUS=0",     "MBASE=5.00;4.00", "LIND=1.6;1.6",      "CTHICK=0;",
              "OTHK=2.1;1.9",     "VQ_GTHK=;2.5", "THKP=4.2;4.0",    "THKA=180;0",        "THNP=1.1;1.2",
              "THNA=0;180",       "VQ_THKP=9;9",  "WEIGHT=12.5;11",  "CRIB=70;65",        "ELLH=;55",
              "INSSPH=1.25;-0.5", "FCBCIN=2.5;1", "VQ_LENTI=L1;",    "XSTATUS=L;1218;;W", "MINEDG=;1.2",
              "VQ_THNP=;0.9"});
  const struct {
    const char* what;
    AnswerSettings s;
    double baseR, maxAngleR;
    const char* msgL;
  } cases[] = {
      {"no conversion, no angles", {}, 5, -1, "Message: 1218 (0.30 mm)"},
      {"base at 1.53, angles read", {"", "1.53", true}, 4.5, 180, "Message: 1218 (0.30 mm)"},
      {"edition ZEQ: no shortfall", {"ZEQ", "", false}, 5, -1, "Message: 1218"},
  };
  // Base: 5 * (1.53 - 1) / (1.6 - 1) = 4.417, expected as the rounded 4.5. Shortfall: MINEDG 1.2
  // less VQ_THNP 0.9 on the left is the 0.30 mm in the message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer a = evaluateAnswer(t, c.s);
    EXPECT_EQ(element(*a.record, rec::Status).number(), 0);
    EXPECT_EQ(element(*a.record, rec::Job).text(), "42");
    EXPECT_DOUBLE_EQ(num(a, rec::Base, 1), c.baseR);
    EXPECT_DOUBLE_EQ(num(a, rec::CentreThk, 1), 2.1);  // CTHICK 0: the optical centre's
    // The left CTHICK is empty, and VQ_GTHK's 2.5 goes before the optical centre's 1.9.
    EXPECT_DOUBLE_EQ(num(a, rec::CentreThk, 2), 2.5);
    EXPECT_DOUBLE_EQ(num(a, rec::MaxEdge, 1), 4.2);  // VQ_THKP needs a shape
    EXPECT_DOUBLE_EQ(num(a, rec::MaxAngle, 1), c.maxAngleR);
    EXPECT_DOUBLE_EQ(num(a, rec::MinEdge, 2), 1.2);
    EXPECT_DOUBLE_EQ(num(a, rec::Weight, 1), 12.5);
    // The form follows from ELLH: empty on the right gives R, a height of 55 on the left gives O.
    EXPECT_EQ(text(a, rec::CribForm, 1), "R");
    EXPECT_EQ(text(a, rec::CribForm, 2), "O");
    EXPECT_DOUBLE_EQ(num(a, rec::CribHeight, 2), 55);
    EXPECT_EQ(text(a, rec::FcbcIn, 1), "2.5");
    EXPECT_EQ(text(a, rec::Lenti, 1), "L1");
    // A status of 0 still passes on an entry's code, here a W entry, with its message.
    EXPECT_EQ(num(a, rec::XStatus, 2), 1218);
    EXPECT_EQ(text(a, rec::Message, 2), c.msgL);
    EXPECT_EQ(text(a, rec::Message, 1), "");
    EXPECT_TRUE(a.inspection);
    // The answer has no grid or edge lines, yet a successful record holds arrays here, where a
    // failed one holds nil.
    EXPECT_TRUE(element(*a.record, rec::Grid, 1).isArray());
    EXPECT_TRUE(element(*a.record, rec::EdgeList, 2).isArray());
  }
}

TEST(CalcAnswer, EdgeValuesOfTheBaseCurveAndMessagesFromTheFile) {
  // An index of exactly 1 cannot be converted: the delivered base stays.
  const Answer one = evaluateAnswer(answer({"STATUS=0", "MBASE=5;5", "LIND=1;1"}), {"", "1.53", false});
  EXPECT_DOUBLE_EQ(num(one, rec::Base, 1), 5);
  // Missing and malformed labels give the record's empty values.
  const Answer odd = evaluateAnswer(answer({"STATUS=0", "THKP=nan;x", "WEIGHT=;"}), {});
  // Common number parsers accept "nan", so it has to be turned into 0 like any other malformed
  // text.
  EXPECT_DOUBLE_EQ(num(odd, rec::MaxEdge, 1), 0);
  EXPECT_DOUBLE_EQ(num(odd, rec::MaxEdge, 2), 0);
  // A missing angle is -1, because 0 is a real direction.
  EXPECT_DOUBLE_EQ(num(odd, rec::MinAngle, 1), -1);
  EXPECT_EQ(text(odd, rec::CribForm, 1), "");

  // A message file's text (ANSI) comes as OEM and without prefix.
  test::TempDir dir;
  // Declared after dir and so destroyed before it; the relative file name below depends on this
  // working directory.
  test::ScopedCwd cwd(dir.path());
  {
    std::ofstream f(dir.path() / "Calc_de.ini", std::ios::binary);
    // The escape \xe4 ends at the r, which is no hex digit. Binary mode keeps the CRLF as written.
    f << "[LANG]\r\n-1102=Rohglas zu klein f\xe4r\r\n";
  }
  const config::TIniFile messages("Calc_de.ini");
  AnswerSettings s;
  // The settings hold a bare pointer, so messages must outlive the evaluation.
  s.messages = &messages;
  const Answer a = evaluateAnswer(answer({"STATUS=2", "XSTATUS=R;-1102;x;E", "XSTATUS=L;17;other;E"}), s);
  EXPECT_EQ(text(a, rec::Message, 1), "Rohglas zu klein f\x84r");  // ä in OEM 850
  // The file has no key 17, so the answer's own text is used, with the prefix.
  EXPECT_EQ(text(a, rec::Message, 2), "ERROR: other");
}

}  // namespace
}  // namespace orv::windows::calculation

// The entry checks run by the window's save: per type group the first broken
// rule gives its message (or question) and the focus on its control.
#include <gtest/gtest.h>

#include "IndividualFixture.h"
#include "config/VQ_Language.h"
#include "platform/CodePage.h"
#include "support/RecordingMessageSink.h"
#include "ui/AppFocus.h"
#include "ui/Settings.h"
#include "windows/individual/Individual.h"

namespace orv::windows::individual {
namespace {

using Answer = platform::MessageAnswer;

struct Case {
  const char* type;
  const char* edition;
  const char* type5;
  bool right, left, eyeCode;
  std::vector<std::pair<const char*, const char*>> entries;  // a "CHB" box is ticked
  bool passes;
  std::string message;  // the first box; none when empty
  const char* focus = nullptr;
  Answer answer = Answer::None;
  std::string individualIni = {};
};

std::string text(int n) { return ui::langText(n); }
std::string choose(int label) { return pub().oLang->getErrorText(8025, "", text(label)); }

TEST(IndividualChecks, FirstBrokenRuleReportsAndFocusesItsControl) {
  IndividualEnv probe;  // the language table for the expected texts
  const std::vector<Case> cases = {
      {"ZUV", "ABC", "", true, true, false, {{"INITIAL", "ab"}}, false, "Invalid characters", "INITIAL"},
      {"ZUV", "ABC", "", true, true, false, {{"INITIAL", " A.B C "}}, true, ""},
      {"ZUV",
       "ABC",
       "",
       true,
       true,
       false,
       {{"INITIAL", "A"}},
       false,
       "Invalid characters",
       "INITIAL",
       Answer::None,
       "[ZUV]\r\nCHARACTERS=ab\r\n"},
      {"ZUV",
       "ABC",
       "",
       true,
       true,
       false,
       {{"INITIAL", "ba"}},
       true,
       "",
       nullptr,
       Answer::None,
       "[ZUV]\r\nCHARACTERS=ab\r\n"},
      {"QEV", "ABC", "", true, true, false, {{"FACEFORM", "5"}}, false, "", "PANTO"},
      {"QEV", "ABC", "", true, true, false, {{"PANTO", "8"}}, false, "", "FACEFORM"},
      // KI3: reading distance or the inset of an ordered eye, exactly one.
      {"KI3",
       "ABC",
       "",
       true,
       false,
       false,
       {{"PANTO", "8"}, {"FACEFORM", "5"}},
       false,
       text(10165),
       "READDIST"},
      {"KI3",
       "ABC",
       "",
       true,
       false,
       false,
       {{"PANTO", "8"}, {"FACEFORM", "5"}, {"READDIST", "40"}, {"INSETR", "2"}},
       false,
       text(10165),
       "READDIST"},
      {"KI3", "ABC", "", true, false, false, {{"PANTO", "8"}, {"FACEFORM", "5"}, {"INSETR", "2"}}, true, ""},
      {"KI3", "ABC", "", false, false, false, {{"PANTO", "8"}, {"FACEFORM", "5"}}, true, ""},
      {"KI2",
       "ABC",
       "",
       true,
       true,
       false,
       {{"PANTO", "8"}, {"FACEFORM", "5"}, {"HSAL", "12"}, {"DERCL", "25"}, {"CAP", "1"}},
       false,
       text(10211),
       "HSAL"},
      // In eye-code mode the tilt is not asked for.
      {"KI2", "ABC", "", true, true, true, {{"FACEFORM", "5"}}, true, ""},
      {"KY2", "KWE", "", true, true, false, {{"CHBMID", ""}}, true, ""},
      {"KY2", "ABC", "", true, true, false, {{"CHBNO", ""}}, true, ""},
      {"KY2", "ABC", "", true, true, false, {}, false, choose(96)},
      {"ZIT", "ABC", "L", true, true, false, {}, false, platform::ansiToOem("Bitte Lifestyle ausw\xe4hlen")},
      {"ZIT", "ABC", "", true, true, false, {}, true, ""},
      // Questions: yes passes, no stops without a further message.
      {"KYB", "ABC", "", true, true, false, {}, true, text(10134), nullptr, Answer::Yes},
      {"KYB", "ABC", "", true, true, false, {}, false, text(10134), nullptr, Answer::No},
      {"QE2",
       "ABC",
       "",
       true,
       true,
       false,
       {},
       true,
       text(10265) + ".\r\n" + text(10266),
       nullptr,
       Answer::Yes},
      {"XAJ", "ABC", "", true, true, false, {}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.edition + " " + std::to_string(&c - cases.data()));
    IndividualEnv env(c.edition, c.individualIni);
    FakeOrderWindow host;
    host.right->setData(c.right);
    host.left->setData(c.left);
    host.productR = individualProduct(c.type);
    host.productR->cType5 = c.type5;
    Individual w(&host, c.type, "L1", host.productR, c.eyeCode);
    ASSERT_TRUE(w.lValid);
    for (const auto& [name, value] : c.entries) {
      if (std::string_view(name).rfind("CHB", 0) == 0) {
        auto* box = qobject_cast<ui::XG_DesignCheckBox*>(w.control(name));
        ASSERT_TRUE(box) << name;
        box->setData(true);
      } else {
        ASSERT_TRUE(qobject_cast<ui::XG_DesignSLE*>(w.control(name))) << name;
        w.setFieldText(name, value);
      }
    }
    test::MessageRecorder messages;
    if (c.answer != Answer::None) messages->queueAnswer(c.answer);
    EXPECT_EQ(w.checkEntryData(), c.passes);
    const auto boxes = messages->texts();
    if (c.message.empty() && !c.focus) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      if (!c.message.empty()) {
        EXPECT_EQ(boxes[0], c.message);
      }
    }
    if (c.focus) {
      EXPECT_EQ(ui::appFocusTarget(), w.control(c.focus));
    }
  }
}

// The configured parameters of a ZUW type: a key with a value list is
// required unless its third piece is "OPT"; a key without one never is.
TEST(IndividualChecks, ConfiguredParametersWithAValueListAreRequired) {
  struct Walk {
    std::string ini;
    bool right, left, eyeCode;
    std::vector<std::pair<const char*, const char*>> entries;
    bool passes;
    std::string message;  // built after the language table is loaded
    const char* focus;
  };
  IndividualEnv probe;
  const std::string zuw = "[ZUW]\r\nPARAMETER=CVD;FWD;INSET\r\nCVD=1;2\r\nFWD=a;b;OPT\r\n";
  const std::vector<Walk> walks = {
      {zuw, true, true, false, {}, false, pub().oLang->getErrorText(8044, "R", text(93)), "HSAKR"},
      {zuw, false, true, false, {}, false, pub().oLang->getErrorText(8044, "L", text(93)), "HSAKL"},
      // In eye-code mode the vertex distance is not a parameter of its own.
      {zuw, true, true, true, {}, true, "", nullptr},
      {zuw + "CVDDESC=Vertex\r\n",
       true,
       false,
       false,
       {},
       false,
       pub().oLang->getErrorText(8044, "R", "Vertex"),
       "HSAKR"},
      {zuw + "CVDDESC=Vertex\r\nCVDDESCLANG=92\r\n",
       true,
       false,
       false,
       {},
       false,
       pub().oLang->getErrorText(8044, "R", text(92)),
       "HSAKR"},
      {zuw, true, true, false, {{"HSAKR", "12"}, {"HSAKL", "13"}}, true, "", nullptr},
      // An inset of an eye that is not ordered cannot be entered.
      {zuw + "INSETOROBJECTDIST=YES\r\n",
       true,
       false,
       false,
       {{"HSAKR", "12"}, {"INSETR", "2"}},
       true,
       "",
       nullptr},
      {zuw + "INSETOROBJECTDIST=YES\r\n",
       true,
       true,
       false,
       {{"HSAKR", "12"}, {"HSAKL", "12"}, {"INSETR", "2"}},
       false,
       text(10298),
       "OBJECTDIST"},
  };
  for (const Walk& c : walks) {
    SCOPED_TRACE(std::to_string(&c - walks.data()));
    IndividualEnv env("ABC", c.ini);
    FakeOrderWindow host;
    host.right->setData(c.right);
    host.left->setData(c.left);
    host.productR = individualProduct("ZUW");
    Individual w(&host, "ZUW", "L1", host.productR, c.eyeCode);
    ASSERT_TRUE(w.lValid);
    for (const auto& [name, value] : c.entries) w.setFieldText(name, value);
    test::MessageRecorder messages;
    EXPECT_EQ(w.checkEntryData(), c.passes);
    if (c.message.empty()) {
      EXPECT_TRUE(messages->texts().empty());
    } else {
      EXPECT_EQ(messages->texts(), std::vector<std::string>{c.message});
      EXPECT_EQ(ui::appFocusTarget(), w.control(c.focus));
    }
  }

  // The corridor code, offered as a list, under both of its names.
  for (const char* name : {"CORRIDORCODE", "CORRCODE"}) {
    IndividualEnv env("ABC", std::string("[ZUW]\r\nPARAMETER=") + name + "\r\n" + name + "=1\r\n");
    FakeOrderWindow host;
    host.productR = individualProduct("ZUW");
    Individual w(&host, "ZUW", "L1", host.productR, false);
    w.aCorrCode = {"A", "B"};
    test::MessageRecorder messages;
    EXPECT_FALSE(w.checkEntryData()) << name;
    EXPECT_EQ(messages->texts(), std::vector<std::string>{pub().oLang->getErrorText(8025, "", text(211))});
  }
}

}  // namespace
}  // namespace orv::windows::individual

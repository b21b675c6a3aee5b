// The GUI's functions called by name with their arguments in their documented
// order: what the box shows and what it answers change when two trade places.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "config/TIniFile.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/ProgramVariables.h"
#include "support/CallByName.h"
#include "support/RecordingMessageSink.h"
#include "ui/MessageBoxes.h"
#include "ui/Text.h"
#include "ui/UiFunctions.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

using platform::Value;

TEST(UiFunctions, EachByName) {
  test::UiFixture f;
  platform::ScopedProgramVariables vars;
  platform::FunctionRegistry r;
  registerUiFunctions(r);
  // The boxes go to the recorder: what each shows, and its answer.
  orv::test::MessageRecorder boxes;
  boxes->queueAnswer(platform::MessageAnswer::No);
  auto shownAndAnswer = [&boxes](const Value& result, const std::vector<Value>&) {
    const orv::test::RecordedBox b = boxes->boxes().back();
    return b.title + "|" + b.text + "|" + std::to_string(static_cast<int>(b.icon)) + "|" +
           std::to_string(static_cast<int>(b.buttons)) + "|" + std::to_string(b.defaultButton) + " -> " +
           orv::test::shown(result);
  };
  auto variable = [](const char* name) {
    return [name](const Value& result, const std::vector<Value>&) {
      return orv::test::shown(result) + " " + platform::programVariables().typeLetter(name);
    };
  };
  // The password dialog's section decides what it asks; a close answers false.
  f.dir.write("USER.INI", "[PRICCALC]\nPASSWORDENTRY=YES\n");
  pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  test::whenShown("PassWordDlg", [](QWidget* d) {
    EXPECT_FALSE(test::control(d, "PassWord2")->isVisible());
    d->close();
  });
  // The start screen of a graphic type and product; the close flag is read too late to matter.
  auto splash = [](const Value& result, const std::vector<Value>&) {
    QWidget* s = test::visibleWindow("SplashScreen");
    if (!s) return std::string("no screen");
    const std::string seen = std::to_string(s->width()) + "x" + std::to_string(s->height()) + " " +
                             caption(test::control(s, "cText1")) + " -> " + orv::test::shown(result);
    s->close();
    return seen;
  };
  orv::test::runNamedCalls(r, {
                                  {"CHECKPASSWORD", {"PRICCALC"}, ".F."},
                                  {"SHOWINFO", {0, "XUH", "PLIMBET", false}, "600x400 2.0a -> .T.", splash},
                                  {"VQ_MSGBOX", {"Sent", "Info"}, "Info|Sent|48|0|1 -> 0", shownAndAnswer},
                                  {"VQ_CONFIRMBOX",
                                   {Value(), "Delete?", "Question", kMbYesNo, kMbIconQuestion, kMbDefButton2},
                                   "Question|Delete?|32|4|2 -> " + std::to_string(kIdNo),
                                   shownAndAnswer},
                                  {"CREATEFONTS", {}, "NIL"},
                                  {"CHECKBORDERSIZE", {}, ".T. A", variable("aPubBorder")},
                              });
  const platform::EvalResult style = r.call("CHECKSTYLE");
  EXPECT_TRUE(style.value.identical(platform::programVariables().get("lPubXP"))) << style.error;
}

}  // namespace
}  // namespace orv::ui

/*
 * Checks that expressions written as text in the settings become the actions of menu items and bar
 * buttons, and that broken or unknown ones are logged and do nothing. Windows and bars are built
 * from sections that UiFixture writes, then their controls are found by public name and triggered.
 * TESTCOUNT, registered by the test fixture, counts the actions that ran, while LogCapture
 * collects the runtime's log lines.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/ProgramVariables.h"
#include "support/RecordingMessageSink.h"
#include "ui/Controls.h"
#include "ui/UiFunctions.h"
#include "ui/VQ_Controlbar.h"
#include "ui/XbpImageMenu.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/dialogs/VQ_ShellDialog.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
using ui::CREATESHELLWINDOW;
using ui::VQ_Controlbar;
using ui::VQ_ShellDialog;
using ui::XbpImageMenu;
using ui::XG_DesignButton;

namespace {

// Collects what the runtime logs while the test runs.
struct LogCapture {
  // The hook holds this, so the object must stay where it was built until the destructor puts the
  // previous hook back.
  LogCapture() {
    saved = platform::setRuntimeLogHook([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { platform::setRuntimeLogHook(saved); }
  std::vector<std::string> lines;
  platform::RuntimeLogHook saved;
};

class SettingsActions : public ::testing::Test {
 protected:
  SettingsActions() {
    ui::registerUiFunctions(platform::functions());
    // Every test gets a fixture object of its own, so TESTCOUNT is added anew, bound to a count
    // that starts at 0.
    platform::functions().add("TESTCOUNT", [this](platform::CallArgs&) {
      ++count;
      return platform::Value();
    });
  }
  int count = 0;
  platform::ScopedProgramVariables variables;
};

TEST_F(SettingsActions, MenuItemsRunTheirCompiledExpression) {
  test::UiFixture f(
      "[LIST]\nSIZE=812;631\n[LISTMENU]\nMENU=1\nMENU01=3;&File;0\nMENU0101=0;&Info;0;;SHOWSYSTINFO()\n"
      "MENU0102=0;*SEPARATOR*;0\nMENU0103=0;Broken;0;;TESTCOUNT(\n");
  // In place before the window is built, so that errors logged while the menu is being made are
  // caught.
  LogCapture log;
  test::MessageRecorder boxes;
  std::unique_ptr<VQ_ShellDialog> shell(CREATESHELLWINDOW("", "LIST"));
  auto* file = ui::publicControl<XbpImageMenu>("oM_LIST01");
  ASSERT_TRUE(file);
  file->actions()[0]->trigger();
  ASSERT_EQ(boxes->boxes().size(), 1u);  // the system information, through the sink
  // rfind with position 0 can match only at the start of the text, so this is a starts-with check.
  EXPECT_EQ(boxes->texts()[0].rfind("Program: ", 0), 0u);
  // The bad expression is logged with its place; its item is there but does nothing.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("LISTMENU"), std::string::npos);
  EXPECT_NE(log.lines[0].find("TESTCOUNT("), std::string::npos);
  // Index 2, because the separator takes up index 1.
  file->actions()[2]->trigger();
  EXPECT_EQ(count, 0);
}

TEST_F(SettingsActions, BarButtonsGetBitmapsAndActionsFromExpressions) {
  test::UiFixture f(
      "[LISTBUTTON]\nBUTTON=3\nBUTTON01={10,11,12};New;0;100;TESTCOUNT()\nBUTTON02={13,14,15};Edit;0;60;"
      "NOSUCHFN()\n"
      "BUTTON03=oops(;Odd;0;20;TESTCOUNT()\n");
  LogCapture log;
  QWidget content;
  content.resize(400, 300);
  // The bar reaches one pixel past the content on three sides: x 301 + 100 is 401 in a width of
  // 400, and y runs from -1 to 301.
  VQ_Controlbar bar(&content, {301, -1}, {100, 302}, "LIST");
  auto* first = ui::publicControl<XG_DesignButton>("oB_LIST01");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->nNormal, 10);
  EXPECT_EQ(first->nFocus, 11);
  EXPECT_EQ(first->nDisable, 12);
  test::click(first);
  // The caption is a widget apart from the button, and a click on it runs the same action.
  test::click(first->oText);
  EXPECT_EQ(count, 2);
  auto* second = ui::publicControl<XG_DesignButton>("oB_LIST02");
  test::click(second);  // an unknown function: no action
  auto* third = ui::publicControl<XG_DesignButton>("oB_LIST03");
  EXPECT_EQ(third->nNormal, 0);  // bitmaps that do not evaluate: none shown
  test::click(third);
  EXPECT_EQ(count, 3);
  // One line for the unknown function and one for the bitmaps that do not evaluate; the third
  // button's own action is not affected.
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SettingsActions, ANumberWithoutAnEntryGetsNoButton) {
  // A page whose code binds buttons 01 and 03 of its bar; 02 is kept for later.
  test::UiFixture f(
      "[FORMBUTTON]\nBUTTON=3\nBUTTON01={10,11,12};Save;0;100;\nBUTTON03={13,14,15};Close;0;20;\n");
  QWidget content;
  content.resize(400, 300);
  VQ_Controlbar bar(&content, {301, -1}, {100, 302}, "FORM");
  EXPECT_TRUE(ui::publicControl<XG_DesignButton>("oB_FORM01"));
  EXPECT_FALSE(ui::publicControl<XG_DesignButton>("oB_FORM02"));
  EXPECT_TRUE(ui::publicControl<XG_DesignButton>("oB_FORM03"));
  // BUTTON=3 is the highest number looked for, not the number of buttons made.
  EXPECT_EQ(bar.oControl->findChildren<XG_DesignButton*>().size(), 2);
}

TEST_F(SettingsActions, BorderChecksLeaveProgramWideVariables) {
  test::UiFixture f;
  ui::setFrameBorders({8, 38});
  // Both checks are called by name through the registry and leave their results in program
  // variables.
  EXPECT_TRUE(platform::functions().call("CHECKSTYLE").value.logical());
  platform::functions().call("CHECKBORDERSIZE");
  EXPECT_TRUE(platform::programVariables().get("LPUBXP").logical());
  const platform::Value border = platform::programVariables().get("aPubBorder");
  ASSERT_TRUE(border.isArray());
  // Index 1 counts from zero, so this is the second border number, the 38 set above.
  EXPECT_EQ((*border.array())[1].number(), 38);
}

}  // namespace
}  // namespace orv::ui

/*
 * Prepares the settings an order window reads and builds that window only when a test first asks
 * for it. The constructor writes the INI files and then loads them into the pub() globals, so a
 * test can still change a setting before its first window() call. The page accessors go through
 * window() and may therefore create it, while the button helpers look only at public controls and
 * need the window made beforehand.
 */
#pragma once
// The order window on a working folder: the default settings files, one
// MEROVANT.INI variant per test, a SHELL.INI with a bar for every page,
// recorded message boxes and captured runtime log lines. The shape,
// drill-hole and frame pages are the stand-in pages that note their calls.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "lens/LensRecorders.h"
#include "platform/CodePage.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "support/RecordingMessageSink.h"
#include "ui/Controls.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/order/Order.h"
#include "windows/order/lens/Lens.h"
#include "windows/shape/OrderPage.h"

namespace orv::windows::order::test {

// A bar section with buttons 1..n.
inline std::string barSection(const std::string& window, int n) {
  std::string s = "[" + window + "BUTTON]\r\nBUTTON=" + std::to_string(n) + "\r\n";
  for (int i = 1; i <= n; ++i) {
    char line[80];
    // Each button sits 44 to the left of the one before: button 1 gets 596, button 13 gets 68.
    // From n = 15 on the value turns negative (640 - 660 = -20).
    std::snprintf(line, sizeof line, "BUTTON%02d={49,50,51};B%d;0;%d;\r\n", i, i, 640 - 44 * i);
    s += line;
  }
  return s;
}

inline std::string fullShell() {
  return "[COLOR]\r\nBACKGROUND=220;220;220\r\n" + barSection("LENS", 13) + barSection("FORM", 8) +
         barSection("DRILL", 4) + barSection("FRAME", 6);
}

// MEROVANT.INI of DBF storage with the test's sections.
inline std::string merovantIni(const std::string& extra) {
  const std::string head = "[MEROVANT]\r\n";
  // A test that names DATAACCESS itself keeps its text untouched, whatever the word.
  if (extra.find("DATAACCESS=") != std::string::npos) return extra;
  if (extra.find(head) == std::string::npos) return head + "DATAACCESS=DBASE\r\n" + extra;
  std::string text = extra;
  // Inserted directly behind the section line, so the key belongs to [MEROVANT] and the test's own
  // keys follow it.
  text.insert(text.find(head) + head.size(), "DATAACCESS=DBASE\r\n");
  return text;
}

struct OrderEnv {
  explicit OrderEnv(const std::string& lensExtra = "", const std::string& userIni = "",
                    const std::string& shellIni = fullShell(), const std::string& interfaceIni = "")
      : fixture(shellIni) {
    config::writeDefaultSettings(fixture.dir.path());
    // Written after the defaults, as are the files below, so the test's content is the one that
    // stays.
    fixture.writeShell(shellIni);
    fixture.dir.write("MEROVANT.INI", merovantIni(lensExtra));
    fixture.dir.write("USER.INI", userIni);
    fixture.dir.write("SALES.INI", "");
    fixture.dir.write("INTERFACE.INI", interfaceIni);
    fixture.dir.write("TABLE.INI", "");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oSalesIni = std::make_shared<config::TIniFile>("SALES.INI");
    pub().oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    // The hook holds this object's address, so it must be taken out before log is gone.
    previousHook = platform::setRuntimeLogHook([this](std::string_view line) { log.emplace_back(line); });
    host.resize(1010, 790);
  }
  ~OrderEnv() {
    // The window goes while the hook is still set, so what it logs on its way out still has a
    // place to go.
    window_.reset();
    platform::setRuntimeLogHook(previousHook);
    platform::setActiveCodePages(850, 1252);
  }

  // The window as the order entry makes it: new, then create.
  Order& window() {
    if (!window_) {
      window_ = std::make_unique<Order>(&host, nullptr, ui::Pos{4, 1}, ui::Size{1000, 780}, false);
      window_->create();
    }
    return *window_;
  }
  // The cast result is dereferenced unchecked: lens() and form() need the recording pages in
  // place. drill() and frame() answer null for a page of another type.
  test::RecordingLens& lens() { return *dynamic_cast<test::RecordingLens*>(window().lens()); }
  test::RecordingPage& form() { return *dynamic_cast<test::RecordingPage*>(window().formPage()); }
  test::RecordingPage* drill() { return dynamic_cast<test::RecordingPage*>(window().drillPage()); }
  test::RecordingPage* frame() { return dynamic_cast<test::RecordingPage*>(window().framePage()); }

  static ui::XG_DesignButton* button(const char* name) {
    return ui::publicControl<ui::XG_DesignButton>(name);
  }
  static void press(const char* name) {
    // Runs the button's block directly, without a click, so a disabled button's block runs too.
    if (ui::XG_DesignButton* b = button(name); b && b->bBlock) b->bBlock();
  }
  // A missing button answers false here and in hidden(), so a false result alone does not prove
  // the button exists.
  static bool enabled(const char* name) { return button(name) && !button(name)->lDisable; }
  static bool hidden(const char* name) { return button(name) && button(name)->isHidden(); }
  static std::string text(long n) { return pub().oLang->getText(n); }

  int logged(const std::string& part) const {
    int n = 0;
    // Counts lines, not hits: a line containing the part twice adds one.
    for (const std::string& l : log) n += l.find(part) != std::string::npos;
    return n;
  }

  ::orv::test::UiFixture fixture;
  // The windows made record what they ask of their pages.
  test::RecordingPages recording;
  ::orv::test::MessageRecorder boxes;
  std::vector<std::string> log;
  platform::RuntimeLogHook previousHook;
  QWidget host;
  // After a test calls destroy() and lets the events run, it must release() this pointer, or the
  // window would be deleted twice.
  std::unique_ptr<Order> window_;
};

}  // namespace orv::windows::order::test

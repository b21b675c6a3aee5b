#include "app/entry/EntryWindow.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/dialogs/VQ_ShellDialog.h"
#include "windows/orderlist/List.h"

namespace orv::app {

namespace {

constexpr int kCascadeStep = 25;

void setMenuItems(ui::VQ_ShellDialog* main, bool enabled) {
  if (!main || !main->oMenu) return;
  const QList<QAction*> items = main->oMenu->actions();
  for (int n : {2, 3})
    if (n <= items.size()) items[n - 1]->setEnabled(enabled);
}

void setListViewVisible(ui::VQ_ShellDialog* main, windows::orderlist::List* list, bool visible) {
  if (list) list->setVisible(visible);
  if (main) {
    for (QWidget* part :
         {main->oMain, static_cast<QWidget*>(main->oControl), static_cast<QWidget*>(main->oFrame)})
      if (part) part->setVisible(visible);
  }
  setMenuItems(main, visible);
}

}  // namespace

bool singleWindowMode() { return config::shellSettings().text("CONFIGURATION", "WINDOWMODE") == "SINGLE"; }

EntryHost openSeparateHost(const char* section) {
  EntryHost host;
  host.oShell = ui::CREATESHELLWINDOW("", section, false);
  if (!host.oShell) {
    platform::runtimeLog(std::string("Entry window: the shell window ") + section + " could not be made");
    return host;
  }
  host.oShell->setFocus();
  QPointer<QWidget> guard(host.oShell);
  ui::onSetInputFocus(host.oShell, [guard](QWidget*) {
    if (guard) ui::setMainWindow(guard);
  });
  host.area = host.oShell->oMain ? host.oShell->oMain : host.oShell->oArea;
  host.size = ui::drawingArea(host.area);
  ui::setBackground(host.area, ui::clr::Background);
  // The runtime's y axis points upwards: each open window stands one step
  // right of and below the one before.
  PubValues& p = pub();
  p.lPubPos -= kCascadeStep;
  const ui::Pos at = ui::currentPos(host.oShell);
  // A window as large as the desktop would be pushed off it: it stays on it,
  // so its registers and its right-hand buttons remain reachable.
  const ui::Size desk = ui::desktopSize();
  const ui::Size outer = ui::currentSize(host.oShell);
  const int x = std::max(0, std::min(at.x - p.lPubPos, desk.w - outer.w));
  const int y = std::min(std::max(0, at.y + p.lPubPos), std::max(0, desk.h - outer.h));
  ui::setPos(host.oShell, {x, y});
  return host;
}

void leaveCascade() { pub().lPubPos += kCascadeStep; }

EntryHost mainWindowHost(windows::orderlist::List* list) {
  EntryHost host;
  host.oShell = list ? qobject_cast<ui::VQ_ShellDialog*>(list->oShell) : nullptr;
  if (!host.oShell) host.oShell = qobject_cast<ui::VQ_ShellDialog*>(ui::mainWindow());
  if (!host.oShell) return host;
  host.area = host.oShell->oArea;
  host.size = ui::drawingArea(host.area);
  return host;
}

namespace {

// Lives as long as the entry window; the area may outlive it (the main window).
class HostFollower : public QObject {
 public:
  static constexpr const char* kName = "orvHostFollower";
  HostFollower(QWidget* area, QWidget* window) : QObject(window), area_(area), window_(window) {
    setObjectName(kName);
    area->installEventFilter(this);
    fit();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == area_ && event->type() == QEvent::Resize) fit();
    return false;
  }

 private:
  void fit() {
    const ui::Size size = ui::drawingArea(area_);
    ui::place(window_, {4, 1}, {std::max(0, size.w - 8), std::max(0, size.h - 8)});
  }
  QWidget* area_;
  QWidget* window_;
};

}  // namespace

void fillHost(const EntryHost& host, QWidget* window) {
  if (!host.area || !window || window->findChild<QObject*>(HostFollower::kName, Qt::FindDirectChildrenOnly))
    return;
  new HostFollower(host.area, window);
}

void setEntryTitle(QWidget* shell, long textNumber) {
  if (!shell) return;
  const std::string text = config::text(textNumber);
  ui::setCaption(shell, config::shellSettings().text("MEROVANT", "TITLE") + " " + text);
}

void hideListView(ui::VQ_ShellDialog* main, windows::orderlist::List* list) {
  setListViewVisible(main, list, false);
}

void showListView(ui::VQ_ShellDialog* main, windows::orderlist::List* list) {
  setListViewVisible(main, list, true);
}

QWidget* closeButton(QWidget* window, const std::string& name) {
  QWidget* button = window ? ui::findControl(window, name) : nullptr;
  if (!button) {
    // The program-wide name may hold a button of the window made elsewhere in it.
    auto* named = qobject_cast<QWidget*>(ui::publicObject(name));
    if (named && window && window->isAncestorOf(named)) button = named;
  }
  if (!button)
    platform::runtimeLog("Entry window " + (window ? window->objectName().toStdString() : std::string("?")) +
                         ": no button " + name + ", it gets no close action");
  return button;
}

int wireCloseButtons(QWidget* window, const std::vector<std::string>& names,
                     const std::function<void()>& action) {
  int wired = 0;
  for (const std::string& name : names) {
    QWidget* button = closeButton(window, name);
    if (!button) continue;
    if (auto* designed = qobject_cast<ui::XG_DesignButton*>(button))
      designed->setCodeBlock(action);
    else
      ui::onClick(button, action);
    ++wired;
  }
  return wired;
}

}  // namespace orv::app

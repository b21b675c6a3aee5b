#include "app/entry/EntryWindow.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>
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
// What the area gives the entry window's view less than its own size, each way.
constexpr int kViewMargin = 8;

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

EntryHost openSeparateHost(const char* section, ui::Size needs) {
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
  // A window too small for what its pages need grows to hold them and the
  // view's margins, so no bar shows where the screen has the room; one larger
  // than the screen keeps to it and its content scrolls (fillHost).
  const ui::Size made = ui::currentSize(host.oShell);
  const ui::Size screen = ui::desktopSize();
  const ui::Size want{std::min(screen.w, made.w + std::max(0, needs.w + kViewMargin - host.size.w)),
                      std::min(screen.h, made.h + std::max(0, needs.h + kViewMargin - host.size.h))};
  if (want.w != made.w || want.h != made.h) {
    ui::setSize(host.oShell, want);
    host.size = {host.size.w + want.w - made.w, host.size.h + want.h - made.h};
  }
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

// Lives as long as the entry window; the area may outlive it (the main
// window). The window stands in a scrolling view 4 pixels inside the area
// (1 at the bottom): where the area is smaller than what the window's pages
// need, the window keeps that size and the view scrolls; where it fits, the
// window fills the view and no bar shows.
class HostFollower : public QObject {
 public:
  static constexpr const char* kName = "orvHostFollower";
  HostFollower(QWidget* area, QWidget* window, ui::Size needs)
      : QObject(window), area_(area), window_(window), need_(needs.w, needs.h) {
    setObjectName(kName);
    const bool hidden = window->isHidden();
    view_ = new QScrollArea(area);
    view_->setObjectName("orvEntryView");
    view_->setFrameShape(QFrame::NoFrame);
    view_->setWidgetResizable(false);
    view_->setWidget(window);
    // The view shows and hides with the window, so it never covers the list.
    window->setVisible(!hidden);
    view_->setVisible(!hidden);
    window->installEventFilter(this);
    area->installEventFilter(this);
    // The view follows the focus, however it moves (Tab, a field's own
    // jump), and shows the whole control, not only its text cursor.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (!view_ || !now || !window_->isAncestorOf(now)) return;
      const QPoint centre = now->mapTo(window_, now->rect().center());
      view_->ensureVisible(centre.x(), centre.y(), now->width() / 2 + 8, now->height() / 2 + 8);
    });
    fit();
  }
  ~HostFollower() override {
    if (view_) view_->deleteLater();
  }
  HostFollower(const HostFollower&) = delete;
  HostFollower& operator=(const HostFollower&) = delete;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == area_ && event->type() == QEvent::Resize) fit();
    if (watched == window_ && view_ && event->type() == QEvent::ShowToParent) {
      view_->show();
      fit();
    }
    if (watched == window_ && view_ && event->type() == QEvent::HideToParent) view_->hide();
    return false;
  }

 private:
  void fit() {
    if (!view_) return;
    const ui::Size size = ui::drawingArea(area_);
    const QSize room(std::max(0, size.w - kViewMargin), std::max(0, size.h - kViewMargin));
    ui::place(view_, {4, 1}, {room.width(), room.height()});
    // A bar along one side takes its room from the other.
    const int bar = view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    QSize shown = room;
    for (int round = 0; round < 2; ++round) {
      if (need_.width() > shown.width() && shown.height() == room.height()) shown.rheight() -= bar;
      if (need_.height() > shown.height() && shown.width() == room.width()) shown.rwidth() -= bar;
    }
    window_->resize(std::max(shown.width(), need_.width()), std::max(shown.height(), need_.height()));
  }
  QWidget* area_;
  QWidget* window_;
  QSize need_;
  QPointer<QScrollArea> view_;
};

}  // namespace

ui::Size entrySize(const EntryHost& host, ui::Size needs) {
  return {std::max(host.size.w - kViewMargin, needs.w), std::max(host.size.h - kViewMargin, needs.h)};
}

void fillHost(const EntryHost& host, QWidget* window, ui::Size needs) {
  if (!host.area || !window || window->findChild<QObject*>(HostFollower::kName, Qt::FindDirectChildrenOnly))
    return;
  new HostFollower(host.area, window, needs);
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

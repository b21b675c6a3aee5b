#pragma once
// What the order entry and the calculation entry share: the window mode, the
// host of the entry window (a shell window of its own placed in the cascade
// of entry windows, or the main window in place of the order list), the
// titles, and hiding and restoring the list view of the main window.
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "ui/Geometry.h"

class QWidget;

namespace orv::ui {
class VQ_ShellDialog;
}
namespace orv::windows::orderlist {
class List;
}

namespace orv::app {

// Key WINDOWMODE of section CONFIGURATION of "SHELL.INI" is exactly "SINGLE".
bool singleWindowMode();

// The window that hosts one entry window and the area its content goes into.
struct EntryHost {
  ui::VQ_ShellDialog* oShell = nullptr;
  QWidget* area = nullptr;
  ui::Size size;
};

// A separate entry window: the hidden shell window of the section, with the
// input focus, made the application window whenever it gets the focus, its
// main area on colour 0, and moved one step further down the cascade
// (lPubPos). A window whose area is smaller than needs (and the view's
// margins) is made larger, as far as the screen allows. oShell is null when
// the window could not be made.
EntryHost openSeparateHost(const char* section, ui::Size needs = {});
// Gives the window's cascade step back (lPubPos).
void leaveCascade();
// The main window, in place of the order list: its drawing area.
EntryHost mainWindowHost(windows::orderlist::List* list);

// The entry window stands in a scrolling view 4 pixels inside the host's
// area on each side (1 at the bottom) and keeps doing so at each new size
// of the area, so a window dragged to another size lays the entry window
// out again. Where the area is smaller than what the window needs,
// the window keeps that size and the view scrolls to the rest; where it
// fits, the window fills the view and no bar shows.
void fillHost(const EntryHost& host, QWidget* window, ui::Size needs = {});
// The size an entry window is made at: the host's room, or what its pages
// need where that is more, so they are laid out as designed.
ui::Size entrySize(const EntryHost& host, ui::Size needs);
// What the order window's pages are laid out for (a main window of
// 1024 x 768 gives it 1014 x 718): the lens page's controls reach 670
// pixels up its 674 and 1000 across.
inline constexpr ui::Size kOrderWindowNeeds{1002, 700};

// The title: key TITLE of section MEROVANT of "SHELL.INI", a blank, the text.
void setEntryTitle(QWidget* shell, long textNumber);

// The main window's list view: the order list, oMain, oControl, oFrame and
// menu items 2 and 3 of its menu bar.
void hideListView(ui::VQ_ShellDialog* main, windows::orderlist::List* list);
void showListView(ui::VQ_ShellDialog* main, windows::orderlist::List* list);

// A window's close button by name ("oB_Lens06"): the button of that name
// inside the window. Null, with a log line, when the window has none.
QWidget* closeButton(QWidget* window, const std::string& name);
// Gives each named button of the window the action; returns how many there
// were. Buttons the window lacks are logged and skipped.
int wireCloseButtons(QWidget* window, const std::vector<std::string>& names,
                     const std::function<void()>& action);

}  // namespace orv::app

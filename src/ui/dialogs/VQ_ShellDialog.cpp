/*
 * Builds a program window from the sections of an ini file that carry its name: menu bar, frame,
 * main area and, where configured, control bar and status line. CREATESHELLWINDOW reads size and
 * position and constructs the window hidden; the constructor reads the other measures, makes the
 * menu, places the window and then creates the parts inside oArea. fitParts is the shared layout
 * step, run while building and again when oArea changes size. Menus and buttons are registered as
 * public controls under names derived from the window's name, and action texts from the ini are
 * compiled into the blocks they run.
 */
#include "ui/dialogs/VQ_ShellDialog.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <algorithm>
#include <cstdio>

#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/XbpImageMenu.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignUnderScoreButton.h"
#include "ui/dialogs/VQ_DesignDlg.h"

namespace orv::ui {
using config::SPLITTEXT;
using config::TIniFile;

namespace {

constexpr int kLeastWidth = 800;
constexpr int kLeastHeight = 600;

// Pads to at least two digits: 7 gives 07, 123 stays 123. Ini keys and control names both depend
// on this form.
std::string twoDigits(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// A menu caption: the language text of field 3, else field 2 trimmed, its
// "&" marker in the runtime's form; one blank on each side.
std::string menuCaption(const std::vector<std::string>& f) {
  const int number = static_cast<int>(platform::leadingNumber(f[2]));
  return " " + ui::runtimeMnemonic(number != 0 ? ui::langText(number) : platform::allTrim(f[1])) + " ";
}

// Callers index fields 0 to 4 of the result directly, so they rely on five fields coming back even
// for a missing key.
std::vector<std::string> menuFields(const TIniFile* ini, const std::string& section, const std::string& key) {
  return SPLITTEXT(ini ? ini->GetString(section, key) : std::string(), ";", true, 5);
}

// Language code to the text number of the language's name, in search order.
struct LanguageName {
  const char* code;
  int text;
};
// The first entry doubles as the fallback of languageNameText, so moving another language to the
// top changes the name shown for unknown codes.
constexpr LanguageName kLanguageNames[] = {
    {"de", 5008}, {"nl", 5028}, {"en", 5009}, {"fr", 5010}, {"it", 5011}, {"pl", 5029}, {"sv", 5030},
    {"cs", 5031}, {"fi", 5032}, {"tr", 5033}, {"es", 5026}, {"pt", 5027}, {"no", 5034}, {"zh", 5040},
    {"ms", 5035}, {"da", 5036}, {"sr", 5037}, {"ko", 5041}, {"sk", 5042}, {"el", 5046}, {"ro", 5047},
    {"si", 5048}, {"ru", 5049}, {"bg", 5052}, {"hr", 5053},
};

int languageNameText(std::string_view code) {
  for (const auto& l : kLanguageNames) {
    if (code == l.code) return l.text;
  }
  return kLanguageNames[0].text;
}

}  // namespace

// For a window MAIN, drop-down 3 is oM_MAIN03 and its second entry oM_MAIN0302; entry 0 means the
// drop-down itself.
std::string VQ_ShellDialog::menuName(std::string_view window, int dropDown, int entry) {
  return "oM_" + std::string(window) + twoDigits(dropDown) + (entry > 0 ? twoDigits(entry) : "");
}

ui::Size& VQ_ShellDialog::correctSize(ui::Size& size) { return VQ_DesignDlg::correctSize(size); }

VQ_ShellDialog::VQ_ShellDialog(ui::Pos pos, ui::Size size, bool visible, std::shared_ptr<TIniFile> ini,
                               std::string window)
    : QMainWindow(nullptr), oIni(std::move(ini)), cWindow(std::move(window)) {
  setObjectName(QString::fromStdString(cWindow));
  correctSize(size);
  setWindowIcon(ui::icon(ui::kIconProgram));
  oArea = new QWidget(this);
  oArea->setObjectName("oArea");
  setCentralWidget(oArea);
  ui::setBackground(oArea, ui::clr::Background);
  const TIniFile* i = oIni.get();
  // Just the exact value NO turns the frame off; other text leaves it on.
  lFrame = ui::iniString(i, cWindow, "FRAME") != "NO";
  nSideL = static_cast<int>(ui::iniNumber(i, cWindow, "LEFT"));
  nSideR = static_cast<int>(ui::iniNumber(i, cWindow, "RIGHT"));
  nTOP = static_cast<int>(ui::iniNumber(i, cWindow, "TOP"));
  nStatus = static_cast<int>(ui::iniNumber(i, cWindow, "STATUS"));
  nControl = static_cast<int>(ui::iniNumber(i, cWindow, "CONTROL"));
  nControlH = static_cast<int>(ui::iniNumber(i, cWindow, "CONTROLH"));
  // A language chosen in the menu is written to this ini: the user's where there is one, else
  // oLensIni.
  oLangIni = pub().oUserIni ? pub().oUserIni : pub().oLensIni;
  createMenu();
  ui::placeWindow(this, pos, size);
  // Dragged smaller the window stops at the smallest screen the program is
  // laid out for, or at its own size where it was made smaller.
  setMinimumSize(std::min(width(), kLeastWidth), std::min(height(), kLeastHeight));
  create();
  setVisible(visible);
}

void VQ_ShellDialog::create() {
  // The menu bar takes its height first; the parts are laid out in what is left.
  if (layout()) layout()->activate();
  oFrame = new QFrame(oArea);
  oFrame->setObjectName("oFrame");
  if (lFrame) {
    oFrame->setFrameShape(QFrame::Box);
    oFrame->setFrameShadow(QFrame::Plain);
    ui::setBackground(oFrame, ui::shellColor("COLOR", "BACKGROUND"));
  }
  // This first pass sizes oFrame, which the control bar and status line below take their measures
  // from; the second pass, once oMain exists, places everything.
  fitParts();
  if (nControl > 0) {
    const ui::Size f = ui::currentSize(oFrame);
    // With CONTROLH 0 the bar reaches the end of the frame and overlaps the status line by 1: a
    // frame height of 500 and STATUS 25 give height 476 at y 24. Without a status line it is 500
    // at y 0.
    int h = nControlH == 0 ? f.h - nStatus + 1 : nControlH - 1;
    if (nStatus == 0) h -= 1;
    oControl =
        new VQ_Controlbar(oFrame, {f.w - nControl, nStatus == 0 ? 0 : nStatus - 1}, {nControl, h}, cWindow);
    oControl->fitButtons();
  }
  if (nStatus > 0) createStatusLine();
  oMain = new QWidget(oFrame);
  oMain->setObjectName("oMain");
  fitParts();
  // Dragged to another size the window lays its parts out again in the new area.
  oArea->installEventFilter(this);
}

bool VQ_ShellDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == oArea && event->type() == QEvent::Resize && oMain) fitParts();
  // The event goes on to the base class, so oArea still handles its own resize.
  return QMainWindow::eventFilter(watched, event);
}

// Fits whichever parts exist so far, which lets create() call it before the control bar, status
// line and oMain are made.
void VQ_ShellDialog::fitParts() {
  aSize = ui::drawingArea(oArea);
  const int W = aSize.w;
  const int H = aSize.h;
  if (lFrame)
    ui::place(oFrame, {4, 4}, {W - 8, H - 8});
  else
    ui::place(oFrame, {0, 2}, {W, H - 2});
  const ui::Size f = ui::currentSize(oFrame);
  if (oControl) {
    // The same sums as in create(); both have to change together, or the bar moves as soon as the
    // parts are fitted.
    int h = nControlH == 0 ? f.h - nStatus + 1 : nControlH - 1;
    if (nStatus == 0) h -= 1;
    ui::setPos(oControl, {f.w - nControl, nStatus == 0 ? 0 : nStatus - 1});
    oControl->setSize({nControl, h});
    oControl->fitButtons();
  }
  if (oStatus) {
    ui::place(oStatus, {1, 1}, {f.w - 2, nStatus});
    if (oStatLine) ui::setSize(oStatLine, {f.w - 2 + 2, 24});
  }
  if (!oMain) return;
  // Taken before oMain is placed, because the loop below recognises the children that filled it by
  // their old size.
  const ui::Size before = ui::currentSize(oMain);
  // A frame of 792 by 560 with CONTROL 60 and STATUS 25 leaves 731 by 533, placed at 1, 26.
  const ui::Size main =
      nControl > 0 ? ui::Size{f.w - nControl - 1, f.h - nStatus - 2} : ui::Size{f.w - 2, f.h - nStatus - 2};
  ui::place(oMain, {1, nStatus + 1}, main);
  // Content that filled the main area keeps filling it.
  for (QWidget* w : oMain->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!w->isWindow() && ui::currentPos(w) == ui::Pos{0, 0} && ui::currentSize(w) == before)
      ui::setSize(w, main);
}

void VQ_ShellDialog::createButtons() {
  const std::string section = cWindow + "BUTTON";
  const int n = static_cast<int>(ui::iniNumber(oIni.get(), section, "BUTTON"));
  // The buttons go on the control bar's inner widget, or straight on oFrame where CONTROL is not
  // above 0 and no bar was made.
  QWidget* parent = oControl ? oControl->oControl : oFrame;
  for (int i = 1; i <= n; ++i) {
    const std::string key = "BUTTON" + twoDigits(i);
    const std::vector<std::string> f = menuFields(oIni.get(), section, key);
    const std::vector<int> bitmaps = ui::evaluateNumbers(f[0], "[" + section + "] " + key);
    const int number = static_cast<int>(platform::leadingNumber(f[2]));
    const std::string caption = number == 0 ? platform::allTrim(f[1]) : ui::langText(number);
    const int y = static_cast<int>(platform::leadingNumber(f[3]));
    // 17 is half the button's width, so a bar 60 wide puts the button at x 13 to 47, in its
    // middle.
    auto* button = new XG_DesignButton(parent, {nControl / 2 - 17, y}, {34, 34});
    const std::string name = VQ_Controlbar::buttonName(cWindow, i);
    button->setObjectName(QString::fromStdString(name));
    // Missing bitmap numbers count as 0: a list holding only 21 gives 21, 0, 0.
    auto bitmap = [&](size_t k) { return k < bitmaps.size() ? bitmaps[k] : 0; };
    button->setGraphic(bitmap(0), bitmap(1), bitmap(2), caption);
    ui::setPublic(name, button);
    // With an empty action field, or one that compiles to nothing, the button is still shown but
    // gets no code block.
    if (!platform::allTrim(f[4]).empty()) {
      if (ui::Action action = ui::compileAction(f[4], "[" + section + "] " + key))
        button->setCodeBlock(action);
    }
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromStdString(name + "Label"));
    label->setAlignment(Qt::AlignCenter);
    ui::setCaption(label, f[1]);
    // The label takes the 24 units just before the button's y across the whole bar: for y 100 it
    // covers 76 to 100.
    ui::place(label, {0, y - 24}, {nControl, 24});
    ui::setBackground(label, ui::clr::Transparent);
    // A child added to a parent that is already visible stays hidden in Qt until it is shown
    // itself.
    label->show();
    button->show();
  }
}

// The keys nest by two-digit numbers, and field 0 of an entry counts the entries below it. For a
// window MAIN, [MAINMENU] MENU gives the number of drop-downs, MENU01 describes the first,
// MENU0102 its second entry and MENU010203 the third entry of the submenu opened there.
void VQ_ShellDialog::createMenu() {
  const std::string section = cWindow + "MENU";
  const TIniFile* ini = oIni.get();
  const int n = static_cast<int>(ui::iniNumber(ini, section, "MENU"));
  for (int ii = 1; ii <= n; ++ii) {
    // QMainWindow::menuBar() creates the bar on its first call, so it is asked for only once there
    // is a drop-down; with MENU 0 the window gets no bar from here and oMenu is not set.
    if (ii == 1) {
      oMenu = menuBar();
      oMenu->setObjectName("oMenu");
      oMenu->setNativeMenuBar(false);
      oMenu->setStyle(ui::imageMenuStyle());
    }
    const std::vector<std::string> top = menuFields(ini, section, "MENU" + twoDigits(ii));
    const std::string caption = menuCaption(top);
    const std::string name = menuName(cWindow, ii);
    auto* dropDown = new XbpImageMenu(this);
    dropDown->setObjectName(QString::fromStdString(name));
    dropDown->setTitle(caption);
    dropDown->BarText = caption;
    dropDown->Create();
    // Registered before its entries are read, since createMenuItem looks the menu up by this name
    // and adds nothing when it finds none.
    ui::setPublic(name, dropDown);
    oMenu->addMenu(dropDown);
    const int m = static_cast<int>(platform::leadingNumber(top[0]));
    for (int jj = 1; jj <= m; ++jj) {
      const std::string key = "MENU" + twoDigits(ii) + twoDigits(jj);
      const std::vector<std::string> f = menuFields(ini, section, key);
      const int entries = static_cast<int>(platform::leadingNumber(f[0]));
      // A submenu is made when field 0 counts entries or the action field is LANGMENU; if both
      // apply, the counted entries win and no language list is built.
      if (entries > 0 || platform::allTrim(f[4]) == "LANGMENU") {
        const std::string subName = menuName(cWindow, ii, jj);
        auto* sub = new XbpImageMenu(this);
        sub->setObjectName(QString::fromStdString(subName));
        sub->setTitle(menuCaption(f));
        sub->Create();
        ui::setPublic(subName, sub);
        dropDown->AddItem(MenuItem{menuCaption(f), sub, {}, 0, MenuItem::kOwnerDraw});
        if (entries > 0) {
          for (int kk = 1; kk <= entries; ++kk) {
            createMenuItem(subName, menuFields(ini, section, key + twoDigits(kk)));
          }
        } else {
          setLanguage(subName, ii);
          // Language entries carry no action of their own; the menu's handler passes on the chosen
          // position, counted from 1.
          sub->itemSelected = [this, sub](int x) { languageChosen(sub, x); };
        }
      } else {
        createMenuItem(name, f);
      }
    }
  }
}

void VQ_ShellDialog::createMenuItem(const std::string& menuName, const std::vector<std::string>& fields) {
  auto* menu = ui::publicControl<XbpImageMenu>(menuName);
  if (!menu) return;
  std::vector<std::string> f = fields;
  // Short lists are filled up with empty fields, so the reads up to f[4] below stay in range.
  f.resize(std::max<size_t>(f.size(), 5));
  if (platform::allTrim(f[1]) == "*SEPARATOR*") {
    menu->AddItem(MenuItem{"", nullptr, {}, MenuItem::kStyleSeparator, MenuItem::kOwnerDraw});
    return;
  }
  MenuItem item{menuCaption(f), nullptr, {}, 0, MenuItem::kOwnerDraw};
  // The action is compiled while the menu is built, not when the entry is chosen; an empty field
  // leaves the item without one.
  if (!platform::allTrim(f[4]).empty())
    item.action = ui::compileAction(f[4], "[" + cWindow + "MENU] " + menuName);
  menu->AddItem(item);
}

bool VQ_ShellDialog::setLanguage(const std::string& menuName, int) {
  auto* menu = ui::publicControl<XbpImageMenu>(menuName);
  const auto& lang = pub().oLang;
  if (!menu || !lang) return true;
  const std::string current = ui::iniString(pub().oUserIni.get(), "LANGUAGE", "LANG_GUI");
  // Entries are added in the order of aLang, and languageChosen depends on it: it takes entry x
  // for aLang[x - 1]. Sorting or skipping here would select the wrong language there.
  for (const std::string& code : lang->aLang) {
    const std::string caption = ui::runtimeMnemonic(lang->getText(languageNameText(code)));
    menu->AddItem(MenuItem{" " + caption + " ", nullptr, {}, 0, MenuItem::kOwnerDraw});
  }
  // Runs after the loop, as an entry has to exist before it can be checked.
  menu->setChecked(lang->getLang(current), true);
  return true;
}

void VQ_ShellDialog::languageChosen(XbpImageMenu* menu, int x) {
  const auto& lang = pub().oLang;
  // A position outside the list is ignored, which keeps the index x - 1 below valid; x 3 picks
  // aLang[2].
  if (!lang || x < 1 || x > static_cast<int>(lang->aLang.size())) return;
  const std::string code = lang->aLang[static_cast<size_t>(x - 1)];
  lang->setLang(code);
  // Every entry is set or cleared, so the mark of the former language goes and x alone stays
  // checked.
  for (int i = 1; i <= static_cast<int>(menu->actions().size()); ++i) menu->setChecked(i, i == x);
  // Without an ini the choice is not stored, though setLang has already been given it.
  if (oLangIni) oLangIni->SetString("LANGUAGE", "LANG_GUI", code);
}

void VQ_ShellDialog::createStatusLine() {
  const ui::Size f = ui::currentSize(oFrame);
  oStatus = new QWidget(oFrame);
  oStatus->setObjectName("oStatus");
  ui::place(oStatus, {1, 1}, {f.w - 2, nStatus});
  // Starting at -1 and 2 wider than oStatus, the line frame has its side edges outside the parent,
  // where Qt clips them.
  oStatLine = new XG_DesignLineFrame(oStatus, {-1, -1}, {f.w - 2 + 2, 24});
  oStatLine->setObjectName("oStatLine");
  ui::setBackground(oStatLine, ui::clr::Background);
  const TIniFile* shell = pub().oShellIni.get();
  // ITEM01 decides whether the list is read at all: if it is empty, no links are made even where
  // ITEM02 is filled.
  if (!ui::iniString(shell, "STATUSLINE", "ITEM01").empty()) {
    aItem = shell->getComponentArray("STATUSLINE", "ITEM", ";");
  }
  for (size_t n = 0; n < aItem.size(); ++n) {
    std::vector<std::string>& item = aItem[n];
    // A link uses field 1 as x, 2 as width, 3 as target and 4 as caption, so short rows are padded
    // before these are read.
    item.resize(std::max<size_t>(item.size(), 5));
    // Other rows are skipped but still counted: a LINK in the third row is named oLink03 even if
    // it is the first link.
    if (item[0] != "LINK") continue;
    auto* link =
        new XG_DesignUnderScoreButton(oStatLine, {static_cast<int>(platform::leadingNumber(item[1])), 0},
                                      {static_cast<int>(platform::leadingNumber(item[2])), 20});
    link->setObjectName(QString::fromStdString("oLink" + twoDigits(static_cast<int>(n + 1))));
    ui::setCaption(link, item[4]);
    ui::onHelpRequest(link, createItemBlock(static_cast<int>(n + 1)));
  }
}

// The block keeps the row number and reads the target from aItem when it runs, so rows must not be
// reordered after the links are made. It also holds this and must not run after the window is
// gone.
ui::Action VQ_ShellDialog::createItemBlock(int n) {
  return [this, n] {
    if (n < 1 || n > static_cast<int>(aItem.size())) return;
    const std::string target = platform::allTrim(aItem[static_cast<size_t>(n - 1)][3]);
    if (target.empty()) return;
    // The target goes to the desktop's handler or starts as a program with
    // its arguments; it never passes through a command shell.
    auto launcher = platform::currentLauncher();
    const bool address = target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0 ||
                         target.rfind("www.", 0) == 0;
    platform::LaunchResult r;
    if (address) {
      r = launcher->openDocument(target.rfind("www.", 0) == 0 ? "https://" + target : target);
    } else if (platform::fileExists(target)) {
      // Tested before the text is split into words, so an existing file whose path holds blanks
      // opens as one document.
      r = launcher->openDocument(target);
    } else {
      // The first word is the program and the rest its arguments: tool.exe -a b runs tool.exe with
      // -a and b.
      std::vector<std::string> words = platform::splitCommandWords(target);
      if (words.empty()) return;
      const std::string program = words.front();
      words.erase(words.begin());
      r = launcher->run(program, words);
    }
    if (!r.ok()) ui::logLine("status line " + cWindow + " link " + std::to_string(n) + ": " + r.error);
  };
}

// Returns null, after logging and showing a message, when SIZE holds fewer than two numbers;
// callers have to check for it. The window returned has no parent that would delete it.
VQ_ShellDialog* CREATESHELLWINDOW(std::string_view iniFile, std::string_view window, bool visible) {
  const ui::Size desk = ui::desktopSize();
  std::shared_ptr<TIniFile> ini;
  if (iniFile.empty()) {
    const bool special = platform::fileExists(".\\SPECIAL.INI");
    // An empty name means SHELL.INI in the current directory, opened together with oSpecialIni if
    // SPECIAL.INI exists there, else with oUserIni. A file named by the caller is opened alone.
    ini = std::make_shared<TIniFile>(".\\SHELL.INI", special ? pub().oSpecialIni : pub().oUserIni);
  } else {
    ini = std::make_shared<TIniFile>(iniFile);
  }
  const std::string name(window);
  const std::vector<double> size = ini->getArrayN(name, "SIZE");
  const std::vector<double> position = ini->getArrayN(name, "POSITION");
  if (size.size() < 2) {
    const std::string text = "Configuration error: key SIZE of section [" + name + "] in " + ini->Filename +
                             " must hold the width and the height of the window.";
    ui::logLine(text);
    platform::showMessage(text, "ERROR", platform::MessageIcon::Hand);
    return nullptr;
  }
  // SIZE is cut to the desktop, and centring uses the cut size before the constructor's border
  // correction: 1600 by 900 on a desktop of 1280 by 1024 becomes 1280 by 900 at 0, 62.
  ui::Size s{std::min(static_cast<int>(size[0]), desk.w), std::min(static_cast<int>(size[1]), desk.h)};
  ui::Pos p{(desk.w - s.w) / 2, (desk.h - s.h) / 2};
  if (position.size() >= 2) {
    p = {static_cast<int>(position[0]), static_cast<int>(position[1])};
  } else if (position.size() == 1) {
    ui::logLine("key POSITION of section [" + name + "] holds one number; the window is centred");
  }
  auto* shell = new VQ_ShellDialog(p, s, false, ini, name);
  ui::setCaption(shell, ui::iniString(ini.get(), name, "TITLE"));
  // Shown only now that the title is set, so the window does not appear without its caption.
  shell->setVisible(visible);
  return shell;
}

}  // namespace orv::ui

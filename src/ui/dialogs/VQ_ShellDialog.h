#pragma once
// The shell window: the program's top-level frame. One section of
// "SHELL.INI" named after the window gives its size, position, title, frame,
// status line, button bar and menus; the caller puts its own content into the
// main area oMain and owns and destroys the window.
//
// Made by CREATESHELLWINDOW, not by hand.
#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "ui/Actions.h"
#include "ui/Geometry.h"

class QFrame;
class QMenuBar;

namespace orv::config {
class TIniFile;
}

namespace orv::ui {

class VQ_Controlbar;
class XG_DesignLineFrame;
class XbpImageMenu;

class VQ_ShellDialog : public QMainWindow {
  Q_OBJECT
 public:
  VQ_ShellDialog(ui::Pos pos, ui::Size size, bool visible, std::shared_ptr<config::TIniFile> ini,
                 std::string window);

  void createButtons();
  void createMenu();
  void createMenuItem(const std::string& menuName, const std::vector<std::string>& fields);
  bool setLanguage(const std::string& menuName, int dropDown);
  void createStatusLine();
  ui::Action createItemBlock(int n);
  static ui::Size& correctSize(ui::Size& size);

  // The program-wide menu of a window ("oM_" + window + two-digit numbers).
  static std::string menuName(std::string_view window, int dropDown, int entry = 0);

  // The drawing area of the window: its parts are placed on it.
  QWidget* oArea = nullptr;
  ui::Size aSize;
  QFrame* oFrame = nullptr;
  VQ_Controlbar* oControl = nullptr;
  QWidget* oStatus = nullptr;
  XG_DesignLineFrame* oStatLine = nullptr;
  bool lFrame = true;
  int nSideL = 0;
  int nSideR = 0;
  int nTOP = 0;
  int nStatus = 0;
  int nControl = 0;
  int nControlH = 0;
  std::vector<std::vector<std::string>> aItem;
  QWidget* oMain = nullptr;
  QMenuBar* oMenu = nullptr;
  std::shared_ptr<config::TIniFile> oIni;
  std::string cWindow;
  std::shared_ptr<config::TIniFile> oLangIni;

 private:
  void create();
  // Places frame, button bar, status line and main area in the drawing area
  // as it is now.
  void fitParts();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void languageChosen(XbpImageMenu* menu, int x);
};

// Makes the shell window of a section of "SHELL.INI" (iniFile empty) or of
// another INI file, created and titled, hidden unless visible. Null, after a
// message that names the window and key, when SIZE does not hold a width and
// a height.
VQ_ShellDialog* CREATESHELLWINDOW(std::string_view iniFile, std::string_view window, bool visible = false);

}  // namespace orv::ui

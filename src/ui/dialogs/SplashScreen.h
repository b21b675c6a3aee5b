#pragma once
// The start screen: the program's picture with five text lines, borderless
// and application-modal. It stays until a key, the system's close request,
// (with lClose when it was created) a click, or another window showing closes
// it. The lines follow a
// fixed layout by number, or the layout of section SPLASH of "SHELL.INI",
// which then owns size, lines and texts.
#include <QPointer>
#include <chrono>
#include <string>
#include <vector>

#include "ui/dialogs/_SplashScreen.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::ui {

class SplashScreen : public _SplashScreen {
  Q_OBJECT
 public:
  // size {0, 0}: 400 x 250, centred on the desktop.
  explicit SplashScreen(ui::Size size = {}, QWidget* owner = nullptr);

  SplashScreen& create();
  void CloseForm();
  void ResizeForm(ui::Size size);
  // 0 applies the stored layout number again.
  void SetLayout(int layout = 0);
  void SetVarLayout();
  // Lines 1 to 5 from the texts (an empty text keeps its line), then waits
  // until the display time has passed since the screen was made.
  void SetText(const std::vector<std::string>& texts);
  // The text with #CUSTNUMB#, #VERSION# and #PRODUCTNAME# filled in.
  static std::string getText(const std::string& text);

  QLabel* line(int i) const { return cText[i - 1]; }

  double nDisplaySec = 1.5;
  std::chrono::steady_clock::time_point nStartSec;
  int nLayout = 1;
  QPointer<QWidget> oOldXbp;
  bool lClose = true;
  bool lVarLayout = false;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool closed_ = false;
};

// The fixed notice of the maker on the last line.
extern const char* const kSplashNotice;

// The graphic type of the installation: key GRAPHICTYPE of CONFIGURATION of
// "SHELL.INI", else key TYPE of CONFIGURATION, else key TYPE of MEROVANT of
// "MEROVANT.INI".
std::string splashGraphicType();

// Opens the start screen for the product and graphic type, fills its lines
// and returns once it has been shown for the display time; the screen stays
// open. An empty graphic type reads the installation's.
SplashScreen* SHOWINFO(double displaySec = 0, const std::string& graphicType = {},
                       const std::string& product = "MEROVANT", bool close = true);

void registerSplashFunctions(platform::FunctionRegistry& r);

}  // namespace orv::ui

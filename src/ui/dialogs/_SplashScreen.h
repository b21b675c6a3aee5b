#pragma once
// Layout of the start screen: a blue one-pixel frame around the picture and
// five transparent text lines over it, line 1 at the top. Controls only.
#include <QLabel>
#include <QWidget>

#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"

namespace orv::ui {

class _SplashScreen : public QWidget {
 public:
  _SplashScreen(QWidget* owner, ui::Pos pos, ui::Size size)
      : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("SplashScreen");
    setWindowTitle("SplashScreen");
    setFont(fontFromCompoundName("8.Arial"));
    resize(size.w, size.h);
    move(pos.x, desktopSize().h - pos.y - size.h);
    cBackground = make<QLabel>(this, "cBackground", {0, 0}, {450, 450});
    setBackground(cBackground, clr::Blue);
    cBitmap = make<QLabel>(cBackground, "cBitmap", {1, 1}, {448, 448});
    setBackground(cBitmap, clr::White);
    cBitmap->setAlignment(Qt::AlignCenter);
    const char* fonts[5] = {"12.Arial Fett", "10.Arial", "10.Arial", "10.Arial", nullptr};
    for (int i = 0; i < 5; ++i) {
      QLabel* line = make<QLabel>(cBitmap, "cText" + std::to_string(i + 1), {9, 129 - 30 * i}, {380, 20});
      line->setAlignment(Qt::AlignCenter);
      if (fonts[i]) line->setFont(fontFromCompoundName(fonts[i]));
      cText[i] = line;
    }
  }

  QLabel* cBackground = nullptr;
  QLabel* cBitmap = nullptr;
  QLabel* cText[5] = {};  // cText1 to cText5 by name
};

}  // namespace orv::ui

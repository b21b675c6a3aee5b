#pragma once
// The sample page of the retail price calculation window as far as the
// window reaches it: its bar (its close button among it) and the members
// the window calls. Its calculation comes with the page's own work.
#include <QWidget>
#include <string>

#include "ui/Geometry.h"

namespace orv::ui {
class VQ_Controlbar;
class XG_DesignSLE;
}  // namespace orv::ui

namespace orv::windows::retail {

class PricCalcCH;

// What every page of the window has.
class PricCalcPage : public QWidget {
  Q_OBJECT
 public:
  PricCalcPage(QWidget* parent, ui::Pos pos, ui::Size size, const char* name, const char* bar);
  // Colour, bar.
  virtual PricCalcPage& create();

  PricCalcCH* oMain = nullptr;
  long nBGCol = 0;
  ui::VQ_Controlbar* oControl = nullptr;
  std::string cBar;
};

// Tab SAMPLE: the worked example of one purchase price.
class PricCalcCHSample : public PricCalcPage {
  Q_OBJECT
 public:
  PricCalcCHSample(QWidget* parent, ui::Pos pos, ui::Size size);
  PricCalcPage& create() override;
  void calcSample();
  ui::XG_DesignSLE* EK = nullptr;
  int nCalcs = 0;
};

}  // namespace orv::windows::retail

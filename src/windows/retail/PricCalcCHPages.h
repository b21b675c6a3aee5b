#pragma once
// The promotion and sample pages of the retail price calculation window as
// far as the window and the parameter page reach them: each page with its
// bar (its close button among it) and the members the other pages call.
// Their lists and calculations come with the pages' own work.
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

// Tab AKTION: the promotion lenses and their deduction.
class PricCalcCHAktion : public PricCalcPage {
  Q_OBJECT
 public:
  PricCalcCHAktion(QWidget* parent, ui::Pos pos, ui::Size size);
  PricCalcPage& create() override;
  // The typed deduction as AKTIONABZUG of the supplier's parameter section,
  // unless it reads as negative.
  void saveAbzug();
  void fillListBox();
  ui::XG_DesignSLE* AKTIONABZUG = nullptr;
  int nFills = 0;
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

#pragma once
// The retail price calculation window: a tab group of the parameter page,
// the own prices (editions XUH and QOD with price lists on), the promotions
// and the sample, opened modal by PRICCALCULATIONCH.
#include <string>

#include "ui/controls/XG_DesignTabGroup.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::windows::retail {

class PricCalcCHPar;
class PricCalcEdit;
class PricCalcCHAktion;
class PricCalcCHSample;

class PricCalcCH : public ui::XG_DesignTabGroup {
  Q_OBJECT
 public:
  // Decides whether the window has the own-price page.
  PricCalcCH(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = false);
  // The tabs and their pages, PARAM in front.
  PricCalcCH& create();

  // Stores what the page left needs stored, shows the named page and
  // prepares it. The tab group's changeTabpage (other letter case, a
  // separate method) routes here.
  PricCalcCH& ChangeTabPage(const std::string& page);
  void changeTabpage(const ui::TabRef& tab) override;

  ui::XG_DesignTabpage* oParamTab = nullptr;
  ui::XG_DesignTabpage* oAktionTab = nullptr;
  ui::XG_DesignTabpage* oEditTab = nullptr;
  ui::XG_DesignTabpage* oSampleTab = nullptr;
  PricCalcCHPar* oParamDlg = nullptr;
  PricCalcCHAktion* oAktionDlg = nullptr;
  PricCalcEdit* oEditDlg = nullptr;
  PricCalcCHSample* oSampleDlg = nullptr;
  bool lPrice = false;
};

// Whether the window of this installation has the own-price page:
// CONFIGURATION/PRICELIST on and the edition XUH or QOD.
bool retailWindowHasOwnPrices();

// Opens the window and runs it until a close button or the frame ends it;
// in edition QOD asks for the calculator's password first.
void PRICCALCULATIONCH();

void registerRetailWindowFunctions(platform::FunctionRegistry& r);

}  // namespace orv::windows::retail

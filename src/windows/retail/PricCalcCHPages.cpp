/*
 * Gives the window's simple pages a common base, which places the page and adds its bar, and
 * builds the sample page on it. The constructor only places and names the page; create() needs
 * nBGCol set before it.
 */
#include "windows/retail/PricCalcCHPages.h"

#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "pricing/retail/RetailParameters.h"
#include "ui/Colors.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/retail/PricCalcCH.h"
#include "windows/retail/PricCalcCHPar.h"

namespace orv::windows::retail {

PricCalcPage::PricCalcPage(QWidget* parent, ui::Pos pos, ui::Size size, const char* name, const char* bar)
    : QWidget(parent), cBar(bar) {
  setObjectName(name);
  ui::place(this, pos, size);
  // Stays hidden until PricCalcCH::create has built all pages and shows them.
  hide();
}

PricCalcPage& PricCalcPage::create() {
  ui::setBackground(this, nBGCol);
  const ui::Size area = ui::currentSize(this);
  // On a page of 800 by 600 the bar starts at 701, -1 and measures 100 by 602, so it reaches one
  // pixel past the page at the top, right and bottom.
  oControl = new ui::VQ_Controlbar(this, {area.w - 99, -1}, {100, area.h + 2}, cBar);
  return *this;
}

PricCalcCHSample::PricCalcCHSample(QWidget* parent, ui::Pos pos, ui::Size size)
    : PricCalcPage(parent, pos, size, "PricCalcCHSample", "PRICCALCCHSAMPLE") {}

PricCalcPage& PricCalcCHSample::create() {
  PricCalcPage::create();
  EK = new ui::XG_DesignSLE(this, {176, 446}, {80, 22});
  EK->setObjectName("EK");
  EK->tabstop();
  return *this;
}

void PricCalcCHSample::calcSample() { ++nCalcs; }

}  // namespace orv::windows::retail

/*
 * Builds the retail calculation window, runs it modally and hands control between its pages.
 * PRICCALCULATIONCH asks for the password where the edition wants one, creates the dialog with its
 * tab group, ties the close buttons to the dialog and blocks in the modal loop. The pages reach
 * each other through the tab group: each holds it as oMain, and the parameter page's cSupplier is
 * the supplier they share. Page changes, by click or by call, run through ChangeTabPage, which
 * saves the deduction and prepares the page shown.
 */
#include "windows/retail/PricCalcCH.h"

#include <QApplication>
#include <QPointer>

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionBinder.h"
#include "platform/runtime/FunctionRegistry.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/dialogs/PassWordDlg.h"
#include "ui/dialogs/VQ_DesignDlg.h"
#include "windows/retail/PricCalcCHAktion.h"
#include "windows/retail/PricCalcCHPar.h"
#include "windows/retail/PricCalcCHSample.h"
#include "windows/retail/PricCalcEdit.h"
#include "windows/retail/RetailEditions.h"

namespace orv::windows::retail {

namespace {

constexpr ui::Size kWindowSize{850, 664};

// Colour and oMain are set before create(), because create() already uses them: it paints the
// background, and the promotion page looks up its supplier through oMain while filling its lists.
template <class Page>
Page* makePage(PricCalcCH& window, ui::XG_DesignTabpage* tab, long background) {
  auto* page = new Page(tab, {0, 0}, ui::currentSize(tab));
  page->nBGCol = background;
  page->oMain = &window;
  page->create();
  return page;
}

}  // namespace

bool retailWindowHasOwnPrices() {
  return config::lensSettings().logical("CONFIGURATION", "PRICELIST", false) &&
         ownRetailPriceList(config::edition());
}

// lPrice is settled once here. create() builds the own-price tab and page by it, and
// PRICCALCULATIONCH ties that page's close button by it, so it must not change later.
PricCalcCH::PricCalcCH(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : XG_DesignTabGroup(parent, pos, size, visible), lPrice(retailWindowHasOwnPrices()) {
  setObjectName("PricCalcCH");
}

PricCalcCH& PricCalcCH::create() {
  const long background = ui::layoutBackground();
  oParamTab = addTab("PARAM", ui::langText(7107));
  if (lPrice) oEditTab = addTab("EDIT", ui::langText(10205));
  oAktionTab = addTab("AKTION", ui::langText(10026));
  oSampleTab = addTab("SAMPLE", ui::langText(10027));
  // oEditTab is null when the window has no own prices. The name is copied into the handler, so a
  // click does not depend on the loop variable.
  for (ui::XG_DesignTabpage* tab : {oParamTab, oEditTab, oAktionTab, oSampleTab})
    if (tab) ui::onClick(tab->oRegister, [this, name = tab->cName] { ChangeTabPage(name); });

  // The parameter page first: the others read its supplier.
  oParamDlg = makePage<PricCalcCHPar>(*this, oParamTab, background);
  // makePage returns after the page's create() has run, so oParamDlg is set, with its supplier
  // chosen, before the promotion page fills its lists.
  oAktionDlg = makePage<PricCalcCHAktion>(*this, oAktionTab, background);
  oSampleDlg = makePage<PricCalcCHSample>(*this, oSampleTab, background);
  if (lPrice) oEditDlg = makePage<PricCalcEdit>(*this, oEditTab, background);
  for (QWidget* page : std::initializer_list<QWidget*>{oParamDlg, oAktionDlg, oSampleDlg, oEditDlg})
    if (page) page->show();
  maximize(1);
  show();
  return *this;
}

// Page numbers count from 1, so 1 takes aPageNames[0]. A number outside the list is ignored, while
// a name is passed on as it is.
void PricCalcCH::changeTabpage(const ui::TabRef& tab) {
  if (const auto* n = std::get_if<int>(&tab)) {
    if (*n >= 1 && *n <= static_cast<int>(aPageNames.size())) ChangeTabPage(aPageNames[*n - 1]);
    return;
  }
  ChangeTabPage(std::get<std::string>(tab));
}

PricCalcCH& PricCalcCH::ChangeTabPage(const std::string& page) {
  // Must come before the base class switches pages, while cLastTab still names the page being
  // left.
  if (cLastTab.value_or("") == "AKTION" && oAktionDlg) oAktionDlg->saveAbzug();
  // The qualified call reaches the base class directly. An unqualified one would land in the
  // override above, which calls ChangeTabPage again without end.
  XG_DesignTabGroup::changeTabpage(page);
  const std::string name = platform::upper(platform::allTrim(page));
  if (name == "AKTION" && oAktionDlg && oAktionDlg->AKTIONABZUG) {
    oAktionDlg->AKTIONABZUG->setFocus();
  } else if (name == "SAMPLE" && oSampleDlg) {
    oSampleDlg->calcSample();
    if (oSampleDlg->EK) oSampleDlg->EK->setFocus();
  }
  return *this;
}

void PRICCALCULATIONCH() {
  QWidget* owner = QApplication::activeWindow();
  // Both focus and dialog are held in a QPointer, which turns null if the widget is destroyed
  // while the window is open.
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  if (asksRetailPassword(config::edition())) {
    const config::TIniFile* user = config::userSettings().file();
    // The entry skips the question only when it reads exactly NO; without a user settings file the
    // password is asked.
    const std::string check = user ? user->GetString("PRICCALC", "PASSWORDCHECK", "", true) : std::string();
    if (check != "NO" && !ui::CHECKPASSWORD("PRICCALC")) return;
  }
  // On a desktop of 1920 by 1080 the window lands at 535, 208; a width of 800 gives x = -25.
  const ui::Size desktop = ui::desktopSize();
  // A desktop smaller than the window gives a negative position, kept.
  const ui::Pos pos{(desktop.w - kWindowSize.w) / 2, (desktop.h - kWindowSize.h) / 2};
  auto* dialog = new ui::VQ_Dialog(owner, pos, kWindowSize);
  dialog->setObjectName("PRICCALCULATIONCH");
  ui::setBackground(dialog, 0);
  dialog->setWindowTitle(ui::toQString(ui::langText(7108)));
  QPointer<QWidget> alive(dialog);
  auto* tabs = new PricCalcCH(dialog, {4, 4}, {832, 624});
  tabs->create();
  ui::setModal(dialog, true);
  tabs->setFocus();
  dialog->show();
  tabs->show();
  // Every page's close button ends the loop as the frame's close does; a
  // bar without one still leaves the frame.
  std::vector<std::string> closers = {ui::VQ_Controlbar::buttonName("PRICCALCCHSAMPLE", 2),
                                      ui::VQ_Controlbar::buttonName("PRICCALCCHAKTION", 2),
                                      ui::VQ_Controlbar::buttonName(PricCalcCHPar::kBar, 3)};
  if (tabs->lPrice) closers.push_back(ui::VQ_Controlbar::buttonName("PRICCALCEDIT", 1));
  // The buttons are looked up by name, so this has to follow tabs->create(), which builds the
  // bars. A name that finds no button is skipped.
  for (const std::string& name : closers)
    if (auto* button = ui::publicControl<ui::XG_DesignButton>(name))
      button->setCodeBlock([dialog] { ui::post(dialog, ui::ev::Close); });
  ui::onClose(dialog, [] {});
  ui::runModalLoop(dialog, ui::PubExit::Ends);
  // The dialog may already be gone when the loop ends. Otherwise deleteLater takes the tab group
  // and its pages with it, as its children.
  if (alive) {
    ui::setModal(dialog, false);
    dialog->hide();
    dialog->deleteLater();
  }
  // Comes after the dialog has given up its modality and is hidden, since a modal window blocks
  // the others from input.
  if (hadFocus) {
    hadFocus->window()->activateWindow();
    hadFocus->setFocus();
  }
}

void registerRetailWindowFunctions(platform::FunctionRegistry& r) {
  r.bind("PRICCALCULATIONCH", &PRICCALCULATIONCH);
}

}  // namespace orv::windows::retail

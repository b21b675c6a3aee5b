#include "windows/order/lens/TintTransition.h"

#include <QApplication>
#include <QPointer>

#include "platform/Pub.h"
#include "platform/runtime/Value.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/order/lens/Lens.h"

namespace orv::windows::order {
namespace {

using platform::Value;

constexpr const char* kBar = "TINTTRANS";

// The window's own bar button (a window still being deleted may hold the name).
ui::XG_DesignButton* button(const QWidget* dlg, int n) {
  return ui::findControl<ui::XG_DesignButton>(dlg, ui::VQ_Controlbar::buttonName(kBar, n));
}

}  // namespace

TintTransition::TintTransition(Lens& lens, QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : _TINTTRANSITION(owner, pos, size, visible), oLensDlg(&lens) {
  setWindowIcon(ui::icon(ui::kIconProgram));
  ui::setCaption(this, ui::langText(10418));
  CTINTTRANSITION->setFont(ui::fontFromCompoundName("9.Arial Fett Kursiv"));
  if (pub().nPubCodePage > 0) {
    QFont heading = ui::pubFont(ui::PubFont::Arial9Fett);
    heading.setItalic(true);
    CTINTTRANSITION->setFont(heading);
  }
}

TintTransition& TintTransition::create() {
  _TINTTRANSITION::create();
  const auto row = [](const char* key, const char* text) {
    return Value::newArray({Value(key), Value(text)});
  };
  CBTINTTRANSPOS->FillArray(
      Value::newArray({row("5", "5:5"), row("6", "6:4"), row("7", "7:3"), row("8", "8:2"), row("9", "9:1")}),
      true);
  // One pixel beyond the top, bottom and right edges.
  const ui::Size area = ui::drawingArea(oWin);
  oControl = new ui::VQ_Controlbar(oWin, {area.w - 99, -1}, {100, area.h + 2}, kBar);
  oControl->show();
  return *this;
}

bool TintTransition::loadData() {
  CBTINTTRANSPOS->setKey(Value(oLensDlg->cAbsoEdge));
  return true;
}

bool TintTransition::saveData() {
  const Value key = CBTINTTRANSPOS->getKey();
  oLensDlg->cAbsoEdge = key.isText() ? key.text() : std::string();
  return true;
}

void EnterTintTransition(Lens& lens) {
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  auto* dlg = new TintTransition(lens);
  QPointer<TintTransition> alive(dlg);
  dlg->create();
  dlg->loadData();
  // Only the buttons the settings define; without them the frame's close
  // still ends the window as a cancel.
  if (ui::XG_DesignButton* accept = button(dlg, 1))
    accept->setCodeBlock([dlg] {
      if (dlg->saveData()) ui::post(dlg, ui::ev::Close);
    });
  if (ui::XG_DesignButton* cancel = button(dlg, 2))
    cancel->setCodeBlock([dlg] { ui::post(dlg, ui::ev::Close); });
  ui::onClose(dlg, [] {});
  ui::setModal(dlg, true);
  dlg->show();
  dlg->activateWindow();
  dlg->setFocus();
  // A program exit ends the loop too; the setting stays as it was then.
  ui::runModalLoop(dlg, ui::PubExit::Ends);
  if (alive) {
    ui::setModal(dlg, false);
    dlg->hide();
    dlg->deleteLater();
  }
  if (hadFocus) {
    hadFocus->window()->activateWindow();
    hadFocus->setFocus();
  }
}

}  // namespace orv::windows::order

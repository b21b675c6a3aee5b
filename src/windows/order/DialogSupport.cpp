/*
 * Holds the helpers the small order dialogs are built from. A dialog fetches its bar buttons with
 * barButton, limits its fields with fitToStore and hands itself to runSmallDialog, which blocks
 * until the dialog closes and then disposes of it. The text checks and deep copies keep no state
 * of their own.
 */
#include "windows/order/DialogSupport.h"

#include <QPointer>

#include "config/Settings.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Settings.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignSLE.h"

namespace orv::windows::order {

ui::XG_DesignButton* barButton(std::string_view window, int n) {
  return ui::publicControl<ui::XG_DesignButton>(ui::VQ_Controlbar::buttonName(window, n));
}

void runSmallDialog(QWidget* dlg, QWidget* focusBack, QWidget* focusFirst) {
  // Code run inside the loop may delete either widget; the pointers then turn null, and the lines
  // after the loop touch what still exists.
  QPointer<QWidget> alive(dlg);
  QPointer<QWidget> back(focusBack);
  // A close from the frame ends the loop below as a cancel; the dialog goes after it.
  ui::onClose(dlg, [] {});
  ui::setModal(dlg, true);
  dlg->show();
  dlg->activateWindow();
  if (focusFirst) focusFirst->setFocus();
  ui::runModalLoop(dlg, ui::PubExit::Ignored);
  if (alive) {
    ui::setModal(dlg, false);
    dlg->hide();
    dlg->deleteLater();
  }
  if (back) back->setFocus();
}

bool hasControlCharacter(std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Without the cast a signed char such as 0xE4 would be -28 and count as below blank. Tab and
    // line breaks are refused too.
    if (u < 0x20 || u == 0x7F) return true;
  }
  return false;
}

void fitToStore(ui::XG_DesignSLE* field, orv::order::OrderText text) {
  if (!field) return;
  const std::optional<int> width = orv::order::orderStorage().keptWidth(text);
  // An unknown or zero width leaves the field alone. With a kept width of 30, a field of 40
  // shrinks to 30 and one of 20 stays at 20.
  if (width && *width > 0 && field->maxLength() > *width) field->bufferLength(*width);
}

int remarkWidth() {
  // The store's width wins; the REMARK setting counts when the store names none.
  return orv::order::orderStorage()
      .keptWidth(orv::order::OrderText::Remark)
      .value_or(orv::order::remarkLength(config::lensSettings().text("CONFIGURATION", "REMARK")));
}

bool refuseControlCharacters(ui::XG_DesignSLE* field, int labelText) {
  if (!field || !hasControlCharacter(field->getData())) return false;
  const std::string label = ui::langText(labelText);
  ui::VQ_MSGBOX(pub().oLang ? pub().oLang->getErrorText(93002, "", label) : ui::langText(93002));
  field->setFocus();
  return true;
}

platform::Value deepCopy(const platform::Value& value) {
  if (!value.isArray()) return value;
  return platform::Value(deepCopy(value.array()));
}

platform::ArrayPtr deepCopy(const platform::ArrayPtr& array) {
  auto copy = std::make_shared<platform::Array>();
  // A null array becomes a new empty one, so callers get a usable pointer in either case.
  if (!array) return copy;
  copy->reserve(array->size());
  // Nested arrays come back through the other overload: for {1, {2, 3}} both the outer and the
  // inner array are new.
  for (const platform::Value& v : *array) copy->push_back(deepCopy(v));
  return copy;
}

}  // namespace orv::windows::order

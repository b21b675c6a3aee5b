/*
 * Runs a small modal dialog that takes a box width, a height and an optional diameter and writes
 * their text into both sides of a VCA record. runFormGen hands over the record, lets create() show
 * the window and then binds OK anew so that it can report whether anything was stored. SaveData
 * checks all entries before it writes the first, so a refused entry leaves the record unchanged.
 * Closing ends in CloseForm, which schedules the deletion.
 */
#include "windows/shape/FormGen.h"

#include <QApplication>
#include <QPointer>
#include <memory>
#include <string>

#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "windows/shape/ShapeModification.h"

namespace orv::windows::shape {

namespace {

constexpr ui::Size kSize{227, 205};

// What the box shape builder takes: A and B above 10 and below 100, ED
// empty (then 80) or above 0.
bool acceptable(const ui::XG_DesignSLE* field, bool optional) {
  const std::string text = field->getData();
  if (optional && text.find_first_not_of(' ') == std::string::npos) return true;
  const std::optional<double> v = sizeValue(text);
  if (!v) return false;
  // Both limits are excluded: 10 is refused for A and B, 10.5 is taken.
  return optional ? *v > 0 : *v > 10 && *v < 100;
}

}  // namespace

FormGen::FormGen(QWidget* owner) : _FORMGEN(owner, ui::VQ_CENTERWINDOW(kSize), kSize, false) {
  setWindowIcon(ui::icon(ui::kIconProgram));
  ui::setCaption(this, "Generate shape");
  ui::onClose(this, [this] { CloseForm(); });
}

FormGen& FormGen::create() {
  _FORMGEN::create();
  ui::setModal(this, true);
  PBOK->setCodeBlock([this] {
    if (SaveData()) ui::post(this, ui::ev::Close);
  });
  PBCANCEL->setCodeBlock([this] { ui::post(this, ui::ev::Close); });
  ui::XG_DesignSLE::chain({OHBOX, OVBOX, OFED});
  show();
  activateWindow();
  OHBOX->setFocus();
  return *this;
}

void FormGen::CloseForm() {
  ui::setModal(this, false);
  hide();
  // Deletion is deferred because the close action runs inside the window's own event handling.
  deleteLater();
}

bool FormGen::SaveData() {
  // Without a record there is nothing to write, and OK may still close the window.
  if (!oVCA) return true;
  const std::pair<ui::XG_DesignSLE*, bool> checks[] = {{OHBOX, false}, {OVBOX, false}, {OFED, true}};
  for (auto [field, optional] : checks)
    if (!acceptable(field, optional)) {
      field->setFocus();
      field->selectAll();
      return false;
    }
  const std::pair<const char*, ui::XG_DesignSLE*> labels[] = {
      {"HBOX", OHBOX}, {"VBOX", OVBOX}, {"FED", OFED}};
  for (const auto& side : {oVCA->oSideR, oVCA->oSideL}) {
    if (!side) continue;
    const platform::Value object(side);
    for (auto [label, field] : labels) platform::setMember(object, label, platform::Value(field->getData()));
  }
  return true;
}

bool runFormGen(const std::shared_ptr<formats::vca::VCA_Header>& vca, QWidget* owner) {
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  auto* dlg = new FormGen(owner);
  // The window deletes itself when closed, so only this guarded pointer may be tested after the
  // loop.
  QPointer<FormGen> alive(dlg);
  auto stored = std::make_shared<bool>(false);
  dlg->setVCA(vca);
  dlg->create();
  // Must follow create(), which binds OK to an action that does not set stored.
  dlg->PBOK->setCodeBlock([dlg, stored] {
    if (dlg->SaveData()) {
      *stored = true;
      ui::post(dlg, ui::ev::Close);
    }
  });
  // A program exit ends the loop without a close: the window goes all the same.
  if (!ui::runModalLoop(dlg, ui::PubExit::Ends) && alive) dlg->CloseForm();
  if (hadFocus) hadFocus->setFocus();
  return *stored;
}

}  // namespace orv::windows::shape

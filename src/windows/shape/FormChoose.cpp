// The shape page's take-over of another order's shape, or of a frame of the
// SQL frame catalogue, through the choose window and the frame search.
#include <QApplication>
#include <QPointer>
#include <memory>
#include <string>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/VQ_Language.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/ClassRegistry.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/records/FrameCls.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/dialogs/VQ_DesignDlg.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormChooseFrame.h"
#include "windows/shape/ShapeEditions.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {
namespace {

using orv::order::Order_Header;
using orv::shape::records::Form_Header;
using orv::shape::records::FrameCls;
using platform::allTrim;
using platform::padL;

constexpr ui::Size kChooseSize{500, 300};
constexpr ui::Size kSearchSize{1025, 683};
// Editions (the page's code, any part of the list) whose choice shows the
// order row, and those that ask before a frame's shape replaces one with
// drill holes.
constexpr std::string_view kOrderRowEditions = "JQX#XUH#KWE";
// XUH is missing here on purpose of the lists being separate: it shows the order row, yet a frame
// replaces the shape there without a question.
constexpr std::string_view kDrillQuestionEditions = "JQX#KWE";

// Typed numbers are compared as the tables keep them: right-aligned in 20.
std::string storedNumber(const std::string& typed) { return padL(allTrim(typed), 20); }

void setFonts(std::initializer_list<QWidget*> controls) {
  for (QWidget* c : controls)
    c->setFont(pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial12Fett)
                                      : ui::fontFromCompoundName("12.Arial Fett"));
}

// An entry field is moved and hidden with its rim, not inside it.
void hideRow(QLabel* caption, QLabel* label, ui::XG_DesignSLE* field) {
  // The controls are hidden, not deleted, so GetShapeFrameData can still read the order number
  // field of a hidden row.
  for (QLabel* l : {caption, label}) {
    l->setEnabled(false);
    l->hide();
  }
  field->disable().hide();
}
// The last argument is a distance, not a target: with {0, 120} a field at (10, 40) goes to (10,
// 160).
void shiftRow(QLabel* caption, QLabel* label, ui::XG_DesignSLE* field, ui::Pos by) {
  for (QLabel* l : {caption, label}) ui::SHIFTFIELD(l, by);
  const ui::Pos at = field->currentPos();
  field->setPos({at.x + by.x, at.y + by.y});
}

// A stored order by its host number, from the live or the archive tables of
// the installation's storage.
bool readStoredOrder(Order_Header& order, const std::string& number, bool archive) {
  const orv::order::OrderStorage& storage = orv::order::orderStorage();
  // Emptied before each read, so that nothing of a failed live read remains when the same object
  // is then used for the archive.
  order.clear();
  storage.bind(order);
  // A result of 0 means the order was found and loaded.
  return storage.load(order, orv::order::OrderKey::byHost(number, archive)) == 0;
}

// A copy of a side's drill holes that the frame record does not share.
platform::ArrayPtr copyHoles(const platform::ArrayPtr& holes) {
  // Each hole is itself an array and gets its own copy. With just the outer list copied,
  // FillObjects would write its drilling thickness into the holes of the frame record as well. A
  // missing list gives an empty one, not null.
  auto copy = std::make_shared<platform::Array>();
  if (!holes) return copy;
  for (const platform::Value& hole : *holes)
    copy->push_back(hole.isArray() ? platform::Value(std::make_shared<platform::Array>(*hole.array()))
                                   : hole);
  return copy;
}

bool hasHoles(const std::shared_ptr<orv::shape::records::Form_Side>& side) {
  return side && side->aDrillhole && !side->aDrillhole->empty();
}

}  // namespace

// GetShapeFrameData and SearchFrame both ask this, so a number picked from the item list is also
// read as an item. The pointers are tested first because the last condition needs the order
// window.
bool Form::frameItemMode() {
  return oOrderDlg && oOrderDlg->shapeLensPage() &&
         config::lensSettings().logical("FRAME", "FRAMITEM", false) && oOrderDlg->spectaclesOrder();
}

void Form::ChooseOrder() {
  QWidget* owner = QApplication::activeWindow();
  const bool orderRow =
      config::editionWithin(kOrderRowEditions, config::edition().configurationOrTypeIfMissing());

  auto* choose = new _CHOOSEORDER(owner, ui::VQ_CENTERWINDOW(kChooseSize), kChooseSize, false);
  // This has to be set before the window can react: GetShapeFrameData reads its numbers through
  // oChoose, and SearchFrame makes it the owner of its dialog.
  oChoose = choose;
  choose->setWindowIcon(ui::icon(ui::kIconProgram));
  ui::setCaption(choose, config::text(orderRow ? 11053 : 6042));
  choose->create();

  setFonts({choose->cFassText, choose->Fassungsnummer, choose->FrameNumb});
  if (orderRow) {
    setFonts({choose->cFormText, choose->Auftragsnummer, choose->OrdNumb});
  } else {
    hideRow(choose->cFormText, choose->Auftragsnummer, choose->OrdNumb);
    shiftRow(choose->cFassText, choose->Fassungsnummer, choose->FrameNumb, {0, 120});
  }

  const ui::Size area = ui::currentSize(choose->oWin);
  // The bar is placed one pixel beyond the area at the top, right and bottom. In an area of 500 by
  // 300 it starts at 401 and -1 and ends at 501 and 301. Its name is the key by which the buttons
  // are looked up below.
  auto* bar = new ui::VQ_Controlbar(choose->oWin, {area.w - 99, -1}, {100, area.h + 2}, "CHOOSEORDER");
  bar->setObjectName("oControl");
  bar->show();

  ui::setModal(choose, true);
  // Noted before the new window takes the focus. The pointer turns null if that widget is
  // destroyed while the window is open.
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  choose->show();
  choose->activateWindow();
  (orderRow ? choose->OrdNumb : choose->FrameNumb)->setFocus();

  // A take-over that succeeded ends the window; a failed one leaves it open
  // with the focus on the number to correct.
  auto finish = [choose](bool taken) {
    // The close is posted, so the key or button handler that called this returns before the window
    // goes away.
    if (taken) ui::post(choose, ui::ev::Close);
  };
  // Enter in a field fixes the kind of take-over. The take button passes no mode and lets
  // GetShapeFrameData decide from what was typed.
  ui::onKeyboard(choose->OrdNumb, [this, finish](int key) {
    if (key == ui::kKeyEnter) finish(GetShapeFrameData("FORM"));
  });
  ui::onKeyboard(choose->FrameNumb, [this, finish](int key) {
    if (key == ui::kKeyEnter) finish(GetShapeFrameData("FRAME"));
  });
  auto button = [](int n) {
    return ui::publicControl<ui::XG_DesignButton>(ui::VQ_Controlbar::buttonName("CHOOSEORDER", n));
  };
  if (ui::XG_DesignButton* take = button(1))
    take->setCodeBlock([this, finish] { finish(GetShapeFrameData()); });
  // A search the user leaves without a frame returns false, so this window stays open behind it.
  if (ui::XG_DesignButton* search = button(2))
    search->setCodeBlock([this, finish] { finish(SearchFrame()); });
  // Cancel goes the way of a success, which closes the window without taking anything.
  if (ui::XG_DesignButton* cancel = button(3)) cancel->setCodeBlock([finish] { finish(true); });
  ui::onClose(choose, [] {});

  QPointer<_CHOOSEORDER> alive(choose);
  ui::runModalLoop(choose);
  // The window is deleted here only if it still exists after the loop; its modal state is lifted
  // first, and the old focus comes back once it is gone.
  if (alive) {
    ui::setModal(choose, false);
    delete choose;
  }
  if (hadFocus) hadFocus->setFocus();
}

// Takes the shape of a stored order ("FORM") or a catalogue frame ("FRAME", or "LOAD" for the
// search result). True means data were taken and the page was loaded again; with false the choose
// window stays open.
bool Form::GetShapeFrameData(const std::string& mode) {
  if (!oChoose || !oOrderDlg) return false;
  const std::shared_ptr<Order_Header> current = oOrderDlg->orderTree();
  const std::shared_ptr<Form_Header> record = oOrderDlg->shapeRecord();
  if (!current || !record) {
    platform::runtimeLog("Shape page: the order window has no order or shape record to take data into");
    return false;
  }
  std::string ordNumb = storedNumber(oChoose->OrdNumb->getData());
  std::string frameNumb = storedNumber(oChoose->FrameNumb->getData());
  const config::Edition edition = config::edition();

  std::string cMode = mode;
  // A typed frame number wins over an order number when the mode is open: with both fields filled,
  // the frame is taken.
  if (cMode.empty()) cMode = allTrim(frameNumb).empty() ? "FORM" : "FRAME";
  // SearchFrame left its choice in cFrameNumb. It is also written into the field, so that a
  // refusal shows the number it is about.
  if (cMode == "LOAD") {
    frameNumb = storedNumber(cFrameNumb);
    oChoose->FrameNumb->setData(allTrim(cFrameNumb));
    cMode = "FRAME";
  }
  auto refuse = [](const std::string& message, QWidget* field) {
    ui::VQ_MSGBOX(message);
    field->setFocus();
    return false;
  };
  auto missing = [](long tag) {
    return pub().oLang ? pub().oLang->getErrorText(8044, "", config::text(tag)) : config::text(tag);
  };
  // The numbers are checked before anything is deleted, so a forgotten entry costs no shape.
  if (cMode == "FORM" && allTrim(ordNumb).empty()) return refuse(missing(7140), oChoose->OrdNumb);
  if (cMode != "FORM" && allTrim(frameNumb).empty()) return refuse(missing(12084), oChoose->FrameNumb);

  const bool keepPolish = keepsPolishOnChoose(edition);
  // Remembered now, because the take-over below can overwrite the value or put another record in
  // place of this one.
  const bool polish = record->lPolish;
  if (cMode == "FORM") {
    auto other = Order_Header::create();
    // The archive is searched only when the live tables do not have the order.
    if (!readStoredOrder(*other, ordNumb, false) && !readStoredOrder(*other, ordNumb, true))
      return refuse(config::text(11040), oChoose->OrdNumb);
    // The old shape goes only after the other order was read; an unknown number leaves it
    // untouched.
    DeleteShape();
    // The other order's shape, but the centration stays this order's.
    const std::shared_ptr<Form_Header> source = other->oForm ? other->oForm : Form_Header::create();
    // An order that has no shape supplies a newly created record, so the old shape is gone in that
    // case too.
    record->setFormData(*source, false);
  } else {
    auto frame = FrameCls::create();
    frame->clear();
    // The number is looked up under the supplier of the current order, as an item or as a frame
    // depending on the mode.
    const bool items = frameItemMode();
    const bool read = items ? frame->readfast_SQL_Item(current->cSupplier, frameNumb)
                            : frame->readfast_SQL_Frame(current->cSupplier, frameNumb);
    if (!read) return refuse(config::text(11054), oChoose->FrameNumb);
    // The item number is stored as soon as the frame is found, even if the user then keeps the
    // traced shape.
    if (items) current->cFrameItem = allTrim(frameNumb);
    bool replace = true;
    // The question comes only in the listed editions, for a frame with holes on its right side and
    // an order that already has a shape. Otherwise the shape is replaced at once.
    if (config::editionWithin(kDrillQuestionEditions, edition.configurationOrTypeIfMissing()) &&
        frame->oForm && hasHoles(frame->oForm->oSideR) && record->lForm)
      replace = ui::VQ_CONFIRMBOX(nullptr, "Wollen Sie die Formdaten ersetzen?", "Bohrloecher", 4, 32) == 6;
    if (replace) {
      DeleteShape();
      frame->fillFrame2Order(current, true);
      // The order may now hold another shape record than the window, which is given that record
      // here.
      if (current->lForm && current->oForm) oOrderDlg->setShapeRecord(current->oForm);
    } else {
      // Only the drill holes are taken; the traced shape stays.
      for (const auto& side : {current->oSideR, current->oSideL})
        if (side) side->cDrill.clear();
      if (frame->oForm) {
        // A side missing from the frame keeps its old holes, but a side that is there without
        // holes empties the list.
        if (record->oSideR && frame->oForm->oSideR)
          record->oSideR->aDrillhole = copyHoles(frame->oForm->oSideR->aDrillhole);
        if (record->oSideL && frame->oForm->oSideL)
          record->oSideL->aDrillhole = copyHoles(frame->oForm->oSideL->aDrillhole);
        record->nDrMinThk = frame->oForm->nDrMinThk;
      }
    }
  }
  // Asked for again, because setShapeRecord may have replaced the record read at the start. Using
  // the old pointer would restore the polish flag in a record the window no longer uses.
  const std::shared_ptr<Form_Header> taken = oOrderDlg->shapeRecord();
  if (keepPolish && taken) taken->lPolish = polish;
  LoadData(platform::Value(false), false);
  return true;
}

bool Form::SearchFrame() {
  // Emptied first, since a number in here after the loop is the one sign that a frame was chosen.
  // One left from an earlier search would be taken again.
  cFrameNumb.clear();
  lExit = false;
  auto* dlg = new ui::VQ_DesignDlg(oChoose, ui::VQ_CENTERWINDOW(kSearchSize), ui::Size(kSearchSize), false);
  dlg->setObjectName("FRAMESEARCH");
  ui::setCaption(dlg, config::text(11055));

  auto* panel = new SALESFRAME(dlg->oWin, nullptr, {0, 0}, {1000, 677});
  // The mode and the page are handed over before create(), so the panel has both from the start.
  panel->lFramItem = frameItemMode();
  panel->oSalesFrameMain = this;
  panel->create();

  ui::setModal(dlg, true);
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  dlg->show();
  panel->show();
  panel->SearchText->setFocus();
  if (auto* close = ui::publicControl<ui::XG_DesignButton>(ui::VQ_Controlbar::buttonName("FRAMESEARCH", 2)))
    close->setCodeBlock([this, dlg] {
      // Marks that the search was left by its close button, before the posted close ends the loop.
      lExit = true;
      ui::post(dlg, ui::ev::Close);
    });
  ui::onClose(dlg, [] {});

  QPointer<ui::VQ_DesignDlg> alive(dlg);
  ui::runModalLoop(dlg);
  if (alive) {
    ui::setModal(dlg, false);
    delete dlg;
  }
  // No choice: the focus returns to the choose window, which stays open.
  if (cFrameNumb.empty()) {
    if (hadFocus) hadFocus->setFocus();
    return false;
  }
  // The focus is not restored on this path: a refusal sets it to the field to correct, and a
  // success closes the choose window.
  return GetShapeFrameData("LOAD");
}

void registerChooseClasses() {
  platform::classes().add(chooseOrderClass());
  platform::classes().add(salesFrameClass());
}

}  // namespace orv::windows::shape

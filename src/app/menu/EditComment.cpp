/*
 * Runs a modal window for editing a comment and hands the text back to the caller. EDITCOMMENT
 * builds the window, hangs code blocks on its bar buttons and runs the loop; the save block only
 * fills two locals, and storing waits until the loop has ended. With an order, a saved text goes
 * into the order object first and then through saveInternalRemark into the stored order. Text has
 * LF line ends inside the field and CR LF outside it, converted on the way in and out.
 */
#include "app/menu/EditComment.h"

#include <QApplication>
#include <QPointer>
#include <QTextCursor>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/WindowValue.h"
#include "ui/controls/XG_DesignButton.h"

namespace orv::app {
namespace {

// The search goes on behind the inserted text, so a replacement that contains the pattern, as LF
// to CR LF does, is not matched again. from must not be empty, since an empty pattern is found at
// every position.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// The window's own bar button (a window still being deleted may hold the name).
ui::XG_DesignButton* button(const QWidget* dlg, int n) {
  return ui::findControl<ui::XG_DesignButton>(dlg, ui::VQ_Controlbar::buttonName("EDITCOMMENT", n));
}

void focusBack(QWidget* w) {
  if (!w) return;
  w->window()->activateWindow();
  w->setFocus();
}

}  // namespace

std::string EditComment::text() const {
  return replaceAll(ui::fromQString(oComment->toPlainText()), "\n", "\r\n");
}

void EditComment::setText(const std::string& text) {
  oComment->setPlainText(ui::toQString(replaceAll(text, "\r\n", "\n")));
}

void EditComment::insertAtCursor(const std::string& insert) {
  QTextCursor cursor = oComment->textCursor();
  // The position counts from the start of the whole text: at 0 the piece goes in as it is, at 5 a
  // line break comes before it, even if the cursor already stands at the start of a line.
  std::string piece = cursor.position() > 0 ? "\r\n" + insert : insert;
  cursor.insertText(ui::toQString(replaceAll(piece, "\r\n", "\n")));
  // textCursor() returned a copy; setting it back puts the field's cursor behind the insert.
  oComment->setTextCursor(cursor);
  oComment->setFocus();
}

std::string commentStamp(const std::string& userName) {
  return platform::shortDateText(platform::today()) + "  " + platform::currentTimeText().substr(0, 5) + "  " +
         userName + "\r\n";
}

// Takes only the number and the connection from the given order, so other unsaved changes in that
// object do not reach the storage.
bool saveInternalRemark(const order::Order_Header& order, const std::string& remark) {
  const std::string number = platform::allTrim(order.cOrdNumb);
  const orv::order::OrderStorage& storage = orv::order::orderStorage();
  const orv::order::OrderKey key = orv::order::OrderKey::of(order.cOrdNumb);
  auto stored = order::Order_Header::create();
  stored->clear();
  storage.bind(*stored, order.oConnection);
  // The stored copy, so only the internal remark changes; a DBF write takes
  // the order's record locks.
  bool ok = storage.loadHeader(*stored, key) == 0;
  if (ok) {
    stored->cRemarkInt = remark;
    ok = storage.updateFields(*stored, {"REMARK"}, key) == 0;
  }
  // A failed load and a failed write both end here, with the error number of the stored copy in
  // the log.
  if (!ok) {
    platform::runtimeLog("EDITCOMMENT: the comment of order " + number + " was not stored (" +
                         std::to_string(static_cast<int>(stored->nError)) + ")");
    platform::showMessage("The comment of order " + number + " could not be saved.", "ERROR");
  }
  return ok;
}

// With an order, textIn and headingIn are ignored in favour of the order's own fields. A caller
// cannot tell a save without changes from a cancel, as both return the starting text.
std::string EDITCOMMENT(const std::shared_ptr<order::Order_Header>& order, const std::string& textIn,
                        QWidget* owner, const std::string& headingIn, bool editable) {
  const std::string userName = config::stationName();
  const std::string start = order ? order->cRemarkInt : textIn;
  const ui::Size size{500, 300};
  // Taken before the window exists, because the window moves the focus; the widget may be deleted
  // during the loop, which sets the QPointer to null.
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  auto* dlg = new EditComment(ui::mainWindow(), ui::VQ_CENTERWINDOW(size), size);
  QPointer<EditComment> alive(dlg);
  ui::setCaption(dlg, "Comment");
  ui::setModal(dlg, true);
  dlg->bar()->createButtons();
  std::string heading;
  if (order) {
    heading = platform::allTrim(order->cOrdNumbH) + " " + platform::allTrim(order->cReference);
  } else if (!platform::allTrim(headingIn).empty()) {
    heading = platform::allTrim(headingIn);
  }
  ui::setCaption(dlg->heading(), heading);
  dlg->setText(start);

  bool saved = false;
  std::string result = start;
  // The block reads the text while the window still exists. Its references to result and saved
  // stay valid because the loop ends before this function returns.
  if (ui::XG_DesignButton* b = button(dlg, 1))
    b->setCodeBlock([&] {
      result = dlg->text();
      saved = true;
      ui::post(dlg, ui::ev::Close);
    });
  if (ui::XG_DesignButton* b = button(dlg, 2))
    b->setCodeBlock([dlg, userName] { dlg->insertAtCursor(commentStamp(userName)); });
  if (ui::XG_DesignButton* b = button(dlg, 3)) b->setCodeBlock([dlg] { ui::post(dlg, ui::ev::Close); });
  if (ui::XG_DesignButton* b = button(dlg, 4)) b->setCodeBlock([dlg] { dlg->insertAtCursor(kPrintMarker); });
  if (!button(dlg, 3))
    platform::runtimeLog("EDITCOMMENT: section EDITCOMMENT of SHELL.INI has no close button");
  // Close (3) stays enabled as the way out; without the save button, saved stays false and the
  // starting text is returned.
  if (!editable)
    for (int n : {1, 2, 4})
      if (ui::XG_DesignButton* b = button(dlg, n)) b->disable();
  // A close from the frame ends the loop below without saving.
  ui::onClose(dlg, [] {});
  dlg->show();
  // Typing or a stamp then continues behind the existing text.
  QTextCursor end = dlg->field()->textCursor();
  end.movePosition(QTextCursor::End);
  dlg->field()->setTextCursor(end);
  dlg->field()->setFocus();
  ui::runModalLoop(dlg, ui::PubExit::Ignored);

  if (saved && order) {
    order->cRemarkInt = result;
    saveInternalRemark(*order, result);
  }
  // The window may have been deleted during the loop. Modality is lifted before the focus goes
  // back, as a modal window blocks input to the others.
  if (alive) {
    ui::setModal(dlg, false);
    dlg->hide();
    dlg->deleteLater();
  }
  focusBack(order ? hadFocus.data() : owner);
  return saved ? result : start;
}

void registerEditComment(platform::FunctionRegistry& r) {
  // Argument 4 is not read. An object of another class casts to null and counts as not given, and
  // a text argument of another kind becomes empty.
  r.add("EDITCOMMENT", [](platform::CallArgs& args) {
    std::shared_ptr<order::Order_Header> order;
    if (args[0].isObject()) order = std::dynamic_pointer_cast<order::Order_Header>(args[0].object());
    QWidget* owner = nullptr;
    if (args[2].isObject())
      if (auto w = std::dynamic_pointer_cast<ui::WindowValue>(args[2].object())) owner = w->window();
    const auto text = [&](std::size_t i) { return args[i].isText() ? args[i].text() : std::string(); };
    return platform::Value(EDITCOMMENT(order, text(1), owner, text(3), args[5].logical()));
  });
}

}  // namespace orv::app

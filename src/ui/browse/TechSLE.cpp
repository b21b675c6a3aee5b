/*
 * Puts a QLineEdit behind the hooks of MaskedField, so text, marks and length live in the Qt
 * widget. A key press is turned into a runtime code and handed to Keyboard, and baseKeyboard gives
 * a key back to Qt or to the owner's callback. Positions count from one on the field's side and
 * from zero in Qt. Work put in the queue checks created_ first, because destroy may have come in
 * between.
 */
#include "ui/browse/TechSLE.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include "ui/Events.h"
#include "ui/Text.h"

namespace orv::ui::browse {

TechSLE::TechSLE(QWidget* parent, Pos pos, Size size) : QLineEdit(parent) {
  setObjectName("oSLE");
  setMaxLength(32);
  setFrame(false);
  place(this, pos, size);
}

TechSLE::~TechSLE() = default;

std::string TechSLE::EditBuffer() const { return fromQString(text()); }

std::vector<int> TechSLE::QueryMarked() const {
  if (hasSelectedText()) {
    const int s = selectionStart() + 1;
    const int e = s + selectedText().size();
    // The second mark is the caret. With "bc" selected in "abcd" the result is {2, 4}, or {4, 2}
    // when the cursor stands at the left end.
    return cursorPosition() + 1 == s ? std::vector<int>{e, s} : std::vector<int>{s, e};
  }
  const int p = cursorPosition() + 1;
  return {p, p};
}

void TechSLE::SetMarked(int start, int end) {
  const int len = text().size();
  start = std::clamp(start, 1, len + 1);
  end = std::clamp(end, 1, len + 1);
  if (start == end) {
    deselect();
    setCursorPosition(start - 1);
  } else {
    setSelection(start - 1, end - start);
  }
}

int TechSLE::BufferLength() const { return maxLength(); }
void TechSLE::setBufferLength(int length) { setMaxLength(std::max(1, length)); }

void TechSLE::baseSetData(const std::string& text) {
  // setText moves the cursor to the end, so the old position is restored, cut to the new length.
  const int caret = cursorPosition();
  setText(toQString(text));
  setCursorPosition(std::min(caret, static_cast<int>(this->text().size())));
}

void TechSLE::baseKeyboard(int key) {
  // The Qt event is replayed only for the key it brought; another printable code is inserted as a
  // character.
  if (current_ && runtimeKeyCode(current_) == key) {
    if (key != kTab && key != kShiftTab) QLineEdit::keyPressEvent(current_);
  } else if (key >= 32 && key <= 255) {
    insert(toQString(std::string(1, static_cast<char>(key))));
  }
  if (keyboardCallback) {
    keyboardCallback(key);
  } else if (key == kTab || key == kShiftTab) {
    focusNextPrevChild(key == kTab);
  }
}

void TechSLE::postKey(int key) {
  ui::queue(this, [this, key] {
    if (created_) Keyboard(key);
  });
}

std::optional<std::string> TechSLE::clipboardText() {
  const QClipboard* board = QApplication::clipboard();
  if (!board) return std::nullopt;
  const QString text = board->text();
  if (text.isNull()) return std::nullopt;
  return fromQString(text);
}

void TechSLE::focusBack() {
  ui::queue(this, [this] {
    if (created_) setFocus(Qt::OtherFocusReason);
  });
}

void TechSLE::setRightAligned(bool right) {
  setAlignment(right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

void TechSLE::destroy() {
  if (!created_) return;
  // Cleared before hide, so that the loss of focus it may cause ends early in focusOutEvent.
  created_ = false;
  keyboardCallback = nullptr;
  killInputFocusCallback = nullptr;
  hide();
  deleteLater();
}

bool TechSLE::event(QEvent* e) {
  // Tab and Shift+Tab are keys of the field, not Qt's focus chain.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return QLineEdit::event(e);
}

void TechSLE::keyPressEvent(QKeyEvent* e) {
  const int code = runtimeKeyCode(e);
  if (code == 0) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  // Valid only during this call. A key that closes the field may still return here, as deleteLater
  // keeps the object until later.
  current_ = e;
  Keyboard(code);
  current_ = nullptr;
  e->accept();
}

void TechSLE::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  SetInputFocus();
}

void TechSLE::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (!created_) return;
  KillInputFocus();
  if (killInputFocusCallback) {
    // A copy is called because the callback may run destroy, which empties the member.
    auto callback = killInputFocusCallback;
    callback();
  }
}

}  // namespace orv::ui::browse

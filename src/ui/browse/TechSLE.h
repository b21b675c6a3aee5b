#pragma once
// The masked single-line entry field on Qt: the logic of MaskedField over a
// QLineEdit's text, marks and length. The browses lay one over a cell.
#include <QLineEdit>
#include <functional>

#include "ui/Geometry.h"
#include "ui/browse/MaskedField.h"

namespace orv::ui::browse {

class TechSLE : public QLineEdit, public MaskedField {
 public:
  TechSLE(QWidget* parent, Pos pos, Size size);
  ~TechSLE() override;

  std::string EditBuffer() const override;
  std::vector<int> QueryMarked() const override;
  void SetMarked(int start, int end) override;
  int BufferLength() const override;
  void setBufferLength(int length) override;
  void baseSetData(const std::string& text) override;
  void baseKeyboard(int key) override;
  void postKey(int key) override;
  std::optional<std::string> clipboardText() override;
  void focusBack() override;

  // Told when the field has lost the focus, after its own checks; the
  // browses save the cell there, so a click elsewhere keeps the typed value.
  std::function<void()> killInputFocusCallback;

  // Alignment: true right-aligns the text.
  void setRightAligned(bool right);
  // Whether the field still exists as a window (not yet destroyed).
  bool isCreated() const { return created_; }
  // Hides the field and lets Qt delete it once its events are done; the
  // callbacks are dropped first, so the loss of focus saves nothing more.
  void destroy();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  QKeyEvent* current_ = nullptr;
  bool created_ = true;
};

}  // namespace orv::ui::browse

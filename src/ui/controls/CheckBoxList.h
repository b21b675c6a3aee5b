#pragma once
// A multi-select list in a blue one-pixel frame: each row a check box and a
// text. A click on the box, Enter or a double click ticks or clears the
// current row; GetSelected gives the values of the ticked rows.
#include <QLabel>
#include <QTableWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"
#include "ui/Geometry.h"

namespace orv::ui {

class CheckBoxList : public QTableWidget {
  Q_OBJECT
 public:
  struct Row {
    bool ticked = false;
    std::string text;
    platform::Value value;
  };

  CheckBoxList(QWidget* parent, ui::Pos pos, ui::Size size);

  // Shows the rows of aList; call again after replacing them.
  CheckBoxList& create();
  CheckBoxList& Setable(bool enable);
  // Moves the current row by up to move rows; the rows moved.
  int SkipArray(int move);
  std::vector<platform::Value> GetSelected() const;

  QWidget* oParent = nullptr;
  QLabel* oFrame = nullptr;
  std::array<QWidget*, 4> aSide{};  // bottom, left, right, top
  ui::Size aSize;
  std::vector<Row> aList{{false, "", platform::Value(1)}};
  long nColBG = 0;
  int nBrIndex = 1;
  std::optional<std::string> HelpText;
  int nCheckTEn = 101;
  int nCheckFEn = 103;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void toggle();
  void showRow(int index);
};

}  // namespace orv::ui

#pragma once
// A list box in the designed frame: an outer rim (the frame line), an inner
// panel one pixel inside it, and the list itself made larger and shifted so
// that the panel clips the list's own border.
#include <QLabel>
#include <QListWidget>
#include <optional>
#include <string>
#include <vector>

#include "ui/Geometry.h"

namespace orv::ui {

class XG_DesignListBox : public QListWidget {
  Q_OBJECT
 public:
  // The object is the list; the rim lies in parent at pos.
  XG_DesignListBox(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = true);

  XG_DesignListBox& setSize(ui::Size size);
  XG_DesignListBox& setPos(ui::Pos pos);
  // The new item's position from 1; lets queued events run after it.
  int addItem(const std::string& item);
  // Removes the item at position (from 1); false when there is none.
  bool delItem(int position);
  // The positions (from 1) of the marked items, ascending.
  std::vector<int> getData() const;
  // Marks exactly the items at the positions; an empty list unmarks all.
  XG_DesignListBox& setData(const std::vector<int>& positions);
  // 1 single, 2 multiple (each click toggles), 3 extended (Shift and Ctrl).
  XG_DesignListBox& markMode(int mode);
  XG_DesignListBox& enable();
  XG_DesignListBox& disable();
  XG_DesignListBox& hide();
  XG_DesignListBox& show();
  // Removes list, panel and rim; the object is gone afterwards.
  void interndestroy();

  QLabel* oStatic = nullptr;
  QLabel* oStatic2 = nullptr;
  long nColBG = 0;
  bool lFrame = true;
  std::optional<long> nFrameCol;
};

}  // namespace orv::ui

#pragma once
// The generated product-group selection panels of the lens page, one per
// supplier code (_SELECTIONKWE ... _SELECTIONJQX). Each is a child window
// with frames (Order, Material, Group, Type and the brand frames) holding
// designed radio boxes, made frame by frame in the order of definition, so
// the first box of every frame starts alone (single mode) and the others
// form its group. The lens page reaches frames and boxes by name.
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Geometry.h"

namespace orv::windows::selection {

class SelectionPanel : public QWidget {
  Q_OBJECT
 public:
  // The panel classes that exist, in the order of their codes.
  static const std::vector<std::string>& classNames();
  // A new panel of the class, or null for a name without a class (the SQL
  // variants _SELECTIONVQR_SQL and _SELECTIONVQI_SQL among them).
  // The parent owns the panel.
  static SelectionPanel* make(std::string_view className, QWidget* parent, QWidget* owner, ui::Pos pos,
                              ui::Size size);

  // The class name, and its code ("KWE" of "_SELECTIONKWE").
  const std::string& className() const { return class_; }
  std::string code() const;

  // Makes the frames and boxes (once).
  SelectionPanel& create();
  SelectionPanel& show();
  QWidget* drawingArea() { return this; }

  int border = 0;
  bool titleBar = true;

 private:
  SelectionPanel(std::string className, QWidget* parent, ui::Pos pos, ui::Size size);
  std::string class_;
  bool created_ = false;
};

}  // namespace orv::windows::selection

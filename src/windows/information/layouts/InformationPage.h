#pragma once
// What every page of the order information view shares: an embedded page
// (a child of its tab page or of the individual page container, a window on
// the desktop only without a parent) whose controls are the rows of one
// table, made in table order with the page font and the disabled background
// of "SHELL.INI", and created in the same order. Value fields are statics
// without caption until the view writes them.
#include <QWidget>
#include <string_view>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/LayoutTable.h"

namespace orv::windows::information {

class InformationPage : public QWidget {
  Q_OBJECT
 public:
  // The create step: the program-wide font once a code page is set, then
  // every control in table order; shown when made visible.
  InformationPage& create();
  const ui::BuiltLayout& layout() const { return layout_; }

  // The runtime's window settings the view switches off before create; an
  // embedded page has no task-list entry, title bar or border of its own,
  // so they only keep what was set.
  bool taskList = true;
  bool titleBar = true;
  int border = 2;

 protected:
  // name: the class name, also the object name. A page that reads no
  // background and sets no font at create (the individual page container)
  // passes frameColours false.
  InformationPage(std::string_view name, ui::LayoutTable table, QWidget* parent, ui::Pos pos, ui::Size size,
                  bool visible, bool frameColours = true);

  ui::BuiltLayout layout_;

 private:
  bool visible_ = false;
  bool frameColours_ = true;
};

}  // namespace orv::windows::information

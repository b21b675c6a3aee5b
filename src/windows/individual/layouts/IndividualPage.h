#pragma once
// What every entry page of the individual parameter window shares: a
// designed dialog whose content area holds the controls of one table, made
// in table order (which is also the tab order) with the page font and the
// disabled background of "SHELL.INI", and created in the same order.
#include <QWidget>
#include <string_view>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/LayoutTable.h"
#include "ui/dialogs/VQ_DesignDlg.h"

namespace orv::windows::individual {

class IndividualPage : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  // The runtime's create step: the program-wide font once a code page is
  // set, then every control in table order.
  IndividualPage& create();
  const ui::BuiltLayout& layout() const { return layout_; }

 protected:
  // name: the class name, also the window's object name.
  IndividualPage(std::string_view name, ui::LayoutTable table, QWidget* owner, ui::Pos pos, ui::Size size,
                 bool visible);

  ui::BuiltLayout layout_;
};

// The individual window designs its pages on a canvas taller than the page
// it shows: every control of the content area moves by the page height less
// the design top (new y = y - designTop + pageHeight), x unchanged.
void moveIntoView(QWidget* area, int designTop, int pageHeight);

// A design taller than the drawing area would lose its top rows (the fixed
// configurable page's column headings): the shown controls come down as one
// block as far as the bottom leaves room.
void bringIntoView(QWidget* area);

}  // namespace orv::windows::individual

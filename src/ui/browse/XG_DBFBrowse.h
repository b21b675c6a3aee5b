#pragma once
// The smaller browse over an array: plain columns (heading, width,
// alignment) and marking by single clicks with Shift and Ctrl. It reads no
// table; navigation and data access are those of the array browse.
#include "ui/browse/XG_ArrBrowse.h"

namespace orv::ui::browse {

class XG_DBFBrowse : public XG_ArrBrowse {
 public:
  XG_DBFBrowse(QWidget* parent, QWidget* owner, Pos pos, Size size, const PresList& pres = {},
               bool visible = true);

  int nRec = 1;  // anchor of Shift marking: the cursor row of the previous click

  XG_DBFBrowse& create();
  XG_DBFBrowse& setup();
  // {heading, width, code}: a code beginning with "M" centres, with "R"
  // right-aligns.
  XG_DBFBrowse& setColumn(const std::vector<ColumnDescr>& descr);
  // The left click on a data cell, with the cursor row at that moment.
  XG_DBFBrowse& checkMark(std::optional<Qt::KeyboardModifiers> modifiers = std::nullopt);
};

}  // namespace orv::ui::browse

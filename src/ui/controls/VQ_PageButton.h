#pragma once
// A one-line paging bar: a count label and five small buttons that ask the
// window to load the first, previous, next or last page, or all rows. The
// paging state and the label's text belong to the window.
#include <QLabel>
#include <QWidget>
#include <string>

#include "ui/Geometry.h"

namespace orv::ui {

class XG_DesignTextButton;

// What the bar needs of the window whose list it pages.
class PagedList {
 public:
  virtual ~PagedList() = default;
  // Reloads the list for the page code "FST", "PRV", "NXT", "LST" or "ALL".
  virtual void fillBrowser(bool reset, const std::string& page) = 0;
  double nRowPage = 0;  // rows per page
  double nRowMax = 0;   // the most rows
};

class VQ_PageButton : public QWidget {
  Q_OBJECT
 public:
  // size {0, 0}: 400 x 24.
  VQ_PageButton(QWidget* parent, ui::Pos pos, ui::Size size = {}, bool visible = true);

  // Lays out the children; wires the buttons when oWin is set.
  VQ_PageButton& create();

  PagedList* oWin = nullptr;
  QLabel* Count = nullptr;
  XG_DesignTextButton* PBFirst = nullptr;
  XG_DesignTextButton* PBPrev = nullptr;
  XG_DesignTextButton* PBNext = nullptr;
  XG_DesignTextButton* PBLast = nullptr;
  XG_DesignTextButton* PBAll = nullptr;
  ui::Size aSize;
};

}  // namespace orv::ui

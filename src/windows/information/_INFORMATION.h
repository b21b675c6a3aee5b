#pragma once
// Layout of the order information view's frame: the dates and status of the
// order on the left, a vertical line, and the page buttons along the bottom.
// Its 13 controls are made from the table in _INFORMATION.cpp and bound to
// the members below by name.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignUnderScoreButton.h"

// The members in creation order: type and name.
#define ORV_INFORMATION_CONTROLS(X)                \
  X(QLabel, ERFASST)                               \
  X(QLabel, ENTRYDATE)                             \
  X(QLabel, UEBERTRAGEN)                           \
  X(QLabel, SENDDATE)                              \
  X(QLabel, CSTATUS)                               \
  X(QLabel, STRICH)                                \
  X(QLabel, STATUSTEXT)                            \
  X(ui::XG_DesignUnderScoreButton, BTMAIN)         \
  X(ui::XG_DesignUnderScoreButton, BTPRODUCTPRICE) \
  X(ui::XG_DesignUnderScoreButton, BTFORMFRAME)    \
  X(ui::XG_DesignUnderScoreButton, BTINDIVIDUAL)   \
  X(QLabel, CLIEFERDATUM)                          \
  X(QLabel, DELIVERDATE)

namespace orv::windows::information {

class _INFORMATION : public QWidget {
  Q_OBJECT
 public:
  // Without a position (304, 226), without a size 903 x 250; hidden.
  explicit _INFORMATION(QWidget* parent = nullptr, ui::Pos pos = {304, 226}, ui::Size size = {903, 250},
                        bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();
  const ui::BuiltLayout& layout() const { return layout_; }

  // The runtime's window settings the list switches off; an embedded view
  // has no task-list entry, title bar or border of its own.
  bool taskList = true;
  bool titleBar = true;
  int border = 2;

  ORV_INFORMATION_CONTROLS(ORV_LAYOUT_MEMBER)

 protected:
  // The frame's create step: the program-wide font once a code page is set,
  // then every control in table order (the line turns blue).
  void createFrame();

  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::information

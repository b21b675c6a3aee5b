#pragma once
// Layout of the order list window: its 31 controls at fixed places, made
// from one control table (ListControlTable.cpp) and bound to the members
// below by name. No behaviour: the order list derives from it.
#include <QLabel>
#include <QWidget>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/Geometry.h"
#include "ui/LayoutTable.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTextButton.h"

// The members in creation order: type and name.
#define ORV_LIST_CONTROLS(X)           \
  X(QLabel, BROWSER)                   \
  X(QLabel, STATIC1)                   \
  X(ui::XG_DesignSLE, REFERENCE)       \
  X(QLabel, STATIC2)                   \
  X(ui::XG_DesignSLE, ORDNUMB)         \
  X(QLabel, STATIC3)                   \
  X(ui::XG_DesignSLE, SLE3)            \
  X(QLabel, INFO)                      \
  X(ui::XG_DesignTextButton, PBSEARCH) \
  X(QLabel, SELECTIONFRAME)            \
  X(QLabel, SELECTION)                 \
  X(ui::XG_DesignRadioBox, LACTUAL)    \
  X(QLabel, STATIC4)                   \
  X(ui::XG_DesignRadioBox, LREQUEST)   \
  X(QLabel, STATIC5)                   \
  X(ui::XG_DesignRadioBox, LPREPARED)  \
  X(QLabel, STATIC6)                   \
  X(ui::XG_DesignRadioBox, LORDERED)   \
  X(QLabel, STATIC7)                   \
  X(ui::XG_DesignRadioBox, LIMPORT)    \
  X(ui::XG_DesignRadioBox, LDELIVERED) \
  X(QLabel, STATIC8)                   \
  X(ui::XG_DesignRadioBox, LSTANDARD)  \
  X(QLabel, STATIC9)                   \
  X(ui::XG_DesignRadioBox, LREMEDGE)   \
  X(QLabel, STATIC10)                  \
  X(ui::XG_DesignRadioBox, LGLAZING)   \
  X(QLabel, STATIC11)                  \
  X(ui::XG_DesignRadioBox, LSPECT)     \
  X(ui::XG_DesignRadioBox, LARCHIVE)   \
  X(QLabel, LOGO)

namespace orv::windows::orderlist {

class _List : public QWidget {
 public:
  // Without a position {677, 45}, without a size 913 x 696; hidden.
  _List(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {677, 45},
        ui::Size size = {913, 696}, bool visible = false);
  _List& create();

  // The control table, in creation order.
  static ui::LayoutTable controlTable();
  // Every member with its name, in creation order.
  const std::vector<std::pair<std::string_view, QWidget*>>& members() const { return members_; }
  const ui::BuiltLayout& layout() const { return layout_; }

#define ORV_LIST_MEMBER(Type, name) Type* name = nullptr;
  ORV_LIST_CONTROLS(ORV_LIST_MEMBER)
#undef ORV_LIST_MEMBER

 protected:
  bool visible_;

 private:
  ui::BuiltLayout layout_;
  std::vector<std::pair<std::string_view, QWidget*>> members_;
};

}  // namespace orv::windows::orderlist

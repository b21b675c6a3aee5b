#pragma once
// What every layout class made from a control table repeats: the page font,
// the table built in the drawing area with the disabled background, the
// members bound by name, and the create step. A class lists its members
// once in an X-list and uses the two macros below:
//   #define ORV_FOO_CONTROLS(X) X(QLabel, CNAME) X(ui::XG_DesignSLE, NAME)
//   ORV_FOO_CONTROLS(ORV_LAYOUT_MEMBER)                        (in the class)
//   layout_ = ui::buildGeneratedLayout(this, oWin, controlTable());
//   ORV_FOO_CONTROLS(ORV_LAYOUT_BIND)                          (constructor)
#include <QWidget>
#include <string_view>

#include "ui/LayoutTable.h"

namespace orv::ui {

// Sets the font every generated layout starts with ("8.Arial") on window
// and makes the table in area (window itself for a page without a drawing
// area) with the disabled background of "SHELL.INI".
BuiltLayout buildGeneratedLayout(QWidget* window, QWidget* area, LayoutTable table);

// The create step: the program-wide font on area once a code page is set,
// then what the table sets only on created controls (the colour column).
void createGeneratedLayout(QWidget* area, BuiltLayout& layout);

// Binds member to the control made for name; a missing control (a table
// and its member list that disagree) is logged with the layout's name.
void logMissingControl(std::string_view layoutName, std::string_view member);
template <class T>
void bindControl(const BuiltLayout& layout, T*& member, std::string_view name, std::string_view layoutName) {
  member = layout.get<T>(name);
  if (!member) logMissingControl(layoutName, name);
}

}  // namespace orv::ui

#define ORV_LAYOUT_MEMBER(Type, name) Type* name = nullptr;
// Inside a member function of the layout class, with layout_ its BuiltLayout;
// a missing control is logged under the window's object name.
#define ORV_LAYOUT_BIND(Type, name) ::orv::ui::bindControl(layout_, name, #name, objectName().toStdString());

#pragma once
// The row kinds of the selection panels' control tables: containers
// (statics without caption), captioned statics, radio boxes and lists.
// Positions are lower-left corners in the parent, y upwards; options 4 is
// the default alignment, right() gives options 6.
#include <string_view>

#include "ui/LayoutTable.h"

namespace orv::windows::selection::rows {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

// A caption as the tables write it: a text number or a literal.
struct Cap {
  Caption caption;
  constexpr Cap() = default;
  constexpr Cap(int number) : caption(Caption::text(number)) {}               // NOLINT: table shorthand
  constexpr Cap(const char* literal) : caption(Caption::literal(literal)) {}  // NOLINT: table shorthand
};

constexpr ControlRow area(std::string_view name, std::string_view parent, int x, int y, int w, int h) {
  return ControlRow(name, Family::Static).in(parent).at(x, y).size(w, h);
}
constexpr ControlRow label(std::string_view name, std::string_view parent, int x, int y, int w, int h,
                           Cap c) {
  return ControlRow(name, Family::Static).in(parent).at(x, y).size(w, h).text(c.caption);
}
constexpr ControlRow box(std::string_view name, std::string_view parent, int x, int y, int w, int h, Cap c) {
  ControlRow r = ControlRow(name, Family::RadioBox).in(parent).at(x, y).size(w, h);
  if (!c.caption.empty()) r.text(c.caption);
  return r;
}
constexpr ControlRow list(std::string_view name, std::string_view parent, int x, int y, int w, int h) {
  return ControlRow(name, Family::ComboBox).in(parent).at(x, y).size(w, h).list(ui::ListType::DropDownList);
}
constexpr ControlRow radio(std::string_view name, std::string_view parent, int x, int y, int w, int h,
                           Cap c) {
  return ControlRow(name, Family::Radio).in(parent).at(x, y).size(w, h).text(c.caption);
}
constexpr ControlRow right(ControlRow r) { return r.right(); }

// The drawing area as a parent.
inline constexpr std::string_view kArea = {};

}  // namespace orv::windows::selection::rows

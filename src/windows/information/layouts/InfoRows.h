#pragma once
// The row forms the information page tables are written in.
#include <string_view>

#include "ui/LayoutTable.h"

namespace orv::windows::information::rows {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

constexpr Caption T(int number) { return Caption::text(number); }
constexpr Caption L(std::string_view characters) { return Caption::literal(characters); }

// A label, left-aligned and vertically centred unless set otherwise.
constexpr ControlRow label(std::string_view name, int x, int y, int w, int h, Caption c = {}) {
  ControlRow r(name, Family::Static);
  r.at(x, y).size(w, h);
  if (!c.empty()) r.text(c);
  return r;
}
// A value field: a static without caption that the view writes.
constexpr ControlRow value(std::string_view name, int x, int y, int w, int h) {
  return ControlRow(name, Family::Static).at(x, y).size(w, h);
}

}  // namespace orv::windows::information::rows

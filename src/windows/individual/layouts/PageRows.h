#pragma once
// The row forms the entry-page tables are written in, and their templates.
#include <string_view>

#include "ui/LayoutTable.h"
#include "ui/NumberTemplate.h"

namespace orv::windows::individual::rows {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

constexpr Caption T(int number) { return Caption::text(number); }
constexpr Caption L(std::string_view characters) { return Caption::literal(characters); }

// ALLTRIM(STR(##,w,d)) as these pages read it: a text that is no number
// reads as the runtime read it ("abc" shows 0), and a number wider than w
// is written whole instead of as the runtime's asterisks, which read back
// as 0 and lost the typed value.
constexpr ui::NumberTemplate trimmed(int width, int decimals) {
  return {width, decimals, false, true, ui::NotANumber::LeadingNumber, ui::TooWide::Whole};
}

// A label, left-aligned and vertically centred unless set otherwise.
constexpr ControlRow label(std::string_view name, int x, int y, int w, int h, Caption c = {}) {
  ControlRow r(name, Family::Static);
  r.at(x, y).size(w, h);
  if (!c.empty()) r.text(c);
  return r;
}
// A static without caption or alignment that holds a group.
constexpr ControlRow container(std::string_view name, int x, int y, int w, int h) {
  return ControlRow(name, Family::Static).at(x, y).size(w, h).unaligned();
}
// An entry field with a tab stop and its buffer length.
constexpr ControlRow entry(std::string_view name, int x, int y, int w, int h, int length) {
  return ControlRow(name, Family::Entry).at(x, y).size(w, h).max(length).tab();
}
constexpr ControlRow check(std::string_view name, int x, int y, int w, int h) {
  return ControlRow(name, Family::CheckBox).at(x, y).size(w, h).tab();
}
constexpr ControlRow radio(std::string_view name, std::string_view group, int x, int y, int w, int h) {
  return ControlRow(name, Family::Radio).in(group).at(x, y).size(w, h).tab();
}
// A drop-down list; its rectangle includes the opened list.
constexpr ControlRow list(std::string_view name, int x, int y, int w, int h) {
  return ControlRow(name, Family::ComboBox).at(x, y).size(w, h);
}

}  // namespace orv::windows::individual::rows

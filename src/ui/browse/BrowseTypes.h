#pragma once
// Shared types of the browses: rows of cell values, column descriptions and
// presentation lists ({identifier, value} pairs).
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::ui::browse {

using Row = std::vector<platform::Value>;
using Rows = std::vector<Row>;

// {heading, width in pixels, alignment code[, footing]}.
struct ColumnDescr {
  std::string heading;
  int width = 0;
  std::string align;
  std::vector<std::string> more;  // a fourth element: the footing
};

using PresPair = std::pair<int, platform::Value>;
using PresList = std::vector<PresPair>;

// Identifiers the program fixes.
namespace pp {
constexpr int HiliteFg = 6;
constexpr int HiliteBg = 8;
constexpr int DataFg = 101;
constexpr int DataBg = 102;
constexpr int ColWidth = 106;
constexpr int CellAlign = 110;
constexpr int HeadFg = 117;
constexpr int HeadBg = 118;
constexpr int HeadCaption = 123;
constexpr int FootAlign = 128;
constexpr int FootCaption = 130;
}  // namespace pp

// A position: {visible row from 1, column}.
struct CellPos {
  int row = 1;
  int col = 1;
  bool operator==(const CellPos&) const = default;
};

// A cell as the browse shows it: texts as they are, numbers in their
// default text form, dates in the date format, logicals as T or F; other
// values (arrays, objects, NIL) show nothing.
std::string cellText(const platform::Value& value);

}  // namespace orv::ui::browse

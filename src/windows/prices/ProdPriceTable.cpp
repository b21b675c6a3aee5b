// The price window's controls in creation order. The six row families are
// made by rule (row n at y = 320 - 20 n); the order interleaves them with
// the headings as the window was designed.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "windows/prices/_PRODPRICE.h"

namespace orv::windows::prices {
namespace {

using ui::Caption;
using ui::ControlRow;
using ui::Family;

struct RowFamily {
  const char* prefix;
  const char* suffix;
  int x;
  int width;
  bool right;
};
// Index: R, R1, R2, L, L1, L2.
constexpr RowFamily kFamilies[] = {
    {"PROD", "R", 12, 256, false},  {"PRICE", "R1", 272, 48, true}, {"PRICE", "R2", 324, 48, true},
    {"PROD", "L", 388, 252, false}, {"PRICE", "L1", 644, 48, true}, {"PRICE", "L2", 696, 48, true},
};

constexpr ControlRow stat(std::string_view name, int x, int y, int w, int h = 20) {
  return ControlRow(name, Family::Static).at(x, y).size(w, h);
}

constexpr ControlRow kHeadings[] = {
    stat("PRODUKTRECHTS", 12, 328, 224).text(10032),
    stat("LEVEL11", 240, 328, 80).right().text("Level 1"),
    stat("LEVEL21", 324, 328, 48).right().text("Level 2"),
    stat("PRODUKTLINKS", 388, 328, 220).text(10033),
    stat("LEVEL12", 612, 328, 80).right().text("Level 1"),
    stat("LEVEL22", 696, 328, 48).right().text("Level 2"),
};
constexpr ControlRow kTail[] = {
    stat("SUMME", 12, 44, 240).text(10031),
    stat("SUM2", 324, 44, 48).right(),
    stat("SUM1", 260, 44, 60).right(),
    ControlRow("CBPRICESWITCH", Family::ComboBox).at(556, -20).size(140, 80),
    stat("CPREIS", 12, 360, 112).text(6010),
    stat("PRICEFRAME", 324, 60, 48).right(),
    stat("PRODFRAME", 12, 60, 240),
};

struct Table {
  std::deque<std::string> names;  // stable storage for the row names
  std::vector<ControlRow> rows;

  void family(int f, int first, int last) {
    const RowFamily& k = kFamilies[f];
    for (int n = first; n <= last; ++n) {
      names.push_back(std::string(k.prefix) + std::to_string(n) + k.suffix);
      ControlRow row = stat(names.back(), k.x, 320 - 20 * n, k.width);
      if (k.right) row.right();
      rows.push_back(row);
    }
  }
  void families(int first, int last) {
    for (int f = 0; f < 6; ++f) family(f, first, last);
  }
  void oneRow(int n) { families(n, n); }

  Table() {
    families(1, 5);
    rows.insert(rows.end(), std::begin(kHeadings), std::end(kHeadings));
    oneRow(6);
    families(7, 11);
    oneRow(12);
    rows.insert(rows.end(), std::begin(kTail), std::end(kTail));
  }
};

}  // namespace

ui::LayoutTable _PRODPRICE::controlTable() {
  static const Table table;
  return table.rows;
}

}  // namespace orv::windows::prices

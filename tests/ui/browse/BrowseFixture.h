#pragma once
// A shown window with an array browse of numbered rows, for the browse tests.
#include <QApplication>
#include <QWidget>
#include <memory>
#include <string>

#include "ui/UiFixture.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "uisupport/UiHarness.h"

namespace orv::ui::browse::testing {

// Rows of texts "r<row>c<column>".
inline Rows numberedRows(int rows, int columns) {
  Rows out;
  for (int r = 1; r <= rows; ++r) {
    Row row;
    for (int c = 1; c <= columns; ++c) row.emplace_back("r" + std::to_string(r) + "c" + std::to_string(c));
    out.push_back(std::move(row));
  }
  return out;
}

inline std::vector<ColumnDescr> columns(int n, int width = 80) {
  std::vector<ColumnDescr> out;
  for (int c = 1; c <= n; ++c) out.push_back({"Col " + std::to_string(c), width, "L", {}});
  return out;
}

// The middle of visible line `line` of a browse's data area.
inline QPoint linePoint(const XG_ArrBrowse& b, int line, int column = 1) {
  return QPoint(b.columnViewportPosition(column - 1) + 5, (line - 1) * 20 + 10);
}

struct BrowseWindow {
  explicit BrowseWindow(const std::string& shell = "") : fixture(shell) {
    window = std::make_unique<QWidget>();
    window->resize(600, 400);
  }
  void show() { test::showActive(window.get()); }
  test::UiFixture fixture;
  std::unique_ptr<QWidget> window;
};

}  // namespace orv::ui::browse::testing

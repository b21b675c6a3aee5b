#pragma once
// The printed table of the page-layout print object: a grid of rows and
// columns whose look comes from parameters at four levels (table, row,
// column, cell), drawn cell by cell into one graphic segment.
//
// Every level holds a vector of the 19 keywords below, in this order. The
// table's own list gives positions 1 to 8; entries {kind, target, keyword,
// value} ("R" row number, "C" column number, "P" {row, column}) set the
// rest per row, column or cell. Heights and widths come only from the
// parameters, never from the content. Geometry is in page units (0.1 mm),
// y upwards.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Value.h"
#include "ui/PresentationSpace.h"
#include "ui/PrintFont.h"

namespace orv::print {

// Positions of the parameter vector, counted from 1.
namespace tabpar {
constexpr size_t kFont = 1;
constexpr size_t kColor = 2;
constexpr size_t kHeight = 3;
constexpr size_t kWidth = 4;
constexpr size_t kLine = 5;
constexpr size_t kAlignV = 6;  // "L", "M", "R": along the text
constexpr size_t kAlignH = 7;  // "T", "M", "B": across the text
constexpr size_t kTB = 8;      // "B": the cell names a picture file
constexpr size_t kLineR = 9;
constexpr size_t kLineB = 10;
constexpr size_t kLineL = 11;
constexpr size_t kLineT = 12;
constexpr size_t kCRows = 13;
constexpr size_t kCCols = 14;
constexpr size_t kCColo = 15;  // fill colour
constexpr size_t kPT = 16;
constexpr size_t kRPar = 17;  // the row's values win over the column entries
constexpr size_t kSF = 18;    // fill pattern
constexpr size_t kFColor = 19;
constexpr size_t kCount = 19;
}  // namespace tabpar

// The 19 keywords in vector order.
const std::array<std::string_view, tabpar::kCount>& tableKeywords();

class XG_Table : public platform::Object {
  ORV_OBJECT(XG_Table)

 public:
  // Made by name without data: init gives it its cells.
  XG_Table() = default;
  // The table parameters (NIL or positions 1 to 8), the cells (rows of
  // values, NIL for no cell), the entries and the rotation (180 upside
  // down, anything else unrotated). The caller's arrays are copied.
  XG_Table(const platform::Value& parSt, const platform::Value& cells, const platform::Value& par = {},
           const platform::Value& rotate = {}) {
    init(parSt, cells, par, rotate);
  }

  XG_Table& init(const platform::Value& parSt, const platform::Value& cells, const platform::Value& par = {},
                 const platform::Value& rotate = {});

  // Lays out and draws the table with its top-left corner at pos (NIL:
  // {0, 0}); turn90 lays it out turned by a quarter turn. The id of the
  // graphic segment drawn into, which the caller destroys; 0 and nothing
  // drawn for a table without cells. The table font, or what the last cell
  // set, stays set on the space.
  int create(ui::PresentationSpace& ps, const platform::Value& pos = {}, bool turn90 = false);

  // {sum of the column widths, sum of the row heights}.
  platform::Value sizeTab() const;

  // The layout as create would draw it, for a caller that fits its cells:
  // the counts, a row's height, a column's width and a cell's parameter
  // vector (rows and columns from 1, inside the table).
  int rowCount() const { return nRGes; }
  int columnCount() const { return nCGes; }
  double rowHeight(int row) const;
  double columnWidth(int col) const;
  platform::Array cellParameters(int row, int col) const { return cellVector(row, col); }

  // Public as callers read them: the entries (sorted by kind), the edge
  // flags {bottom done, right done} per cell ([row + 1][col + 1]), and per
  // cell after create its origin corner and extent ({0, 0} when not drawn).
  platform::ArrayPtr aPar;
  platform::ArrayPtr aLine;
  platform::ArrayPtr aCellPos;
  platform::ArrayPtr aCellSize;

 private:
  struct Cell {
    ui::PagePoint origin;
    ui::PagePoint extent;
    int row = 0;
    int col = 0;
    int rowSpan = 1;
    int colSpan = 1;
  };

  void initPar();
  void indexEntries();
  // Applies the entries of that kind and target, in entry order.
  platform::Array& setPar(char kind, int row, int col, platform::Array& vector) const;
  // The row's vector, the column's entries unless the row wins, then the
  // cell's own entries.
  platform::Array cellVector(int row, int col) const;
  void drawCell(ui::PresentationSpace& ps, const std::shared_ptr<ui::PrintFont>& font,
                const platform::Array& cellPar, const Cell& cell, const platform::Value& value, bool turn90,
                const std::string& tableFont);
  void drawText(ui::PresentationSpace& ps, const platform::Array& cellPar, const Cell& cell,
                const std::string& text, bool turn90) const;
  void drawEdges(ui::PresentationSpace& ps, const platform::Array& cellPar, const Cell& cell, bool turn90);
  void setFontOf(ui::PresentationSpace& ps, const std::shared_ptr<ui::PrintFont>& font,
                 const platform::Value& cellFont, const std::string& tableFont);
  bool lineDone(int matrixRow, int matrixCol, size_t which) const;
  void setLineDone(int matrixRow, int matrixCol, size_t which);

  ui::PagePoint aPos;
  platform::Array aParSt;
  std::vector<std::vector<platform::Value>> aCell;
  int nRGes = 0;
  int nCGes = 0;
  std::vector<platform::Array> aRPar;
  std::vector<platform::Array> aCPar;
  ui::PagePoint aSize;
  double nRotate = 0;

  // Entry indexes (into aPar, ascending) by target, and the keyword
  // position of each entry (0: none of the 19).
  std::map<int, std::vector<size_t>> rowEntries_;
  std::map<int, std::vector<size_t>> colEntries_;
  std::map<std::pair<int, int>, std::vector<size_t>> cellEntries_;
  std::vector<size_t> keyPos_;
  // The name the shared table font was last configured from.
  std::string configuredFont_;
  bool loggedBlankFont_ = false;
};

}  // namespace orv::print

#pragma once
// A browse of short numeric texts over two axes: rows in steps of 0.25
// (captions in a band of labels on the left), columns in steps of nStep
// (headings). Every cell is edited in place; ranges grow and shrink at the
// ends without disturbing the remaining cells.
#include <QLabel>
#include <QPointer>
#include <optional>
#include <utility>

#include "ui/browse/XG_ArrBrowse.h"

namespace orv::ui::browse {

class XG_Grid : public XG_ArrBrowse {
 public:
  XG_Grid(QWidget* parent, QWidget* owner, Pos pos, Size size, const PresList& pres = {},
          bool visible = true);

  QPointer<QWidget> oParent;
  int nMaxCol = 9;
  // {first row value, last row value}, {first column value, last column value}.
  std::pair<std::pair<double, double>, std::pair<double, double>> aRange{{0, 0}, {40, 80}};
  Rows& aGrid = aData;  // the very rows the browse shows
  double nStep = 5;
  std::vector<QLabel*> aRowCaption;
  std::vector<platform::Value> aRowLabel;
  std::vector<ColumnDescr> aColDescr;
  std::vector<std::string> aColLabel;

  XG_Grid& create();
  // rows: the row value as text, then one text per cell.
  void setData(const Rows& rows, std::pair<double, double> colRange);
  Rows getData() const { return aData; }
  void setRange(std::pair<double, double> rowRange, std::pair<double, double> colRange);
  void enable() override { lEnable = true; }
  void disable() override { lEnable = false; }
  XG_Grid& setRowCaption(bool force = false);
  XG_Grid& setColCaption();
  XG_Grid& editField(CellPos pos) override;
  void nextField(CellPos pos, int key) override;
  bool saveField() override;

  // The row value as shown (6 places, 2 decimals) and the column value (2 places).
  static std::string rowText(double value);
  static std::string colText(double value);

 private:
  void addGridColumn(const std::string& heading, int offset);
};

}  // namespace orv::ui::browse

#pragma once
// A small editable table on the array browse: a click opens the editor on
// a cell, Tab and Shift+Tab walk the editable cells row by row, and after
// the last cell the focus may pass on to a given control. The owner hears
// of every stored cell.
#include <QPointer>
#include <functional>

#include "ui/browse/XG_ArrBrowse.h"

namespace orv::ui::browse {

class Edit_Grid : public XG_ArrBrowse {
 public:
  Edit_Grid(QWidget* parent, QWidget* owner, Pos pos, Size size, const PresList& pres = {},
            bool visible = true);

  QPointer<QWidget> oParent;
  bool lSingleClick = true;
  QPointer<QWidget> oNextField;
  // The owner's fieldChanged: row, column, stored text.
  std::function<void(int, int, const std::string&)> oWin;
  int nMaxCol = 9;
  std::vector<std::string> aColLabel;

  Edit_Grid& create();
  Edit_Grid& setColumn(const std::vector<ColumnDescr>& descr,
                       const std::function<platform::Value(const platform::Value&)>& colorBlock = {},
                       const std::optional<PresList>& pres = std::nullopt, bool unused = false,
                       bool heading = false, int offset = 0);
  Rows getData() const { return aData; }
  Edit_Grid& setData(const Rows& rows);
  void enable() override;
  void disable() override;
  Edit_Grid& setColCaption();
  Edit_Grid& editField(CellPos pos) override;
  void nextField(CellPos pos, int key) override;
  bool saveField() override;
  Edit_Grid& openField(CellPos pos);
  void adjustPos(CellPos pos);

 private:
  bool editable(int column) const;
};

}  // namespace orv::ui::browse

#pragma once
// The array browse: rows of an array shown in columns, walked by a row
// pointer through the navigation callbacks, with row marking by mouse,
// automatic scrolling while marking, and in-cell editing with a TechSLE.
// It sits on Qt's model/view: BrowseModel answers the view from aData, so
// only the rows in view are ever read.
#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Geometry.h"
#include "ui/browse/BrowseTypes.h"
#include "ui/browse/XbpMarkColumn.h"
#include "ui/controls/ControlSwitch.h"

namespace orv::ui::browse {

class MarkThread;
class TechSLE;
class XG_ArrBrowse;

// The table model over a browse's rows and columns.
class BrowseModel : public QAbstractTableModel {
 public:
  explicit BrowseModel(XG_ArrBrowse* browse) : browse_(browse) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Shape or content changed wholesale.
  void reset();
  void refreshRows(int first, int last);
  // Rows whose cells were read since the last clear (tests of lazy access).
  mutable std::vector<int> touched;
  bool recordTouches = false;

 private:
  XG_ArrBrowse* browse_;
};

class XG_ArrBrowse : public QTableView, public SwitchableControl {
 public:
  // init: parent, owner, position, size, presentation list, visible flag.
  XG_ArrBrowse(QWidget* parent, QWidget* owner, Pos pos, Size size, const PresList& pres = {},
               bool visible = true);
  ~XG_ArrBrowse() override;

  // Members, with the runtime's names.
  Rows aData;
  std::vector<std::unique_ptr<XbpMarkColumn>> aColumn;
  std::vector<double> aRecNo;
  int nPointer = 1;
  bool lEmpty = true;
  bool lMulti = false;
  std::vector<int> aMark;
  bool lMark = false;
  int nMarkRec = 1;
  bool lColor = false;
  std::vector<std::vector<long>> aColor;  // per row {fg, bg} or empty
  bool lEditField = false;
  // The owner that accepts edited values.
  struct Owner {
    std::function<bool(double)> saveNumber;                                                     // number mode
    std::function<bool(const std::string&, int nPos, int nRow, std::string& cMsg)> saveRecord;  // column mode
  };
  std::optional<Owner> oWindow;
  bool lEdit = false;
  QPointer<TechSLE> oSLE;
  int nCol = 1;
  int nRow = 1;
  std::optional<CellPos> aRowCol;
  int nFirstRec = 1;
  bool lEnable = true;
  std::optional<int> nEditCol;
  // Column mode: {column, length, "R", width, decimals, -, -, zero opens
  // empty, value that empties}; a Value per element as the owners give it.
  std::vector<std::vector<platform::Value>> aEditCol;
  int nPos = 0;
  std::string cOldVal;
  bool lSetZero = true;
  bool lHilite = true;
  std::optional<long> nDisableColor;
  std::optional<long> nEnableColor;
  std::vector<std::vector<platform::Value>> aField;
  bool lDown = false;
  bool lMotion = false;
  std::optional<int> nStart = 1;
  std::unique_ptr<MarkThread> oScroll;
  bool lScroll = false;
  bool lClear = false;
  int cursorMode = 3;  // 3 whole row, 2 single cell

  // Callbacks of the runtime browse.
  std::function<void(CellPos)> itemSelected;
  std::function<void()> stableBlock;

  // Operations.
  XG_ArrBrowse& create();
  XG_ArrBrowse& setup();
  void checkup(QWidget* window, bool set = true);
  virtual void enable();
  virtual void disable();
  void switchTo(bool on) override { on ? enable() : disable(); }
  bool switchedOn() const override { return lEnable; }
  void refreshColors();
  XG_ArrBrowse& setColumn(const std::vector<ColumnDescr>& descr,
                          const std::function<platform::Value(const platform::Value&)>& colorBlock = {},
                          const std::optional<PresList>& pres = std::nullopt, bool unused = false,
                          bool heading = false, int offset = 0);
  void setMulti(bool on);
  int Skip(int wanted, int current, const Rows& rows);
  XG_ArrBrowse& goNext();
  XG_ArrBrowse& goPrevious();
  XG_ArrBrowse& goTop();
  XG_ArrBrowse& goBottom();
  std::function<platform::Value()> ColBlock(int column);
  platform::Value getRecNo() const;

  // Marking.
  std::vector<int> getMarked() const { return aMark; }
  XG_ArrBrowse* checkMark(const std::string& event, std::optional<QPoint> aPos,
                          std::optional<Qt::KeyboardModifiers> modifiers = std::nullopt);
  bool markRows(const std::string& direction, int line, int first, int pointerRow);
  void stopScroll();

  // Editing.
  virtual XG_ArrBrowse& editField(CellPos pos);
  virtual bool saveField();
  virtual void nextField(CellPos pos, int key);

  // The runtime browse's facilities.
  int rowCount() const;  // visible lines
  int rowPos() const;    // the cursor's visible line
  int colPos() const;    // the cursor's column
  int colCount() const { return static_cast<int>(aColumn.size()); }
  int firstVisibleRow() const;  // data row in the top line
  XbpMarkColumn* getColumn(int n) const;
  void addColumn(std::unique_ptr<XbpMarkColumn> column);
  void delColumn(int n);
  void refreshAll();
  void refreshCurrent();
  void refreshLine(int line);
  // Cursor moves of the runtime browse.
  void down();
  void up();
  void left();
  void right();
  void firstCol();
  void lastCol();
  // The rectangle of a cell in a visible line: lower-left corner and size,
  // relative to the data area.
  std::pair<Pos, Size> cellRect(int line, int column) const;
  // The visible line under a point of the data area, none when there is none.
  std::optional<int> cellFromPos(QPoint pos) const;
  // The data row shown in a visible line, none past the rows.
  BrowseModel* model() const { return model_; }
  // Enables the browse window itself.
  bool isBrowseEnabled() const { return isEnabled(); }
  // Sets the cursor to a data row (1-based) and column without callbacks.
  void setCursor(int row, int column);
  // Called after cursor moves and repaints: keeps the stable callback.
  void stable();
  // Mouse hooks of a column's data area (the toolkit has one area for all).
  std::function<void(const std::string&, QPoint)> markHook;
  std::function<void(QPoint, Qt::KeyboardModifiers)> leftClickHook;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void applyColumn(int n);
  void openEditor(TechSLE* sle);

  BrowseModel* model_ = nullptr;
  bool pressed_ = false;
  bool moving_ = false;
  int scrollingLock_ = 0;

 private:
  bool upOutInstalled_ = false;
  QPoint pressPos_;
  bool inStable_ = false;
};

}  // namespace orv::ui::browse

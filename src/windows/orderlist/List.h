#pragma once
// The order list of the main window: one row per stored order of the
// installation's order storage (current or archive), filtered by status and order type,
// sorted by a chosen column and searched by reference, with the marked
// order's details in the information area below. In multi-user mode a
// timer asks every few seconds whether another workstation changed orders
// and reloads the list when one did.
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "order/OrderLockValue.h"
#include "order/OrderStorage.h"
#include "platform/Date.h"
#include "platform/runtime/Value.h"
#include "ui/Geometry.h"
#include "windows/individual/IndividualHosts.h"
#include "windows/information/Information.h"
#include "windows/orderlist/ListRows.h"
#include "windows/orderlist/_List.h"

namespace orv::platform {
class FunctionRegistry;
}
namespace orv::ui {
class IntervalTimer;
class XbpImageMenu;
namespace browse {
class XG_ArrBrowse;
}
}  // namespace orv::ui

namespace orv::windows::orderlist {

class List : public _List, public individual::IndividualListHost {
 public:
  List(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {677, 45},
       ui::Size size = {913, 696}, bool visible = false);
  ~List() override;
  List& create();

  // The rows in the shown order, each held once (the browse's own array
  // once it exists): the ten values by column id, then the sort keys, the
  // record and the status code (see RowSlot). The browse's columns read
  // their values by id; an empty list holds one blank row.
  const Rows& rows() const;
  size_t rowCount() const { return rows().size(); }
  // What the browse shows in a column position of a row (both 0-based).
  const platform::Value& shown(size_t row, size_t column) const;
  // The header records of the rows ({0} for an empty list) and their status
  // codes (none for an empty list).
  std::vector<double> records() const;
  std::vector<std::string> statuses() const;
  long recordOf(size_t row) const;
  std::string statusOf(size_t row) const;
  bool lEmpty = true;
  bool lArchMode = false;
  // Why the last refreshes could not read the list, told once while it lasts
  // (the multi-user timer refreshes again and again).
  std::string cListTold;
  std::vector<std::vector<std::string>> aColContr;
  std::vector<ColumnDef> aColumns;  // aColContr read into numbers
  int nSort = 1;
  int nSort1 = 1;
  int nSort2 = 1;
  std::string cSort = "D";
  bool lFound = false;
  int nFound = 0;
  std::string cSearch;
  ui::browse::XG_ArrBrowse* oBrow = nullptr;
  information::Information oInfo;
  ui::XbpImageMenu* oMenu = nullptr;
  std::vector<QLabel*> aField;
  QWidget* oShell = nullptr;
  QWidget* oOrderDlg = nullptr;
  QWidget* oCalcDlg = nullptr;
  QLabel* SuppBack = nullptr;
  QLabel* SupplierIcon = nullptr;
  platform::Array aFrame;
  double nCheckSec = 5;
  double nLastCheck = 0;
  platform::Date dLastCheck;  // the day of nLastCheck
  std::unique_ptr<ui::IntervalTimer> oThrBrowser;
  bool lShowStatDate = false;

  QWidget* drawingArea() { return this; }
  void setColorBG(long colorNumber);

  void SetSupplierDesign();
  List& refreshBrowser(bool lRefresh = true);
  List& setSort(int nCol);
  // False when the search field is empty.
  bool searchOrder();
  void changeInterval();
  void showWait(bool lWait);
  // What the refresh thread's event runs: a reload when another workstation
  // stamped a change after the last load, or the day changed since.
  void checkUpdate();

  // Opens the order window: "N" new, "U" edit (under the edit lock), "C"
  // copy; an order number text opens that order instead of the row's.
  // False when the user keeps the open window's changes or the lock fails.
  bool loadOrder(const std::string& mode, const platform::Value& order = {});
  void deleteOrder(const std::string& mode = "");
  // False when printing stopped on a failure.
  bool PrintOrder(const std::string& mode = "");
  // False when the lock fails.
  bool CalcOrder(const std::string& mode = "");
  void ChangeStatus();
  void ExportOrder(const std::string& format);
  // False when the frame catalogue is not in use or empty.
  bool FillFrameData();
  // Sends the orders through the first order interface (the chosen ones
  // under "WOX" or SENDSELECTED, else every ready one).
  void sendOrder();
  // The same for the order interfaces 1 to n in one run and one summary.
  void sendOrderMulti(int n);
  // The supplier status query; with an interface object of a running send,
  // that object's. False when its own connection check failed.
  bool getStatus(const platform::Value& oSend = {});
  // A list operation or its dialog runs: the background refresh waits.
  bool busy() const { return busy_ > 0; }
  // The header record this list holds locked for an open window (one the
  // window did not take from it); 0 when none.
  long editLockRecord() const { return editLock_.record(); }
  long calcLockRecord() const { return calcLock_.record(); }
  // Where the list's orders are kept, chosen once from the storage mode.
  const orv::order::OrderStorage& storage() const { return storage_; }

  // The order numbers the list's operations act on: the marked rows, or the
  // cursor's row when none is marked; none while the list is empty.
  std::vector<std::string> chosenOrders() const;
  // The list as a value for settings expressions and functions by name.
  platform::Value asValue();

  QWidget* individualListWindow() override { return this; }
  bool showOrderStatus(const std::string& ordNumb, const std::string& status, const std::string& dateCell,
                       const std::string& dateKey) override;

 private:
  Filters filters() const;
  void sortRows(const std::vector<std::pair<int, std::string>>& keys);
  void setArchiveState(bool archive);
  void bindActions();
  void bindMenu();
  void buildContextMenu(bool calculation);
  void makeBrowse(bool boxed);
  // Lays the page out for its size: from the places the controls had when
  // the list was made, the widths, the supplier's picture and the heights.
  void fitToPage();
  // The browse and the information view take the page's width; the widest
  // column gives or takes the difference, and each column shows its heading.
  void fitWidth();
  void resizeEvent(QResizeEvent* event) override;
  // A drawing area lower than the layout: the rows of the browse and the
  // filter panel give up the difference, so nothing lies above the page.
  void fitHeight();
  // The width the browse's header needs to show the column's heading whole.
  int headingWidth(const ColumnDef& c) const;
  void resetSearch(ui::XG_DesignSLE* other);
  // A stored order's lock claimed for a window. The order window takes it
  // and holds it from then on; one no window took stays here, given back
  // with the window's next order, its close, or a call of release.
  struct HeldLock {
    std::shared_ptr<orv::order::OrderLockValue> value;  // what a call by name is handed
    QPointer<QWidget> window;
    QMetaObject::Connection watch;
    long record() const;
    void hold(orv::order::OrderLock lock);
    void release();
    void keepFor(QWidget* w);
  };
  struct Chosen {
    int row = 0;  // 1-based
    std::string number;
    long record = 0;
  };
  std::vector<Chosen> chosenRows(bool sorted) const;
  orv::order::OrderKey keyOf(const Chosen& c) const;
  // The row still stands for its order: the record is there, not deleted,
  // and holds that order number.
  bool stillThere(const Chosen& c) const;
  std::string windowNumber() const;
  const orv::order::OrderStorage& storage_;
  int busy_ = 0;
  HeldLock editLock_;
  HeldLock calcLock_;
  Rows& store();
  Rows pending_;  // the rows until the browse exists
  bool calcEntries_ = false;
  struct Placement {
    QWidget* control;
    ui::Pos pos;
    ui::Size size;
  };
  std::vector<Placement> made_;       // the controls as made, before the page's size was fitted
  std::vector<int> madeWidths_;       // the columns' widths as read
  QScrollBar* infoScroll_ = nullptr;  // the information view's own bar where the page is narrower
};

// The list's functions by name (sendOrder, sendOrderMulti, getStatus).
void registerOrderListFunctions(platform::FunctionRegistry& registry);
void registerOrderListSendFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::windows::orderlist

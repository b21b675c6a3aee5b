/*
 * Runs a modal pick list with two modes that cType selects: customers read through customerList,
 * or a device's measurements handed in by the caller. SearchCustomer sets the fields, calls
 * create(), waits in the modal loop and copies the result out before it deletes the window. Three
 * parallel lists carry the data: aCust holds the shown text, aSort the values to sort by, and aID
 * the measurement identifiers. Row n of one belongs to row n of the others, so setSort moves them
 * together, and showRows must follow a change to aCust.
 */
#include "windows/customer/SearchCust.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <exception>

#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "order/CustomerSearch.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionBinder.h"
#include "platform/runtime/FunctionRegistry.h"
#include "ui/Actions.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/LayoutTable.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowTools.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignButton.h"
#include "util/Arrays.h"

namespace orv::windows::customer {

using platform::allTrim;
using platform::Value;

namespace {

bool isDevice(std::string_view type) {
  return type == "ABERLUX" || type == "KESTIVO" || type == "LUDVANE" || type == "FEROLANE";
}

std::string heading(int n) { return ui::langText(n); }

// The key columns of a sort column, by mode.
std::vector<std::size_t> keyColumns(std::string_view type, int column) {
  // Columns count from 1, and the later keys only settle ties: column 3 of a device list sorts by
  // 3, then 4, 1 and 2. An unlisted column yields no keys.
  if (isDevice(type)) {
    switch (column) {
      case 1:
        return {1, 2, 4};
      case 2:
        return {2, 1, 4};
      case 3:
        return {3, 4, 1, 2};
      case 4:
        return {4, 1, 2};
      case 5:
        return type == "ABERLUX" ? std::vector<std::size_t>{5, 4} : std::vector<std::size_t>{};
      default:
        return {};
    }
  }
  switch (column) {
    case 1:
      return {1};
    case 2:
      return {2, 1};
    case 3:
      return {3, 2, 1};
    default:
      return {};
  }
}

std::string display(const Value& v) { return allTrim(v.text()); }

}  // namespace

bool SearchCust::sqlAccess() {
  return config::storageFor(config::StoragePurpose::Customers) == config::StorageMode::Sql;
}

// Nothing here may depend on the mode, because SearchCustomer sets cType only after construction.
SearchCust::SearchCust(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : _SEARCHCUST(owner, pos, size, visible) {
  const long background = ui::layoutBackground();
  for (QWidget* c :
       std::initializer_list<QWidget*>{CustBrow, CustName, cSucheKunde, Static1, CustNo, cSucheNummer})
    ui::setBackground(c, background);
  // The key reaches the field after its callback: the search runs once the field holds it.
  for (ui::XG_DesignSLE* field : {CustName, CustNo})
    ui::onKeyboard(
        field, [this, field](int key) { ui::queue(this, [this, field, key] { selectCust(key, field); }); });
  setWindowTitle(ui::toQString(ui::langText(7214)));
  lAdress = config::lensSettings().logical("SEARCHCUSTOMER", "ADRESSONLY", false);
  lBranch = config::lensSettings().logical("SEARCHCUSTOMER", "BRANCH", false);
}

bool SearchCust::measurementMode() const { return isDevice(cType); }

SearchCust& SearchCust::create() {
  _SEARCHCUST::create();
  Static1->setFont(pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial9Fett)
                                          : ui::fontFromCompoundName("9.Arial Fett"));
  lSql = sqlAccess();
  if (!lSql) {
    CustNo->hide();
    cSucheNummer->hide();
  }
  std::vector<ui::browse::ColumnDescr> columns;
  if (cType == "ABERLUX") {
    columns = {{heading(7011), 160, "L", {}},
               {heading(7226), 120, "L", {}},
               {heading(7229), 60, "L", {}},
               {heading(7186) + "/" + heading(7206), 140, "L", {}},
               {heading(141), 60, "L", {}}};
  } else if (measurementMode()) {
    columns = {{heading(7011), 80, "L", {}},
               {heading(7226), 80, "L", {}},
               {heading(7229), 240, "L", {}},
               {heading(7186) + "/" + heading(7206), 140, "L", {}}};
  } else {
    columns = {{heading(10154), 70, "R", {}}, {heading(7197), 250, "L", {}}, {heading(7065), 212, "L", {}}};
    // One blank row stands in until a read fills the list, and it replaces rows the caller passed
    // in this mode. chooseCust refuses it, as its number is empty.
    aCust = {{"", "", ""}};
    aSort = {{Value(""), Value(""), Value("")}};
  }
  if (measurementMode()) {
    // The search fields would refill the list with customers: they take no part here.
    for (QWidget* c : std::initializer_list<QWidget*>{CustName, cSucheKunde, Static1, CustNo, cSucheNummer}) {
      c->hide();
      c->setEnabled(false);
    }
    setWindowTitle(ui::toQString(ui::langText(10155)));
  }

  const ui::Size area = ui::drawingArea(oWin);
  // The bar overlaps the edges by one pixel: in an area 673 wide and 570 high it spans x 574 to
  // 674 and y -1 to 571.
  oControl = new ui::VQ_Controlbar(oWin, {area.w - 99, -1}, {100, area.h + 2}, "SEARCHCUST");

  oBrow = new ui::browse::XG_ArrBrowse(CustBrow, this, {0, 0}, ui::currentSize(CustBrow));
  oBrow->setObjectName("oBrow");
  oBrow->create();
  oBrow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  oBrow->setColumn(columns);
  oBrow->itemSelected = [this](ui::browse::CellPos) {
    if (measurementMode())
      chooseMeasure();
    else
      chooseCust();
  };
  const config::Settings ini = config::lensSettings();
  // Read before the first setSort, so that the sort has rows to order.
  if (!measurementMode() && ini.logical("CUSTOMER", "FILLBROWSER", true)) selectCust(0, CustName, true);
  const int count = static_cast<int>(columns.size());
  QObject::connect(oBrow->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, count](int section) {
    if (section < count) setSort(section + 1);
  });
  // nSort already starts at 4, so setSort(4) counts as a second click and turns cSort from A to D:
  // measurements open in descending order. In customer mode the column differs from 4 and the list
  // opens ascending.
  if (measurementMode())
    setSort(4);
  else
    setSort(ini.text("CONFIGURATION", "CUSTSORT") == "NUMBER" ? 1 : 2);
  showRows();
  oBrow->show();
  return *this;
}

// Enter chooses the current row instead of searching. Any other key reads again with the field's
// whole text, trimmed and in upper case; an empty field leaves the list as it stands. Only start
// reads without a search text. A null field counts as empty.
SearchCust& SearchCust::selectCust(int key, ui::XG_DesignSLE* field, bool start) {
  if (measurementMode()) return *this;
  const std::string search = platform::upper(allTrim(field ? field->getData() : std::string()));
  if (key == ui::kKeyEnter && !start) {
    chooseCust();
    return *this;
  }
  if (search.empty() && !start) return *this;

  orv::order::CustomerListQuery query;
  query.all = start;
  query.byNumber = field == CustNo;
  query.search = search;
  if (lAdress) query.adressOnly = cAdress;
  // The branch limit needs both the window's own setting and the table's to be on.
  if (lBranch && config::tableSettings().logical("SALES_CUSTOMER", "BRANCH", false))
    query.branch = config::lensSettings().text("ORDER", "BRANCH_ORDERENTRY");
  const bool sql = sqlAccess();
  orv::order::CustomerSearch ran;
  std::vector<std::vector<Value>> read;
  std::string error;
  for (const std::vector<std::string>& row : orv::order::customerList(query, sql, &ran, &error))
    read.emplace_back(row.begin(), row.end());
  if (sql) {
    cLastStmt = ran.statement;
    aLastValues = ran.values;
  }
  // Refill before the message box, so the list is up to date while the message is open.
  refill(read);
  if (!error.empty()) {
    // The list shows no rows rather than a part of them as all.
    ui::logLine("Customer search: " + error);
    ui::VQ_MSGBOX(error, {}, this);
  }
  return *this;
}

// Rows with fewer than four values are dropped, since the fourth decides the prefix. The prefix
// goes only into aCust, so a locked customer still sorts by the bare name in aSort. The rows keep
// the order of the read.
void SearchCust::refill(const std::vector<std::vector<Value>>& rows) {
  aCust.clear();
  aSort.clear();
  for (const std::vector<Value>& row : rows) {
    if (row.size() < 4) continue;
    aSort.push_back({row[0], row[1], row[2]});
    const std::string type = allTrim(row[3].text());
    const std::string prefix = type == "X" ? "(Locked) " : type == "I" ? "(Inactive) " : "";
    aCust.push_back({display(row[0]), prefix + display(row[1]), display(row[2])});
  }
  if (aCust.empty()) {
    aCust = {{"", "", ""}};
    aSort = {{Value(""), Value(""), Value("")}};
  }
  showRows();
}

void SearchCust::showRows() {
  if (!oBrow) return;
  oBrow->aData.clear();
  for (const auto& row : aCust) {
    ui::browse::Row r;
    for (const std::string& t : row) r.emplace_back(t);
    oBrow->aData.push_back(std::move(r));
  }
  oBrow->model()->reset();
  oBrow->refreshAll();
}

bool SearchCust::chooseCust() {
  const int row = oBrow ? oBrow->nPointer : 0;
  if (row < 1 || row > static_cast<int>(aCust.size())) return false;
  const std::string number = allTrim(aCust[row - 1][0]);
  if (number.empty()) return false;
  // The number goes out padded to 10 characters, so "4711" gets six leading spaces; a longer one
  // passes unchanged. The taker runs before the close is posted.
  if (oDlg)
    oDlg(number.size() >= 10 ? number : platform::space(static_cast<int>(10 - number.size())) + number);
  ui::post(this, ui::ev::Close);
  return true;
}

// Unlike chooseCust this closes the window even without a valid row; nID then keeps its value, 0
// at first.
void SearchCust::chooseMeasure() {
  const int row = oBrow ? oBrow->nPointer : 0;
  if (row >= 1 && row <= static_cast<int>(aID.size())) nID = aID[row - 1];
  ui::post(this, ui::ev::Close);
}

SearchCust& SearchCust::setSort(int column) {
  // The same column again flips the direction, another one starts ascending. This is stored even
  // when there are too few rows to sort.
  if (column == nSort) {
    cSort = cSort == "D" ? "A" : "D";
  } else {
    nSort = column;
    cSort = "A";
  }
  if (aCust.size() < 2) return *this;
  std::vector<util::SortKey> keys;
  for (std::size_t c : keyColumns(cType, column)) keys.push_back({c, cSort == "D"});
  platform::Array table;
  for (const auto& row : aSort) {
    auto r = std::make_shared<platform::Array>(row);
    table.push_back(Value(r));
  }
  std::vector<double> permutation;
  // If the sort fails the lists stay as they were, since only the temporary table has been
  // touched.
  if (!util::ASORTALL(table, keys, &permutation)) return *this;
  // Copies, because the loop overwrites the lists it reads from. permutation holds old positions
  // from 1: with {3, 1, 2} the new first row is the old third, cust[2].
  const TextRows cust = aCust;
  const std::vector<Value> ids = aID;
  for (std::size_t p = 0; p < permutation.size(); ++p) {
    const auto old = static_cast<std::size_t>(permutation[p]) - 1;
    aSort[p] = *table[p].array();
    aCust[p] = cust[old];
    if (old < ids.size() && p < aID.size()) aID[p] = ids[old];
  }
  showRows();
  return *this;
}

void SearchCustomer(QWidget*, NumberTaker takeNumber, const std::string& type, TextRows* rows,
                    std::vector<Value>* ids, Value* chosenId, std::vector<std::vector<Value>>* sortRows,
                    const std::string& address) {
  const ui::Size size{673, 570};
  // Both widgets are held by guarded pointers, because either may be destroyed while the modal
  // loop runs.
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  auto* window = new SearchCust(nullptr, ui::VQ_CENTERWINDOW(size), size);
  QPointer<SearchCust> alive(window);
  window->oDlg = std::move(takeNumber);
  window->cType = type;
  if (rows) window->aCust = *rows;
  if (ids) window->aID = *ids;
  if (sortRows) window->aSort = *sortRows;
  window->cAdress = address;
  window->create();
  ui::setModal(window, true);
  window->CustName->setFocus();
  window->show();
  window->activateWindow();
  // Looked up only after create(), which makes the bar; a button that isn't found is left out.
  if (auto* choose = ui::publicControl<ui::XG_DesignButton>("oB_SearchCust01"))
    choose->setCodeBlock([window] {
      if (window->measurementMode())
        window->chooseMeasure();
      else
        window->chooseCust();
    });
  if (auto* close = ui::publicControl<ui::XG_DesignButton>("oB_SearchCust02"))
    close->setCodeBlock([window] {
      // Overrides an earlier choice, so the caller reads 0 as no choice.
      window->nID = Value(0.0);
      ui::post(window, ui::ev::Close);
    });
  ui::onClose(window, [] {});
  ui::runModalLoop(window, ui::PubExit::Ignored);
  if (alive) {
    // Take the results out before the window is deleted below. Customer mode returns nothing
    // through the lists; its number has gone to oDlg.
    if (chosenId) *chosenId = window->nID;
    if (window->measurementMode()) {
      if (rows) *rows = window->aCust;
      if (ids) *ids = window->aID;
      if (sortRows) *sortRows = window->aSort;
    }
    ui::setModal(window, false);
    delete window;
  } else if (chosenId) {
    *chosenId = Value(0.0);
  }
  if (hadFocus) hadFocus->setFocus();
}

void registerSearchCustFunctions(platform::FunctionRegistry& r) {
  r.bind("SearchCustomer",
         [](const std::string& type, platform::Array& rows, platform::Array& ids, Value* chosen,
            platform::Array& sortRows) {
           TextRows text;
           // The conversion keeps one entry for each input row, with an empty one where the row is
           // no array, so that rows, ids and sortRows stay aligned by position.
           for (const Value& row : rows) {
             std::vector<std::string> t;
             if (row.isArray())
               for (const Value& v : *row.array()) t.push_back(v.text());
             text.push_back(std::move(t));
           }
           std::vector<Value> id(ids.begin(), ids.end());
           std::vector<std::vector<Value>> sort;
           for (const Value& row : sortRows)
             sort.push_back(row.isArray() ? std::vector<Value>(row.array()->begin(), row.array()->end())
                                          : std::vector<Value>{});
           Value answer(0.0);
           SearchCustomer(nullptr, {}, type, &text, &id, &answer, &sort);
           *chosen = answer;
           // The caller's lists in the order last shown.
           rows.clear();
           // rows itself is the caller's array, but its elements are replaced by newly made
           // arrays, with every value turned into text.
           for (const auto& t : text) {
             auto a = std::make_shared<platform::Array>();
             for (const std::string& v : t) a->push_back(Value(v));
             rows.push_back(Value(a));
           }
           ids.assign(id.begin(), id.end());
           sortRows.clear();
           for (const auto& s : sort) sortRows.push_back(Value(std::make_shared<platform::Array>(s)));
         },
         {"cType", "aRows", "aID", "nID", "aSort"});
}

}  // namespace orv::windows::customer

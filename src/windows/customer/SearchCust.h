#pragma once
// The customer search window: picks one customer of the customer table
// (type-ahead by name and, with SQL, by number) or one measurement of a
// device's list. SearchCustomer opens it modally and returns when a choice
// is made or the window is closed.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"
#include "windows/customer/_SEARCHCUST.h"

namespace orv::platform {
class FunctionRegistry;
}
namespace orv::ui {
class VQ_Controlbar;
}
namespace orv::ui::browse {
class XG_ArrBrowse;
}

namespace orv::windows::customer {

using TextRows = std::vector<std::vector<std::string>>;

// Receives the chosen customer number, right-aligned in 10 characters.
using NumberTaker = std::function<void(const std::string&)>;

class SearchCust : public _SEARCHCUST {
  Q_OBJECT
 public:
  SearchCust(QWidget* owner, ui::Pos pos = kDefaultPos, ui::Size size = kDefaultSize, bool visible = false);

  // Builds the list: columns by mode, the bar, the first read and the first sort.
  SearchCust& create();
  // A key typed in a search field; start: the first full read.
  SearchCust& selectCust(int key, ui::XG_DesignSLE* field, bool start = false);
  bool chooseCust();
  void chooseMeasure();
  SearchCust& setSort(int column);

  bool measurementMode() const;
  // The customer table is in SQL (config::storageFor, Customers).
  static bool sqlAccess();

  TextRows aCust;
  std::vector<std::vector<platform::Value>> aSort;
  std::vector<platform::Value> aID;
  platform::Value nID = platform::Value(0.0);
  ui::browse::XG_ArrBrowse* oBrow = nullptr;
  ui::VQ_Controlbar* oControl = nullptr;
  NumberTaker oDlg;
  bool lSql = false;
  std::string cType;
  int nSort = 4;
  std::string cSort = "A";
  bool lAdress = false;
  std::string cAdress;
  bool lBranch = false;
  // The statement and values of the last SQL read (diagnostics and tests).
  std::string cLastStmt;
  std::vector<std::string> aLastValues;

 private:
  void refill(const std::vector<std::vector<platform::Value>>& rows);
  void showRows();
};

// Customer mode: takeNumber receives the chosen number. Measurement mode
// (type "ABERLUX", "KESTIVO", "LUDVANE", "FEROLANE"): rows, ids and sortRows
// are the caller's lists, left in the order last shown; chosenId receives the
// chosen row's identifier, 0 when the window was closed without a choice.
void SearchCustomer(QWidget* owner, NumberTaker takeNumber, const std::string& type = "",
                    TextRows* rows = nullptr, std::vector<platform::Value>* ids = nullptr,
                    platform::Value* chosenId = nullptr,
                    std::vector<std::vector<platform::Value>>* sortRows = nullptr,
                    const std::string& address = "");

// "SearchCustomer" by name for the consulting interface's measurement mode:
// type, rows, identifiers, @chosen identifier, sort rows (the arrays in place).
void registerSearchCustFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::windows::customer

#pragma once
// The type-ahead search field: a designed entry field that looks the typed
// text up while the user types (or on Enter) and shows the hits in a drop
// list below it. The lookup is the caller's SQL statement, whose "?" markers
// become bound values (the typed text never becomes statement text), or a
// key range of a DBF table object. Choosing a hit writes its text into the
// field, keeps its key and row, and posts the help request to the field.
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RecordValue.h"
#include "ui/controls/XG_DesignSLE.h"

namespace orv::data {
class DBF_Table;
class SQL_Select;
}  // namespace orv::data

namespace orv::ui {

class XG_DesignListBox;

class XG_DesignSearchSLE : public XG_DesignSLE {
  Q_OBJECT
 public:
  XG_DesignSearchSLE(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = true);
  ~XG_DesignSearchSLE() override;

  // True when hits are shown or nothing was to be searched.
  bool search();
  bool searchDBF();
  // Takes row index (from 1) of the hits; 0: the list's selected line.
  void select(int index = 0);
  bool listOpen() const { return lOpen; }

  // The statement with its markers and the values for them, as they go to
  // the server. Tests and diagnostics read it.
  struct Bound {
    std::string statement;
    std::vector<data::RecordValue> values;
  };
  // A "?" stands for the search value; one inside a quoted pattern ('?%')
  // stands for the pattern with the value in its place.
  static Bound bindSearch(const std::string& statement, const std::string& value);

  // Runs a bound statement; the program-wide connection's by default.
  std::function<data::RecordRows(const Bound&, long maxRows)> fetch;

  QPointer<XG_DesignListBox> oSearchBox;
  QWidget* oParent = nullptr;
  int nBoxWidth = 200;
  std::string cStmt;
  std::string cSearch;
  std::string cSearchType;
  std::string cField;
  int nMaxItem = 20;
  std::vector<int> aExtract{0, 0};
  std::string cType = "C";
  std::string cSearchDate;
  bool lSearchBox = false;
  bool lMessage = true;
  bool lOpen = false;
  data::RecordRows aSearch;
  bool lKeySearch = true;
  // DBF: the table object searched by its current order, the fixed start of
  // the key, the fields shown and the field that is key and text of a hit.
  // Without a table object the program-wide table of cAlias is searched
  // (the "oT_" objects), looked up at each search since it may be reopened.
  data::DBF_Table* oTable = nullptr;
  std::string cAlias;
  int nOrder = 1;  // the index whose keys are searched
  std::string cPreFix;
  std::vector<std::string> aField;
  std::vector<std::string> aIndField;
  std::string cFieldSel;
  std::vector<int> aTabStop;
  data::RecordValue cSelected;
  data::RecordRow aSelected;
  // Why the last DBF search could not read its hits to the end, in the
  // user's words (shown in a box then, with no hits); empty when it could.
  std::string cError;

 protected:
  bool event(QEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void closeList();
  // Takes the first hit when the focus leaves field and list without a choice.
  void killInputFocus();
  bool showHits(const std::vector<std::string>& lines);
  void take(const data::RecordRow& row);
  bool keyboard(int key);
  std::unique_ptr<data::SQL_Select> oSelect;
  ui::Pos notedPos_;
  ui::Size notedSize_;
};

}  // namespace orv::ui

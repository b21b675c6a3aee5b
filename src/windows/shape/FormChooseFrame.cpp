#include "windows/shape/FormChooseFrame.h"

#include <memory>

#include "config/LanguageText.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlBound.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/LayoutTable.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowValue.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/shape/Form.h"

namespace orv::windows::shape {
namespace {

using ui::ControlRow;
using ui::Family;
using ui::browse::ColumnDescr;

constexpr const char* kBar = "FRAMESEARCH";
constexpr long kMaxRows = 500;

// clang-format off
constexpr ControlRow kRows[] = {
    ControlRow("cSearch", Family::Static).at(10, 640).size(120, 24).text(7031),
    ControlRow("SearchText", Family::Entry).at(135, 640).size(300, 24).max(30).tab(),
    ControlRow("Browser", Family::LineFrame).at(10, 10).size(880, 620),
};
// clang-format on

// The typed text as a LIKE pattern that finds it anywhere: its own wildcard
// characters match only themselves.
std::string containing(const std::string& text) {
  std::string pattern = "%";
  for (char c : platform::allTrim(text)) {
    if (c == '!' || c == '%' || c == '_') pattern += '!';
    pattern += c;
  }
  return pattern + "%";
}

ui::XG_DesignButton* barButton(int n) {
  return ui::publicControl<ui::XG_DesignButton>(ui::VQ_Controlbar::buttonName(kBar, n));
}

}  // namespace

SALESFRAME::SALESFRAME(QWidget* parent, QWidget* /*owner*/, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("SALESFRAME");
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_SALESFRAME_CONTROLS(ORV_LAYOUT_BIND)
}

ui::LayoutTable SALESFRAME::controlTable() { return kRows; }

data::SqlBound SALESFRAME::searchStatement(const std::string& text, bool frameItems) {
  const std::string pattern = containing(text);
  if (frameItems)
    return data::SqlBound(
        "SELECT ItemNumb, FrameNumb, Descr FROM sales_item"
        " WHERE ItemNumb LIKE ? ESCAPE '!' OR Descr LIKE ? ESCAPE '!' ORDER BY ItemNumb",
        {pattern, pattern});
  return data::SqlBound(
      "SELECT FrameNo, FSupplier, FReference, ModelText, ColorText FROM sales_frame"
      " WHERE FrameNo LIKE ? ESCAPE '!' OR FReference LIKE ? ESCAPE '!' OR ModelText LIKE ? ESCAPE '!'"
      " ORDER BY FReference, FrameNo",
      {pattern, pattern, pattern});
}

SALESFRAME& SALESFRAME::create() {
  ui::createGeneratedLayout(this, layout_);
  const ui::Size area = ui::currentSize(this);
  oControl = new ui::VQ_Controlbar(this, {area.w - 99, -1}, {100, area.h + 2}, kBar);
  oControl->show();

  oBrow = new ui::browse::XG_ArrBrowse(Browser, nullptr, {0, 0}, ui::currentSize(Browser));
  oBrow->setObjectName("oBrow");
  oBrow->lMulti = false;
  std::vector<ColumnDescr> columns;
  if (lFramItem)
    columns = {{config::text(12085), 200, "L", {}},
               {config::text(12084), 200, "L", {}},
               {config::text(12086), 460, "L", {}}};
  else
    columns = {{config::text(12084), 180, "L", {}},
               {config::text(12087), 90, "L", {}},
               {config::text(12088), 250, "L", {}},
               {config::text(12089), 170, "L", {}},
               {config::text(12090), 170, "L", {}}};
  oBrow->setColumn(columns);
  oBrow->create();
  oBrow->itemSelected = [this](ui::browse::CellPos) { Take(); };
  oBrow->show();

  ui::onKeyboard(SearchText, [this](int key) {
    if (key == ui::kKeyEnter) Search();
  });
  if (ui::XG_DesignButton* take = barButton(1)) take->setCodeBlock([this] { Take(); });
  Search();
  return *this;
}

bool SALESFRAME::Search() {
  const std::shared_ptr<data::SQL_Connection> connection = pub().oSQLConnection;
  aNumber.clear();
  ui::browse::Rows rows;
  if (!connection) {
    platform::runtimeLog("Frame search: no SQL connection; the frame catalogue is not listed");
  } else {
    const data::SqlBound statement = searchStatement(SearchText->getData(), lFramItem);
    data::SQL_Select select(connection);
    for (const data::RecordRow& found :
         select.fetchArray(statement.text(), kMaxRows, true, false, statement.params())) {
      ui::browse::Row row;
      for (const data::RecordValue& cell : found) row.emplace_back(platform::allTrim(cell.text()));
      aNumber.push_back(found.empty() ? std::string() : platform::allTrim(found.front().text()));
      rows.push_back(std::move(row));
    }
  }
  if (rows.empty()) rows.emplace_back(oBrow->aColumn.size(), platform::Value(" "));
  oBrow->aData = std::move(rows);
  oBrow->lEmpty = aNumber.empty();
  oBrow->nPointer = 1;
  oBrow->model()->reset();
  return connection != nullptr;
}

void SALESFRAME::Take() {
  const int row = oBrow ? oBrow->nPointer : 0;
  if (row < 1 || row > static_cast<int>(aNumber.size()) || !oSalesFrameMain) return;
  oSalesFrameMain->cFrameNumb = aNumber[row - 1];
  oSalesFrameMain->lExit = true;
  ui::post(window(), ui::ev::Close);
}

const platform::ClassInfo& salesFrameClass() {
  static const platform::ClassInfo info =
      ui::WindowClass<SALESFRAME>("SALESFRAME")
          .member("lFramItem", [](const SALESFRAME& p) { return platform::Value(p.lFramItem); })
          .build();
  return info;
}

}  // namespace orv::windows::shape

#include "windows/shape/FormChooseFrame.h"

#include <memory>

#include "config/LanguageText.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "shape/records/FrameListSql.h"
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
  const auto found = orv::shape::records::searchSalesFrames(SearchText->getData(), lFramItem, kMaxRows);
  aNumber.clear();
  ui::browse::Rows rows;
  if (!found) {
    platform::runtimeLog("Frame search: no SQL connection; the frame catalogue is not listed");
  } else {
    for (const std::vector<std::string>& texts : *found) {
      rows.emplace_back(texts.begin(), texts.end());
      aNumber.push_back(texts.empty() ? std::string() : texts.front());
    }
  }
  if (rows.empty()) rows.emplace_back(oBrow->aColumn.size(), platform::Value(" "));
  oBrow->aData = std::move(rows);
  oBrow->lEmpty = aNumber.empty();
  oBrow->nPointer = 1;
  oBrow->model()->reset();
  return found.has_value();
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

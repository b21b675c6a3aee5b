// The page object: the settings read once when it is made, the row lists
// and the operations the catalogue reading and the taking of a frame fill.
#include "windows/shape/Frame.h"

#include <cmath>

#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/FrameCls.h"
#include "shape/records/FrameListSql.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "ui/Actions.h"
#include "ui/ScreenSpace.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/drawing/Graphic.h"
#include "util/sql/FrameSuppliers.h"

namespace orv::windows::shape {

int rowsPerPage(std::string_view text) {
  // The value is worked on as a double because ROWPAGE is free text and may hold no number or one
  // beyond the range of int.
  const double n = platform::leadingNumber(text);
  // The finite test keeps NaN and infinity from the cast below, where the conversion would be
  // undefined. A value such as 0.5 gives 500 as well, since its whole part would be 0.
  if (!std::isfinite(n) || n < 1) return 500;
  // The cap keeps the cast inside int: 3000000000 becomes 1000000000, while 12.9 becomes 12.
  return n >= 1e9 ? 1000000000 : static_cast<int>(n);
}

void hideControls(std::initializer_list<QWidget*> controls) {
  for (QWidget* c : controls) {
    // QWidget::hide is not virtual, so the cast is needed to reach a hide declared by the box or
    // button itself. A null entry fails both casts and is dropped by the last test.
    if (auto* box = qobject_cast<ui::XG_DesignRadioBox*>(c))
      box->hide();
    else if (auto* button = qobject_cast<ui::XG_DesignTextButton*>(c))
      button->hide();
    else if (c)
      c->hide();
  }
}

void shiftControls(std::initializer_list<QWidget*> controls, ui::Pos by) {
  for (QWidget* c : controls) {
    if (!c) continue;
    // setPos wants the target and SHIFTFIELD the offset, so the position is read first: a box at
    // {32, 148} moved by {-4, 200} is set to {28, 348}.
    const ui::Pos at = ui::currentPos(c);
    if (auto* box = qobject_cast<ui::XG_DesignRadioBox*>(c))
      box->setPos({at.x + by.x, at.y + by.y});
    else
      ui::SHIFTFIELD(c, by);
  }
}

bool hasSelectionPanel(std::string_view edition) {
  return config::Edition({}, std::string(edition), {}).hasFrameChoicePanel();
}

bool alwaysShowsPicture(std::string_view edition) {
  return config::Edition({}, std::string(edition), {}).alwaysShowsFramePicture();
}

Frame::Frame(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : _FRAME(parent, owner, pos, size, visible) {
  init();
}

// Defined here because the header only forward-declares Graphic, and the unique_ptr members need
// the complete type to delete it.
Frame::~Frame() = default;

void Frame::init() {
  const config::Settings lens = config::lensSettings();
  // Set first, as editionWith and alwaysShowsPicture below read progType.
  progType = config::edition(lens).configuration();
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
  oFrame = orv::shape::records::FrameCls::create();
  oFormFrame = orv::shape::records::FrameCls::create();
  oTracerConvert = std::make_shared<orv::shape::tracer::VQ_TracerConvert>();
  lFrame = lFilter = lLoadAdd = false;
  lEmpty = true;
  lSql = config::storageFor(config::StoragePurpose::Frames) == config::StorageMode::Sql;
  if (lSql) {
    // oSelect exists only when lSql is set; code that uses it must test one of the two.
    oSelect = std::make_unique<orv::shape::records::FrameListSql>();
    aSuppName = util::sql::LOADFSUPPLIER();
  } else {
    const std::string section = editionWith().framesByCollection() ? "COLLECTION" : "FSUPPLIER";
    const config::Settings frames = config::frameSettings();
    // Short rows are padded: a row holding just a code gives that code with an empty name. An
    // empty list is logged and the page still opens.
    for (const std::vector<std::string>& row : frames.components(section, "ITEM"))
      aSuppName.emplace_back(row.empty() ? "" : row[0], row.size() > 1 ? row[1] : "");
    if (aSuppName.empty()) ui::logLine("Frame page: FRAME.INI has no supplier names in section " + section);
  }
  lPaging = false;
  nRowPage = rowsPerPage(lens.text("SELECTION", "ROWPAGE", "500"));
  cFilter.clear();
  cItemNumb.clear();
  cFrType.clear();
  cReplace = "N";
  cSelType = "C";
  aAddForm.clear();
  lShowPicture = lens.logical("FRAME", "SHOWPICTURE", false) || alwaysShowsPicture(progType);
}

bool Frame::replacementChosen() const { return lReplace && lReplace->getData(); }

QString Frame::frameCategory() const {
  return CBCategorie ? ui::toQString(CBCategorie->getKey().text()) : QString();
}

// The catalogue reading, the list filling, sorting and search, and the
// taking, loading and saving of a frame are built on these.
void Frame::changeFilter() {
  lFilter = !lFilter;
  fillBrowser();
}
void Frame::changeFilter(bool on) {
  // An unchanged state returns early, which spares a refill of the list.
  if (on == lFilter) return;
  lFilter = on;
  fillBrowser();
}
std::function<void()> Frame::setColSort(int column) {
  // The column counts from 1. The function holds the bare this pointer and must not outlive the
  // page.
  return [this, column] { setSort(column); };
}

PageOperations* makeFramePage(QWidget* parent, ui::Pos pos, ui::Size size) {
  // The page comes back hidden and without its list and shape drawing, which createPage adds.
  return new Frame(parent, nullptr, pos, size, false);
}

}  // namespace orv::windows::shape

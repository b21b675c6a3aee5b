/*
 * Shows a modal window that pages through the records of the "Frame" table, fifteen at a time, and
 * copies a chosen one into the order of the shape page held in oOrderDlg. LoadFrame() fills aFrame
 * and the thumbnails, then LoadInformation() marks one row and sets nForm, the position that
 * LoadForm() and DeleteForm() work on. oOrderDlg has to be set before create(), which looks at
 * that page's record to decide whether saving is offered. Saving and deleting end in
 * LoadFrame("R"), so that aFrame and the screen follow the changed table.
 */
#include "windows/shape/FormManager.h"

#include <QApplication>
#include <utility>

#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "data/dbf/DBF_Table.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/records/Form_Header.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "tables/DbfTables.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/ScreenSpace.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/WindowValue.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/dialogs/DataDlg.h"
#include "ui/drawing/Graphic.h"
#include "windows/shape/OrderPage.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {

namespace geo = orv::shape::geometry;
using platform::Array;
using platform::Value;

namespace {

// Given to the bar when it is built and to buttonName() when a button is looked up; the two must
// agree or barButton() finds nothing.
constexpr const char* kBar = "FORMMANAGER";
constexpr int kTextTooLong = 97016, kTextNotStored = 97017, kTextNotDeleted = 97018, kTextExported = 97019;

// With a code page set the program's own font objects carry its characters.
QFont programFont(ui::PubFont pub, const char* compound) {
  return orv::pub().nPubCodePage > 0 ? ui::pubFont(pub) : ui::fontFromCompoundName(compound);
}

// The search and the save both take this value, so they work with the same edition.
std::string edition() { return config::edition().configurationOrTypeIfMissing(); }

// Flattens each hole to seven numbers for DrawAllDrillHoles(). Only the position tells them apart,
// so the order start, end, diameter, depth, thickness must stay.
std::vector<std::vector<double>> drawn(const geo::DrillList& holes) {
  std::vector<std::vector<double>> out;
  for (const geo::DrillHole& h : holes)
    out.push_back({h.startX, h.startY, h.endX, h.endY, h.diameter, h.depth, h.thickness});
  return out;
}

// A blank drill text skips the decoder and gives nothing; the callers then pass a null list and
// the outline is drawn without holes.
std::optional<geo::DrillPair> holesOf(const LibraryRow& row) {
  if (platform::allTrim(row.drill).empty()) return std::nullopt;
  return geo::DECODEDRILLHOLE(row.drill, "B", "VCA").pair;
}

// aTrcData is read as a list of pairs, right value first: pairValue(c, 2, 1) is the left value of
// entry 2, shown in cCircL. A missing entry, a short pair or a value that is no number gives 0, so
// callers need no checks of their own.
double pairValue(const orv::shape::tracer::VQ_TracerConvert& c, size_t entry, size_t side) {
  if (!c.aTrcData || c.aTrcData->size() <= entry) return 0;
  const Value& pair = (*c.aTrcData)[entry];
  if (!pair.isArray() || pair.array()->size() <= side || !(*pair.array())[side].isNumber()) return 0;
  return (*pair.array())[side].number();
}

// The graphics are reused from row to row, so the old picture is cleared before the new outline is
// drawn. A null list and an empty one both mean no holes, and the shape may be an empty Value when
// the converter has no trace for that side.
void drawShape(ui::drawing::Graphic& g, const Value& shape, const char* side, const geo::DrillList* holes) {
  g.SetShape(shape, side);
  g.clear("B");
  g.DrawShape();
  g.DrawDetail(Value());
  if (holes && !holes->empty()) g.DrawAllDrillHoles(drawn(*holes));
}

}  // namespace

// Prepares only what does not depend on the order: fonts, captions, settings and the table. The
// bar, the drawings and the first page follow in create(), which needs oOrderDlg. The parent
// argument is ignored; the owner goes to the layout class.
FormManager::FormManager(QWidget* /*parent: the desktop*/, QWidget* owner, ui::Pos pos, ui::Size size,
                         bool visible)
    : _FORMMANAGER(owner, pos, size, visible) {
  setObjectName("FormManager");
  setWindowIcon(ui::icon(ui::kIconProgram));
  ui::setCaption(this, ui::langText(10126));
  // Buttons and double clicks that end the window post ui::ev::Close instead of calling
  // CloseForm() themselves; this is where that event is tied to the clean-up.
  ui::onClose(this, [this] { CloseForm(); });
  for (QLabel* value : {cTracerTyp, cModel, cBoxR, cBoxL, cCircR, cCircL, cDbl})
    value->setFont(programFont(ui::PubFont::Arial8Fett, "8.Arial Fett"));
  for (QLabel* label : {oTracerTyp, oModel, oDBL, oCirc, cRight, cLeft})
    label->setFont(programFont(ui::PubFont::Arial8, "8.Arial"));
  // The tracer table only; the thread is never started.
  aTracer = orv::shape::device::VQ_TracerThread().GetAllTracer();
  const config::Settings lens = config::lensSettings();
  // lHandleFrame goes to both saveToLibrary() and loadFromLibrary(), lStoreFormNo only to the
  // load.
  lHandleFrame = lens.logical("FORMMANAGER", "HANDLEFRAME", false);
  lStoreFormNo = lens.logical("FORMMANAGER", "STOREFORMNO", false);
  oT_Frame = tables::dbfTable("Frame");
}

FormManager::~FormManager() = default;

// Unwraps oOrderDlg in two steps, first to the window wrapper and then to the page interface. The
// result is null when nothing was set or the window is of another kind, so callers test it before
// asking for the order.
PageOperations* FormManager::page() const {
  if (!oOrderDlg.isObject()) return nullptr;
  const auto* value = dynamic_cast<const ui::WindowValue*>(oOrderDlg.object().get());
  return value ? dynamic_cast<PageOperations*>(value->window()) : nullptr;
}

// Buttons count from 1: save, load, delete, close, export, search. The result can be null, which
// is why each use tests it.
ui::XG_DesignButton* FormManager::barButton(int n) const {
  return ui::findControl<ui::XG_DesignButton>(this, ui::VQ_Controlbar::buttonName(kBar, n));
}

// Positions count from 1 while aFrame.rows and aGraphic count from 0, so thumbnail 1 shows
// rows[0]. Position 0 gives null, which LoadInformation() relies on when nothing is selected yet.
ui::XG_DesignThumbnail* FormManager::thumbnail(int n) const {
  ui::XG_DesignThumbnail* const all[kLibraryPage] = {
      Picture_1, Picture_2,  Picture_3,  Picture_4,  Picture_5,  Picture_6,  Picture_7, Picture_8,
      Picture_9, Picture_10, Picture_11, Picture_12, Picture_13, Picture_14, Picture_15};
  return n >= 1 && n <= kLibraryPage ? all[n - 1] : nullptr;
}

// Builds a drawing that fills the given area, with its origin in the middle: an area of 136 by 160
// gets the centre 68, 80. Each drawing has a ScreenSpace of its own, and spaces_ keeps a reference
// to it for the life of the window.
std::unique_ptr<ui::drawing::Graphic> FormManager::makeGraphic(QWidget* area, ui::Size size,
                                                               const char* side) {
  const config::Settings shell = config::shellSettings();
  auto space = std::make_shared<ui::ScreenSpace>(area);
  spaces_.push_back(space);
  auto g = std::make_unique<ui::drawing::Graphic>();
  g->oPS = space;
  g->useShapeColours();
  g->lFill = true;
  g->cSide = side;
  g->aSize = {static_cast<double>(size.w), static_cast<double>(size.h)};
  g->aCenter = ui::PagePoint{size.w / 2.0, size.h / 2.0};
  g->create();
  ui::drawing::Graphic* raw = g.get();
  // The handler holds a bare pointer, so the caller must keep the returned Graphic for as long as
  // the area can still be painted.
  ui::onPaint(area, [raw] { raw->repaint(); });
  return g;
}

// The order of the steps matters: LoadFrame() switches buttons of the bar and draws into aGraphic,
// oGraphicR and oGraphicL, so the bar and all the drawings must exist before it runs.
FormManager& FormManager::create() {
  _FORMMANAGER::create();
  ui::setModal(this, true);
  ui::setBackground(oWin, ui::clr::Background);
  // The page buttons show their bitmaps (normal, focused, disabled) instead of the layout's captions.
  const std::pair<ui::XG_DesignButton*, int> pages[] = {
      {oButtonTop, 140}, {oButtonBottom, 143}, {oButtonUp, 146}, {oButtonDown, 149}};
  // Each button takes three consecutive bitmaps; oButtonTop, for one, uses 140, 141 and 142.
  for (auto [button, first] : pages)
    if (button) button->setGraphic(first, first + 1, first + 2);
  oButtonTop->setCodeBlock([this] { LoadFrame("F"); });
  oButtonUp->setCodeBlock([this] { LoadFrame("P"); });
  oButtonDown->setCodeBlock([this] { LoadFrame("N"); });
  oButtonBottom->setCodeBlock([this] { LoadFrame("L"); });

  const ui::Size area = ui::drawingArea(oWin);
  // The line under the thumbnails ends where the bar begins.
  ui::setSize(cSpacer1, {area.w - 99, 1});
  // The bar reaches one pixel past the drawing area at the right, top and bottom: 100 wide from w
  // - 99 ends at w + 1, and h + 2 high from -1 ends at h + 1.
  oBar = new ui::VQ_Controlbar(oWin, {area.w - 99, -1}, {100, area.h + 2}, kBar);
  oBar->setObjectName("oBar");
  oBar->createButtons();
  oBar->show();
  const PageOperations* shapePage = page();
  // Saving is offered only for a record with lForm set. The flag is read once, here; paging and
  // selecting do not touch this button.
  const auto record = shapePage && shapePage->oOrderDlg ? shapePage->oOrderDlg->shapeRecord() : nullptr;
  if (ui::XG_DesignButton* save = barButton(1)) {
    save->setCodeBlock([this] { SaveForm(); });
    if (record && record->lForm)
      save->enable();
    else
      save->disable();
  }
  if (ui::XG_DesignButton* load = barButton(2))
    load->setCodeBlock([this] {
      LoadForm();
      ui::post(this, ui::ev::Close);
    });
  if (ui::XG_DesignButton* remove = barButton(3)) remove->setCodeBlock([this] { DeleteForm(); });
  if (ui::XG_DesignButton* close = barButton(4))
    close->setCodeBlock([this] { ui::post(this, ui::ev::Close); });
  if (ui::XG_DesignButton* exportAll = barButton(5)) exportAll->setCodeBlock([this] { ExportForm(); });
  if (ui::XG_DesignButton* search = barButton(6)) search->setCodeBlock([this] { SearchForm(); });

  const ui::Size tile = ui::currentSize(Picture_1);
  oGraphicR = makeGraphic(cShapeR, tile, "R");
  oGraphicL = makeGraphic(cShapeL, tile, "L");
  for (int n = 1; n <= kLibraryPage; ++n) {
    ui::XG_DesignThumbnail* t = thumbnail(n);
    t->oText->setFont(programFont(ui::PubFont::Arial10Fett, "10.Arial Fett"));
    // One click selects, a double click also loads and closes. The position is bound, not the row,
    // so the action applies to whatever the page shows there when it is clicked.
    t->setCodeBlock("lbClick", CreateCodeBlock("INFO", n));
    t->setCodeBlock("lbDblClick", CreateCodeBlock("LOAD", n));
    aGraphic[n - 1] = makeGraphic(t, ui::currentSize(t), "R");
  }
  LoadFrame("F");
  // Must be read before the window is shown and activated, or it would no longer name the widget
  // to return to.
  hadFocus_ = QApplication::focusWidget();
  show();
  activateWindow();
  setFocus();
  return *this;
}

// "NONE" is neither of the modes setFilter() knows, so the call just clears. It is needed because
// the filter sits on the table and not on the window. deleteLater() keeps the object alive until
// control is back in the event loop, so the close handler running on it can finish.
void FormManager::CloseForm() {
  setFilter("NONE");
  hide();
  ui::setModal(this, false);
  if (hadFocus_) hadFocus_->setFocus();
  deleteLater();
}

// An empty mode counts as "MGMT", and a mode other than "SEND" or "MGMT" leaves the table
// unfiltered, since the old filter is cleared first. FTYPE is trimmed before the comparison, so a
// record holding "S " is shown for "SEND" and hidden for "MGMT". cFilter keeps the condition as
// text, empty when there is none.
void FormManager::setFilter(const std::string& mode) {
  cMode = mode.empty() ? "MGMT" : mode;
  cFilter.clear();
  if (!oT_Frame) return;
  oT_Frame->clearFilter();
  const auto kind = [](const data::RecordObject& r) { return platform::allTrim(r.get("FTYPE").text()); };
  if (cMode == "SEND") {
    oT_Frame->setFilter([kind](const data::RecordObject& r) { return kind(r) == "S"; }, "FTYPE = S");
    cFilter = "FTYPE = S";
  } else if (cMode == "MGMT") {
    oT_Frame->setFilter([kind](const data::RecordObject& r) { return kind(r) != "S"; }, "FTYPE <> S");
    cFilter = "FTYPE <> S";
  }
}

// Replaces aFrame as a whole, so references to its rows end here. An error is reported, but the
// method goes on with whatever rows came back, and without a table it shows an empty page.
void FormManager::LoadFrame(const std::string& direction) {
  aFrame = oT_Frame ? loadLibraryPage(*oT_Frame, direction, aFrame.nTop) : LibraryPage{};
  if (!aFrame.error.empty()) ui::VQ_MSGBOX(aFrame.error, {}, this);
  oButtonTop->enable();
  oButtonUp->enable();
  oButtonDown->enable();
  oButtonBottom->enable();
  // The two ends are tested separately, so a page with both flags set leaves all four buttons
  // disabled.
  if (aFrame.atBegin) oButtonTop->disable(), oButtonUp->disable();
  if (aFrame.atEnd) oButtonDown->disable(), oButtonBottom->disable();
  for (int n = 1; n <= kLibraryPage; ++n) {
    ui::XG_DesignThumbnail* t = thumbnail(n);
    t->setMarked(false);
    // With 4 rows, positions 5 to 15 are hidden and skipped, which keeps rows[n - 1] below in
    // range.
    if (n > static_cast<int>(aFrame.rows.size())) {
      t->hide();
      continue;
    }
    const LibraryRow& row = aFrame.rows[n - 1];
    Array right, left;
    // LoadInformation() reads its traces from this same converter and does not convert again. The
    // thumbnail uses only the right outline.
    row.converter->Convert("ARR", "0", 360, right, left);
    const std::optional<geo::DrillPair> holes = holesOf(row);
    drawShape(*aGraphic[n - 1], Value::newArray(right), "R", holes ? &holes->right : nullptr);
    ui::setCaption(t->oText, platform::allTrim(row.reference));
    t->show();
  }
  // The loop has removed the marks and the old position belongs to the previous page, so the
  // selection starts from nothing.
  nForm = 0;
  if (!aFrame.rows.empty()) {
    LoadInformation(1);
    if (ui::XG_DesignButton* load = barButton(2)) load->enable();
  } else {
    // Position 0 is out of range, which blanks the detail texts; with no row there is nothing to
    // load or delete either.
    LoadInformation(0);
    for (int b : {2, 3})
      if (ui::XG_DesignButton* button = barButton(b)) button->disable();
  }
}

void FormManager::LoadInformation(int position) {
  if (position < 1 || position > static_cast<int>(aFrame.rows.size())) {
    for (QLabel* value : {cTracerTyp, cModel, cDbl, cBoxR, cCircR, cBoxL, cCircL}) ui::setCaption(value, "");
    return;
  }
  const LibraryRow& row = aFrame.rows[position - 1];
  // The old mark goes first because position may equal nForm: in the other order, a second click
  // on the same thumbnail would unmark it.
  if (ui::XG_DesignThumbnail* old = thumbnail(nForm)) old->setMarked(false);
  thumbnail(position)->setMarked(true);
  if (ui::XG_DesignButton* remove = barButton(3)) {
    // A row of type C cannot be deleted from the bar. The button is set anew for each selection,
    // as DeleteForm() does not look at the type itself.
    if (platform::allTrim(row.fType) == "C")
      remove->disable();
    else
      remove->enable();
  }
  nForm = position;
  const orv::shape::tracer::VQ_TracerConvert& c = *row.converter;
  const std::optional<geo::DrillPair> holes = holesOf(row);
  drawShape(*oGraphicR, c.aTrcR ? Value(c.aTrcR) : Value(), "R", holes ? &holes->right : nullptr);
  drawShape(*oGraphicL, c.aTrcL ? Value(c.aTrcL) : Value(), "L", holes ? &holes->left : nullptr);
  // The first table row whose code matches supplies the display name; a code that is not in the
  // table is shown as it is.
  std::string tracer = c.GetTracerTyp();
  if (aTracer.isArray())
    for (const Value& t : *aTracer.array())
      if (t.isArray() && t.array()->size() >= 2 && (*t.array())[0].isText() &&
          (*t.array())[0].text() == tracer && (*t.array())[1].isText()) {
        tracer = (*t.array())[1].text();
        break;
      }
  // Entries 0 and 1 are width and height: 50 and 30 come out as "50.0 / 30.0".
  const auto box = [&c](size_t side) {
    return platform::numberToText(pairValue(c, 0, side), 4, 1) + " / " +
           platform::numberToText(pairValue(c, 1, side), 4, 1);
  };
  ui::setCaption(cTracerTyp, tracer);
  ui::setCaption(cModel, platform::allTrim(row.reference));
  ui::setCaption(cDbl, platform::numberToText(row.dbl, 4, 1));
  ui::setCaption(cBoxR, box(0));
  ui::setCaption(cCircR, platform::numberToText(pairValue(c, 2, 0), 6, 2));
  ui::setCaption(cBoxL, box(1));
  ui::setCaption(cCircL, platform::numberToText(pairValue(c, 2, 1), 6, 2));
}

// The position is captured by value. "LOAD" and "INFO" leave the range check to LoadInformation()
// and LoadForm(), "PAINT" does its own. An unknown kind gives an empty std::function, which throws
// when it is called, so it must be tested first.
std::function<void()> FormManager::CreateCodeBlock(const std::string& kind, int n) {
  if (kind == "PAINT")
    return [this, n] {
      if (n >= 1 && n <= kLibraryPage && aGraphic[n - 1]) aGraphic[n - 1]->repaint();
    };
  if (kind == "LOAD")
    return [this, n] {
      LoadInformation(n);
      LoadForm();
      ui::post(this, ui::ev::Close);
    };
  if (kind == "INFO") return [this, n] { LoadInformation(n); };
  return {};
}

void FormManager::SearchForm() {
  if (!oT_Frame) return;
  auto* dlg = new ui::DataDlg(this);
  ui::setCaption(dlg, ui::langText(10152));
  const auto answer = dlg->getData("", "C", false);
  // An answer that holds no string is treated as an empty search text.
  const std::string text = std::holds_alternative<std::string>(answer) ? std::get<std::string>(answer) : "";
  std::string cutShort;
  // The result is a record number, with 0 for no match. The text in cutShort is shown whether or
  // not something was found.
  const long found = searchLibrary(*oT_Frame, edition(), text, &cutShort);
  if (!cutShort.empty()) ui::VQ_MSGBOX(cutShort, {}, this);
  if (found == 0) return;
  aFrame.nTop = found;
  LoadFrame("R");
  // LoadFrame() has selected the first row, and the match may stand elsewhere on the page, so it
  // is looked up by record number. If it is not there, the first row stays selected.
  for (size_t i = 0; i < aFrame.rows.size(); ++i)
    if (aFrame.rows[i].recNo == found) {
      LoadInformation(static_cast<int>(i) + 1);
      break;
    }
}

void FormManager::SaveForm() {
  const PageOperations* shapePage = page();
  const auto record = shapePage && shapePage->oOrderDlg ? shapePage->oOrderDlg->shapeRecord() : nullptr;
  if (!record || !oT_Frame) return;
  auto* dlg = new ui::DataDlg(this);
  ui::setCaption(dlg, ui::langText(6027));
  const auto answer = dlg->getData("", "C", false);
  const std::string reference =
      std::holds_alternative<std::string>(answer) ? std::get<std::string>(answer) : "";
  // Empty ends without a message, TooLong and Failed inform the user and leave the page as it is;
  // only Saved goes on to reload it.
  switch (saveToLibrary(*oT_Frame, *record, reference, edition(), lHandleFrame)) {
    case LibrarySave::Empty:
      return;
    case LibrarySave::TooLong:
      ui::VQ_MSGBOX(ui::langText(kTextTooLong), {}, this);
      return;
    case LibrarySave::Failed:
      ui::VQ_MSGBOX(ui::langText(kTextNotStored), {}, this);
      return;
    case LibrarySave::Saved:
      break;
  }
  LoadFrame("R");
}

void FormManager::LoadForm() {
  if (nForm < 1 || nForm > static_cast<int>(aFrame.rows.size())) return;
  PageOperations* shapePage = page();
  const auto record = shapePage && shapePage->oOrderDlg ? shapePage->oOrderDlg->shapeRecord() : nullptr;
  if (!record) return;
  // Writes into the order's own record and the page's cShapeId, so it has to come before
  // LoadData(), which makes the page show the new values.
  loadFromLibrary(aFrame.rows[nForm - 1], *record, lHandleFrame, lStoreFormNo, &shapePage->cShapeId);
  shapePage->LoadData(Value(false), false);
}

void FormManager::DeleteForm() {
  if (!oT_Frame || nForm < 1 || nForm > static_cast<int>(aFrame.rows.size())) return;
  // The reference points into aFrame and is valid only until LoadFrame("R") below replaces the
  // rows.
  const LibraryRow& row = aFrame.rows[nForm - 1];
  const std::string question = config::text(10024, {platform::allTrim(row.reference)});
  // The second button, No, is the default, so pressing Enter at once deletes nothing.
  if (ui::VQ_CONFIRMBOX(nullptr, question, ui::langText(7106), ui::kMbYesNo, ui::kMbIconQuestion,
                        ui::kMbDefButton2) != ui::kIdYes)
    return;
  if (!deleteFromLibrary(*oT_Frame, row.recNo)) {
    ui::VQ_MSGBOX(ui::langText(kTextNotDeleted), {}, this);
    return;
  }
  LoadFrame("R");
}

void FormManager::ExportForm() {
  if (!oT_Frame) return;
  const std::string folder = config::lensSettings().text("PATH", "EXPORT");
  const LibraryExport counts = exportLibrary(*oT_Frame, folder);
  if (!counts.error.empty()) return platform::showMessage(counts.error);
  std::string message = "Export abgeschlossen";
  // The counts are added only when something was skipped or failed; 12 written with 0 and 0 shows
  // the first line alone.
  if (counts.skipped > 0 || counts.failed > 0)
    message += "\r\n" + config::text(kTextExported,
                                     {config::LangParam::Named{"WRITTEN", std::to_string(counts.written)},
                                      config::LangParam::Named{"SKIPPED", std::to_string(counts.skipped)},
                                      config::LangParam::Named{"FAILED", std::to_string(counts.failed)}});
  platform::showMessage(message);
}

}  // namespace orv::windows::shape

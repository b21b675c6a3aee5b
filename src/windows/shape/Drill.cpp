// The page object: the settings read once when it is made, the hole lists
// and row controls it works on, and its end.
#include "windows/shape/Drill.h"

#include <algorithm>
#include <cmath>

#include "config/Settings.h"
#include "platform/Number.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ScreenSpace.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/drawing/Graphic.h"
#include "windows/shape/Form.h"

namespace orv::windows::shape {

namespace {

// The limits of a plausibility key; none when the key is absent.
std::vector<double> limits(const config::Settings& lens, std::string_view key) {
  // An absent key gives an empty list, and the number of values in a present one is not checked,
  // so test the size before indexing.
  if (!lens.has("PLAUSIBILITY", key)) return {};
  return lens.numbers("PLAUSIBILITY", key, ";");
}

}  // namespace

// n counts from 1 and must not be 0, since n - 1 would wrap. Field 8 of a seven-field hole gives
// 0, so older holes read as having no angles.
double holeField(const platform::Value& hole, size_t n) {
  if (!hole.isArray() || hole.array()->size() < n) return 0;
  return (*hole.array())[n - 1].number();
}

std::string coordinateText(double value) { return platform::numberToText(value, 6, 2); }
std::string sizeText(double value) { return platform::numberToText(value, 4, 2); }

Drill::Drill(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : _DRILL(parent, owner, pos, size, visible) {
  // Runs when the _DRILL base and the header's default values are in place, so the settings read
  // here replace those defaults.
  init();
}

// Defined here because oGraphic is a unique_ptr to a type the header only declares; destroying it
// needs the full class from Graphic.h.
Drill::~Drill() = default;

void Drill::init() {
  const config::Settings lens = config::lensSettings();
  const config::Settings user = config::userSettings();
  const config::Settings shell = config::shellSettings();
  ui::onClose(this, [this] { CloseForm(); });

  aPlausi = {limits(lens, "DRMINTHK"), limits(lens, "DRDIA")};
  // Two empty lists, right lens first, in the order holes() indexes them.
  aDrillhole = platform::Value::newArray({platform::Value::newArray(), platform::Value::newArray()});
  nDrillState = 1;
  nDrillhole = 1;
  nDiameter = lens.decimal("DRILL", "DIAMETER", 0);
  nDepth = lens.decimal("DRILL", "DEPTH", 0);
  nMinThickness = lens.decimal("DRILL", "MINTHICKNESS", 0);
  const double maxHoles = lens.number("DRILL", "MAXHOLES", 6);
  // Tested and capped before the cast, because converting NaN or an oversized double to int is
  // undefined. 7.9 becomes 7, -3 becomes 0 and 5000 becomes 1000.
  nMaxDrillholes = std::isfinite(maxHoles) && maxHoles > 0 ? static_cast<int>(std::min(maxHoles, 1000.0)) : 0;
  cRefX = lens.text("DRILL", "REFX", "C");
  cRefY = lens.text("DRILL", "REFY", "C");
  lEditDepth = lens.logical("DRILL", "EDITDEPTH", true);
  lSlot = lens.logical("DRILL", "SLOT", false);
  lDrhBrowser = lens.logical("DRILL", "BROWSER", false);
  // Angles need the hole list, so this must follow the reading of lDrhBrowser.
  lDrhAngles = lens.logical("DRILL", "ANGLES", false) && lDrhBrowser;
  // The row form has six rows; more holes could not be shown or edited.
  if (!lDrhBrowser) nMaxDrillholes = std::min(nMaxDrillholes, 6);
  aDrhSegment.clear();
  for (int n = 1; n <= nMaxDrillholes; ++n) aDrhSegment.emplace_back(n, 0);
  lEnable = true;
  cScaleType = "STANDARD";
  cProgram = shell.text("TALQUESSE", "TITLE").empty() ? "MV" : "TQ";
  // An unreadable or zero width leaves the page uncalibrated.
  nConvReal = realSizeFactor(user.text("MONITOR", "MEASUREMENT"));
  // Last, so that every setting above is in place when the controls are set up.
  initControls();
}

// Deferred to the event loop, so the close handler that calls this can still return through the
// page.
void Drill::CloseForm() { deleteLater(); }

// Right is also the answer while there is no LRIGHT button.
int Drill::sideIndex() const { return LRIGHT && !LRIGHT->getData() ? 2 : 1; }
std::string Drill::sideLetter() const { return sideIndex() == 1 ? "R" : "L"; }

const orv::shape::geometry::PolarShape& Drill::currentShape() const {
  return sideIndex() == 1 ? aTrcR : aTrcL;
}

// side must be 1 or 2. An entry that is not an array is replaced inside aDrillhole by an empty
// list, so the reference returned always leads to stored data.
platform::Array& Drill::holes(int side) {
  platform::Array& both = *aDrillhole.array();
  platform::Value& list = both[side - 1];
  if (!list.isArray()) list = platform::Value::newArray();
  return *list.array();
}

// Shares the lookup above, so even a const call may put an empty list in place of a non-array
// entry.
const platform::Array& Drill::holes(int side) const { return const_cast<Drill*>(this)->holes(side); }

ui::browse::Rows* Drill::rows() { return oBrow ? &oBrow->aData : nullptr; }

ui::browse::Row Drill::emptyRow() const { return ui::browse::Row(lDrhAngles ? 10 : 7, platform::Value("")); }

// Stays within six even in list mode, where nMaxDrillholes may reach 1000.
int Drill::formRows() const { return std::clamp(nMaxDrillholes, 0, 6); }

// nHole counts from 1. With six slots, asking for hole 8 appends {7, 0} and {8, 0}. Growth can
// move the vector, so do not keep the reference across another call.
std::pair<int, int>& Drill::segmentOf(int nHole) {
  while (static_cast<int>(aDrhSegment.size()) < nHole)
    aDrhSegment.emplace_back(static_cast<int>(aDrhSegment.size()) + 1, 0);
  return aDrhSegment[nHole - 1];
}

// The control's name is the stem plus the row, "oStartX" and 3 giving "oStartX3". Rows outside 1
// to 6 give null, so check the result.
template <class T>
T* Drill::rowControl(std::string_view stem, int n) const {
  if (n < 1 || n > 6) return nullptr;
  return ui::findControl<T>(this, std::string(stem) + std::to_string(n));
}

// The template's body is in this source file, so other files can link only to the types
// instantiated here; a new control type needs its own line.
template ui::XG_DesignSLE* Drill::rowControl<ui::XG_DesignSLE>(std::string_view, int) const;
template ui::XG_DesignComboBox* Drill::rowControl<ui::XG_DesignComboBox>(std::string_view, int) const;
template ui::XG_DesignCheckBox* Drill::rowControl<ui::XG_DesignCheckBox>(std::string_view, int) const;
template QWidget* Drill::rowControl<QWidget>(std::string_view, int) const;

// The page starts hidden and create() has not run yet; createPage() does that.
PageOperations* makeDrillPage(QWidget* parent, ui::Pos pos, ui::Size size) {
  return new Drill(parent, nullptr, pos, size, false);
}

}  // namespace orv::windows::shape

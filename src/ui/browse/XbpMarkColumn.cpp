/*
 * Works out the cell colours of one browse column, line by line, from the cursor highlight, the
 * browse's marks and its own colour pairs. Create settles the highlight colours and binds the
 * browse; until then HiliteRow and paintRecord return at once. HiliteRow colours the cursor line
 * and then has paintRecord redo the other visible lines. Both end in setCellColor, whose map
 * cellColor reads back.
 */
#include "ui/browse/XbpMarkColumn.h"

#include <algorithm>

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/browse/XG_ArrBrowse.h"

namespace orv::ui::browse {

namespace {

constexpr long kSysHiliteText = -33;
constexpr long kSysHiliteBack = -32;
constexpr long kMarkFg = 0;
constexpr long kMarkBg = 10;

// Searches from the end, so the latest entry for an id wins; setHeading relies on this when it
// appends another caption. The pointer refers into the list and is valid only until the list
// changes.
const platform::Value* find(const PresList& list, int id) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->first == id) return &it->second;
  }
  return nullptr;
}

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

XbpMarkColumn::XbpMarkColumn(XG_ArrBrowse* browse, PresList p) : pres(std::move(p)), owner_(browse) {}

XbpMarkColumn::~XbpMarkColumn() = default;

XbpMarkColumn& XbpMarkColumn::Create() {
  // A colour set beforehand is kept, and with both set the settings are not read at all.
  if (!nHiliteFGcolorRow || !nHiliteBGcolorRow) {
    const auto& shell = pub().oShellIni;
    const config::Settings lens = config::lensSettings();
    const std::string style = shell ? shell->GetString("BROWSER", "STYLE") : std::string();
    const bool own = config::edition(lens).drawsBlockStyle() || style == "BLOCK" || style == "VQR" ||
                     (shell && !shell->GetString("COLOR", "BROWSER_HILITE").empty());
    if (own) {
      const config::RgbColor fg = shell ? shell->getColor("COLOR", "BROWSER_HILITE_FG", {255, 255, 255})
                                        : config::RgbColor{255, 255, 255};
      const config::RgbColor bg =
          shell ? shell->getColor("COLOR", "BROWSER_HILITE") : config::RgbColor{220, 220, 220};
      if (!nHiliteFGcolorRow) nHiliteFGcolorRow = rgbColor(fg.red, fg.green, fg.blue);
      if (!nHiliteBGcolorRow) nHiliteBGcolorRow = rgbColor(bg.red, bg.green, bg.blue);
    } else {
      if (!nHiliteFGcolorRow) nHiliteFGcolorRow = kSysHiliteText;
      if (!nHiliteBGcolorRow) nHiliteBGcolorRow = kSysHiliteBack;
    }
  }
  oBrowse = owner_;
  return *this;
}

XbpMarkColumn& XbpMarkColumn::destroy() {
  oBrowse = nullptr;
  return *this;
}

std::string XbpMarkColumn::heading() const {
  const platform::Value* v = find(headingPres.empty() ? pres : headingPres, pp::HeadCaption);
  if (!v) v = find(pres, pp::HeadCaption);
  return v ? cellText(*v) : std::string();
}

void XbpMarkColumn::setHeading(const std::string& text) { headingPres.push_back({pp::HeadCaption, text}); }

std::string XbpMarkColumn::footing() const {
  const platform::Value* v = find(pres, pp::FootCaption);
  return v ? cellText(*v) : std::string();
}

int XbpMarkColumn::width() const { return std::max(0, givenWidth().value_or(0)); }

// None, nought and a negative width stay distinct here, while width() turns all three into 0.
std::optional<int> XbpMarkColumn::givenWidth() const {
  const platform::Value* v = find(pres, pp::ColWidth);
  if (!v) v = find(pres, 116);
  if (!v || !v->isNumber()) return std::nullopt;
  return static_cast<int>(v->number());
}

int XbpMarkColumn::alignment() const {
  const platform::Value* v = find(pres, pp::CellAlign);
  return v && v->isNumber() ? static_cast<int>(v->number()) : 4;
}

std::optional<long> XbpMarkColumn::dataFg() const {
  const platform::Value* v = find(pres, pp::DataFg);
  if (!v || !v->isNumber()) return std::nullopt;
  return static_cast<long>(v->number());
}

std::optional<long> XbpMarkColumn::dataBg() const {
  const platform::Value* v = find(pres, pp::DataBg);
  // A background of 0 counts as not given, unlike in dataFg, which returns 0 as it stands.
  if (!v || !v->isNumber() || v->number() == 0) return std::nullopt;
  return static_cast<long>(v->number());
}

void XbpMarkColumn::setCellColor(int line, std::optional<long> fg, std::optional<long> bg) {
  if (!fg && !bg) {
    colors_.erase(line);
  } else {
    colors_[line] = {fg, bg};
  }
}

std::optional<XbpMarkColumn::CellColor> XbpMarkColumn::cellColor(int line) const {
  const auto it = colors_.find(line);
  if (it == colors_.end()) return std::nullopt;
  return it->second;
}

// Callers must have checked oBrowse, which is used here without a test. Outside cursor mode 3, a
// browse with lMulti gets the colours on this line in all its columns.
void XbpMarkColumn::paint(int line, std::optional<long> fg, std::optional<long> bg) {
  XG_ArrBrowse* b = oBrowse;
  if (b->cursorMode == 3 || !b->lMulti) {
    setCellColor(line, fg, bg);
  } else {
    for (auto& c : b->aColumn) c->setCellColor(line, fg, bg);
  }
}

void XbpMarkColumn::paintRecord(int line, int record) {
  XG_ArrBrowse* b = oBrowse;
  if (!b) return;
  const bool marked = contains(b->aMark, record);
  // Records count from 1, colour pairs from 0: with 3 pairs, record 3 uses aColor[2] and an
  // unmarked record 4 has its line cleared. A mark outranks the record's own pair.
  if (b->lColor && !marked && static_cast<int>(b->aColor.size()) >= record) {
    const auto& pair = b->aColor[record - 1];
    if (pair.size() >= 2) {
      paint(line, pair[0], pair[1]);
    } else {
      paint(line, std::nullopt, std::nullopt);
    }
  } else if (!marked) {
    paint(line, std::nullopt, std::nullopt);
  } else {
    paint(line, kMarkFg, kMarkBg);
  }
}

void XbpMarkColumn::HiliteRow(int nRowPos, bool highlight) {
  XG_ArrBrowse* b = oBrowse;
  if (!b || !b->lHilite) return;
  if (!b->lEnable && b->nDisableColor) return;
  if (!lEnable && b->nDisableColor) return;
  const int record = b->nPointer;
  if (highlight) {
    if (b->lMark && contains(b->aMark, record)) {
      paint(nRowPos, kMarkFg, kMarkBg);
    } else {
      setCellColor(nRowPos, nHiliteFGcolorRow, nHiliteBGcolorRow);
    }
  } else {
    paintRecord(nRowPos, record);
  }
  if ((b->lMark || b->lColor) && b->lEnable && lEnable) {
    const int lines = b->rowCount();
    for (int i = 1; i <= lines; ++i) {
      if (i == nRowPos) continue;
      const int r = record + i - nRowPos;
      if (r <= 0) continue;
      paintRecord(i, r);
    }
  }
}

}  // namespace orv::ui::browse

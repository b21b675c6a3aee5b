// The configurable ZUW page's layout: the parameter list, the page size, and
// the rows of the listed parameters stacked from the top (SHIFTFIELDS YES)
// or every control in its designed place (NO). The controls of a parameter
// are those the page's layout table gives its row key.
#include <QWidget>
#include <algorithm>
#include <string_view>

#include "config/Settings.h"
#include "config/SplitText.h"
#include "individual/ConfiguredParameters.h"
#include "individual/Individual_Side.h"
#include "platform/Text.h"
#include "ui/Events.h"
#include "ui/Geometry.h"
#include "ui/LayoutTable.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualActions.h"
#include "windows/individual/IndividualZuw.h"

namespace orv::windows::individual {

namespace {

constexpr std::string_view kDefaultParameters =
    "PD;HEIGHT;CVD;INSET;FACEFORMANGLE;PANTOSCOPIC;OBJECTDIST;PROGRESSIONLENGTH;LENTIDIA;INITIAL";

// How a parameter counts as configured: "listed" when an element of the
// list equals it, "named" when it occurs anywhere in the list's text.
enum class Test { Listed, Named };

struct Parameter {
  std::string_view key;
  Test test;
  bool inFixedLayout = true;  // the fixed layout enters and disables it
};

// The page's parameter rows in the order the page tests them.
constexpr Parameter kParameters[] = {
    {"PD", Test::Listed},
    {"HEIGHT", Test::Named},
    {"CVD", Test::Named},
    {"PANTOSCOPIC", Test::Named},
    {"OBJECTDIST", Test::Named},
    {"FWD", Test::Named},
    {"FACEFORMANGLE", Test::Named},
    {"PROGRESSIONLENGTH", Test::Named},
    {"FRAMEFIT", Test::Named},
    {"LENTIDIA", Test::Named},
    {"INSET", Test::Named},
    {"INITIAL", Test::Named},
    {"DESIGNCODE", Test::Named},
    {"CORRIDORCODE", Test::Named},
    {"LENTICODE", Test::Named},
    {"LENTIADIA", Test::Named},
    {"LENTIANG", Test::Named},
    {"BIFODIA", Test::Named},
    {"BIFOPOS", Test::Named},
    {"DEGRESSION", Test::Named},
    {"ATORIC", Test::Named},
    {"VMAP", Test::Named},
    {"VARIO", Test::Named},
    {"CLAGE", Test::Named},
    {"BIFOBLEND", Test::Named},
    {"EDGEBLEND", Test::Named},
    {"FRAMBLEND", Test::Named},
    {"HEADEYE", Test::Listed},
    {"STABLE", Test::Listed},
    {"CAP", Test::Listed},
    {"DERC", Test::Listed},
    {"NVB", Test::Listed},
    {"DOMEYE", Test::Listed},
    {"PHORIA", Test::Named},
    {"NPD", Test::Listed, false},
    {"ADJSPH", Test::Listed, false},
    {"ADJCYL", Test::Listed, false},
    {"ADJADD", Test::Listed, false},
    {"DESIGNTYPE", Test::Named},
    {"FVS", Test::Named},
    {"NVS", Test::Named},
    {"FINEEDGE", Test::Named},
};

// The rows designed in the right panel come into the first column.
constexpr int kRightPanel = 480;
constexpr int kIntoFirstColumn = 448;

using Made = ui::BuiltLayout::Made;

// The controls of a parameter row; keys compare exactly ("pd" is none).
std::vector<const Made*> rowOf(const Individual& w, std::string_view key) {
  const bool known = std::any_of(std::begin(kParameters), std::end(kParameters),
                                 [&](const Parameter& p) { return p.key == key; });
  if (!w.oIndDlg || !known) return {};
  return w.oIndDlg->layout().row(key);
}

bool isEntry(const Made* m) { return m->row->family == ui::Family::Entry; }
bool isStatic(const Made* m) { return m->row->family == ui::Family::Static; }

// The row's caption: its first label.
QWidget* captionOf(const std::vector<const Made*>& row) {
  for (const Made* m : row)
    if (isStatic(m)) return m->control;
  return nullptr;
}

// A right-eye or left-eye field: one of a row's two entry fields named ...R
// and ...L.
char eyeOf(const std::vector<const Made*>& entries, const Made* m) {
  if (entries.size() != 2) return 0;
  const std::string_view name = m->row->member;
  const char last = name.empty() ? 0 : name.back();
  return last == 'R' || last == 'L' ? last : 0;
}

// The fields a row enters: its entry fields; the blend rows' width and
// diameter only in the fixed layout.
std::vector<const Made*> entriesOf(const std::vector<const Made*>& row, std::string_view key, bool fixed) {
  std::vector<const Made*> out;
  if (!fixed && (key == "EDGEBLEND" || key == "FRAMBLEND")) return out;
  for (const Made* m : row)
    if (isEntry(m)) out.push_back(m);
  return out;
}

ui::XG_DesignSLE* sle(const Made* m) { return qobject_cast<ui::XG_DesignSLE*>(m->control); }
// What lies at the control's place: an entry field's rim.
QWidget* placedOf(const Made* m) { return m->placed ? m->placed : m->control; }

bool configured(const Parameter& p, const Individual& w) {
  if (p.test == Test::Listed)
    return std::find(w.aParameter.begin(), w.aParameter.end(), p.key) != w.aParameter.end();
  return w.cParameter.find(p.key) != std::string::npos;
}

void addEntry(Individual& w, const std::vector<const Made*>& entries, const Made* m, bool eyes = true) {
  if (auto* f = sle(m)) w.aEntryZUW.push_back(f);
  if (!eyes) return;
  if (const char eye = eyeOf(entries, m); eye == 'R')
    w.aRight.push_back(m->control);
  else if (eye == 'L')
    w.aLeft.push_back(m->control);
}

// Lays the row of one listed key on its line.
QWidget* layOutRow(Individual& w, std::string_view key, int line) {
  const std::vector<const Made*> row = rowOf(w, key);
  if (row.empty()) return nullptr;
  const config::Settings ini = config::individualSettings();
  const bool single = key == "CVD" && ini.logical(w.cIndType, "CVDSINGLE", false);
  const std::vector<const Made*> entries = entriesOf(row, key, false);
  for (const Made* m : entries) {
    if (single && m->row->member == std::string_view("HSAKL")) continue;
    addEntry(w, entries, m, !single);
  }
  QWidget* caption = captionOf(row);
  const int shift = caption && ui::currentPos(caption).x >= kRightPanel ? kIntoFirstColumn : 0;
  for (const Made* m : row) {
    // A list's closed field (the top of its designed height) lines up with
    // the top of the row's fields.
    QWidget* at = placedOf(m);
    const bool list = m->row->family == ui::Family::ComboBox;
    ui::setPos(at, {ui::currentPos(at).x - shift, list ? line + 22 - ui::currentSize(at).h : line});
  }

  QWidget* hsakR = w.control("HSAKR");
  QWidget* hsakL = w.control("HSAKL");
  if (single && hsakR && hsakL) {
    // One field for both eyes; the hidden left field carries its value.
    setShown(hsakL, false);
    w.lCVDSingle = true;
    if (const Made* m = w.oIndDlg->layout().find("HSAKR"))
      ui::setPos(placedOf(m), {ui::currentPos(placedOf(m)).x + 32, line});
    ui::onKillInputFocus(hsakR, [&w](QWidget*) { w.setFieldText("HSAKL", w.fieldText("HSAKR")); });
  } else if (key == "CVD" && w.lSolvane) {
    for (QWidget* c : {hsakR, hsakL}) switchControl(c, false);
  }
  if (!w.lSolvane && (key == "CAP" || key == "DERC"))
    for (const Made* m : entries) switchControl(m->control, false);
  if (key == "OBJECTDIST" && ini.logical(w.cIndType, "OBJECTDISTMM", false))
    if (QWidget* unit = w.control("ccm")) ui::setCaption(unit, ui::langText(7022));
  if (key == "FWD" && ini.logical(w.cIndType, "FWDMM", false))
    if (QWidget* unit = w.control("ccm2")) ui::setCaption(unit, ui::langText(7022));
  return caption;
}

void disableRow(const std::vector<const Made*>& row) {
  for (const Made* m : row)
    if (!isStatic(m)) switchControl(m->control, false);
}

void configuredLayout(Individual& w, bool required) {
  const config::Settings ini = config::individualSettings();
  const int n = static_cast<int>(w.aParameter.size());
  const int start = 32 + std::max(32 * n, 120) + (required ? 20 : 0);
  int line = start;
  for (size_t i = 0; i < w.aParameter.size(); ++i) {
    const std::string& key = w.aParameter[i];
    std::string mark;
    if (required) {
      const std::vector<std::string> values = ini.list(w.cIndType, key);
      if (values.size() >= 3 && values[2] == "MAN") mark = " *";
    }
    line -= 32;
    QWidget* caption = layOutRow(w, key, line);
    if (!caption) continue;
    const std::string& text = w.aParText[i];
    ui::setCaption(caption, (platform::allTrim(text).empty() ? ui::caption(caption) : text) + mark);
  }

  // The header row, then every row the type does not configure.
  for (const char* heading : {"cRechts", "cLinks"})
    if (QWidget* c = w.control(heading)) {
      if (w.aRight.empty())
        setShown(c, false);
      else
        ui::setPos(c, {ui::currentPos(c).x, start});
    }
  if (QWidget* c = w.control("cDefault")) ui::setPos(c, {ui::currentPos(c).x, start});
  for (const Parameter& p : kParameters) {
    if (configured(p, w)) continue;
    const std::vector<const Made*> row = rowOf(w, p.key);
    disableRow(row);
    for (const Made* m : row) setShown(m->control, false);
  }
}

// Every control in its designed place; the right-eye fields of PD, height
// and vertex distance enter before their left-eye fields.
void fixedLayout(Individual& w) {
  constexpr std::string_view kEyeFirst[] = {"PD", "HEIGHT", "CVD"};
  const auto eyeFirst = [&](std::string_view key) {
    return std::find(std::begin(kEyeFirst), std::end(kEyeFirst), key) != std::end(kEyeFirst);
  };
  for (const char eye : {'R', 'L'})
    for (std::string_view key : kEyeFirst) {
      const Parameter& p = *std::find_if(std::begin(kParameters), std::end(kParameters),
                                         [&](const Parameter& q) { return q.key == key; });
      const std::vector<const Made*> row = rowOf(w, key);
      const std::vector<const Made*> entries = entriesOf(row, key, true);
      for (const Made* m : entries) {
        if (eyeOf(entries, m) != eye) continue;
        if (configured(p, w))
          addEntry(w, entries, m);
        else
          switchControl(m->control, false);
      }
    }
  for (const Parameter& p : kParameters) {
    if (!p.inFixedLayout || eyeFirst(p.key)) continue;
    const std::vector<const Made*> row = rowOf(w, p.key);
    if (!configured(p, w)) {
      disableRow(row);
      continue;
    }
    const std::vector<const Made*> entries = entriesOf(row, p.key, true);
    for (const Made* m : entries) addEntry(w, entries, m);
  }
}

}  // namespace

ZuwParameters zuwParameters(std::string_view type, bool colourScheme) {
  ZuwParameters p;
  if (colourScheme) return p;
  const config::Settings ini = config::individualSettings();
  const std::string section(type);
  if (!ini.has(section, "PARAMETER")) {
    p.text = kDefaultParameters;
  } else {
    const std::vector<std::string> pieces = ::orv::individual::configuredParameters(section);
    for (size_t i = 0; i < pieces.size(); ++i) p.text += (i ? ";" : "") + pieces[i];
  }
  p.list = config::SPLITTEXT(p.text, ";");
  return p;
}

void Individual::setFieldsZUW() {
  const config::Settings ini = config::individualSettings();
  const bool shift = ini.logical(cIndType, "SHIFTFIELDS", true);
  const bool required = ini.logical("INDIVIDUAL", "SHOWREQUIRED", false);
  aParText.assign(aParameter.size(), "");
  for (size_t i = 0; i < aParameter.size(); ++i)
    aParText[i] = ::orv::individual::parameterCaption(cIndType, aParameter[i]);
  aRight.clear();
  aLeft.clear();
  aCheck.clear();
  aEntryZUW.clear();

  // An empty list takes the fixed layout, as the page's size does.
  if (shift && !aParameter.empty())
    configuredLayout(*this, required);
  else
    fixedLayout(*this);

  for (const std::string& key : aParameter) aCheck.push_back(ini.list(cIndType, key));
  setEntryChain(*this, aEntryZUW);
  handleLTFrame();
  handleLTLvl();
}

}  // namespace orv::windows::individual

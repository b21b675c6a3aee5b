// The configured ZUW information page: the rows of the type's parameter list
// placed in two columns of eight with their configured captions, and the
// code lists the page shows its coded values by.
#include "windows/information/InformationZuw.h"

#include <QLabel>
#include <algorithm>
#include <string_view>

#include "config/Settings.h"
#include "individual/ConfiguredParameters.h"
#include "individual/Individual_Side.h"
#include "platform/Text.h"
#include "ui/Geometry.h"
#include "ui/LayoutTable.h"
#include "ui/Text.h"
#include "windows/information/layouts/InformationPage.h"
#include "windows/information/layouts/_INFOINDZUW.h"

namespace orv::windows::information {

namespace {

struct Row {
  std::string_view key;
  bool eyes;  // a right and left pair under the headings
};

// The rows the page can place.
constexpr Row kRows[] = {
    {"CVD", true},
    {"PANTOSCOPIC", false},
    {"OBJECTDIST", false},
    {"FACEFORMANGLE", false},
    {"PROGRESSIONLENGTH", false},
    {"INSET", true},
    {"INITIAL", false},
    {"CORRIDORCODE", false},
    {"DESIGNCODE", false},
    {"CAP", false},
    {"DERC", false},
    {"DOMEYE", false},
    {"NVB", false},
    {"PHORIA", true},
    {"VMAP", false},
    {"DEGRESSION", true},
    {"DESIGNTYPE", false},
    {"FVS", false},
    {"NVS", false},
    {"EDGEBLEND", false},
    {"LENTIANG", false},
    {"FINEEDGE", false},
};

// A row's places: caption, one value or a right and left pair, unit.
constexpr int kCaptionX = 16, kValueX = 160, kRightX = 148, kLeftX = 192, kUnitX = 240;
constexpr int kTop = 164, kStep = 20, kPerColumn = 8, kSecondColumn = 332;

using Made = ui::BuiltLayout::Made;

// A value field is a static without a designed caption.
bool isLabel(const Made* m) { return !m->row->caption.empty(); }

void placeRow(const std::vector<const Made*>& row, int offset, int y) {
  std::vector<const Made*> values;
  for (const Made* m : row)
    if (!isLabel(m)) values.push_back(m);
  bool caption = true;
  for (const Made* m : row) {
    int x = kValueX;
    if (isLabel(m)) {
      x = caption ? kCaptionX : kUnitX;
      caption = false;
    } else if (values.size() == 2) {
      x = m == values.front() ? kRightX : kLeftX;
    }
    ui::setPos(m->control, {offset + x, y});
  }
}

QWidget* captionOf(const std::vector<const Made*>& row) {
  for (const Made* m : row)
    if (isLabel(m)) return m->control;
  return nullptr;
}

}  // namespace

PageDesign designOf(const InformationPage& page) {
  PageDesign d;
  for (QLabel* l : page.findChildren<QLabel*>())
    d.items.push_back({l, ui::currentPos(l), ui::currentSize(l), ui::caption(l), !l->isHidden()});
  return d;
}

void restore(const PageDesign& d) {
  for (const PageDesign::Item& i : d.items) {
    ui::setPos(i.control, i.pos);
    ui::setSize(i.control, i.size);
    ui::setCaption(i.control, i.caption);
    i.control->setVisible(i.shown);
  }
}

ZuwCodes shiftFieldsZUW(_INFOINDZUW& page, const std::string& type) {
  namespace ind = ::orv::individual;
  const config::Settings ini = config::individualSettings();
  ZuwCodes codes;
  codes.aCorrKey = ini.list(type, "CORRIDORCODEKEY");
  codes.aCorrText = ind::codeTexts(type, "CORRIDORCODE", false);
  codes.aDesignKey = ini.list(type, "DESIGNCODEKEY");
  codes.aDesignText = ind::codeTexts(type, "DESIGNCODE", false);
  codes.aDomEyeKey = ini.list(type, "DOMEYEKEY");
  codes.aDomEyeText = ind::codeTexts(type, "DOMEYE", true);

  const std::vector<std::string> parameters = ind::configuredParameters(type);
  std::string text;
  for (size_t i = 0; i < parameters.size(); ++i) text += (i ? ";" : "") + parameters[i];

  int y = kTop, offset = 0, count = 0;
  bool eyes = false;
  for (const std::string& name : parameters) {
    const Row* row =
        std::find_if(std::begin(kRows), std::end(kRows), [&](const Row& r) { return r.key == name; });
    if (row == std::end(kRows)) continue;
    const std::vector<const Made*> controls = page.layout().row(name);
    // Two columns of eight: a further row finds no room and is not shown.
    if (count == 2 * kPerColumn) {
      for (const Made* m : controls) m->control->hide();
      continue;
    }
    y -= kStep;
    ++count;
    placeRow(controls, offset, y);
    const std::string caption = ind::parameterCaption(type, name);
    if (QWidget* label = captionOf(controls); label && !platform::allTrim(caption).empty())
      ui::setCaption(label, caption);
    eyes = eyes || row->eyes;
    if (count == kPerColumn) {
      offset = kSecondColumn;
      y = kTop;
    }
  }
  page.CRECHTS->setVisible(eyes);
  page.CLINKS->setVisible(eyes);
  // Every row by whether the list's text names it; a named row that was not
  // placed keeps its designed place.
  for (const Row& r : kRows) {
    const bool named = text.find(r.key) != std::string::npos;
    for (const Made* m : page.layout().row(r.key))
      if (!named) m->control->hide();
  }
  return codes;
}

}  // namespace orv::windows::information

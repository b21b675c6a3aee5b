/*
 * Fits the order defaults page to the installation and moves its choices between controls and
 * settings. create() removes the order types that are not offered, then settles in lVarSel whether
 * the product group comes from a list or from two fixed buttons. LoadConfiguration() and
 * writeFields() both branch on lVarSel, so it must be set before either runs. Values are read
 * through the user settings and written to the workstation settings.
 */
#include "windows/settings/ConfigDefault.h"

#include <cstdio>
#include <initializer_list>

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/UserTarget.h"
#include "config/WriteBack.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/WindowTools.h"
#include "windows/settings/SettingsEditions.h"

namespace orv::windows::settings {
namespace {

using platform::Value;

bool contains(const std::string& haystack, const char* needle) {
  return platform::containsText(haystack, needle, platform::EmptyNeedle::NotContained);
}

// The caption of a selection entry: the text of field 4 when that is a
// number above 0, else field 3.
std::string groupCaption(const std::string& value) {
  // Four fields are requested because fields[2] and fields[3] are read without a size check.
  // "a;b;Lenses;7101" gives language text 7101, while "a;b;Lenses;0" gives "Lenses".
  const std::vector<std::string> fields = config::SPLITTEXT(value, ";", true, 4);
  const double number = platform::leadingNumber(fields[3]);
  return number > 0 ? ui::langText(static_cast<int>(number)) : platform::allTrim(fields[2]);
}

// Pads to at least two digits but does not cut: 1 gives "01", 12 gives "12" and 100 gives "100".
std::string twoDigits(size_t n) {
  char b[24];
  std::snprintf(b, sizeof b, "%02zu", n);
  return b;
}

// Main groups ITEM01 ... each followed by its sub-groups ITEM0101 ...
Value productGroups() {
  const config::TIniFile* shell = config::shellSettings().file();
  std::vector<Value> entries;
  if (!shell) return Value::newArray();
  const std::vector<std::string> groups = shell->getComponents("SELECTION", "ITEM");
  for (size_t i = 0; i < groups.size(); ++i) {
    // The key comes from the position in the list, not from the entry's text: the second group is
    // "02" and its third sub-group "0203". This key is what DEFAULTGROUP stores, so reordering the
    // entries changes what a stored value means.
    const std::string main = twoDigits(i + 1);
    entries.push_back(Value::newArray({Value(main), Value(groupCaption(groups[i]))}));
    const std::vector<std::string> subs = shell->getComponents("SELECTION", "ITEM" + main);
    for (size_t j = 0; j < subs.size(); ++j)
      entries.push_back(
          Value::newArray({Value(main + twoDigits(j + 1)), Value("- " + groupCaption(subs[j]))}));
  }
  return Value::newArray(std::move(entries));
}

}  // namespace

ConfigDefault::ConfigDefault(QWidget* parent, ui::Pos pos, ui::Size size)
    : _CONFIGDEFAULT(parent, pos, size) {}

// Closes the gaps left by missing order types, 25 for each. With types "GLAZ", SPEC and REMEDGE
// are missing, so nShift is 50: the frame loses 50 in height, and it and the two groups after it
// move by 50. An empty text leaves the standard type alone, with nShift 75. "NO" hides the whole
// frame and moves nothing.
void ConfigDefault::fitOrderTypes(const std::string& types) {
  int nShift = 0;
  if (types == "NO") {
    ORDERTYPE->hide();
  } else {
    if (!contains(types, "SPEC")) {
      RBSPEC->hide();
      CSPEC->hide();
      // The list names the rows that come after the hidden one. It gets shorter in the next two
      // steps, so a row moves once for each missing type before it; RBSTD moves by -75 when the
      // three are gone.
      shiftControls({RBGLAZ, RBREMED, RBSTD, CGLAZ, CFORMRANDEN, CSTANDARD, CAUFTRAGSTYP}, -25);
      nShift += 25;
    }
    if (!contains(types, "GLAZ")) {
      RBGLAZ->hide();
      CGLAZ->hide();
      shiftControls({RBREMED, RBSTD, CFORMRANDEN, CSTANDARD, CAUFTRAGSTYP}, -25);
      nShift += 25;
    }
    if (!contains(types, "REMEDGE")) {
      RBREMED->hide();
      CFORMRANDEN->hide();
      shiftControls({RBSTD, CSTANDARD, CAUFTRAGSTYP}, -25);
      nShift += 25;
    }
  }
  const ui::Size size = ui::currentSize(ORDERTYPE);
  ui::setSize(ORDERTYPE, {size.w, size.h - nShift});
  shiftControls({ORDERTYPE, PINBEVEL, PRODUCTGROUP}, nShift);
}

ConfigDefault& ConfigDefault::create() {
  const config::Settings lens = config::lensSettings();
  const config::Edition edition = config::edition(lens);
  const std::string types = lens.text("ORDER", "TYPE");
  _CONFIGDEFAULT::create();
  CDEFAULTWERTE->setFont(pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial9FettKurs)
                                                : ui::fontFromCompoundName("9.Arial Fett Kursiv"));
  fitOrderTypes(types);
  if (defaultsWithoutPinBevel(edition)) {
    PINBEVEL->hide();
    // Adds to the shift made by fitOrderTypes(): after a shift of 50 and with a PINBEVEL 60 high,
    // PRODUCTGROUP has moved 50 + 75 = 125 in total.
    shiftControls({PRODUCTGROUP}, ui::currentSize(PINBEVEL).h + 15);
  }
  lVarSel = !config::shellSettings().text("SELECTION", "ITEM01").empty();
  if (lVarSel) {
    for (QWidget* c : std::initializer_list<QWidget*>{CSV, LSV, CPR, LPR}) c->hide();
    shiftControls({CHBSTOCK, CSTOCK}, 25);
    // The list is filled before LoadConfiguration(), whose setKey needs the entries to be there.
    CBPRODGROUP->FillArray(productGroups());
  } else {
    CBPRODGROUP->hide();
  }
  LoadConfiguration();
  return *this;
}

void ConfigDefault::LoadConfiguration() {
  const config::Settings user = config::userSettings();
  const std::string type = user.text("ORDER", "DEFAULTTYPE", "STD");
  const std::string group = user.text("ORDER", "DEFAULTGROUP", "SV");
  const std::pair<const char*, ui::XG_DesignRadioButton*> types[] = {
      {"STD", RBSTD}, {"REMEDGE", RBREMED}, {"GLAZING", RBGLAZ}, {"SPECTACLE", RBSPEC}};
  // The names must match those in writeFields(). A stored name outside this table sets no button.
  for (const auto& [name, button] : types)
    if (type == name) button->setData(true);
  CHBIMPORT->setData(user.logical("ORDER", "IMPORTDEFAULT", false));
  (user.logical("ORDER", "EDGEPINBEVEL", false) ? RBYES : RBNO)->setData(true);
  if (lVarSel) {
    // "SV" is the default and the name of a fixed button, not a list key, which consists of digits
    // such as "01" or "0102". It therefore goes through setData instead of a key lookup.
    if (group == "SV")
      CBPRODGROUP->setData(1);
    else
      CBPRODGROUP->setKey(Value(group));
  } else if (group == "SV") {
    LSV->setData(true);
  } else if (group == "PR") {
    LPR->setData(true);
  }
  CHBSTOCK->setData(user.logical("PRODUCT", "SETSTOCK", false));
}

bool ConfigDefault::SaveConfiguration() {
  // The result is dropped on purpose: a failed write is logged by writeFields() and does not keep
  // the window open.
  writeFields();
  return true;
}

bool ConfigDefault::writeFields() {
  const std::shared_ptr<config::TIniFile> target = config::workstationSettings();
  // Without a target there is nothing to write, and that counts as success.
  if (!target) return true;
  const Value key = CBPRODGROUP->getKey();
  // A list key that is not text gives an empty group. In the fixed case the key is ignored, and
  // "PR" stands for LSV not being set.
  const std::string group = lVarSel          ? (key.isText() ? key.text() : std::string())
                            : LSV->getData() ? "SV"
                                             : "PR";
  const std::string type = RBSTD->getData()     ? "STD"
                           : RBREMED->getData() ? "REMEDGE"
                           : RBGLAZ->getData()  ? "GLAZING"
                                                : "SPECTACLE";
  // The && chain ends at the first refused key: if EDGEPINBEVEL fails, the group and type have
  // been handed over, while IMPORTDEFAULT and SETSTOCK are not tried.
  const bool written = fields_.text(*target, "ORDER", "DEFAULTGROUP", group) &&
                       fields_.code(*target, "ORDER", "DEFAULTTYPE", type) &&
                       fields_.code(*target, "ORDER", "EDGEPINBEVEL", RBYES->getData() ? "YES" : "NO") &&
                       fields_.code(*target, "ORDER", "IMPORTDEFAULT", CHBIMPORT->getData() ? "YES" : "NO") &&
                       fields_.code(*target, "PRODUCT", "SETSTOCK", CHBSTOCK->getData() ? "YES" : "NO");
  if (!written) platform::runtimeLog("Order defaults: " + target->Filename + " could not be written");
  return written;
}

}  // namespace orv::windows::settings

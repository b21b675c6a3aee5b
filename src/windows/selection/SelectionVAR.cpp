/*
 * Turns a fixed table of controls into a panel shaped by the settings: the constructor reads them
 * into model_, and create() fills, moves or hides the controls accordingly. A click on a group box
 * goes through setFilter or setSecondFilter into model_ and then through tellLensPage to the page,
 * which can read the result back with getFilter. The lists keep their own choice and are read when
 * a filter is asked for. create() has to run before the methods that use the controls, as several
 * do so without a null test. Space freed by a hidden block goes to the group block.
 */
#include "windows/selection/SelectionVAR.h"

#include <cmath>
#include <cstdio>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "windows/selection/PanelClass.h"

namespace orv::windows::selection {
namespace {

using platform::Value;

// Names in the layout carry two-digit numbers, so 3 must become "03".
std::string twoDigits(int n) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", n);
  return digits;
}

// An entry with fewer fields than asked for yields empty text instead of a read past its end.
std::string field(const SelectionEntry& e, size_t i) { return i < e.size() ? e[i] : std::string(); }

// A list's entries of numbered keys: key and shown text.
Value listEntries(const std::string& prefix) {
  // Stays empty without a shell file, which create() treats like a section without entries. An
  // entry without a caption shows its value.
  platform::Array rows;
  if (pub().oShellIni)
    for (const config::IniItem& i : pub().oShellIni->getItems("SELECTION", prefix))
      rows.push_back(Value::newArray({Value(i.value), Value(i.caption.value_or(i.value))}));
  return Value::newArray(std::move(rows));
}

bool empty(const Value& entries) { return !entries.isArray() || entries.array()->empty(); }

void shift(QWidget* w, int dy) {
  if (w) ui::SHIFTFIELD(w, {0, dy});
}

// Taller or lower by dy; the lower edge stays.
void grow(QWidget* w, int dy) {
  if (!w) return;
  const ui::Size s = ui::currentSize(w);
  ui::setSize(w, {s.w, s.h + dy});
}

// Hiding alone is not enough: setSupplier and getSupplier go by isenabled(), and getSupplier uses
// the box number as an index into aSupplier. With two suppliers configured, boxes 3 to 5 have to
// be disabled, or a ticked one would be read past the end.
void hideBox(ui::XG_DesignRadioBox* b) {
  if (!b) return;
  b->disable();
  b->hide();
}

// A missing list and a key that is not text both count as no choice and give empty text.
std::string keyOf(const ui::XG_DesignComboBox* c) {
  if (!c) return {};
  const Value k = c->getKey();
  return k.isText() ? k.text() : std::string();
}

}  // namespace

SelectionVAR::SelectionVAR(QWidget* parent, QWidget*, ui::Pos pos, ui::Size size, PresParams* presParams,
                           bool visible)
    : SelectionPanel(
          selectionVAR(), parent, pos, size,
          [&] {
            PresParams own;
            // With a caller's list, p is that very list, so the font entry stays in it after the
            // call and a second panel made with the same list adds another. The base class gets a
            // copy either way.
            PresParams& p = presParams ? *presParams : own;
            p.emplace_back(15, "8.Arial");
            return p;
          }(),
          visible),
      model_(SelectionModel::read(pub().oShellIni.get(), pub().oLensIni.get())) {
  border = 1;
  titleBar = false;
}

ui::XG_DesignRadioBox* SelectionVAR::radio(std::string_view name) const {
  return qobject_cast<ui::XG_DesignRadioBox*>(member(name));
}
ui::XG_DesignRadioBox* SelectionVAR::mainBox(int n) const { return radio("LMAIN" + twoDigits(n)); }
ui::XG_DesignRadioBox* SelectionVAR::subBox(int m, int s) const {
  return radio("LSUB" + twoDigits(m) + twoDigits(s));
}
ui::XG_DesignRadioBox* SelectionVAR::supplierBox(int n) const { return radio("LSUPP" + twoDigits(n)); }
ui::XG_DesignComboBox* SelectionVAR::list(std::string_view name) const {
  return qobject_cast<ui::XG_DesignComboBox*>(member(name));
}

int SelectionVAR::mainCount() const {
  return std::min(kSelectionRows, static_cast<int>(model_.aItemRoot.size()));
}
int SelectionVAR::subCount(int nMain) const {
  // For nMain 0 the subtraction gives -1, which becomes a very large size_t, so the range test
  // below answers 0.
  const size_t i = static_cast<size_t>(nMain - 1);
  return i < model_.aGroup.size() ? std::min(kSelectionRows, static_cast<int>(model_.aGroup[i].size())) : 0;
}

// The call is direct: the page refills before this returns, so a new filter has to be stored in
// the model first. oLensDlg is a QPointer and turns null when the page is destroyed; then nothing
// is sent. The method is looked up by name at run time, so renaming refillLensInfo gives no
// compile error.
void SelectionVAR::tellLensPage() const {
  if (oLensDlg) QMetaObject::invokeMethod(oLensDlg, "refillLensInfo", Qt::DirectConnection);
}

SelectionVAR& SelectionVAR::create() {
  if (laidOut_) return *this;
  laidOut_ = true;
  SelectionPanel::create();
  ui::setBackground(this, ui::shellColor("COLOR", "CONTROLBAR"));
  setFont(pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial9Fett)
                                 : ui::fontFromCompoundName("9.Arial Fett"));
  QWidget* group = member("GROUP");
  QWidget* supplier = member("SUPPLIER");
  QWidget* ordType = member("ORDTYPE");
  QWidget* order = member("ORDER");
  QWidget* material = member("MATERIAL");
  QWidget* type = member("TYPE");

  ui::XG_DesignRadioBox* range = radio("LRANGE");
  if (model_.lRangeFilter) {
    range->setData(model_.lSetRange);
    ui::onHelpRequest(range, [this] { tellLensPage(); });
  } else {
    // getRangeFilter reads the box even while it is hidden, so it is ticked here; setRangeFilter
    // leaves it alone when the switch is off.
    range->setData(true);
    hideBox(range);
    member("DELIVERY")->hide();
    // Down and taller by the same amount keeps the upper edge: a block from 32 to 302 becomes one
    // from 2 to 302.
    shift(group, -30);
    grow(group, 30);
  }

  const int h = setSupplierGroup();
  if (h > 0) {
    // Three suppliers give h = 40: the five blocks above the group go down by 40 and the group
    // loses as much at its top. With one supplier or none they go up by 30 instead.
    grow(group, -h);
    for (QWidget* w : {supplier, ordType, order, material, type}) shift(w, -h);
  } else {
    for (QWidget* w : {supplier, ordType, order, material, type}) shift(w, 30);
    grow(group, 30);
  }

  const Value ordTypes = listEntries("ORDTYPE");
  if (empty(ordTypes)) {
    ordType->hide();
    // The blocks below the hidden one close up to it, and the group grows into the space they
    // leave.
    for (QWidget* w : {order, material, type}) shift(w, 40);
    grow(group, 40);
  } else {
    list("CORDTYPE")->FillArray(ordTypes);
  }
  const Value orders = listEntries("ORDER");
  if (empty(orders)) {
    order->hide();
    for (QWidget* w : {material, type}) shift(w, 40);
    grow(group, 35);
  } else {
    list("CORDER")->FillArray(orders);
  }
  const Value types = listEntries("TYPE");
  // The list needs both entries and the brand switch. TYPE stands directly above the group, so no
  // other block has to close up.
  if (empty(types) || !model_.lBrand) {
    type->hide();
    grow(group, 40);
  } else {
    list("CTYPE")->FillArray(types);
    ui::onItemSelected(list("CTYPE"), [this] { tellLensPage(); });
  }

  // Rows count down from the group's final height, so the shifts and growth above have to be
  // finished first. With a height of 270 the first main box gets 245, its two sub-groups 225 and
  // 205, and after the gap of 10 the next main box 175.
  int y = ui::currentSize(group).h - 25;
  bool progLen = false;
  for (int i = 1; i <= kSelectionRows; ++i) {
    if (i > mainCount()) {
      hideMain(i);
      continue;
    }
    setMain(i, y, model_.aItemRoot[static_cast<size_t>(i - 1)]);
    y -= 20;
    const int subs = subCount(i);
    if (subs == 0) {
      hideSubs(i);
    } else {
      // A sixth sub-group and beyond have no box.
      for (int j = 1; j <= subs; ++j) {
        const SelectionEntry& sub = model_.aGroup[static_cast<size_t>(i - 1)][static_cast<size_t>(j - 1)];
        setSub(i, j, y, sub);
        y -= 20;
        // One sub-group with the marker is enough to keep the list; otherwise it is hidden after
        // the loop.
        if (field(sub, 2).find("#PROGLEN#") != std::string::npos) progLen = true;
      }
      for (int j = subs + 1; j <= kSelectionRows; ++j) hideSub(i, j);
    }
    y -= 10;
  }
  if (!progLen) hideProgLen();

  for (const auto& [prefix, name] : {std::pair{"MATCODE", "CMATERIAL"}, std::pair{"MATPHOTO", "CPHOTO"}}) {
    const Value entries = listEntries(prefix);
    ui::XG_DesignComboBox* box = list(name);
    if (empty(entries)) {
      // Only the list goes; the MATERIAL block keeps its place and height, since the other list
      // may still be in use.
      box->hide();
      continue;
    }
    box->FillArray(entries);
    ui::onItemSelected(box, [this] { tellLensPage(); });
  }
  if (const Value entries = listEntries("PROGLEN"); !empty(entries)) {
    list("CBPROGLEN")->FillArray(entries);
    ui::onItemSelected(list("CBPROGLEN"), [this] { tellLensPage(); });
  }

  ui::XG_DesignRadioBox* first = mainBox(1);
  first->lSingle = false;
  first->setData(true);
  QWidget::show();
  return *this;
}

// Works from the last row to the first because y counts upward, which puts supplier 1 on top. With
// three suppliers the rows get 5, 25 and 45, y ends at 65 and the result is 40. A single one ends
// at 25 and gives 0, like none at all. Suppliers beyond the last box are not shown.
int SelectionVAR::setSupplierGroup() {
  const int n = static_cast<int>(model_.aSupplier.size());
  int y = 5;
  for (int i = kSelectionRows; i >= 1; --i) {
    ui::XG_DesignRadioBox* box = supplierBox(i);
    QWidget* row = member("SUPPBOX" + twoDigits(i));
    if (i > n) {
      hideBox(box);
      row->hide();
      continue;
    }
    ui::setPos(row, {10, y});
    ui::setCaption(box, SelectionModel::caption(model_.aSupplier[static_cast<size_t>(i - 1)], 1, 2));
    box->setData(true);
    ui::onHelpRequest(box, [this] { tellLensPage(); });
    y += 20;
  }
  return n == 0 || y <= 25 ? 0 : y - 25;
}

bool SelectionVAR::setMain(int nMain, int y, const SelectionEntry& item) {
  ui::XG_DesignRadioBox* box = mainBox(nMain);
  box->setPos({38, y});
  ui::setCaption(box, SelectionModel::caption(item, 2, 3));
  // The handlers below run long after this call, so they capture copies of the texts and not the
  // item reference.
  const std::string group = field(item, 0), type3 = field(item, 1);
  ui::onHelpRequest(box, [this, group, type3, nMain] {
    setFilter(group, type3, nMain);
    tellLensPage();
  });
  if (model_.lSecondGroup)
    ui::onRightClick(box, [this, box, group, type3, nMain] {
      // A locked page is not changed by a right click either.
      if (!box->isenabled()) return;
      box->showPicture(111);
      setSecondFilter(group, type3, nMain);
      tellLensPage();
    });
  // The first main group is the start selection, so its filter is in place before anything is
  // clicked.
  if (nMain == 1) setFilter(group, type3, 1);
  return true;
}

bool SelectionVAR::setSub(int nMain, int nSub, int y, const SelectionEntry& item) {
  ui::XG_DesignRadioBox* box = subBox(nMain, nSub);
  // An entry whose text starts with the marker stands for the progression-length list: its radio
  // box gives way to the list, and the model notes the main group it belongs to.
  if (platform::allTrim(field(item, 2)).rfind("#PROGLEN#", 0) == 0) {
    hideSub(nMain, nSub);
    // The rectangle of {47, y - 180} is 200 high, the list's closed field at
    // its top: the field takes the row of the hidden box.
    ui::XG_DesignComboBox* progLen = list("CBPROGLEN");
    // The height of 200 comes from the layout row. With y = 205 and a closed field 24 high the
    // list goes to 205 - 180 + 200 - 24 = 201, so the field ends at 225, the upper edge of the
    // 20-high row.
    const int rectangle = layout().find("CBPROGLEN")->row->sz.h;
    ui::setPos(progLen, {47, y - 180 + rectangle - ui::currentSize(progLen).h});
    model_.nMainProgLen = nMain;
  } else {
    box->setPos({48, y});
    ui::setCaption(box, SelectionModel::caption(item, 2, 3));
  }
  const std::string group = field(item, 0), type3 = field(item, 1);
  ui::onHelpRequest(box, [this, group, type3, nMain] {
    if (ui::XG_DesignRadioBox* main = mainBox(nMain)) main->showPicture(113);
    setFilter(group, type3, nMain);
    tellLensPage();
  });
  return true;
}

bool SelectionVAR::hideMain(int nMain) {
  hideBox(mainBox(nMain));
  return hideSubs(nMain);
}

bool SelectionVAR::hideSub(int nMain, int nSub) {
  hideBox(subBox(nMain, nSub));
  return true;
}

bool SelectionVAR::hideSubs(int nMain) {
  for (int s = 1; s <= kSelectionRows; ++s) hideSub(nMain, s);
  return true;
}

bool SelectionVAR::hideProgLen() {
  if (ui::XG_DesignComboBox* c = list("CBPROGLEN")) {
    c->disable();
    c->hide();
  }
  return true;
}

bool SelectionVAR::setFilter(const std::string& group, const std::string& type3, int nMain) {
  return model_.setFilter(group, type3, nMain);
}

bool SelectionVAR::setSecondFilter(const std::string& group, const std::string& type3, int nMain) {
  return model_.setSecondFilter(group, type3, nMain);
}

// Read anew for each filter, which is why the handlers of the lists only call tellLensPage, while
// those of the group boxes store a filter first. The four texts go by position, so swapping two of
// them would still compile.
SelectionModel::ListKeys SelectionVAR::listKeys() const {
  return {keyOf(list("CMATERIAL")), keyOf(list("CPHOTO")), keyOf(list("CBPROGLEN")), keyOf(list("CTYPE"))};
}

PanelFilter SelectionVAR::getFilter() const { return model_.getFilter(listKeys()); }
PanelFilter SelectionVAR::getSecondFilter() const { return model_.getSecondFilter(listKeys()); }

bool SelectionVAR::enableFields() {
  for (const char* name : {"CTYPE", "CORDTYPE", "CORDER", "CMATERIAL", "CPHOTO"}) list(name)->enable();
  // Stops at the configured counts, so the surplus boxes that create() disabled stay disabled.
  for (int i = 1; i <= mainCount(); ++i) {
    mainBox(i)->enable();
    for (int j = 1; j <= subCount(i); ++j) subBox(i, j)->enable();
  }
  return true;
}

bool SelectionVAR::disableFields() {
  for (const char* name : {"CTYPE", "CORDTYPE", "CORDER", "CMATERIAL", "CPHOTO"}) list(name)->disable();
  for (int i = 1; i <= mainCount(); ++i) {
    mainBox(i)->disable();
    for (int j = 1; j <= subCount(i); ++j) subBox(i, j)->disable();
  }
  return true;
}

SelectionVAR& SelectionVAR::setData(const std::string& material, double index, bool photo, bool polar,
                                    bool tintIncl, const std::string& group, const std::string& type3,
                                    bool second) {
  ui::XG_DesignComboBox* materials = list("CMATERIAL");
  bool found = false;
  // The first try is the material with its index in ten-thousandths: 1.6 appends "16000". If the
  // list lacks that key, or there is no index, the material alone is set.
  if (index > 0) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05ld", std::lround(index * 10000));
    materials->setKey(Value(material + digits), &found);
  }
  if (!found) materials->setKey(Value(material));
  // Photo and polar win over tintIncl, which counts only when both are false.
  const char* photoKey = photo && polar ? "TP" : photo ? "T" : polar ? "P" : tintIncl ? "F" : " ";
  list("CPHOTO")->setKey(Value(photoKey));

  // Main group 1 stays chosen if nothing matches. The searches look for part of a text, so one
  // field may name several types. In each main group the sub-groups are tried before the group
  // itself. A match on a main group ends the walk; after a sub-group match it goes on, and a later
  // sub-group match replaces the earlier one.
  int chosenMain = 1, chosenSub = 0;
  bool subFound = false;
  for (int i = 1; i <= mainCount(); ++i) {
    const SelectionEntry& root = model_.aItemRoot[static_cast<size_t>(i - 1)];
    if (!type3.empty())
      for (int j = 1; j <= subCount(i); ++j)
        if (field(model_.aGroup[static_cast<size_t>(i - 1)][static_cast<size_t>(j - 1)], 1).find(type3) !=
            std::string::npos) {
          chosenMain = i;
          chosenSub = j;
          subFound = true;
          break;
        }
    if (subFound) continue;
    const std::string rootType3 = field(root, 1);
    // Types are compared only if both sides have one; otherwise the group decides, and an empty
    // group matches any entry.
    const bool match = !rootType3.empty() && !type3.empty() ? rootType3.find(type3) != std::string::npos
                                                            : field(root, 0).find(group) != std::string::npos;
    if (match) {
      chosenMain = i;
      break;
    }
  }

  if (second) {
    // A second filter equal to the first would add nothing, so it is not set. The material and
    // photo lists have already been changed by then.
    if (group == model_.cGroup && type3 == model_.cType3) return *this;
    if (ui::XG_DesignRadioBox* m = mainBox(chosenMain)) m->showPicture(111);
    setSecondFilter(group, type3, chosenMain);
    return *this;
  }
  if (chosenSub > 0) {
    subBox(chosenMain, chosenSub)->setData(true);
    mainBox(chosenMain)->showPicture(113);
  } else if (ui::XG_DesignRadioBox* m = mainBox(chosenMain)) {
    m->setData(true);
  }
  // Stores the caller's group and type as passed, not the fields of the matched entry as a click
  // does.
  setFilter(group, type3, chosenMain);
  return *this;
}

SelectionVAR& SelectionVAR::setRangeFilter(std::optional<bool> value, bool lock) {
  if (!model_.lRangeFilter) return *this;
  ui::XG_DesignRadioBox* range = radio("LRANGE");
  range->setData(value.value_or(model_.lSetRange));
  if (lock)
    range->disable();
  else
    range->enable();
  return *this;
}

bool SelectionVAR::getRangeFilter() const {
  const ui::XG_DesignRadioBox* range = radio("LRANGE");
  return range && range->getData();
}

bool SelectionVAR::setOrderType(const std::string& key) {
  bool found = false;
  list("CORDER")->setKey(Value(key), &found);
  return found;
}

QString SelectionVAR::getOrderType() const { return QString::fromStdString(keyOf(list("CORDER"))); }

bool SelectionVAR::setOrdType(const std::string& key) {
  bool found = false;
  list("CORDTYPE")->setKey(Value(key), &found);
  return found;
}

std::string SelectionVAR::getOrdType() const { return keyOf(list("CORDTYPE")); }

bool SelectionVAR::setSupplier() {
  // Disabled boxes are passed over, which leaves out the rows without a configured supplier.
  for (int n = 1; n <= kSelectionRows; ++n)
    if (ui::XG_DesignRadioBox* b = supplierBox(n); b && b->isenabled()) b->setData(true);
  return true;
}

std::string SelectionVAR::getSupplier() const {
  std::string out;
  for (int n = 1; n <= kSelectionRows; ++n) {
    const ui::XG_DesignRadioBox* b = supplierBox(n);
    if (b && b->isenabled() && b->getData())
      out += field(model_.aSupplier[static_cast<size_t>(n - 1)], 0) + "#";
  }
  return out;
}

}  // namespace orv::windows::selection

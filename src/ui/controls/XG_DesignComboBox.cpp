/*
 * Lays labels over a drop-down list and keeps keys and texts in step with its entries. FillIni
 * builds rows for FillArray, which splits them into keys and texts for Fill; UpdateArray edits the
 * existing list instead. These paths end in setData, which sets the index and copies the chosen
 * text to the covering label. Positions count from 1, with 0 meaning not found inside the
 * searches, while Qt's indexes count from 0.
 */
#include "ui/controls/XG_DesignComboBox.h"

#include <QCoreApplication>
#include <algorithm>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"

namespace orv::ui {
namespace {

using platform::Value;

constexpr int kEntryHeight = 24;

// Types must agree: the number 1 and the text "1" differ. Two nil values are equal, but a value of
// another type, such as an array, equals nothing, so a list with such a key is refilled on each
// Fill.
bool exactlyEqual(const Value& a, const Value& b) {
  if (a.isText() && b.isText()) return a.text() == b.text();
  if (a.isNumber() && b.isNumber()) return a.number() == b.number();
  if (a.isLogical() && b.isLogical()) return a.logical() == b.logical();
  return a.isNil() && b.isNil();
}

// The runtime's plain equality: a text entry matches when it begins with the key.
bool plainEqual(const Value& entry, const Value& key) {
  if (entry.isText() && key.isText()) return platform::equalsPlain(entry.text(), key.text());
  return exactlyEqual(entry, key);
}

// Orders numbers by value and texts by their characters. Other pairs go by type alone, so mixed
// keys group by type and two logicals tie, keeping their order in the stable sort.
bool less(const Value& a, const Value& b) {
  if (a.isNumber() && b.isNumber()) return a.number() < b.number();
  if (a.isText() && b.isText()) return a.text() < b.text();
  return static_cast<int>(a.type()) < static_cast<int>(b.type());
}

std::string shownText(const Value& v) {
  if (v.isText()) return v.text();
  if (v.isNumber()) return platform::allTrim(platform::numberToText(v.number()));
  return {};
}

// Keys and texts of an array in either layout.
void split(const platform::Array& items, bool emptyEntry, std::vector<Value>& keys,
           std::vector<std::string>& texts) {
  // The empty entry is added here, after FillArray has sorted, so it stays first in either sort
  // direction.
  if (emptyEntry) {
    keys.emplace_back(std::string());
    texts.emplace_back();
  }
  if (items.empty()) return;
  // The first element decides the layout for all. With rows, {"M", "Metre"} gives key "M" and text
  // "Metre"; an element that is no row then gets a nil key and an empty text, which keeps both
  // vectors the same length.
  const bool twoColumns = items.front().isArray();
  for (const Value& e : items) {
    if (twoColumns) {
      const platform::Array* row = e.isArray() ? e.array().get() : nullptr;
      keys.push_back(row && !row->empty() ? (*row)[0] : Value());
      texts.push_back(row && row->size() > 1 ? shownText((*row)[1]) : std::string());
    } else {
      keys.push_back(e);
      texts.push_back(shownText(e));
    }
  }
}

}  // namespace

XG_DesignComboBox::XG_DesignComboBox(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : QComboBox(parent) {
  setEditable(false);
  const int h = std::min(size.h, kEntryHeight);
  // Positions count from the lower left, so the entry part is moved up to the top of the area: y
  // 100 and height 150 give a box 24 high at y 226.
  ui::place(this, {pos.x, pos.y + size.h - h}, {size.w, h});
  nColBG = shellColor("COLOR", "BACKGROUND");
  const config::Settings shell = config::shellSettings();
  lFrame = shell.logical("CONFIGURATION", "FRAMELINE", true);
  if (!shellString("COLOR", "FRAME").empty()) nFrameCol = shellColor("COLOR", "FRAME");
  oStat = new QLabel(this);
  oStat2 = new QLabel(oStat);
  oStat3 = new QLabel(oStat2);
  oArrow = new QLabel(this);
  oArrow->setPixmap(bitmap(nComboEn));
  oArrow->setScaledContents(true);
  if (!lFrame) {
    setBackground(oStat, clr::Background);
  } else if (nFrameCol) {
    setBackground(oStat, *nFrameCol);
  } else {
    oStat->setFrameShape(QFrame::Box);
    oStat->setFrameShadow(QFrame::Plain);
    setForeground(oStat, clr::Blue);
  }
  // The labels are nested in oStat, so they need a background of their own to keep the line colour
  // from showing through them.
  for (QLabel* l : {oStat2, oStat3}) {
    setForeground(l, clr::Blue);
    setBackground(l, clr::Background);
  }
  oStat3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layoutParts();
  // The labels cover the entry part and receive its clicks, so they have to open the list
  // themselves.
  onClick(oStat3, [this] { openList(true); });
  onClick(oArrow, [this] { openList(true); });
  // Qt emits activated only for a choice by the user; selections by the program refresh the label
  // through setData.
  connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    showSelected();
    setFocus();
  });
  setVisible(visible);
}

// For a box of 200 x 24 the frame is 183 wide, the inner label 181 x 22 and the text 179 x 20. The
// arrow starts at 182 and so overlaps the frame's last pixel column.
void XG_DesignComboBox::layoutParts() {
  const Size s = currentSize(this);
  ui::place(oStat, {0, 0}, {s.w - 17, s.h});
  ui::place(oStat2, {1, 1}, {s.w - 19, s.h - 2});
  ui::place(oStat3, {2, 0}, {s.w - 21, s.h - 4});
  ui::place(oArrow, {s.w - 18, 0}, {18, 24});
}

void XG_DesignComboBox::openList(bool focus) {
  showPopup();
  if (focus) setFocus();
}

void XG_DesignComboBox::showSelected() { setCaption(oStat3, fromQString(currentText()).c_str()); }

// Adds to the visible list only, not to aKey or aItem, so getKey returns an empty text for an
// entry beyond the keys. Queued events other than user input run before the count is read.
int XG_DesignComboBox::addItem(const std::string& text) {
  QComboBox::addItem(toQString(text));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return count();
}

// Compares the wanted entries with aItem and aKey, then the real list with filled_. The second
// check catches edits that bypassed Fill, which would otherwise be taken for an unchanged list.
bool XG_DesignComboBox::shows(const std::vector<Value>& keys, const std::vector<std::string>& texts) const {
  if (count() != static_cast<int>(texts.size()) || aItem != texts || aKey.size() != keys.size()) return false;
  for (size_t i = 0; i < keys.size(); ++i)
    if (!exactlyEqual(aKey[i], keys[i])) return false;
  // The list itself may have been changed past aItem (addItem, removeItem).
  if (filled_.size() != count()) return false;
  for (int i = 0; i < count(); ++i)
    if (itemText(i) != filled_[i]) return false;
  return true;
}

XG_DesignComboBox& XG_DesignComboBox::Fill(const std::vector<Value>& keys,
                                           const std::vector<std::string>& texts, const Value& key) {
  // A refresh mostly brings the same entries again: they stay, only the
  // selection is set anew.
  const bool same = shows(keys, texts);
  aKey = keys;
  if (!same) {
    aItem = texts;
    clear();
    // All entries in one insertion: one by one, every entry was a model
    // change of its own.
    filled_.clear();
    filled_.reserve(static_cast<int>(aItem.size()));
    for (const std::string& t : aItem) filled_.push_back(toQString(t));
    QComboBox::addItems(filled_);
  }
  if (!aItem.empty()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // The first match wins and a prefix is enough: with the keys "10" and "1", the key "1" selects
  // "10". setKey compares exactly and would select the second entry.
  int found = 0;
  for (size_t i = 0; i < aKey.size() && !found; ++i)
    if (plainEqual(aKey[i], key)) found = static_cast<int>(i) + 1;
  // Second try for texts differing only in outer blanks: the key "AB " misses the entry "AB"
  // above, as the entry is shorter, but matches once both are trimmed.
  if (!found && key.isText()) {
    const std::string trimmed = platform::allTrim(key.text());
    for (size_t i = 0; i < aKey.size() && !found; ++i)
      if (aKey[i].isText() && platform::allTrim(aKey[i].text()) == trimmed) found = static_cast<int>(i) + 1;
  }
  // Without a match the first entry is selected; in an empty list Qt then has no current entry and
  // the label becomes empty.
  return setData(found ? found : 1);
}

XG_DesignComboBox& XG_DesignComboBox::FillArray(const Value& array, bool emptyEntry, const Value& key,
                                                const std::string& sort) {
  std::vector<Value> keys;
  std::vector<std::string> texts;
  if (array.isArray() && array.array()) {
    platform::Array& items = *array.array();
    // A row is sorted by its first element, a single value or an empty row by itself.
    auto keyOf = [](const Value& e) { return e.isArray() && !e.array()->empty() ? (*e.array())[0] : e; };
    if (sort == "A")
      std::stable_sort(items.begin(), items.end(),
                       [&](const Value& a, const Value& b) { return less(keyOf(a), keyOf(b)); });
    if (sort == "D")
      std::stable_sort(items.begin(), items.end(),
                       [&](const Value& a, const Value& b) { return less(keyOf(b), keyOf(a)); });
    split(items, emptyEntry, keys, texts);
  } else {
    split({}, emptyEntry, keys, texts);
  }
  return Fill(keys, texts, key);
}

XG_DesignComboBox& XG_DesignComboBox::FillIni(const config::TIniFile& ini, const std::string& section,
                                              bool emptyEntry, const std::string& sort) {
  std::vector<config::IniItem> items = ini.getItems(section, "ITEM", ";", 2);
  // The second lookup runs only if the first finds nothing.
  if (items.empty()) items = ini.getItems(section, "ITEM", ";", 3);
  std::vector<Value> rows;
  rows.reserve(items.size());
  for (const config::IniItem& i : items)
    rows.push_back(Value::newArray({Value(i.value), Value(i.caption.value_or(i.value))}));
  // The rows are a new array, so sorting them leaves no trace in the settings. The nil key matches
  // no text key, which selects the first entry.
  return FillArray(Value::newArray(std::move(rows)), emptyEntry, Value(), sort);
}

// Walks the new keys and makes each position fit before going on. From A, B, C, D to B, X, D: A is
// removed, X is inserted before C, then C is removed. An empty result returns early and leaves the
// list as it was.
void XG_DesignComboBox::UpdateArray(const Value& array, bool emptyEntry, const Value& key) {
  std::vector<Value> keys;
  std::vector<std::string> texts;
  split(array.isArray() && array.array() ? *array.array() : platform::Array{}, emptyEntry, keys, texts);
  if (keys.empty()) return;
  for (size_t i = 0; i < keys.size(); ++i) {
    size_t f = 0;
    for (size_t k = 0; k < aKey.size() && !f; ++k)
      if (exactlyEqual(aKey[k], keys[i])) f = k + 1;
    const size_t at = i + 1;
    if (f > at) {
      // Removes the entries in front of the match from back to front, so the remaining positions
      // stay valid. As at is at least 1, the unsigned p can fall below it and end the loop.
      for (size_t p = f - 1; p >= at; --p) {
        removeItem(static_cast<int>(p) - 1);
        aKey.erase(aKey.begin() + static_cast<long>(p) - 1);
        aItem.erase(aItem.begin() + static_cast<long>(p) - 1);
      }
    } else if (f == 0) {
      insertItem(static_cast<int>(i), toQString(texts[i]));
      aKey.insert(aKey.begin() + static_cast<long>(i), keys[i]);
      aItem.insert(aItem.begin() + static_cast<long>(i), texts[i]);
    }
  }
  while (count() > static_cast<int>(keys.size())) removeItem(count() - 1);
  aKey.resize(keys.size());
  aItem.resize(texts.size());
  setKey(key);
}

// Without a selection the result is an empty text, not nil.
Value XG_DesignComboBox::getKey() const {
  const int n = currentIndex();
  if (n < 0 || n >= static_cast<int>(aKey.size())) return Value(std::string());
  return aKey[n];
}

// An unknown key selects the first entry; only found tells the caller that it was missing.
XG_DesignComboBox& XG_DesignComboBox::setKey(const Value& key, bool* found) {
  int at = 0;
  for (size_t i = 0; i < aKey.size() && !at; ++i)
    if (exactlyEqual(aKey[i], key)) at = static_cast<int>(i) + 1;
  if (found) *found = at > 0;
  return setData(at ? at : 1);
}

// Position 0 or one past the end clears the selection. The label is a separate widget and must be
// refreshed after the index.
XG_DesignComboBox& XG_DesignComboBox::setData(int position) {
  setCurrentIndex(position - 1);
  showSelected();
  return *this;
}

XG_DesignComboBox& XG_DesignComboBox::disable() {
  setEnabled(false);
  oArrow->setPixmap(bitmap(nComboDis));
  onClick(oArrow, [] {});
  setBackground(oStat2, nColBG);
  setBackground(oStat3, nColBG);
  if (!lFrame) setBackground(oStat, clr::DarkGrey);
  return *this;
}

XG_DesignComboBox& XG_DesignComboBox::enable() {
  setEnabled(true);
  oArrow->setPixmap(bitmap(nComboEn));
  onClick(oArrow, [this] { openList(false); });
  setBackground(oStat2, clr::Background);
  setBackground(oStat3, clr::Background);
  if (!lFrame) setBackground(oStat, clr::Background);
  return *this;
}

// The colour holds until the next disable or enable, which set both backgrounds anew.
XG_DesignComboBox& XG_DesignComboBox::setColorBG(long colour) {
  setBackground(oStat2, colour);
  setBackground(oStat3, colour);
  return *this;
}

// Takes the size of the entry part itself, without the constructor's limit of 24 and its shift to
// the top.
XG_DesignComboBox& XG_DesignComboBox::resizeEntry(ui::Size size) {
  ui::setSize(this, size);
  layoutParts();
  return *this;
}

// aKey and aItem keep their contents; Fill has already stored the new ones when it calls this.
void XG_DesignComboBox::clear() {
  QComboBox::clear();
  setCaption(oStat3, "");
}

void onItemSelected(XG_DesignComboBox* box, std::function<void()> action) {
  if (!box) return;
  // The property lets the signal be connected once per box; a connection per call would send the
  // event several times for one choice. The constructor's connection is older and runs first, so
  // the action finds the label already updated.
  if (!box->property("orvItemSelected").toBool()) {
    box->setProperty("orvItemSelected", true);
    QObject::connect(box, QOverload<int>::of(&QComboBox::activated), box,
                     [box](int index) { send(box, ev::ItemSelected, index); });
  }
  on(box, ev::ItemSelected, [action = std::move(action)](const EventArgs&) {
    if (action) action();
  });
}

}  // namespace orv::ui

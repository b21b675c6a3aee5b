#pragma once
// Generated layouts as data. A layout class is one table of controls in
// creation order (family, object name, parent, position, size, caption,
// settings, font, colour); buildLayout makes the controls one after another,
// each with its settings before the next, and BuiltLayout::create applies
// what the runtime set only once the windows existed (the colour column).
// The layout class then binds its members to the made controls by name.
// Rules and an example: docs/windows.md, "Layouts made from a table".
#include <QWidget>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/Geometry.h"
#include "ui/NumberTemplate.h"

namespace orv::ui {

// The control families a layout table can make.
enum class Family {
  Static,            // QLabel: caption, frame, bitmap, separator line or container
  Entry,             // XG_DesignSLE
  Search,            // XG_DesignSearchSLE
  CheckBox,          // XG_DesignCheckBox
  ComboBox,          // XG_DesignComboBox
  Radio,             // XG_DesignRadioButton
  UnderScoreButton,  // XG_DesignUnderScoreButton
  TextButton,        // XG_DesignTextButton
  RadioBox,          // XG_DesignRadioBox: a labelled option, its box 20 pixels to the left
  MultiLine,         // XG_DesignMLE: a multi-line field in its rim
  LineFrame,         // XG_DesignLineFrame: a panel inside a one-pixel line; may hold controls
  Thumbnail,         // XG_DesignThumbnail: the row's rectangle is the tile's body
  Button,            // XG_DesignButton: a picture button, its caption the label's text
  ListBox,           // XG_DesignListBox (keep last: it sets the count)
};
constexpr int kFamilyCount = static_cast<int>(Family::ListBox) + 1;
std::string_view familyName(Family family);  // "" for a value outside the list
bool isKnownFamily(Family family);

// Text alignment of statics and underlined buttons.
enum class Align { Left, Centre, Right, Unset };  // Left/Right: left/right-aligned and vertically centred
// Unset: no alignment given, the runtime's default (left and top).
enum class StaticType { Text, Bitmap, Frame };
// The runtime's list types; designed lists are drop-down lists without free text.
enum class ListType { DropDownList };

// A caption: text numbers of the language table and literal texts, joined
// in order when the control is made. Literals are written as the characters
// they stand for (UTF-8) and converted to the active OEM code page then, so
// they read right under every code page.
struct CaptionPart {
  int number = 0;  // > 0: text number; otherwise the literal
  std::string_view literal;
};
struct Caption {
  std::array<CaptionPart, 6> parts{};
  int count = 0;

  static constexpr Caption text(int number) {
    Caption c;
    c.parts[0].number = number;
    c.count = 1;
    return c;
  }
  static constexpr Caption literal(std::string_view text) {
    Caption c;
    c.parts[0].literal = text;
    c.count = 1;
    return c;
  }
  constexpr bool empty() const { return count == 0; }
  // The caption in the active language ("L_" + number for a missing text).
  std::string resolve() const;
  // The text numbers it uses.
  std::vector<int> numbers() const;
};
// Appends; parts beyond the sixth are dropped.
constexpr Caption operator+(Caption a, const Caption& b) {
  for (int i = 0; i < b.count && a.count < static_cast<int>(a.parts.size()); ++i)
    a.parts[a.count++] = b.parts[i];
  return a;
}

// One row of a layout table. Written with the chained setters:
//   ControlRow("cUV1", Family::Static).at(302, 276).size(52, 24).text(33)
struct ControlRow {
  std::string_view member;  // object name and member name
  Family family = Family::Static;
  std::string_view parent;  // empty: the drawing area; else a static made earlier
  Pos pos;
  Size sz;
  Caption caption;
  Align align = Align::Left;
  StaticType staticType = StaticType::Text;
  ListType listType = ListType::DropDownList;
  int maxLength = 0;  // 0: the entry field's own default
  std::optional<NumberTemplate> numberTemplate;
  bool tabStop = false;
  std::string_view font;           // compound name ("8.Arial Fett"); empty: the parent's font
  std::optional<long> background;  // colour number set once the control is created
  std::string_view rowKey;         // the parameter row the control belongs to; empty: none

  constexpr ControlRow(std::string_view name, Family f) : member(name), family(f) {}
  constexpr ControlRow& in(std::string_view container) { return parent = container, *this; }
  constexpr ControlRow& at(int x, int y) { return pos = {x, y}, *this; }
  constexpr ControlRow& size(int w, int h) { return sz = {w, h}, *this; }
  constexpr ControlRow& width(int w) { return sz.w = w, *this; }
  constexpr ControlRow& text(int number) { return caption = Caption::text(number), *this; }
  constexpr ControlRow& text(std::string_view literal) { return caption = Caption::literal(literal), *this; }
  constexpr ControlRow& text(const Caption& c) { return caption = c, *this; }
  constexpr ControlRow& centred() { return align = Align::Centre, *this; }
  constexpr ControlRow& right() { return align = Align::Right, *this; }
  constexpr ControlRow& type(StaticType t) { return staticType = t, *this; }
  constexpr ControlRow& list(ListType t) { return listType = t, *this; }
  constexpr ControlRow& max(int length) { return maxLength = length, *this; }
  constexpr ControlRow& format(NumberTemplate t) { return numberTemplate = t, *this; }
  constexpr ControlRow& tab(bool on = true) { return tabStop = on, *this; }
  constexpr ControlRow& withFont(std::string_view compoundName) { return font = compoundName, *this; }
  constexpr ControlRow& colour(long colorNumber) { return background = colorNumber, *this; }
  constexpr ControlRow& unaligned() { return align = Align::Unset, *this; }
  constexpr ControlRow& key(std::string_view row) { return rowKey = row, *this; }
};

using LayoutTable = std::span<const ControlRow>;

// How many controls of each family, indexed by Family.
using FamilyCounts = std::array<int, kFamilyCount>;
FamilyCounts countFamilies(LayoutTable table);

// What is wrong with a table, one line each; empty when it is sound: an
// unknown family, an empty or duplicate member name (letter case aside), a
// parent that is not a container made earlier (a static, a line frame or a
// radio box), a negative size, an entry-field setting on another family;
// with expected counts, each family whose count differs.
std::vector<std::string> checkLayoutTable(LayoutTable table,
                                          const std::optional<FamilyCounts>& expected = {});

// What every control of a layout shares.
struct LayoutStyle {
  // Background of a disabled control (the runtime's presentation list of
  // each control held this one entry).
  long disabledBackground = 0;
  // False: the controls keep the toolkit's disabled colours (a page that
  // reads no background).
  bool setDisabledBackground = true;
};

// The page background colour of the layouts: key BACKGROUND of section
// COLOR of "SHELL.INI" as red;green;blue. A missing key, or a value that is
// not three whole numbers from 0 to 255, gives RGB 220;220;220; a value
// given but unusable is logged once per call.
long layoutBackground();

// The controls made from one table.
class BuiltLayout {
 public:
  struct Made {
    const ControlRow* row = nullptr;
    QWidget* control = nullptr;  // the object named after the member
    QWidget* placed = nullptr;   // what lies at the row's rectangle (an entry field's rim, a button's frame)
  };

  // The control of a member (any letter case); null when there is none.
  QWidget* control(std::string_view member) const;
  template <class T>
  T* get(std::string_view member) const {
    return qobject_cast<T*>(control(member));
  }
  const Made* find(std::string_view member) const;
  // The controls of a parameter row (its key in any letter case), in table
  // order; empty for an unknown key.
  std::vector<const Made*> row(std::string_view key) const;
  const std::vector<Made>& controls() const { return made_; }

  // The runtime's create step: every control in table order; a row's colour
  // becomes its background now.
  void create();

 private:
  friend BuiltLayout buildLayout(QWidget*, LayoutTable, const LayoutStyle&);
  std::vector<Made> made_;
  std::unordered_map<std::string, size_t> index_;  // lower-case member -> position
};

// Makes the controls of the table in area, in order, each with its settings
// before the next; a parent is looked up among the controls made before it
// (a row whose parent is not there is put on area and logged). Captions
// are resolved now.
BuiltLayout buildLayout(QWidget* area, LayoutTable table, const LayoutStyle& style);

}  // namespace orv::ui

/*
 * Turns the rows of a layout table into Qt controls and reports mistakes in such tables.
 * buildLayout walks the rows in order, looks for each parent among the controls already made,
 * creates the control and files it under its lower-case name, so that later lookups ignore letter
 * case. BuiltLayout::create is a second pass, run after building, that applies the row colours. A
 * built layout points back into its table, which therefore has to outlive it. The family names
 * double as the test for a valid family, on which building, counting and checking all rely.
 */
#include "ui/LayoutTable.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <cctype>
#include <charconv>

#include "platform/CodePage.h"
#include "platform/Text.h"
#include "ui/Actions.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignListBox.h"
#include "ui/controls/XG_DesignMLE.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignSearchSLE.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/controls/XG_DesignThumbnail.h"
#include "ui/controls/XG_DesignUnderScoreButton.h"

namespace orv::ui {
namespace {

// The cast to unsigned char matters, because std::tolower is undefined for the negative values a
// plain char can hold. cUV1 and CUV1 both become the key cuv1.
std::string lowerName(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int familyIndex(Family f) { return static_cast<int>(f); }

// Families whose control other rows may name as their parent.
bool holdsControls(Family f) {
  // checkLayoutTable asks this, buildLayout does not: a row that names a thumbnail as its parent
  // is reported by the check, but building still puts it into that thumbnail.
  return f == Family::Static || f == Family::LineFrame || f == Family::RadioBox;
}

// A whole number 0 to 255, blanks around it allowed.
std::optional<int> colourPart(std::string_view text) {
  const std::string s = platform::allTrim(text);
  int v = -1;
  // from_chars stops at the first character it cannot use, so end has to reach the end of the
  // text: 12a stops after 12 and is refused. 300 parses in full and fails the range test instead.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 0 || v > 255) return std::nullopt;
  return v;
}

// Changes only the Disabled group of the palette, so the enabled look stays as it was. Both roles
// are set because labels paint their background from Window and entry fields from Base.
void setDisabledBackground(QWidget* w, long colour) {
  QPalette p = w->palette();
  const QColor c = toQColor(colour);
  p.setColor(QPalette::Disabled, QPalette::Window, c);
  p.setColor(QPalette::Disabled, QPalette::Base, c);
  w->setPalette(p);
}

void applyAlign(QLabel* label, Align a) {
  label->setAlignment(a == Align::Centre  ? Qt::AlignCenter
                      : a == Align::Right ? Qt::AlignRight | Qt::AlignVCenter
                      : a == Align::Unset ? Qt::AlignLeft | Qt::AlignTop
                                          : Qt::AlignLeft | Qt::AlignVCenter);
}

// Makes one control with its settings; fills control and placed.
void make(const ControlRow& row, QWidget* parent, const LayoutStyle& style, BuiltLayout::Made& m) {
  const Pos pos = row.pos;
  const Size size = row.sz;
  // There is no default case: an unknown family would leave m.control null, and the common
  // settings after the switch would dereference it. buildLayout filters such rows out beforehand.
  // Each case must fill both pointers; control receives the name, caption and font, while placed
  // is the widget at the row's rectangle.
  switch (row.family) {
    case Family::Static: {
      auto* l = new QLabel(parent);
      place(l, pos, size);
      // A Bitmap static gets neither frame nor alignment, and a Frame ignores the row's align.
      if (row.staticType == StaticType::Frame) {
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
      } else if (row.staticType == StaticType::Text) {
        applyAlign(l, row.align);
      }
      m.control = m.placed = l;
      break;
    }
    case Family::Entry:
    case Family::Search: {
      XG_DesignSLE* f = row.family == Family::Search ? new XG_DesignSearchSLE(parent, pos, size)
                                                     : new XG_DesignSLE(parent, pos, size);
      if (row.maxLength > 0) f->bufferLength(row.maxLength);
      f->numberTemplate = row.numberTemplate;
      f->tabstop(row.tabStop);
      f->nColBG = style.disabledBackground;
      m.control = f;
      m.placed = f->oStatic;
      break;
    }
    case Family::CheckBox: {
      auto* b = new XG_DesignCheckBox(parent, pos, size);
      b->tabstop(row.tabStop);
      m.control = m.placed = b;
      break;
    }
    case Family::ComboBox: {
      auto* c = new XG_DesignComboBox(parent, pos, size);
      c->setEditable(row.listType != ListType::DropDownList);
      c->setFocusPolicy(row.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
      c->nColBG = style.disabledBackground;
      m.control = m.placed = c;
      break;
    }
    case Family::Radio: {
      Pos at = pos;  // the button centres itself in the rectangle
      auto* r = new XG_DesignRadioButton(parent, at, size);
      r->tabstop(row.tabStop);
      m.control = m.placed = r;
      break;
    }
    case Family::RadioBox: {
      auto* r = new XG_DesignRadioBox(parent, pos, size);
      applyAlign(r, row.align);
      m.control = m.placed = r;
      break;
    }
    case Family::UnderScoreButton: {
      auto* u = new XG_DesignUnderScoreButton(parent, pos, size);
      applyAlign(u, row.align);
      m.control = m.placed = u;
      break;
    }
    case Family::TextButton: {
      auto* t = new XG_DesignTextButton(parent, pos, size);
      // Without a tab stop a text button takes no focus even from a click, unlike the list and
      // multi-line families, which fall back to ClickFocus.
      t->oButton->setFocusPolicy(row.tabStop ? Qt::StrongFocus : Qt::NoFocus);
      m.control = t;
      m.placed = t->oFrame;
      break;
    }
    case Family::MultiLine: {
      auto* e = new XG_DesignMLE(parent, pos, size);
      e->setFocusPolicy(row.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
      m.control = e;
      m.placed = e->oStatic;
      break;
    }
    case Family::LineFrame: {
      auto* l = new XG_DesignLineFrame(parent, pos, size);
      m.control = m.placed = l;
      break;
    }
    case Family::Thumbnail: {
      auto* t = new XG_DesignThumbnail(parent, pos, size);
      m.control = t;
      m.placed = t->oFrame;
      break;
    }
    case Family::Button: {
      auto* b = new XG_DesignButton(parent, pos, size);
      applyAlign(b, row.align);
      m.control = m.placed = b;
      break;
    }
    case Family::ListBox: {
      auto* l = new XG_DesignListBox(parent, pos, size);
      l->setFocusPolicy(row.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
      l->nColBG = style.disabledBackground;
      m.control = l;
      m.placed = l->oStatic;
      break;
    }
  }
  // A string_view need not end in a null character, so the length is passed along.
  m.control->setObjectName(QString::fromLatin1(row.member.data(), static_cast<int>(row.member.size())));
  if (style.setDisabledBackground) setDisabledBackground(m.control, style.disabledBackground);
  if (!row.caption.empty()) setCaption(m.control, row.caption.resolve());
  if (!row.font.empty()) setFontByName(m.control, row.font);
}

}  // namespace

// The empty result for an unlisted value is what isKnownFamily tests. A new Family without a case
// here would be reported by checkLayoutTable, skipped by countFamilies and left out by
// buildLayout.
std::string_view familyName(Family family) {
  switch (family) {
    case Family::Static:
      return "static";
    case Family::Entry:
      return "entry field";
    case Family::Search:
      return "search field";
    case Family::CheckBox:
      return "check box";
    case Family::ComboBox:
      return "drop-down list";
    case Family::Radio:
      return "radio button";
    case Family::UnderScoreButton:
      return "underlined text button";
    case Family::TextButton:
      return "text button";
    case Family::RadioBox:
      return "radio box";
    case Family::MultiLine:
      return "multi-line field";
    case Family::LineFrame:
      return "line frame";
    case Family::Thumbnail:
      return "thumbnail";
    case Family::Button:
      return "picture button";
    case Family::ListBox:
      return "list box";
  }
  return {};
}

bool isKnownFamily(Family family) { return !familyName(family).empty(); }

std::string Caption::resolve() const {
  std::string out;
  // The number decides: text 33 joined with the literal ":" gives the language text followed by a
  // colon. A part whose number is 0 or less counts as a literal, even when that literal is empty.
  for (int i = 0; i < count; ++i)
    out += parts[i].number > 0 ? langText(parts[i].number) : platform::utf8ToOem(parts[i].literal);
  return out;
}

std::vector<int> Caption::numbers() const {
  std::vector<int> out;
  for (int i = 0; i < count; ++i)
    if (parts[i].number > 0) out.push_back(parts[i].number);
  return out;
}

FamilyCounts countFamilies(LayoutTable table) {
  FamilyCounts counts{};
  // An unknown family could index outside the array, so it is not counted; with 14 families the
  // valid indexes are 0 to 13.
  for (const ControlRow& r : table)
    if (isKnownFamily(r.family)) ++counts[familyIndex(r.family)];
  return counts;
}

std::vector<std::string> checkLayoutTable(LayoutTable table, const std::optional<FamilyCounts>& expected) {
  std::vector<std::string> problems;
  std::unordered_map<std::string, Family> seen;
  for (size_t i = 0; i < table.size(); ++i) {
    const ControlRow& r = table[i];
    // Rows are numbered from 1 in the messages, so table[0] is reported as row 1.
    const std::string where = "row " + std::to_string(i + 1) + " " + std::string(r.member);
    if (!isKnownFamily(r.family))
      problems.push_back(where + ": unknown family " + std::to_string(familyIndex(r.family)));
    if (r.member.empty()) problems.push_back(where + ": no member name");
    if (r.sz.w < 0 || r.sz.h < 0) problems.push_back(where + ": negative size");
    if (!r.parent.empty()) {
      // seen holds just the rows above this one, because a row is entered after its parent has
      // been looked up. A row naming itself or a later row as parent is therefore reported.
      const auto p = seen.find(lowerName(r.parent));
      if (p == seen.end())
        problems.push_back(where + ": parent " + std::string(r.parent) + " is not made before it");
      else if (!holdsControls(p->second))
        problems.push_back(where + ": parent " + std::string(r.parent) + " is no static container");
    }
    const bool entry = r.family == Family::Entry || r.family == Family::Search;
    if (!entry && (r.maxLength > 0 || r.numberTemplate))
      problems.push_back(where + ": maximum length or template on a " + std::string(familyName(r.family)));
    // emplace leaves an existing entry alone, so after a duplicate the first row's family still
    // decides whether that name may hold controls.
    if (!seen.emplace(lowerName(r.member), r.family).second) problems.push_back(where + ": duplicate name");
  }
  if (expected) {
    const FamilyCounts got = countFamilies(table);
    // Families are compared one by one: a table with one button too many and one list box too few
    // gives two lines, although the total is right.
    for (int f = 0; f < kFamilyCount; ++f) {
      if (got[f] != (*expected)[f])
        problems.push_back(std::string(familyName(static_cast<Family>(f))) + ": " + std::to_string(got[f]) +
                           " controls, expected " + std::to_string((*expected)[f]));
    }
  }
  return problems;
}

long layoutBackground() {
  const std::string value = shellString("COLOR", "BACKGROUND");
  if (value.empty()) return rgbColor(220, 220, 220);
  // Splits at each semicolon and keeps empty pieces: 220;220 gives two parts, and 1;2;3; gives
  // four, the last one empty. Both are refused, since exactly three are needed.
  const std::vector<std::string> parts = [&] {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = value.find(';', start)) != std::string::npos; start = at + 1)
      out.push_back(value.substr(start, at - start));
    out.push_back(value.substr(start));
    return out;
  }();
  std::optional<int> rgb[3];
  const bool three = parts.size() == 3;
  // With any other number of parts the loop does not run, which keeps parts[i] in range.
  for (size_t i = 0; three && i < 3; ++i) rgb[i] = colourPart(parts[i]);
  if (!three || !rgb[0] || !rgb[1] || !rgb[2]) {
    logLine("SHELL.INI [COLOR] BACKGROUND=" + value +
            " is not red;green;blue from 0 to 255: 220;220;220 is used");
    return rgbColor(220, 220, 220);
  }
  return rgbColor(*rgb[0], *rgb[1], *rgb[2]);
}

QWidget* BuiltLayout::control(std::string_view member) const {
  const Made* m = find(member);
  return m ? m->control : nullptr;
}

// The result points into made_ of this object, so it must not be used after the layout is gone.
const BuiltLayout::Made* BuiltLayout::find(std::string_view member) const {
  const auto it = index_.find(lowerName(member));
  return it == index_.end() ? nullptr : &made_[it->second];
}

std::vector<const BuiltLayout::Made*> BuiltLayout::row(std::string_view key) const {
  std::vector<const Made*> out;
  // Rows without a key hold an empty rowKey, so an empty key would otherwise match all of them.
  if (key.empty()) return out;
  const std::string wanted = lowerName(key);
  for (const Made& m : made_)
    if (lowerName(m.row->rowKey) == wanted) out.push_back(&m);
  return out;
}

void BuiltLayout::create() {
  // background is an optional, so colour number 0 counts as given and is applied; only rows
  // without a colour are passed over.
  for (const Made& m : made_)
    if (m.row->background) setBackground(m.control, *m.row->background);
}

BuiltLayout buildLayout(QWidget* area, LayoutTable table, const LayoutStyle& style) {
  BuiltLayout built;
  built.made_.reserve(table.size());
  for (const ControlRow& row : table) {
    // A row dropped here never reaches made_, so positions in controls() can differ from those in
    // the table. Children naming it as their parent end up on area.
    if (!isKnownFamily(row.family) || row.member.empty()) {
      logLine("layout " + area->objectName().toStdString() + ": row " + std::string(row.member) +
              " has no known family or no name and is left out");
      continue;
    }
    QWidget* parent = area;
    if (!row.parent.empty()) {
      const BuiltLayout::Made* p = built.find(row.parent);
      if (p) {
        // The parent is control, not placed. For the three families that pass holdsControls both
        // are the same widget.
        parent = p->control;
      } else {
        logLine("layout " + area->objectName().toStdString() + ": " + std::string(row.member) +
                " is put on the page, " + "its parent " + std::string(row.parent) + " is not made before it");
      }
    }
    BuiltLayout::Made m;
    // Only the address is kept, and the span owns nothing: the array behind table must live as
    // long as the returned layout.
    m.row = &row;
    make(row, parent, style, m);
    // Before the push_back, size() is the position the new entry will get. Storing positions
    // instead of pointers keeps the index right when the layout is copied. For a repeated name
    // both controls exist, but lookups find the first.
    built.index_.emplace(lowerName(row.member), built.made_.size());
    built.made_.push_back(m);
  }
  return built;
}

}  // namespace orv::ui

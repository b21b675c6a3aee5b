#pragma once
// The generated product-group selection panels of the lens page, one class
// per installation type (_SELECTIONUZU ... _SELECTIONXAJ). A class is its
// defaults (default position and size) and one control table
// (PanelClass.h); the panel makes the table's controls in order, so in each
// container the first radio box starts alone and the later ones form its
// group. The panel has no logic: the lens page reaches its controls by name.
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/Geometry.h"
#include "ui/LayoutTable.h"

namespace orv::windows::selection {

struct PanelClass;

// The runtime's presentation parameters: number and value (15: font by
// compound name; 12: the disabled background, a colour number as text).
using PresParams = std::vector<std::pair<int, std::string>>;

class SelectionPanel : public QWidget {
  Q_OBJECT
 public:
  // The panel classes chosen by code, in the order of their codes (the SQL
  // panels are chosen by storage and not among them).
  static const std::vector<std::string>& classNames();
  // A new panel of the class (any letter case, the SQL panels
  // _SELECTIONVQR_SQL and _SELECTIONVQI_SQL among them), or null for a name
  // without a class. Left out, position and size are the class's defaults; a
  // presentation list passed gets the panel font appended. The parent owns
  // the panel; without a parent it is a window of its own.
  static SelectionPanel* make(std::string_view className, QWidget* parent, QWidget* owner, ui::Pos pos,
                              ui::Size size, PresParams* presParams = nullptr, bool visible = false);
  static SelectionPanel* make(std::string_view className, QWidget* parent = nullptr,
                              QWidget* owner = nullptr);

  // The class name, and its code ("KWE" of "_SELECTIONKWE").
  const std::string& className() const { return class_; }
  std::string code() const;

  // The runtime's create step: the program-wide font once a code page is
  // set, then the controls (once).
  SelectionPanel& create();
  SelectionPanel& show();
  QWidget* drawingArea() { return this; }

  // The control of a member, by the table's name or a name the lens page
  // uses for it (any letter case); null when the panel has none.
  QWidget* member(std::string_view name) const;
  const ui::BuiltLayout& layout() const { return layout_; }

  // The panel's own presentation list, and the one list every control gets.
  const PresParams& presParams() const { return presParams_; }
  const PresParams& controlPresParams() const { return controlPresParams_; }

  int border = 0;
  bool titleBar = true;
  bool taskList = true;

 protected:
  // A panel of the class; the presentation list as given.
  SelectionPanel(const PanelClass& cls, QWidget* parent, ui::Pos pos, ui::Size size, PresParams presParams,
                 bool visible);

 private:
  static SelectionPanel* make(std::string_view className, QWidget* parent, std::optional<ui::Pos> pos,
                              std::optional<ui::Size> size, PresParams* presParams, bool visible);
  std::string class_;
  ui::BuiltLayout layout_;
  PresParams presParams_, controlPresParams_;
  bool created_ = false;
};

// The panel's control of a name as the lens page spells it: on a generated
// panel through its name table, on any other panel by object name (any
// letter case); null when there is none.
QWidget* panelMember(const QWidget* panel, std::string_view name);

}  // namespace orv::windows::selection

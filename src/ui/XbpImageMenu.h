#pragma once
// The pull-down menu of the shell windows, painted by the program: an
// optional grey side bar with a text written upwards, an optional image per
// item, a light background, a grey highlight box with a blue frame for the
// selected item, shortcut texts right-aligned and separators as thin blue
// lines. Qt's menu calls back into MeasureItem and DrawItem through a proxy
// style (ui::imageMenuStyle), as the owner-draw protocol would.
//
// Items are numbered from 1 in the order of AddItem. The menu bar's own
// entries are measured and painted by MEASUREMENUBARITEM and DRAWMENUBARITEM.
#include <QMenu>
#include <QPixmap>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/Geometry.h"

class QMenuBar;
class QPainter;
class QStyle;

namespace orv::ui {

class XbpImageMenu;

// The runtime's four-part menu item.
struct MenuItem {
  static constexpr int kStyleSeparator = 4;
  static constexpr int kOwnerDraw = 131072;
  std::string caption;              // program text, "~" before the mnemonic
  XbpImageMenu* submenu = nullptr;  // an item that opens this menu (its title is the caption)
  std::function<void()> action;
  int style = 0;
  int attribute = 0;
};

// What DrawItem is told of one item.
struct MenuDrawInfo {
  static constexpr int kDrawEntire = 1;
  static constexpr int kSelect = 2;
  static constexpr int kSelected = 1;
  int item = 0;    // 1-based
  int action = 0;  // kDrawEntire, kSelect
  int state = 0;   // kSelected
  QRect rect;      // the item's rectangle on the menu (Qt's coordinates)
};

class XbpImageMenu : public QMenu {
  Q_OBJECT
 public:
  explicit XbpImageMenu(QWidget* parent);

  // Sets the title (program text; "~" marks the mnemonic).
  XbpImageMenu& setTitle(std::string_view caption);
  std::string title() const { return title_; }
  // Reads the fonts and the starting width; call after BarText is set.
  XbpImageMenu& Create();
  void Destroy();
  QAction* AddItem(const MenuItem& item, std::optional<int> image = std::nullopt);

  ui::Size MeasureItem(int nItem);
  // Measures an item by its content: used by the style, which knows no numbers.
  ui::Size measure(bool separator, const QString& caption);
  void DrawItem(QPainter& ps, MenuDrawInfo& info);
  // The whole surface and the side bar, painted before the items.
  void drawSurface(QPainter& ps, const QRect& surface);

  // Called with the item number when the user chooses an item.
  std::function<void(int)> itemSelected;

  // The item's number, 0 when it is none of this menu's.
  int itemNumber(const QAction* action) const;
  QAction* item(int nItem) const;
  void setChecked(int nItem, bool checked);
  bool isChecked(int nItem) const;

  std::vector<QPixmap> ItemImages;
  int ItemWidth = 0;
  int FontWidth = 0;
  int FontHeight = 0;
  std::optional<QFont> BarFont;
  int BarWidth = 0;
  std::string BarText;

 private:
  std::string title_;
};

// The measured size of a menu-bar entry and its painting.
ui::Size MEASUREMENUBARITEM(QWidget* window, QMenuBar* menuBar, int nItem);
void DRAWMENUBARITEM(QWidget* window, QMenuBar* menuBar, QPainter& ps, const MenuDrawInfo& info);

// The style that lets the program paint its menus and menu bars; set on
// every XbpImageMenu and on the shell windows' menu bars.
QStyle* imageMenuStyle();

}  // namespace orv::ui

/*
 * Builds the bar's label and buttons in create and turns each press into a fillBrowser call on
 * oWin. Set oWin before create: a button made without it gets no handler.
 */
#include "ui/controls/VQ_PageButton.h"

#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignTextButton.h"

namespace orv::ui {

// The width alone decides: {0, 30} becomes 400 x 24, {300, 0} stays.
VQ_PageButton::VQ_PageButton(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : QWidget(parent), aSize(size.w > 0 ? size : Size{400, 24}) {
  ui::place(this, pos, aSize);
  setVisible(visible);
}

VQ_PageButton& VQ_PageButton::create() {
  const int w = aSize.w;
  Count = make<QLabel>(this, "Count", {0, 0}, {w - 180, 24});
  Count->setFont(fontFromCompoundName("10.Arial Fett"));
  Count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setForeground(Count, clr::DarkGreen);
  struct Button {
    XG_DesignTextButton** member;
    const char* name;
    const char* caption;
    const char* page;
  };
  const Button buttons[] = {{&PBFirst, "PBFirst", " |< ", "FST"},
                            {&PBPrev, "PBPrev", " < ", "PRV"},
                            {&PBNext, "PBNext", " > ", "NXT"},
                            {&PBLast, "PBLast", " >| ", "LST"},
                            {&PBAll, "PBAll", "ALL", "ALL"}};
  // At width 400 the label ends at 220 and the buttons start at 240, 272, 304, 336 and 368, the
  // last ending at the right edge.
  int x = w - 160;
  for (const Button& b : buttons) {
    auto* button = new XG_DesignTextButton(this, {x, 0}, {32, 24});
    button->setObjectName(b.name);
    button->setFont(fontFromCompoundName("8.Arial Fett"));
    setCaption(button, b.caption);
    *b.member = button;
    x += 32;
    if (!oWin) continue;
    const std::string page = b.page;
    // The window is read when the button is pressed.
    button->setCodeBlock([this, page] {
      if (!oWin) return;
      // The page size is raised before the reload and stays at nRowMax for later presses until the
      // window changes it.
      if (page == "ALL") oWin->nRowPage = oWin->nRowMax;
      oWin->fillBrowser(true, page);
    });
  }
  return *this;
}

}  // namespace orv::ui

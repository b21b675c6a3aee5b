#include "ui/VQ_Controlbar.h"

#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Actions.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Settings.h"
#include "ui/controls/XG_DesignButton.h"

namespace orv::ui {
using config::SPLITTEXT;
using config::TIniFile;

std::string VQ_Controlbar::buttonName(std::string_view window, int n) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%02d", n);
  std::string name = "oB_" + std::string(window) + digits;
  std::erase(name, ' ');
  return name;
}

VQ_Controlbar::VQ_Controlbar(QWidget* parent, ui::Pos pos, ui::Size size, std::string window, bool visible)
    : QFrame(parent), cWindow(std::move(window)) {
  setObjectName("oControl");
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
  setLineWidth(1);
  nColBG = ui::shellColor("COLOR", "CONTROLBAR");
  ui::place(this, pos, size);
  oControl = new QWidget(this);
  oControl->setObjectName("oControlArea");
  ui::place(oControl, {1, 1}, {size.w - 2, size.h - 2});
  ui::setBackground(oControl, nColBG);
  createButtons();
  setVisible(visible);
}

void VQ_Controlbar::createButtons() {
  // Made again (the constructor makes them, windows call it once more): the
  // earlier buttons go, so no hidden button leaves a twin visible below it.
  for (XG_DesignButton* old :
       oControl->findChildren<XG_DesignButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    delete old->oText;  // the caption lies beside the button in the bar
    delete old;
  }
  const TIniFile* ini = pub().oShellIni.get();
  const std::string section = cWindow + "BUTTON";
  const int n = static_cast<int>(ui::iniNumber(ini, section, "BUTTON"));
  for (int i = 1; i <= n; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "BUTTON%02d", i);
    const std::string entry = ini ? ini->GetString(section, key) : std::string();
    // A number without an entry is kept for the window's own use: no button.
    if (platform::allTrim(entry).empty()) continue;
    addButton(i, entry);
  }
}

void VQ_Controlbar::fitButtons() {
  std::vector<XG_DesignButton*> buttons;
  for (XG_DesignButton* b : oControl->findChildren<XG_DesignButton*>(QString(), Qt::FindDirectChildrenOnly))
    if (!b->isHidden()) buttons.push_back(b);
  if (buttons.empty()) return;
  // Each time from the places the bar's entries give, so a bar made larger
  // again spreads its buttons out as designed.
  for (XG_DesignButton* b : buttons)
    if (const QVariant y = b->property("orvDesignY"); y.isValid())
      b->setPos({ui::currentPos(b).x, y.toInt()});
  std::sort(buttons.begin(), buttons.end(),
            [](XG_DesignButton* a, XG_DesignButton* b) { return ui::currentPos(a).y < ui::currentPos(b).y; });
  const int height = ui::drawingArea(oControl).h;
  const auto captionOf = [](const XG_DesignButton* b) { return b->oText ? b->oText->height() : 0; };
  const int top = ui::currentPos(buttons.back()).y + buttons.back()->height() + 1;
  if (top <= height) return;
  // Below each button lies its caption: the room a button needs beneath it.
  std::vector<int> least, space;
  int below = 0;
  for (const XG_DesignButton* b : buttons) {
    least.push_back(captionOf(b));
    space.push_back(ui::currentPos(b).y - below);
    below = ui::currentPos(b).y + b->height();
  }
  int slack = 0;
  for (size_t i = 0; i < buttons.size(); ++i) slack += std::max(0, space[i] - least[i]);
  const int cut = top - height;
  int y = 0;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const int spare = std::max(0, space[i] - least[i]);
    // Past all the spare room the buttons share what is left alike.
    const int n = static_cast<int>(buttons.size());
    const int given =
        slack >= cut ? spare - (spare * cut + slack - 1) / std::max(1, slack) : -((cut - slack + n - 1) / n);
    y += least[i] + given;
    buttons[i]->setPos({ui::currentPos(buttons[i]).x, std::max(0, y)});
    y += buttons[i]->height();
  }
}

XG_DesignButton* VQ_Controlbar::addButton(int n, const std::string& entry) {
  char key[32];
  std::snprintf(key, sizeof key, "BUTTON%02d", n);
  const std::string where = "[" + cWindow + "BUTTON] " + key;
  const int width = ui::drawingArea(oControl).w;
  const int x = width / 2 - 17;
  const std::vector<std::string> f = SPLITTEXT(entry, ";", true, 5);
  const std::string name = buttonName(cWindow, n);
  const std::vector<int> bitmaps = ui::evaluateNumbers(f[0], where);
  const int y = static_cast<int>(platform::leadingNumber(f[3]));
  const int textNumber = static_cast<int>(platform::leadingNumber(f[2]));
  std::string caption = textNumber == 0 ? f[1] : ui::langText(textNumber);
  if (textNumber == 0) caption = platform::allTrim(caption);
  auto* button = new XG_DesignButton(oControl, {x, y}, {34, 34});
  button->setObjectName(QString::fromStdString(name));
  button->setProperty("orvDesignY", y);
  auto bitmap = [&](size_t k) { return k < bitmaps.size() ? bitmaps[k] : 0; };
  button->setGraphic(bitmap(0), bitmap(1), bitmap(2), caption, std::nullopt, width);
  if (f[4].find_first_not_of(' ') != std::string::npos) {
    if (ui::Action action = ui::compileAction(f[4], where)) button->setCodeBlock(action);
  }
  ui::setPublic(name, button);
  button->show();
  return button;
}

VQ_Controlbar& VQ_Controlbar::setSize(ui::Size size) {
  ui::setSize(this, size);
  ui::setSize(oControl, {size.w - 2, size.h - 2});
  return *this;
}

}  // namespace orv::ui

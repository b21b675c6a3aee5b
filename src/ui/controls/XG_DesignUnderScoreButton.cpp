#include "ui/controls/XG_DesignUnderScoreButton.h"

#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"

namespace orv::ui {

XG_DesignUnderScoreButton::XG_DesignUnderScoreButton(QWidget* parent, ui::Pos pos, ui::Size size,
                                                     bool visible)
    : QLabel(parent) {
  ui::place(this, pos, size);
  plain_ = ui::pubFont(ui::PubFont::Arial9Fett);
  setFont(plain_);
  oFont = ui::fontFromAttributes("Arial", 15, true, true);
  nCol = ui::shellColorOr("COLOR", "UNDERSCORETEXT", ui::clr::DarkBlue);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  create();
  setVisible(visible);
}

XG_DesignUnderScoreButton& XG_DesignUnderScoreButton::create() { return enable(); }

XG_DesignUnderScoreButton& XG_DesignUnderScoreButton::disable() {
  lEnable = false;
  ui::onClick(this, nullptr);
  ui::onEnter(this, nullptr);
  ui::setForeground(this, ui::clr::DarkGrey);
  return *this;
}

XG_DesignUnderScoreButton& XG_DesignUnderScoreButton::enable() {
  lEnable = true;
  ui::onEnter(this, [this] { setFont(oFont); });
  ui::onLeave(this, [this] { setFont(plain_); });
  ui::onClick(this, [this] { ui::post(this, ui::ev::HelpRequest); });
  ui::setForeground(this, nCol);
  return *this;
}

}  // namespace orv::ui

/*
 * Runs a picture label as a button with normal, focus and disabled bitmaps and an optional
 * caption, a separate label in the same parent. lDisable governs the click handlers: while it is
 * set, setCodeBlock only stores the block. disable removes the click and hover handlers, and
 * enable puts them back, the click from the stored block. As the caption is no child of the
 * button, hide, show and setPos have to carry it along.
 */
#include "ui/controls/XG_DesignButton.h"

#include <cmath>

#include "platform/Pub.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"

namespace orv::ui {

XG_DesignButton::XG_DesignButton(QWidget* parent, ui::Pos pos, ui::Size size, bool visible) : QLabel(parent) {
  ui::place(this, pos, size);
  setAlignment(Qt::AlignCenter);
  setCursor(ui::pointer(ui::kPointerHand));
  nTextColor = ui::shellColorOr("COLOR", "BUTTONTEXT", ui::clr::Blue);
  if (pub().nPubCodePage > 0) setFont(ui::pubFont(ui::PubFont::Arial8));
  setVisible(visible);
}

void XG_DesignButton::showBitmap(int number) {
  nShown_ = number;
  setPixmap(ui::bitmap(number));
}

void XG_DesignButton::installHover() {
  ui::onEnter(this, [this] { showBitmap(nFocus); });
  ui::onLeave(this, [this] { showBitmap(nNormal); });
}

void XG_DesignButton::placeCaption() {
  if (!oText) return;
  const ui::Pos p = ui::currentPos(this);
  // Centres the caption on the button, half pixels rounded up: at x 100 and width 33 the centre is
  // 117, so a caption 50 wide starts at 92.
  const int cx = p.x + static_cast<int>(std::floor(width() / 2.0 + 0.5));
  ui::place(oText, {cx - oText->width() / 2, p.y - oText->height()}, ui::currentSize(oText));
}

XG_DesignButton& XG_DesignButton::setGraphic(int normal, int focus, int disable, std::string_view text,
                                             std::optional<int> on, int textWidth) {
  cText = std::string(text);
  nNormal = normal;
  nFocus = focus;
  nDisable = disable;
  nOn = on;
  showBitmap(nNormal);
  if (cText.find_first_not_of(" \t\r\n") != std::string::npos) {
    std::string converted;
    for (size_t i = 0; i < cText.size(); ++i) {
      // A backslash followed by n in the text becomes one line break, held as a carriage return
      // until the label text is set; the height test below looks for that character.
      if (cText[i] == '\\' && i + 1 < cText.size() && cText[i + 1] == 'n') {
        converted += '\r';
        ++i;
      } else {
        converted += cText[i];
      }
    }
    lText = true;
    oText = new QLabel(parentWidget());
    oText->setObjectName(objectName() + "Text");
    QString caption = ui::toQString(converted);
    caption.replace('\r', '\n');
    oText->setText(caption);
    oText->setWordWrap(true);
    if (pub().nPubCodePage > 0) oText->setFont(ui::pubFont(ui::PubFont::Arial8));
    if (textWidth > 0) {
      oText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      oText->resize(textWidth, converted.find('\r') != std::string::npos ? 30 : 15);
    } else {
      oText->setAlignment(Qt::AlignCenter);
      oText->adjustSize();
    }
    placeCaption();
    oText->setCursor(ui::pointer(ui::kPointerHand));
    oText->show();
    ui::setForeground(oText, nTextColor);
    // Covers a block set before the caption existed; setCodeBlock hooks the caption itself when it
    // comes later.
    if (!lDisable && bBlock) ui::onClick(oText, bBlock);
  }
  installHover();
  return *this;
}

XG_DesignButton& XG_DesignButton::changeGraphic(int normal, int focus, int disable) {
  cText.clear();
  nNormal = normal;
  nFocus = focus;
  nDisable = disable;
  // With nOn empty, a later disable(true) shows bitmap number 0.
  nOn.reset();
  installHover();
  showBitmap(nNormal);
  return *this;
}

XG_DesignButton& XG_DesignButton::setCodeBlock(std::function<void()> block) {
  bBlock = std::move(block);
  if (!lDisable) {
    ui::onClick(this, bBlock);
    if (lText) ui::onClick(oText, bBlock);
  }
  return *this;
}

XG_DesignButton& XG_DesignButton::disable(bool on) {
  lDisable = true;
  ui::onEnter(this, nullptr);
  ui::onLeave(this, nullptr);
  ui::onClick(this, nullptr);
  if (lText) {
    ui::onClick(oText, nullptr);
    oText->unsetCursor();
  }
  if (on) {
    showBitmap(nOn.value_or(0));
    // disable(false) and enable(false) leave lOn as it was; only the true forms of the two change
    // it here.
    lOn = true;
  } else {
    showBitmap(nDisable);
  }
  unsetCursor();
  if (lText) ui::setForeground(oText, ui::clr::DarkGrey);
  return *this;
}

XG_DesignButton& XG_DesignButton::enable(bool on) {
  lDisable = false;
  installHover();
  setCursor(ui::pointer(ui::kPointerHand));
  showBitmap(nNormal);
  ui::onClick(this, bBlock);
  if (on) lOn = false;
  if (lText) {
    ui::onClick(oText, bBlock);
    oText->setCursor(ui::pointer(ui::kPointerHand));
    ui::setForeground(oText, nTextColor);
  }
  return *this;
}

// QWidget::hide is not virtual, so a call through a QWidget pointer bypasses this method and
// leaves the caption visible.
XG_DesignButton& XG_DesignButton::hide() {
  QLabel::hide();
  if (lText) oText->hide();
  return *this;
}

XG_DesignButton& XG_DesignButton::show() {
  QLabel::show();
  if (lText) oText->show();
  return *this;
}

XG_DesignButton& XG_DesignButton::setPos(ui::Pos pos) {
  ui::setPos(this, pos);
  // Reads the button's position back, so it must follow the move.
  placeCaption();
  return *this;
}

}  // namespace orv::ui

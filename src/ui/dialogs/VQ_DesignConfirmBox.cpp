/*
 * Lays out a message box inside oWin from fields that are filled in between the constructor and
 * create(), and measures message text. Shown and measured text pass through the same line-break
 * conversion and use the same font, so a measured size suits the label. Closing the window from
 * its frame ends in CloseForm, like a direct call.
 */
#include "ui/dialogs/VQ_DesignConfirmBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

#include "platform/Pub.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignTextButton.h"

namespace orv::ui {
namespace {

// Each CR LF pair becomes one LF; a lone CR or LF passes unchanged.
QString messageText(std::string_view oem) {
  QString text = ui::toQString(oem);
  text.replace("\r\n", "\n");
  return text;
}

QPixmap systemIcon(int style) {
  QStyle::StandardPixmap which;
  switch (style) {
    case VQ_DesignConfirmBox::kIconInformation:
      which = QStyle::SP_MessageBoxInformation;
      break;
    case VQ_DesignConfirmBox::kIconQuestion:
      which = QStyle::SP_MessageBoxQuestion;
      break;
    case VQ_DesignConfirmBox::kIconError:
      which = QStyle::SP_MessageBoxCritical;
      break;
    case VQ_DesignConfirmBox::kIconWarning:
      which = QStyle::SP_MessageBoxWarning;
      break;
    // A style outside the four constants gives a null pixmap, so the icon label stays empty.
    default:
      return {};
  }
  return QApplication::style()->standardIcon(which).pixmap(32, 32);
}

}  // namespace

ui::Size measureMessage(std::string_view oemMessage) {
  const QFontMetrics fm(pubFont(PubFont::Arial8));
  const QRect r =
      fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignVCenter, messageText(oemMessage));
  return Size{r.width(), r.height()};
}

VQ_DesignConfirmBox::VQ_DesignConfirmBox(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : VQ_DesignDlg(owner, pos, size, visible) {
  setObjectName("VQ_DesignConfirmBox");
  setWindowIcon(ui::icon(ui::kIconProgram));
  setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
  ui::onClose(this, [this] { CloseForm(); });
}

VQ_DesignConfirmBox& VQ_DesignConfirmBox::create() {
  const ui::Size outer = ui::currentSize(this);
  oWin->setFont(ui::pubFont(ui::PubFont::Arial8));
  oText = new QLabel(oWin);
  oText->setObjectName("oText");
  oText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  oText->setWordWrap(false);
  oText->setText(messageText(cMessage));
  ui::place(oText, {64, 68}, aTSize);
  oBitmap = new QLabel(oWin);
  oBitmap->setObjectName("oBitmap");
  // Icon and text share their far edge at aTSize.h + 68: with height 24 the icon covers y 60 to 92
  // and the text 68 to 92.
  ui::place(oBitmap, {16, aTSize.h + 36}, {32, 32});
  if (nStyle) oBitmap->setPixmap(systemIcon(nStyle));
  // A single button is placed from the outer width, so 300 gives x 95; otherwise it stays at 64,
  // 100 before the second.
  oButton1 = new XG_DesignTextButton(oWin, {nButton == 1 ? outer.w / 2 - 55 : 64, 16}, {90, 24});
  oButton2 = new XG_DesignTextButton(oWin, {164, 16}, {90, 24});
  oButton3 = new XG_DesignTextButton(oWin, {264, 16}, {90, 24});
  oButton1->setObjectName("oButton1");
  oButton2->setObjectName("oButton2");
  oButton3->setObjectName("oButton3");
  // The buttons are made whatever nButton says and surplus ones only hidden, so the three pointers
  // stay usable.
  if (nButton < 2) oButton2->hide();
  if (nButton < 3) oButton3->hide();
  return *this;
}

void VQ_DesignConfirmBox::CloseForm() {
  // Hidden first: a window made modeless while shown stays on the toolkit's
  // list of modal windows, and the windows it blocked never take a click again.
  hide();
  setWindowModality(Qt::NonModal);
  deleteLater();
}

}  // namespace orv::ui

#include "ui/ButtonCancel.h"

#include <algorithm>

#include "platform/Pub.h"
#include "ui/Fonts.h"
#include "ui/Text.h"
#include "ui/Threads.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/dialogs/StatusDlg.h"

namespace orv::ui {

ButtonCancel::ButtonCancel(StatusDlg* window, ui::Pos pos, ui::Size size, std::string caption, int wait,
                           std::string font)
    : oWin(window),
      nWait(std::max(wait, 1)),  // a wait of 0 would never let the checks run
      pos_(pos),
      size_(size),
      caption_(std::move(caption)),
      font_(std::move(font)) {}

ButtonCancel::~ButtonCancel() = default;

void ButtonCancel::start() {
  if (running_ || !oWin) return;
  oButton = new XG_DesignTextButton(oWin->oWin, pos_, size_);
  oButton->setObjectName("oCancelButton");
  ui::setCaption(oButton, caption_);
  if (!font_.empty()) {
    oButton->setFont(ui::fontFromCompoundName(font_));
    if (pub().nPubCodePage > 0) ui::SETPUBFONT(oButton, font_);
  }
  oButton->setCodeBlock([this] {
    lTermByUser = true;
    if (oWin && oWin->userCancel) oWin->userCancel->cancel();
    end();
  });
  oButton->show();
  timer_ = new IntervalTimer(
      nWait, [this] { checktermination(); }, this);
  timer_->start();
  running_ = true;
}

bool ButtonCancel::terminate() {
  lTerminated_ = true;
  return true;
}

bool ButtonCancel::isTerminated() const { return lTerminated_ || lTermByUser; }

void ButtonCancel::checktermination() {
  if (isTerminated()) end();
}

void ButtonCancel::end() {
  if (!running_) return;
  running_ = false;
  if (oWin) oWin->lTerminated.cancel();
  if (timer_) timer_->stop();
  if (oButton) oButton->hide();
}

}  // namespace orv::ui

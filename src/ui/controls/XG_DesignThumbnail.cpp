#include "ui/controls/XG_DesignThumbnail.h"

#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Resources.h"
#include "ui/Settings.h"

namespace orv::ui {

XG_DesignThumbnail::XG_DesignThumbnail(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : QLabel(nullptr) {
  nColBG = shellColor("COLOR", "BACKGROUND");
  nColM = shellColor("COLOR", "BUTTON");
  const int w = size.w, h = size.h;
  oFrame = new QWidget(parent);
  ui::place(oFrame, pos, size);
  setBackground(oFrame, nColBG);
  auto edge = [&](const char* name, Pos at, Size s) {
    auto* e = new QWidget(oFrame);
    e->setObjectName(name);
    ui::place(e, at, s);
    setBackground(e, clr::DarkGrey);
    return e;
  };
  oBottom = edge("oBottom", {0, 0}, {w, 1});
  oTop = edge("oTop", {0, h - 3}, {w, 3});
  oLeft = edge("oLeft", {0, 0}, {1, h});
  oRight = edge("oRight", {w - 1, 0}, {1, h});
  setParent(oFrame);
  ui::place(this, {1, h - w}, {w - 2, w - 3});
  setBackground(this, clr::Background);
  setForeground(this, clr::Blue);
  oText = new QLabel(oFrame);
  oText->setObjectName("oText");
  ui::place(oText, {1, 1}, {w - 2, 24});
  oText->setAlignment(Qt::AlignCenter);
  setBackground(oText, nColBG);
  for (QWidget* c : {static_cast<QWidget*>(this), static_cast<QWidget*>(oText)})
    c->setCursor(pointer(kPointerHand));
  oFrame->setVisible(visible);
}

void XG_DesignThumbnail::installActions() {
  for (QWidget* c : {static_cast<QWidget*>(this), static_cast<QWidget*>(oText)}) {
    onClick(c, [this] {
      if (abBlock[0]) abBlock[0]();
    });
    onDblClick(c, [this] {
      if (abBlock[1]) abBlock[1]();
    });
  }
}

XG_DesignThumbnail& XG_DesignThumbnail::setCodeBlock(std::string_view event, std::function<void()> block) {
  if (event == "lbClick")
    abBlock[0] = std::move(block);
  else if (event == "lbDblClick")
    abBlock[1] = std::move(block);
  else
    return *this;
  if (!lDisable) installActions();
  return *this;
}

XG_DesignThumbnail& XG_DesignThumbnail::setMarked(bool marked) {
  for (QWidget* e : {oLeft, oRight, oBottom, oTop}) setBackground(e, marked ? clr::DarkBlue : clr::DarkGrey);
  setBackground(oText, marked ? clr::DarkBlue : nColBG);
  setForeground(oText, marked ? clr::Background : clr::Blue);
  return *this;
}

XG_DesignThumbnail& XG_DesignThumbnail::disable() {
  for (QWidget* c : {static_cast<QWidget*>(this), static_cast<QWidget*>(oText)}) {
    onClick(c, [] {});
    onDblClick(c, [] {});
    c->setCursor(Qt::ArrowCursor);
  }
  lDisable = true;
  return *this;
}

XG_DesignThumbnail& XG_DesignThumbnail::enable() {
  for (QWidget* c : {static_cast<QWidget*>(this), static_cast<QWidget*>(oText)})
    c->setCursor(pointer(kPointerHand));
  installActions();
  setForeground(this, clr::Blue);
  lDisable = false;
  return *this;
}

XG_DesignThumbnail& XG_DesignThumbnail::hide() {
  for (QWidget* c :
       {static_cast<QWidget*>(this), static_cast<QWidget*>(oText), oFrame, oBottom, oTop, oLeft, oRight})
    c->hide();
  return *this;
}

XG_DesignThumbnail& XG_DesignThumbnail::show() {
  for (QWidget* c :
       {static_cast<QWidget*>(this), static_cast<QWidget*>(oText), oFrame, oBottom, oTop, oLeft, oRight})
    c->show();
  return *this;
}

}  // namespace orv::ui

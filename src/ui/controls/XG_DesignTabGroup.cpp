#include "ui/controls/XG_DesignTabGroup.h"

#include <algorithm>

#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"

namespace orv::ui {
namespace {

std::string pageKey(std::string_view name) { return platform::upper(platform::allTrim(name)); }

// A rectangle outline in the foreground colour.
void outline(QLabel* l, long colour) {
  l->setFrameShape(QFrame::Box);
  l->setFrameShadow(QFrame::Plain);
  setForeground(l, colour);
}

}  // namespace

XG_DesignTabGroup::XG_DesignTabGroup(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : QWidget(parent) {
  ui::place(this, pos, size);
  setBackground(this, clr::Background);
  oGroup = new QLabel(this);
  oGroup->setObjectName("oGroup");
  ui::place(oGroup, {0, 0}, {size.w, size.h - nRegHeight});
  outline(oGroup, clr::Blue);
  oFont = fontFromAttributes("Arial", 14, false, true);
  setVisible(visible);
}

XG_DesignTabGroup::~XG_DesignTabGroup() = default;

void XG_DesignTabGroup::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!oGroup) return;
  const Size size = currentSize(this);
  place(oGroup, {0, 0}, {size.w, size.h - nRegHeight});
  for (XG_DesignTabpage* p : aPages) p->fitToGroup();
}

XG_DesignTabpage* XG_DesignTabGroup::addTab(const std::string& name, const std::string& text,
                                            const std::string& type) {
  const int n = static_cast<int>(aPages.size()) + 1;
  auto* page = new XG_DesignTabpage(this, oGroup, name, text, n);
  aPages.push_back(page);
  aPageNames.push_back(pageKey(name));
  aType.push_back(type);
  onClick(page->oRegister, [this, n] { changeTabpage(n); });
  return page;
}

int XG_DesignTabGroup::maximize(const TabRef& tab) {
  const long tabPage = shellColor("COLOR", "TABPAGE");
  const long background = shellColor("COLOR", "BACKGROUND");
  int n = 0;
  if (const auto* name = std::get_if<std::string>(&tab)) {
    const auto it = std::find(aPageNames.begin(), aPageNames.end(), pageKey(*name));
    n = it == aPageNames.end() ? 0 : static_cast<int>(it - aPageNames.begin()) + 1;
  } else {
    n = std::get<int>(tab);
  }
  // A number beyond the pages is refused like no page at all.
  if (n < 1 || n > static_cast<int>(aPages.size()) || n == nCurrent || aPages[n - 1]->isdisabled()) return 0;
  nOld = nCurrent;
  nCurrent = n;
  if (nOld) aPages[nOld - 1]->QWidget::hide();
  for (XG_DesignTabpage* p : aPages) {
    p->QWidget::hide();
    setBackground(p->oRegister, tabPage);
    if (!p->isdisabled()) {
      setForeground(p->oRegister, clr::Blue);
      p->oRegister->setCursor(pointer(kPointerHand));
    }
    p->oRegister->setFont(pubFont(PubFont::Arial8));
    p->oRegLine->hide();
    p->lActivate = false;
  }
  XG_DesignTabpage* current = aPages[n - 1];
  current->lActivate = true;
  for (XG_DesignTabpage* p : aPages) p->followState();
  current->QWidget::show();
  current->oRegister->setCursor(Qt::ArrowCursor);
  setBackground(current->oRegister, background);
  current->oRegister->setFont(pubFont(PubFont::Arial8Fett));
  current->oRegLine->show();
  return nCurrent;
}

void XG_DesignTabGroup::changeTabpage(const TabRef& tab) {
  maximize(tab);
  if (nCurrent) cLastTab = aPageNames[nCurrent - 1];
}

XG_DesignTabGroup& XG_DesignTabGroup::hide() {
  QWidget::hide();
  oGroup->hide();
  return *this;
}

XG_DesignTabGroup& XG_DesignTabGroup::show() {
  oGroup->show();
  QWidget::show();
  return *this;
}

XG_DesignTabpage::XG_DesignTabpage(XG_DesignTabGroup* tabGroup, QLabel* group, std::string name,
                                   std::string text, int pos)
    : QWidget(tabGroup),
      cName(std::move(name)),
      oTabGroup(tabGroup),
      oGroup(group),
      cText(std::move(text)),
      nPos(pos),
      nRegPos(pos) {
  const long background = shellColor("COLOR", "BACKGROUND");
  const Pos g = currentPos(group);
  const Size gs = currentSize(group);
  const int w = tabGroup->nRegWidth, h = tabGroup->nRegHeight;
  ui::place(this, {1, 1}, {gs.w - 2, gs.h - 2});
  oRegFrame = new QLabel(tabGroup);
  oRegFrame->setObjectName(QString::fromStdString("oRegFrame" + std::to_string(pos)));
  ui::place(oRegFrame, {g.x + 9 + (pos - 1) * w, g.y + gs.h}, {w - 4, h - 2});
  outline(oRegFrame, clr::Black);
  oRegister = new QLabel(oRegFrame);
  oRegister->setObjectName(QString::fromStdString("oRegister" + std::to_string(pos)));
  ui::place(oRegister, {1, 0}, {w - 6, h - 3});
  oRegister->setAlignment(Qt::AlignCenter);
  oRegister->setAutoFillBackground(true);
  setCaption(oRegister, cText);
  setForeground(oRegister, background);
  oRegLine = new QWidget(group);
  oRegLine->setObjectName(QString::fromStdString("oRegLine" + std::to_string(pos)));
  ui::place(oRegLine, {10 + (pos - 1) * w, gs.h - 1}, {w - 6, 2});
  setBackground(oRegLine, background);
  // The font a register goes back to is chosen now, as the program-wide fonts are.
  plainFont_ = pubFont(PubFont::Arial8);
  hoverOn();
  onLeave(oRegister, [this] {
    if (!lActivate) oRegister->setFont(plainFont_);
  });
  oRegFrame->show();
  oRegister->show();
  QWidget::show();
  oRegLine->hide();
}

void XG_DesignTabpage::hoverOn() {
  onEnter(oRegister, [this] {
    if (!lActivate) oRegister->setFont(oTabGroup->oFont);
  });
}

XG_DesignTabpage& XG_DesignTabpage::hide() {
  QWidget::hide();
  oRegFrame->hide();
  oRegister->hide();
  oRegLine->hide();
  return *this;
}

XG_DesignTabpage& XG_DesignTabpage::show() {
  if (lActivate) {
    QWidget::show();
    oRegLine->show();
  }
  oRegFrame->show();
  oRegister->show();
  return *this;
}

XG_DesignTabpage& XG_DesignTabpage::enable() {
  hoverOn();
  setForeground(oRegister, clr::Blue);
  oRegister->setCursor(pointer(kPointerHand));
  lDisable = false;
  followState();
  return *this;
}

XG_DesignTabpage& XG_DesignTabpage::disable() {
  onEnter(oRegister, [] {});
  setForeground(oRegister, clr::DarkGrey);
  oRegister->setCursor(Qt::ArrowCursor);
  lDisable = true;
  followState();
  return *this;
}

void XG_DesignTabpage::followState() { QWidget::setEnabled(!lDisable || lActivate); }

void XG_DesignTabpage::fitToGroup() {
  const QSize before = size();
  std::vector<QWidget*> filling;
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!w->isWindow() && w->geometry() == QRect(QPoint(0, 0), before)) filling.push_back(w);
  const Size gs = currentSize(oGroup);
  place(this, {1, 1}, {gs.w - 2, gs.h - 2});
  for (QWidget* w : filling) place(w, {0, 0}, {gs.w - 2, gs.h - 2});
  setRegisterPos(nRegPos);
}

XG_DesignTabpage& XG_DesignTabpage::setRegisterPos(int pos) {
  nRegPos = pos;
  const Pos g = currentPos(oGroup);
  const Size gs = currentSize(oGroup);
  const int w = oTabGroup->nRegWidth;
  ui::setPos(oRegFrame, {g.x + 9 + (pos - 1) * w, g.y + gs.h});
  ui::setPos(oRegLine, {10 + (pos - 1) * w, gs.h - 1});
  return *this;
}

}  // namespace orv::ui

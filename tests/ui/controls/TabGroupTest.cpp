/*
 * Drives a tab group of three pages by calls, register clicks and hover events, and compares the
 * visible page, colours, fonts and positions. Group builds the window and adds the pages; its
 * group widget is a derived Window whose override notes cLastTab before passing the change on.
 * Page numbers run from 1 while aPages is indexed from 0, hence the n - 1 throughout. maximize
 * switches pages directly, whereas a click passes through changeTabpage and so updates cLastTab as
 * well.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <vector>

#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignTabGroup.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

// Two clearly different colours: the caption of the current page takes BACKGROUND and the others
// take TABPAGE.
constexpr const char* kColours = "[COLOR]\nTABPAGE=200;200;255\nBACKGROUND=220;220;220\n";

// A window derived from the group, as the order window is: it learns of the
// page being left before the group changes.
class Window : public XG_DesignTabGroup {
 public:
  using XG_DesignTabGroup::XG_DesignTabGroup;
  void changeTabpage(const TabRef& tab) override {
    // Must come before the base call, which sets cLastTab to the new page. An unset name is noted
    // as an empty string, as the first click shows.
    left.push_back(cLastTab.value_or(""));
    XG_DesignTabGroup::changeTabpage(tab);
  }
  std::vector<std::string> left;
};

// The group widget is a child of host and is deleted with it. The three pages are added before the
// window is shown.
struct Group {
  explicit Group(Size size = {600, 324}) {
    host.resize(800, 400);
    g = new Window(&host, {0, 0}, size);
    for (const char* name : {"Lens", "Form", "Drill"}) g->addTab(name, name);
    test::showActive(&host);
  }
  // Takes the page number counted from 1.
  QColor captionBack(int n) const { return g->aPages[n - 1]->oRegister->palette().color(QPalette::Window); }
  QColor captionColour(int n) const {
    return g->aPages[n - 1]->oRegister->palette().color(QPalette::WindowText);
  }
  QWidget host;
  Window* g = nullptr;
};

TEST(XG_DesignTabGroup, MaximizeChoosesAndRefuses) {
  test::UiFixture f(kColours);
  Group t;
  // Names are stored in upper case. Looking one up ignores case and outer blanks, so " form" finds
  // page 2.
  EXPECT_EQ(t.g->aPageNames, (std::vector<std::string>{"LENS", "FORM", "DRILL"}));
  EXPECT_EQ(t.g->aPages[2]->nPos, 3);
  EXPECT_EQ(t.g->maximize(std::string(" form")), 2);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const bool current = n == 2;
    EXPECT_EQ(t.g->aPages[n - 1]->isVisible(), current);
    EXPECT_EQ(t.g->aPages[n - 1]->oRegLine->isVisible(), current);
    EXPECT_EQ(t.captionBack(n), toQColor(current ? rgbColor(220, 220, 220) : rgbColor(200, 200, 255)));
    EXPECT_EQ(test::fontKey(t.g->aPages[n - 1]->oRegister->font()),
              test::fontKey(pubFont(current ? PubFont::Arial8Fett : PubFont::Arial8)));
  }
  // maximize returns the number of the page it switched to, or 0 when it refuses; a refusal must
  // leave page 2 current and visible.
  struct Refused {
    TabRef tab;
    const char* why;
  };
  t.g->aPages[2]->disable();
  for (const Refused& r : {Refused{2, "current"}, Refused{0, "no page"}, Refused{4, "beyond the pages"},
                           Refused{std::string("SHAPE"), "no such name"}, Refused{3, "disabled"}}) {
    EXPECT_EQ(t.g->maximize(r.tab), 0) << r.why;
    EXPECT_EQ(t.g->getTab(), 2) << r.why;
    EXPECT_TRUE(t.g->aPages[1]->isVisible()) << r.why;
  }
  EXPECT_FALSE(t.g->cLastTab);  // maximize alone leaves it
}

TEST(XG_DesignTabGroup, RegisterClicksGoThroughTheWindow) {
  test::UiFixture f(kColours);
  Group t;
  t.g->maximize(1);
  test::click(t.g->aPages[1]->oRegister);
  EXPECT_EQ(t.g->getTab(), 2);
  EXPECT_EQ(t.g->left, std::vector<std::string>{""});
  EXPECT_EQ(t.g->cLastTab, "FORM");
  // Disabled: the click is refused and cLastTab names the current page.
  t.g->aPages[2]->disable();
  EXPECT_EQ(t.captionColour(3), toQColor(clr::DarkGrey));
  test::click(t.g->aPages[2]->oRegister);
  EXPECT_EQ(t.g->getTab(), 2);
  EXPECT_EQ(t.g->cLastTab, "FORM");
  // Disabling the current page keeps it; the way back is refused until enable.
  t.g->aPages[1]->disable();
  EXPECT_TRUE(t.g->aPages[1]->isVisible());
  // Being disabled does not hold the group on a page: leaving it works, coming back does not.
  EXPECT_EQ(t.g->maximize(1), 1);
  EXPECT_EQ(t.g->maximize(2), 0);
  t.g->aPages[1]->enable();
  EXPECT_EQ(t.captionColour(2), toQColor(clr::Blue));
  EXPECT_EQ(t.g->maximize(2), 2);
  // show of an inactive page shows only its register; hide takes both.
  t.g->aPages[0]->hide();
  EXPECT_FALSE(t.g->aPages[0]->oRegister->isVisible());
  t.g->aPages[0]->show();
  EXPECT_TRUE(t.g->aPages[0]->oRegister->isVisible());
  EXPECT_FALSE(t.g->aPages[0]->isVisible());
}

TEST(XG_DesignTabGroup, GeometryAndHover) {
  test::UiFixture f(kColours);
  Group t({640, 324});
  XG_DesignTabpage* p2 = t.g->aPages[1];
  // Registers stand 150 apart starting at x 9, so the second is at 9 + 150 = 159 and the third at
  // 309. The inner register is 2 narrower than its frame, the page 2 narrower than the group, and
  // the frame begins 24 above the group's lower edge: 324 - 24 = 300.
  EXPECT_EQ(currentPos(p2->oRegFrame), (Pos{159, 300}));
  EXPECT_EQ(currentSize(p2->oRegFrame), (Size{146, 22}));
  EXPECT_EQ(currentPos(p2->oRegister), (Pos{1, 0}));
  EXPECT_EQ(currentSize(p2->oRegister), (Size{144, 21}));
  EXPECT_EQ(currentPos(p2->oRegLine), (Pos{160, 299}));
  EXPECT_EQ(currentSize(p2->oRegLine), (Size{144, 2}));
  EXPECT_EQ(currentPos(p2), (Pos{1, 1}));
  EXPECT_EQ(currentSize(p2), (Size{638, 298}));
  EXPECT_EQ(currentPos(t.g->aPages[2]->oRegFrame).x, 309);
  // Slot 4 lies at 9 + 3 * 150 = 459. Only the register moves; the page keeps its number.
  p2->setRegisterPos(4);
  EXPECT_EQ(currentPos(p2->oRegFrame).x, 459);
  EXPECT_EQ(p2->nPos, 2);

  t.g->maximize(1);
  // sendEvent handles an event at once and does not take it over, so these two on the stack can be
  // sent repeatedly. The register of the current page must not react to hovering.
  QEvent enter(QEvent::Enter), leave(QEvent::Leave);
  QApplication::sendEvent(p2->oRegister, &enter);
  EXPECT_TRUE(p2->oRegister->font().underline());
  QApplication::sendEvent(p2->oRegister, &leave);
  EXPECT_FALSE(p2->oRegister->font().underline());
  QLabel* active = t.g->aPages[0]->oRegister;
  QApplication::sendEvent(active, &enter);
  EXPECT_FALSE(active->font().underline());
}

// A group given another size lays out its frame, pages and registers as
// a group made at that size, and content that filled a page fills it again,
// also on a page hidden meanwhile.
TEST(XG_DesignTabGroup, AnotherSizeLaysTheGroupOutAgain) {
  test::UiFixture f(kColours);
  // The reference: a group made at the final size, against which the resized one is compared page
  // by page.
  Group made({900, 500});
  Group t({640, 324});
  std::vector<QWidget*> content;
  for (XG_DesignTabpage* p : t.g->aPages)
    content.push_back(make<QLabel>(p, "content", {0, 0}, currentSize(p)));
  // Pages 1 and 3 are hidden during the resize. Qt holds back the resize event of a hidden widget
  // until it is shown, so their content must be fitted without waiting for it.
  t.g->maximize(2);
  place(t.g, {0, 0}, {900, 500});
  for (size_t i = 0; i < t.g->aPages.size(); ++i) {
    XG_DesignTabpage* p = t.g->aPages[i];
    XG_DesignTabpage* m = made.g->aPages[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(p->geometry(), m->geometry());
    EXPECT_EQ(p->oRegFrame->geometry(), m->oRegFrame->geometry());
    EXPECT_EQ(p->oRegLine->geometry(), m->oRegLine->geometry());
    EXPECT_EQ(content[i]->geometry(), QRect(QPoint(0, 0), p->size()));
  }
  EXPECT_EQ(t.g->oGroup->geometry(), made.g->oGroup->geometry());
  // A register moved keeps its place.
  t.g->aPages[1]->setRegisterPos(4);
  // Going back to the smaller size moves the register up to y 300 again, while x stays at slot 4
  // instead of returning to 159.
  place(t.g, {0, 0}, {640, 324});
  EXPECT_EQ(currentPos(t.g->aPages[1]->oRegFrame).x, 459);
  EXPECT_EQ(currentPos(t.g->aPages[1]->oRegFrame).y, 300);
}

}  // namespace
}  // namespace orv::ui

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include "ui/Controls.h"
#include "ui/Geometry.h"
#include "ui/KeptPlaces.h"
#include "ui/UiFixture.h"
#include "ui/VQ_Controlbar.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

TEST(Geometry, PositionsCountFromTheLowerLeftAndFollowTheParentsHeight) {
  QWidget parent;
  parent.resize(400, 300);
  auto* label = make<QLabel>(&parent, "oText", Pos{10, 20}, Size{100, 30});
  EXPECT_EQ(label->objectName(), QString("oText"));
  EXPECT_EQ(label->geometry(), QRect(10, 300 - 20 - 30, 100, 30));
  EXPECT_EQ(currentPos(label), (Pos{10, 20}));

  parent.show();
  parent.resize(400, 500);  // taller: the control keeps its distance from the bottom
  EXPECT_EQ(label->geometry(), QRect(10, 500 - 50, 100, 30));
  EXPECT_EQ(currentPos(label), (Pos{10, 20}));

  setSize(label, Size{100, 60});
  EXPECT_EQ(label->geometry(), QRect(10, 500 - 80, 100, 60));
  setPos(label, Pos{-1, -1});
  EXPECT_EQ(label->geometry(), QRect(-1, 500 + 1 - 60, 100, 60));
}

// A page that keeps its places, dragged larger and smaller, also while
// hidden: its bar follows the right edge at full height, a panel up to the
// top keeps reaching it with what it holds in its middle, and the rest
// keeps its lower-left place.
TEST(KeptPlaces, EachNewSizeMovesWhatFollowsAnEdge) {
  test::UiFixture f;
  QWidget host;
  host.resize(1000, 800);
  auto* page = make<QWidget>(&host, "page", Pos{0, 0}, Size{600, 400});
  auto* bar = new VQ_Controlbar(page, {501, -1}, {100, 402}, "LIST");
  auto* strip = make<QLabel>(page, "strip", Pos{1, 300}, Size{166, 100});
  auto* logo = make<QLabel>(strip, "logo", Pos{20, 20}, Size{120, 60});
  auto* field = make<QLabel>(page, "field", Pos{200, 50}, Size{100, 20});
  keepPlacesOnResize(page);
  test::showActive(&host);
  struct Step {
    Size size;
    bool hidden;
  } steps[] = {{{900, 700}, false}, {{700, 500}, true}, {{600, 400}, false}, {{1000, 800}, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.size.w) + "x" + std::to_string(s.size.h));
    page->setVisible(!s.hidden);
    setSize(page, s.size);
    page->show();
    EXPECT_EQ(currentPos(bar), (Pos{s.size.w - 99, -1}));
    EXPECT_EQ(currentSize(bar), (Size{100, s.size.h + 2}));
    EXPECT_EQ(currentPos(strip), (Pos{1, 300}));
    EXPECT_EQ(currentSize(strip), (Size{166, s.size.h - 300}));
    EXPECT_EQ(currentPos(logo).y, (s.size.h - 300 - 60) / 2);
    EXPECT_EQ(currentPos(field), (Pos{200, 50}));
    EXPECT_EQ(currentSize(field), (Size{100, 20}));
  }
}

TEST(Geometry, WindowsArePlacedOnTheDesktopByTheirOuterLowerLeftCorner) {
  setDesktopSize(Size{1280, 1024});
  setFrameBorders(Size{8, 38});
  QWidget window;
  placeWindow(&window, Pos{240, 212}, Size{800, 600});
  EXPECT_EQ(window.size(), QSize(792, 562));
  EXPECT_EQ(window.pos(), QPoint(240, 1024 - 212 - 600));
  EXPECT_EQ(currentSize(&window), (Size{800, 600}));
  EXPECT_EQ(drawingAreaForOuter(Size{200, 200}), (Size{192, 162}));
  // Moving a window not shown yet keeps its size: its frame is not there to measure.
  setPos(&window, Pos{265, 187});
  EXPECT_EQ(window.size(), QSize(792, 562));
  EXPECT_EQ(window.pos(), QPoint(265, 1024 - 187 - 600));
  setFrameBorders(Size{0, 0});
  setDesktopSize(Size{});
}

TEST(Controls, FoundByNameIgnoringCaseIncludingLateOnes) {
  QWidget window;
  auto* inner = make<QWidget>(&window, "oWin", Pos{1, 1}, Size{50, 50});
  make<QLabel>(inner, "oText", Pos{0, 0}, Size{10, 10});
  EXPECT_EQ(findControl(&window, "OTEXT"), findControl(&window, "oText"));
  EXPECT_NE(findControl(&window, "otext"), nullptr);
  EXPECT_EQ(findControl(&window, "oMissing"), nullptr);
  auto* late = make<QLabel>(inner, "oLate", Pos{0, 0}, Size{10, 10});
  EXPECT_EQ(findControl<QLabel>(&window, "OLATE"), late);
}

TEST(Controls, PublicNamesIgnoreCaseAndDropDestroyedControls) {
  auto* first = new QLabel;
  setPublic("oB_EDITCOMMENT01", first);
  EXPECT_EQ(publicObject("oB_EditComment01"), first);
  auto* second = new QLabel;
  setPublic("OB_EDITCOMMENT01", second);  // the window made again takes the name over
  EXPECT_EQ(publicControl<QLabel>("ob_editcomment01"), second);
  delete second;
  EXPECT_FALSE(isPublic("oB_EditComment01"));
  delete first;
}

}  // namespace
}  // namespace orv::ui

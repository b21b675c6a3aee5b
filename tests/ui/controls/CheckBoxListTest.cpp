/*
 * Checks how a CheckBoxList moves its row index and hands out the values of its ticked rows. The
 * first test sets nBrIndex directly and never calls create(). The second fills aList before
 * create(), then ticks by key and mouse and reads GetSelected() after each step, so every
 * expectation builds on the ticks left before it.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "ui/UiFixture.h"
#include "ui/controls/CheckBoxList.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

using platform::Value;

TEST(CheckBoxList, SkipsWithinTheRows) {
  test::UiFixture f;
  QWidget window;
  CheckBoxList list(&window, {0, 0}, {200, 120});
  list.aList.assign(10, {});
  // A move is cut at rows 1 and 10 and the distance really moved is returned: from 3, a move of -5
  // gives -2 and ends on 1.
  struct Case {
    int from, move, moved, to;
  } cases[] = {{3, -5, -2, 1}, {3, 20, 7, 10}, {3, 4, 4, 7}, {1, 0, 0, 1}};
  for (const Case& c : cases) {
    list.nBrIndex = c.from;
    EXPECT_EQ(list.SkipArray(c.move), c.moved);
    EXPECT_EQ(list.nBrIndex, c.to);
  }
}

TEST(CheckBoxList, TicksByKeyAndClickAndReportsTheValues) {
  test::UiFixture f;
  QWidget window;
  window.resize(300, 200);
  auto* list = new CheckBoxList(&window, {10, 10}, {200, 120});
  EXPECT_TRUE(list->GetSelected().empty());
  list->aList = {{true, "ten", Value(10)}, {false, "twenty", Value(20)}, {true, "thirty", Value(30)}};
  list->create();
  test::showActive(&window);
  EXPECT_EQ(list->HelpText, "Select 1 or more lines with the mouse or the Enter-Key, F1=Help");
  auto selected = [&] {
    std::vector<double> v;
    for (const Value& x : list->GetSelected()) v.push_back(x.number());
    return v;
  };
  EXPECT_EQ(selected(), (std::vector<double>{10, 30}));
  // Row 1 counts from 0 and is "twenty"; Enter acts on the current row, so the second Enter takes
  // its tick away again.
  list->setCurrentCell(1, 1);
  test::key(list, Qt::Key_Return);
  EXPECT_EQ(selected(), (std::vector<double>{10, 20, 30}));
  test::key(list, Qt::Key_Return);
  EXPECT_EQ(selected(), (std::vector<double>{10, 30}));
  test::click(list->viewport(), list->visualItemRect(list->item(0, 0)).center());
  EXPECT_EQ(selected(), (std::vector<double>{30}));
  list->Setable(false);  // disabled: the ticks stay
  EXPECT_EQ(selected(), (std::vector<double>{30}));
}

}  // namespace
}  // namespace orv::ui

// A browse with marked rows beside a value grid. Besides checking that they
// stand side by side, it saves the picture for the docs when ORV_BROWSE_PNG
// names a file (run under Xvfb with QT_QPA_PLATFORM=xcb for real fonts).
#include <gtest/gtest.h>

#include <QLabel>
#include <cstdlib>

#include "platform/runtime/FunctionRegistry.h"
#include "ui/browse/BrowseFixture.h"
#include "ui/browse/BrowseFunctions.h"
#include "ui/browse/XG_Grid.h"

namespace orv::ui::browse {
namespace {

using platform::Value;

// The browse covers x 10 to 410 and the host starts at 430, so the two do not overlap in the
// picture. The marks come from a simulated drag, and the cursor then moves off them before
// getMarked() is checked.
TEST(BrowseGallery, BrowseAndGridSideBySide) {
  testing::BrowseWindow w;
  w.window->resize(900, 320);
  auto* b = new XG_ArrBrowse(w.window.get(), w.window.get(), {10, 10}, {400, 300});
  b->lMulti = true;
  b->create();
  const char* names[] = {"Single vision 1.5", "Single vision 1.6", "Progressive 1.5",    "Progressive 1.67",
                         "Office 1.5",        "Bifocal 1.5",       "Single vision 1.74", "Progressive 1.74",
                         "Sun lens 1.5",      "Sport 1.59",        "Reading 1.5",        "Office 1.6"};
  // n is raised before it is used, so the twelve orders run from 4712 to 4723 and the prices from
  // 41.50 to 52.50.
  int n = 0;
  for (const char* name : names) {
    ++n;
    b->aData.push_back(Row{Value(std::to_string(4711 + n)), Value(name),
                           Value(std::to_string(40 + n) + ".50"), Value("OPEN")});
  }
  // The rows pushed above guarantee that there is a first row to erase; those behind it move up by
  // one, which settles the row numbers used below.
  b->aData.erase(b->aData.begin());
  b->setColumn(
      {{"Order", 70, "R", {}}, {"Lens", 170, "L", {}}, {"Price", 70, "R", {}}, {"Status", 70, "C", {}}});
  w.show();
  b->setCursor(3, 1);
  b->checkMark("DOWN", testing::linePoint(*b, 3), Qt::NoModifier);
  b->checkMark("MOTION", testing::linePoint(*b, 5), Qt::NoModifier);
  b->checkMark("UP", testing::linePoint(*b, 5), Qt::NoModifier);
  b->setCursor(8, 1);

  auto* host = new QWidget(w.window.get());
  host->setGeometry(430, 10, 460, 300);
  host->show();
  auto* grid = new XG_Grid(host, host, {0, 0}, {0, 0});
  grid->create();
  Rows rows;
  for (int r = 0; r < 12; ++r) {
    // The label is the first value of a grid row. The twelve labels run from -1.00 to 1.75, and
    // nine cells follow for the columns 40 to 80 in steps of 5.
    Row row{Value(XG_Grid::rowText(-1.0 + 0.25 * r))};
    for (int c = 0; c < 9; ++c) row.emplace_back(r % 3 == c % 3 ? "1.50" : "");
    rows.push_back(row);
  }
  grid->setData(rows, {40, 80});
  grid->enable();
  test::processEvents();
  EXPECT_EQ(b->getMarked(), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(grid->colCount(), 9);
  if (const char* out = std::getenv("ORV_BROWSE_PNG")) {
    EXPECT_TRUE(w.window->grab().save(QString::fromLocal8Bit(out)));
  }
}

TEST(BrowseFunctions, ReachableByName) {
  platform::FunctionRegistry registry;
  registerBrowseFunctions(registry);
  EXPECT_EQ(registry.call("COUNTCHR", {Value("1,234,567"), Value(",")}).value.number(), 2);
  EXPECT_TRUE(registry.call("SLEVALIDATEDATE", {Value("")}).value.logical());
  testing::BrowseWindow w("[BROWSER]\nSTYLE=BLOCK\n");
  Value browseList, columnList, block;
  platform::ArgList args;
  // ref() lets the function write its results into these variables; STYLE=BLOCK in the settings is
  // what turns block into true.
  args.add(Value()).ref(browseList).ref(columnList).ref(block);
  ASSERT_TRUE(registry.call("GETBROWSERSTYLE", args).ok());
  EXPECT_TRUE(block.logical());
  ASSERT_TRUE(browseList.isArray());
  EXPECT_EQ(browseList.array()->size(), 7u);
  EXPECT_EQ(columnList.array()->size(), 11u);
}

}  // namespace
}  // namespace orv::ui::browse

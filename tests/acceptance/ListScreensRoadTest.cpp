// The order list on screens of the sizes shops have: started as main()
// starts it on a data folder of its first start, its main window as large
// as USER.INI asks (and the screen allows), every control of the list page
// and of its button bar lies inside the window. Each screen is an X server
// of its own, the program in a process of its own on it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "acceptance/Road.h"
#include "acceptance/RoadHands.h"
#include "acceptance/ShopDatabase.h"
#include "config/TIniFile.h"
#include "support/ChildProcess.h"

namespace orv::acceptance {
namespace {

namespace fs = std::filesystem;
using test::Road;

struct Screen {
  const char* screen;  // the X server's screen
  const char* size;    // [LIST] SIZE of USER.INI
};

std::string caseName(const Screen& s) {
  std::string n = std::string(s.screen) + "_window_" + s.size;
  for (char& c : n)
    if (c == ';') c = 'x';
  return n;
}

// The visible controls of the list page and the button bar that do not lie
// wholly inside the window, each with where it lies.
std::vector<std::string> outside(QWidget* main) {
  std::vector<std::string> out;
  const QRect window = main->rect();
  QWidget* page = test::find(main, "oList");
  QWidget* bar = test::find(main, "oControlArea");
  std::vector<QWidget*> controls;
  for (QWidget* parent : {page, bar}) {
    if (!parent) {
      out.push_back(parent == page ? "no list page" : "no button bar");
      continue;
    }
    for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      controls.push_back(w);
  }
  if (page)
    for (QWidget* w : page->findChildren<QWidget*>())
      if (qobject_cast<QHeaderView*>(w) || w->parentWidget() == test::find(page, "SELECTION") ||
          w->objectName() == "SupplierIcon")
        controls.push_back(w);
  for (QWidget* w : controls) {
    if (!w->isVisibleTo(main) || w->width() <= 0 || w->height() <= 0) continue;
    const QRect at(w->mapTo(main, QPoint(0, 0)), w->size());
    if (window.contains(at)) continue;
    std::ostringstream where;
    where << (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString())
          << " at " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " in "
          << window.width() << "x" << window.height();
    out.push_back(where.str());
  }
  return out;
}

// The walk on the screen this process has: writes what lies outside, one a
// line, into the file the test names.
TEST(ListOnThisScreen, EveryControlLiesInsideTheWindow) {
  const char* result = std::getenv("ORV_LIST_SCREEN_RESULT");
  const char* size = std::getenv("ORV_LIST_SCREEN_SIZE");
  if (!result || !size) GTEST_SKIP() << "started by ListScreens on a screen of its own";
  ShopFolder shop(std::string("road-list-screen-") + std::to_string(::getpid()), false);
  ASSERT_EQ(shop.notThere(), "");
  config::TIniFile("USER.INI").SetString("LIST", "SIZE", size);
  std::vector<std::string> found;
  shop.walk([&](Road& road) {
    Hands h(road);
    std::string said;
    QWidget* main = startMainWindow(h, said);
    road.step("the list page and its button bar");
    road.settle();
    found = road.gui([&] { return outside(main); });
    h.shoot(main, std::string("list-screen-") + size);
    h.quit();
  });
  std::ofstream out(result);
  for (const std::string& f : found) out << f << "\n";
}

class ListScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(ListScreens, EveryControlOfTheListLiesInsideTheWindow) {
  const Screen s = GetParam();
  const fs::path dir = fs::temp_directory_path() / ("orv-list-screen-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path xlog = dir / (caseName(s) + "-x.log");
  long x = test::spawnLogged({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0",
                              std::string(s.screen) + "x24", "-dpi", "96", "-nolisten", "tcp"},
                             xlog);
  ASSERT_GT(x, 0) << "Xvfb did not start";
  const std::string display = test::waitForPortLine(x, xlog);
  ASSERT_FALSE(display.empty()) << "Xvfb gave no display";
  const fs::path result = dir / (caseName(s) + ".txt");
  fs::remove(result);
  char self[4096] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  const long walk = test::spawnLogged(
      {"/usr/bin/env", "DISPLAY=:" + display, "ORV_LIST_SCREEN_RESULT=" + result.string(),
       "ORV_LIST_SCREEN_SIZE=" + std::string(s.size), self, "--gtest_filter=ListOnThisScreen.*"},
      dir / (caseName(s) + "-walk.log"));
  ASSERT_GT(walk, 0);
  const bool ended = test::waitGone(walk, std::chrono::seconds(120));
  ::kill(static_cast<pid_t>(x), SIGTERM);
  test::waitGone(x, std::chrono::seconds(10));
  ASSERT_TRUE(ended) << "the walk did not end";
  std::ifstream in(result);
  ASSERT_TRUE(in) << "the walk wrote nothing: " << (dir / (caseName(s) + "-walk.log")).string();
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, std::vector<std::string>{}) << "on a screen of " << s.screen << " with SIZE=" << s.size;
}

// The smallest screen the program supports and two larger ones, the window
// as large as each allows and at the smaller sizes a shop sets.
INSTANTIATE_TEST_SUITE_P(Shops, ListScreens,
                         ::testing::Values(Screen{"800x600", "1024;720"}, Screen{"800x600", "800;600"},
                                           Screen{"1024x768", "1024;768"}, Screen{"1024x768", "800;600"},
                                           Screen{"1280x1024", "800;600"}, Screen{"1280x1024", "1024;720"},
                                           Screen{"1280x1024", "1280;1024"}),
                         [](const auto& info) { return caseName(info.param); });

}  // namespace
}  // namespace orv::acceptance

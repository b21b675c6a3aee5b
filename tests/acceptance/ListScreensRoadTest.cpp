// The order list on screens of the sizes shops have: started as main()
// starts it on a data folder of its first start, its main window as large
// as USER.INI asks (and the screen allows), every control of the list page
// and of its button bar lies inside the window. Each screen is an X server
// of its own, the program in a process of its own on it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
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
  const char* screen;        // the X server's screen
  const char* size;          // [LIST] SIZE of USER.INI
  const char* resizes = "";  // the sizes the user then drags the window to, "W;H" apart by blanks
};

std::string caseName(const Screen& s) {
  std::string n = std::string(s.screen) + "_window_" + s.size;
  if (*s.resizes) n += std::string("_then_") + s.resizes;
  for (char& c : n)
    if (c == ' ') c = '_';
  for (char& c : n)
    if (c == ';') c = 'x';
  return n;
}

// Where a widget lies in the main window's coordinates.
QRect inMain(const QWidget* w, const QWidget* main) { return {w->mapTo(main, QPoint(0, 0)), w->size()}; }

std::string nameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
}

std::string where(const QWidget* w, const QRect& at, const QRect& room) {
  std::ostringstream out;
  out << nameOf(w) << " at " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " in "
      << room.x() << "," << room.y() << " " << room.width() << "x" << room.height();
  return out.str();
}

// The width a label's text takes, its widest line.
int textWidth(const QLabel* l) {
  int widest = 0;
  for (const QString& line : l->text().split('\n'))
    widest = std::max(widest, l->fontMetrics().horizontalAdvance(line));
  return widest;
}

// Where a label's text lies: a label wider than its text may reach past its
// parent's edge with nothing of it cut.
QRect textPart(const QLabel* l, const QRect& at) {
  const QRect inner = l->contentsRect().translated(at.topLeft());
  const QSize text(textWidth(l), std::min(inner.height(), l->fontMetrics().height()));
  return QStyle::alignedRect(l->layoutDirection(), l->alignment(), text, inner);
}

// A widget the user reads or uses: a holder, frame or line without text of
// its own may reach past its parent's edge unseen.
bool showsSomething(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w); l && l->metaObject() == &QLabel::staticMetaObject)
    return !l->text().isEmpty() || !l->pixmap(Qt::ReturnByValue).isNull();
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         qobject_cast<const QHeaderView*>(w) || qobject_cast<const QAbstractButton*>(w);
}

// The visible controls of the list page and the button bar that a user
// cannot see whole: each lies inside what its parents show of it below
// the menu bar (what a scrolling view holds is reached by scrolling), each
// heading's text fits its label and each column's heading its column.
std::vector<std::string> outside(QWidget* main) {
  std::vector<std::string> out;
  auto* shell = qobject_cast<QMainWindow*>(main);
  QWidget* area = shell ? shell->centralWidget() : nullptr;
  QWidget* page = test::find(main, "oList");
  QWidget* bar = test::find(main, "oControlArea");
  if (!area) out.push_back("no drawing area");
  if (!page) out.push_back("no list page");
  if (!bar) out.push_back("no button bar");
  if (!area || !page || !bar) return out;
  // The drawing area lies below the menu bar: what lies above it is under the bar.
  const QRect window = inMain(area, main) & main->rect();
  std::vector<std::pair<QWidget*, QRect>> seen;  // what the user sees of each control
  const std::function<void(QWidget*, QRect)> walk = [&](QWidget* parent, QRect room) {
    for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (w->isWindow() || !w->isVisibleTo(main) || w->width() <= 0 || w->height() <= 0) continue;
      const QRect at = inMain(w, main);
      const auto* label = qobject_cast<QLabel*>(w);
      const QRect shown = label && !label->text().isEmpty() ? textPart(label, at) : at;
      if (showsSomething(w) && !room.contains(shown)) out.push_back(where(w, shown, room));
      if (showsSomething(w) && !(shown & room).isEmpty()) seen.emplace_back(w, shown & room);
      if (const auto* l = qobject_cast<QLabel*>(w);
          l && !l->text().isEmpty() && !l->wordWrap() && textWidth(l) > l->contentsRect().width())
        out.push_back(nameOf(w) + " shows " + std::to_string(l->contentsRect().width()) + " of its text's " +
                      std::to_string(textWidth(l)) + " pixels");
      if (auto* header = qobject_cast<QHeaderView*>(w))
        for (int i = 0; i < header->count(); ++i)
          if (!header->isSectionHidden(i) && header->sectionSize(i) < header->sectionSizeHint(i))
            out.push_back("column " + std::to_string(i + 1) + " is " +
                          std::to_string(header->sectionSize(i)) + " wide for its heading's " +
                          std::to_string(header->sectionSizeHint(i)));
      // A scrolling view shows part of its content: the rest is reached by its bars.
      if (auto* scroll = qobject_cast<QAbstractScrollArea*>(parent); scroll && w == scroll->viewport())
        continue;
      walk(w, room & at);
    }
  };
  walk(area, window);
  // No control lies over another one (a control holds its own parts).
  for (size_t i = 0; i < seen.size(); ++i)
    for (size_t j = i + 1; j < seen.size(); ++j) {
      const auto& [a, at] = seen[i];
      const auto& [b, bt] = seen[j];
      if (at.intersects(bt) && !a->isAncestorOf(b) && !b->isAncestorOf(a))
        out.push_back(nameOf(a) + " and " + nameOf(b) + " lie over each other at " +
                      std::to_string((at & bt).x()) + "," + std::to_string((at & bt).y()));
    }
  // A view with a bar of its own shows the rest at the bar's other end:
  // cut there too, a control is out of reach.
  auto* scroll = qobject_cast<QScrollBar*>(test::find(page, "infoScroll"));
  if (!scroll || !scroll->isVisibleTo(main)) return out;
  const std::vector<std::string> atStart = std::move(out);
  out.clear();
  scroll->setValue(scroll->maximum());
  walk(area, window);
  scroll->setValue(scroll->minimum());
  const auto control = [](const std::string& line) { return line.substr(0, line.find(' ')); };
  std::vector<std::string> both;
  for (const std::string& line : atStart)
    if (std::any_of(out.begin(), out.end(),
                    [&](const std::string& o) { return control(o) == control(line); }))
      both.push_back(line + " (at both ends of its view's bar)");
  return both;
}

// The walk on the screen this process has: writes what lies outside, one a
// line, into the file the test names.
TEST(ListOnThisScreen, EveryControlLiesInsideTheWindow) {
  const char* result = std::getenv("ORV_LIST_SCREEN_RESULT");
  const char* size = std::getenv("ORV_LIST_SCREEN_SIZE");
  const char* resizes = std::getenv("ORV_LIST_SCREEN_RESIZES");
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
    const std::string screen = road.gui([] {
      const QSize s = QApplication::primaryScreen()->size();
      return std::to_string(s.width()) + "x" + std::to_string(s.height());
    });
    h.shoot(main, "list-screen-" + screen + "-" + size);
    std::istringstream sizes(resizes ? resizes : "");
    for (std::string to; sizes >> to;) {
      int w = 0;
      int ht = 0;
      ASSERT_EQ(std::sscanf(to.c_str(), "%d;%d", &w, &ht), 2) << to;
      road.step("the main window dragged to " + to);
      road.gui([&] { main->resize(w, ht); });
      road.settle(300);
      for (const std::string& f : road.gui([&] { return outside(main); }))
        found.push_back("after a resize to " + to + ": " + f);
      h.shoot(main, "list-screen-" + screen + "-" + size + "-then-" + to);
    }
    h.quit();
  });
  std::ofstream out(result);
  for (const std::string& f : found) out << f << "\n";
}

void PrintTo(const Screen& s, std::ostream* os) { *os << caseName(s); }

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
       "ORV_LIST_SCREEN_SIZE=" + std::string(s.size), "ORV_LIST_SCREEN_RESIZES=" + std::string(s.resizes),
       self, "--gtest_filter=ListOnThisScreen.*"},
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

// The smallest screen the program supports and larger ones, the window as
// large as each allows and at the smaller sizes a shop sets; then dragged
// larger and smaller, down to a size below the designed one.
INSTANTIATE_TEST_SUITE_P(Shops, ListScreens,
                         ::testing::Values(Screen{"800x600", "1024;720"},
                                           Screen{"800x600", "800;600", "640;480 800;600"},
                                           Screen{"1024x768", "1024;768"}, Screen{"1024x768", "800;600"},
                                           Screen{"1280x1024", "800;600"}, Screen{"1280x1024", "1024;720"},
                                           Screen{"1280x1024", "1280;1024"},
                                           Screen{"1920x1200", "800;600", "1920;1200 1024;768 800;600"},
                                           Screen{"1920x1200", "1920;1200", "800;600 1280;1024"}),
                         [](const auto& info) { return caseName(info.param); });

}  // namespace
}  // namespace orv::acceptance

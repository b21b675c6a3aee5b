// Pictures of the drawing object as the screen shows them: drawn offscreen
// into images of a fixed size and compared with stored pictures within a
// tolerance; the retained segments replayed; a control that is covered and
// resized; and one picture printed on the PDF printer and read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "print/PdfReadBack.h"
#include "print/Printer.h"
#include "support/GoldenImage.h"
#include "support/TempDir.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/PrintFont.h"
#include "ui/ScreenSpace.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/UiHarness.h"

namespace orv::ui::drawing {
namespace {

using platform::Value;

constexpr const char* kArea = "ui/drawing";
const long kWhite = rgbColor(255, 255, 255);

// A rectangle of width x height mm with rounded corners, as a polar shape of
// `points` points: each ray's radius found by halving on the inside test.
Value roundedShape(double width, double height, double corner, int points = 360) {
  const double hx = width / 2, hy = height / 2;
  const auto inside = [&](double x, double y) {
    const double dx = std::max(std::abs(x) - (hx - corner), 0.0),
                 dy = std::max(std::abs(y) - (hy - corner), 0.0);
    return std::abs(x) <= hx && std::abs(y) <= hy && dx * dx + dy * dy <= corner * corner;
  };
  platform::Array a;
  for (int i = 0; i < points; ++i) {
    const double angle = i * 360.0 / points, rad = angle * M_PI / 180;
    double lo = 0, hi = hx + hy;
    for (int k = 0; k < 40; ++k) {
      const double mid = (lo + hi) / 2;
      (inside(mid * std::cos(rad), mid * std::sin(rad)) ? lo : hi) = mid;
    }
    a.push_back(Value::newArray({angle, lo}));
  }
  return Value::newArray(std::move(a));
}

Value circleShape(double radius, int points = 360) {
  platform::Array a;
  for (int i = 0; i < points; ++i) a.push_back(Value::newArray({i * 360.0 / points, radius}));
  return Value::newArray(std::move(a));
}

// Pixels whose colour differs by more than a little in a channel; a size
// that differs counts every pixel.
long differingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return long(a.width()) * a.height();
  long n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      if (std::abs(p.red() - q.red()) > 8 || std::abs(p.green() - q.green()) > 8 ||
          std::abs(p.blue() - q.blue()) > 8)
        ++n;
    }
  return n;
}

class ScreenPicture : public testing::Test {
 protected:
  void SetUp() override {
    dir.write("MEROVANT.INI", "");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  // An object over an offscreen image of that size, cleared to white.
  std::shared_ptr<ScreenSpace> picture(Graphic& g, QSize size, const std::string& side = "R") {
    auto space = std::make_shared<ScreenSpace>(size, 96);
    g.oPS = space;
    g.aSize = {double(size.width()), double(size.height())};
    g.cSide = side;
    g.nColorBG = kWhite;
    g.create();
    g.clear("B");
    return space;
  }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub values;
};

TEST_F(ScreenPicture, GoldenPictures) {
  struct Case {
    const char* name;
    QSize size;
    std::function<void(Graphic&)> draw;
  };
  const Case cases[] = {
      {"circle-grid",
       {300, 300},
       [](Graphic& g) {
         g.SetShape(circleShape(25));
         g.DrawCoorSys();
         g.DrawShape();
       }},
      {"rounded-shape",
       {300, 300},
       [](Graphic& g) {
         g.lFill = true;
         g.nColorFG = rgbColor(120, 170, 230);
         g.SetShape(roundedShape(50, 30, 8));
         g.SetCrib(circleShape(30));
         g.DrawCoorSys();
         g.DrawShape();
         g.DrawCrib();
         g.DrawAllDrillHoles({{-20, 5, -20, 5, 2.2}, {14, -6, 20, -4, 1.6}}, true);
       }},
      {"two-sides",
       {600, 300},
       [](Graphic& g) {
         g.SetShape(Value::newArray({roundedShape(50, 30, 8), roundedShape(50, 30, 8)}), "B", 70);
         g.DrawCoorSys();
         g.DrawShape();
       }},
      {"overlay",
       {300, 300},
       [](Graphic& g) {
         g.lFill = true;
         g.lOverlay = true;
         g.nColorFG = rgbColor(40, 80, 160);
         g.SetShape(roundedShape(50, 30, 8));
         g.DrawCoorSys();
         g.DrawShape();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Graphic g;
    auto space = picture(g, c.size, c.size.width() == 600 ? "B" : "R");
    c.draw(g);
    EXPECT_TRUE(test::matchesGoldenImage(space->backing(), kArea, c.name));
  }
}

TEST_F(ScreenPicture, OverlayFillInvertsOnTheScreenAndFillsPlainlyOnPaper) {
  Graphic g;
  auto space = picture(g, {300, 300});
  g.lFill = true;
  g.lOverlay = true;
  g.SetShape(circleShape(20));
  ASSERT_GT(g.DrawShape(rgbColor(10, 20, 30)), 0);
  EXPECT_EQ(space->backing().pixelColor(150, 150), QColor(245, 235, 225));
  // The area attributes come back: a plain fill afterwards is not inverted.
  g.lOverlay = false;
  g.SetShape(circleShape(5));
  g.DrawShape(rgbColor(10, 20, 30));
  EXPECT_EQ(space->backing().pixelColor(150, 150), QColor(10, 20, 30));
}

TEST_F(ScreenPicture, SegmentsReplayAsDrawnAndADestroyedOneGoesWithTheNextBackground) {
  Graphic g;
  auto space = picture(g, {300, 300});
  g.SetShape(roundedShape(50, 30, 8));
  g.DrawCoorSys();
  const QImage gridOnly = space->backing().copy();
  const int shape = g.DrawShape();
  std::vector<double> hole{200, 200, 200, 200, 3};
  g.DrawDrillHole(hole, 1);
  const QImage whole = space->backing().copy();

  g.DrawBackground();
  EXPECT_GT(differingPixels(space->backing(), whole), 1000);
  g.repaint();
  EXPECT_LE(differingPixels(space->backing(), whole), 2);

  // Destroyed: the record goes, the pixels stay until the background is painted.
  ASSERT_TRUE(g.DeleteSegment(shape));
  EXPECT_FALSE(space->keeps(shape));
  EXPECT_LE(differingPixels(space->backing(), whole), 2);
  g.DrawBackground();
  g.repaint();
  g.clear("DRH");
  g.DrawBackground();
  g.repaint();
  EXPECT_LE(differingPixels(space->backing(), gridOnly), 2);
}

TEST_F(ScreenPicture, ACoveredAndResizedControlShowsTheSamePicture) {
  QWidget window;
  window.resize(400, 400);
  auto* view = new QWidget(&window);
  view->setGeometry(20, 20, 300, 300);
  Graphic g;
  auto space = std::make_shared<ScreenSpace>(view);
  g.oPS = space;
  g.aSize = {300, 300};
  g.nColorBG = kWhite;
  g.create();
  // The window's own paint handler: its background, then the kept figures.
  onPaint(view, [&] {
    g.DrawBackground();
    g.repaint();
  });
  g.SetShape(roundedShape(50, 30, 8));
  g.clear("B");
  g.DrawCoorSys();
  g.DrawShape();
  ASSERT_TRUE(test::showActive(&window));
  const QImage drawn = space->backing().copy();
  EXPECT_EQ(differingPixels(view->grab().toImage(), drawn), 0);

  QWidget cover;
  cover.setGeometry(window.geometry());
  cover.show();
  test::processEvents();
  cover.hide();
  view->resize(360, 340);
  test::processEvents();
  EXPECT_EQ(space->backing().size(), QSize(360, 340));
  view->resize(300, 300);
  test::processEvents();
  const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_LE(differingPixels(shown, drawn), 2);
}

// The picture of the order sheets: both shapes in mode "P" with the print
// line width, on the PDF printer, read back at one pixel per 0.1 mm.
TEST_F(ScreenPicture, PrintedPictureMatchesOnPaper) {
  dir.write("MEROVANT.INI", "[PRINTER]\r\nLINEWIDTH=3\r\n");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  const std::filesystem::path file = dir.path() / "picture.pdf";
  std::unique_ptr<print::Printer> printer = print::Printer::pdfFile(file.string());
  ASSERT_TRUE(printer->startDoc("Picture"));
  Graphic g;
  g.oPS = std::shared_ptr<PresentationSpace>(printer->presentationSpace());
  g.nColorFG = g.nColorDrill = 1;
  g.nColorBG = 0;
  g.cSide = "B";
  g.aSize = {1600, 800};
  g.aCenter = PagePoint{1000, 1400};
  g.create();
  g.SetShape(Value::newArray({roundedShape(50, 30, 8), roundedShape(50, 30, 8)}), "B", 66);
  ASSERT_GT(g.DrawShape({}, "P"), 0);
  const PagePoint right = g.centreOf("R");
  std::vector<double> hole{right.x - 200, right.y + 50, right.x - 200, right.y + 50};
  ASSERT_GT(g.DrawDrillHole(hole, 1, "P"), 0);
  g.oPS.reset();
  ASSERT_TRUE(printer->endDoc());

  const test::PdfRaster page(file);
  // The printable area starts 5 mm into the paper.
  const QImage area = page.image().copy(QRect(50 + 200, page.image().height() - 50 - 1800, 1600, 800));
  EXPECT_TRUE(test::matchesGoldenImage(area, kArea, "print-two-sides"));
  // The right lens's outline at 25 mm right of its centre, 3 units wide.
  const double conv = 10;
  const int x = static_cast<int>(50 + right.x + 25 * conv), y = static_cast<int>(50 + right.y);
  EXPECT_FALSE(page.isWhite(x, y));
  EXPECT_FALSE(page.isWhite(x + 1, y));
  EXPECT_TRUE(page.isWhite(x + 4, y));
  EXPECT_TRUE(page.isWhite(x - 4, y));
}

// The alignments move a text's anchor on paper: read back by the words' boxes.
TEST_F(ScreenPicture, AlignedTextsStandWhereTheirAlignmentPutsThem) {
  const std::filesystem::path file = dir.path() / "texts.pdf";
  std::unique_ptr<print::Printer> printer = print::Printer::pdfFile(file.string());
  ASSERT_TRUE(printer->startDoc("Texts"));
  std::unique_ptr<PainterSpace> ps = printer->presentationSpace();
  ps->setFont(PrintFont::fromCompoundName("12.Arial"));
  struct Case {
    const char* word;
    int horizontal, vertical;
    double y;
  };
  const Case cases[] = {
      {"Lefty", align::Left, align::Baseline, 2400},    {"Righty", align::Right, align::Baseline, 2200},
      {"Middle", align::Centre, align::Baseline, 2000}, {"Toppy", align::Left, align::Top, 1800},
      {"Bottomy", align::Left, align::Bottom, 1600},    {"Othery", 5, 3, 1400}};
  for (const Case& c : cases) {
    AttrArray a(attr::kStringCount);
    a[attr::kAsHorizAlign - 1] = c.horizontal;
    a[attr::kAsVertAlign - 1] = c.vertical;
    ps->setStringAttrs(a);
    ps->stringAt({1000, c.y}, c.word);
  }
  ASSERT_TRUE(printer->endDoc());
  const auto words = test::pdfWords(file);
  const double border = 50, x = border + 1000;
  const auto word = [&](const char* w) {
    const test::PdfWord* found = test::findWord(words, w);
    EXPECT_NE(found, nullptr) << w;
    return found ? *found : test::PdfWord{};
  };
  EXPECT_NEAR(word("Lefty").left, x, 3);
  EXPECT_NEAR(word("Righty").right, x, 3);
  EXPECT_NEAR((word("Middle").left + word("Middle").right) / 2, x, 3);
  EXPECT_NEAR(word("Othery").left, x, 3);
  // Top: the text hangs below its anchor; bottom: it stands above it.
  EXPECT_LT(word("Toppy").top, border + 1800 + 3);
  EXPECT_GT(word("Toppy").top, border + 1800 - 15);
  EXPECT_GT(word("Bottomy").bottom, border + 1600 - 3);
  EXPECT_LT(word("Bottomy").bottom, border + 1600 + 15);
  // The baseline sits between a word's bottom and top.
  EXPECT_LT(word("Lefty").bottom, border + 2400);
  EXPECT_GT(word("Lefty").top, border + 2400);
}

}  // namespace
}  // namespace orv::ui::drawing

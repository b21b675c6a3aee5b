/*
 * Opens start screens and compares their size, layout number, line positions, fonts and texts.
 * Shown creates a screen for one scope and closes it at the end, while the SHOWINFO tests hold the
 * returned screen in a QPointer and close it themselves. A screen takes its look from a numbered
 * fixed layout, or from the TEXT entries of the SPLASH settings, which then override later calls.
 * Settings and the customer number are read through program-wide state, so they are written before
 * the screen that should use them is made.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <chrono>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "ui/Fonts.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/dialogs/SplashScreen.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

// A start screen made and created, closed when the test ends.
struct Shown {
  explicit Shown(Size size = {}) : s(new SplashScreen(size)) { s->create(); }
  // The QPointer turns null once the screen is deleted, so one that is already gone is not closed
  // again. Running the events afterwards lets pending work of closing finish before the next
  // screen.
  ~Shown() {
    if (s) s->CloseForm();
    test::processEvents();
  }
  SplashScreen* operator->() const { return s; }
  QPointer<SplashScreen> s;
};

// Lines are numbered from 1 to 5.
std::string text(const SplashScreen* s, int line) { return caption(s->line(line)); }

TEST(SplashScreen, TextsLinesAndTheDisplayTime) {
  test::UiFixture f;
  Shown s;
  EXPECT_EQ(currentSize(s->line(1)), (Size{382, 22}));  // the default 400 x 250, less 18
  // With no display time SetText returns without waiting, which keeps the test quick.
  s->nDisplaySec = 0;
  // Seven texts for five lines: the surplus is dropped.
  s->SetText({"1", "2", "3", "4", "5", "6", "7"});
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(text(s.s, i), std::to_string(i));
  s->SetText({"one", "", " "});
  EXPECT_EQ(text(s.s, 1), "one");
  EXPECT_EQ(text(s.s, 2), "2");  // an empty text keeps the line
  EXPECT_EQ(text(s.s, 3), " ");
  // SetText returns no earlier than the display time after the screen was made.
  s->nStartSec = std::chrono::steady_clock::now();
  s->nDisplaySec = 0.2;
  // An empty list changes no line but still waits.
  s->SetText({});
  EXPECT_GE(std::chrono::steady_clock::now() - s->nStartSec, std::chrono::milliseconds(200));
}

TEST(SplashScreen, FixedLayouts) {
  test::UiFixture f;
  struct Case {
    int layout;
    int line;
    Pos pos;
    Size size;
    const char* font;
    bool visible;
  };
  const Case cases[] = {
      {12, 1, {10, 150}, {580, 20}, "12.Arial Fett", true},
      {12, 2, {10, 120}, {580, 20}, "12.Arial Fett", true},
      {12, 5, {10, 30}, {580, 20}, "8.Arial", true},
      {6, 1, {455, 450}, {313, 20}, "12.Arial Fett", true},
      {6, 4, {455, 360}, {313, 20}, "10.Arial", true},
      {6, 5, {9, 9}, {382, 22}, "8.Arial", false},
      {7, 3, {9, 69}, {382, 22}, "10.Arial", true},
      {8, 4, {29, 30}, {382, 22}, "10.Arial", true},
      {13, 1, {20, 0}, {280, 16}, "8.Arial Fett", true},
      {15, 1, {34, 234}, {382, 22}, "12.Arial Fett", true},
      {18, 1, {320, 327}, {382, 22}, "10.Arial Fett", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " line " << c.line);
    // A fresh screen for each case, so that no line carries over a place or font from the layout
    // before.
    Shown s;
    s->SetLayout(c.layout);
    QLabel* l = s->line(c.line);
    EXPECT_EQ(currentPos(l), c.pos);
    EXPECT_EQ(currentSize(l), c.size);
    EXPECT_EQ(test::fontKey(l->font()), test::fontKey(fontFromCompoundName(c.font)));
    EXPECT_EQ(l->isVisible(), c.visible);
  }
  Shown s;
  s->SetLayout(12);
  // Moved by hand, so that the return to y 150 proves the layout was really applied again and not
  // skipped as unchanged.
  ui::setPos(s->line(1), {0, 0});
  s->SetLayout(0);  // the stored layout again
  EXPECT_EQ(s->nLayout, 12);
  EXPECT_EQ(currentPos(s->line(1)), (Pos{10, 150}));
}

TEST(SplashScreen, LayoutOfTheSettings) {
  // An entry reads x; y; width; height; font; alignment; text; colour. TEXT1 leaves its font empty
  // and falls back to 12.Arial Fett, TEXT5 to 8.Arial. Blanks around the text are trimmed once the
  // placeholders are filled in.
  test::UiFixture f(
      "[SPLASH]\nSIZE=500;300\nTEXT1=20;200;400;24;;L; #PRODUCTNAME# #VERSION# ;WHITE\n"
      "TEXT2=1;2;3;4;10.Arial;l;x;white\nTEXT5=10;5;300;16;;;own text\n");
  Shown s({700, 700});
  EXPECT_TRUE(s->lVarLayout);
  // SIZE wins over the 700 x 700 passed in. The screen is centred on a width of 1280, giving x
  // 390, and the picture is 2 smaller each way.
  EXPECT_EQ(currentSize(s.s), (Size{500, 300}));
  EXPECT_EQ(s->pos().x(), (1280 - 500) / 2);
  EXPECT_EQ(currentSize(s->cBitmap), (Size{498, 298}));
  QLabel* l1 = s->line(1);
  EXPECT_EQ(currentPos(l1), (Pos{20, 200}));
  EXPECT_EQ(currentSize(l1), (Size{400, 24}));
  EXPECT_EQ(test::fontKey(l1->font()), test::fontKey(fontFromCompoundName("12.Arial Fett")));
  EXPECT_EQ(l1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_EQ(l1->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(text(s.s, 1), "Merovant 1.0");
  QLabel* l2 = s->line(2);
  EXPECT_EQ(l2->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);  // a lower-case l centres
  EXPECT_NE(l2->palette().color(QPalette::WindowText), QColor(Qt::white));  // "white" is not WHITE
  EXPECT_EQ(text(s.s, 5), kSplashNotice);                                   // not an XUH or JUF type
  EXPECT_EQ(test::fontKey(s->line(5)->font()), test::fontKey(fontFromCompoundName("8.Arial")));
  // Once the settings describe the lines, neither a layout number nor new texts may change them.
  s->SetLayout(12);
  s->SetText({"changed"});
  EXPECT_EQ(currentPos(l1), (Pos{20, 200}));
  EXPECT_EQ(text(s.s, 1), "Merovant 1.0");

  // The same TEXT5 entry as before, now with graphic type JUF, where the own text is allowed to
  // replace the notice.
  f.writeShell("[CONFIGURATION]\nGRAPHICTYPE=JUF\n[SPLASH]\nSIZE=500;300\nTEXT5=10;5;300;16;;;own text\n");
  Shown juf;
  EXPECT_EQ(text(juf.s, 5), "own text");

  f.writeShell("[SPLASH]\nSIZE=500;300\n");  // a size alone: the fixed layouts and texts apply
  Shown sizeOnly;
  EXPECT_FALSE(sizeOnly->lVarLayout);
  EXPECT_EQ(currentSize(sizeOnly.s), (Size{500, 300}));
  // Set before SetText, which would otherwise wait out the display time.
  sizeOnly->nDisplaySec = 0;
  sizeOnly->SetText({"mine"});
  EXPECT_EQ(text(sizeOnly.s, 1), "mine");
}

TEST(SplashScreen, PlaceholdersAndClosing) {
  test::UiFixture f;
  f.dir.write("USER.INI", "[CUSTOMER]\nNUMBER=00123\n");
  pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  // The customer placeholder brings its own label, and the leading zeros of 00123 are dropped.
  EXPECT_EQ(SplashScreen::getText("No #CUSTNUMB#."), "No L_7064: 123.");
  EXPECT_EQ(SplashScreen::getText("plain"), "plain");

  QWidget before;
  // Holds the focus before the start screen opens, so that its return can be checked after
  // closing.
  auto* edit = new QLineEdit(&before);
  test::showActive(&before);
  test::focus(edit);
  auto* s = new SplashScreen();
  // Has to be set before create; the second half of the test sets it afterwards, and there a click
  // still closes the screen.
  s->lClose = false;
  s->create();
  // Closing may hide the screen or delete it. The guard allows for both, as the plain pointer must
  // not be used after a deletion.
  QPointer<SplashScreen> guard(s);
  test::click(s->line(1));
  EXPECT_TRUE(guard && guard->isVisible());  // clicks do not close it
  test::key(s, Qt::Key_Space);               // a key does
  EXPECT_TRUE(!guard || !guard->isVisible());
  EXPECT_EQ(before.focusWidget(), edit);  // the focus goes back

  auto* t = new SplashScreen();
  t->create();
  QPointer<SplashScreen> tGuard(t);
  // The click below must therefore close the screen just as if the flag had kept its default.
  t->lClose = false;  // too late: clicks close it
  test::click(t->line(3));
  EXPECT_TRUE(!tGuard || !tGuard->isVisible());
}

TEST(SplashScreen, ShowInfoChoosesSizeLayoutAndLines) {
  test::UiFixture f;
  f.dir.write("USER.INI", "[CUSTOMER]\nNUMBER=0042\n");
  pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  struct Case {
    const char* type;
    const char* product;
    Size size;
    int layout;
    const char* lines[5];
  };
  // Keeps the characters alive that the table's c_str() pointers refer to, so it has to be
  // declared before the table and live as long.
  const std::string notice = kSplashNotice;
  const Case cases[] = {
      {"ABC", "MEROVANT", {400, 250}, 1, {"Merovant", "Version 2.0a", " ", " ", notice.c_str()}},
      {"XUH", "MEROVANT", {600, 400}, 4, {"Version 2.0a", "L_7064: 42", " ", " ", notice.c_str()}},
      {"XUH", "VIRIRURODOZ", {600, 400}, 18, {"2.0a", " ", " ", " ", ""}},
      {"XUH", "PLIMBET", {600, 400}, 18, {"2.0a", " ", " ", " ", ""}},
      {"YUF", "KESTROLIN", {908, 606}, 6, {" ", " ", "Merovant", "Version 2.0a", notice.c_str()}},
      {"KIWNO", "MEROVANT", {550, 385}, 8, {" ", " ", " ", "Version 2.0a", notice.c_str()}},
      {"ZZZ", "OTHER", {400, 250}, 2, {" ", "Merovant", " ", "Version 2.0a", notice.c_str()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.product);
    QPointer<SplashScreen> s = SHOWINFO(0, c.type, c.product, true);
    ASSERT_TRUE(s);
    EXPECT_EQ(currentSize(s.data()), c.size);
    EXPECT_EQ(s->nLayout, c.layout);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(text(s, i), c.lines[i - 1]) << "line " << i;
    // Closed within the loop, so that one screen at a time is open while the cases run.
    s->CloseForm();
    test::processEvents();
  }
  QPointer<SplashScreen> xaj = SHOWINFO(0, "XAJ", "MEROVANT", true);
  EXPECT_EQ(currentPos(xaj->line(5)), (Pos{170, 9}));  // layout 3 puts it at x 180
  EXPECT_EQ(currentSize(xaj->line(5)), (Size{220, 24}));
  xaj->CloseForm();
  test::processEvents();
}

// Every graphic type the start screen knows, by product: its size, layout
// and lines ("P" product, "V" version line, "v" bare version, "C" customer,
// "." a blank line). A part of a "#" list counts for the whole list, as the
// lists were always searched.
TEST(SplashScreen, ShowInfoByProductAndGraphicType) {
  test::UiFixture f;
  f.dir.write("USER.INI", "[CUSTOMER]\nNUMBER=0042\n");
  pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  struct Case {
    const char* type;
    const char* product;
    Size size;
    int layout;
    const char* lines;  // lines 1 to 4
    bool notice;        // line 5 holds the notice
  };
  // Type and product decide together: KWE gives 800 x 566 with layout 5 for MEROVANT, but 400 x
  // 250 with layout 2 for PLIMBET. Parts of a type behave like the whole, as QX does beside JQX. A
  // new type needs a row here for every product that treats it differently.
  const Case cases[] = {
      {"YUF", "MEROVANT", {908, 606}, 6, "..PV", true},
      {"XUH", "MEROVANT", {600, 400}, 4, "VC..", true},
      {"WUB", "MEROVANT", {540, 300}, 14, "...V", true},
      {"ZUJ", "MEROVANT", {600, 480}, 14, "...V", true},
      {"QOD", "MEROVANT", {600, 400}, 10, "V...", true},
      {"UKX", "MEROVANT", {600, 400}, 1, "PV..", true},
      {"KUY", "MEROVANT", {600, 400}, 1, "V...", true},
      {"WOX", "MEROVANT", {600, 400}, 14, "..PV", true},
      {"UZU", "MEROVANT", {600, 400}, 14, "...V", true},
      {"U", "MEROVANT", {600, 400}, 14, "...V", true},
      {"ZEQ", "MEROVANT", {480, 480}, 17, "..PV", true},
      {"K+W", "MEROVANT", {600, 500}, 12, "...V", true},
      {"WYK", "MEROVANT", {600, 500}, 12, "...V", true},
      {"UVO", "MEROVANT", {414, 400}, 11, ".PV.", true},
      {"KWE", "MEROVANT", {800, 566}, 5, "V...", true},
      {"KIW", "MEROVANT", {550, 385}, 8, "...V", true},
      {"JQX", "MEROVANT", {560, 480}, 17, "...V", true},
      {"QX", "MEROVANT", {560, 480}, 17, "...V", true},
      {"ZOQ", "MEROVANT", {400, 250}, 2, "..V.", true},
      {"VQR", "MEROVANT", {400, 250}, 2, ".PV.", true},
      {"XOK", "MEROVANT", {400, 250}, 2, ".PV.", true},
      {"XAJ", "MEROVANT", {400, 250}, 3, "PV..", true},
      {"JOQ", "MEROVANT", {400, 250}, 17, "..PV", true},
      {"YOB", "MEROVANT", {400, 250}, 1, "PV..", true},
      {"YUF", "PLIMBET", {908, 606}, 2, ".PV.", true},
      {"YOB", "PLIMBET", {600, 400}, 13, "V...", true},
      {"QUF", "VIRIRURODOZ", {400, 250}, 15, ".PV.", true},
      {"JEV", "VIRIRURODOZ", {600, 400}, 2, "....", true},
      {"E", "VIRIRURODOZ", {600, 400}, 2, "....", true},
      {"JEV", "PLIMBET", {600, 400}, 2, ".PV.", true},
      {"YAX", "VIRIRURODOZ", {600, 400}, 2, ".PV.", true},
      {"XUH", "PLIMBET", {600, 400}, 18, "v...", false},
      {"XAJ", "PLIMBET", {400, 250}, 3, "PV..", true},
      {"KWE", "PLIMBET", {400, 250}, 2, ".PV.", true},
      {"YUF", "OTHER", {908, 606}, 6, "..PV", true},
      {"XUH", "KESTROLIN", {400, 250}, 2, ".PV.", true},
      {"ABC", "MARDUVIN", {400, 250}, 2, ".PV.", true},
      {"KWE", "OTHER", {400, 250}, 2, ".P.V", true},
  };
  // Turns one letter of the pattern into the expected text. "VC.." thus means "Version 2.0a",
  // "L_7064: 42" and two blanks; the dot falls to the default branch.
  const auto shown = [](char what) -> std::string {
    switch (what) {
      case 'P':
        return "Merovant";
      case 'V':
        return "Version 2.0a";
      case 'v':
        return "2.0a";
      case 'C':
        return "L_7064: 42";
      default:
        return " ";
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.product);
    QPointer<SplashScreen> s = SHOWINFO(0, c.type, c.product, true);
    ASSERT_TRUE(s);
    EXPECT_EQ(currentSize(s.data()), c.size);
    EXPECT_EQ(s->nLayout, c.layout);
    // Line numbers start at 1 and the pattern at 0.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(text(s, i), shown(c.lines[i - 1])) << "line " << i;
    EXPECT_EQ(text(s, 5), c.notice ? kSplashNotice : "");
    s->CloseForm();
    test::processEvents();
  }

  // Only the second product moves line 5 of its JEV layout up.
  QPointer<SplashScreen> second = SHOWINFO(0, "JEV", "VIRIRURODOZ", true);
  // Both screens are open together so that their fifth lines can be compared directly; the
  // difference is 5 in height and none sideways.
  QPointer<SplashScreen> first = SHOWINFO(0, "JEV", "PLIMBET", true);
  EXPECT_EQ(currentPos(second->line(5)).y, currentPos(first->line(5)).y - 5);
  EXPECT_EQ(currentPos(second->line(5)).x, currentPos(first->line(5)).x);
  second->CloseForm();
  first->CloseForm();
  test::processEvents();

  // Without a type the shell's graphic type counts, else MEROVANT TYPE.
  f.dir.write("MEROVANT.INI", "[MEROVANT]\nTYPE=KWE\n[CONFIGURATION]\nTYPE=ZEQ\n");
  // Both sections of this file name a type. KWE leads to layout 5 and ZEQ would lead to 17, so the
  // layout tells which entry was read.
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  QPointer<SplashScreen> own = SHOWINFO(0, "", "MEROVANT", true);
  EXPECT_EQ(own->nLayout, 5);
  own->CloseForm();
  // The same file is still in place, so layout 14 shows that the shell's WUB goes before the KWE
  // there.
  f.writeShell("[CONFIGURATION]\nGRAPHICTYPE=WUB\n");
  QPointer<SplashScreen> shell = SHOWINFO(0, "", "MEROVANT", true);
  EXPECT_EQ(shell->nLayout, 14);
  EXPECT_EQ(currentSize(shell.data()), (Size{540, 300}));
  shell->CloseForm();
  test::processEvents();
}

}  // namespace
}  // namespace orv::ui

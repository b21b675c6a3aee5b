/*
 * Checks the owner-drawn image menu, the system information text and the message box functions
 * without a person at the screen. The menu tests build XbpImageMenu objects and compare their
 * measured sizes with Qt font metrics, then paint items into a QImage and read single pixels back.
 * The text tests feed small version resources to the formatter. The box tests install a recorder
 * first, so the calls return queued answers and leave a record that is read afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPainter>

#include "UiFixture.h"
#include "platform/VersionResource.h"
#include "support/RecordingMessageSink.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/SystemInfo.h"
#include "ui/XbpImageMenu.h"

namespace orv::ui {
using ui::MEASUREMENUBARITEM;
using ui::MenuDrawInfo;
using ui::MenuItem;
using ui::SHOWSYSTINFO;
using ui::systemInfoText;
using ui::VersionResource;
using ui::VQ_CONFIRMBOX;
using ui::VQ_MSGBOX;
using ui::XbpImageMenu;

namespace {

TEST(XbpImageMenu, MeasuresItemsWithAndWithoutSideBar) {
  test::UiFixture f;
  // The code page is set before Create, because Create chooses the side bar font by it: 0 leads to
  // the compound name font, 850 further down to Arial with the attribute 19.
  pub().nPubCodePage = 0;
  XbpImageMenu plain(nullptr);
  plain.Create();
  EXPECT_EQ(plain.BarWidth, 0);
  EXPECT_FALSE(plain.BarFont.has_value());
  EXPECT_EQ(plain.ItemWidth, 0);
  plain.AddItem(MenuItem{"", nullptr, {}, MenuItem::kStyleSeparator, MenuItem::kOwnerDraw});
  plain.AddItem(MenuItem{"~Open\tCtrl+O", nullptr, {}, 0, MenuItem::kOwnerDraw}, 9999);  // no such bitmap
  // Items are numbered from 1 in MeasureItem but from 0 in ItemImages, so entry 1 here is the
  // image of item 2. An unknown bitmap number leaves a null image in the list, which keeps both
  // counts in step.
  ASSERT_EQ(plain.ItemImages.size(), 2u);
  EXPECT_TRUE(plain.ItemImages[1].isNull());
  EXPECT_EQ(plain.MeasureItem(1), (ui::Size{0, 5}));  // a first separator: no width yet
  const QFontMetrics fm(QApplication::font("QMenu"));
  const ui::Size open = plain.MeasureItem(2);
  // The tab and the tilde take no width of their own: the title is measured as "OpenCtrl+O", and
  // eight average characters plus 20 pixels are added.
  EXPECT_EQ(open.w, fm.horizontalAdvance("OpenCtrl+O") + 8 * fm.averageCharWidth() + 20);
  EXPECT_EQ(open.h, fm.height() + 10);
  EXPECT_EQ(plain.MeasureItem(1), (ui::Size{open.w, 5}));  // separators take the widest so far

  XbpImageMenu bar(nullptr);
  bar.BarText = " ~File ";
  bar.Create();
  ASSERT_TRUE(bar.BarFont.has_value());
  EXPECT_EQ(bar.BarFont->pixelSize(), ui::fontFromCompoundName("12.Arial Fett").pixelSize());
  EXPECT_TRUE(bar.BarFont->bold());
  EXPECT_EQ(bar.BarWidth, QFontMetrics(*bar.BarFont).height());
  EXPECT_EQ(bar.ItemWidth, bar.BarWidth + fm.horizontalAdvance(" File ") + 8 * fm.averageCharWidth() + 15);
  pub().nPubCodePage = 850;
  XbpImageMenu coded(nullptr);
  coded.BarText = "x";
  coded.Create();
  EXPECT_EQ(coded.BarFont->pixelSize(), ui::fontFromAttributes("Arial", 19, true).pixelSize());
}

// Draws one item and one separator into the same image, in adjoining rectangles of 30 rows each.
// The sample points lie right of BarWidth, except the first, which lies inside the bar at row 55,
// within the separator's rectangle.
TEST(XbpImageMenu, PaintsSideBarHighlightAndSeparator) {
  test::UiFixture f;
  XbpImageMenu menu(nullptr);
  menu.BarText = "Bar";
  menu.Create();
  menu.AddItem(MenuItem{"~Info", nullptr, {}, 0, MenuItem::kOwnerDraw});
  menu.AddItem(MenuItem{"", nullptr, {}, MenuItem::kStyleSeparator, MenuItem::kOwnerDraw});
  QImage image(200, 60, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter ps(&image);
  MenuDrawInfo first{1, MenuDrawInfo::kDrawEntire, MenuDrawInfo::kSelected, QRect(0, 0, 200, 30)};
  menu.DrawItem(ps, first);
  MenuDrawInfo separator{2, MenuDrawInfo::kSelect, 0, QRect(0, 30, 200, 30)};
  menu.DrawItem(ps, separator);
  ps.end();
  const int bw = menu.BarWidth;
  EXPECT_EQ(QColor(image.pixel(bw / 2, 55)), QColor(210, 210, 210));        // the side bar
  EXPECT_EQ(QColor(image.pixel(bw + 5, 10)), QColor(124, 124, 255));        // the highlight's frame
  EXPECT_EQ(QColor(image.pixel(bw + 8, 3)), QColor(210, 210, 210));         // the highlight
  EXPECT_EQ(QColor(image.pixel(bw + 15, 30 + 14)), QColor(124, 124, 255));  // the separator line
  EXPECT_EQ(QColor(image.pixel(198, 40)), QColor(245, 245, 255));           // the surface
  // DrawItem changes the caller's structure: the item came in with kDrawEntire and goes out with
  // the select bit set.
  EXPECT_TRUE(first.action & MenuDrawInfo::kSelect);
}

TEST(XbpImageMenu, MenuBarEntriesAreMeasuredByTheirTitle) {
  test::UiFixture f;
  QMenuBar bar;
  auto* file = new XbpImageMenu(&bar);
  file->setTitle(" ~File ");
  bar.addMenu(file);
  const QFontMetrics fm(QApplication::font("QMenu"));
  // The height of a menu bar entry is built from the average character width, not from the font
  // height, and the tilde is not measured.
  EXPECT_EQ(MEASUREMENUBARITEM(nullptr, &bar, 1),
            (ui::Size{fm.horizontalAdvance(" File ") + 5, fm.averageCharWidth() + 10}));
}

TEST(SystemInfo, TextFromTheVersionResource) {
  const std::string sys = "Debian 12";
  VersionResource full{{"ProductName", "Orvessa"}, {"ProductVersion", "20241217 - 2.4 - 117"}};
  // The version is cut at its dashes into date, number and build, and the blanks around the dashes
  // stay. " 2.4 " therefore gives two blanks before 2.4 and three before "Build:".
  EXPECT_EQ(systemInfoText(&full, sys),
            "Program: Orvessa\r\n\r\nVersion:  2.4   Build:  117  from 20241217 \r\n\r\nSystem: Debian 12");
  VersionResource plain{{"ProductName", "Orvessa"}, {"ProductVersion", "2.4"}};
  EXPECT_EQ(systemInfoText(&plain, sys), "Program: Orvessa\r\n\r\nVersion: 2.4\r\n\r\nSystem: Debian 12");
  VersionResource two{{"ProductVersion", "20241217-2.4"}};
  EXPECT_EQ(systemInfoText(&two, sys),
            "Program: ???\r\n\r\nVersion: 2.4  from 20241217\r\n\r\nSystem: Debian 12");
  // With no resource at all, a single line break stands before "System:", where the other texts
  // have an empty line.
  EXPECT_EQ(systemInfoText(nullptr, sys), "Program: ???\r\n\r\nVersion: ???  from ???\r\nSystem: Debian 12");
}

TEST(SystemInfo, ShownThroughTheMessageSink) {
  test::MessageRecorder boxes;
  // The resource is the whole program's: the splash tests after this one read it.
  struct Restore {
    // The old pairs are read here, before the test sets its own, and go back even when an ASSERT
    // leaves the test early. If there were none, an empty list is set.
    std::optional<platform::VersionPairs> before = platform::versionResource();
    ~Restore() { platform::setVersionResource(before.value_or(platform::VersionPairs{})); }
  } restore;
  platform::setVersionResource({{"ProductName", "Orvessa"}, {"ProductVersion", "1 - 2 - 3"}});
  SHOWSYSTINFO();
  ASSERT_EQ(boxes->boxes().size(), 1u);
  EXPECT_FALSE(boxes->boxes()[0].question);
  EXPECT_EQ(boxes->boxes()[0].icon, platform::MessageIcon::Asterisk);
  EXPECT_EQ(boxes->texts()[0].rfind("Program: Orvessa\r\n", 0), 0u);
  EXPECT_NE(boxes->texts()[0].find("System: "), std::string::npos);
}

TEST(MessageBoxes, ProgramFunctionsGoThroughAnInstalledRecorder) {
  test::MessageRecorder boxes;
  boxes->queueAnswer(platform::MessageAnswer::No);
  EXPECT_EQ(VQ_CONFIRMBOX(nullptr, "Delete?", "", ui::kMbYesNo, ui::kMbIconQuestion, ui::kMbDefButton2),
            ui::kIdNo);
  // A box with two labels of its own is recorded as OkCancel, and the answer comes back as a
  // position: Cancel is the second button, so 2.
  boxes->queueAnswer(platform::MessageAnswer::Cancel);
  EXPECT_EQ(VQ_CONFIRMBOX(nullptr, "Which?", "", std::vector<std::string>{"Left", "Right"}), 2);
  EXPECT_EQ(VQ_MSGBOX("Saved."), 0);
  const auto b = boxes->boxes();
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].buttons, platform::MessageButtons::YesNo);
  EXPECT_EQ(b[0].icon, platform::MessageIcon::Question);
  EXPECT_EQ(b[0].defaultButton, 2);
  EXPECT_EQ(b[1].buttons, platform::MessageButtons::OkCancel);
  EXPECT_EQ(b[2].text, "Saved.");
  EXPECT_EQ(b[2].icon, platform::MessageIcon::Exclamation);
}

}  // namespace
}  // namespace orv::ui

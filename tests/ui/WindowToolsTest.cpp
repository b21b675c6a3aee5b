/*
 * Checks the window helpers for moving a control, centring a window, switching the mouse pointer
 * and preparing a file dialog. Desktop size and frame borders are program-wide inputs to the
 * centring, so they are set before it is called. No window or dialog is shown; positions, cursors
 * and settings are read straight from the widgets.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "DesignedStandIns.h"
#include "ui/Resources.h"
#include "ui/WindowTools.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
using test::XG_DesignButton;

namespace {

TEST(WindowTools, ShiftField) {
  QWidget parent;
  parent.resize(400, 300);
  QLabel label(&parent);
  place(&label, Pos{50, 60}, Size{100, 30});
  struct Case {
    Pos offset;
    Pos want;
  };
  // The cases build on each other, because an offset counts from where the label stands now:
  // (50,60) moves to (50,40), then to (65,40), and a zero offset leaves it there. Reordering them
  // changes the expected values.
  const Case cases[] = {{{0, -20}, {50, 40}}, {{15, 0}, {65, 40}}, {{0, 0}, {65, 40}}};
  for (const Case& c : cases) {
    SHIFTFIELD(&label, c.offset);
    EXPECT_EQ(currentPos(&label), c.want);
    EXPECT_EQ(currentSize(&label), (Size{100, 30}));
  }
}

TEST(WindowTools, CentredPosition) {
  // Half the free space, (1000-722)/2 = 139 and (800-460)/2 = 170, plus the parent's position
  // (100,50) when the last argument is true.
  EXPECT_EQ(centredPosition({722, 460}, {1000, 800}, {100, 50}, true), (Pos{239, 220}));
  EXPECT_EQ(centredPosition({722, 460}, {1000, 800}, {100, 50}, false), (Pos{139, 170}));
  EXPECT_EQ(centredPosition({100, 100}, {105, 100}, {0, 0}, false), (Pos{3, 0}));  // half rounds up

  setDesktopSize(Size{1280, 1024});
  setFrameBorders(Size{0, 0});
  QWidget small;
  placeWindow(&small, Pos{10, 10}, Size{300, 900});
  // Larger than its parent in one direction: centred over the desktop.
  EXPECT_EQ(VQ_CENTERWINDOW(Size{400, 200}, &small), (Pos{440, 412}));
  // Fits inside the parent, so it is centred there: (300-200)/2 + 10 = 60 and (900-200)/2 + 10 =
  // 360.
  EXPECT_EQ(VQ_CENTERWINDOW(Size{200, 200}, &small), (Pos{60, 360}));
  // Without a parent the desktop is used: (1280-280)/2 and (1024-24)/2 are both 500.
  EXPECT_EQ(VQ_CENTERWINDOW(Size{280, 24}), (Pos{500, 500}));
  setDesktopSize(Size{0, 0});
}

TEST(WindowTools, ChangePointer) {
  QWidget window;
  auto* group = new QWidget(&window);
  auto* plain = new QLabel(group);
  auto* enabled = new XG_DesignButton(group);
  auto* text = new QLabel(enabled);
  text->setObjectName("oText");
  auto* disabled = new XG_DesignButton(&window);
  // The button counts as disabled through this property; its Qt enabled state is not touched.
  disabled->setProperty("lDisable", QVariant(true));

  CHANGEPOINTER(&window, true);
  for (QWidget* w : std::initializer_list<QWidget*>{group, plain, enabled, text, disabled})
    EXPECT_EQ(w->cursor().shape(), Qt::WaitCursor);
  // The wait pointer is set on the descendants at every depth, but not on the window passed in.
  EXPECT_NE(window.cursor().shape(), Qt::WaitCursor);

  CHANGEPOINTER(&window, false);
  EXPECT_EQ(plain->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(enabled->cursor().shape(), pointer(kPointerHand).shape());
  // A label inside an enabled button gets the button's hand, not the arrow of a free label.
  EXPECT_EQ(text->cursor().shape(), pointer(kPointerHand).shape());
  EXPECT_EQ(disabled->cursor().shape(), Qt::ArrowCursor);
}

TEST(WindowTools, FileDialogDefaults) {
  std::unique_ptr<QFileDialog> open(makeFileDialog({}));
  EXPECT_EQ(open->windowTitle(), QString("Get file"));
  EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(open->defaultSuffix(), QString("txt"));
  EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);

  FileDialogRequest save;
  save.mode = "SAVE";
  save.fileName = "order.txt";
  save.multiple = true;
  std::unique_ptr<QFileDialog> dlg(makeFileDialog(save));
  EXPECT_EQ(dlg->acceptMode(), QFileDialog::AcceptSave);
  // Saving must accept a name that does not exist yet, so the mode is AnyFile even though multiple
  // files were asked for.
  EXPECT_EQ(dlg->fileMode(), QFileDialog::AnyFile);
}

}  // namespace
}  // namespace orv::ui

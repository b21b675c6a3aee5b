#pragma once
// Helpers for GUI tests. The test program's main (UiMain.cpp, linked with
// this library) starts a QApplication on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise, and installs the GUI adapter.
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "ui/Controls.h"

namespace orv::test {

// The control of that name below root; fails the test when there is none.
QWidget* control(const QObject* root, std::string_view name);
template <class T>
T* control(const QObject* root, std::string_view name) {
  return qobject_cast<T*>(control(root, name));
}

// A left click in the middle of the control (or at a point of it).
void click(QWidget* control);
void click(QWidget* control, QPoint at);
// The pointer in lower-left pixels of the control: a left click there, and a
// stroke pressed at from, moved in steps to to (the moves and the release
// go to the control, as with the grab of a held button) and released there.
void clickAt(QWidget* control, QPoint lowerLeft);
void drag(QWidget* control, QPoint from, QPoint to, int steps = 4);
// Gives the control the focus, then types the text (program text, OEM).
void type(QWidget* control, std::string_view oemText);
void key(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void focus(QWidget* control);

// Shows the window and makes it the active one (also on an X server
// without a window manager); true when it is active.
bool showActive(QWidget* window);

// Handles the events queued so far (and those they queue, a few rounds).
void processEvents();

// Runs action on the next window with the object name (any letter case) once
// it is visible: how a test answers a modal dialog that the code under test
// opens and waits for. Fails the test and closes the waiting windows when
// none appears within timeoutMs; the action is to end the window, and one
// still open timeoutMs after it fails the test and is closed.
void whenShown(std::string_view windowName, std::function<void(QWidget*)> action, int timeoutMs = 5000);

// What a font looks like: family, pixel size, bold, italic, underline.
// Widgets' fonts carry inherited attributes that QFont's == also compares.
std::string fontKey(const QFont& font);

// The top-level window with that object name that is visible now, or null.
QWidget* visibleWindow(std::string_view windowName);

}  // namespace orv::test

#pragma once
// Events by the runtime's numbers. Every control can carry one handler per
// event number; real Qt events (clicks, keys, focus, mouse over, window close)
// and events posted by number reach the same handlers. Posted events travel
// as one custom Qt event type that carries the number, so the runtime's
// numbers never become Qt event types. Posting is allowed from any thread;
// handlers always run on the GUI thread, after what was queued before.
#include <QPoint>
#include <QVariant>
#include <functional>

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

namespace orv::ui {

namespace ev {
constexpr long Base = 1048576;
// The pointer: p1 the position (QPoint) in the receiving control's pixels,
// lower-left origin, y upwards. While the left button is held every move
// and the release go to the control it went down on (a grab), also beyond
// its edges.
constexpr long Motion = Base + 1;
constexpr long LeftDown = Base + 2;
constexpr long LeftUp = Base + 3;
constexpr long Keyboard = Base + 4;       // p1: the runtime's key code
constexpr long ItemMarked = Base + 11;    // p1: what the control marks
constexpr long ItemSelected = Base + 12;  // p1: the item chosen
constexpr long LeftClick = Base + 13;     // p1: the position, as the pointer events
constexpr long LeftDblClick = Base + 14;
constexpr long RightClick = Base + 16;  // p1: the click position (QPoint)
constexpr long HelpRequest = Base + 32;
constexpr long Activate = Base + 33;
constexpr long Paint = Base + 50;
constexpr long Close = Base + 56;  // a window's close; also ends its modal loop
// Notifications of the mouse and the input focus.
constexpr long Enter = Base + 70;
constexpr long Leave = Base + 71;
constexpr long SetInputFocus = Base + 72;   // p1: the control that had the focus
constexpr long KillInputFocus = Base + 73;  // p1: the control that receives it
}  // namespace ev

struct EventArgs {
  long number = 0;
  QVariant p1;
  QVariant p2;
  QWidget* target = nullptr;
};
using Handler = std::function<void(const EventArgs&)>;

// Installs (or, with an empty handler, removes) the control's handler of one
// event number. GUI thread only.
void on(QWidget* control, long number, Handler handler);
bool hasHandler(const QWidget* control, long number);
// While held, the control's handlers of clicks, pointer and keys do not run
// (a control of Qt's own switched off); the others still do.
void holdInput(QWidget* control, bool held);
bool inputHeld(const QWidget* control);

// Queues an event for the control; callable from any thread. A control that
// is destroyed before the event arrives never sees it.
void post(QObject* target, long number, QVariant p1 = {}, QVariant p2 = {});
// Runs the control's handler at once (GUI thread), as the runtime's direct
// handling of an event.
void send(QWidget* target, long number, QVariant p1 = {}, QVariant p2 = {});
// Whether a Qt event is a posted or sent event of that number (for event
// filters that watch another control's events).
bool isRuntimeEvent(const QEvent* event, long number);

// Handlers of the common kinds.
void onClick(QWidget* control, std::function<void()> action);
void onDblClick(QWidget* control, std::function<void()> action);
void onHelpRequest(QWidget* control, std::function<void()> action);
// The right click on a control (the runtime's rbClick slot).
void onRightClick(QWidget* control, std::function<void()> action);
void onActivate(QWidget* control, std::function<void()> action);
void onEnter(QWidget* control, std::function<void()> action);
void onLeave(QWidget* control, std::function<void()> action);
void onPaint(QWidget* control, std::function<void()> action);
// A window's close action: runs for a close posted to the window and for a
// close from the window frame (which does not close the window by itself).
void onClose(QWidget* window, std::function<void()> action);
void onKeyboard(QWidget* control, std::function<void(int keyCode)> action);
// Pointer actions with the lower-left position (see ev::Motion). A control
// with one of them keeps those pointer events from its parent; one with a
// motion action hears moves without a button too.
void onLeftDown(QWidget* control, std::function<void(QPoint at)> action);
void onMotion(QWidget* control, std::function<void(QPoint at)> action);
void onLeftUp(QWidget* control, std::function<void(QPoint at)> action);
void onLeftClickAt(QWidget* control, std::function<void(QPoint at)> action);
// A position of the control in Qt's top-left pixels in lower-left ones.
QPoint lowerLeftPoint(const QWidget* control, QPoint topLeft);
void onItemMarked(QWidget* control, std::function<void(const QVariant&)> action);
// The lost-focus action learns which control receives the focus (null when
// the focus leaves the application). Focus moved inside a lost-focus action
// runs no lost-focus action again.
void onKillInputFocus(QWidget* control, std::function<void(QWidget* receiver)> action);
void onSetInputFocus(QWidget* control, std::function<void(QWidget* previous)> action);

// The runtime's key code of a key press: printable characters their code in
// the OEM code page (32 to 255), Ctrl with a letter 1 to 26, Backspace 8,
// Tab 9, Enter 13, Escape 27; other keys 65536 plus the Windows virtual-key
// code (Up 65574, Right 65575, Down 65576, Delete 65582); Shift adds 131072
// to these, Ctrl 262144 and Alt 524288. 0 for a key without a code.
int runtimeKeyCode(const QKeyEvent* event);
constexpr int kKeyEnter = 13;
constexpr int kKeyTab = 9;
constexpr int kKeyEsc = 27;
constexpr int kKeyShiftTab = 131081;
constexpr int kKeyLeft = 65573;
constexpr int kKeyUp = 65574;
constexpr int kKeyRight = 65575;
constexpr int kKeyDown = 65576;
constexpr int kKeyDelete = 65582;

// Runs fn on the GUI thread as a queued call (after what was queued before),
// from any thread. Dropped when context is destroyed first.
void queue(QObject* context, std::function<void()> fn);

namespace detail {
// Lets real Qt events of the control reach its handlers (done by on()).
void ensureEventHandling(QWidget* control);
}  // namespace detail

}  // namespace orv::ui

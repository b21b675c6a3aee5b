#include "ui/Events.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <map>

#include "platform/CodePage.h"
#include "ui/Geometry.h"
#include "ui/ModalLoop.h"
#include "ui/Text.h"

namespace orv::ui {
namespace {

// The one Qt event type that carries every posted runtime event.
int runtimeEventType() {
  static const int type = QEvent::registerEventType();
  return type;
}

class RuntimeEvent : public QEvent {
 public:
  RuntimeEvent(long number, QVariant p1, QVariant p2)
      : QEvent(static_cast<QEvent::Type>(runtimeEventType())),
        number(number),
        p1(std::move(p1)),
        p2(std::move(p2)) {}
  long number;
  QVariant p1;
  QVariant p2;
};

// Focus moved inside a lost-focus action must not start another one.
bool gInFocusAction = false;

constexpr const char* kInputHeld = "orvInputHeld";

bool isInput(int type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
      return true;
    default:
      return false;
  }
}

// The handlers of one control; also its event filter, so that real Qt events
// and posted ones reach the same handlers.
class Handlers : public QObject {
 public:
  explicit Handlers(QWidget* control) : QObject(control), control_(control) {
    setObjectName(QStringLiteral("orvHandlers"));
    control->installEventFilter(this);
  }

  std::map<long, Handler> table;

  // Runs the handler of number; false when there is none.
  bool run(long number, const QVariant& p1 = {}, const QVariant& p2 = {}) {
    auto it = table.find(number);
    if (it == table.end() || !it->second) return false;
    Handler h = it->second;  // the handler may replace itself
    h(EventArgs{number, p1, p2, control_});
    return true;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != control_) return false;
    QPointer<QObject> alive(this);
    const int type = event->type();
    if (type == runtimeEventType()) {
      auto* e = static_cast<RuntimeEvent*>(event);
      dispatchPosted(e->number, e->p1, e->p2);
      return true;
    }
    // Qt hands a switched-off control (or one whose parent is) its input to
    // the filter still: none of it reaches the handlers.
    if (isInput(type) && (control_->property(kInputHeld).toBool() || !control_->isEnabled())) return false;
    switch (type) {
      case QEvent::Enter:
        run(ev::Enter);
        break;
      case QEvent::Leave:
        run(ev::Leave);
        break;
      case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton && run(ev::LeftDown, lowerLeftPoint(control_, m->pos())))
          return consumed(event, alive);
        break;
      }
      case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (run(ev::Motion, lowerLeftPoint(control_, m->pos()))) return consumed(event, alive);
        break;
      }
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        const QPoint at = lowerLeftPoint(control_, m->pos());
        const bool up = m->button() == Qt::LeftButton && run(ev::LeftUp, at);
        if (alive.isNull()) return true;
        if (m->button() == Qt::LeftButton && control_->rect().contains(m->pos())) run(ev::LeftClick, at);
        if (m->button() == Qt::RightButton && control_->rect().contains(m->pos()))
          run(ev::RightClick, m->pos());
        if (up) return consumed(event, alive);
        break;
      }
      case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton) run(ev::LeftDblClick);
        break;
      }
      case QEvent::KeyPress: {
        const int code = runtimeKeyCode(static_cast<QKeyEvent*>(event));
        if (code != 0) run(ev::Keyboard, code);
        break;
      }
      case QEvent::FocusIn:
        run(ev::SetInputFocus);
        break;
      case QEvent::FocusOut:
        if (!gInFocusAction && table.count(ev::KillInputFocus)) {
          // Qt has made the receiver the focus widget before the old one hears of it.
          QWidget* receiver = QApplication::focusWidget();
          gInFocusAction = true;
          run(ev::KillInputFocus, QVariant::fromValue<QWidget*>(receiver));
          gInFocusAction = false;
        }
        break;
      case QEvent::Close:
        // A close from the frame becomes the window's own close event.
        if (control_->isWindow() && (table.count(ev::Close) || detail::loopWaitsFor(control_))) {
          event->ignore();
          post(control_, ev::Close);
          return true;
        }
        break;
      case QEvent::Show:
        if (control_->isWindow()) noteFrameBorders(control_);
        break;
      default:
        break;
    }
    // A handler that destroyed its control must stop the event here.
    return alive.isNull();
  }

  // A pointer event a handler of this control took: it goes no further up.
  static bool consumed(QEvent* event, const QPointer<QObject>& alive) {
    if (!alive.isNull()) event->accept();
    return true;
  }

  void dispatchPosted(long number, const QVariant& p1, const QVariant& p2) {
    // Only the address is used after the handler: a close action may destroy the window.
    QWidget* window = control_;
    if (number == ev::Paint) control_->update();
    run(number, p1, p2);
    if (number == ev::Close) detail::windowClosed(window);
  }

 private:
  QWidget* control_;
};

Handlers* handlersOf(const QWidget* control) {
  return control ? control->findChild<Handlers*>(QStringLiteral("orvHandlers"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

Handlers* ensureHandlers(QWidget* control) {
  Handlers* h = handlersOf(control);
  return h ? h : new Handlers(control);
}

std::function<void(const EventArgs&)> plain(std::function<void()> action) {
  if (!action) return {};
  return [action = std::move(action)](const EventArgs&) { action(); };
}

}  // namespace

void on(QWidget* control, long number, Handler handler) {
  if (!control) return;
  Handlers* h = ensureHandlers(control);
  if (handler) {
    h->table[number] = std::move(handler);
  } else {
    h->table.erase(number);
  }
}

bool hasHandler(const QWidget* control, long number) {
  const Handlers* h = handlersOf(control);
  return h && h->table.count(number) > 0;
}

void holdInput(QWidget* control, bool held) {
  if (control) control->setProperty(kInputHeld, held ? QVariant(true) : QVariant());
}

bool inputHeld(const QWidget* control) { return control && control->property(kInputHeld).toBool(); }

void post(QObject* target, long number, QVariant p1, QVariant p2) {
  if (!target) return;
  QCoreApplication::postEvent(target, new RuntimeEvent(number, std::move(p1), std::move(p2)));
}

void send(QWidget* target, long number, QVariant p1, QVariant p2) {
  if (!target) return;
  RuntimeEvent event(number, std::move(p1), std::move(p2));
  QCoreApplication::sendEvent(target, &event);
}

bool isRuntimeEvent(const QEvent* event, long number) {
  return event && event->type() == runtimeEventType() &&
         static_cast<const RuntimeEvent*>(event)->number == number;
}

void onClick(QWidget* c, std::function<void()> a) { on(c, ev::LeftClick, plain(std::move(a))); }

QPoint lowerLeftPoint(const QWidget* control, QPoint topLeft) {
  return {topLeft.x(), control->height() - 1 - topLeft.y()};
}

namespace {
Handler atPoint(std::function<void(QPoint)> action) {
  if (!action) return {};
  return [action = std::move(action)](const EventArgs& e) { action(e.p1.toPoint()); };
}
}  // namespace

void onLeftDown(QWidget* c, std::function<void(QPoint)> a) { on(c, ev::LeftDown, atPoint(std::move(a))); }
void onMotion(QWidget* c, std::function<void(QPoint)> a) {
  if (c && a) c->setMouseTracking(true);
  on(c, ev::Motion, atPoint(std::move(a)));
}
void onLeftUp(QWidget* c, std::function<void(QPoint)> a) { on(c, ev::LeftUp, atPoint(std::move(a))); }
void onLeftClickAt(QWidget* c, std::function<void(QPoint)> a) { on(c, ev::LeftClick, atPoint(std::move(a))); }
void onDblClick(QWidget* c, std::function<void()> a) { on(c, ev::LeftDblClick, plain(std::move(a))); }
void onHelpRequest(QWidget* c, std::function<void()> a) { on(c, ev::HelpRequest, plain(std::move(a))); }
void onRightClick(QWidget* c, std::function<void()> a) { on(c, ev::RightClick, plain(std::move(a))); }
void onActivate(QWidget* c, std::function<void()> a) { on(c, ev::Activate, plain(std::move(a))); }
void onEnter(QWidget* c, std::function<void()> a) { on(c, ev::Enter, plain(std::move(a))); }
void onLeave(QWidget* c, std::function<void()> a) { on(c, ev::Leave, plain(std::move(a))); }
void onPaint(QWidget* c, std::function<void()> a) { on(c, ev::Paint, plain(std::move(a))); }
void onClose(QWidget* w, std::function<void()> a) { on(w, ev::Close, plain(std::move(a))); }

void onKeyboard(QWidget* c, std::function<void(int)> a) {
  if (!a) return on(c, ev::Keyboard, {});
  on(c, ev::Keyboard, [a = std::move(a)](const EventArgs& e) { a(e.p1.toInt()); });
}

void onItemMarked(QWidget* c, std::function<void(const QVariant&)> a) {
  if (!a) return on(c, ev::ItemMarked, {});
  on(c, ev::ItemMarked, [a = std::move(a)](const EventArgs& e) { a(e.p1); });
}

void onKillInputFocus(QWidget* c, std::function<void(QWidget*)> a) {
  if (!a) return on(c, ev::KillInputFocus, {});
  on(c, ev::KillInputFocus, [a = std::move(a)](const EventArgs& e) { a(e.p1.value<QWidget*>()); });
}

void onSetInputFocus(QWidget* c, std::function<void(QWidget*)> a) {
  if (!a) return on(c, ev::SetInputFocus, {});
  on(c, ev::SetInputFocus, [a = std::move(a)](const EventArgs& e) { a(e.p1.value<QWidget*>()); });
}

int runtimeKeyCode(const QKeyEvent* event) {
  if (!event) return 0;
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool shift = mods & Qt::ShiftModifier;
  const bool ctrl = mods & Qt::ControlModifier;
  const bool alt = mods & Qt::AltModifier;
  if (ctrl && !alt && key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
  switch (key) {
    case Qt::Key_Backspace:
      return 8 + (shift ? 131072 : 0);
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Backtab:
      return kKeyShiftTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13 + (shift ? 131072 : 0);
    case Qt::Key_Escape:
      return 27;
    default:
      break;
  }
  struct VirtualKey {
    int qt;
    int vk;
  };
  static constexpr VirtualKey kVirtual[] = {
      {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},   {Qt::Key_Home, 0x24},
      {Qt::Key_Left, 0x25},   {Qt::Key_Up, 0x26},       {Qt::Key_Right, 0x27}, {Qt::Key_Down, 0x28},
      {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E},   {Qt::Key_F1, 0x70},    {Qt::Key_F2, 0x71},
      {Qt::Key_F3, 0x72},     {Qt::Key_F4, 0x73},       {Qt::Key_F5, 0x74},    {Qt::Key_F6, 0x75},
      {Qt::Key_F7, 0x76},     {Qt::Key_F8, 0x77},       {Qt::Key_F9, 0x78},    {Qt::Key_F10, 0x79},
      {Qt::Key_F11, 0x7A},    {Qt::Key_F12, 0x7B},
  };
  for (const auto& v : kVirtual) {
    if (v.qt == key) return 65536 + v.vk + (shift ? 131072 : 0) + (ctrl ? 262144 : 0) + (alt ? 524288 : 0);
  }
  const QString text = event->text();
  if (text.size() == 1 && text[0].unicode() >= 32 && !ctrl && !alt) {
    const std::string oem = fromQString(text);
    if (oem.size() == 1) return static_cast<unsigned char>(oem[0]);
  }
  return 0;
}

namespace detail {
void ensureEventHandling(QWidget* control) {
  if (control) ensureHandlers(control);
}
}  // namespace detail

void queue(QObject* context, std::function<void()> fn) {
  if (!context || !fn) return;
  QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

}  // namespace orv::ui

/*
 * Shows message and confirmation boxes and returns the user's answer. The two design functions
 * build a box, wait in a modal loop and belong on the GUI thread; GuiMessageSink reaches them from
 * other threads through a blocking call. VQ_MSGBOX and VQ_CONFIRMBOX use them when that sink is
 * installed and otherwise go through the platform functions, translating flags and answers on the
 * way. A confirmation yields a kId code for a standard button set, but a position counted from 1
 * for the caller's own captions.
 */
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <algorithm>

#include "config/LanguageText.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/dialogs/VQ_DesignConfirmBox.h"

namespace orv::ui {
namespace {

// The QPointer turns null when the window is destroyed, so mainWindow() then returns null instead
// of a dangling pointer.
QPointer<QWidget> gMainWindow;

// captions[i] and results[i] belong to the same button. Only the first count entries are
// meaningful; the rest are filler.
struct ButtonSet {
  int set;
  int count;
  int captions[3];  // text numbers; 0: the literal "OK"
  int results[3];
};

// The button sets of the Windows message box, with the texts of the language table.
constexpr ButtonSet kSets[] = {
    {kMbOk, 1, {0, 0, 0}, {kIdOk, 0, 0}},
    {kMbOkCancel, 2, {6021, 6026, 0}, {kIdOk, kIdCancel, 0}},
    {kMbAbortRetryIgnore, 3, {6026, 7178, 7179}, {kIdAbort, kIdRetry, kIdIgnore}},
    {kMbYesNoCancel, 3, {7054, 7055, 6026}, {kIdYes, kIdNo, kIdCancel}},
    {kMbYesNo, 2, {7054, 7055, 0}, {kIdYes, kIdNo, 0}},
    {kMbRetryCancel, 2, {7178, 6026, 0}, {kIdRetry, kIdCancel, 0}},
};
// Serves any set number that kSets lacks, with the same texts and results as the kMbOkCancel row.
constexpr ButtonSet kOtherSet = {-1, 2, {6021, 6026, 0}, {kIdOk, kIdCancel, 0}};

const ButtonSet& buttonSet(int set) {
  for (const auto& s : kSets) {
    if (s.set == set) return s;
  }
  return kOtherSet;
}

int iconStyle(int icon) {
  switch (icon) {
    case kMbIconHand:
      return VQ_DesignConfirmBox::kIconError;
    case kMbIconQuestion:
      return VQ_DesignConfirmBox::kIconQuestion;
    case kMbIconExclamation:
      return VQ_DesignConfirmBox::kIconWarning;
    case kMbIconAsterisk:
      return VQ_DesignConfirmBox::kIconInformation;
    default:
      return 0;
  }
}

// Builds the box centred on the desktop by its uncorrected size.
VQ_DesignConfirmBox* makeBox(QWidget* owner, const std::string& message, const std::string& title, Size text,
                             Size box) {
  const Size desk = desktopSize();
  // Half of the remaining room goes to each side: a box 426 wide on a desktop 1920 wide starts at
  // 747.
  auto* b = new VQ_DesignConfirmBox(owner, Pos{(desk.w - box.w) / 2, (desk.h - box.h) / 2}, box, false);
  setCaption(b, title);
  b->cMessage = message;
  b->aTSize = text;
  return b;
}

// A box without an owner belongs to the window the user works in, so that
// the program's main window does not come in front of it; the main window
// when no window of the program is active.
QWidget* boxOwner(QWidget* owner) {
  if (owner) return owner;
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  return mainWindow();
}

void showModal(VQ_DesignConfirmBox* box, XG_DesignTextButton* focusButton) {
  // A window that holds the mouse while it waits would take the box's clicks.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  setModal(box, true);
  // Qt remembers the focus widget of a window that is not active yet, so the button gets the
  // keyboard once the box is activated.
  focusButton->setFocus();
  box->show();
  box->activateWindow();
}

}  // namespace

void setMainWindow(QWidget* window) { gMainWindow = window; }
QWidget* mainWindow() { return gMainWindow.data(); }

int designMsgBox(const std::string& message, const std::string& title, QWidget* owner,
                 std::optional<bool> focusBack, int icon) {
  owner = boxOwner(owner);
  const Size text = measureMessage(message);
  // The width is the text plus 100, but at least 140: a text 30 wide gives 140, one 300 wide gives
  // 400. The box is held in a QPointer because it may be destroyed while the loop runs.
  QPointer<VQ_DesignConfirmBox> box =
      makeBox(owner, message, title, text, Size{std::max(140, text.w + 100), text.h + 140});
  box->nStyle = iconStyle(icon);
  box->nButton = 1;
  box->create();
  // The box's close (its button or the frame) only ends the loop; the box is destroyed below.
  onClose(box, [] {});
  VQ_DesignConfirmBox* target = box;
  box->oButton1->setCodeBlock([target] { post(target, ev::Close); });
  setCaption(box->oButton1, langText(6021));
  // Must be read before showModal moves the focus. The QPointer turns null if that widget dies
  // while the box is open.
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  showModal(box, box->oButton1);
  runModalLoop(box);
  if (box) {
    setModal(box, false);
    delete box.data();
  }
  // Focus is put back here only when focusBack is given as false; unset or true leaves it where it
  // is after the box is gone.
  if (focusBack.has_value() && !*focusBack && hadFocus) hadFocus->setFocus(Qt::OtherFocusReason);
  return 0;
}

int designConfirmBox(QWidget* owner, const std::string& message, const std::string& title,
                     const ConfirmButtons& buttons, int icon, int defaultButton) {
  owner = boxOwner(owner);
  const Size text = measureMessage(message);
  const auto* captions = std::get_if<std::vector<std::string>>(&buttons);
  // With the caller's own captions -1 is a mere filler, as buttonSet is not consulted then.
  const int set = captions ? -1 : std::get<int>(buttons);
  // Of more than three captions, the first three are used.
  const int count = captions ? std::clamp(static_cast<int>(captions->size()), 1, 3) : buttonSet(set).count;
  // Each further button adds 100 to the minimum width. Three buttons with a text 350 wide need
  // max(426, 450), which is 450.
  const int minimum = count == 3 ? 426 : count == 2 ? 326 : 226;
  QPointer<VQ_DesignConfirmBox> box =
      makeBox(owner, message, title, text, Size{std::max(minimum, text.w + 100), text.h + 140});
  box->nStyle = iconStyle(icon);
  box->nButton = count;
  box->create();
  XG_DesignTextButton* b[3] = {box->oButton1, box->oButton2, box->oButton3};
  for (int i = 0; i < count; ++i) {
    if (captions) {
      setCaption(b[i], (*captions)[static_cast<size_t>(i)]);
    } else {
      const int n = buttonSet(set).captions[i];
      setCaption(b[i], n ? langText(n) : std::string("OK"));
    }
  }
  int chosen = 0;
  VQ_DesignConfirmBox* target = box;
  for (int i = 0; i < 3; ++i) {
    // chosen can be captured by reference because this function waits in runModalLoop while the
    // buttons are in use. Storing i + 1 keeps 0 free for a box closed without a button.
    b[i]->setCodeBlock([&chosen, target, i] {
      chosen = i + 1;
      post(target, ev::Close);
    });
  }
  // The default button must be one that is shown: a hidden one would answer for Enter.
  int focusIndex = defaultButton == kMbDefButton2 ? 1 : defaultButton == kMbDefButton3 ? 2 : 0;
  // With two buttons kMbDefButton3 gives index 2, which is out of reach, so the first button gets
  // the focus.
  if (focusIndex >= count) focusIndex = 0;
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  showModal(box, b[focusIndex]);
  runModalLoop(box);
  if (box) box->CloseForm();
  int result = 0;
  // The second button of kMbYesNoCancel sets chosen to 2 and returns results[1], which is kIdNo.
  // The same button with own captions returns 2.
  if (chosen > 0) result = captions ? chosen : buttonSet(set).results[chosen - 1];
  if (hadFocus) hadFocus->setFocus(Qt::OtherFocusReason);
  return result;
}

namespace {

template <class F>
auto onGuiThread(F&& f) -> decltype(f()) {
  // On the GUI thread f runs directly, since a blocking queued call to the caller's own thread
  // would deadlock.
  if (!qApp || QThread::currentThread() == qApp->thread()) return f();
  decltype(f()) result{};
  // The caller waits until f has run, so the references to f and result stay valid. The GUI thread
  // has to be processing events, or the wait does not end.
  QMetaObject::invokeMethod(
      qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
  return result;
}

// Any number but 2 or 3 gives 0, which designConfirmBox takes as the first button.
int defaultFlag(int defaultButton) {
  return defaultButton == 2 ? kMbDefButton2 : defaultButton == 3 ? kMbDefButton3 : 0;
}

}  // namespace

void GuiMessageSink::showMessage(std::string_view text, std::string_view title, platform::MessageIcon icon) {
  // A message that names no kind keeps the box's warning icon.
  const int kind = icon == platform::MessageIcon::None ? kMbIconExclamation : static_cast<int>(icon);
  onGuiThread(
      [&] { return designMsgBox(std::string(text), std::string(title), nullptr, std::nullopt, kind); });
}

platform::MessageAnswer GuiMessageSink::confirm(std::string_view text, std::string_view title,
                                                platform::MessageButtons buttons, platform::MessageIcon icon,
                                                int defaultButton) {
  const int answer = onGuiThread([&] {
    return designConfirmBox(nullptr, std::string(text), std::string(title), static_cast<int>(buttons),
                            static_cast<int>(icon), defaultFlag(defaultButton));
  });
  // The code is carried over by number, so the MessageAnswer values have to agree with the kId
  // codes. A box closed without a button arrives as 0.
  return static_cast<platform::MessageAnswer>(answer);
}

void installGuiMessageSink() { platform::installMessageSink(std::make_shared<GuiMessageSink>()); }

namespace {
bool guiSinkInstalled() {
  // Looked up on each call, so installing another sink switches the VQ functions over at once.
  return std::dynamic_pointer_cast<ui::GuiMessageSink>(platform::currentMessageSink()) != nullptr;
}
}  // namespace

int VQ_MSGBOX(const std::string& message, const std::string& title, QWidget* owner,
              std::optional<bool> focusBack) {
  // A text the start asked for before the language table was there is put in the user's language here.
  const std::string words = config::inLanguage(message);
  // Without the GUI sink, owner and focusBack have no effect.
  if (guiSinkInstalled()) return ui::designMsgBox(words, title, owner, focusBack);
  platform::showMessage(words, title, platform::MessageIcon::Exclamation);
  return 0;
}

int VQ_CONFIRMBOX(QWidget* owner, const std::string& message, const std::string& title,
                  const ui::ConfirmButtons& buttons, int icon, int defaultButton) {
  if (guiSinkInstalled()) return ui::designConfirmBox(owner, message, title, buttons, icon, defaultButton);
  // The reverse of defaultFlag: the flag becomes a button number counted from 1, and an unknown
  // flag becomes 1.
  const int flagged = defaultButton == ui::kMbDefButton2 ? 2 : defaultButton == ui::kMbDefButton3 ? 3 : 1;
  const platform::MessageIcon ic = (icon == 16 || icon == 32 || icon == 48 || icon == 64)
                                       ? static_cast<platform::MessageIcon>(icon)
                                       : platform::MessageIcon::None;
  if (const auto* captions = std::get_if<std::vector<std::string>>(&buttons)) {
    // The platform box does not get the captions, only a standard set with as many buttons. A
    // default beyond n is lowered to it, so 3 with two captions becomes 2.
    const size_t n = std::clamp<size_t>(captions->size(), 1, 3);
    const auto set = n == 1   ? platform::MessageButtons::Ok
                     : n == 2 ? platform::MessageButtons::OkCancel
                              : platform::MessageButtons::YesNoCancel;
    const platform::MessageAnswer answer =
        platform::confirm(message, title, set, ic, std::min<int>(flagged, n));
    for (int k = 1; k <= static_cast<int>(n); ++k) {
      if (platform::buttonAnswer(set, k) == answer) return k;
    }
    return 0;
  }
  int set = std::get<int>(buttons);
  // Matches the design box, where kOtherSet likewise turns an unknown set into OK and Cancel.
  if (set < 0 || set > 5) set = ui::kMbOkCancel;
  return static_cast<int>(
      platform::confirm(message, title, static_cast<platform::MessageButtons>(set), ic, flagged));
}

}  // namespace orv::ui

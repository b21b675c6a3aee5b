#pragma once
// Message and question boxes asked for by program logic go through one
// replaceable sink: the GUI installs the designed boxes, a program without
// a GUI logs and answers by rule, and tests install a recorder, so no logic
// can block on a dialog nobody will answer.
//
// Buttons, icons, default buttons and answers carry the numbers of the
// Windows message-box interface, which the settings and callers pass as
// plain values.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace orv::platform {

enum class MessageButtons : int {
  Ok = 0,
  OkCancel = 1,
  AbortRetryIgnore = 2,
  YesNoCancel = 3,
  YesNo = 4,
  RetryCancel = 5,
};

enum class MessageIcon : int {
  None = 0,
  Hand = 16,  // error
  Question = 32,
  Exclamation = 48,  // warning
  Asterisk = 64,     // information
};

enum class MessageAnswer : int {
  None = 0,  // closed without a button
  Ok = 1,
  Cancel = 2,
  Abort = 3,
  Retry = 4,
  Ignore = 5,
  Yes = 6,
  No = 7,
};

// The answer of button n (1 to 3) of a button set; None when the set has no
// such button.
MessageAnswer buttonAnswer(MessageButtons buttons, int n);

// Texts are program text (OEM code page).
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // A box with one button; returns when it is closed.
  virtual void showMessage(std::string_view text, std::string_view title, MessageIcon icon) = 0;
  // A question; defaultButton is 1 to 3 (the button that has the focus).
  virtual MessageAnswer confirm(std::string_view text, std::string_view title, MessageButtons buttons,
                                MessageIcon icon, int defaultButton) = 0;
};

// Without a GUI: writes every box to stderr (as UTF-8) and answers a
// question with its default button, or with a fixed answer when one is set.
class StderrMessageSink final : public MessageSink {
 public:
  void setAnswer(MessageAnswer answer) { fixed_ = answer; }
  void showMessage(std::string_view text, std::string_view title, MessageIcon icon) override;
  MessageAnswer confirm(std::string_view text, std::string_view title, MessageButtons buttons,
                        MessageIcon icon, int defaultButton) override;

 private:
  std::atomic<MessageAnswer> fixed_{MessageAnswer::None};  // None: the default button
};

// The sink in use (a StderrMessageSink until one is installed).
std::shared_ptr<MessageSink> currentMessageSink();
// Installs a sink for the rest of the run; nullptr restores the stderr sink.
void installMessageSink(std::shared_ptr<MessageSink> sink);

// Installs a sink for the life of the object, then restores the previous one.
class ScopedMessageSink {
 public:
  explicit ScopedMessageSink(std::shared_ptr<MessageSink> sink);
  ~ScopedMessageSink();
  ScopedMessageSink(const ScopedMessageSink&) = delete;
  ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

 private:
  std::shared_ptr<MessageSink> saved_;
};

// What logic calls.
void showMessage(std::string_view text, std::string_view title = {}, MessageIcon icon = MessageIcon::None);
MessageAnswer confirm(std::string_view text, std::string_view title = {},
                      MessageButtons buttons = MessageButtons::YesNo,
                      MessageIcon icon = MessageIcon::Question, int defaultButton = 1);

}  // namespace orv::platform

#include "platform/MessageSink.h"

#include <cstdio>
#include <mutex>

#include "platform/CodePage.h"

namespace orv::platform {
namespace {

std::mutex sinkMutex;
std::shared_ptr<MessageSink>& installed() {
  static std::shared_ptr<MessageSink> s = std::make_shared<StderrMessageSink>();
  return s;
}

std::shared_ptr<MessageSink> exchange(std::shared_ptr<MessageSink> s) {
  if (!s) s = std::make_shared<StderrMessageSink>();
  std::lock_guard lock(sinkMutex);
  std::swap(installed(), s);
  return s;
}

const char* iconWord(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Hand:
      return "error";
    case MessageIcon::Question:
      return "question";
    case MessageIcon::Exclamation:
      return "warning";
    case MessageIcon::Asterisk:
      return "information";
    default:
      return "message";
  }
}

void writeBox(const char* kind, std::string_view title, std::string_view text, const std::string& tail) {
  std::string line = std::string("[") + kind + "] " + oemToUtf8(title) + (title.empty() ? "" : ": ") +
                     oemToUtf8(text) + tail + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

MessageAnswer buttonAnswer(MessageButtons buttons, int n) {
  using A = MessageAnswer;
  static const A sets[6][3] = {
      {A::Ok, A::None, A::None},  {A::Ok, A::Cancel, A::None}, {A::Abort, A::Retry, A::Ignore},
      {A::Yes, A::No, A::Cancel}, {A::Yes, A::No, A::None},    {A::Retry, A::Cancel, A::None},
  };
  int set = static_cast<int>(buttons);
  if (set < 0 || set > 5 || n < 1 || n > 3) return A::None;
  return sets[set][n - 1];
}

void StderrMessageSink::showMessage(std::string_view text, std::string_view title, MessageIcon icon) {
  writeBox(iconWord(icon), title, text, "");
}

MessageAnswer StderrMessageSink::confirm(std::string_view text, std::string_view title,
                                         MessageButtons buttons, MessageIcon icon, int defaultButton) {
  MessageAnswer answer = fixed_;
  if (answer == MessageAnswer::None) {
    answer = buttonAnswer(buttons, defaultButton);
    if (answer == MessageAnswer::None) answer = buttonAnswer(buttons, 1);
  }
  writeBox(iconWord(icon), title, text, " -> answered " + std::to_string(static_cast<int>(answer)));
  return answer;
}

std::shared_ptr<MessageSink> currentMessageSink() {
  std::lock_guard lock(sinkMutex);
  return installed();
}

void installMessageSink(std::shared_ptr<MessageSink> sink) { exchange(std::move(sink)); }

ScopedMessageSink::ScopedMessageSink(std::shared_ptr<MessageSink> sink) : saved_(exchange(std::move(sink))) {}
ScopedMessageSink::~ScopedMessageSink() { exchange(std::move(saved_)); }

void showMessage(std::string_view text, std::string_view title, MessageIcon icon) {
  currentMessageSink()->showMessage(text, title, icon);
}

MessageAnswer confirm(std::string_view text, std::string_view title, MessageButtons buttons, MessageIcon icon,
                      int defaultButton) {
  return currentMessageSink()->confirm(text, title, buttons, icon, defaultButton);
}

}  // namespace orv::platform

/*
 * Stores each box under a mutex, so code under test may raise messages from other threads while a
 * test queues answers or reads copies of the record.
 */
#include "support/RecordingMessageSink.h"

namespace orv::test {

using platform::MessageAnswer;

void RecordingMessageSink::queueAnswer(MessageAnswer answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}

std::vector<RecordedBox> RecordingMessageSink::boxes() const {
  std::lock_guard lock(mutex_);
  return boxes_;
}

std::vector<std::string> RecordingMessageSink::texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const RecordedBox& b : boxes_) out.push_back(b.text);
  return out;
}

// Queued answers go too, so answers for later questions have to be queued after this call.
void RecordingMessageSink::clear() {
  std::lock_guard lock(mutex_);
  boxes_.clear();
  answers_.clear();
}

void RecordingMessageSink::showMessage(std::string_view text, std::string_view title,
                                       platform::MessageIcon icon) {
  std::lock_guard lock(mutex_);
  RecordedBox box;
  box.text = text;
  box.title = title;
  box.icon = icon;
  // A plain message takes nothing from the queue; the queued answers stay for the questions.
  box.answer = MessageAnswer::Ok;
  boxes_.push_back(std::move(box));
}

MessageAnswer RecordingMessageSink::confirm(std::string_view text, std::string_view title,
                                            platform::MessageButtons buttons, platform::MessageIcon icon,
                                            int defaultButton) {
  std::lock_guard lock(mutex_);
  RecordedBox box{true,    std::string(text), std::string(title), icon,
                  buttons, defaultButton,     MessageAnswer::None};
  if (!answers_.empty()) {
    box.answer = answers_.front();
    answers_.pop_front();
  } else {
    box.answer = platform::buttonAnswer(buttons, defaultButton);
  }
  // Recorded with its answer already filled in, so boxes() shows what the caller got, whether
  // queued or default.
  boxes_.push_back(box);
  return box.answer;
}

}  // namespace orv::test

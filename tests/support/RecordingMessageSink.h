#pragma once
// A message sink that records every box instead of showing it and answers
// questions from a queue. Constructing a MessageRecorder installs one for
// the scope of a test.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/MessageSink.h"

namespace orv::test {

struct RecordedBox {
  bool question = false;
  std::string text;
  std::string title;
  platform::MessageIcon icon = platform::MessageIcon::None;
  platform::MessageButtons buttons = platform::MessageButtons::Ok;
  int defaultButton = 1;
  platform::MessageAnswer answer = platform::MessageAnswer::None;
};

class RecordingMessageSink final : public platform::MessageSink {
 public:
  // Answers for the coming questions, in order; when none is queued a
  // question gets its default button.
  void queueAnswer(platform::MessageAnswer answer);
  std::vector<RecordedBox> boxes() const;
  std::vector<std::string> texts() const;
  void clear();

  void showMessage(std::string_view text, std::string_view title, platform::MessageIcon icon) override;
  platform::MessageAnswer confirm(std::string_view text, std::string_view title,
                                  platform::MessageButtons buttons, platform::MessageIcon icon,
                                  int defaultButton) override;

 private:
  mutable std::mutex mutex_;
  std::deque<platform::MessageAnswer> answers_;
  std::vector<RecordedBox> boxes_;
};

class MessageRecorder {
 public:
  MessageRecorder() : sink_(std::make_shared<RecordingMessageSink>()), scope_(sink_) {}
  RecordingMessageSink* operator->() const { return sink_.get(); }
  RecordingMessageSink& operator*() const { return *sink_; }

 private:
  std::shared_ptr<RecordingMessageSink> sink_;
  platform::ScopedMessageSink scope_;
};

}  // namespace orv::test

#pragma once
// A status window that keeps what a run showed in it. A test that cancels
// sets cancelAfter: cancelled() turns true once that many status lines were
// shown.
#include <string>
#include <string_view>
#include <vector>

#include "platform/StatusWindow.h"

namespace orv::test {

class RecordingStatusWindow final : public platform::StatusWindow {
 public:
  void setTitle(std::string_view title) override { this->title = title; }
  void setStatus(std::string_view text) override { texts.emplace_back(text); }
  void startLight(int lit) override { light = lit; }
  void setError(std::string_view text) override {
    light = 0;
    error = text;
    texts.emplace_back(text);
  }
  void setMessage(std::string_view text) override {
    light = 0;
    message = text;
    texts.emplace_back(text);
  }
  bool cancelled() const override {
    return cancelAfter >= 0 && static_cast<int>(texts.size()) >= cancelAfter;
  }
  void waitUntilClosed() override { waited = true; }
  void close() override { closed = true; }

  std::string title;
  std::vector<std::string> texts;
  std::string error;
  std::string message;
  int light = 0;  // the lit lamp of the running light, 0 before it starts and after an end
  int cancelAfter = -1;
  bool waited = false;
  bool closed = false;
};

// Hands every call on to a recorder the test keeps, for a run that takes
// ownership of the window it is given.
class ForwardingStatusWindow final : public platform::StatusWindow {
 public:
  explicit ForwardingStatusWindow(RecordingStatusWindow& r) : r_(r) {}
  void setTitle(std::string_view t) override { r_.setTitle(t); }
  void setStatus(std::string_view t) override { r_.setStatus(t); }
  void startLight(int lit) override { r_.startLight(lit); }
  void setError(std::string_view t) override { r_.setError(t); }
  void setMessage(std::string_view t) override { r_.setMessage(t); }
  void waitUntilClosed() override { r_.waitUntilClosed(); }
  void close() override { r_.close(); }

 private:
  RecordingStatusWindow& r_;
};

}  // namespace orv::test

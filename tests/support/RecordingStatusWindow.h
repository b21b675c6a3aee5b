#pragma once
// A status window that keeps what a run showed in it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/StatusWindow.h"

namespace orv::test {

class RecordingStatusWindow final : public platform::StatusWindow {
 public:
  void setTitle(std::string_view title) override { this->title = title; }
  void setStatus(std::string_view text) override { texts.emplace_back(text); }
  void close() override { closed = true; }

  std::string title;
  std::vector<std::string> texts;
  bool closed = false;
};

}  // namespace orv::test

#pragma once
// A top-level window as the running-copy and window checks see it, with its
// title, minimised state and how often it was raised.
#include <string>
#include <utility>

#include "platform/TopWindows.h"

namespace orv::test {

struct FakeWindow {
  std::string title;
  bool minimised = false;
  int raised = 0;
  long handle = 0;
  explicit FakeWindow(std::string t) : title(std::move(t)) {
    handle = platform::registerTopWindow({[this] { return title; }, [this] { return minimised; },
                                          [this] { minimised = false; }, [this] { ++raised; }});
  }
  ~FakeWindow() { platform::unregisterTopWindow(handle); }
  FakeWindow(const FakeWindow&) = delete;
  FakeWindow& operator=(const FakeWindow&) = delete;
};

}  // namespace orv::test

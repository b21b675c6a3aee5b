#pragma once
// A wait for something another user holds outside the dBase engine (a table
// on a database server), told while it lasts as the engine's index waits
// are: the GUI says what is waited for and keeps its windows painted.
#include <chrono>
#include <functional>
#include <string>

namespace orv::platform {

struct HeldWait {
  std::string words;  // what is waited for and how long, in the user's words
  bool ended = false;
};
using HeldWaitHook = std::function<void(const HeldWait&)>;
// For the rest of the run; nullptr waits without reports.
void installHeldWaitHook(HeldWaitHook hook);
// Called on the waiting thread, about every 50 ms, and once more with ended set.
void reportHeldWait(const HeldWait& wait);

}  // namespace orv::platform

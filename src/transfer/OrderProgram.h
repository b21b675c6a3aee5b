#pragma once
// The outside order program of an interface, run to its end: the send
// waits for it in a progress window that keeps the program's windows alive,
// and a program that is not done within its time is ended with all it
// started. What it did, and what that means for the orders handed to it,
// comes back in the user's language.
#include <atomic>
#include <string>
#include <vector>

namespace orv::transfer {

struct OrderProgramRun {
  bool ok = false;      // it ended by itself within its time with code 0
  std::string failure;  // else what happened, for the status window
};

// program and arguments as the interface's PROGRAM names them (the send
// file last); seconds: its time; cancel: a flag that ends the wait early.
// The words name the program by its file name.
OrderProgramRun runOrderProgram(const std::string& program, const std::vector<std::string>& arguments,
                                double seconds, const std::atomic<bool>* cancel);

}  // namespace orv::transfer

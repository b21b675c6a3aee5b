#pragma once
// Program-wide variables by name (without regard to case), created at run time:
// the button variables a window creates ("oB_LIST01"), values a settings
// expression assigns. A missing variable reads as NIL and its type is "U".
//
// Each variable is a stable slot, so it can be passed by reference and stays
// valid while the variable exists.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/NoCase.h"
#include "platform/runtime/Value.h"

namespace orv::platform {

// Values let go of (overwritten, removed, cleared) are released through
// releaseValues, so arrays linked into a ring among them are freed.
class ProgramVariables {
 public:
  ProgramVariables() = default;
  ~ProgramVariables();
  ProgramVariables(const ProgramVariables&) = delete;
  ProgramVariables& operator=(const ProgramVariables&) = delete;
  bool exists(std::string_view name) const;
  // NIL when the variable does not exist.
  Value get(std::string_view name) const;
  // "U" when the variable does not exist (or holds NIL).
  char typeLetter(std::string_view name) const { return get(name).typeLetter(); }
  // Creates the variable when it does not exist.
  void set(std::string_view name, Value v);
  // The variable's slot, created (holding NIL) when create is true; else null
  // for a missing one.
  std::shared_ptr<Value> slot(std::string_view name, bool create);
  void remove(std::string_view name);
  void clear();

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<Value>, NoCaseHash, NoCaseEqual> vars_;
};

// The program's variables.
ProgramVariables& programVariables();

// Gives the scope a fresh, empty set of program-wide variables (tests).
class ScopedProgramVariables {
 public:
  ScopedProgramVariables();
  ~ScopedProgramVariables();
  ScopedProgramVariables(const ScopedProgramVariables&) = delete;
  ScopedProgramVariables& operator=(const ScopedProgramVariables&) = delete;

 private:
  std::unique_ptr<ProgramVariables> mine_;
  ProgramVariables* saved_;
};

}  // namespace orv::platform

#pragma once
// Where the runtime reports what it let pass without failing (a method called
// on a missing object, a member read from NIL). The settings/log layer installs
// its own hook at start-up; until then lines go to stderr.
#include <functional>
#include <string_view>

namespace orv::platform {

using RuntimeLogHook = std::function<void(std::string_view line)>;

// Installs hook; an empty hook restores the default (stderr). Returns the
// previous hook, so tests can put it back.
RuntimeLogHook setRuntimeLogHook(RuntimeLogHook hook);

void runtimeLog(std::string_view line);

}  // namespace orv::platform

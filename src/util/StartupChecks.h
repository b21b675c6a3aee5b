#pragma once
// The start-up check for a running copy, colour defaults and error-log archiving.
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv {

// True when a running copy was found (its window is raised) or the program
// was started twice within ten seconds with timeCheck; the caller then ends.
// On the way it replaces outdated control-bar colours and moves the error
// logs of the working folder into "ERROR_" + yyyymm + ".ZIP". The title
// defaults to key TITLE of section MEROVANT of SHELL.INI; an empty title
// never matches, so the check then answers false.
bool CHECKAPPLICATION(std::optional<std::string> title = std::nullopt, bool timeCheck = true);

// The matching rule of a window text against the title: the text brought to
// length n (blanks added on the left, or cut) equals the title. An empty title
// matches nothing.
bool windowTitleMatches(std::string_view text, int n, std::string_view title);

// When the window matches: restores it from minimised, raises it, true.
bool CHECKWINDOW(std::string_view text, int n, std::string_view title, long handle);

// Gives up this copy's claim of being the running one (end of the program, tests).
void releaseRunningCopyClaim();

// Registers the functions above by name.
void registerStartupCheckFunctions(platform::FunctionRegistry& registry);

}  // namespace orv

#pragma once
// Expressions of the settings that become actions of menus and buttons.
// They are compiled with the runtime's evaluator when the menu or bar is
// built and may call only the program's registered public functions. A text
// the evaluator rejects is logged, naming where it stands, and its item gets
// no action; an error while the action runs is logged as well.
#include <functional>
#include <string_view>
#include <vector>

namespace orv::ui {

using Action = std::function<void()>;

// Compiles the action text (wrapped as "{||  " + text + " }", as the
// settings' code blocks are written). Empty when it does not compile.
Action compileAction(std::string_view text, std::string_view where);

// Evaluates a text that yields a list of numbers ("{10, 11, 12}"); empty when
// it fails or yields no list.
std::vector<int> evaluateNumbers(std::string_view text, std::string_view where);

// Reports a line of the GUI to the program's log.
void logLine(std::string_view line);

}  // namespace orv::ui

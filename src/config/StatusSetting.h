#pragma once
// The keys that name the state an order is stored in (RECSTATUS of [ORDER],
// IMPORTSTATUS of [INTERFACE], both of the workstation's USER.INI), each
// read one way by every reader (the save, the import, the order window's
// draft box, the settings window) as shops write them: the blanks, quotes
// and a comment after ";" or "#" around the value dropped, in any case.
// Any code is a state (a shop keeps states of its own); only one the order
// tables cannot hold is refused.
#include <optional>
#include <string>
#include <string_view>

#include "config/Settings.h"

namespace orv::config {

// A key, what an empty or missing key means, and the value that stands for
// no state but a question at each save (none: every value is a state).
struct StatusKey {
  std::string_view section, key, dflt, asks;
};
// A new order's: prepared unless the key names another state, or CONFIRM:
// asked at each save.
inline constexpr StatusKey kNewOrderStatus{"ORDER", "RECSTATUS", "PREP", "CONFIRM"};
// An imported order's: prepared, else the code it names.
inline constexpr StatusKey kImportStatus{"INTERFACE", "IMPORTSTATUS", "PREP", {}};

struct StatusSetting {
  // The code the key names, else its default.
  std::string code;
  // A code longer than the characters the order tables keep a state in, in
  // the program's language with the key, the file holding it, the value
  // and the width: no order is stored in it. Empty otherwise.
  std::string fault;
};

// width: the characters the order tables keep a state in (none: any length).
StatusSetting statusSetting(const Settings& user, const StatusKey& key, std::optional<int> width = {});
// The same on the program's USER.INI.
StatusSetting statusSetting(const StatusKey& key, std::optional<int> width = {});

}  // namespace orv::config

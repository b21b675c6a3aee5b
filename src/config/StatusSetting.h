#pragma once
// The keys that name the state an order is stored in (RECSTATUS of [ORDER],
// IMPORTSTATUS of [INTERFACE], both of the workstation's USER.INI), each
// read one way by every reader (the save, the import, the order window's
// draft box, the settings window) as shops write them: the blanks, quotes
// and a comment after ";" around the value dropped, in any case.
#include <array>
#include <string>
#include <string_view>

#include "config/Settings.h"

namespace orv::config {

// A key, what an empty or missing key means, and the states it takes
// besides; none listed: any code (a status of the shop's own catalogue).
struct StatusKey {
  std::string_view section, key, dflt;
  std::array<std::string_view, 2> others;
};
// A new order's: prepared, a draft, or asked at each save.
inline constexpr StatusKey kNewOrderStatus{"ORDER", "RECSTATUS", "PREP", {"REQU", "CONFIRM"}};
// An imported order's: prepared, else the code it names.
inline constexpr StatusKey kImportStatus{"INTERFACE", "IMPORTSTATUS", "PREP", {}};

struct StatusSetting {
  // The code the key names, else its default.
  std::string code;
  // A value that names none of them, in the program's language with the
  // key, the file holding it and the value: no order is stored in it.
  // Empty otherwise.
  std::string fault;
};

StatusSetting statusSetting(const Settings& user, const StatusKey& key);
// The same on the program's USER.INI.
StatusSetting statusSetting(const StatusKey& key);

}  // namespace orv::config

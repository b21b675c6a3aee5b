#pragma once
// How the settings window writes a value back into a file the shop may have
// written by hand. A key the user did not change keeps its line as the shop
// wrote it (blanks, case, quotes, a comment); a changed code keeps the
// comment the shop wrote behind the old value. A page that shows a key
// through the files over and under the one it writes (USER.INI over
// MEROVANT.INI) passes them as shownFrom: a value they already give is the
// one shown and not changed, so nothing is written and the key goes on
// coming from where it came from.
#include <string_view>

namespace orv::config {

class Settings;
class TIniFile;

// A code, a YES or NO, a number: the line reads as value when settingCode
// reads both alike ("REQU ; drafts" is "REQU"); a comment after ";" or "#"
// is the shop's and stays behind a new value.
bool writeBackCode(TIniFile& file, std::string_view section, std::string_view key, std::string_view value,
                   const Settings* shownFrom = nullptr);
// A text (a name, a path, a server, a list's key): the line reads as value
// only when it holds it exactly (deciphered where it is stored enciphered).
bool writeBackText(TIniFile& file, std::string_view section, std::string_view key, std::string_view value,
                   bool enciphered = false, const Settings* shownFrom = nullptr);

}  // namespace orv::config

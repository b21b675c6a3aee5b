#pragma once
// How the settings window writes a value back into a file the shop may have
// written by hand. A key the user did not change keeps its line as the shop
// wrote it (blanks, case, quotes, a comment); a changed code keeps the
// comment the shop wrote behind the old value. A page that shows a key
// through the files over and under the one it writes (USER.INI over
// MEROVANT.INI) passes them as shownFrom: a value they already give is the
// one shown and not changed, so nothing is written and the key goes on
// coming from where it came from.
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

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

// A settings page's writes beside what its fields showed once it had
// loaded. The page runs its writes once as a note of what it shows, which
// writes nothing, and again at each save, which writes only a value that
// differs from the one noted: a field the user did not change writes
// nothing, also where the page shows a default no file holds or a value
// another file gives (a workstation's own file of a multi-user installation
// then goes on taking it from the shared one). A value written is the one
// shown from then on. A YES or NO the file spells otherwise ("yes" read as
// the default NO) is written as shown at the first save. A value goes into
// the file the program reads the key from first: the overlay of the file
// given that holds the key (USER001.INI over USER.INI), else that file.
class FieldWrites {
 public:
  // Runs writes as a note of what the page shows.
  void noteShown(const std::function<void()>& writes);
  // writeBackCode and writeBackText for a value the user changed.
  bool code(TIniFile& file, std::string_view section, std::string_view key, std::string_view value,
            const Settings* shownFrom = nullptr);
  bool text(TIniFile& file, std::string_view section, std::string_view key, std::string_view value,
            bool enciphered = false, const Settings* shownFrom = nullptr);
  // A key the fields no longer give (a server taken off a list) goes.
  void remove(TIniFile& file, std::string_view section, std::string_view key);
  // Keys read as one (a margin's top and left): where a value differs from
  // the one shown, the next writes of all of them go ahead as changed.
  void together(std::string_view section,
                std::initializer_list<std::pair<std::string_view, std::string_view>> values);

 private:
  // True while noting, or where value is the one shown (codes compared as
  // settingCode reads them).
  bool unchanged(std::string_view section, std::string_view key, std::string_view value, bool asCode);
  void shown(std::string_view section, std::string_view key, std::string_view value);

  bool noting_ = false;
  std::map<std::string, std::string> shown_;
  // Keys whose file spells the value otherwise than the page shows it.
  std::set<std::string> rewrite_;
};

}  // namespace orv::config

#pragma once
// Reading a settings value the same way everywhere. A settings object that
// is not there (the program has not opened it yet, a test without it) reads
// as every default, so callers need no check of their own.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/TIniFile.h"

namespace orv {
struct PubValues;
}

namespace orv::config {

// How text() hands back a value; flags combine with |.
enum class Read : unsigned {
  AsWritten = 0,
  Trim = 1,            // blanks around the value dropped
  Upper = 2,           // upper case
  EmptyIsDefault = 4,  // a key that is there but empty gives the default too
  Deciphered = 8,      // the value is stored enciphered (VQ_CRYPT)
};
constexpr Read operator|(Read a, Read b) {
  return static_cast<Read>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has(Read flags, Read flag) {
  return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

// A code as shops write it into a key (a status, a supplier): the comment
// after ";" or "#", the blanks and the quotes around it dropped, in capitals.
// "REQU ; drafts", "REQU # drafts", " \"requ\" " and "REQU" are all "REQU".
std::string settingCode(std::string_view written);
// The same in the case written: a customer number ("\"k815\" ; own" is "k815").
std::string settingWord(std::string_view written);

// A number as shops write it into a key: the comment after ";" or "#", the
// blanks and the quotes around it dropped, a decimal comma read as a point,
// a unit after the number allowed ("2,5 mm ; margin" is 2.5). None when the
// rest does not begin with a number ("", "abc", "- 3").
std::optional<double> settingNumber(std::string_view written);

// A settings file holds text as the language files do: in the ANSI code
// page of the program's language, or UTF-8 where [CONFIGURATION] HANDLEUTF8
// of MEROVANT.INI says so; the program's own text is OEM. A name, a street
// the user types goes through these on its way into the file and back.
std::string textFromSettingsFile(std::string_view written);
std::string textForSettingsFile(std::string_view text);

class Settings {
 public:
  // A settings object the caller keeps alive.
  explicit Settings(const TIniFile* ini) : ini_(std::shared_ptr<const TIniFile>(), ini) {}
  // Shares the object, so that a thread that lays the program's settings
  // anew (multi-user start) cannot free it under a read.
  explicit Settings(std::shared_ptr<const TIniFile> ini) : ini_(std::move(ini)) {}

  // The value as the file holds it, or the default when the key is missing
  // (or, with EmptyIsDefault, empty). Trim and Upper apply to the default too.
  std::string text(std::string_view section, std::string_view key, std::string_view dflt = "",
                   Read how = Read::AsWritten) const;
  // Exactly "YES" is true and exactly "NO" false; anything else ("Y", ".T.",
  // "yes", " YES") and a missing key give the default.
  bool logical(std::string_view section, std::string_view key, bool dflt) const;
  // The value's number by settingNumber(), 0 where it holds none; the
  // default when there is no file or no key.
  double number(std::string_view section, std::string_view key, double dflt) const;
  // A key that holds a size, a margin, a length: its number by
  // settingNumber(), or the default when there is no file or no key, or the
  // value is empty, no number or outside [lo, hi]. A value that is there
  // but not taken is told once in the log. Every reader of such a key reads
  // it here, so the page, the check and the stored order agree.
  double decimal(std::string_view section, std::string_view key, double dflt,
                 double lo = -std::numeric_limits<double>::infinity(),
                 double hi = std::numeric_limits<double>::infinity()) const;
  // The pieces between separators, empty pieces kept; a missing key gives
  // the pieces of dflt, an empty value none.
  std::vector<std::string> list(std::string_view section, std::string_view key,
                                std::string_view separator = ";", std::string_view dflt = "") const;
  // The leading number of each piece, by the rule of list().
  std::vector<double> numbers(std::string_view section, std::string_view key,
                              std::string_view separator = ";", std::string_view dflt = "") const;
  // The key is in the file, also with an empty value.
  bool has(std::string_view section, std::string_view key) const;
  // The rows of the numbered keys name01, name02 ... up to the first gap,
  // each split at the separator; none without a file.
  std::vector<std::vector<std::string>> components(std::string_view section, std::string_view keyName,
                                                   std::string_view separator = ";") const;
  // A colour red;green;blue; a missing or empty key gives the default.
  RgbColor colour(std::string_view section, std::string_view key, RgbColor dflt = {220, 220, 220}) const;

  // The name of the file the key's value comes from (USER.INI, SPECIAL.INI,
  // MEROVANT.INI ...), as the shop sees it in its folder: the first of the
  // overlays that holds it, else the object's own file. It looks at the
  // disk, so only words that name the file ask it.
  std::string fileHolding(std::string_view section, std::string_view key) const;

  const TIniFile* file() const { return ini_.get(); }
  explicit operator bool() const { return ini_ != nullptr; }

 private:
  std::shared_ptr<const TIniFile> ini_;
};

// [USER] NAME, the workstation's name, as the program's text: the page
// shows it, and orders, prints, send files and SQL rows store it, from
// here, so a name typed with umlauts reaches each of them as typed.
// Read from the user's settings (USER.INI over a workstation's own file),
// or from the settings given (MEROVANT.INI over USER.INI).
std::string stationName();
std::string stationName(const Settings& from, std::string_view dflt = "");

// While one is open on a thread, each settings file the thread reads is
// looked at on disk once and then answered from that look until the
// outermost scope closes: one save, one window's build, one order's draw
// reads one state of every file, and the next operation sees what another
// workstation wrote meanwhile. A write of the thread is read back at once;
// a drawn counter is read under its lock as always. Scopes opened inside
// one join it.
class SettingsReadScope {
 public:
  SettingsReadScope();
  ~SettingsReadScope();
  SettingsReadScope(const SettingsReadScope&) = delete;
  SettingsReadScope& operator=(const SettingsReadScope&) = delete;
};

// The program's settings objects as start-up opened them.
Settings lensSettings();        // MEROVANT.INI
Settings userSettings();        // USER.INI
Settings tableSettings();       // TABLE.INI
Settings shellSettings();       // SHELL.INI
Settings interfaceSettings();   // INTERFACE.INI
Settings frameSettings();       // FRAME.INI
Settings priceSettings();       // PRICE.INI
Settings individualSettings();  // INDIVIDUAL.INI

// Lays settings objects of pub() anew (the customer layer, a workstation
// registered for multi-user work) while other threads read them through
// the accessors above: change runs under the lock each accessor takes for
// its copy. change must not read through the accessors itself.
void replaceSettings(const std::function<void(PubValues&)>& change);
// A copy of one settings pointer of pub() taken under that lock, for a
// caller that needs the object itself (an overlay, a write).
std::shared_ptr<TIniFile> sharedSettings(std::shared_ptr<TIniFile> PubValues::*member);

}  // namespace orv::config

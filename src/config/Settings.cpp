/*
 * Reads typed values out of the INI objects and guards the program-wide pointers to them. number
 * and decimal fetch the raw value through text and pass it to settingNumber, which shares its
 * clean-up of comments, blanks and quotes with settingCode and settingWord. The accessors at the
 * end copy a pointer of pub() under the mutex that replaceSettings holds during a change. The copy
 * shares ownership, so the read itself runs without that lock.
 */
#include "config/Settings.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/Text.h"

namespace orv::config {

namespace {
// A value no settings file holds, to tell a missing key from an empty one.
constexpr std::string_view kMissing = "\x01missing\x01";
}  // namespace

std::string Settings::text(std::string_view section, std::string_view key, std::string_view dflt,
                           Read how) const {
  // Inside the class the plain name has finds the member, so the flag test is written config::has.
  const bool emptyIsDefault = config::has(how, Read::EmptyIsDefault);
  std::string value =
      ini_ ? ini_->GetString(section, key, emptyIsDefault ? "" : dflt, config::has(how, Read::Deciphered))
           : std::string(dflt);
  // The file was asked with an empty default, so a missing key and an empty one both arrive here
  // as "". This runs before Trim: a value that arrives as blanks alone is not replaced by the
  // default.
  if (emptyIsDefault && value.empty()) value = dflt;
  if (config::has(how, Read::Trim)) value = platform::allTrim(value);
  if (config::has(how, Read::Upper)) value = platform::upper(value);
  return value;
}

namespace {

// The text without the blanks around it: shops indent and align their
// values with tabs as well as blanks.
std::string_view blanksDropped(std::string_view text) {
  const std::size_t from = text.find_first_not_of(" \t");
  // Text of blanks alone ends here; substr would throw with npos as its start.
  if (from == std::string_view::npos) return {};
  return text.substr(from, text.find_last_not_of(" \t") - from + 1);
}

// What a shop wrote before its comment, without blanks and quotes around it.
std::string_view writtenValue(std::string_view written, std::string_view commentMarks) {
  // The result is a view into written and lives no longer than that text. Without a comment mark
  // find_first_of gives npos, and substr keeps everything.
  std::string_view value = blanksDropped(written.substr(0, written.find_first_of(commentMarks)));
  // The size test keeps a single quote character from counting as both the opening and the closing
  // one. One matching pair is removed, then the blanks inside it.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = blanksDropped(value.substr(1, value.size() - 2));
  return value;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string settingCode(std::string_view written) { return platform::upper(writtenValue(written, ";#")); }

std::string settingWord(std::string_view written) { return std::string(writtenValue(written, ";#")); }

std::optional<double> settingNumber(std::string_view written) {
  std::string value(writtenValue(written, ";#"));
  std::replace(value.begin(), value.end(), ',', '.');
  // Finds where the first digit has to be, past one sign and one point. "-,5 mm" has become "-.5
  // mm", so digit ends at 2 and the number is read; "- 3" has a blank at 1 and gives none.
  std::size_t digit = !value.empty() && (value[0] == '-' || value[0] == '+') ? 1 : 0;
  if (digit < value.size() && value[digit] == '.') ++digit;
  if (digit >= value.size() || !isDigit(value[digit])) return std::nullopt;
  return platform::leadingNumber(value);
}

std::string textFromSettingsFile(std::string_view written) {
  return languageFilesInUtf8() ? platform::utf8ToOem(written) : platform::ansiToOem(written);
}

std::string textForSettingsFile(std::string_view text) {
  return languageFilesInUtf8() ? platform::oemToUtf8(text) : platform::oemToAnsi(text);
}

std::string stationName() { return stationName(userSettings()); }

std::string stationName(const Settings& from, std::string_view dflt) {
  // The default is converted as well, so it has to be in the encoding of the settings file.
  return textFromSettingsFile(from.text("USER", "NAME", dflt));
}

std::string Settings::fileHolding(std::string_view section, std::string_view key) const {
  if (!ini_) return {};
  // Climbs from the object's own file through its overlays for as long as the next one answers
  // with text, and names the last file reached.
  const TIniFile* from = ini_.get();
  while (from->oUser && !from->oUser->GetString(section, key).empty()) from = from->oUser.get();
  return std::filesystem::path(platform::hostPath(from->Filename)).filename().string();
}

bool Settings::logical(std::string_view section, std::string_view key, bool dflt) const {
  return ini_ ? ini_->getLogical(section, key, dflt) : dflt;
}

double Settings::number(std::string_view section, std::string_view key, double dflt) const {
  // kMissing comes back when the key or the object is absent. An empty value therefore goes on to
  // settingNumber and reads as 0, not as dflt.
  const std::string value = text(section, key, kMissing);
  return value == kMissing ? dflt : settingNumber(value).value_or(0);
}

double Settings::decimal(std::string_view section, std::string_view key, double dflt, double lo,
                         double hi) const {
  const std::string value = text(section, key, kMissing);
  if (value == kMissing) return dflt;
  const std::optional<double> n = settingNumber(value);
  // Both bounds belong to the range: with lo 0 and hi 50, "50" is taken, while "60" is logged and
  // gives dflt.
  if (n && *n >= lo && *n <= hi) return *n;
  // An empty value, or one that is only a comment, gives the default without a log line.
  if (!writtenValue(value, ";#").empty()) {
    // Told once for each value, not at every read of a page or an order.
    static std::mutex toldMutex;
    // The whole message is the key, so a changed value in the file is told again. The entries stay
    // until the program ends.
    static std::set<std::string> told;
    std::string line = fileHolding(section, key) + " [" + std::string(section) + "] " + std::string(key) +
                       "=" + value + (n ? " is out of range" : " is no number") + ", " +
                       platform::numberForMessage(dflt) + " taken";
    // The line is built before locking, so the file lookup in fileHolding does not hold up other
    // threads.
    std::lock_guard lock(toldMutex);
    if (told.insert(line).second) TIniFile::toLog(line);
  }
  return dflt;
}

std::vector<std::string> Settings::list(std::string_view section, std::string_view key,
                                        std::string_view separator, std::string_view dflt) const {
  return ini_ ? ini_->getArray(section, key, separator, dflt) : std::vector<std::string>{};
}

std::vector<double> Settings::numbers(std::string_view section, std::string_view key,
                                      std::string_view separator, std::string_view dflt) const {
  return ini_ ? ini_->getArrayN(section, key, separator, dflt) : std::vector<double>{};
}

bool Settings::has(std::string_view section, std::string_view key) const {
  return ini_ && ini_->GetString(section, key, kMissing) != kMissing;
}

std::vector<std::vector<std::string>> Settings::components(std::string_view section, std::string_view keyName,
                                                           std::string_view separator) const {
  return ini_ ? ini_->getComponentArray(section, keyName, separator)
              : std::vector<std::vector<std::string>>{};
}

RgbColor Settings::colour(std::string_view section, std::string_view key, RgbColor dflt) const {
  return ini_ ? ini_->getColor(section, key, dflt) : dflt;
}

namespace {

// Guards the program-wide settings pointers while one is copied or laid anew.
std::mutex& settingsMutex() {
  // Made at the first call, which the language keeps to one thread, so it is ready however early a
  // caller comes.
  static std::mutex m;
  return m;
}

Settings snapshot(std::shared_ptr<TIniFile> PubValues::*member) { return Settings(sharedSettings(member)); }

}  // namespace

std::shared_ptr<TIniFile> sharedSettings(std::shared_ptr<TIniFile> PubValues::*member) {
  // The returned copy is made before the lock is released. Copying the pointer while another
  // thread assigns it would be a data race.
  std::lock_guard lock(settingsMutex());
  return pub().*member;
}

void replaceSettings(const std::function<void(PubValues&)>& change) {
  // The mutex is not recursive, so an accessor called from change would lock it a second time on
  // the same thread. If change throws, the lock is released but what it had already set stays.
  std::lock_guard lock(settingsMutex());
  change(pub());
}

// Each call takes a new snapshot. A Settings kept across replaceSettings goes on reading the
// object it was made with.
Settings lensSettings() { return snapshot(&PubValues::oLensIni); }
Settings userSettings() { return snapshot(&PubValues::oUserIni); }
Settings tableSettings() { return snapshot(&PubValues::oTableIni); }
Settings shellSettings() { return snapshot(&PubValues::oShellIni); }
Settings interfaceSettings() { return snapshot(&PubValues::oInterfaceIni); }
Settings frameSettings() { return snapshot(&PubValues::oFrameIni); }
Settings priceSettings() { return snapshot(&PubValues::oPriceIni); }
Settings individualSettings() { return snapshot(&PubValues::oIndIni); }

}  // namespace orv::config

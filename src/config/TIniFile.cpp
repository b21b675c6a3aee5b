/*
 * Reads and writes settings in profile files, where an object may hold a further object that is
 * asked before its own file. Init fixes the path and builds that chain; GetString goes to the
 * deepest overlay first and falls back file by file, and the typed readers for logicals, lists,
 * numbered keys, items and colours rest on it. The typed writers end in writeString, which touches
 * only Filename, so a value just written can stay hidden behind an overlay's. update uses both
 * ways to merge another file line by line and reports skipped lines through one sink that all
 * objects share.
 */
#include "config/TIniFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "config/CipherKey.h"
#include "config/IniFileIo.h"
#include "config/ProfileString.h"
#include "config/SplitText.h"
#include "config/VQ_Language.h"
#include "platform/NoCase.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/VQ_Crypt.h"

namespace orv::config {
namespace {

// Init compares these with the name exactly as given, so "sales.ini" or ".\SALES.INI" is not
// looked up in the system folder.
constexpr std::array<std::string_view, 7> kSystemFiles = {
    "FRAME.INI", "INDIVIDUAL.INI", "INVENTORY.INI", "PRODUCTION.INI", "REPORT.INI", "SALES.INI", "TABLE.INI"};
constexpr std::string_view kSystemFolder = "..\\SYSTEM\\";

// The search resumes behind the inserted text, so replacing ".INI" by "_ENV.INI" comes to an end
// although the new text contains the old one. from must not be empty.
std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// Width-padded number with leading zeros; longer when it does not fit.
std::string zeroPadded(int number, int digits) {
  // 7 with two digits gives "07"; 123 stays "123".
  std::string text = std::to_string(number);
  if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
  return text;
}

std::string numberText(double v) { return std::string(platform::allTrimView(platform::numberToText(v))); }

// n values get n - 1 separators, and an empty list gives an empty text. T is deduced from the
// values and from the function alike, which is why asNumber takes its double by reference.
template <class T>
std::string joined(const std::vector<T>& values, std::string_view separator, std::string (*text)(const T&)) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += separator;
    out += text(values[i]);
  }
  return out;
}

std::string asIs(const std::string& s) { return s; }
std::string asNumber(const double& v) { return numberText(v); }

// Numbers beyond the third are ignored; {300, -5} gives 255, 0, 0.
RgbColor colourOf(const std::vector<double>& numbers) {
  auto part = [&](size_t i) {
    double v = i < numbers.size() ? numbers[i] : 0;
    return static_cast<int>(std::clamp(std::round(v), 0.0, 255.0));
  };
  return {part(0), part(1), part(2)};
}

// Guards logSink. report holds it while the sink runs, so a sink must not call toLog or setLogSink
// itself: the mutex is not recursive.
std::mutex hookMutex;
TIniFile::LogSink logSink;

// Before the language table exists (early start-up), captions stay as written.
std::string languageText(long number, const std::string& asWritten) {
  // getText answers "L_" and the number for a text it lacks, so asWritten serves only while there
  // is no table.
  const auto& lang = pub().oLang;
  return lang ? lang->getText(number) : asWritten;
}

void report(const std::string& line) {
  std::lock_guard lock(hookMutex);
  if (logSink) logSink(line);
}

// Lines of the update file: any of CR LF, CR and LF ends a line, so files
// from any system (and mixed ones) split alike; empty lines vanish.
std::vector<std::string_view> updateLines(std::string_view text) {
  // The pieces are views into text, which must outlive them.
  std::vector<std::string_view> lines;
  size_t start = 0;
  // i runs one past the last character so that a last line without a line end is taken too. In
  // "a\r\nb" the CR closes "a"; the LF then finds i equal to start and adds nothing.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    if (i > start) lines.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return lines;
}

// The key comes here untrimmed: the mark counts only at the very start of the line.
bool startsWithForce(std::string_view key) {
  return key.size() >= 3 && key[0] == '*' && (key[1] == 'f' || key[1] == 'F') && key[2] == '*';
}

}  // namespace

void TIniFile::setLogSink(LogSink sink) {
  std::lock_guard lock(hookMutex);
  logSink = std::move(sink);
}

void TIniFile::toLog(std::string_view line) { report(std::string(line)); }

TIniFile::TIniFile(std::string_view fileName, std::shared_ptr<TIniFile> overlay) {
  Init(fileName, std::move(overlay));
}

TIniFile& TIniFile::Init(std::string_view fileName, std::shared_ptr<TIniFile> overlay) {
  Filename =
      fileName.find('\\') != std::string_view::npos ? std::string(fileName) : ".\\" + std::string(fileName);
  // The folder is chosen once, here; a file that appears in the system folder later is not picked
  // up by an existing object.
  for (std::string_view name : kSystemFiles) {
    std::string candidate = std::string(kSystemFolder) + std::string(name);
    if (fileName == name && platform::fileExists(candidate)) Filename = candidate;
  }
  // This also replaces the six report objects in pub(). Their own names contain "REPORT_", not
  // "REPORT.INI", so building them does not come back into this branch.
  if (fileName.find("REPORT.INI") != std::string_view::npos) overlay = prepareReportInis(std::move(overlay));

  oUser = std::move(overlay);
  if (Filename.size() >= 4 && platform::upperAscii(Filename.substr(Filename.size() - 4)) == ".INI") {
    std::string envName = replaceAll(platform::upperAscii(Filename), ".INI", "_ENV.INI");
    // The former overlay becomes the overlay of the _ENV object and is therefore still asked
    // before it. For ".\USER.INI" the order of reading is overlay, ".\USER_ENV.INI", ".\USER.INI".
    if (platform::fileExists(envName)) oUser = std::make_shared<TIniFile>(envName, oUser);
  }
  return *this;
}

std::shared_ptr<TIniFile> TIniFile::prepareReportInis(std::shared_ptr<TIniFile> overlay) {
  PubValues& p = pub();
  struct Row {
    std::string_view name;
    std::shared_ptr<TIniFile> PubValues::*slot;
  };
  // The order of the rows is the order of precedence: a read through oReportDispatch asks overlay
  // first, then CUSTOM, PROD, SALES, INVENTORY, INSP and last DISPATCH. Moving a row changes which
  // file wins.
  static constexpr std::array<Row, 6> rows = {{
      {"REPORT_CUSTOM.INI", &PubValues::oReportCust},
      {"REPORT_PROD.INI", &PubValues::oReportProd},
      {"REPORT_SALES.INI", &PubValues::oReportSales},
      {"REPORT_INVENTORY.INI", &PubValues::oReportInv},
      {"REPORT_INSP.INI", &PubValues::oReportInsp},
      {"REPORT_DISPATCH.INI", &PubValues::oReportDispatch},
  }};
  std::shared_ptr<TIniFile> previous = std::move(overlay);
  for (const Row& row : rows) {
    std::string inSystem = std::string(kSystemFolder) + std::string(row.name);
    // The object is made even where the file is in neither place, so the slots in pub() are filled
    // whatever files exist.
    auto ini = std::make_shared<TIniFile>(platform::fileExists(inSystem) ? inSystem : std::string(row.name),
                                          previous);
    p.*row.slot = ini;
    previous = std::move(ini);
  }
  return p.oReportDispatch;
}

std::string TIniFile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                bool enciphered, size_t length) const {
  if (oUser) {
    // The overlay is asked with an empty default; with defaultValue it would answer the default
    // and hide a value this file holds. An overlay's key with an empty value hides nothing either.
    std::string fromOverlay = oUser->GetString(section, key, "", enciphered, length);
    if (!fromOverlay.empty()) return fromOverlay;
  }
  std::string result =
      profileString(section, key, defaultValue, static_cast<unsigned long>(length), Filename);
  // Leading blanks go; trailing ones stay, as they stood before the NUL.
  result.erase(0, result.find_first_not_of(' '));
  // Deciphering comes after the leading blanks are gone, and it applies to defaultValue as well,
  // so a caller passes an enciphered default.
  if (enciphered) result = platform::VQ_CRYPT(result, cipherKeyText(), "D");
  return result;
}

bool TIniFile::writeString(std::string_view section, std::string_view key, std::string_view value,
                           bool enciphered) {
  if (enciphered) {
    std::string stored = platform::VQ_CRYPT(value, cipherKeyText(), "E");
    return WRITEPRIVATEPROFILESTRINGA(section, key, stored, Filename);
  }
  return WRITEPRIVATEPROFILESTRINGA(section, key, value, Filename);
}

bool TIniFile::drawString(std::string_view section, std::string_view key,
                          const std::function<std::optional<std::string>(const std::string& current)>& next) {
  // An overlay's value, when not empty, is what next gets as the current one, though the answer is
  // stored in Filename.
  std::string fromOverlay;
  if (oUser) {
    const UnpinnedReads now;
    fromOverlay = oUser->GetString(section, key);
  }
  // A missing key reaches next as an empty text, and leading blanks are dropped as GetString does.
  return drawProfileString(section, key, Filename, [&](std::optional<std::string_view> own) {
    return next(fromOverlay.empty() ? platform::trimLeft(own.value_or("")) : fromOverlay);
  });
}

TIniFile& TIniFile::SetString(std::string_view section, std::string_view key, std::string_view value,
                              bool enciphered) {
  // The result is dropped in favour of chaining; a caller that must know of a failed write uses
  // writeString.
  writeString(section, key, value, enciphered);
  return *this;
}

std::vector<TIniFile::Pair> TIniFile::ReadSection(std::string_view section, size_t length) const {
  std::vector<Pair> result;
  std::string buffer(length, '\0');
  size_t n = GETPRIVATEPROFILESECTIONA(section, buffer, static_cast<unsigned long>(length), Filename);
  size_t p = 0;
  // The buffer holds entries each ended by a NUL, with one more NUL after the last. In
  // "A=1\0B=2\0\0" the first entry has length 3, the next starts at 4, and the empty one at 8 ends
  // the loop.
  while (p < n && buffer[p] != '\0') {
    size_t nul = buffer.find('\0', p);
    size_t e = (nul == std::string::npos ? buffer.size() : nul) - p;
    std::string_view line(buffer.data() + p, e);
    // Only the first "=" splits, so "A=x=y" gives the value "x=y".
    size_t q = line.find('=');
    if (q == std::string_view::npos)
      result.emplace_back(std::string(), std::string(line));
    else
      result.emplace_back(std::string(line.substr(0, q)), std::string(line.substr(q + 1)));
    p += e + 1;
  }
  return result;
}

TIniFile& TIniFile::EraseSection(std::string_view section) {
  // No text in place of the section's lines removes the section itself; overlays keep theirs, and
  // reads still find them.
  WRITEPRIVATEPROFILESECTIONA(section, std::nullopt, Filename);
  return *this;
}

TIniFile& TIniFile::DeleteKey(std::string_view section, std::string_view key) {
  WRITEPRIVATEPROFILESTRINGA(section, key, std::nullopt, Filename);
  return *this;
}

bool logicalSetting(std::optional<std::string_view> written, bool defaultValue) {
  // An absent optional equals neither word and so falls through to the default.
  if (written == "YES") return true;
  if (written == "NO") return false;
  return defaultValue;
}

bool TIniFile::getLogical(std::string_view section, std::string_view key, bool defaultValue) const {
  return logicalSetting(GetString(section, key), defaultValue);
}

TIniFile& TIniFile::setLogical(std::string_view section, std::string_view key, bool value) {
  return SetString(section, key, value ? "YES" : "NO");
}

std::vector<std::string> TIniFile::getArray(std::string_view section, std::string_view key,
                                            std::string_view separator, std::string_view defaultText) const {
  // The usual length of 500 would cut a longer list in the middle of a piece.
  std::string text = GetString(section, key, defaultText, false, 5000);
  if (text.empty()) return {};
  return SPLITTEXT(text, separator, true);
}

std::vector<double> TIniFile::getArrayN(std::string_view section, std::string_view key,
                                        std::string_view separator, std::string_view defaultText) const {
  std::string text = GetString(section, key, defaultText, false, 5000);
  if (text.empty()) return {};
  return SPLITTEXT_N(text, separator, true);
}

const std::vector<std::string>& TIniFile::setArray(std::string_view section, std::string_view key,
                                                   const std::vector<std::string>& values,
                                                   std::string_view separator) {
  // Pieces are not escaped: {"a;b", "c"} is stored as "a;b;c" and reads back as three pieces.
  SetString(section, key, joined(values, separator, asIs));
  // The answer is the caller's own list by reference, valid only as long as that list.
  return values;
}

const std::vector<double>& TIniFile::setArray(std::string_view section, std::string_view key,
                                              const std::vector<double>& values, std::string_view separator) {
  SetString(section, key, joined(values, separator, asNumber));
  return values;
}

std::vector<std::string> TIniFile::getComponents(std::string_view section, std::string_view keyName,
                                                 int digits, int first, int last, bool enciphered) const {
  std::vector<std::string> result;
  auto read = [&](int number, int width) {
    std::string key = std::string(keyName) + zeroPadded(number, width);
    return GetString(section, key, "", enciphered);
  };
  bool found = !read(first, digits).empty();
  // The width found stays in digits for the whole list. With name and digits 2 the probes are
  // name01, name001, name0001 and name00001; without the first number the list counts as empty,
  // whatever follows.
  for (int extra = 0; !found && extra < 3; ++extra) found = !read(first, ++digits).empty();
  if (!found) return result;
  for (int n = first; n <= last; ++n) {
    // With width 2 the loop ends after 99.
    if (static_cast<int>(std::to_string(n).size()) > digits) break;  // no key of this width holds it
    std::string value = read(n, digits);
    if (value.empty()) break;
    result.push_back(std::move(value));
  }
  return result;
}

std::vector<std::vector<std::string>> TIniFile::getComponentArray(std::string_view section,
                                                                  std::string_view keyName,
                                                                  std::string_view separator, int digits,
                                                                  int first, int last,
                                                                  bool enciphered) const {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& value : getComponents(section, keyName, digits, first, last, enciphered))
    rows.push_back(SPLITTEXT(value, separator, true));
  return rows;
}

void TIniFile::setComponentArray(std::string_view section, std::string_view keyName,
                                 const std::vector<std::vector<std::string>>& rows,
                                 std::string_view separator, int digits) {
  for (size_t i = 0; i < rows.size(); ++i) {
    std::vector<std::string> fields;
    for (const std::string& f : rows[i]) fields.emplace_back(platform::allTrimView(f));
    // Row 0 goes to number 1. A row that joins to an empty text ends the list for getComponents,
    // which takes it for the gap.
    SetString(section, std::string(keyName) + zeroPadded(static_cast<int>(i + 1), digits),
              joined(fields, separator, asIs));
  }
}

std::vector<IniItem> TIniFile::getItems(std::string_view section, std::string_view keyName,
                                        std::string_view separator, int digits) const {
  std::vector<IniItem> items;
  for (auto& row : getComponentArray(section, keyName, separator, digits)) {
    if (row.size() > 2) {
      const std::string& ref = row[2];
      // A reference such as 12+" / "+15 becomes text 12, " / " and text 15 in one caption, which
      // replaces the written one.
      if (ref.find('+') != std::string::npos) {
        std::string caption;
        for (const std::string& part : SPLITTEXT(ref, "+", true)) {
          if (!part.empty() && part.front() == '"') {
            std::string word = part;
            word.erase(std::remove(word.begin(), word.end(), '"'), word.end());
            caption += word;
          } else {
            caption += languageText(static_cast<long>(platform::leadingNumber(part)), part);
          }
        }
        row[1] = std::move(caption);
      } else if (long number = static_cast<long>(platform::leadingNumber(ref)); number > 0) {
        row[1] = languageText(number, row[1]);
      }
    }
    // getComponents hands on no empty value, so a row has its first field.
    IniItem item{row[0], std::nullopt};
    if (row.size() > 1) item.caption = std::move(row[1]);
    items.push_back(std::move(item));
  }
  return items;
}

RgbColor TIniFile::getColor(std::string_view section, std::string_view key, RgbColor defaultColour) const {
  std::vector<double> numbers = getArrayN(section, key);
  return numbers.empty() ? defaultColour : colourOf(numbers);
}

std::vector<double> TIniFile::getColorArray(std::string_view section, std::string_view key,
                                            const std::vector<double>& defaultColour) const {
  // Unlike getColor, this neither rounds nor limits the numbers, nor fills them up to three.
  std::vector<double> numbers = getArrayN(section, key);
  return numbers.empty() ? defaultColour : numbers;
}

long TIniFile::getColorConst(std::string_view section, std::string_view key, std::string_view /*kind*/,
                             long defaultValue) const {
  std::vector<double> numbers = getArrayN(section, key);
  // 255;128;0 gives 255 + 128 * 256 = 33023.
  return numbers.empty() ? defaultValue : colourOf(numbers).packed();
}

TIniFile& TIniFile::setColor(std::string_view section, std::string_view key, const RgbColor& colour) {
  return setColor(section, key,
                  std::vector<double>{double(colour.red), double(colour.green), double(colour.blue)});
}

TIniFile& TIniFile::setColor(std::string_view section, std::string_view key,
                             const std::vector<double>& colour) {
  // The separator must stay the one getArrayN splits at by default, since the colour readers pass
  // none.
  setArray(section, key, colour, ";");
  return *this;
}

bool TIniFile::update(std::string_view updateFileName) {
  const auto updateFile = platform::hostPath(updateFileName);
  auto text = config::readFileBytes(updateFile);
  // Without an update file there is nothing to merge, which counts as success.
  if (!text) return true;

  bool allWritten = true;
  std::optional<std::string> section;
  int lineNumber = 0;
  for (std::string_view line : updateLines(*text)) {
    ++lineNumber;
    std::string_view trimmed = platform::allTrimView(line);
    // "#" makes a comment only as the first character of the line, before any blank.
    if (trimmed.empty() || line.front() == '#') continue;
    if (trimmed.front() == '[') {
      std::string name(trimmed);
      name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '[' || c == ']'; }),
                 name.end());
      section = std::string(platform::allTrimView(name));
      continue;
    }
    // The value is everything after the first "=", other "=" included.
    size_t eq = line.find('=');
    // Without "=" the whole line is the key and the value is empty, so "*f*KEY" empties KEY.
    std::string_view key = line.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
    const bool forced = startsWithForce(key);
    if (forced) key.remove_prefix(3);
    std::string_view name = platform::allTrimView(key);
    // A name that is not empty proves that key has a first character to look at. A ";" behind the
    // force mark passes here and is reported below.
    if (name.empty() || (!forced && key.front() == ';')) continue;
    // Only the line number and key are reported: the value may be a secret.
    auto skip = [&](const char* why) {
      report("Update " + std::string(updateFileName) + ", line " + std::to_string(lineNumber) + ", key \"" +
             std::string(name) + "\": " + why + ", skipped");
    };
    if (!section) {
      skip("before any section");
      continue;
    }
    if (name.front() == ';' || name.front() == '[') {
      skip("not a key name");
      continue;
    }
    // The write stands on the right of &=, so it runs even after an earlier one failed, and the
    // remaining lines still get their turn.
    if (forced || GetString(*section, key).empty()) allWritten &= writeString(*section, key, value);
  }
  // The kept file is merged again by the next call: keys filled by then are left alone, forced
  // ones are written once more.
  if (!allWritten) return false;
  const int err = platform::removeName(updateFile);
  // A file already gone, perhaps removed by another process, counts as deleted.
  return err == 0 || err == ENOENT;
}

}  // namespace orv::config

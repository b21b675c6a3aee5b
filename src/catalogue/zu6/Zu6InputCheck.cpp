#include "catalogue/zu6/Zu6InputCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <string_view>
#include <system_error>

#include "platform/NoCase.h"
#include "platform/Number.h"
#include "platform/PlainFile.h"
#include "platform/Text.h"
#include "util/FixedWidthFile.h"

namespace orv::catalogue::zu6 {

namespace fs = std::filesystem;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Blank, or an optional sign, digits and at most one decimal point.
bool numberOk(std::string_view piece) {
  const std::string t = platform::allTrim(piece);
  if (t.empty()) return true;
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  bool digits = false;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (isDigit(t[i])) {
      digits = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// Prices are text fields of digits with implied decimals.
bool isPriceField(const Zu6Field& f) {
  return f.type == 'C' && f.name.size() > 5 && f.name.compare(0, 5, "PRICE") == 0 &&
         std::all_of(f.name.begin() + 5, f.name.end(), isDigit);
}

bool priceOk(std::string_view piece) {
  const std::string t = platform::allTrim(piece);
  if (t.empty()) return true;
  const std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  return i < t.size() && std::all_of(t.begin() + static_cast<std::ptrdiff_t>(i), t.end(), isDigit);
}

bool dateOk(std::string_view piece) {
  const std::string t = platform::allTrim(piece);
  if (t.empty() || t == "00000000") return true;
  if (t.size() != 8 || !std::all_of(t.begin(), t.end(), isDigit)) return false;
  const int year = std::stoi(t.substr(0, 4));
  const int month = std::stoi(t.substr(4, 2));
  const int day = std::stoi(t.substr(6, 2));
  if (year < 1900 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
}

// The same choice of file as the reader: names without regard to case, the
// smaller path of two spellings.
std::map<std::string, fs::path> filesIn(const fs::path& folder) {
  std::map<std::string, fs::path> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;
    auto [it, added] = out.emplace(platform::upper(entry.path().filename().string(), 850), entry.path());
    if (!added && entry.path() < it->second) it->second = entry.path();
  }
  return out;
}

Zu6InputFault checkLine(std::string_view line, const Zu6Fields& fields, bool unended) {
  std::size_t fixed = 0;
  std::size_t lastValueStart = 0;
  for (const Zu6Field& f : fields) {
    if (f.type == 'M') break;
    if (f.type != 'C' || isPriceField(f)) lastValueStart = fixed;
    fixed += static_cast<std::size_t>(std::max(0, f.width));
  }
  // Writers drop trailing blanks, so trailing text fields may be missing
  // whole (the export's own head lines are written so); a line that ends
  // before its last number, date or price lacks fields.
  if (fixed > 0 && (line.empty() || line.size() <= lastValueStart)) return {Zu6Defect::ShortLine};
  // Without its line end a short last line is where a cut file stops.
  if (unended && line.size() < fixed) return {Zu6Defect::CutLine};
  std::size_t pos = 0;
  for (const Zu6Field& f : fields) {
    if (f.type == 'M') break;
    const auto width = static_cast<std::size_t>(std::max(0, f.width));
    const std::string_view piece = pos < line.size() ? line.substr(pos, width) : std::string_view();
    pos += width;
    if ((f.type == 'N' && !numberOk(piece)) || (isPriceField(f) && !priceOk(piece)))
      return {Zu6Defect::BadNumber, {}, 0, f.name};
    if (f.type == 'D' && !dateOk(piece)) return {Zu6Defect::BadDate, {}, 0, f.name};
  }
  return {};
}

}  // namespace

Zu6InputFault checkZu6Files(const fs::path& folder, const std::vector<Zu6FileEntry>& files) {
  const auto found = filesIn(folder);
  for (const Zu6FileEntry& e : files) {
    const auto it = found.find(e.fileName);
    if (it == found.end()) {
      if (e.record == Zu6Record::Head) return {Zu6Defect::MissingHead, e.fileName};
      continue;
    }
    const std::string text = platform::readPlainFile(it->second).bytes.value_or(std::string());
    // A CR that ends no LF would hide the records behind it in one line.
    for (std::size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', cr + 1))
      if (cr + 1 == text.size() || text[cr + 1] != '\n')
        return {Zu6Defect::LoneCr, e.fileName,
                static_cast<long>(
                    std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(cr), '\n')) +
                    1};
    // Lines as the reader splits them.
    const std::vector<std::string_view> lines = util::textLines(text);
    const bool unended = !text.empty() && text.back() != '\n' && e.record != Zu6Record::Head;
    for (std::size_t n = 0; n < lines.size(); ++n) {
      Zu6InputFault fault = checkLine(lines[n], e.fields, unended && n + 1 == lines.size());
      if (fault.defect != Zu6Defect::None) {
        fault.fileName = e.fileName;
        fault.line = static_cast<long>(n + 1);
        return fault;
      }
    }
  }
  return {};
}

namespace {

std::string fieldText(const platform::Value& row, std::size_t field) {
  const platform::Value v = row.isArray() && field >= 1 && field <= row.array()->size()
                                ? (*row.array())[field - 1]
                                : platform::Value();
  return v.isText() ? v.text() : v.isNumber() ? platform::numberToText(v.number()) : "";
}

// A key field as the SQL tables compare it: no trailing blanks, any case.
std::string keyText(std::string_view text) {
  return platform::upperAscii(platform::trimRight(text)) + '\x01';
}
std::string keyText(const platform::Value& row, std::size_t field) { return keyText(fieldText(row, field)); }

const platform::Array* rowsFor(const std::vector<Zu6FileEntry>& files,
                               const std::vector<platform::Array>& rows, Zu6Record record,
                               std::string* fileName) {
  for (std::size_t i = 0; i < files.size() && i < rows.size(); ++i)
    if (files[i].record == record) {
      *fileName = files[i].fileName;
      return &rows[i];
    }
  return nullptr;
}

// The group codes the import gives the product groups: their own, or, when
// the first has none, the code of the "GRP" extension row of the name or a
// new number per new name (without changing the rows).
std::vector<std::string> groupCodes(const platform::Array& groups, const platform::Array* exts) {
  std::vector<std::string> codes;
  const bool given = !groups.empty() && !platform::allTrim(fieldText(groups.front(), 4)).empty();
  std::map<std::string, std::string> byName;
  int counter = 0;
  for (const platform::Value& g : groups) {
    if (given) {
      codes.push_back(keyText(g, 4));
      continue;
    }
    const std::string name = platform::allTrim(fieldText(g, 3));
    auto it = byName.find(name);
    if (it == byName.end()) {
      std::string code;
      static const platform::Array kNone;
      for (const platform::Value& e : exts ? *exts : kNone)
        if (platform::allTrim(fieldText(e, 1)) == "GRP" && platform::allTrim(fieldText(e, 6)) == name) {
          code = fieldText(e, 2);
          break;
        }
      if (code.empty()) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%06d", ++counter);
        code = digits;
      }
      it = byName.emplace(name, keyText(code)).first;
    }
    codes.push_back(it->second);
  }
  return codes;
}

}  // namespace

Zu6InputFault findSameKey(const std::vector<Zu6FileEntry>& files, const std::vector<platform::Array>& rows) {
  for (std::size_t i = 0; i < files.size() && i < rows.size(); ++i) {
    const Zu6FileEntry& e = files[i];
    // The head table takes the header entries, not the file's lines.
    if (e.keys.empty() || e.alias.empty() || e.record == Zu6Record::Head) continue;
    std::map<std::string, long> seen;
    long number = 0;
    for (const platform::Value& row : rows[i]) {
      ++number;
      std::string key;
      for (int k : e.keys) key += keyText(row, static_cast<std::size_t>(k));
      const auto [it, added] = seen.emplace(key, number);
      if (!added) return {Zu6Defect::SameKey, e.fileName, number, {}, it->second};
    }
  }

  // The extension rows made from order options, code substitutions and
  // product groups join the delivered ones in one table.
  std::string extFile;
  const platform::Array* exts = rowsFor(files, rows, Zu6Record::Extension, &extFile);
  std::map<std::string, std::pair<std::string, long>> seen;
  long number = 0;
  static const platform::Array kNone;
  for (const platform::Value& r : exts ? *exts : kNone) {
    ++number;
    seen.emplace(keyText(r, 1) + keyText(r, 2) + keyText(r, 3) + keyText(r, 4), std::pair{extFile, number});
  }
  auto made = [&](const std::string& file, long line, const std::string& key) -> Zu6InputFault {
    const auto [it, added] = seen.emplace(key, std::pair{file, line});
    if (added) return {};
    Zu6InputFault fault{Zu6Defect::SameKey, file, line, {}, it->second.second};
    if (it->second.first != file) fault.firstFile = it->second.first;
    return fault;
  };
  std::string groupFile;
  const platform::Array* groups = rowsFor(files, rows, Zu6Record::ProductGroup, &groupFile);
  const std::vector<std::string> codes = groups ? groupCodes(*groups, exts) : std::vector<std::string>();
  // The key of the row each line makes: code type, code, second type, second code.
  const std::pair<Zu6Record, std::function<std::string(const platform::Value&, std::size_t)>> madeFrom[] = {
      {Zu6Record::OrderOptions,
       [](const platform::Value& r, std::size_t) {
         return "OOP\x01" + keyText(r, 2) + keyText(r, 1) + keyText(r, 3);
       }},
      {Zu6Record::CodeSubstitution,
       [](const platform::Value& r, std::size_t) {
         return "CDS\x01" + keyText(r, 2) + keyText(r, 3) + keyText(r, 4);
       }},
      {Zu6Record::ProductGroup,
       [&](const platform::Value& r, std::size_t n) {
         return "GRZ\x01" + codes[n] + keyText(r, 1) + keyText(r, 2);
       }},
  };
  for (const auto& [record, keyOf] : madeFrom) {
    std::string file;
    const platform::Array* source = rowsFor(files, rows, record, &file);
    for (std::size_t n = 0; source && n < source->size(); ++n)
      if (Zu6InputFault f = made(file, static_cast<long>(n + 1), keyOf((*source)[n], n));
          f.defect != Zu6Defect::None)
        return f;
  }
  return {};
}

}  // namespace orv::catalogue::zu6

/*
 * Loads a catalogue folder into a set and adapts 6.9.1 sets to the field positions of the later
 * layout. The data-file table drives the reading: each entry is looked up among the folder's
 * files, its rows are read, and the HEAD rows then supply the header values. The conversion
 * decides by that header, so it has to run after the set is read, and it changes the rows in
 * place.
 */
#include "catalogue/Zu6Set.h"

#include <map>
#include <system_error>

#include "catalogue/Zu6Line.h"
#include "platform/Text.h"

namespace orv::catalogue {

using platform::Array;
using platform::Value;

namespace {

// Field positions (0-based) that the 6.9.1 conversion moves.
constexpr std::size_t kTypeMinDiam = 37, kTypeGradDiam = 38;
constexpr std::size_t kRangeMinDiam = 28, kRangeStMinDm = 29;
constexpr std::size_t kCombiColour = 5;
constexpr std::string_view kAnyColour = "***";

// Upper-cased plain file names of the folder to their paths.
std::map<std::string, std::filesystem::path> filesIn(const std::filesystem::path& folder) {
  // Stays empty when the folder cannot be opened, so every file of the table then counts as
  // absent.
  std::map<std::string, std::filesystem::path> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;
    const std::string name = entry.path().filename().string();
    // Two spellings of one name: the first in folder order would be arbitrary,
    // so keep the smaller path for a stable choice.
    auto [it, added] = out.emplace(platform::upper(name, 850), entry.path());
    if (!added && entry.path() < it->second) it->second = entry.path();
  }
  return out;
}

// The pointer leads into the row itself, so assigning through it changes the set; a row too short
// for position i gives null and is skipped by the callers.
Value* field(Value& row, std::size_t i) {
  if (!row.isArray() || i >= row.array()->size()) return nullptr;
  return &(*row.array())[i];
}

}  // namespace

// One index serves both vectors, so rows must hold an entry for every file before this is called.
Array* Zu6Set::rowsOf(Zu6Record record) {
  for (std::size_t i = 0; i < files.size(); ++i)
    if (files[i].record == record) return &rows[i];
  return nullptr;
}

std::string Zu6Set::headerValue(std::string_view name) const {
  // Dictionary names are blank-filled to 30 characters, so "version" only matches with 23 blanks
  // behind it.
  const std::string padded = platform::padR(name, 30);
  for (const Zu6HeaderEntry& h : header)
    if (h.name == padded) return platform::trimRight(h.value);
  return {};
}

void fillZu6Header(Zu6Header& header, const Array& headRows) {
  for (Zu6HeaderEntry& h : header) {
    // Clearing first keeps a refill from leaving the value of an earlier HEAD file behind.
    h.value.clear();
    const std::string name = platform::trimRight(h.name);
    for (const Value& r : headRows) {
      if (!r.isArray() || r.array()->empty()) continue;
      const Array& row = *r.array();
      if (platform::trimRight(row[0].text()) != name) continue;
      h.value = row.size() > 1 ? row[1].text() : std::string();
      break;
    }
  }
}

Zu6Set readZu6Set(const std::filesystem::path& folder, std::string_view version,
                  const Zu6FrameSettings& frame) {
  Zu6Set set;
  set.layout = zu6LayoutOf(version);
  set.files = zu6DataFiles(set.layout, frame, &set.header);
  const auto found = filesIn(folder);
  for (const Zu6FileEntry& e : set.files) {
    auto it = found.find(e.fileName);
    set.present.push_back(it != found.end());
    // Absent files get an empty array as well, which keeps rows and present in step with files.
    set.rows.push_back(it != found.end() ? readZu6File(it->second, e.fields) : Array());
  }
  if (const Array* head = set.rowsOf(Zu6Record::Head)) fillZu6Header(set.header, *head);
  return set;
}

// Run this once per set: the header value stays "6.9.1", and a second run would copy the emptied
// diameters over those already moved to the ranges.
bool convertZu6From691(Zu6Set& set) {
  if (set.header.size() <= kZu6HeaderVersion ||
      platform::allTrim(set.header[kZu6HeaderVersion].value) != "6.9.1")
    return false;
  Array* types = set.rowsOf(Zu6Record::LensType);
  Array* ranges = set.rowsOf(Zu6Record::LensRange);
  if (types) {
    for (Value& type : *types) {
      Value* code = field(type, 0);
      if (!code) continue;
      if (ranges) {
        for (Value& range : *ranges) {
          Value* rangeCode = field(range, 0);
          if (!rangeCode || rangeCode->text() != code->text()) continue;
          if (Value* from = field(type, kTypeMinDiam), *to = field(range, kRangeMinDiam); from && to)
            *to = *from;
          if (Value* from = field(type, kTypeGradDiam), *to = field(range, kRangeStMinDm); from && to)
            *to = *from;
          // Only the first range with the type's code is filled: with ranges A, A, B, type A
          // reaches the first A alone.
          break;
        }
      }
    }
    // Empties the diameters of every type, including those for which no range was found.
    for (Value& type : *types) {
      if (Value* v = field(type, kTypeMinDiam)) *v = Value("");
      if (Value* v = field(type, kTypeGradDiam)) *v = Value("");
    }
  }
  if (Array* combis = set.rowsOf(Zu6Record::Combination))
    for (Value& combi : *combis)
      if (Value* v = field(combi, kCombiColour)) *v = Value(kAnyColour);
  return true;
}

}  // namespace orv::catalogue

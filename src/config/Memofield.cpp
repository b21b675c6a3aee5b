#include "config/Memofield.h"

#include <algorithm>

#include "config/CipherKey.h"
#include "platform/Text.h"
#include "platform/VQ_Crypt.h"

namespace orv {
namespace {

std::string join(const std::vector<std::string>& values, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += separator;
    out += values[i];
  }
  return out;
}

}  // namespace

Memofield::Memofield(std::string_view text, std::string_view tagSeparator, std::string_view entrySeparator) {
  init(text, tagSeparator, entrySeparator);
}

Memofield& Memofield::init(std::string_view text, std::string_view tagSeparator,
                           std::string_view entrySeparator) {
  cSep = tagSeparator;
  cSplit = entrySeparator;
  if (!text.empty())
    setText(platform::trimRightView(text));
  else
    clear();
  return *this;
}

void Memofield::clear() {
  cText.clear();
  aField.clear();
}

Memofield* Memofield::setText(std::string_view text) {
  if (platform::allTrimView(text).empty()) {
    clear();
    return nullptr;
  }
  cText = text;
  aField.clear();
  for (const std::string& piece : SPLITTEXT(cText, cSplit, true)) {
    std::vector<std::string> parts = SPLITTEXT(piece, cSep, true);
    if (parts.size() == 2)
      aField.emplace_back(std::move(parts[0]), std::move(parts[1]));
    else
      aField.emplace_back();  // keeps its place; written back as a bare separator
  }
  return this;
}

void Memofield::fillText() {
  cText.clear();
  for (const Entry& e : aField) {
    cText += e.first;
    cText += cSep;
    cText += e.second;
    cText += cSplit;
  }
  if (!cText.empty()) cText.resize(cText.size() - std::min(cText.size(), cSplit.size()));
}

int Memofield::find(std::string_view tag) const {
  const std::string wanted = platform::upper(platform::allTrimView(tag));
  for (size_t i = 0; i < aField.size(); ++i)
    if (platform::upper(aField[i].first) == wanted) return static_cast<int>(i);
  return -1;
}

std::string Memofield::getString(std::string_view tag, std::string_view dflt, bool enciphered,
                                 bool* found) const {
  const int i = find(tag);
  if (found) *found = i >= 0;
  std::string value = i >= 0 ? aField[static_cast<size_t>(i)].second : std::string();
  if (enciphered) value = platform::VQ_CRYPT(value, cipherKeyText(), "D");
  if (platform::allTrimView(value).empty()) return std::string(dflt);
  return value;
}

Memofield& Memofield::setString(std::string_view tag, std::string_view value, bool enciphered) {
  std::string stored = enciphered ? platform::VQ_CRYPT(value, cipherKeyText(), "E") : std::string(value);
  stored = std::string(platform::trimRightView(stored));
  std::vector<Entry> next = aField;
  const int i = find(tag);
  if (i >= 0)
    next[static_cast<size_t>(i)].second = std::move(stored);
  else
    next.emplace_back(std::string(platform::allTrimView(tag)),
                      std::move(stored));  // looked up trimmed, so stored so
  if (!store(std::move(next)))
    cError = "Value of " + std::string(platform::allTrimView(tag)) +
             " holds or joins into a memo separator and was not stored";
  return *this;
}

bool Memofield::store(std::vector<Entry> next) {
  Memofield written;
  written.cSep = cSep;
  written.cSplit = cSplit;
  written.aField = std::move(next);
  written.fillText();
  // A separator inside a tag or value, or one formed where a value meets the
  // separator next to it ("x#CRLF" + "#CRLF#"), reshapes the memo when it is
  // read again: entries lost, renamed or slipped in. Such a change is refused.
  const Memofield reread(written.cText, cSep, cSplit);
  if (reread.aField != written.aField) {
    nError = 1;
    cError = "A memo separator inside a tag or value would change the memo; it was not stored";
    return false;
  }
  nError = 0;
  cError.clear();
  aField = std::move(written.aField);
  cText = std::move(written.cText);
  return true;
}

std::vector<std::string> Memofield::getArray(std::string_view tag, std::string_view listSeparator) const {
  const std::string value = getString(tag);
  if (value.empty()) return {};
  return SPLITTEXT(value, listSeparator, true);
}

std::vector<SplitPiece> Memofield::getArray(std::string_view tag, std::string_view listSeparator,
                                            std::string_view type) const {
  const std::string value = getString(tag);
  if (value.empty()) return {};
  return SPLITTEXT(value, listSeparator, type, true);
}

const std::vector<std::string>& Memofield::setArray(std::string_view tag,
                                                    const std::vector<std::string>& values,
                                                    std::string_view listSeparator) {
  setString(tag, join(values, listSeparator));
  return values;
}

std::vector<std::vector<std::string>> Memofield::getComponentArray(std::string_view tag,
                                                                   std::string_view listSeparator,
                                                                   std::string_view rowSeparator) const {
  std::vector<std::vector<std::string>> rows;
  const std::string value = getString(tag);
  if (value.empty()) return rows;
  for (const std::string& row : SPLITTEXT(value, rowSeparator, true))
    rows.push_back(SPLITTEXT(row, listSeparator, true));
  return rows;
}

std::vector<std::vector<SplitPiece>> Memofield::getComponentArray(std::string_view tag,
                                                                  std::string_view listSeparator,
                                                                  std::string_view rowSeparator,
                                                                  std::string_view type) const {
  std::vector<std::vector<SplitPiece>> rows;
  const std::string value = getString(tag);
  if (value.empty()) return rows;
  for (const std::string& row : SPLITTEXT(value, rowSeparator, true))
    rows.push_back(SPLITTEXT(row, listSeparator, type, true));
  return rows;
}

const std::vector<std::vector<std::string>>& Memofield::setComponentArray(
    std::string_view tag, const std::vector<std::vector<std::string>>& rows, std::string_view listSeparator,
    std::string_view rowSeparator) {
  std::vector<std::string> joined;
  joined.reserve(rows.size());
  for (const auto& row : rows) joined.push_back(join(row, listSeparator));
  setString(tag, join(joined, rowSeparator));
  return rows;
}

Memofield& Memofield::copyValues(const Memofield& other) {
  int refused = 0;
  for (const Entry& e : other.aField) {
    setString(e.first, e.second);
    refused |= nError;
  }
  if (refused) {
    nError = 1;
    cError = "Values that would change the memo's separators were not copied";
  }
  return *this;
}

void Memofield::deleteTag(std::string_view tag) {
  const int i = find(tag);
  if (i < 0) return;
  std::vector<Entry> next = aField;
  next.erase(next.begin() + i);
  store(std::move(next));
}

void Memofield::deleteAllTags(std::string_view prefix) {
  const size_t n = prefix.size();
  const std::string wanted = platform::upper(platform::allTrimView(prefix));
  std::vector<Entry> next = aField;
  std::erase_if(next, [&](const Entry& e) {
    return platform::upper(std::string_view(e.first).substr(0, n)) == wanted;
  });
  store(std::move(next));
}

bool Memofield::getLogical(std::string_view tag, bool dflt) const {
  const std::string value = getString(tag);
  if (value == "YES") return true;
  if (value == "NO") return false;
  return dflt;
}

Memofield& Memofield::setLogical(std::string_view tag, bool value) {
  return setString(tag, value ? "YES" : "NO");
}

}  // namespace orv

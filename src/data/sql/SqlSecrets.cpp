/*
 * Decides by name whether a column is secret, from the fixed word rule first and then from a set
 * of registered names, which is kept in upper case and shared by the whole process under gMutex.
 */
#include "data/sql/SqlSecrets.h"

#include <mutex>
#include <set>

#include "data/RecordValue.h"
#include "data/SecretWords.h"

namespace orv::data {
namespace {

std::mutex gMutex;
// Callers hold gMutex while they use the returned set.
std::set<std::string>& named() {
  static std::set<std::string> s;
  return s;
}

bool identifierChar(char c) {
  // Bytes from 0x80 up count as letters, so a name with an umlaut is tested as one word and not in
  // pieces.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

bool isSecretColumn(std::string_view name) {
  if (namesSecret(name)) return true;
  const std::string n = upper(name);
  std::lock_guard<std::mutex> lock(gMutex);
  return named().count(n) > 0;
}

void addSecretColumn(std::string_view name) {
  std::lock_guard<std::mutex> lock(gMutex);
  named().insert(upper(name));
}

bool mentionsSecretColumn(std::string_view sql) {
  size_t i = 0;
  while (i < sql.size()) {
    if (!identifierChar(sql[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < sql.size() && identifierChar(sql[i])) ++i;
    if (isSecretColumn(sql.substr(start, i - start))) return true;
  }
  return false;
}

}  // namespace orv::data

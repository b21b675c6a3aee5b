#include "config/ProfileString.h"

#include <functional>

#include "config/IniDocument.h"
#include "config/IniFileIo.h"
#include "platform/Paths.h"

namespace orv::config {
namespace {

config::IniDocument load(std::string_view file) {
  auto bytes = config::readFileBytes(platform::hostPath(file));
  return config::IniDocument(bytes ? *bytes : std::string());
}

bool edit(std::string_view file, const std::function<bool(config::IniDocument&)>& change) {
  return config::editFileLocked(platform::hostPath(file), [&](std::string& bytes) {
    config::IniDocument doc(bytes);
    if (!change(doc)) return config::EditResult::Refused;
    if (!doc.changed()) return config::EditResult::Unchanged;
    bytes = doc.bytes();
    return config::EditResult::Changed;
  });
}

}  // namespace

unsigned long GETPRIVATEPROFILESTRINGA(std::string_view section, std::string_view key,
                                       std::string_view defaultValue, std::string& buffer, unsigned long size,
                                       std::string_view file) {
  if (size == 0) return 0;
  if (buffer.size() < size) buffer.resize(size, '\0');
  auto value = load(file).value(section, key);
  std::string_view v = value ? std::string_view(*value) : defaultValue;
  if (v.size() > size - 1) v = v.substr(0, size - 1);
  buffer.replace(0, v.size(), v);
  buffer[v.size()] = '\0';
  return static_cast<unsigned long>(v.size());
}

bool WRITEPRIVATEPROFILESTRINGA(std::string_view section, std::string_view key,
                                std::optional<std::string_view> value, std::string_view file) {
  return edit(file, [&](config::IniDocument& doc) {
    return value ? doc.setValue(section, key, *value) : doc.removeKey(section, key);
  });
}

unsigned long GETPRIVATEPROFILESECTIONA(std::string_view section, std::string& buffer, unsigned long size,
                                        std::string_view file) {
  if (size == 0) return 0;
  if (buffer.size() < size) buffer.resize(size, '\0');
  std::string content;
  if (auto lines = load(file).sectionLines(section))
    for (const std::string& l : *lines) {
      content += l;
      content += '\0';
    }
  unsigned long n = static_cast<unsigned long>(content.size());
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  if (content.size() + 1 > size) {
    content.resize(size - 2);
    content += '\0';
    n = size - 2;
  }
  buffer.replace(0, content.size(), content);
  buffer[content.size()] = '\0';
  return n;
}

bool WRITEPRIVATEPROFILESECTIONA(std::string_view section,
                                 const std::optional<std::vector<std::string>>& lines,
                                 std::string_view file) {
  return edit(file, [&](config::IniDocument& doc) {
    return lines ? doc.replaceSection(section, *lines) : doc.removeSection(section);
  });
}

}  // namespace orv::config

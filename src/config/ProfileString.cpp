#include "config/ProfileString.h"

#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "config/IniDocument.h"
#include "config/IniFileIo.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace orv::config {
namespace {

// Parsed files are kept while they stay as they were read: one order's save
// reads its settings dozens of times. A kept text serves only while the
// file's identity, size and times are those it was read with, and only when
// its modification time was already a few seconds old at the read: a file
// rewritten in place within the file system's time step keeps its times, so
// a fresh one is read again on every call until it has settled.
struct Stamp {
  dev_t dev;
  ino_t ino;
  off_t size;
  long mtimeSec, mtimeNsec, ctimeSec, ctimeNsec;
  bool operator==(const Stamp&) const = default;
};

struct Kept {
  fs::path host;  // what the name mapped to
  Stamp stamp;
  std::shared_ptr<const IniDocument> doc;
};

constexpr std::size_t kMaxKept = 256;
constexpr long kSettledSeconds = 2;

// By the name the program gave: a kept file needs no new mapping of its
// name, only a look at its stamp. A relative name maps relative to the
// working folder, so in another folder the stamp is another file's.
std::mutex keptMutex;
std::unordered_map<std::string, Kept>& keptFiles() {
  static std::unordered_map<std::string, Kept> kept;
  return kept;
}

std::optional<Stamp> stampOf(const fs::path& host) {
  struct stat st;
  if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return Stamp{st.st_dev,          st.st_ino,         st.st_size,        st.st_mtim.tv_sec,
               st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

// Any later write sets the modification time to the file system's clock,
// so a time a few seconds old changes with it. That clock is the wall
// clock, not the program's.
bool settled(const Stamp& s) { return std::time(nullptr) - s.mtimeSec > kSettledSeconds; }

void forget(const fs::path& host) {
  std::lock_guard lock(keptMutex);
  std::erase_if(keptFiles(), [&](const auto& k) { return k.second.host == host; });
}

std::shared_ptr<const IniDocument> load(std::string_view file) {
  const std::string name(file);
  {
    std::unique_lock lock(keptMutex);
    auto it = keptFiles().find(name);
    if (it != keptFiles().end()) {
      const Kept kept = it->second;
      lock.unlock();
      if (stampOf(kept.host) == kept.stamp) return kept.doc;
    }
  }
  const fs::path host = platform::hostPath(file);
  const std::optional<Stamp> stamp = stampOf(host);
  // Read after the stat: a change made meanwhile gives the file newer times,
  // so the next call reads it again.
  std::optional<std::string> bytes = stamp ? config::readFileBytes(host) : std::nullopt;
  auto doc = std::make_shared<const IniDocument>(bytes ? *bytes : std::string());
  std::lock_guard lock(keptMutex);
  auto& kept = keptFiles();
  if (!bytes || !settled(*stamp)) {
    kept.erase(name);
  } else {
    if (kept.size() >= kMaxKept) kept.clear();
    kept[name] = {host, *stamp, doc};
  }
  return doc;
}

bool edit(std::string_view file, const std::function<bool(config::IniDocument&)>& change) {
  const fs::path host = platform::hostPath(file);
  const bool done = config::editFileLocked(host, [&](std::string& bytes) {
    config::IniDocument doc(bytes);
    if (!change(doc)) return config::EditResult::Refused;
    if (!doc.changed()) return config::EditResult::Unchanged;
    bytes = doc.bytes();
    return config::EditResult::Changed;
  });
  forget(host);
  return done;
}

}  // namespace

unsigned long GETPRIVATEPROFILESTRINGA(std::string_view section, std::string_view key,
                                       std::string_view defaultValue, std::string& buffer, unsigned long size,
                                       std::string_view file) {
  if (size == 0) return 0;
  if (buffer.size() < size) buffer.resize(size, '\0');
  auto value = load(file)->value(section, key);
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
  if (auto lines = load(file)->sectionLines(section))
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

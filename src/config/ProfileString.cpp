#include "config/ProfileString.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "config/IniDocument.h"
#include "config/IniFileIo.h"
#include "config/Settings.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"

namespace fs = std::filesystem;

namespace orv::config {
namespace {

// Parsed files are kept with the bytes they came from: one order's save
// reads its settings dozens of times. A kept file is read again at every
// call and parsed again only when its bytes differ. Its identity, size and
// times cannot stand for the bytes: a file rewritten in place within the
// file system's time step keeps its times, a new file may get the number of
// a removed one, and the file server's clock need not agree with ours.
struct Parsed {
  fs::path host;  // what the name mapped to
  std::string bytes;
  IniDocument doc;
};

constexpr std::size_t kMaxKept = 256;

// By the name the program gave: a kept file is read where its name mapped
// to, without mapping it again. A relative name maps relative to the
// working folder, so in another folder the bytes read are another file's.
// Looked up by the caller's view of the name, without a copy of it.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class T>
using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

std::mutex keptMutex;
ByName<std::shared_ptr<const Parsed>>& keptFiles() {
  static ByName<std::shared_ptr<const Parsed>> kept;
  return kept;
}

// Told of every look at a file, when set.
std::atomic<SettingsLookHook> lookHook{nullptr};

struct Read {
  bool same = false;  // the bytes are the kept ones (not given when one read told)
  std::string bytes;
};

// What the file holds now, or nothing when it is no regular file that can
// be read. Against kept bytes one read usually tells: asked for one byte
// more than kept, a regular file reads short only at its end. Opened
// without waiting, so a pipe put in the file's place cannot hold the read.
std::optional<Read> readNow(const fs::path& host, const std::string* kept) {
  if (const SettingsLookHook hook = lookHook.load(std::memory_order_relaxed)) hook(host);
  const int fd = platform::openWalkedFd(host, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<Read> out;
  std::string bytes;
  if (kept) {
    thread_local std::string scratch;
    if (scratch.size() < kept->size() + 1) scratch.resize(kept->size() + 1);
    ssize_t n;
    do {
      n = ::read(fd, scratch.data(), kept->size() + 1);
    } while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(kept->size()) &&
        kept->compare(0, kept->size(), scratch.data(), kept->size()) == 0) {
      ::close(fd);
      return Read{true, {}};
    }
    if (n > 0) bytes.assign(scratch.data(), static_cast<size_t>(n));
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) bytes.append(buf, static_cast<size_t>(n));
    if (n == 0) out.emplace(Read{kept && bytes == *kept, std::move(bytes)});
  }
  ::close(fd);
  return out;
}

std::shared_ptr<const Parsed> parse(fs::path host, std::string bytes) {
  auto p = std::make_shared<Parsed>(Parsed{std::move(host), std::move(bytes), IniDocument()});
  p->doc = IniDocument(p->bytes);
  p->doc.index();
  return p;
}

const std::shared_ptr<const IniDocument>& noFile() {
  static const auto empty = std::make_shared<const IniDocument>();
  return empty;
}

std::shared_ptr<const IniDocument> docOf(std::shared_ptr<const Parsed> p) {
  const IniDocument* doc = &p->doc;
  return std::shared_ptr<const IniDocument>(std::move(p), doc);
}

// Keeps what a write of this process left in the file: the next read
// compares the bytes instead of parsing them again.
void keepWritten(std::string_view file, const fs::path& host, std::shared_ptr<const Parsed> parsed) {
  std::lock_guard lock(keptMutex);
  auto& kept = keptFiles();
  std::erase_if(kept, [&](const auto& k) { return k.second->host == host; });
  if (!parsed) return;
  if (kept.size() >= kMaxKept) kept.clear();
  kept[std::string(file)] = std::move(parsed);
}

// What the open read scopes of this thread took from each file: the file
// is looked at once per scope, however often the operation reads it.
struct Pin {
  fs::path host;
  std::shared_ptr<const IniDocument> doc;
};

struct ThreadPins {
  int depth = 0;
  bool suspended = false;
  ByName<Pin> byName;
};

ThreadPins& threadPins() {
  thread_local ThreadPins pins;
  return pins;
}

// A write of this thread is read back at once, also under a scope: what it
// wrote is what the file holds now, so an open scope keeps that without
// looking again. A failed write leaves the file to be looked at again.
void repin(std::string_view file, const fs::path& host, const std::shared_ptr<const Parsed>& written) {
  ThreadPins& t = threadPins();
  if (!t.byName.empty()) {
    if (auto it = t.byName.find(file); it != t.byName.end()) t.byName.erase(it);
    std::erase_if(t.byName, [&](const auto& p) { return p.second.host == host; });
  }
  if (written && t.depth > 0) t.byName.emplace(std::string(file), Pin{host, docOf(written)});
}

std::shared_ptr<const IniDocument> loadNow(std::string_view name, fs::path& hostOut) {
  std::shared_ptr<const Parsed> kept;
  {
    std::lock_guard lock(keptMutex);
    auto it = keptFiles().find(name);
    if (it != keptFiles().end()) kept = it->second;
  }
  std::optional<Read> read;
  if (kept) {
    read = readNow(kept->host, &kept->bytes);
    if (read && read->same) {
      hostOut = kept->host;
      return docOf(std::move(kept));
    }
  }
  // Mapped again: another file may answer to the name now.
  fs::path host = platform::hostPath(name);
  hostOut = host;
  if (!kept || kept->host != host) read = readNow(host, nullptr);
  if (!read) {
    std::lock_guard lock(keptMutex);
    if (auto it = keptFiles().find(name); it != keptFiles().end()) keptFiles().erase(it);
    return noFile();
  }
  std::shared_ptr<const Parsed> parsed =
      kept && kept->host == host && read->same ? kept : parse(std::move(host), std::move(read->bytes));
  std::lock_guard lock(keptMutex);
  auto& all = keptFiles();
  auto it = all.find(name);
  if (it == all.end()) {
    if (all.size() >= kMaxKept) all.clear();
    it = all.emplace(std::string(name), nullptr).first;
  }
  it->second = parsed;
  return docOf(std::move(parsed));
}

std::shared_ptr<const IniDocument> load(std::string_view file) {
  fs::path host;
  ThreadPins& t = threadPins();
  if (t.depth == 0 || t.suspended) return loadNow(file, host);
  if (auto it = t.byName.find(file); it != t.byName.end()) return it->second.doc;
  auto doc = loadNow(file, host);
  t.byName.emplace(std::string(file), Pin{std::move(host), doc});
  return doc;
}

bool edit(std::string_view file, const std::function<bool(config::IniDocument&)>& change,
          config::WriteWay way = config::WriteWay::Replace) {
  const fs::path host = platform::hostPath(file);
  std::shared_ptr<const Parsed> written;
  const bool done = config::editFileLocked(
      host,
      [&](std::string& bytes) {
        config::IniDocument doc(bytes);
        if (!change(doc)) return config::EditResult::Refused;
        if (!doc.changed()) return config::EditResult::Unchanged;
        bytes = doc.bytes();
        written = parse(host, bytes);
        return config::EditResult::Changed;
      },
      way);
  keepWritten(file, host, done ? written : nullptr);
  repin(file, host, done ? written : nullptr);
  return done;
}

}  // namespace

SettingsReadScope::SettingsReadScope() { ++threadPins().depth; }

SettingsReadScope::~SettingsReadScope() {
  ThreadPins& t = threadPins();
  if (--t.depth == 0) t.byName.clear();
}

void setSettingsLookHook(SettingsLookHook hook) { lookHook.store(hook); }

void tellSettingsLook(const fs::path& host) {
  if (const SettingsLookHook hook = lookHook.load(std::memory_order_relaxed)) hook(host);
}

std::shared_ptr<const void> settingsFileState(std::string_view file) { return load(file); }

UnpinnedReads::UnpinnedReads() : was_(threadPins().suspended) { threadPins().suspended = true; }

UnpinnedReads::~UnpinnedReads() { threadPins().suspended = was_; }

unsigned long GETPRIVATEPROFILESTRINGA(std::string_view section, std::string_view key,
                                       std::string_view defaultValue, std::string& buffer, unsigned long size,
                                       std::string_view file) {
  if (size == 0) return 0;
  if (buffer.size() < size) buffer.resize(size, '\0');
  const std::shared_ptr<const IniDocument> doc = load(file);
  std::string_view v = doc->valueView(section, key).value_or(defaultValue);
  if (v.size() > size - 1) v = v.substr(0, size - 1);
  buffer.replace(0, v.size(), v);
  buffer[v.size()] = '\0';
  return static_cast<unsigned long>(v.size());
}

std::string profileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          unsigned long size, std::string_view file) {
  if (size == 0) return {};
  const std::shared_ptr<const IniDocument> doc = load(file);
  std::string_view v = doc->valueView(section, key).value_or(defaultValue);
  return std::string(v.substr(0, std::min<std::size_t>(v.size(), size - 1)));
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

bool drawProfileString(
    std::string_view section, std::string_view key, std::string_view file,
    const std::function<std::optional<std::string>(std::optional<std::string_view>)>& next) {
  return edit(
      file,
      [&](config::IniDocument& doc) {
        const std::optional<std::string> now = doc.value(section, key);
        std::optional<std::string> value = next(now ? std::optional<std::string_view>(*now) : std::nullopt);
        return value && doc.setValue(section, key, *value);
      },
      config::WriteWay::SectorInPlace);
}

bool WRITEPRIVATEPROFILESECTIONA(std::string_view section,
                                 const std::optional<std::vector<std::string>>& lines,
                                 std::string_view file) {
  return edit(file, [&](config::IniDocument& doc) {
    return lines ? doc.replaceSection(section, *lines) : doc.removeSection(section);
  });
}

}  // namespace orv::config

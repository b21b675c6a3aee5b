#include "util/ZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <set>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/ZipFile.h"
#include "platform/AtomicWrite.h"
#include "platform/FileLock.h"
#include "platform/FileRights.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "util/UtilLog.h"

namespace fs = std::filesystem;

namespace orv::util {
using config::TIniFile;
using config::ZipFile;

namespace {

// Message numbers the unzip frame records (see UNZIPCALLBACK).
constexpr int kMsgExtracted = 15;  // "inflating|<full name>|"
constexpr int kMsgEntry = 21;      // one entry of a listing
constexpr int kMsgProblem = 22;    // a test or extraction problem

// How long a packer waits for another one's rewrite of the same archive.
constexpr std::chrono::seconds kPackWait{30};

std::mutex& frameMutex() {
  static std::mutex m;
  return m;
}
std::FILE*& messageFile() {
  static std::FILE* f = nullptr;
  return f;
}

std::string afterLastBackslash(std::string_view s) {
  size_t p = s.rfind('\\');
  return std::string(p == std::string_view::npos ? s : s.substr(p + 1));
}

// Zip entry names use "/", older Windows tools "\"; the program form uses "\".
// libzip gives them in UTF-8 (a name without the UTF-8 mark read as CP437);
// the program reads them in its own code page.
std::string programEntryName(std::string_view entry) {
  return platform::programPath(fs::path(std::string(entry)));
}

// The entry a program file goes in under: its bare name, in UTF-8 so that
// other programs show the name the user reads.
std::string packedEntryName(std::string_view file) {
  std::string name(file);
  for (char& c : name)
    if (c == '/') c = '\\';
  return platform::hostName(afterLastBackslash(name));
}

std::string withBackslash(std::string_view folder) {
  std::string out(folder);
  if (!out.empty() && out.back() != '\\' && out.back() != '/') out += '\\';
  return out;
}

// A free temporary message file name in the working folder: "Z", 1..100000, ".TMP".
std::string newMessageFileName() {
  static std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<int> dist(1, 100000);
  for (int tries = 0; tries < 1000; ++tries) {
    std::string name = "Z" + std::to_string(dist(rng)) + ".TMP";
    if (!platform::fileExists(name)) return name;
  }
  return "Z0.TMP";
}

bool openForReading(ZipFile& z, std::string_view archive, ZipFile::Mode mode = ZipFile::Mode::Read) {
  if (z.open(platform::hostPath(archive), mode)) return true;
  utilLog("zip: cannot open " + std::string(archive) + ": " + z.openError());
  return false;
}

// What one archive may unpack to, from [ZIP] of the shared settings.
struct ZipLimits {
  std::uint64_t maxBytes = 0;
  std::uint64_t maxEntries = 0;
  double maxRatio = 0;
};

// Small entries may pack as tightly as they like (a table of blank records).
constexpr std::uint64_t kRatioFreeBytes = 1 << 20;

ZipLimits zipLimits() {
  const config::Settings ini = config::lensSettings();
  auto read = [&](const char* key, double dflt) {
    const double v = ini ? ini.number("ZIP", key, 0) : 0;
    return v > 0 ? v : dflt;
  };
  ZipLimits l;
  l.maxBytes = static_cast<std::uint64_t>(std::min(read("MAXSIZEMB", 2048), 1e9) * 1024 * 1024);
  l.maxEntries = static_cast<std::uint64_t>(std::min(read("MAXENTRIES", 10000), 1e9));
  l.maxRatio = read("MAXRATIO", 200);
  return l;
}

bool ratioTooHigh(const ZipLimits& l, std::uint64_t size, std::uint64_t packed) {
  return size > kRatioFreeBytes && static_cast<double>(size) > l.maxRatio * static_cast<double>(packed);
}

// Why the archive as its directory describes it may not be unpacked; empty
// when it may. The directory can lie, so extraction counts again.
std::string checkLimits(const ZipFile& z, const ZipLimits& l) {
  const std::int64_t count = z.count();
  if (count < 0) return {};
  if (static_cast<std::uint64_t>(count) > l.maxEntries)
    return std::to_string(count) + " entries, more than the " + std::to_string(l.maxEntries) + " allowed";
  std::uint64_t total = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    const std::optional<config::ZipEntry> st = z.entry(static_cast<std::uint64_t>(i));
    if (!st || !st->size || !st->packed) continue;
    if (ratioTooHigh(l, *st->size, *st->packed))
      return st->name.value_or("an entry") + " unpacks to more than " +
             std::to_string(static_cast<long long>(l.maxRatio)) + " times its packed size";
    total += std::min<std::uint64_t>(*st->size, l.maxBytes + 1);
    if (total > l.maxBytes)
      return "it unpacks to more than " + std::to_string(l.maxBytes / (std::size_t{1024} * 1024)) + " MB";
  }
  return {};
}

// Bytes an archive may still unpack to, counted as it is read.
struct UnpackBudget {
  const ZipLimits& limits;
  std::uint64_t used = 0;
  std::string refused;  // why reading stopped

  // Counts n more bytes of an entry packed into packed bytes; false past a limit.
  bool take(std::uint64_t n, std::uint64_t entrySoFar, std::uint64_t packed) {
    used += n;
    if (used > limits.maxBytes)
      refused =
          "it unpacks to more than " + std::to_string(limits.maxBytes / (std::size_t{1024} * 1024)) + " MB";
    else if (ratioTooHigh(limits, entrySoFar, packed))
      refused = "an entry unpacks to more than " + std::to_string(static_cast<long long>(limits.maxRatio)) +
                " times its packed size";
    return refused.empty();
  }
};

// Reads an entry through, handing each piece to sink; false on a read error,
// a check-sum mismatch, a refusal of sink or a limit of the budget.
bool readEntry(const ZipFile& z, std::uint64_t index, UnpackBudget& budget,
               const std::function<bool(const char*, size_t)>& sink) {
  const std::optional<config::ZipEntry> st = z.entry(index);
  const std::uint64_t packed = st && st->packed ? *st->packed : 0;
  std::uint64_t entrySoFar = 0;
  return z.read(index, [&](const char* buf, size_t n) {
    entrySoFar += n;
    return budget.take(n, entrySoFar, packed) && sink(buf, n);
  });
}

// Writes one entry to dest through a temporary file in the same folder, so a
// failed extraction never leaves a half file under the entry's name.
bool extractEntry(const ZipFile& z, std::uint64_t index, const fs::path& dest, UnpackBudget& budget) {
  // Made, written and renamed inside the folder the walk reaches: a folder
  // of the target another user swapped for a link takes nothing.
  const fs::path parent = dest.parent_path().empty() ? fs::path(".") : dest.parent_path();
  platform::makeFolders(parent);
  const int folder = platform::openWalkedFd(parent, O_PATH | O_DIRECTORY);
  if (folder < 0) return false;
  const std::string name = dest.filename().string();
  const std::string tmp = name + ".orvpart";
  ::unlinkat(folder, tmp.c_str(), 0);
  int fd = ::openat(folder, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd >= 0) platform::keepRightsOf(fd, dest);
  bool ok = fd >= 0 && readEntry(z, index, budget, [fd](const char* buf, size_t n) {
              for (size_t done = 0; done < n;) {
                ssize_t w = ::write(fd, buf + done, n - done);
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) return false;
                done += static_cast<size_t>(w);
              }
              return true;
            });
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (ok) {
    ::unlinkat(folder, name.c_str(), 0);  // an old file or a link of that name goes, not its target
    ok = ::renameat(folder, tmp.c_str(), folder, name.c_str()) == 0;
  }
  if (!ok) ::unlinkat(folder, tmp.c_str(), 0);
  ::close(folder);
  return ok;
}

std::string dateOf(time_t t, bool date) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, date ? "%Y%m%d" : "%H:%M:%S", &tm);
  return buf;
}

enum class Action { Extract, View, Test };

struct UnzipRequest {
  Action action;
  std::string archive;
  std::string target;
  bool restoreFolders = false;
};

// The library side of the frame: does the work and reports through UNZIPCALLBACK.
void runUnzip(const UnzipRequest& rq) {
  ZipFile z;
  if (!openForReading(z, rq.archive,
                      rq.action == Action::Test ? ZipFile::Mode::ReadChecked : ZipFile::Mode::Read)) {
    if (rq.action == Action::Test) UNZIPCALLBACK(kMsgProblem, "cannot open " + rq.archive);
    return;
  }
  const ZipLimits limits = zipLimits();
  UnpackBudget budget{limits, 0, {}};
  if (rq.action != Action::View) {
    const std::string why = checkLimits(z, limits);
    if (!why.empty()) {
      // Refused whole, before a byte is written: a bomb must not fill the disk.
      utilLog("zip: " + rq.archive + " refused: " + why);
      if (rq.action == Action::Test) UNZIPCALLBACK(kMsgProblem, rq.archive + " refused: " + why);
      return;
    }
  }
  const std::int64_t count = z.count();
  for (std::int64_t i = 0; i < count && budget.refused.empty(); ++i) {
    const std::optional<config::ZipEntry> st = z.entry(static_cast<std::uint64_t>(i));
    if (!st || !st->name) {
      UNZIPCALLBACK(kMsgProblem, "entry " + std::to_string(i) + ": " + z.error());
      continue;
    }
    std::string entry = programEntryName(*st->name);
    bool isFolder = !entry.empty() && entry.back() == '\\';
    switch (rq.action) {
      case Action::View:
        if (!isFolder)
          UNZIPCALLBACK(kMsgEntry, entry + "|" + std::to_string(st->size.value_or(0)) + "|" +
                                       std::to_string(st->packed.value_or(0)) + "|" +
                                       dateOf(st->written, true) + "|" + dateOf(st->written, false) + "|");
        break;
      case Action::Test: {
        const bool ok =
            readEntry(z, static_cast<std::uint64_t>(i), budget, [](const char*, size_t) { return true; });
        if (!budget.refused.empty())
          UNZIPCALLBACK(kMsgProblem, rq.archive + " refused: " + budget.refused);
        else if (!ok)
          UNZIPCALLBACK(kMsgProblem, entry + ": " + z.error());
        break;
      }
      case Action::Extract: {
        if (!platform::staysInside(entry)) {
          utilLog("zip: entry refused, it leaves the target folder: " + entry + " in " + rq.archive);
          break;
        }
        if (isFolder) {
          if (rq.restoreFolders) platform::makeFolders(platform::hostPath(rq.target + entry));
          break;
        }
        std::string rel = rq.restoreFolders ? entry : afterLastBackslash(entry);
        std::string full = rq.target + rel;
        if (extractEntry(z, static_cast<std::uint64_t>(i), platform::hostPath(full), budget))
          UNZIPCALLBACK(kMsgExtracted, "inflating|" + full + "|");
        else if (!budget.refused.empty())
          utilLog("zip: " + rq.archive + " refused at " + entry +
                  ", the rest is not extracted: " + budget.refused);
        else
          utilLog("zip: cannot extract " + entry + " from " + rq.archive + ": " + z.error());
        break;
      }
    }
  }
}

// The frame shared by UNZIPFILE, VIEWZIP and TESTUNZIP: the message lines.
std::vector<std::string> unzipFrame(const UnzipRequest& rq) {
  std::lock_guard lock(frameMutex());
  std::string tmpName = newMessageFileName();
  UNZIPCALLBACK(0, {}, tmpName);
  runUnzip(rq);
  UNZIPCALLBACK(0, {}, {}, true);

  std::vector<std::string> lines;
  fs::path host = platform::hostPath(tmpName);
  const platform::PlainOpen opened = platform::openPlainFile(host, O_RDONLY);
  if (std::FILE* f = opened.ok() ? ::fdopen(opened.fd, "rb") : nullptr) {
    for (std::string line; !(line = READFLATRECORD(f)).empty();) lines.push_back(std::move(line));
    std::fclose(f);
  } else if (opened.ok()) {
    ::close(opened.fd);
  }
  platform::removeName(host);
  return lines;
}

// The lock's empty file is no archive to leave behind when packing fails.
void dropEmpty(const fs::path& host) {
  const platform::PlainOpen opened = platform::openPlainFile(host, O_RDONLY);
  if (!opened.ok()) return;
  struct stat st {};
  if (::fstat(opened.fd, &st) == 0 && st.st_size == 0) platform::removeName(host);
  ::close(opened.fd);
}

// The archive a temporary copy of libzip's rewrite was made for
// ("EDI202612.zip" of "EDI202612.zip.a1B2c3"), or nothing.
std::optional<std::string> libzipTemporaryOf(std::string_view name) {
  constexpr std::size_t kRandom = 6;
  if (name.size() < kRandom + 5 || name[name.size() - kRandom - 1] != '.') return std::nullopt;
  const std::string_view archive = name.substr(0, name.size() - kRandom - 1);
  for (const char c : name.substr(archive.size() + 1))
    if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
  if (platform::upper(std::string(archive.substr(archive.size() - 4))) != ".ZIP") return std::nullopt;
  return std::string(archive);
}

// A packer killed while the library rewrote an archive leaves its
// temporary copy, and an empty archive when there was none before. Only
// the holder of an archive's lock writes such a copy, so under this
// archive's lock none of its copies is live, and another archive's are
// not when its lock is free.
void takeAwayLeftovers(const fs::path& host) {
  const fs::path folder = host.parent_path();
  const std::string own = host.filename().string();
  std::set<std::string> others;
  platform::removeLeftovers(folder, [&](std::string_view name) {
    const std::optional<std::string> of = libzipTemporaryOf(name);
    if (of && *of != own) others.insert(*of);
    return of == own;
  });
  for (const std::string& other : others) {
    const fs::path path = folder / other;
    const platform::FileLock held = platform::FileLock::tryLock(path, platform::LockMode::Exclusive);
    if (!held) continue;
    platform::removeLeftovers(folder,
                              [&](std::string_view name) { return libzipTemporaryOf(name) == other; });
    dropEmpty(path);
  }
}

}  // namespace

struct ArchiveTurn::State {
  fs::path host;
  platform::FileLock lock;  // destroyed last: the archive is closed under it
  ZipFile z;
  // What the archive is given once the library has written it anew.
  std::optional<platform::FileRights> rights;
};

ArchiveTurn::ArchiveTurn(std::string_view archive) : s_(std::make_unique<State>()), archive_(archive) {
  // Packers of other processes (workstations sharing the folder) take
  // turns: each holds the archive's lock while it reads and rewrites it, so
  // no rewrite drops another's entries. The lock follows the archive when
  // the library renames the new one over it.
  s_->host = platform::hostPath(archive);
  // A new archive is open to the shop's users of its folder from the start,
  // whatever this user's umask: they lock and rewrite it in turn.
  if (const platform::PlainOpen made = platform::makePlainFileForTheFolder(s_->host, O_RDWR); made.ok())
    ::close(made.fd);
  s_->lock = platform::FileLock::lock(s_->host, platform::LockMode::Exclusive, kPackWait);
  if (!s_->lock) {
    const int why = s_->lock.error();
    const std::string rights = platform::rightsText(s_->host);
    problem_ = why == EACCES || why == EPERM
                   ? "archive " + archive_ + " cannot be written by this user (" + rights +
                         "): its owner or the shop's administrator must let the shop's users write it"
                   : "archive " + archive_ + " is held by another packer or cannot be locked: " +
                         std::generic_category().message(why);
    utilLog("zip: " + problem_);
    return;
  }
  s_->rights = platform::rightsForAnew(s_->host);
  takeAwayLeftovers(s_->host);
  if (!s_->z.open(s_->host, ZipFile::Mode::Create)) {
    problem_ = "cannot open archive " + archive_ + " for writing: " + s_->z.openError();
    utilLog("zip: " + problem_);
    dropEmpty(s_->host);
    s_->lock.unlock();
  }
}

ArchiveTurn::~ArchiveTurn() {
  if (!*this) return;
  s_->z.discard();
  dropEmpty(s_->host);
}

ArchiveTurn::operator bool() const { return static_cast<bool>(s_->z); }

bool ArchiveTurn::holds(std::string_view entry) const { return s_->z && s_->z.entry(entry).has_value(); }

bool ArchiveTurn::pack(const std::vector<Entry>& entries) {
  if (!*this) return false;
  bool ok = !entries.empty();
  // The archive is open to no more users than a file packed into it: the
  // group or everyone only where they may read each of them.
  mode_t openTo = 0777;
  for (const Entry& e : entries) {
    struct stat st {};
    if (::lstat(e.file.c_str(), &st) == 0)
      openTo &= 0700 | ((st.st_mode & S_IRGRP) != 0 ? 0070 : 0) | ((st.st_mode & S_IROTH) != 0 ? 0007 : 0);
    if (ok && s_->z.addFile(e.name, e.file) != ZipFile::Added::Ok) ok = false;
  }
  if (ok && s_->z.close()) {
    // The library's new file is this user's: it takes the rights of the one
    // it replaced (the owner too where this process may give it away).
    if (const platform::PlainOpen made = platform::openPlainFile(s_->host, O_RDONLY); made.ok()) {
      struct stat now {};
      if (s_->rights && ::fstat(made.fd, &now) == 0 &&
          (now.st_uid != s_->rights->owner || now.st_gid != s_->rights->group ||
           (now.st_mode & 07777) != s_->rights->mode))
        platform::giveRights(made.fd, *s_->rights, s_->host);
      ::close(made.fd);
    }
    platform::narrowPlainFile(s_->host, openTo);
    s_->lock.unlock();
    if (platform::fileExists(archive_)) return true;
    problem_ = "archive " + archive_ + " is missing after packing";
    utilLog("zip: " + problem_);
    return false;
  }
  problem_ = "packing into " + archive_ + " failed: " + s_->z.error();
  utilLog("zip: " + problem_);
  s_->z.discard();
  dropEmpty(s_->host);
  s_->lock.unlock();
  return false;
}

bool ZIPFILE(const std::vector<std::string>& files, std::string_view archive) {
  for (const std::string& f : files)
    if (!platform::fileExists(platform::allTrim(f))) {
      utilLog("zip: file to pack is missing: " + f);
      return false;
    }
  if (files.empty() || archive.empty()) return false;
  ArchiveTurn turn(archive);
  std::vector<ArchiveTurn::Entry> entries;
  for (const std::string& f : files) {
    const std::string file = platform::allTrim(f);
    entries.push_back({packedEntryName(file), platform::hostPath(file)});
  }
  return turn.pack(entries);
}

bool ZIPFILE(std::string_view file, std::string_view archive) {
  std::string name(archive);
  if (name.empty()) {
    size_t dot = file.find('.');
    name = (dot == std::string_view::npos ? std::string() : std::string(file.substr(0, dot + 1))) + "ZIP";
  }
  return ZIPFILE(std::vector<std::string>{std::string(file)}, name);
}

std::vector<std::string> UNZIPFILE(std::string_view archive, std::string_view target, bool fullNames,
                                   bool restoreFolders) {
  std::vector<std::string> out;
  UnzipRequest rq{Action::Extract, std::string(archive), withBackslash(target.empty() ? ".\\" : target),
                  restoreFolders};
  // Extraction records only its extracted files; problems go to the log.
  for (const std::string& line : unzipFrame(rq)) out.push_back(fullNames ? line : afterLastBackslash(line));
  return out;
}

std::vector<std::vector<std::string>> VIEWZIPDETAILS(std::string_view archive) {
  std::vector<std::vector<std::string>> out;
  for (const std::string& line : unzipFrame({Action::View, std::string(archive), {}, false})) {
    std::vector<std::string> f = SPLITZIPMESSAGE(line);
    if (f.size() >= 5) out.push_back(std::move(f));
  }
  return out;
}

std::vector<std::string> VIEWZIP(std::string_view archive) {
  std::vector<std::string> out;
  for (const auto& f : VIEWZIPDETAILS(archive)) out.push_back(afterLastBackslash(f[0]));
  return out;
}

bool TESTUNZIP(std::string_view archive) {
  return unzipFrame({Action::Test, std::string(archive), {}, false}).empty();
}

namespace {

std::uint64_t littleEndian(std::string_view bytes, std::size_t at, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = n; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

}  // namespace

bool isOneWholeArchive(std::string_view archive) {
  constexpr std::size_t kEnd = 22, kLocator = 20, kEnd64 = 56;
  // Only a plain file with one name, reached by the walk, is judged.
  const platform::PlainRead read = platform::readPlainFile(platform::hostPath(archive));
  if (!read.bytes) return false;
  const std::string_view bytes = *read.bytes;
  if (bytes.size() < kEnd) return false;
  // The end record whose comment reaches the last byte.
  std::size_t end = std::string_view::npos;
  const std::size_t lowest = bytes.size() - kEnd > 0xFFFF ? bytes.size() - kEnd - 0xFFFF : 0;
  for (std::size_t p = bytes.size() - kEnd + 1; p-- > lowest;)
    if (littleEndian(bytes, p, 4) == 0x06054b50 &&
        p + kEnd + littleEndian(bytes, p + 20, 2) == bytes.size()) {
      end = p;
      break;
    }
  if (end == std::string_view::npos) return false;
  std::uint64_t entries = littleEndian(bytes, end + 10, 2);
  std::uint64_t size = littleEndian(bytes, end + 12, 4);
  std::uint64_t offset = littleEndian(bytes, end + 16, 4);
  std::uint64_t directoryEnd = end;
  if (offset == 0xFFFFFFFF || size == 0xFFFFFFFF || entries == 0xFFFF) {
    if (end < kLocator || littleEndian(bytes, end - kLocator, 4) != 0x07064b50) return false;
    // The Zip64 end record lies whole before its locator: an offset near
    // the end of the number range would wrap past that test, so it is made
    // without adding to the offset read.
    const std::uint64_t end64 = littleEndian(bytes, end - kLocator + 8, 8);
    const std::uint64_t locator = end - kLocator;
    if (end64 > locator || locator - end64 < kEnd64 || littleEndian(bytes, end64, 4) != 0x06064b50 ||
        littleEndian(bytes, end64 + 4, 8) != locator - end64 - 12)
      return false;
    entries = littleEndian(bytes, end64 + 32, 8);
    size = littleEndian(bytes, end64 + 40, 8);
    offset = littleEndian(bytes, end64 + 48, 8);
    directoryEnd = end64;
  }
  if (offset > directoryEnd || size != directoryEnd - offset) return false;
  // The first entry begins the file.
  return entries == 0 ? offset == 0 : littleEndian(bytes, 0, 4) == 0x04034b50;
}

void UNZIPCALLBACK(int number, std::string_view text, std::string_view tempFile, bool close) {
  std::FILE*& f = messageFile();
  if (!tempFile.empty()) {
    if (f) std::fclose(f);
    // A new file of its own: a link or anything else another user placed at
    // the name in the working folder is never written through.
    const platform::PlainOpen made =
        platform::openPlainFile(platform::hostPath(tempFile), O_WRONLY | O_CREAT | O_EXCL);
    f = made.ok() ? ::fdopen(made.fd, "wb") : nullptr;
    if (made.ok() && !f) ::close(made.fd);
    return;
  }
  if (close) {
    if (f) std::fclose(f);
    f = nullptr;
    return;
  }
  if (!f) return;
  std::string line;
  if (number == kMsgEntry || number == kMsgProblem) {
    line = std::string(text);
  } else if (number == kMsgExtracted) {
    std::vector<std::string> fields = SPLITZIPMESSAGE(text);
    if (fields.size() < 2) return;
    line = fields[1];
  } else {
    return;
  }
  line += "\r\n";
  std::fwrite(line.data(), 1, line.size(), f);
}

std::vector<std::string> SPLITZIPMESSAGE(std::string_view text) {
  std::vector<std::string> out;
  for (size_t p; (p = text.find('|')) != std::string_view::npos; text.remove_prefix(p + 1))
    out.emplace_back(text.substr(0, p));
  return out;
}

std::string READFLATRECORD(std::FILE* file, std::optional<int> record, std::string* unfinished) {
  if (!file) return {};
  constexpr size_t kChunk = 1000;
  char buf[kChunk];
  // One step: the record at the current position, and whether it ended in CR
  // or filled a whole chunk (both count as a record).
  auto step = [&](std::string& piece) -> bool {
    long start = std::ftell(file);
    size_t n = std::fread(buf, 1, kChunk, file);
    const char* cr = static_cast<const char*>(std::memchr(buf, '\r', n));
    if (cr) {
      piece.assign(buf, static_cast<size_t>(cr - buf));
      std::fseek(file, start + static_cast<long>(cr - buf) + 2, SEEK_SET);
      return true;
    }
    if (n == kChunk) {
      piece.clear();
      std::fseek(file, start + 1, SEEK_SET);
      return true;
    }
    piece.assign(buf, n);
    return false;
  };

  std::string piece;
  if (record) {
    std::rewind(file);
    for (int i = 1; i < *record; ++i)
      if (!step(piece)) break;
  }
  if (step(piece)) return piece;
  if (unfinished) *unfinished = piece;
  return {};
}

void registerZipFunctions(platform::FunctionRegistry& r) {
  using platform::Value;
  // One file by name, or a list of them; the window argument is accepted, no progress is shown.
  r.bind("ZIPFILE",
         [](const Value& files, std::string_view archive, const Value&) {
           if (files.isText()) return ZIPFILE(files.text(), archive);
           std::vector<std::string> list;
           if (files.isArray())
             for (const Value& f : *files.array()) list.push_back(f.text());
           return ZIPFILE(list, archive);
         },
         {"xFiles", "cArchive", "xWindow"});
  r.bind("UNZIPFILE", &UNZIPFILE,
         {"cArchive", {"cTarget", ".\\"}, {"lFullNames", false}, {"lRestore", false}});
  r.bind("VIEWZIP",
         [](std::string_view archive, bool details) {
           return details ? platform::valueOf(VIEWZIPDETAILS(archive)) : platform::valueOf(VIEWZIP(archive));
         },
         {"cArchive", {"lDetails", false}});
  r.bind("TESTUNZIP", &TESTUNZIP, {"cArchive"});
  r.bind("SPLITZIPMESSAGE", &SPLITZIPMESSAGE, {"cText"});
}

}  // namespace orv::util

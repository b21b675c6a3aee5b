/*
 * Reads, tests, unpacks and rewrites zip archives through QuaZip. An archive is opened from a file
 * or from bytes in memory into zip_; extractOpened() and testOpened() then do the same work for
 * both and leave it closed. Unpacking judges the whole list of entries before extractEntry()
 * writes each file under a temporary name and renames it. Removing entries means copying the
 * others into a second archive, tempZip_, which then replaces the first; adding with replacement
 * does that before it appends. Failures are reported through fail(), mostly with QuaZip's own
 * number in zipError_.
 */
#include "updater/ZipFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/Clock.h"
#include "platform/FileRights.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "updater/IniText.h"

namespace orv::updater {
namespace {

namespace fs = std::filesystem;

// Entry names are bytes; Latin-1 maps each byte to one character and back.
constexpr const char* kNameCodec = "ISO-8859-1";
// 65536 bytes per read. Entries pass through in pieces of this size, so memory use does not depend
// on what size an entry declares.
constexpr qint64 kChunk = qint64{64} * 1024;
// Longer names do not fit QuaZip's own name buffer, nor a file name here.
constexpr size_t kMaxEntryName = 255;

// QuaZip takes file names as QString; decodeName is the counterpart of the encoding Qt applies
// when it opens a file, so the host bytes come out again.
QString hostName(const fs::path& p) { return QFile::decodeName(QByteArray::fromStdString(p.string())); }

// Only the ASCII letters are folded; bytes above 127, such as accented Latin-1 letters, must be
// equal as they stand.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Cuts at the last separator of either kind: "a/b\c.txt" gives "c.txt", and a name without a
// separator is returned whole.
std::string filePart(std::string_view name) {
  size_t cut = name.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

// The names an entry consists of, split on both separators, or false when
// the entry could not land inside a destination: absolute, a drive or stream
// (":"), control characters, or an empty, "." or ".." name anywhere.
bool splitEntryName(std::string_view name, std::vector<std::string>& parts, bool& isFolder) {
  // parts is filled as the name is read, so after a false answer it may hold the beginning of a
  // refused name and must not be used.
  parts.clear();
  if (name.empty() || isSeparator(name.front())) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == ':') return false;
  isFolder = isSeparator(name.back());
  // Takes off one separator only: "a/b/" becomes the folder a, b, while "a//" leaves an empty last
  // name and is refused below.
  if (isFolder) name.remove_suffix(1);
  size_t start = 0;
  while (true) {
    size_t end = start;
    while (end < name.size() && !isSeparator(name[end])) ++end;
    std::string part(name.substr(start, end - start));
    if (part.empty() || part == "." || part == "..") return false;
    parts.push_back(std::move(part));
    // Tested after the part has been judged, so the last name gets the same checks as the others.
    // "a\b/c.txt" gives a, b and c.txt.
    if (end == name.size()) break;
    start = end + 1;
  }
  return true;
}

// The upper byte of versionCreated names the system that made the entry; 3 is Unix, where the
// upper 16 bits of the attributes are the file mode. 0170000 masks the file type and 0120000 is a
// symbolic link, so a mode of 0120777 is recognised. For other systems these bits mean something
// else and are not looked at.
bool isLinkEntry(const QuaZipFileInfo64& info) {
  unsigned mode = (info.externalAttr >> 16) & 0170000u;
  return (info.versionCreated >> 8) == 3 && mode == 0120000u;
}

// Bit 0 of the general purpose flags marks an encrypted entry in the zip format.
bool isEncrypted(const QuaZipFileInfo64& info) { return (info.flags & 1u) != 0; }

// Whether p, with every link resolved, lies in the (canonical) folder root.
bool liesInside(const fs::path& p, const fs::path& root) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(p, ec);
  if (ec) return false;
  // Outside the root the relative path begins with "..": with root /d, /d/a gives "a" and /e gives
  // "../e". The root itself gives "." and counts as inside; an empty result means that the two
  // cannot be related.
  fs::path rel = real.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

// A new file in the folder held open that no one else uses; 0666 so the
// umask applies. name gets its bare name.
int createTemporary(int folder, std::string& name) {
  // Shared by all calls in the process and mixed into the random part, so successive names differ
  // even if the random source repeats itself.
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The longest name takes 7 + 10 + 1 + 8 + 5 characters and the closing zero, 32 in all, so
    // nothing is cut.
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".nivora%u-%08x.part", static_cast<unsigned>(getpid()),
                  rd() ^ counter++);
    name = suffix;
    int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // O_EXCL makes a name that is already taken fail with EEXIST, and only then is another name
    // tried. Other errors, such as a folder without write permission, would recur and are returned
    // at once.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on with
// the rest until nothing is left.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string toBytes(const QString& s) { return s.toLatin1().toStdString(); }

}  // namespace

// A setting that is missing, not a number, too large for 64 bits, zero or negative leaves the
// built-in limit in place.
ZipLimits ZipLimits::fromIni(const IniText& ini) {
  ZipLimits limits;
  auto number = [&](std::string_view key) -> int64_t {
    std::string v = ini.value("UPDATE", key, "");
    // stoll throws on text that does not begin with a number and on overflow; both end up as 0,
    // which the callers below take as "not set".
    try {
      return v.empty() ? 0 : std::stoll(v);
    } catch (...) {
      return 0;
    }
  };
  if (int64_t files = number("UNZIPMAXFILES"); files > 0) limits.maxEntries = files;
  // Shifting by 20 turns megabytes into bytes: 500 becomes 524288000. The bound keeps the result
  // below 2^60, so the shift cannot overflow.
  if (int64_t mb = number("UNZIPMAXMB"); mb > 0 && mb < (int64_t{1} << 40)) limits.maxTotalBytes = mb << 20;
  return limits;
}

// Each entry object is tied to one archive object for good and works on the entry that archive
// currently stands at.
ZipFile::ZipFile() : entry_(&zip_), tempEntry_(&tempZip_) {}

ZipFile::~ZipFile() { closeIfOpen(); }

bool ZipFile::open(std::string_view archive, bool forReading, bool temporary) {
  // The temporary archive must not change zipName_, from which removeEntries() derives the file to
  // replace.
  if (!temporary) zipName_ = std::string(archive);
  fs::path host = platform::hostPath(archive);
  std::error_code ec;
  bool exists = fs::is_regular_file(host, ec);
  if (forReading && !exists) {
    fail(ZipError::kArchiveMissing);
    return false;
  }
  // Reading needs an existing file. Writing adds to an existing archive and otherwise creates one.
  QuaZip::Mode mode = forReading ? QuaZip::mdUnzip : exists ? QuaZip::mdAdd : QuaZip::mdCreate;
  // Opened here, never through a link another user placed at the name;
  // the archive library opens the very file again by a name of its own.
  const platform::PlainOpen opened =
      platform::openPlainFile(host, forReading ? O_RDONLY : O_RDWR | (exists ? 0 : O_CREAT | O_EXCL));
  QuaZip& z = temporary ? tempZip_ : zip_;
  z.setZipName(hostName(opened.ok() ? fs::path(platform::heldFileName(opened.fd)) : host));
  z.setFileNameCodec(kNameCodec);
  // QuaZip opens the file through the name of the descriptor, so the descriptor must stay open
  // until this is done and is closed only afterwards.
  const bool done = opened.ok() && z.open(mode);
  if (opened.ok()) ::close(opened.fd);
  // The file was created a moment ago by this call; if QuaZip cannot use it, it is removed so that
  // no empty archive stays behind.
  if (!done && opened.ok() && !exists) platform::removeName(host);
  if (!done) {
    fail(temporary ? ZipError::kTempOpenFailed : ZipError::kOpenFailed);
    return false;
  }
  return true;
}

// When writing, the directory of the archive is written by this close. A false answer therefore
// means that the archive may be incomplete, even if each entry went well.
bool ZipFile::close(bool temporary) {
  QuaZip& z = temporary ? tempZip_ : zip_;
  z.close();
  zipError_ = z.getZipError();
  return zipError_ == 0;
}

// Does nothing when the archive is closed already, so it can follow any outcome. The temporary
// archive is not covered.
void ZipFile::closeIfOpen() {
  if (zip_.isOpen()) zip_.close();
}

// The two texts are joined without a separator between them, so base has to end in one.
bool ZipFile::makeDir(std::string_view folder, std::string_view base) {
  return platform::makeFolders(platform::hostPath(std::string(base) + std::string(folder))) == 0;
}

bool ZipFile::openData(const QByteArray& data) {
  zipName_.clear();
  // A QBuffer does not accept new data while it is open. The byte array is shared, not duplicated,
  // so for raw data the caller's memory must stay valid until the archive is closed.
  if (data_.isOpen()) data_.close();
  data_.setData(data);
  zip_.setIoDevice(&data_);
  zip_.setFileNameCodec(kNameCodec);
  if (!zip_.open(QuaZip::mdUnzip)) {
    zipError_ = zip_.getZipError();
    fail(ZipError::kOpenFailed);
    return false;
  }
  return true;
}

bool ZipFile::extract(std::string_view archive, std::string_view destination, bool keepPaths,
                      bool makeFolders) {
  if (!open(archive, true, false)) return false;
  return extractOpened(destination, keepPaths, makeFolders);
}

bool ZipFile::extractData(const QByteArray& data, std::string_view destination, bool keepPaths,
                          bool makeFolders) {
  if (!openData(data)) return false;
  return extractOpened(destination, keepPaths, makeFolders);
}

// Expects zip_ to be open and closes it whether or not unpacking worked.
bool ZipFile::extractOpened(std::string_view destination, bool keepPaths, bool makeFolders) {
  bool ok = extractAll(destination, keepPaths, makeFolders);
  zip_.close();
  // A failed entry keeps its own QuaZip number; otherwise the archive's.
  if (ok) zipError_ = zip_.getZipError();
  return ok && zipError_ == 0;
}

// First pass over the directory, without unpacking anything. One bad entry refuses the archive as
// a whole, so that no part of it is written.
bool ZipFile::checkEntries() {
  if (zip_.getEntriesCount() > limits_.maxEntries) {
    fail(ZipError::kOverLimit);
    return false;
  }
  int64_t total = 0;
  std::vector<std::string> parts;
  bool isFolder = false;
  // goToNextFile gives false both at the end and on an error; the test of getZipError after the
  // loop tells the two apart.
  for (bool more = zip_.goToFirstFile(); more; more = zip_.goToNextFile()) {
    QuaZipFileInfo64 info;
    if (!zip_.getCurrentFileInfo(&info)) break;
    const std::string name = toBytes(info.name);
    const char* why = name.empty()                             ? "an entry has an empty name"
                      : name.size() > kMaxEntryName            ? "an entry name is longer than 255 bytes"
                      : !splitEntryName(name, parts, isFolder) ? "an entry name leaves the folder"
                      : isLinkEntry(info)                      ? "an entry is a link"
                      : isEncrypted(info)                      ? "an entry is encrypted"
                                                               : nullptr;
    if (why) {
      refusal_ = why;
      // At most 64 bytes of the name go into the message, and "..." marks a name that was cut.
      if (!name.empty()) refusal_ += " (" + name.substr(0, 64) + (name.size() > 64 ? "...)" : ")");
      fail(ZipError::kEntryRefused);
      return false;
    }
    // Adds up the sizes the entries declare. extractEntry() counts the bytes that really come out
    // against the same limit, since a declared size need not be true.
    total += static_cast<int64_t>(info.uncompressedSize);
    if (total > limits_.maxTotalBytes) {
      fail(ZipError::kOverLimit);
      return false;
    }
  }
  if (zip_.getZipError() != UNZ_OK) {
    zipError_ = zip_.getZipError();
    fail(ZipError::kEntryDamaged);
    return false;
  }
  return true;
}

bool ZipFile::extractAll(std::string_view destination, bool keepPaths, bool makeFolders) {
  // An archive without entries is a success and does not need the destination to exist.
  if (zip_.getEntriesCount() <= 0) return true;
  std::error_code ec;
  // The destination as named, not as its links resolve: each folder below
  // it is then reached by the walk, and a link another user swapped in on
  // the way leads nowhere. One that is not there cannot take the first file.
  fs::path dest = fs::absolute(platform::hostPath(destination), ec).lexically_normal();
  // A path such as "/d/s/" has an empty last name; its parent is "/d/s", the same folder without
  // the separator. extractEntry() compares folders with this path.
  if (!dest.has_filename()) dest = dest.parent_path();
  // Opened only to learn whether the folder can be reached, then closed again.
  const int reached = ec ? -1 : platform::openWalkedFd(dest, O_PATH | O_DIRECTORY);
  if (reached < 0) return false;
  ::close(reached);
  // Every name is judged before the first byte is written.
  if (!checkEntries()) return false;
  // Carried through all entries, because the size limit applies to the archive and not to a single
  // file.
  int64_t written = 0;
  for (bool more = zip_.goToFirstFile(); more; more = zip_.goToNextFile()) {
    // The name judged above, read the same way: getCurrentFileName cuts
    // long names to nothing.
    QuaZipFileInfo64 info;
    if (!zip_.getCurrentFileInfo(&info)) break;
    // The first entry that fails ends the run. Files unpacked before it stay where they are, which
    // is why an installer needs a folder of its own for this.
    if (!extractEntry(info.name, dest.string(), keepPaths, makeFolders, written)) return false;
  }
  if (zip_.getZipError() != UNZ_OK) {
    zipError_ = zip_.getZipError();
    fail(ZipError::kEntryDamaged);
    return false;
  }
  return true;
}

// Works on the entry zip_ stands at. It settles the target and its folder, writes the data to a
// temporary file there, and renames that only when size, checksum and flush are all in order, so a
// failure leaves an existing target as it was.
bool ZipFile::extractEntry(const QString& storedName, const std::string& destHost, bool keepPaths,
                           bool makeFolders, int64_t& written) {
  const fs::path dest(destHost);
  std::error_code ec;
  // The root is compared with links resolved, while dest keeps the path as it was named for the
  // work itself.
  const fs::path root = fs::weakly_canonical(dest, ec);
  std::vector<std::string> parts;
  bool isFolder = false;
  if (!splitEntryName(toBytes(storedName), parts, isFolder) || parts.empty()) {
    fail(ZipError::kEntryRefused);  // judged by checkEntries already
    return false;
  }

  // Folders are made one level at a time, each checked, so a planted link
  // cannot carry the rest of the path outside.
  auto makeInside = [&](size_t levels, fs::path& out) {
    out = dest;
    for (size_t i = 0; i < levels; ++i) {
      fs::path next = platform::resolveIn(out, parts[i]);
      // Checked before the level is made, so that no folder is created outside before the refusal.
      if (!liesInside(next, root)) {
        fail(ZipError::kTargetOutside);
        return false;
      }
      // Made and looked at as the walk reaches it, never through a link.
      if (platform::makeFolders(next) != 0) {
        fail(ZipError::kTargetNotWritten);
        return false;
      }
      out = next;
    }
    return true;
  };

  fs::path folder;
  // A folder entry carries no data. It is made with all its levels when folders are wanted, and
  // otherwise counts as done.
  if (isFolder) return !makeFolders || makeInside(parts.size(), folder);
  // The last part is the file itself: for "a/b/c.txt" two levels are made, a and then b inside it.
  if (makeFolders && !makeInside(parts.size() - 1, folder)) return false;

  // Without keepPaths only the last name is used, so "a/x.txt" and "b/x.txt" go to the same target
  // and the later one replaces the earlier. With it the loop puts the folders back in front from
  // right to left: "c.txt", "b\c.txt", "a\b\c.txt".
  std::string relative = parts.back();
  if (keepPaths)
    for (size_t i = parts.size() - 1; i-- > 0;) relative = parts[i] + "\\" + relative;
  fs::path target = platform::resolveIn(dest, relative);
  folder = target.parent_path();
  if (!fs::is_directory(folder, ec)) return false;  // as a target that cannot be opened
  if (folder != dest && !liesInside(folder, root)) {
    fail(ZipError::kTargetOutside);
    return false;
  }
  // symlink_status does not follow links, so this stops only at a real folder, which a file cannot
  // replace. A link passes and is replaced by the rename.
  if (fs::is_directory(fs::symlink_status(target, ec))) {
    fail(ZipError::kTargetNotWritten);
    return false;
  }

  QuaZipFileInfo64 info;
  zip_.getCurrentFileInfo(&info);
  if (!entry_.open(QIODevice::ReadOnly)) {
    zipError_ = entry_.getZipError();
    fail(ZipError::kEntryDamaged);
    return false;
  }
  // Written and renamed inside the folder the walk holds: a folder of the
  // path another user swaps for a link meanwhile takes nothing.
  const int held = platform::openWalkedFd(folder, O_PATH | O_DIRECTORY);
  std::string temp;
  int fd = held >= 0 ? createTemporary(held, temp) : -1;
  if (fd < 0) {
    if (held >= 0) ::close(held);
    entry_.close();
    return false;
  }
  // An existing target keeps its rights.
  platform::keepRightsOf(fd, target);

  // Holds the first failure. The loop breaks instead of returning, so that both descriptors and
  // the temporary file are dealt with in one place below.
  int failure = 0;
  uint64_t entryBytes = 0;
  std::vector<char> buffer(kChunk);
  while (true) {
    qint64 n = entry_.read(buffer.data(), kChunk);
    if (n < 0) {
      failure = ZipError::kEntryDamaged;
      break;
    }
    if (n == 0) break;
    // entryBytes is compared with the declared size of this entry, written with the limit for the
    // whole archive.
    entryBytes += static_cast<uint64_t>(n);
    written += n;
    // Tested before the piece is written, so the bytes beyond the limit do not reach the disk.
    if (written > limits_.maxTotalBytes) {
      failure = ZipError::kOverLimit;
      break;
    }
    if (!writeAll(fd, buffer.data(), static_cast<size_t>(n))) {
      failure = ZipError::kTargetNotWritten;
      break;
    }
  }
  entry_.close();
  int entryError = entry_.getZipError();
  // The CRC is checked on close only when the declared size was read whole.
  if (!failure && (entryError != UNZ_OK || entryBytes != info.uncompressedSize))
    failure = ZipError::kEntryDamaged;
  if (failure == ZipError::kEntryDamaged) zipError_ = entryError;
  // The data is flushed before the rename, so that after a crash the target's name does not stand
  // for a file whose content was still waiting to be written.
  if (!failure && ::fsync(fd) != 0) failure = ZipError::kTargetNotWritten;
  // close is on the left so that it runs after a failure too. Its own error counts only if nothing
  // else went wrong before.
  if (::close(fd) != 0 && !failure) failure = ZipError::kTargetNotWritten;
  // rename replaces a link at the target by the file, never writing through it.
  if (!failure && ::renameat(held, temp.c_str(), held, target.filename().c_str()) != 0)
    failure = ZipError::kTargetNotWritten;
  // Removed relative to the held folder, the same one it was created in, whatever the path leads
  // to by now.
  if (failure) ::unlinkat(held, temp.c_str(), 0);
  ::close(held);
  if (failure) {
    fail(failure);
    return false;
  }
  return true;
}

bool ZipFile::testArchive(std::string_view archive) {
  if (!open(archive, true, false)) return false;
  return testOpened();
}

bool ZipFile::testData(const QByteArray& data) {
  if (!openData(data)) return false;
  return testOpened();
}

// Unpacks each entry into a buffer and drops the data, so damage shows before anything is written.
// Closes the archive on success and failure alike.
bool ZipFile::testOpened() {
  bool ok = true;
  std::vector<char> buffer(kChunk);
  if (zip_.getEntriesCount() > 0) {
    for (bool more = zip_.goToFirstFile(); ok && more; more = zip_.goToNextFile()) {
      QuaZipFileInfo64 info;
      zip_.getCurrentFileInfo(&info);
      if (isEncrypted(info)) {
        fail(ZipError::kEntryRefused);
        ok = false;
        break;
      }
      if (!entry_.open(QIODevice::ReadOnly)) {
        zipError_ = entry_.getZipError();
        fail(ZipError::kEntryDamaged);
        ok = false;
        break;
      }
      uint64_t bytes = 0;
      qint64 n = 0;
      while ((n = entry_.read(buffer.data(), kChunk)) > 0) bytes += static_cast<uint64_t>(n);
      entry_.close();
      // Three kinds of damage: data that cannot be unpacked, a checksum error reported when the
      // entry is closed, and fewer or more bytes than declared.
      if (n < 0 || entry_.getZipError() != UNZ_OK || bytes != info.uncompressedSize) {
        zipError_ = entry_.getZipError();
        fail(ZipError::kEntryDamaged);
        ok = false;
      }
    }
    // The loop also ends when the next entry cannot be reached; without this test a broken
    // directory would pass as its end.
    if (ok && zip_.getZipError() != UNZ_OK) {
      zipError_ = zip_.getZipError();
      fail(ZipError::kEntryDamaged);
      ok = false;
    }
  }
  zip_.close();
  if (ok) zipError_ = zip_.getZipError();
  return ok && zipError_ == 0;
}

// zip_ must be open for writing; addFiles() sees to that and closes it afterwards.
bool ZipFile::addEntry(std::string_view fileName, bool keepPath) {
  fs::path host = platform::hostPath(fileName);
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) {
    fail(ZipError::kFileMissing);
    return false;
  }
  const platform::PlainOpen opened = platform::openPlainFile(host, O_RDONLY);
  QFile file;
  // With AutoCloseHandle the QFile owns the descriptor once it is open and closes it. If its open
  // fails, the descriptor is still ours and is closed here.
  if (!opened.ok() || !file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    if (opened.ok()) ::close(opened.fd);
    fail(ZipError::kFileUnreadable);
    return false;
  }
  std::string entryName = keepPath ? std::string(fileName) : filePart(fileName);
  // The entry takes the date of the file it is made from.
  QuaZipNewInfo info(QString::fromLatin1(entryName.data(), static_cast<int>(entryName.size())),
                     hostName(host));
  // The negative window size asks zlib for raw deflate data without its own header, which is the
  // form a zip entry needs.
  if (!entry_.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION, false,
                   -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY)) {
    file.close();
    zipError_ = entry_.getZipError();
    fail(ZipError::kEntryNotCreated);
    return false;
  }
  bool ok = true;
  std::vector<char> buffer(kChunk);
  while (ok) {
    qint64 n = file.read(buffer.data(), kChunk);
    if (n <= 0) {
      // Zero is the end of the file, a negative number a read error.
      ok = n == 0;
      break;
    }
    ok = entry_.write(buffer.data(), n) == n && entry_.getZipError() == UNZ_OK;
  }
  entry_.close();
  file.close();
  // The error is asked for after close, because closing writes the rest of the compressed data and
  // can fail itself.
  if (!ok || entry_.getZipError() != UNZ_OK) {
    zipError_ = entry_.getZipError();
    fail(ZipError::kEntryNotWritten);
    return false;
  }
  return true;
}

// A zip archive may hold the same name twice, so with replace the old entries are taken out before
// the new ones are appended. If adding then fails, the removed entries are not brought back.
bool ZipFile::addFiles(const std::vector<std::string>& fileNames, std::string_view archive, bool replace,
                       bool keepPath) {
  std::error_code ec;
  if (replace && fs::is_regular_file(platform::hostPath(archive), ec)) {
    // Opened for reading to list the names, then closed either here or by removeFiles(), because
    // the archive has to be opened again for writing below.
    if (!open(archive, true, false)) return false;
    std::vector<std::string> matches;
    // Compared with the name each file would be stored under.
    for (const std::string& entry : fileList())
      for (const std::string& name : fileNames)
        if (equalsIgnoringCase(entry, keepPath ? name : filePart(name))) matches.push_back(entry);
    if (matches.empty())
      zip_.close();
    else if (!removeFiles(matches, archive, false))
      return false;
  }
  if (!open(archive, false, false)) return false;
  for (const std::string& name : fileNames) {
    if (!addEntry(name, keepPath)) {
      close(false);
      return false;
    }
  }
  return close(false);
}

bool ZipFile::addFile(std::string_view fileName, std::string_view archive, bool replace, bool keepPath) {
  return addFiles({std::string(fileName)}, archive, replace, keepPath);
}

// Reads unpacked data and writes it to be packed again. True says only that the end was reached;
// the caller checks the source's checksum after closing it.
bool ZipFile::copyEntry(QuaZipFile& from, QuaZipFile& to) {
  std::vector<char> buffer(kChunk);
  while (true) {
    qint64 n = from.read(buffer.data(), kChunk);
    if (n < 0) return false;
    if (n == 0) return true;
    if (to.write(buffer.data(), n) != n || to.getZipError() != UNZ_OK) return false;
  }
}

// Needs zip_ open for reading and zipName_ set to its file. On success both archives are closed
// and the file is replaced; on failure the original file is unchanged and zip_ may still be open,
// which removeFiles() takes care of.
bool ZipFile::removeEntries(const std::vector<std::string>& entryNames) {
  // The temporary archive lies beside the archive, so the final rename
  // replaces it in one step on the same file system.
  fs::path target = platform::hostPath(zipName_);
  platform::LocalTime now = platform::localNow();
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "%03d", now.millisecond);
  std::string tempName = "Temp" + platform::todayDtos() + platform::currentTimeStamp() + stamp + ".zip";
  fs::path tempHost = target.parent_path() / tempName;
  platform::removeName(tempHost);
  if (!open(tempHost.string(), false, true)) return false;

  // Takes the QuaZip number as an argument, so that it is read before the temporary archive is
  // closed.
  auto abandon = [&](int error, int quaZipError) {
    zipError_ = quaZipError;
    fail(error);
    tempZip_.close();
    platform::removeName(tempHost);
    return false;
  };
  if (zip_.getEntriesCount() > 0) {
    for (bool more = zip_.goToFirstFile(); more; more = zip_.goToNextFile()) {
      QuaZipFileInfo64 info;
      zip_.getCurrentFileInfo(&info);
      std::string name = toBytes(info.name);
      bool drop = false;
      // Each entry that matches in any case is left out, so duplicates go together. Names that
      // match nothing are no error.
      for (const std::string& n : entryNames) drop = drop || equalsIgnoringCase(name, n);
      if (drop) continue;
      if (!entry_.open(QIODevice::ReadOnly))
        return abandon(ZipError::kTempEntryNotWritten, entry_.getZipError());
      // Passes the old entry's name, date and attributes on to the new one.
      QuaZipFileInfo oldInfo;
      zip_.getCurrentFileInfo(&oldInfo);
      if (!tempEntry_.open(QIODevice::WriteOnly, QuaZipNewInfo(oldInfo), nullptr, 0, Z_DEFLATED,
                           Z_DEFAULT_COMPRESSION, false, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY)) {
        entry_.close();
        return abandon(ZipError::kTempEntryNotCreated, tempEntry_.getZipError());
      }
      bool copied = copyEntry(entry_, tempEntry_);
      entry_.close();
      // A source that fails its CRC must not be carried over as if whole.
      copied = copied && entry_.getZipError() == UNZ_OK;
      tempEntry_.close();
      if (!copied || tempEntry_.getZipError() != UNZ_OK) {
        // The error of the written side goes first; if there is none, the number comes from the
        // entry that was read.
        int code = tempEntry_.getZipError() != UNZ_OK ? tempEntry_.getZipError() : entry_.getZipError();
        return abandon(ZipError::kTempEntryNotWritten, code);
      }
    }
  }
  zip_.close();
  // Closing completes the temporary archive, so it has to come before the error test and the
  // rename.
  tempZip_.close();
  if (tempZip_.getZipError() != UNZ_OK)
    return abandon(ZipError::kTempEntryNotWritten, tempZip_.getZipError());
  // One rename replaces the archive; there is no moment without it.
  platform::keepRightsOf(tempHost, target);
  if (platform::renameName(tempHost, target) != 0) {
    platform::removeName(tempHost);
    return false;
  }
  return true;
}

// With openFirst false the caller has the archive open already, as addFiles() does after listing
// its entries. Either way it is closed afterwards.
bool ZipFile::removeFiles(const std::vector<std::string>& entryNames, std::string_view archive,
                          bool openFirst) {
  if (openFirst && !open(archive, true, false)) return false;
  if (!removeEntries(entryNames)) {
    closeIfOpen();
    // Keeps the number that was set when the copy was abandoned and asks the archive only if there
    // is none.
    zipError_ = zipError_ != 0 ? zipError_ : zip_.getZipError();
    return false;
  }
  return true;
}

bool ZipFile::removeFile(std::string_view entryName, std::string_view archive, bool openFirst) {
  return removeFiles({std::string(entryName)}, archive, openFirst);
}

// An empty list can mean an archive without entries or one that could not be opened. With
// openFirst false, archive is not used and the list comes from what zip_ has open.
std::vector<std::string> ZipFile::fileList(std::string_view archive, bool openFirst) {
  if (openFirst && !open(archive, true, false)) return {};
  std::vector<std::string> names;
  for (const QString& n : zip_.getFileNameList()) names.push_back(toBytes(n));
  if (openFirst) close(false);
  return names;
}

// For an archive that is already open; it stays open.
std::vector<std::string> ZipFile::fileList() { return fileList(zipName_, false); }

}  // namespace orv::updater

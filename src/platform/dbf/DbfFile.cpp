#include "platform/dbf/DbfFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/FileRights.h"
#include "platform/NoCase.h"
#include "platform/PlainFile.h"

namespace orv::platform::dbf {

namespace {

uint32_t le32(const char* p) {
  auto u = reinterpret_cast<const unsigned char*>(p);
  return u[0] | (u[1] << 8) | (u[2] << 16) | (uint32_t(u[3]) << 24);
}
uint16_t le16(const char* p) {
  auto u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint16_t>(u[0] | (u[1] << 8));
}
void put32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(char* p, uint16_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>(v >> 8);
}

}  // namespace

int openTableFile(const std::filesystem::path& file, int flags) {
  const WalkedOpen walked = openWalked(file, flags | O_NONBLOCK);
  if (!walked.ok()) {
    errno = walked.error;
    return -1;
  }
  const int fd = walked.fd;
  struct stat st {};
  int refused = 0;
  // Whether others may write its folder: looked at only for a file of
  // several names, where it decides.
  const auto shared = [&] {
    if (walked.folderSeen) return walked.sharedFolder;
    const int folder = openFolderOf(file);
    const bool others = folder < 0 || othersMayWriteIn(folder);
    if (folder >= 0) ::close(folder);
    return others;
  };
  if (::fstat(fd, &st) != 0)
    refused = errno;
  else if (S_ISDIR(st.st_mode))
    refused = EISDIR;
  else if (!S_ISREG(st.st_mode))
    refused = ENXIO;
  else if (st.st_nlink > 1 && shared())
    refused = EMLINK;
  const int status = refused == 0 ? ::fcntl(fd, F_GETFL) : -1;
  if (refused == 0 && (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)) refused = errno;
  if (refused != 0) {
    ::close(fd);
    errno = refused;
    return -1;
  }
  return fd;
}

std::string openErrorText(int error, const std::filesystem::path& file) {
  switch (error) {
    case EACCES: {
      // Its folder this user may write: the file's own rights refuse.
      const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
      if (file.empty() || ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return std::strerror(error);
      const std::string rights = rightsText(file);
      return std::string(std::strerror(error)) + ": this user may not open the file" +
             (rights.empty() ? std::string() : " (" + rights + ")");
    }
    case ELOOP:
      return "a link stands at its name, or at a folder on its way, in a folder other users may write";
    case EMLINK:
      return "it is a second name of another file in a folder other users may write";
    case ENXIO:
      return "it is no plain file (a FIFO or a device)";
    case EISDIR:
      return "it is a folder";
    default:
      return std::strerror(error);
  }
}

bool preadAll(int fd, char* buf, size_t n, off_t at) {
  while (n > 0) {
    ssize_t got = ::pread(fd, buf, n, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    buf += got;
    n -= static_cast<size_t>(got);
    at += got;
  }
  return true;
}

namespace {

std::string sysError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Today as the header's three date bytes (year - 1900, month, day).
void putToday(char* p) {
  Date d = today();
  if (d.empty()) d = Date::fromYmd(2000, 1, 1);
  p[0] = static_cast<char>((d.year() - 1900) & 0xFF);
  p[1] = static_cast<char>(d.month());
  p[2] = static_cast<char>(d.day());
}

bool validLength(const FieldInfo& f) {
  switch (f.type) {
    case 'C':
      return f.length >= 1 && f.length <= 65535 && f.decimals == 0;
    case 'N':
      return f.length >= 1 && f.length <= 20 && f.decimals >= 0 && f.decimals <= 15 &&
             (f.decimals == 0 || f.decimals <= f.length - 2);
    case 'D':
      return f.length == 8 && f.decimals == 0;
    case 'L':
      return f.length == 1 && f.decimals == 0;
    case 'M':
      return f.length == 10 && f.decimals == 0;
    default:
      return false;
  }
}

}  // namespace

bool DbfLayout::hasMemo() const {
  for (const auto& f : fields)
    if (f.type == 'M') return true;
  return false;
}

bool parseDbfHeader(std::string_view bytes, DbfLayout* out, std::string* error) {
  if (bytes.size() < 32) {
    *error = "too short to be a dBase table";
    return false;
  }
  DbfLayout l;
  l.version = static_cast<uint8_t>(bytes[0]);
  if (l.version != 0x03 && l.version != 0x83) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "unknown dBase version byte 0x%02X", l.version);
    *error = buf;
    return false;
  }
  l.count = le32(bytes.data() + 4);
  l.headerLength = le16(bytes.data() + 8);
  l.recordLength = le16(bytes.data() + 10);
  if (l.headerLength < 65 || bytes.size() < l.headerLength) {
    *error = "damaged header (header length " + std::to_string(l.headerLength) + ")";
    return false;
  }
  size_t pos = 32;
  int offset = 1;
  std::set<std::string> names;
  for (;;) {
    if (pos >= l.headerLength) {
      *error = "damaged header (no end of the field list)";
      return false;
    }
    if (bytes[pos] == 0x0D) break;
    if (pos + 32 > l.headerLength) {
      *error = "damaged header (field list runs past the header)";
      return false;
    }
    const char* d = bytes.data() + pos;
    FieldInfo f;
    for (int i = 0; i < 11 && d[i] != 0; ++i) {
      char c = d[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      f.name += c;
    }
    while (!f.name.empty() && f.name.back() == ' ') f.name.pop_back();
    f.type = d[11];
    if (f.type >= 'a' && f.type <= 'z') f.type = static_cast<char>(f.type - 'a' + 'A');
    f.length = static_cast<unsigned char>(d[16]);
    f.decimals = static_cast<unsigned char>(d[17]);
    // Clipper keeps the high byte of a long text field's length in the
    // decimals byte.
    if (f.type == 'C' && f.decimals > 0) {
      f.length += f.decimals * 256;
      f.decimals = 0;
    }
    if (f.name.empty() || !names.insert(f.name).second) {
      *error = "damaged header (field " + std::to_string(l.fields.size() + 1) + " has no or a repeated name)";
      return false;
    }
    if (f.type != 'C' && f.type != 'N' && f.type != 'D' && f.type != 'L' && f.type != 'M') {
      *error = "field " + f.name + " has the unknown type '" + std::string(1, f.type) + "'";
      return false;
    }
    if (!validLength(f)) {
      *error = "field " + f.name + " has an impossible length " + std::to_string(f.length) + "," +
               std::to_string(f.decimals);
      return false;
    }
    l.offsets.push_back(offset);
    offset += f.length;
    l.fields.push_back(std::move(f));
    pos += 32;
  }
  if (l.fields.empty()) {
    *error = "damaged header (no fields)";
    return false;
  }
  if (offset != l.recordLength) {
    *error = "damaged header (record length " + std::to_string(l.recordLength) +
             " does not match the fields, " + std::to_string(offset) + ")";
    return false;
  }
  *out = std::move(l);
  return true;
}

bool validFields(const std::vector<FieldInfo>& fields, std::string* error) {
  if (fields.empty() || fields.size() > 1000) {
    *error = "a table needs 1 to 1000 fields";
    return false;
  }
  std::set<std::string> names;
  size_t total = 1;
  for (const auto& f : fields) {
    bool nameOk =
        !f.name.empty() && f.name.size() <= 10 && std::isalpha(static_cast<unsigned char>(f.name[0]));
    for (char c : f.name) nameOk = nameOk && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!nameOk || !names.insert(upperAscii(f.name)).second) {
      *error = "field name \"" + f.name + "\" is not valid or repeated";
      return false;
    }
    if (!validLength(f)) {
      *error = "field " + f.name + ": type '" + std::string(1, f.type) + "' with length " +
               std::to_string(f.length) + "," + std::to_string(f.decimals) + " is not possible";
      return false;
    }
    total += static_cast<size_t>(f.length);
  }
  if (total > 65535) {
    *error = "records longer than 65535 bytes";
    return false;
  }
  return true;
}

std::string makeDbfHeader(const std::vector<FieldInfo>& fields, uint8_t version, uint32_t count) {
  const size_t headerLength = 32 + 32 * fields.size() + 1;
  std::string h(headerLength, '\0');
  h[0] = static_cast<char>(version);
  putToday(&h[1]);
  put32(&h[4], count);
  put16(&h[8], static_cast<uint16_t>(headerLength));
  int recordLength = 1;
  for (const auto& f : fields) recordLength += f.length;
  put16(&h[10], static_cast<uint16_t>(recordLength));
  size_t pos = 32;
  for (const auto& f : fields) {
    for (size_t i = 0; i < f.name.size() && i < 10; ++i) h[pos + i] = upperAscii(f.name[i]);
    h[pos + 11] = f.type;
    if (f.type == 'C') {
      h[pos + 16] = static_cast<char>(f.length & 0xFF);
      h[pos + 17] = static_cast<char>(f.length >> 8);
    } else {
      h[pos + 16] = static_cast<char>(f.length);
      h[pos + 17] = static_cast<char>(f.decimals);
    }
    pos += 32;
  }
  h[pos] = 0x0D;
  return h;
}

std::unique_ptr<DbfFile> DbfFile::open(const std::filesystem::path& file, bool write, std::string* error) {
  int fd = openTableFile(file, write ? O_RDWR : O_RDONLY);
  if (fd < 0) {
    *error = "cannot open the table: " + openErrorText(errno, file);
    return nullptr;
  }
  std::unique_ptr<DbfFile> f(new DbfFile);
  f->fd_ = fd;
  f->writable_ = write;
  f->path_ = file;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    *error = sysError("cannot read the table");
    return nullptr;
  }
  std::string head(32, '\0');
  if (st.st_size < 32 || !preadAll(fd, head.data(), 32, 0)) {
    *error = "too short to be a dBase table";
    return nullptr;
  }
  size_t headerLength = le16(head.data() + 8);
  if (headerLength >= 32) {
    if (static_cast<off_t>(headerLength) > st.st_size) {
      *error = "the table is truncated inside its header";
      return nullptr;
    }
    head.resize(headerLength);
    if (!preadAll(fd, head.data(), headerLength, 0)) {
      *error = sysError("cannot read the table header");
      return nullptr;
    }
  }
  if (!parseDbfHeader(head, &f->layout_, error)) return nullptr;
  f->id_ = FileId::of(st);
  f->head_ = std::move(head);
  // The size after the count: an appender writes its record before the count.
  if (fstat(fd, &st) != 0) {
    *error = sysError("cannot read the table");
    return nullptr;
  }
  const off_t need = off_t(f->layout_.headerLength) + off_t(f->layout_.count) * f->layout_.recordLength;
  if (st.st_size < need) {
    *error = "the header counts " + std::to_string(f->layout_.count) + " records, the file holds only " +
             std::to_string((st.st_size - f->layout_.headerLength) / f->layout_.recordLength);
    return nullptr;
  }
  return f;
}

DbfFile::~DbfFile() {
  if (fd_ >= 0) ::close(fd_);
}

void DbfFile::adopt(int fd, const DbfLayout& layout) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  layout_ = layout;
  struct stat st {};
  id_ = ::fstat(fd, &st) == 0 ? FileId::of(st) : FileId{};
  head_.clear();  // held anew by the next look
  looked_.clear();
}

bool DbfFile::rereadCount(std::string* error) {
  char b[4];
  if (!preadAll(fd_, b, 4, 4)) {
    *error = sysError("cannot read the table header");
    return false;
  }
  return takeCount(le32(b), error);
}

bool DbfFile::takeCount(uint32_t count, std::string* error) {
  if (count != layout_.count) {
    struct stat st {};
    if (fstat(fd_, &st) != 0 ||
        st.st_size < off_t(layout_.headerLength) + off_t(count) * layout_.recordLength) {
      *error = "the header counts " + std::to_string(count) + " records, more than the file holds";
      return false;
    }
    layout_.count = count;
  }
  return true;
}

int stillAtName(int fd, const std::filesystem::path& file) {
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) return -1;
  return opened.st_nlink > 0 && stillAtName(FileId::of(opened), file);
}

bool stillAtName(const FileId& opened, const std::filesystem::path& file) {
  struct stat atName {};
  return ::stat(file.c_str(), &atName) == 0 && FileId::of(atName) == opened;
}

bool changedUnderFile(std::string_view why, std::string* file, bool* index) {
  struct Form {
    std::string_view lead, tail;
    bool index;
  };
  static constexpr Form kForms[] = {{"index file ", kRebuiltByAnother, true},
                                    {"memo file ", " was replaced", false},
                                    {"table ", " was replaced", false},
                                    {"table ", " was rewritten", false}};
  for (const Form& f : kForms) {
    for (size_t end = why.find(f.tail); end != std::string_view::npos; end = why.find(f.tail, end + 1)) {
      if (f.tail != kRebuiltByAnother && why.find(kChangedSinceOpened, end) == std::string_view::npos) break;
      const size_t start = why.rfind(f.lead, end);
      if (start == std::string_view::npos) continue;
      const std::string_view name = why.substr(start + f.lead.size(), end - start - f.lead.size());
      if (name.empty()) continue;
      *file = std::string(name);
      *index = f.index;
      return true;
    }
  }
  return false;
}

bool DbfFile::recheck(std::string* error, bool count) {
  if (!changedUnder() && looked_.stands()) return !count || rereadCount(error);
  const LookMoment::Clock::time_point began = LookMoment::Clock::now();
  const std::string name = path_.filename().string();
  auto changed = [&](const char* how, const std::string& detail) {
    changedWhy_ = "table " + name + " was " + how + std::string(kChangedSinceOpened) +
                  (detail.empty() ? "" : " (" + detail + ")") + ": open it again";
    *error = changedWhy_;
    return false;
  };
  if (changedUnder()) {
    *error = changedWhy_;
    return false;
  }
  // The name leads to the file opened (so it has a name still).
  if (!stillAtName(id_, path_)) return changed("replaced", {});
  std::string head(layout_.headerLength, '\0');
  if (!preadAll(fd_, head.data(), head.size(), 0)) {
    *error = sysError("cannot read the table header");
    return false;
  }
  // Only the date and count of a change differ from the header held: as
  // it was laid out.
  if (head.size() == head_.size() && head.compare(0, 1, head_, 0, 1) == 0 &&
      head.compare(8, std::string::npos, head_, 8, std::string::npos) == 0)
    return looked(takeCount(le32(head.data() + 4), error), began);
  if (const uint16_t length = le16(head.data() + 8); length != layout_.headerLength)
    return changed("rewritten", "header of " + std::to_string(length) + " bytes, not " +
                                    std::to_string(layout_.headerLength));
  DbfLayout now;
  std::string why;
  if (!parseDbfHeader(head, &now, &why)) return changed("rewritten", why);
  if (now.recordLength != layout_.recordLength)
    return changed("rewritten", "records of " + std::to_string(now.recordLength) + " bytes, not " +
                                    std::to_string(layout_.recordLength));
  for (size_t i = 0; i < now.fields.size() && i < layout_.fields.size(); ++i) {
    const FieldInfo& a = now.fields[i];
    const FieldInfo& b = layout_.fields[i];
    if (a.name != b.name || a.type != b.type || a.length != b.length || a.decimals != b.decimals)
      return changed("rewritten", "field " + b.name + " changed");
  }
  if (now.fields.size() != layout_.fields.size()) return changed("rewritten", "other fields");
  head_ = std::move(head);
  return looked(takeCount(now.count, error), began);
}

bool DbfFile::looked(bool asOpened, LookMoment::Clock::time_point began) {
  if (asOpened) looked_.taken(began);
  return asOpened;
}

bool DbfFile::readRecord(uint32_t recno, char* buffer, std::string* error) const {
  const off_t at = off_t(layout_.headerLength) + off_t(recno - 1) * layout_.recordLength;
  if (!preadAll(fd_, buffer, layout_.recordLength, at)) {
    *error = "cannot read record " + std::to_string(recno);
    return false;
  }
  return true;
}

bool DbfFile::readRecords(uint32_t first, uint32_t count, char* buffer, std::string* error) const {
  const off_t at = off_t(layout_.headerLength) + off_t(first - 1) * layout_.recordLength;
  if (!preadAll(fd_, buffer, size_t(count) * layout_.recordLength, at)) {
    *error = "cannot read records " + std::to_string(first) + " to " + std::to_string(first + count - 1);
    return false;
  }
  return true;
}

bool DbfFile::writeRecord(uint32_t recno, const char* buffer, std::string* error) {
  const off_t at = off_t(layout_.headerLength) + off_t(recno - 1) * layout_.recordLength;
  if (!pwriteAll(fd_, buffer, layout_.recordLength, at, faults_.get())) {
    *error = sysError(("cannot write record " + std::to_string(recno)).c_str());
    return false;
  }
  return true;
}

bool DbfFile::writeCount(uint32_t count, std::string* error) {
  char b[7];
  putToday(b);
  put32(b + 3, count);
  if (!pwriteAll(fd_, b, sizeof b, 1, faults_.get())) {
    *error = sysError("cannot write the table header");
    return false;
  }
  layout_.count = count;
  return true;
}

bool DbfFile::appendRecord(const char* buffer, uint32_t* recno, std::string* error) {
  return appendRecords(buffer, 1, recno, error);
}

bool DbfFile::appendRecords(const char* buffer, uint32_t count, uint32_t* first, std::string* error) {
  const uint32_t n = layout_.count + 1;
  std::string bytes(buffer, size_t(count) * layout_.recordLength);
  bytes += '\x1A';
  const off_t at = off_t(layout_.headerLength) + off_t(layout_.count) * layout_.recordLength;
  if (!pwriteAll(fd_, bytes.data(), bytes.size(), at, faults_.get())) {
    *error = sysError("cannot append a record");
    return false;
  }
  if (!writeCount(layout_.count + count, error)) return false;
  *first = n;
  return true;
}

bool DbfFile::truncateTo(uint32_t count, std::string* error) {
  if (!writeCount(count, error)) return false;
  const off_t end = off_t(layout_.headerLength) + off_t(count) * layout_.recordLength;
  if (::ftruncate(fd_, end) != 0 || !pwriteAll(fd_, "\x1A", 1, end, faults_.get())) {
    *error = sysError("cannot shorten the table");
    return false;
  }
  return true;
}

bool DbfFile::sync() { return ::fdatasync(fd_) == 0; }

}  // namespace orv::platform::dbf

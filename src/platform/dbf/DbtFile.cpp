#include "platform/dbf/DbtFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/FileLock.h"
#include "platform/dbf/DbfFile.h"

namespace orv::platform::dbf {

namespace {

constexpr off_t kMemoLockOffset = 0;

// A memo longer than this is taken for a damaged file rather than read.
constexpr size_t kMaxMemo = size_t{64} * 1024 * 1024;

}  // namespace

std::string DbtFile::emptyFile() {
  std::string h(kBlockSize, '\0');
  h[0] = 1;  // the next free block
  return h;
}

std::unique_ptr<DbtFile> DbtFile::open(const std::filesystem::path& file, bool write, std::string* error) {
  int fd = openTableFile(file, write ? O_RDWR : O_RDONLY);
  if (fd < 0) {
    *error = "cannot open the memo file " + file.filename().string() + ": " + openErrorText(errno, file);
    return nullptr;
  }
  std::unique_ptr<DbtFile> f(new DbtFile);
  f->fd_ = fd;
  f->path_ = file;
  struct stat st {};
  char head[4];
  if (fstat(fd, &st) != 0 || st.st_size < 4 || !preadAll(fd, head, 4, 0)) {
    *error = "the memo file " + file.filename().string() + " is too short";
    return nullptr;
  }
  f->id_ = FileId::of(st);
  f->size_ = st.st_size;
  return f;
}

DbtFile::~DbtFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool DbtFile::recheck(std::string* error) {
  if (changedUnder()) {
    *error = changedWhy_;
    return false;
  }
  if (looked_.stands()) return true;
  const LookMoment::Clock::time_point began = LookMoment::Clock::now();
  if (!stillAtName(id_, path_)) {
    changedWhy_ = "memo file " + path_.filename().string() + " was replaced" +
                  std::string(kChangedSinceOpened) + ": open it again";
    *error = changedWhy_;
    return false;
  }
  looked_.taken(began);
  return true;
}

DbtFile::Text DbtFile::readUpTo(uint64_t block, off_t end, std::string* text) const {
  text->clear();
  char buf[kBlockSize];
  for (off_t at = off_t(block) * kBlockSize; at < end;) {
    const size_t n = static_cast<size_t>(std::min<off_t>(kBlockSize, end - at));
    if (!preadAll(fd_, buf, n, at)) return Text::Short;
    if (const void* mark = std::memchr(buf, 0x1A, n)) {
      text->append(buf, static_cast<const char*>(mark) - buf);
      return Text::Marked;
    }
    text->append(buf, n);
    if (text->size() > kMaxMemo) return Text::TooLong;
    at += static_cast<off_t>(n);
  }
  return Text::Unmarked;
}

bool DbtFile::read(uint64_t block, std::string* text, std::string* error) const {
  const bool numbered = block != 0 && block <= kMaxBlock;
  // A text inside the size last seen is read without a look at the file;
  // one that runs past it, or lies in a file cut short since (another
  // program packed it), is read as far as the file goes now.
  bool looked = !numbered || off_t(block) * kBlockSize >= size_;
  for (;;) {
    if (looked) {
      struct stat st {};
      if (fstat(fd_, &st) != 0) {
        *error = std::string("cannot read the memo file: ") + std::strerror(errno);
        return false;
      }
      size_ = st.st_size;
      if (!numbered || off_t(block) * kBlockSize >= size_) {
        *error = "memo block " + std::to_string(block) + " lies outside the memo file";
        return false;
      }
    }
    const Text got = readUpTo(block, size_, text);
    // A file that ends without a mark: what is there is the text.
    if (got == Text::Marked || (looked && got == Text::Unmarked)) return true;
    if (got == Text::TooLong || looked) {
      *error = got == Text::TooLong ? "memo at block " + std::to_string(block) + " has no end mark"
                                    : std::string("cannot read the memo file: ") + std::strerror(errno);
      text->clear();
      return false;
    }
    looked = true;
  }
}

bool DbtFile::append(std::string_view text, bool shared, uint32_t* block, std::string* error) {
  FileLock lock;
  if (shared) {
    lock = FileLock::lockDescriptor(fd_, LockMode::Exclusive, std::chrono::seconds(5), {kMemoLockOffset, 1});
    if (!lock) {
      *error = "the memo file stays locked by another user";
      return false;
    }
    // A text written into a file no longer under the memo's name is lost.
    if (!recheck(error)) return false;
  }
  struct stat st {};
  if (fstat(fd_, &st) != 0) {
    *error = std::string("cannot read the memo file: ") + std::strerror(errno);
    return false;
  }
  // Texts go where the file ends. The header's next free block is not
  // trusted: a damaged one behind the end would lead over texts in use,
  // one beyond it to a far block the file would grow to.
  const uint64_t next = std::max<uint64_t>((uint64_t(st.st_size) + kBlockSize - 1) / kBlockSize, 1);
  std::string bytes(text);
  bytes += "\x1A\x1A";
  const uint64_t blocks = (bytes.size() + kBlockSize - 1) / kBlockSize;
  const uint64_t after = next + blocks;
  if (next > kMaxBlock || after > UINT32_MAX) {
    *error = "the memo file is full: its header cannot count the blocks of another text";
    return false;
  }
  bytes.resize(size_t(blocks) * kBlockSize, '\0');
  if (!pwriteAll(fd_, bytes.data(), bytes.size(), off_t(next) * kBlockSize, faults_.get())) {
    *error = std::string("cannot write the memo file: ") + std::strerror(errno);
    return false;
  }
  char nb[4] = {static_cast<char>(after & 0xFF), static_cast<char>((after >> 8) & 0xFF),
                static_cast<char>((after >> 16) & 0xFF), static_cast<char>(after >> 24)};
  if (!pwriteAll(fd_, nb, 4, 0, faults_.get())) {
    *error = std::string("cannot write the memo file header: ") + std::strerror(errno);
    return false;
  }
  *block = static_cast<uint32_t>(next);
  size_ = std::max(size_, static_cast<off_t>(after * kBlockSize));
  added_ = true;
  return true;
}

bool DbtFile::zap(std::string* error) {
  std::string h = emptyFile();
  if (!pwriteAll(fd_, h.data(), h.size(), 0, faults_.get()) || ::ftruncate(fd_, kBlockSize) != 0) {
    *error = std::string("cannot empty the memo file: ") + std::strerror(errno);
    return false;
  }
  size_ = kBlockSize;
  return true;
}

bool DbtFile::sync() { return ::fdatasync(fd_) == 0; }

}  // namespace orv::platform::dbf

#include "config/IniFileIo.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace orv::config {
namespace {

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    int f = fd_;
    fd_ = -1;
    return f;
  }

 private:
  int fd_;
};

bool readAll(int fd, std::string& out) {
  out.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buf, static_cast<size_t>(n));
  }
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool lockWhole(int fd) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  while (::fcntl(fd, F_OFD_SETLKW, &fl) != 0)
    if (errno != EINTR) return false;
  return true;
}

// The file the path names now, locked; a writer that renamed a new file
// over it while we waited for the lock makes us lock again.
int openLocked(const fs::path& file, bool& created) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    created = false;
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno == EEXIST) continue;
      created = fd >= 0;
    }
    if (fd < 0) return -1;
    Fd guard(fd);
    if (!lockWhole(fd)) return -1;
    struct stat mine, now;
    if (::fstat(fd, &mine) != 0) return -1;
    if (::stat(file.c_str(), &now) == 0 && now.st_dev == mine.st_dev && now.st_ino == mine.st_ino)
      return guard.release();
  }
  return -1;
}

bool replaceFile(const fs::path& file, const std::string& bytes, mode_t mode) {
  std::string tmpl = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
  if (file.parent_path().empty()) tmpl = "." + file.filename().string() + ".XXXXXX";
  int tfd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (tfd < 0) return false;
  bool ok;
  {
    Fd guard(tfd);
    ok = writeAll(tfd, bytes) && ::fchmod(tfd, mode) == 0 && ::fsync(tfd) == 0;
  }
  if (ok) ok = ::rename(tmpl.c_str(), file.c_str()) == 0;
  if (!ok) ::unlink(tmpl.c_str());
  return ok;
}

}  // namespace

std::optional<std::string> readFileBytes(const fs::path& file) {
  Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string bytes;
  if (!readAll(fd.get(), bytes)) return std::nullopt;
  return bytes;
}

bool editFileLocked(const fs::path& given, const std::function<EditResult(std::string&)>& edit) {
  // Replace the target of a link, not the link.
  fs::path file = given;
  struct stat link;
  if (::lstat(given.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    std::error_code ec;
    file = fs::weakly_canonical(given, ec);
    if (ec) return false;
  }

  bool created = false;
  Fd fd(openLocked(file, created));
  if (fd.get() < 0) return false;
  struct stat st;
  std::string bytes;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || !readAll(fd.get(), bytes)) return false;

  EditResult r = edit(bytes);
  bool ok = r != EditResult::Refused;
  if (r == EditResult::Changed) ok = replaceFile(file, bytes, st.st_mode & 07777);
  // Never leave behind the empty file made only to be locked.
  if (created && !(r == EditResult::Changed && ok)) ::unlink(file.c_str());
  return ok;
}

}  // namespace orv::config

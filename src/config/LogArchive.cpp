#include "config/LogArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "config/ZipFile.h"
#include "platform/FileRights.h"
#include "platform/PlainFile.h"

namespace fs = std::filesystem;

namespace orv::config {
namespace {

struct Snapshot {
  fs::path file;
  struct stat seen {};
};

// The name as it stands in the folder the walk reaches.
bool statOf(const fs::path& file, struct stat& st) {
  const int folder = platform::openFolderOf(file);
  if (folder < 0) return false;
  const bool seen = ::fstatat(folder, file.filename().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  ::close(folder);
  return seen;
}

bool sameAsBefore(const Snapshot& s) {
  struct stat now {};
  return statOf(s.file, now) && now.st_ino == s.seen.st_ino && now.st_size == s.seen.st_size &&
         now.st_mtim.tv_sec == s.seen.st_mtim.tv_sec && now.st_mtim.tv_nsec == s.seen.st_mtim.tv_nsec;
}

struct Closer {
  int fd;
  ~Closer() {
    if (fd >= 0) ::close(fd);
  }
};

bool copyAll(int from, int to) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    for (ssize_t at = 0; at < n;) {
      const ssize_t w = ::write(to, buffer.data() + at, static_cast<std::size_t>(n - at));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      at += w;
    }
  }
}

std::string why() { return std::strerror(errno); }

}  // namespace

std::vector<fs::path> packLogFiles(const fs::path& archive, const std::vector<fs::path>& files,
                                   std::string& error) {
  error.clear();
  std::vector<Snapshot> snaps;
  for (const fs::path& f : files) {
    Snapshot s{f, {}};
    const bool seen = statOf(f, s.seen);
    if (!seen || !S_ISREG(s.seen.st_mode)) {
      error = "cannot read " + f.string() + ": " + (seen ? "no plain file" : why());
      return {};
    }
    snaps.push_back(std::move(s));
  }

  // The log folder held open: the copy, the new archive and its rename stay
  // in it, whatever another user swaps on its path meanwhile.
  const int folder = platform::openFolderOf(archive);
  if (folder < 0) {
    error = "cannot open the folder of " + archive.string() + ": " + why();
    return {};
  }
  const Closer heldFolder{folder};
  const std::string name = archive.filename().string();
  std::random_device rd;
  const std::string temp =
      "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(rd() % 1000000) + ".tmp";
  const int made = ::openat(folder, temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (made < 0) {
    error = "cannot write beside " + archive.string() + ": " + why();
    return {};
  }
  const Closer madeFile{made};
  auto fail = [&](std::string reason) {
    error = std::move(reason);
    ::unlinkat(folder, temp.c_str(), 0);
    return std::vector<fs::path>{};
  };
  const platform::NameLook there = platform::lookAtNameIn(folder, name.c_str());
  if (there.foreign()) return fail("cannot copy " + archive.string() + ": no plain file stands there");
  if (there.plain()) {
    const int old = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const Closer oldFile{old};
    if (old < 0 || !copyAll(old, made)) return fail("cannot copy " + archive.string() + ": " + why());
  }

  ZipFile z;
  if (!z.openIn(folder, temp, ZipFile::Mode::CreateChecked))
    return fail("cannot open archive " + archive.string() + ": " + z.openError());
  for (const Snapshot& s : snaps) {
    const std::string entry = s.file.filename().string();
    const ZipFile::Added added = z.addFile(entry, s.file);
    if (added == ZipFile::Added::CannotRead) return fail("cannot read " + s.file.string() + ": " + z.error());
    if (added == ZipFile::Added::CannotAdd) return fail("cannot add " + entry + ": " + z.error());
  }
  if (!z.close()) return fail("cannot write archive " + archive.string() + ": " + z.error());

  // Read the new archive back before it replaces the old one.
  if (!z.openIn(folder, temp, ZipFile::Mode::ReadChecked))
    return fail("archive " + archive.string() + " does not read back");
  std::vector<fs::path> safe;
  for (const Snapshot& s : snaps) {
    const std::optional<ZipEntry> st = z.entry(s.file.filename().string());
    if (st && st->size && *st->size == static_cast<std::uintmax_t>(s.seen.st_size)) safe.push_back(s.file);
  }
  z.discard();
  if (safe.size() != snaps.size()) return fail("archive " + archive.string() + " lacks packed entries");

  // The library wrote the archive anew under the temporary name.
  const int written = ::openat(folder, temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  const Closer writtenFile{written};
  if (written < 0 || ::fsync(written) != 0) return fail("cannot flush " + temp);
  platform::keepRightsOf(written, archive);
  if (::renameat(folder, temp.c_str(), folder, name.c_str()) != 0)
    return fail("cannot replace " + archive.string() + ": " + why());

  // A file written to after it was packed keeps its newer lines on disk.
  std::erase_if(safe, [&](const fs::path& f) {
    for (const Snapshot& s : snaps)
      if (s.file == f) return !sameAsBefore(s);
    return true;
  });
  return safe;
}

}  // namespace orv::config

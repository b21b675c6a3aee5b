#include "config/LogArchive.h"

#include <fcntl.h>
#include <unistd.h>

#include <random>
#include <system_error>

#include "config/ZipFile.h"
#include "platform/FileRights.h"

namespace fs = std::filesystem;

namespace orv::config {
namespace {

struct Snapshot {
  fs::path file;
  std::uintmax_t size;
  fs::file_time_type written;
};

bool sameAsBefore(const Snapshot& s) {
  std::error_code ec;
  const auto size = fs::file_size(s.file, ec);
  if (ec || size != s.size) return false;
  const auto written = fs::last_write_time(s.file, ec);
  return !ec && written == s.written;
}

bool syncFile(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

fs::path temporaryBeside(const fs::path& target) {
  std::random_device rd;
  return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                                 std::to_string(rd() % 1000000) + ".tmp");
}

}  // namespace

std::vector<fs::path> packLogFiles(const fs::path& archive, const std::vector<fs::path>& files,
                                   std::string& error) {
  error.clear();
  std::vector<Snapshot> snaps;
  for (const fs::path& f : files) {
    std::error_code ec;
    Snapshot s{f, fs::file_size(f, ec), {}};
    if (!ec) s.written = fs::last_write_time(f, ec);
    if (ec) {
      error = "cannot read " + f.string() + ": " + ec.message();
      return {};
    }
    snaps.push_back(std::move(s));
  }

  const fs::path temp = temporaryBeside(archive);
  std::error_code ec;
  if (fs::exists(archive, ec)) {
    fs::copy_file(archive, temp, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      error = "cannot copy " + archive.string() + ": " + ec.message();
      fs::remove(temp, ec);
      return {};
    }
  }
  auto fail = [&](std::string why) {
    error = std::move(why);
    std::error_code ignored;
    fs::remove(temp, ignored);
    return std::vector<fs::path>{};
  };

  ZipFile z;
  if (!z.open(temp, ZipFile::Mode::CreateChecked))
    return fail("cannot open archive " + archive.string() + ": " + z.openError());
  for (const Snapshot& s : snaps) {
    const std::string name = s.file.filename().string();
    const ZipFile::Added added = z.addFile(name, s.file);
    if (added == ZipFile::Added::CannotRead) return fail("cannot read " + s.file.string() + ": " + z.error());
    if (added == ZipFile::Added::CannotAdd) return fail("cannot add " + name + ": " + z.error());
  }
  if (!z.close()) return fail("cannot write archive " + archive.string() + ": " + z.error());

  // Read the new archive back before it replaces the old one.
  if (!z.open(temp, ZipFile::Mode::ReadChecked))
    return fail("archive " + archive.string() + " does not read back");
  std::vector<fs::path> safe;
  for (const Snapshot& s : snaps) {
    const std::optional<ZipEntry> st = z.entry(s.file.filename().string());
    if (st && st->size && *st->size == s.size) safe.push_back(s.file);
  }
  z.discard();
  if (safe.size() != snaps.size()) return fail("archive " + archive.string() + " lacks packed entries");

  if (!syncFile(temp)) return fail("cannot flush " + temp.string());
  platform::keepRightsOf(temp, archive);
  fs::rename(temp, archive, ec);
  if (ec) return fail("cannot replace " + archive.string() + ": " + ec.message());

  // A file written to after it was packed keeps its newer lines on disk.
  std::erase_if(safe, [&](const fs::path& f) {
    for (const Snapshot& s : snaps)
      if (s.file == f) return !sameAsBefore(s);
    return true;
  });
  return safe;
}

}  // namespace orv::config

#include "config/LogArchive.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <random>
#include <system_error>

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

std::string zipError(zip_t* z) { return zip_strerror(z); }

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

  int zerr = 0;
  zip_t* z = zip_open(temp.c_str(), ZIP_CREATE | ZIP_CHECKCONS, &zerr);
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, zerr);
    std::string why = "cannot open archive " + archive.string() + ": " + zip_error_strerror(&e);
    zip_error_fini(&e);
    return fail(why);
  }
  for (const Snapshot& s : snaps) {
    zip_source_t* src = zip_source_file(z, s.file.c_str(), 0, -1);
    if (!src) {
      std::string why = "cannot read " + s.file.string() + ": " + zipError(z);
      zip_discard(z);
      return fail(why);
    }
    const std::string name = s.file.filename().string();
    const zip_int64_t existing = zip_name_locate(z, name.c_str(), ZIP_FL_NOCASE);
    const bool added = existing >= 0 ? zip_file_replace(z, static_cast<zip_uint64_t>(existing), src, 0) == 0
                                     : zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_GUESS) >= 0;
    if (!added) {
      zip_source_free(src);
      std::string why = "cannot add " + name + ": " + zipError(z);
      zip_discard(z);
      return fail(why);
    }
  }
  if (zip_close(z) != 0) {
    std::string why = "cannot write archive " + archive.string() + ": " + zipError(z);
    zip_discard(z);
    return fail(why);
  }

  // Read the new archive back before it replaces the old one.
  z = zip_open(temp.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
  if (!z) return fail("archive " + archive.string() + " does not read back");
  std::vector<fs::path> safe;
  for (const Snapshot& s : snaps) {
    zip_stat_t st;
    zip_stat_init(&st);
    const std::string name = s.file.filename().string();
    if (zip_stat(z, name.c_str(), ZIP_FL_NOCASE, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size == s.size)
      safe.push_back(s.file);
  }
  zip_discard(z);
  if (safe.size() != snaps.size()) return fail("archive " + archive.string() + " lacks packed entries");

  if (!syncFile(temp)) return fail("cannot flush " + temp.string());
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

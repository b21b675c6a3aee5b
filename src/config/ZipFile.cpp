#include "config/ZipFile.h"

#include <sys/stat.h>
#include <zip.h>

namespace orv::config {

ZipFile::~ZipFile() { discard(); }

bool ZipFile::open(const std::filesystem::path& file, Mode mode) {
  discard();
  int flags = ZIP_RDONLY;
  if (mode == Mode::ReadChecked) flags = ZIP_RDONLY | ZIP_CHECKCONS;
  if (mode == Mode::Create) flags = ZIP_CREATE;
  if (mode == Mode::CreateChecked) flags = ZIP_CREATE | ZIP_CHECKCONS;
  // An empty file (one a packer's lock has just made) is an empty archive.
  struct stat st {};
  if (flags & ZIP_CREATE && ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
    flags |= ZIP_TRUNCATE;
  int err = 0;
  z_ = zip_open(file.c_str(), flags, &err);
  openCode_ = z_ ? 0 : err;
  openError_.clear();
  if (!z_) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    openError_ = zip_error_strerror(&ze);
    zip_error_fini(&ze);
  }
  return z_ != nullptr;
}

std::string ZipFile::error() const { return z_ ? zip_strerror(z_) : "no archive"; }

std::int64_t ZipFile::count() const { return z_ ? zip_get_num_entries(z_, 0) : -1; }

namespace {

std::optional<ZipEntry> entryOf(const zip_stat_t& st) {
  ZipEntry e;
  if (st.valid & ZIP_STAT_NAME) e.name = st.name;
  if (st.valid & ZIP_STAT_SIZE) e.size = st.size;
  if (st.valid & ZIP_STAT_COMP_SIZE) e.packed = st.comp_size;
  e.written = st.mtime;
  return e;
}

}  // namespace

std::optional<ZipEntry> ZipFile::entry(std::uint64_t index) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (!z_ || zip_stat_index(z_, index, 0, &st) != 0) return std::nullopt;
  return entryOf(st);
}

std::optional<ZipEntry> ZipFile::entry(std::string_view name) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (!z_ || zip_stat(z_, std::string(name).c_str(), ZIP_FL_NOCASE, &st) != 0) return std::nullopt;
  return entryOf(st);
}

std::string ZipFile::rawName(std::uint64_t index) const {
  const char* raw = z_ ? zip_get_name(z_, index, ZIP_FL_ENC_RAW) : nullptr;
  return raw ? raw : "";
}

bool ZipFile::isLink(std::uint64_t index) const {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  return z_ && zip_file_get_external_attributes(z_, index, 0, &system, &attributes) == 0 &&
         system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

bool ZipFile::read(std::uint64_t index, const std::function<bool(const char*, std::size_t)>& sink) const {
  zip_file_t* zf = z_ ? zip_fopen_index(z_, index, 0) : nullptr;
  if (!zf) return false;
  bool ok = true;
  char buf[65536];
  while (ok) {
    const zip_int64_t n = zip_fread(zf, buf, sizeof buf);
    if (n < 0) ok = false;
    if (n <= 0) break;
    ok = sink(buf, static_cast<std::size_t>(n));
  }
  if (zip_fclose(zf) != 0) ok = false;  // reports a check-sum mismatch
  return ok;
}

ZipFile::Added ZipFile::addFile(std::string_view name, const std::filesystem::path& file) {
  if (!z_) return Added::CannotRead;
  zip_source_t* src = zip_source_file(z_, file.c_str(), 0, -1);
  if (!src) return Added::CannotRead;
  const std::string entryName(name);
  const zip_int64_t at = zip_name_locate(z_, entryName.c_str(), ZIP_FL_NOCASE);
  const bool added = at >= 0 ? zip_file_replace(z_, static_cast<zip_uint64_t>(at), src, 0) == 0
                             : zip_file_add(z_, entryName.c_str(), src, ZIP_FL_ENC_GUESS) >= 0;
  if (added) return Added::Ok;
  zip_source_free(src);
  return Added::CannotAdd;
}

bool ZipFile::close() {
  if (!z_) return false;
  if (zip_close(z_) != 0) return false;
  z_ = nullptr;
  return true;
}

void ZipFile::discard() {
  if (z_) zip_discard(z_);
  z_ = nullptr;
}

}  // namespace orv::config

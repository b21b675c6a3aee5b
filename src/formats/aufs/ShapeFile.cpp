/*
 * Measures, reads and extends one file of raw bytes, in which a caller finds a shape again by its
 * offset and length. Both the read and the append take the size first: the read to bound the
 * range, the append to know where to cut back after a failed write. Nothing is kept between calls.
 */
#include "formats/aufs/ShapeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/Paths.h"
#include "platform/PlainFile.h"

namespace orv::formats::aufs {

namespace fs = std::filesystem;

std::optional<std::uintmax_t> shapeFileSize(const std::string& file) {
  std::error_code ec;
  const fs::path p = platform::hostPath(file);
  const fs::file_status st = fs::status(p, ec);
  // Tested before ec, since a missing path may set the error code as well; size 0 lets a first
  // append create the file.
  if (st.type() == fs::file_type::not_found) return 0;
  if (ec || !fs::is_regular_file(st)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(p, ec);
  if (ec) return std::nullopt;
  return size;
}

std::string readShapeBytes(const std::string& file, double offset, double length) {
  const std::optional<std::uintmax_t> size = shapeFileSize(file);
  // The negated comparisons also turn away NaN. In a file of 100 bytes, offset 90 with length 10
  // passes and length 11 does not.
  if (!size || !(offset >= 0) || !(length > 0) || offset + length > static_cast<double>(*size)) return {};
  const platform::PlainOpen opened = platform::openPlainFile(platform::hostPath(file), O_RDONLY);
  if (!opened.ok()) return {};
  std::string bytes(static_cast<std::size_t>(length), '\0');
  // A short read counts as a failure: the caller gets the whole range or nothing.
  const bool read = ::pread(opened.fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) ==
                    static_cast<ssize_t>(bytes.size());
  ::close(opened.fd);
  return read ? bytes : std::string();
}

bool appendShapeBytes(const std::string& file, const std::string& bytes) {
  const std::optional<std::uintmax_t> before = shapeFileSize(file);
  if (!before) return false;
  const fs::path p = platform::hostPath(file);
  const bool ok = platform::writePlainFile(p, bytes).error == 0;
  if (!ok) platform::cutPlainFile(p, *before);
  return ok;
}

}  // namespace orv::formats::aufs

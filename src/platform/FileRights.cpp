#include "platform/FileRights.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"

namespace orv::platform {

namespace {

std::string modeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

namespace {

// The name as it stands in the folder the walk reaches, as an open would.
bool statOfName(const std::filesystem::path& path, struct stat& st) {
  const int folder = openFolderOf(path);
  if (folder < 0) return false;
  const bool seen = ::fstatat(folder, path.filename().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  ::close(folder);
  return seen;
}

}  // namespace

std::optional<FileRights> rightsOf(const std::filesystem::path& path) {
  struct stat st {};
  if (!statOfName(path, st) || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileRights{static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

std::string rightsText(const std::filesystem::path& path) {
  struct stat st {};
  if (!statOfName(path, st)) return {};
  return modeText(st.st_mode) + ", owner " + userName(st.st_uid) + ", group " + groupName(st.st_gid);
}

RightsKept giveRights(int fd, const FileRights& rights, const std::filesystem::path& file) {
  RightsKept kept;
  struct stat now {};
  if (::fstat(fd, &now) != 0) return {false, false, false};
  if ((now.st_uid != rights.owner || now.st_gid != rights.group) &&
      ::fchown(fd, rights.owner, rights.group) != 0) {
    // Not allowed to give the file away: at least the group, where this
    // user is one of it.
    kept.owner = now.st_uid == rights.owner;
    kept.group = now.st_gid == rights.group || ::fchown(fd, static_cast<uid_t>(-1), rights.group) == 0;
  }
  // After the owner: a change of owner clears the set-id bits.
  kept.mode = ::fchmod(fd, rights.mode) == 0;
  const int why = errno;
  if (!kept.group || !kept.mode)
    runtimeLog(file.string() + " written anew without the rights it had (" + modeText(rights.mode) +
               ", group " + groupName(rights.group) + "): " +
               (kept.mode ? "this user is not of that group, so it has the group " + groupName(now.st_gid)
                          : std::string(std::strerror(why))));
  errno = why;
  return kept;
}

RightsKept keepRightsOf(int fd, const std::filesystem::path& old) {
  const std::optional<FileRights> rights = rightsOf(old);
  if (!rights) return {};
  return giveRights(fd, *rights, old);
}

bool keepRightsOf(const std::filesystem::path& fresh, const std::filesystem::path& old) {
  const std::optional<FileRights> rights = rightsOf(old);
  if (!rights) return true;
  const PlainOpen opened = openPlainFile(fresh, O_RDONLY);
  if (!opened.ok()) return opened.found.what == AtName::Nothing;
  const bool mode = giveRights(opened.fd, *rights, old).mode;
  ::close(opened.fd);
  return mode;
}

}  // namespace orv::platform

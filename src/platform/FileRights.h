#pragma once
// A file written anew in place of another (a table rewritten or packed, an
// index rebuilt, settings written back) takes the old file's rights, so the
// shop's other users still open it: a new file would get the writer's own
// owner and group and 0666 less the umask.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace orv::platform {

struct FileRights {
  mode_t mode = 0;  // permission bits (07777)
  uid_t owner = 0;
  gid_t group = 0;
};

// The rights of the plain file at path, as the name itself is (a link or
// anything else there has none to hand on).
std::optional<FileRights> rightsOf(const std::filesystem::path& path);

// The rights of the file at path in words for the log: "0660, owner anna,
// group shop"; empty where nothing can be looked at there.
std::string rightsText(const std::filesystem::path& path);

// What giveRights could keep.
struct RightsKept {
  bool mode = true;
  bool group = true;
  bool owner = true;  // only a process that may give files away (root) keeps another's
};

// The file open on fd given rights: group and owner as far as this process
// may set them (an ordinary user sets one of its own groups, root any owner),
// then the permission bits. A group this user is not in stays the one the
// file was made with; what was not kept goes to the log, naming file, and
// errno tells why the mode was not set.
RightsKept giveRights(int fd, const FileRights& rights, const std::filesystem::path& file);

// The new file on fd, about to take old's name, given old's rights; nothing
// changes where no plain file stands at old.
RightsKept keepRightsOf(int fd, const std::filesystem::path& old);

// The same for a new file reached by its name (opened without following a
// link there); true where nothing stands at fresh, false where something
// else than a plain file does or its mode was not set.
bool keepRightsOf(const std::filesystem::path& fresh, const std::filesystem::path& old);

}  // namespace orv::platform

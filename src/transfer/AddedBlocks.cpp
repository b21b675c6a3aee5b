#include "transfer/AddedBlocks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <sstream>
#include <utility>

#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "util/ArchiveSignature.h"

namespace orv::transfer {

namespace {

constexpr std::string_view kNoteEnd = ".sending";

bool writeAll(int fd, std::string_view bytes, std::size_t* put = nullptr) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (put) *put = done;
  return done == bytes.size();
}

std::string key(std::string_view number, std::string_view digest) {
  return std::string(number) + " " + std::string(digest);
}

}  // namespace

AddedBlocks::AddedBlocks(const std::filesystem::path& file, std::filesystem::path noteFolder)
    : file_(std::filesystem::absolute(file)), folder_(noteFolder.empty() ? "." : std::move(noteFolder)) {}

AddedBlocks::~AddedBlocks() {
  if (noteFd_ >= 0) ::close(noteFd_);
}

// The notes of other runs on this file: those of killed runs hold the
// blocks this run may find its own; a live run's hold other orders.
void AddedBlocks::readEarlier() {
  if (read_) return;
  read_ = true;
  const std::string lead = "." + file_.filename().string() + ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(lead) || !name.ends_with(kNoteEnd) || it->path() == note_) continue;
    const platform::PlainRead read = platform::readPlainFile(it->path(), 1 << 20);
    if (!read.bytes) continue;
    Earlier earlier{it->path(), {}, 0};
    std::istringstream lines(*read.bytes);
    std::string first;
    if (!std::getline(lines, first) || first != "file " + file_.string()) continue;  // another send file's
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string state, number, digest;
      Entry e;
      if (!(fields >> state >> number >> digest)) continue;  // a line cut by a kill
      e.state = state;
      if (state == "noted" || state == "written") {
        if (!(fields >> e.device >> e.inode >> e.offset >> e.length)) continue;
      }
      Entry& at = earlier.entries[key(number, digest)];
      if (state == "delivered" || state == "done") {
        if (at.state.empty()) continue;  // nothing noted before it
        at.state = state;
      } else if (at.state != "delivered" && at.state != "done") {
        at = e;
      }
    }
    for (const auto& [k, e] : earlier.entries)
      if (e.state != "done") ++earlier.open;
    if (!earlier.entries.empty()) earlier_.push_back(std::move(earlier));
  }
}

// Whether a block noted before its write went into the file: the file at
// the name is the one noted and holds the block's bytes at its offset.
bool AddedBlocks::stillThere(const Entry& e, std::string_view digest) const {
  const platform::PlainOpen opened = platform::openPlainFile(file_, O_RDONLY);
  if (!opened.ok()) return false;
  struct stat st {};
  std::string bytes(e.length, '\0');
  bool there = ::fstat(opened.fd, &st) == 0 && static_cast<std::uint64_t>(st.st_dev) == e.device &&
               static_cast<std::uint64_t>(st.st_ino) == e.inode &&
               static_cast<std::uint64_t>(st.st_size) >= e.offset + e.length;
  if (there)
    there = ::pread(opened.fd, bytes.data(), bytes.size(), static_cast<off_t>(e.offset)) ==
            static_cast<ssize_t>(bytes.size());
  ::close(opened.fd);
  return there && util::sha256Hex(bytes) == digest;
}

void AddedBlocks::closeEarlier(Earlier& earlier, const std::string& k) {
  Entry& e = earlier.entries[k];
  if (e.state == "done") return;
  e.state = "done";
  if (--earlier.open == 0) {
    platform::removeName(earlier.note);
    return;
  }
  // Added to as its run added to it; where another user's note refuses
  // it, the entry is in this run's note now anyway.
  const platform::PlainOpen opened = platform::openPlainFile(earlier.note, O_WRONLY | O_APPEND);
  if (!opened.ok()) return;
  writeAll(opened.fd, "done " + k + "\n");
  ::close(opened.fd);
}

bool AddedBlocks::note(const std::string& line) {
  if (noteFd_ < 0) {
    std::random_device rd;
    for (int attempt = 0; attempt < 20 && noteFd_ < 0; ++attempt) {
      char serial[16];
      std::snprintf(serial, sizeof serial, "%08x", static_cast<unsigned>(rd()));
      note_ = folder_ / ("." + file_.filename().string() + "." + std::to_string(::getpid()) + "-" + serial +
                         std::string(kNoteEnd));
      noteFd_ = platform::openWalkedFd(note_, O_WRONLY | O_CREAT | O_EXCL | O_APPEND, 0666, false);
      if (noteFd_ < 0 && errno != EEXIST) break;
    }
    if (noteFd_ < 0) return false;
    // Every user of the shop may close a killed run's entries, as with the outbox's lock files.
    ::fchmod(noteFd_, 0666);
    if (!writeAll(noteFd_, "file " + file_.string() + "\n")) return false;
  }
  return writeAll(noteFd_, line + "\n");
}

AddedBlocks::Before AddedBlocks::before(std::string_view number, std::string_view block) {
  readEarlier();
  const std::string digest = util::sha256Hex(block);
  const std::string k = key(number, digest);
  for (Earlier& earlier : earlier_) {
    const auto found = earlier.entries.find(k);
    if (found == earlier.entries.end() || found->second.state == "done") continue;
    const Entry e = found->second;
    // A block noted but not noted in went only where it stands.
    const bool there = stillThere(e, digest);
    const bool went = e.state != "noted" || there;
    Before was = Before::None;
    if (went) {
      // Taken over before the earlier note lets go of it.
      const std::string where = " " + std::to_string(e.device) + " " + std::to_string(e.inode) + " " +
                                std::to_string(e.offset) + " " + std::to_string(e.length);
      if (!note("written " + k + where)) return Before::None;
      own_[std::string(number)] = digest;
      was = there ? Before::There : Before::Taken;
      if (e.state == "delivered" && note("delivered " + k)) was = Before::Delivered;
    }
    closeEarlier(earlier, k);
    if (went) return was;
  }
  return Before::None;
}

int AddedBlocks::add(std::string_view number, std::string_view block) {
  platform::PlainOpen opened = platform::openPlainFile(file_, O_RDWR | O_APPEND);
  // A send file made anew is added to by every user the outbox lets write
  // there (a shop's group folder, a drop folder), whatever this user's
  // umask: each of them could remove it anyway, and in a folder whose files
  // only their owners remove it is the one way to add to it. It has those
  // rights before its name shows it, so a send cut short leaves none else.
  bool made = !opened.ok() && opened.found.error == ENOENT;
  if (made) {
    opened = platform::makePlainFileForTheFolder(file_, O_RDWR | O_APPEND);
    // Made by another sender meanwhile: added to.
    if (!opened.ok() && opened.found.error == EEXIST) {
      made = false;
      opened = platform::openPlainFile(file_, O_RDWR | O_APPEND);
    }
  }
  if (!opened.ok()) return opened.found.error ? opened.found.error : EIO;
  const std::string digest = util::sha256Hex(block);
  const std::string k = key(number, digest);
  struct stat st {};
  int error = ::fstat(opened.fd, &st) == 0 ? 0 : errno;
  const auto where = [&](std::uint64_t offset) {
    return " " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " + std::to_string(offset) +
           " " + std::to_string(block.size());
  };
  if (error == 0 && !note("noted " + k + where(static_cast<std::uint64_t>(st.st_size))))
    error = errno ? errno : EIO;
  if (error == 0 && step) step("block noted");
  // A file whose last line was cut (a killed writer of an earlier release)
  // gets a line end first: the block's head stands on a line of its own.
  char last = '\n';
  if (error == 0 && st.st_size > 0 && ::pread(opened.fd, &last, 1, st.st_size - 1) != 1) last = '\n';
  const std::string bytes = (last == '\n' ? std::string() : std::string("\r\n")) + std::string(block);
  std::size_t put = 0;
  if (error == 0 && !writeAll(opened.fd, bytes, &put)) {
    error = errno ? errno : EIO;
    // A part of the block (a full disk) is cut off only while it is the
    // file's end: a file the receiver emptied meanwhile is not grown.
    const off_t end = ::lseek(opened.fd, 0, SEEK_CUR);
    struct stat now {};
    if (put > 0 && end >= static_cast<off_t>(put) && ::fstat(opened.fd, &now) == 0 && now.st_size == end &&
        ::ftruncate(opened.fd, end - static_cast<off_t>(put)) != 0)
      platform::runtimeLog("Order transmission: the send file " + platform::programText(file_) +
                           " could not be cut back to its whole blocks");
  }
  if (error == 0) {
    const off_t end = ::lseek(opened.fd, 0, SEEK_CUR);
    const std::uint64_t offset = end >= 0 ? static_cast<std::uint64_t>(end) - block.size() : 0;
    own_[std::string(number)] = digest;
    if (!note("written " + k + where(offset)))
      platform::runtimeLog("Order transmission: the note of what this send added to " +
                           platform::programText(file_) + " could not be written");
  }
  // A file this write made and left empty goes again, while it is that file.
  struct stat now {
  }, named{};
  if (error != 0 && made && ::fstat(opened.fd, &now) == 0 && now.st_size == 0 &&
      ::lstat(file_.c_str(), &named) == 0 && named.st_dev == now.st_dev && named.st_ino == now.st_ino)
    platform::removeName(file_);
  if (::close(opened.fd) != 0 && error == 0) error = errno;
  if (error != 0) dropNoteWhenDone();  // nothing of this run went
  return error;
}

void AddedBlocks::dropNoteWhenDone() {
  if (!own_.empty() || noteFd_ < 0) return;
  ::close(noteFd_);
  noteFd_ = -1;
  platform::removeName(note_);
}

void AddedBlocks::delivered(std::string_view number) {
  const auto found = own_.find(std::string(number));
  if (found != own_.end()) note("delivered " + key(number, found->second));
}

void AddedBlocks::stamped(std::string_view number) {
  const auto found = own_.find(std::string(number));
  if (found == own_.end()) return;
  note("done " + key(number, found->second));
  own_.erase(found);
  dropNoteWhenDone();
}

}  // namespace orv::transfer

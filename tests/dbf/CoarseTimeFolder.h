#pragma once
// A folder on a file system whose file times are whole seconds: ext4 with
// 128-byte inodes (the layout of ext2, ext3 and older ext4), made in an
// image file and loop-mounted for the test. Where the machine does not
// allow that (not root, no mkfs.ext4, no loop device free within a while)
// reason() says why, and the test is skipped with it.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "dbf/HarbourProgram.h"
#include "support/TempDir.h"

namespace orv::test::dbf {

class CoarseTimeFolder {
 public:
  CoarseTimeFolder() {
    namespace fs = std::filesystem;
    const auto tool = [](std::initializer_list<const char*> paths) {
      for (const char* p : paths)
        if (::access(p, X_OK) == 0) return std::string(p);
      return std::string();
    };
    const std::string mkfs = tool({"/usr/sbin/mkfs.ext4", "/sbin/mkfs.ext4"});
    mount_ = tool({"/usr/bin/mount", "/bin/mount"});
    umount_ = tool({"/usr/bin/umount", "/bin/umount"});
    if (::geteuid() != 0) {
      reason_ = "a loop mount needs root";
      return;
    }
    if (mkfs.empty() || mount_.empty() || umount_.empty()) {
      reason_ = "mkfs.ext4, mount or umount is missing";
      return;
    }
    const fs::path image = base_ / "coarse.img";
    mnt_ = base_ / "mnt";
    fs::create_directories(mnt_);
    std::ofstream(image).close();
    fs::resize_file(image, 32u << 20);
    std::string said;
    if (runProgram({mkfs, "-q", "-F", "-I", "128", image.string()}, &said) != 0) {
      reason_ = "mkfs.ext4 -I 128 failed: " + said;
      return;
    }
    // Tests beside this one may hold the machine's few loop devices.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      said.clear();
      if (runProgram({mount_, "-o", "loop", image.string(), mnt_.string()}, &said) == 0) break;
      if (std::chrono::steady_clock::now() > until) {
        reason_ = "cannot loop-mount an ext4 image: " + said;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    mounted_ = true;
    std::ofstream(mnt_ / "probe") << "x";
    struct stat st {};
    if (::stat((mnt_ / "probe").c_str(), &st) != 0 || st.st_mtim.tv_nsec != 0)
      reason_ = "the file times of ext4 with 128-byte inodes are not whole seconds here";
    fs::remove(mnt_ / "probe");
  }
  ~CoarseTimeFolder() {
    std::string said;
    if (mounted_) runProgram({umount_, mnt_.string()}, &said);
  }
  CoarseTimeFolder(const CoarseTimeFolder&) = delete;
  CoarseTimeFolder& operator=(const CoarseTimeFolder&) = delete;

  bool usable() const { return reason_.empty(); }
  const std::string& reason() const { return reason_; }
  const std::filesystem::path& path() const { return mnt_; }

 private:
  TempDir base_;
  std::filesystem::path mnt_;
  std::string mount_, umount_, reason_;
  bool mounted_ = false;
};

}  // namespace orv::test::dbf

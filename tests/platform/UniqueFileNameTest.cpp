// A free name for a new file: anything at a name takes it, whatever it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/Paths.h"
#include "platform/UniqueFileName.h"
#include "support/TempDir.h"

namespace orv::platform {
namespace {

namespace fs = std::filesystem;

// Another user of a shared folder may have put a link, a FIFO or a folder
// at the first name: the next one is given, and what stands there stays.
TEST(UniqueFileName, WhateverStandsAtANameTakesIt) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& at, const fs::path& own)> place;
  };
  const Case cases[] = {
      {"a file", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "there"; }},
      {"a link to a file", [](const fs::path& at, const fs::path& own) { fs::create_symlink(own, at); }},
      {"a link to nothing", [](const fs::path& at, const fs::path&) { fs::create_symlink("gone", at); }},
      {"a FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }},
      {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::TempDir dir;
    test::ScopedCwd cwd(dir.path());
    fs::create_directory(dir / "shared");
    dir.write("own.txt", "own");
    k.place(dir / "shared" / "ATT.TMP", dir / "own.txt");
    EXPECT_EQ(uniqueFileName("shared\\", "ATT", ".TMP"), "shared\\ATT_1.TMP");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "shared" / "ATT_1.TMP")));
    EXPECT_EQ(test::fileText(dir / "own.txt"), "own");
  }
}

}  // namespace
}  // namespace orv::platform

// The program's writes into a folder others may write (settings written
// back, a file written whole, the send file and its hold) while another
// system user swaps a folder of the path for a link to the program user's
// own folder: nothing lands there and nothing there changes.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "config/IniFileIo.h"
#include "config/LogArchive.h"
#include "platform/AtomicWrite.h"
#include "platform/PlainFile.h"
#include "support/TempDir.h"
#include "transfer/SendFileHold.h"
#include "transfer/update/ProgramUpdate.h"
#include "util/ZipArchive.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kProgram = 4242, kOther = 4343;

std::map<std::string, std::string> contentOf(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out[e.path().filename().string()] = fileText(e.path());
  return out;
}

bool actAs(uid_t uid) { return ::setgroups(0, nullptr) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0; }

TEST(SwappedOutboxTest, AFolderSwappedForALinkByAnotherUserNeverTakesAWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as two system users needs root";
  const char* asked = std::getenv("ORV_SWAP_ROUNDS");
  const int rounds = asked != nullptr ? std::atoi(asked) : 500;
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  // The shop's data folder, which every user may write; the program
  // user's own folder beside it, holding files of the names it writes.
  const fs::path shared = dir.path() / "shared", out = shared / "OUT", away = dir.path() / "away";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all);
  fs::create_directory(away);
  for (const char* name : {"SETTINGS.INI", "SEND.VCA", ".SEND.VCA.lock", "WHOLE.TXT", "HELD.TXT", "A.LOG",
                           "LOG.ZIP", "PACK.ZIP", "PACK.ZIP.part", "X.TXT"})
    std::ofstream(away / name) << "private " << name << "\n";
  ASSERT_EQ(::chown(away.c_str(), kProgram, kProgram), 0);
  for (const auto& e : fs::directory_iterator(away))
    ASSERT_EQ(::chown(e.path().c_str(), kProgram, kProgram), 0);
  fs::permissions(away, fs::perms::owner_all);
  const auto before = contentOf(away);
  // An archive to unpack from a folder of the shop's alone, and a working
  // folder for the unpacking's notes.
  const fs::path seed = dir.path() / "seed", work = dir.path() / "work";
  fs::create_directory(seed);
  fs::create_directory(work);
  fs::permissions(work, fs::perms::all);
  std::ofstream(seed / "X.TXT") << "shop\n";
  {
    const ScopedCwd in(seed);
    ASSERT_TRUE(util::ZIPFILE(std::vector<std::string>{"X.TXT"}, "SEED.ZIP"));
  }

  struct Way {
    const char* what;
    std::function<bool()> act;  // true where it wrote
  };
  const Way ways[] = {
      {"settings written back",
       [&] {
         return config::editFileLocked(
             out / "SETTINGS.INI",
             [](std::string& bytes) {
               bytes = "[ORDER]\nSUPPLIER=QRS\n";
               return config::EditResult::Changed;
             },
             config::WriteWay::Replace, std::chrono::milliseconds(50));
       }},
      {"a file written whole", [&] { return !platform::writeFileAtomically(out / "WHOLE.TXT", "shop\n"); }},
      {"a held file put and removed",
       [&] {
         platform::HeldFile held;
         std::error_code ec;
         return held.put(out / "HELD.TXT", "shop\n", ec);
       }},
      {"the send file held, added to and let go",
       [&] {
         transfer::SendFileHold hold =
             transfer::SendFileHold::take(out / "SEND.VCA", std::chrono::milliseconds(0), "OUT\\SEND.VCA");
         const bool wrote =
             hold.held() && platform::writePlainFile(out / "SEND.VCA", "REQ=ORDER\n").error == 0;
         hold.release();
         return wrote;
       }},
      {"logs packed into their archive and removed",
       [&] {
         if (platform::writePlainFile(out / "A.LOG", "line\n", platform::Into::Anew).error != 0) return false;
         std::string error;
         const std::vector<fs::path> packed = config::packLogFiles(out / "LOG.ZIP", {out / "A.LOG"}, error);
         for (const fs::path& f : packed) platform::removeName(f);
         return !packed.empty();
       }},
      {"files packed into an archive",
       [&] {
         return platform::writePlainFile(out / "X.TXT", "shop\n", platform::Into::Whole).error == 0 &&
                util::ZIPFILE(std::vector<std::string>{(out / "X.TXT").string()},
                              (out / "PACK.ZIP").string());
       }},
      {"an archive unpacked",
       [&] {
         util::UNZIPFILE((seed / "SEED.ZIP").string(), out.string() + "/");
         const platform::PlainRead got = platform::readPlainFile(out / "X.TXT");
         return got.bytes && *got.bytes == "shop\n";
       }},
      {"a download copied whole into the shared folder",
       [&] {
         return transfer::update::copyWhole((seed / "SEED.ZIP").string(), (out / "PACK.ZIP").string());
       }},
      {"the send file removed",
       [&] {
         return platform::writePlainFile(out / "SEND.VCA", "x").error == 0 &&
                platform::removeName(out / "SEND.VCA") == 0;
       }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    fs::remove_all(out);
    fs::create_directory(out);
    fs::permissions(out, fs::perms::all);
    auto* stop = static_cast<std::atomic<bool>*>(::mmap(
        nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(stop, MAP_FAILED);
    new (stop) std::atomic<bool>(false);
    // The other user swaps the outbox for a link to the program user's
    // folder and back, again and again.
    const pid_t swapper = ::fork();
    if (swapper == 0) {
      if (!actAs(kOther)) ::_exit(9);
      const fs::path real = shared / "OUT.real", link = shared / "OUT.link";
      std::error_code ec;
      // Now and then the shop's folder stays in place a moment, so that a
      // loaded machine still gives the program some rounds that find it.
      for (long swaps = 1; !stop->load(); ++swaps) {
        fs::remove(link, ec);
        fs::create_directory_symlink(away, link, ec);
        fs::rename(out, real, ec);
        fs::rename(link, out, ec);
        std::this_thread::yield();
        fs::remove(out, ec);
        fs::rename(real, out, ec);
        if (swaps % 64 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ::_exit(0);
    }
    const pid_t program = ::fork();
    if (program == 0) {
      if (!actAs(kProgram) || ::chdir(work.c_str()) != 0) ::_exit(9);
      ::umask(022);
      int wrote = 0;
      // Some rounds find the shop's folder in place and write there.
      for (int r = 0; r < rounds || (wrote == 0 && r < 20 * rounds); ++r) wrote += w.act() ? 1 : 0;
      ::_exit(wrote > 0 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(program, &status, 0), program);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    stop->store(true);
    ASSERT_EQ(::waitpid(swapper, &status, 0), swapper);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ::munmap(stop, sizeof(std::atomic<bool>));
    EXPECT_EQ(contentOf(away), before) << "a write went through the link into the program user's folder";
    // Each way is judged on its own: the folder as it was for the next.
    for (const auto& e : fs::directory_iterator(away))
      if (!before.contains(e.path().filename().string())) fs::remove_all(e.path());
    for (const auto& [name, text] : before) std::ofstream(away / name, std::ios::trunc) << text;
  }
}

}  // namespace
}  // namespace orv::test

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Paths.h"
#include "platform/ProgramLauncher.h"
#include "support/RecordingLauncher.h"
#include "support/TempDir.h"

using namespace orv::platform;
using orv::test::TempDir;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const LaunchOptions kWait{true, {}};

struct CleanMappings {
  ~CleanMappings() {
    clearProgramMappings();
    setDesktopOpener({});
  }
};

}  // namespace

TEST(ProgramLauncher, WaitsAndReportsTheExitCode) {
  SystemLauncher launcher;
  EXPECT_EQ(launcher.run("/bin/true", {}, kWait).status, LaunchStatus::Finished);
  auto r = launcher.run("false", {}, kWait);  // found on the search path
  EXPECT_EQ(r.status, LaunchStatus::Finished);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_GT(r.processId, 0);
}

TEST(ProgramLauncher, ArgumentsArriveAsTheyStandWithoutAShell) {
  TempDir dir;
  dir.write("victim", "x");
  orv::test::ScopedCwd cwd(dir.path());
  SystemLauncher launcher;
  for (const char* arg : {"a b; rm victim", "$(rm victim)", "*", "`rm victim`", "x\" y", "", "-n"}) {
    auto r = launcher.run("/usr/bin/test", {arg, "=", arg}, kWait);
    EXPECT_EQ(r.exitCode, 0) << arg;
  }
  EXPECT_TRUE(fs::exists(dir / "victim"));
}

TEST(ProgramLauncher, MappedNamesBecomeLocalCommands) {
  CleanMappings clean;
  SystemLauncher launcher;
  mapProgram("Tavrosse.exe", {"/usr/bin/test", "-n"});  // fixed words go before the caller's
  EXPECT_EQ(launcher.run("TAVROSSE.EXE", {"price"}, kWait).exitCode, 0);
  EXPECT_EQ(launcher.run("tavrosse.exe", {""}, kWait).exitCode, 1);
  mapProgram("WHOLESALE\\GROSSMERE.EXE", {"true"});
  EXPECT_EQ(launcher.run("wholesale/grossmere.exe", {}, kWait).status, LaunchStatus::Finished);
  EXPECT_EQ(mappedProgram("Wholesale\\Grossmere.exe"), std::vector<std::string>{"true"});
}

TEST(ProgramLauncher, MissingProgramsAreNotInstalled) {
  CleanMappings clean;
  SystemLauncher launcher;
  auto r = launcher.run("Vistreme.exe", {}, kWait);
  EXPECT_EQ(r.status, LaunchStatus::NotInstalled);
  EXPECT_EQ(r.error, "Vistreme.exe is not installed");
  mapProgram("TeamViewerQS.exe", {"/opt/no/such/teamviewer"});
  EXPECT_EQ(launcher.run("TeamViewerQS.exe", {}).status, LaunchStatus::NotInstalled);
  EXPECT_EQ(launcher.run("PRICELIST\\sf62xml.exe", {}).status, LaunchStatus::NotInstalled);
}

TEST(ProgramLauncher, ProgramPathsAndWorkingFolder) {
  TempDir dir;
  fs::create_directories(dir / "Wholesale");
  fs::copy_file("/bin/true", dir / "Wholesale" / "GrossMere.exe");
  dir.write("work/marker", "");
  orv::test::ScopedCwd cwd(dir.path());
  SystemLauncher launcher;
  EXPECT_EQ(launcher.run("WHOLESALE\\GROSSMERE.EXE", {}, kWait).status, LaunchStatus::Finished);
  EXPECT_EQ(launcher.run("test", {"-e", "marker"}, {true, dir / "work"}).exitCode, 0);
  EXPECT_EQ(launcher.run("test", {"-e", "marker"}, kWait).exitCode, 1);
  EXPECT_EQ(launcher.run("true", {}, {true, dir / "no-such-folder"}).status, LaunchStatus::Failed);
}

// A file that lands in the working folder (a download, an unpacked archive)
// is never started by its bare name, not even through "." on the search path.
TEST(ProgramLauncher, BareNamesComeFromTheProgramFolderAndThePathOnly) {
  CleanMappings clean;
  TempDir dir;
  fs::copy_file("/bin/true", dir / "lurking.exe");
  orv::test::ScopedCwd cwd(dir.path());
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  SystemLauncher launcher;
  for (const std::string& path : {savedPath, ".:" + savedPath, ":" + savedPath, "bin:" + savedPath}) {
    SCOPED_TRACE(path);
    fs::create_directories(dir / "bin");
    fs::copy_file("/bin/true", dir / "bin" / "lurking.exe", fs::copy_options::overwrite_existing);
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(launcher.run("lurking.exe", {}, kWait).status, LaunchStatus::NotInstalled);
    EXPECT_EQ(launcher.run("true", {}, kWait).status, LaunchStatus::Finished);
  }
  ::setenv("PATH", savedPath.c_str(), 1);
  // The program's own folder is where its helpers lie.
  const fs::path own = programFolder() / ("orv-own-tool-" + std::to_string(::getpid()));
  fs::copy_file("/bin/true", own, fs::copy_options::overwrite_existing);
  EXPECT_EQ(launcher.run(own.filename().string(), {}, kWait).status, LaunchStatus::Finished);
  fs::remove(own);
  // A name with a folder stays a program path.
  EXPECT_EQ(launcher.run(".\\lurking.exe", {}, kWait).status, LaunchStatus::Finished);
}

TEST(ProgramLauncher, DetachedProgramsRunOnAndAreReaped) {
  SystemLauncher launcher;
  auto r = launcher.run("sleep", {"0.05"});
  ASSERT_EQ(r.status, LaunchStatus::Started);
  fs::path proc = "/proc/" + std::to_string(r.processId);
  for (int i = 0; i < 200 && fs::exists(proc); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(fs::exists(proc)) << "ended and was waited for, no zombie left";
}

TEST(ProgramLauncher, DocumentsAndAddressesGoToTheDesktopHandler) {
  CleanMappings clean;
  TempDir dir;
  dir.write("Doc/Manual.pdf", "%PDF");
  dir.write("Prog/placeholder", "");
  orv::test::ScopedCwd cwd(dir / "Prog");
  SystemLauncher launcher;

  // "test -f <argument>" stands in for the handler: it succeeds only when it
  // receives the document as an absolute, existing path.
  setDesktopOpener({"/usr/bin/test", "-f"});
  EXPECT_EQ(launcher.openDocument("..\\DOC\\MANUAL.PDF", kWait).exitCode, 0);
  auto missing = launcher.openDocument("..\\DOC\\-rf", kWait);
  EXPECT_EQ(missing.status, LaunchStatus::NotFound);

  setDesktopOpener({"/usr/bin/test", "-n"});
  for (const char* address : {"https://example.com/?a=1&b=2", "mailto:lab@example.com", "HTTP://x"})
    EXPECT_EQ(launcher.openDocument(address, kWait).exitCode, 0) << address;
  for (const char* address : {"javascript:alert(1)", "smb://server/share", "vbscript:x"})
    EXPECT_EQ(launcher.openDocument(address, kWait).status, LaunchStatus::Refused) << address;

  setDesktopOpener({"/no/such/opener"});
  EXPECT_EQ(launcher.openDocument("https://example.com").status, LaunchStatus::NotInstalled);
}

TEST(ProgramLauncher, SettingsCommandsSplitIntoWords) {
  EXPECT_EQ(splitCommandWords("wine  \"C:\\Program Files\\Tavrosse.exe\" -x"),
            (std::vector<std::string>{"wine", "C:\\Program Files\\Tavrosse.exe", "-x"}));
  EXPECT_EQ(splitCommandWords("a \"\" $HOME;b"), (std::vector<std::string>{"a", "", "$HOME;b"}));
  EXPECT_TRUE(splitCommandWords("   ").empty());
}

TEST(ProgramLauncher, TestsReplaceItWithARecorder) {
  orv::test::LaunchRecorder recorder;
  currentLauncher()->run("TeamViewerQS.exe", {"--id", "42"});
  LaunchResult refused;
  refused.status = LaunchStatus::NotInstalled;
  recorder->queueResult(refused);
  EXPECT_EQ(currentLauncher()->openDocument("MANUAL.PDF", kWait).status, LaunchStatus::NotInstalled);
  auto all = recorder->launches();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].program, "TeamViewerQS.exe");
  EXPECT_EQ(all[0].arguments, (std::vector<std::string>{"--id", "42"}));
  EXPECT_TRUE(all[1].document);
  EXPECT_TRUE(all[1].wait);
}

TEST(ProgramLauncher, BoundedWaitsEndAndDetachedProgramsGiveAnEndNotice) {
  SystemLauncher launcher;
  LaunchOptions bounded;
  bounded.wait = true;
  bounded.timeout = 200ms;
  const auto t0 = std::chrono::steady_clock::now();
  auto r = launcher.run("sleep", {"30"}, bounded);
  EXPECT_EQ(r.status, LaunchStatus::Failed);
  EXPECT_EQ(r.error, "sleep timed out");
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 10s);
  EXPECT_FALSE(fs::exists("/proc/" + std::to_string(r.processId))) << "stopped and waited for";

  std::atomic<bool> cancel{false};
  LaunchOptions cancelled;
  cancelled.wait = true;
  cancelled.cancel = &cancel;
  std::thread press([&] {
    std::this_thread::sleep_for(100ms);
    cancel = true;
  });
  r = launcher.run("sleep", {"30"}, cancelled);
  press.join();
  EXPECT_EQ(r.error, "sleep cancelled");

  // Within the bound the exit code comes as always.
  r = launcher.run("false", {}, bounded);
  EXPECT_EQ(r.status, LaunchStatus::Finished);
  EXPECT_EQ(r.exitCode, 1);

  std::atomic<int> ended{-5};
  LaunchOptions detached;
  detached.onEnd = [&](int code) { ended = code; };
  ASSERT_EQ(launcher.run("sh", {"-c", "exit 3"}, detached).status, LaunchStatus::Started);
  for (int i = 0; i < 300 && ended == -5; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(ended.load(), 3);
}

namespace {

// Whether the process runs (a zombie, which nobody may reap here, has ended).
bool runs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line) || line.rfind(')') == std::string::npos) return false;
  const char state = line[line.rfind(')') + 2];
  return state != 'Z' && state != 'X';
}

}  // namespace

// A program past its time is ended with everything it started, whether it
// or its helper ignores the ask to end, and the wait is over within the
// time and the grace; what it did stays known.
TEST(ProgramLauncher, AProgramPastItsTimeIsEndedWithItsWholeGroup) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string script;
    bool forced;
    int exitCode;
  };
  const std::vector<Case> cases = {
      {"ignores the ask, as its helper does", "trap '' TERM\nsleep 20 &\necho $! > helper.pid\nwait\n", true,
       128 + SIGKILL},
      {"ends when asked, its helper does not", "(trap '' TERM; sleep 20) &\necho $! > helper.pid\nsleep 20\n",
       true, 128 + SIGTERM},
      {"ends with 0 when asked, its helper is asked too",
       "trap 'exit 0' TERM\nsleep 20 &\necho $! > helper.pid\nwait\n", false, 0},
  };
  SystemLauncher launcher;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / "helper.pid");
    dir.write("prog.sh", "#!/bin/sh\ncd " + dir.path().string() + "\n" + c.script);
    fs::permissions(dir / "prog.sh", fs::perms::owner_all);
    LaunchOptions options;
    options.wait = true;
    options.timeout = 1s;  // room for the script to set itself up on a loaded machine
    options.grace = 700ms;
    const auto t0 = std::chrono::steady_clock::now();
    const LaunchResult r = launcher.run((dir / "prog.sh").string(), {}, options);
    const auto took = std::chrono::steady_clock::now() - t0;
    EXPECT_EQ(r.status, LaunchStatus::Failed);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.forced, c.forced);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_GE(took, 1s);
    EXPECT_LT(took, 1s + 700ms + 5s);  // the grace and room for a loaded machine
    const pid_t helper = std::atoi(dir.read("helper.pid").c_str());
    ASSERT_GT(helper, 0);
    EXPECT_FALSE(runs(helper)) << "what it started was ended too";
    EXPECT_FALSE(runs(r.processId));
  }
}

// A helper that left the program's group and was started without the mark
// is still ended through its parent chain, the program's, while that runs:
// whether it ends when asked or must be killed with the program.
TEST(ProgramLauncher, AHelperThatLeftTheGroupAndDroppedTheMarkIsEndedThroughItsParent) {
  TempDir dir;
  SystemLauncher launcher;
  for (const char* helper : {"sleep 20", "trap '' TERM; sleep 20 & wait"}) {
    SCOPED_TRACE(helper);
    fs::remove(dir / "helper.pid");
    dir.write("prog.sh", "#!/bin/sh\ncd " + dir.path().string() + "\nsetsid env -u ORV_STARTED_BY sh -c \"" +
                             helper + "\" &\necho $! > helper.pid\ntrap '' TERM\nsleep 20\n");
    fs::permissions(dir / "prog.sh", fs::perms::owner_all);
    LaunchOptions options;
    options.wait = true;
    options.timeout = 1s;
    options.grace = 500ms;
    const LaunchResult r = launcher.run((dir / "prog.sh").string(), {}, options);
    EXPECT_TRUE(r.timedOut);
    const pid_t pid = std::atoi(dir.read("helper.pid").c_str());
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 100 && runs(pid); ++i) std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(runs(pid)) << "the helper outside the group was left running";
  }
}

// A process an earlier run left behind carries the marks that run gave, the
// same process number with the launch counts among them; this run's stop
// leaves it alone.
TEST(ProgramLauncher, AProcessWithTheMarkOfAnEarlierRunOfTheSameNumberIsNotEnded) {
  std::vector<std::string> marks;
  for (int launch = 0; launch <= 2000; ++launch)
    marks.push_back("ORV_STARTED_BY=" + std::to_string(::getpid()) + "." + std::to_string(launch));
  const pid_t earlier = ::fork();
  ASSERT_GE(earlier, 0);
  if (earlier == 0) {
    ::setsid();
    std::vector<char*> envp;
    for (std::string& m : marks) envp.push_back(m.data());
    envp.push_back(nullptr);
    char sleepName[] = "sleep", seconds[] = "30";
    char* argv[] = {sleepName, seconds, nullptr};
    ::execve("/bin/sleep", argv, envp.data());
    ::_exit(127);
  }
  std::this_thread::sleep_for(100ms);
  SystemLauncher launcher;
  LaunchOptions options;
  options.wait = true;
  options.timeout = 200ms;
  options.grace = 200ms;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(launcher.run("sleep", {"30"}, options).timedOut);
  EXPECT_TRUE(runs(earlier)) << "a process of an earlier run was ended";
  ::kill(earlier, SIGKILL);
  ::waitpid(earlier, nullptr, 0);
}

// A helper that an earlier launch of this run left behind (it left the
// group and its parent ended) keeps that launch's mark; the stop of a
// later launch leaves it alone.
TEST(ProgramLauncher, AHelperALaunchBeforeLeftIsNotEndedByTheNextOnesStop) {
  TempDir dir;
  SystemLauncher launcher;
  dir.write("prog.sh", "#!/bin/sh\ncd " + dir.path().string() +
                           "\nsetsid sleep 30 </dev/null >/dev/null 2>&1 &\necho $! > left.pid\n");
  fs::permissions(dir / "prog.sh", fs::perms::owner_all);
  ASSERT_EQ(launcher.run((dir / "prog.sh").string(), {}, kWait).exitCode, 0);
  const pid_t left = std::atoi(dir.read("left.pid").c_str());
  ASSERT_GT(left, 0);
  ASSERT_TRUE(runs(left));
  LaunchOptions options;
  options.wait = true;
  options.timeout = 200ms;
  options.grace = 200ms;
  EXPECT_TRUE(launcher.run("sleep", {"30"}, options).timedOut);
  EXPECT_TRUE(runs(left)) << "the stop of a later launch ended what an earlier one left";
  ::kill(left, SIGKILL);
}

#include "platform/ProgramLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "platform/NoCase.h"
#include "platform/Paths.h"

extern char** environ;

namespace fs = std::filesystem;

namespace orv::platform {
namespace {

std::mutex mapMutex;
std::map<std::string, std::vector<std::string>>& programMap() {
  static std::map<std::string, std::vector<std::string>> m;
  return m;
}
std::vector<std::string>& opener() {
  static std::vector<std::string> o{"xdg-open"};
  return o;
}

std::string mapKey(std::string_view name) {
  std::string k = upperAscii(name);
  std::replace(k.begin(), k.end(), '\\', '/');
  return k;
}

bool isExecutableFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec) && access(p.c_str(), X_OK) == 0;
}

// A command word: a path when it holds a "/", else a name on the search path.
fs::path findExecutable(const std::string& word) {
  if (word.empty()) return {};
  if (word.find('/') != std::string::npos) return isExecutableFile(word) ? fs::path(word) : fs::path();
  const char* env = std::getenv("PATH");
  std::string path = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  for (;;) {
    size_t end = path.find(':', start);
    std::string dir = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A relative entry ("", ".") would be the working folder, where downloads land.
    if (!dir.empty() && dir.front() == '/' && isExecutableFile(fs::path(dir) / word))
      return fs::path(dir) / word;
    if (end == std::string::npos) return {};
    start = end + 1;
  }
}

// The full command for a program name, its first word an executable path;
// empty when the program is not installed.
std::vector<std::string> resolveCommand(std::string_view program) {
  std::vector<std::string> command = mappedProgram(program);
  if (!command.empty()) {
    fs::path exe = findExecutable(command[0]);
    if (exe.empty()) return {};
    command[0] = exe.string();
    return command;
  }
  std::string name(program);
  bool hasFolder = name.find('\\') != std::string::npos || name.find('/') != std::string::npos;
  if (hasFolder) {
    fs::path local = hostPath(name);
    return isExecutableFile(local) ? std::vector<std::string>{local.string()} : std::vector<std::string>{};
  }
  // A bare name is the program's own or an installed one: never a file that
  // happens to lie in the working folder.
  fs::path own = resolveIn(programFolder(), name);
  if (isExecutableFile(own)) return {own.string()};
  fs::path exe = findExecutable(name);
  if (exe.empty()) return {};
  return {exe.string()};
}

int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

void reapLater(pid_t pid, std::function<void(int)> onEnd) {
  // Nobody waits for a detached program; this keeps it from lingering as a
  // zombie once it ends.
  std::thread([pid, onEnd = std::move(onEnd)] {
    int status = 0;
    int rc;
    while ((rc = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (onEnd) onEnd(rc < 0 ? -1 : exitCodeOf(status));
  }).detach();
}

bool pastOrAt(std::chrono::steady_clock::time_point t) { return std::chrono::steady_clock::now() >= t; }
void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// Whether the program has ended, without reaping it: while its zombie
// stays, its number stays its group's and cannot pass to another process.
bool leaderEnded(pid_t pid) {
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) < 0) return errno != EINTR;
  return info.si_pid == pid;
}

// The mark a waited program and everything it starts carry in their
// environment: a process that leaves the program's group (setsid) and its
// parent (a double fork) still has it.
constexpr std::string_view kMarkName = "ORV_STARTED_BY=";

// Drawn afresh for each launch: a process an earlier run left behind (of a
// program that had the same process number) never carries this one's mark.
std::string newMark() {
  std::random_device seed;
  std::array<char, 40> bits{};
  std::snprintf(bits.data(), bits.size(), "%08x%08x%08x%08x", seed(), seed(), seed(), seed());
  return std::string(kMarkName) + std::to_string(::getpid()) + "-" + bits.data();
}

bool carriesMark(const fs::path& process, const std::string& mark) {
  std::ifstream in(process / "environ", std::ios::binary);
  for (std::string entry; std::getline(in, entry, '\0');)
    if (entry == mark) return true;
  return false;
}

// The processes, other than the program itself, that belong to what it
// started and still run (a zombie has ended): its group, every descendant
// of it, and every process that carries its mark.
std::vector<pid_t> startedBy(pid_t program, const std::string& mark) {
  struct Entry {
    pid_t parent = 0, group = 0;
    bool running = false;
  };
  std::map<pid_t, Entry> all;
  std::error_code ec;
  for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    std::ifstream in(it->path() / "stat");
    std::string line;
    if (!std::getline(in, line)) continue;  // ended meanwhile
    // "pid (name) state ppid pgrp ...": the name may hold blanks and ")".
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    long parent = 0, group = 0;
    if (!(rest >> state >> parent >> group)) continue;
    all[static_cast<pid_t>(std::stol(name))] = {static_cast<pid_t>(parent), static_cast<pid_t>(group),
                                                state != 'Z' && state != 'X'};
  }
  std::vector<pid_t> out;
  for (const auto& [pid, e] : all) {
    if (pid == program || !e.running) continue;
    bool ours = e.group == program;
    for (pid_t up = e.parent, steps = 0; !ours && up > 1 && ++steps < 4096;) {
      if (up == program) ours = true;
      const auto next = all.find(up);
      if (next == all.end() || next->second.parent == up) break;
      up = next->second.parent;
    }
    if (ours || (!mark.empty() && carriesMark(fs::path("/proc") / std::to_string(pid), mark)))
      out.push_back(pid);
  }
  return out;
}

// Sends the signal to the program's group and to each process of
// startedBy outside it.
void signalStarted(pid_t program, const std::string& mark, int signal) {
  // Looked up before the group is signalled: a descendant outside the group
  // without the mark is known by its parent chain only while that runs.
  const std::vector<pid_t> started = startedBy(program, mark);
  ::kill(-program, signal);
  for (const pid_t p : started) ::kill(p, signal);
}

// Ends what the program started: asks every process of it to end and
// kills, once the grace is over, what is left, again until nothing of it
// is left or a bounded wait ran out. The program is reaped last; one the
// kernel holds on (a disk that does not answer) is left to a reaper
// thread. False when it could not be reaped here.
bool endGroup(pid_t pid, const std::string& mark, int& status, bool& forced,
              std::chrono::milliseconds grace) {
  signalStarted(pid, mark, SIGTERM);
  auto end = std::chrono::steady_clock::now() + grace;
  bool lastKill = false;
  while (!(leaderEnded(pid) && startedBy(pid, mark).empty())) {
    if (pastOrAt(end)) {
      if (lastKill) break;
      lastKill = forced = true;
      end = std::chrono::steady_clock::now() + std::max(grace, std::chrono::milliseconds(1000));
    }
    // A process started meanwhile by one that is being killed is killed too.
    if (lastKill) signalStarted(pid, mark, SIGKILL);
    pause();
  }
  for (;;) {
    const pid_t rc = waitpid(pid, &status, WNOHANG);
    if (rc == pid) return true;
    if ((rc < 0 && errno != EINTR) || !leaderEnded(pid)) break;
  }
  forced = true;
  reapLater(pid, {});
  return false;
}

// The bounded wait: polls until the program ends, the time is up or a
// cancel comes; the last two end its group. 0: it ended, else the reason.
const char* waitBounded(pid_t pid, const std::string& mark, int& status, LaunchResult& result,
                        const LaunchOptions& options) {
  const auto end = std::chrono::steady_clock::now() + options.timeout;
  for (;;) {
    const pid_t rc = waitpid(pid, &status, WNOHANG);
    if (rc == pid) return nullptr;
    if (rc < 0 && errno != EINTR) return "lost";
    const bool cancelled =
        (options.cancel && options.cancel->load()) || (options.cancelled && options.cancelled());
    const bool late = options.timeout.count() > 0 && pastOrAt(end);
    if (cancelled || late) {
      result.exitCode = endGroup(pid, mark, status, result.forced, options.grace) ? exitCodeOf(status) : -1;
      return cancelled ? "cancelled" : "timed out";
    }
    pause();
  }
}

LaunchResult spawn(const std::vector<std::string>& command, const LaunchOptions& options,
                   std::string_view name) {
  LaunchResult result;
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const std::string& w : command) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!options.workingFolder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, reset;
  sigemptyset(&none);
  sigemptyset(&reset);
  for (int sig : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2})
    sigaddset(&reset, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &reset);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (!options.wait)
    flags |= POSIX_SPAWN_SETSID;  // outlives a closed terminal
  else
    flags |= POSIX_SPAWN_SETPGROUP;  // a group of its own (group 0: its own number), ended as one
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, flags);

  // A waited program's environment carries its mark, which whatever it
  // starts inherits.
  const std::string mark = options.wait ? newMark() : std::string();
  std::vector<char*> envp;
  for (char** e = environ; e && *e; ++e)
    if (std::string_view(*e).rfind(kMarkName, 0) != 0) envp.push_back(*e);
  if (!mark.empty()) envp.push_back(const_cast<char*>(mark.c_str()));
  envp.push_back(nullptr);

  pid_t pid = 0;
  int rc = posix_spawn(&pid, command[0].c_str(), &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    result.status =
        rc == ENOENT && options.workingFolder.empty() ? LaunchStatus::NotInstalled : LaunchStatus::Failed;
    result.error = std::string(name) + " could not be started: " + std::strerror(rc);
    return result;
  }
  result.processId = pid;
  if (!options.wait) {
    reapLater(pid, options.onEnd);
    result.status = LaunchStatus::Started;
    return result;
  }
  int status = 0;
  if (options.timeout.count() > 0 || options.cancel || options.cancelled) {
    if (const char* reason = waitBounded(pid, mark, status, result, options)) {
      result.error = std::string(name) + " " + reason;
      result.cancelled = std::string_view(reason) == "cancelled";
      result.timedOut = std::string_view(reason) == "timed out";
      return result;
    }
  } else
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) {
        result.error = std::string(name) + ": " + std::strerror(errno);
        return result;
      }
    }
  if (WIFEXITED(status)) {
    result.status = LaunchStatus::Finished;
    result.exitCode = WEXITSTATUS(status);
  } else {
    result.exitCode = 128 + WTERMSIG(status);
    result.error = std::string(name) + " ended by signal " + std::to_string(WTERMSIG(status));
  }
  return result;
}

// "scheme:..." with a scheme of two or more letters (one letter is a drive).
std::string addressScheme(std::string_view s) {
  size_t colon = s.find(':');
  if (colon == std::string_view::npos || colon < 2) return {};
  if (!std::isalpha(static_cast<unsigned char>(s[0]))) return {};
  for (char c : s.substr(0, colon))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
  std::string scheme(s.substr(0, colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

std::mutex launcherMutex;
std::shared_ptr<ProgramLauncher>& installed() {
  static std::shared_ptr<ProgramLauncher> l = std::make_shared<SystemLauncher>();
  return l;
}

std::shared_ptr<ProgramLauncher> exchange(std::shared_ptr<ProgramLauncher> l) {
  if (!l) l = std::make_shared<SystemLauncher>();
  std::lock_guard lock(launcherMutex);
  std::swap(installed(), l);
  return l;
}

}  // namespace

void SystemLauncher::stop(int processId, bool force) {
  // A program run without wait leads a session of its own, so its group
  // holds what it started too.
  if (processId > 0) ::kill(-processId, force ? SIGKILL : SIGTERM);
}

LaunchResult SystemLauncher::run(std::string_view program, const std::vector<std::string>& arguments,
                                 const LaunchOptions& options) {
  std::vector<std::string> command = resolveCommand(program);
  if (command.empty()) {
    LaunchResult r;
    r.status = LaunchStatus::NotInstalled;
    r.error = std::string(program) + " is not installed";
    return r;
  }
  command.insert(command.end(), arguments.begin(), arguments.end());
  return spawn(command, options, program);
}

LaunchResult SystemLauncher::openDocument(std::string_view target, const LaunchOptions& options) {
  LaunchResult r;
  std::string argument;
  std::string scheme = addressScheme(target);
  if (!scheme.empty()) {
    if (scheme != "http" && scheme != "https" && scheme != "ftp" && scheme != "mailto" && scheme != "file") {
      r.status = LaunchStatus::Refused;
      r.error = "addresses of the kind \"" + scheme + ":\" are not opened";
      return r;
    }
    argument = target;
  } else {
    std::error_code ec;
    fs::path doc = hostPath(target);
    if (target.empty() || !fs::exists(doc, ec)) {
      r.status = LaunchStatus::NotFound;
      r.error = std::string(target) + " not found";
      return r;
    }
    // Absolute, so that no document name can pass for an option.
    argument = fs::absolute(doc, ec).lexically_normal().string();
  }
  std::vector<std::string> command;
  {
    std::lock_guard lock(mapMutex);
    command = opener();
  }
  if (command.empty()) command = {"xdg-open"};
  std::string handler = command[0];
  command.erase(command.begin());
  command.push_back(argument);
  r = run(handler, command, options);
  if (r.status == LaunchStatus::NotInstalled) r.error = "no desktop handler for documents (" + handler + ")";
  return r;
}

void mapProgram(std::string_view programName, std::vector<std::string> command) {
  std::lock_guard lock(mapMutex);
  if (command.empty())
    programMap().erase(mapKey(programName));
  else
    programMap()[mapKey(programName)] = std::move(command);
}

void clearProgramMappings() {
  std::lock_guard lock(mapMutex);
  programMap().clear();
}

std::vector<std::string> mappedProgram(std::string_view programName) {
  std::lock_guard lock(mapMutex);
  auto it = programMap().find(mapKey(programName));
  return it != programMap().end() ? it->second : std::vector<std::string>{};
}

void setDesktopOpener(std::vector<std::string> command) {
  std::lock_guard lock(mapMutex);
  opener() = command.empty() ? std::vector<std::string>{"xdg-open"} : std::move(command);
}

std::vector<std::string> splitCommandWords(std::string_view command) {
  std::vector<std::string> words;
  std::string cur;
  bool inWord = false, quoted = false;
  for (char c : command) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) words.push_back(std::move(cur));
      cur.clear();
      inWord = false;
    } else {
      cur += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(cur));
  return words;
}

std::shared_ptr<ProgramLauncher> currentLauncher() {
  std::lock_guard lock(launcherMutex);
  return installed();
}

void installLauncher(std::shared_ptr<ProgramLauncher> launcher) { exchange(std::move(launcher)); }

ScopedLauncher::ScopedLauncher(std::shared_ptr<ProgramLauncher> launcher)
    : saved_(exchange(std::move(launcher))) {}
ScopedLauncher::~ScopedLauncher() { exchange(std::move(saved_)); }

}  // namespace orv::platform

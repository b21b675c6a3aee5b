#pragma once
// Helper programs of the tests (loopback servers, openssl): started without a
// shell, their output in a file, waited for with a limit.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orv::test {

// Starts a program (args[0] a full path) with its output and errors in out;
// the process id, or -1.
long spawnLogged(std::vector<std::string> args, const std::filesystem::path& out);
// Waits for a started program to end; false when it still runs at the limit.
bool waitGone(long pid, std::chrono::milliseconds limit);
// A started server's port: the first line of its output once it begins with
// a digit; empty when the program ended first or the limit ran out (Python
// starts slowly on a loaded machine). pid becomes -1 when it ended.
std::string waitForPortLine(long& pid, const std::filesystem::path& out,
                            std::chrono::milliseconds limit = std::chrono::seconds(30));

// A process running work, forked now; it exits with work's answer (99 when
// it threw).
long forkRunning(const std::function<int()>& work);
// The same as the system user uid (its own group of that number, no other
// groups, umask 022), as another user of a shared folder meets the program;
// 9 when it cannot become that user. Root only.
long forkRunningAs(unsigned uid, const std::function<int()>& work);
// The exit code of a process forked by forkRunning once it has ended, -1
// when it did not exit normally.
int exitCodeOf(long pid);

// Workstations of a test: work(i) for i = 0 .. n-1, each in a process of
// its own forked now, all at once; each exits with work's answer (99 when it
// threw). Their exit codes once all have ended, -1 for one that did not
// exit normally.
std::vector<int> runWorkstations(int n, const std::function<int(int)>& work);

// Stops the calling process (a test's child) until the test resumes it by
// its pid: first in a process group of its own, so that no SIGCONT to the
// group it came from (job control, or the kernel's to a group left without
// its parent, as copies of a test run side by side) resumes it early.
void stopHere();

}  // namespace orv::test

#pragma once
// Helper programs of the tests (loopback servers, openssl): started without a
// shell, their output in a file, waited for with a limit.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace orv::test {

// Starts a program (args[0] a full path) with its output and errors in out;
// the process id, or -1.
long spawnLogged(std::vector<std::string> args, const std::filesystem::path& out);
// Waits for a started program to end; false when it still runs at the limit.
bool waitGone(long pid, std::chrono::milliseconds limit);

}  // namespace orv::test

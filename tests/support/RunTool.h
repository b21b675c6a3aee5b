#pragma once
// Runs an outside tool (pdftotext, pdfinfo, pdftoppm ...) with an argument
// list, never through a shell, and returns what it wrote. Tests use it to
// read files with a program other than the one that wrote them.
#include <chrono>
#include <string>
#include <vector>

namespace orv::test {

struct ToolOutput {
  int exitCode = -1;  // 127: the tool is not installed; -1: killed at the deadline
  std::string out;
  std::string err;
  bool ok() const { return exitCode == 0; }
};

// The tool is found on the search path. A tool still running at the
// deadline is killed, so no test hangs on it.
ToolOutput runTool(const std::string& tool, const std::vector<std::string>& arguments,
                   std::chrono::milliseconds deadline = std::chrono::seconds(30));

}  // namespace orv::test

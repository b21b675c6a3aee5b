// The outside-tool runner of tests/support, through which print tests read
// their PDF files.
#include <gtest/gtest.h>

#include "support/RunTool.h"

using namespace orv::test;

// No shell stands between the test and the tool, so a blank, a dollar sign, a star and quotes
// arrive as typed. printf repeats its format for each further argument, which ends each of the
// four with a bar.
TEST(RunTool, ArgumentsReachTheToolUnparsed) {
  const ToolOutput out = runTool("printf", {"%s|", "a b", "$HOME", "*", "'q'"});
  EXPECT_EQ(out.exitCode, 0);
  EXPECT_EQ(out.out, "a b|$HOME|*|'q'|");
}

TEST(RunTool, ExitCodeErrorOutputMissingToolAndDeadline) {
  const ToolOutput failed = runTool("ls", {"/no/such/folder"});
  EXPECT_NE(failed.exitCode, 0);
  EXPECT_FALSE(failed.err.empty());
  EXPECT_TRUE(failed.out.empty());

  EXPECT_EQ(runTool("orv-no-such-tool", {}).exitCode, 127);

  // The sleep would last 30 seconds; the 200 millisecond deadline ends it, and -1 sets that apart
  // from a tool's own exit code.
  const ToolOutput stuck = runTool("sleep", {"30"}, std::chrono::milliseconds(200));
  EXPECT_EQ(stuck.exitCode, -1);
  EXPECT_FALSE(stuck.ok());
}

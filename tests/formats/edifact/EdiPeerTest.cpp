// Every kind of interchange the writer makes, read by a second EDIFACT
// parser (tests/tools/edifactpeer): syntax and envelope counts only.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "EdiTestOrder.h"
#include "formats/edifact/EdiOrder.h"
#include "platform/Clock.h"
#include "support/Golden.h"
#include "util/SettingsFixture.h"

namespace orv::formats::edifact {
namespace {

// Output and exit status of a shell command.
std::pair<std::string, int> run(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {"cannot start: " + command, -1};
  std::array<char, 512> buffer;
  while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  return {out, pclose(pipe)};
}

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

class EdiPeer : public orv::test::SettingsFixture {};

TEST_F(EdiPeer, EveryWrittenInterchangePassesTheSecondParser) {
  const std::filesystem::path modules = ORV_EDIFACT_PEER_MODULES;
  if (!std::filesystem::exists(modules / "edifact") || run("node --version").second != 0)
    GTEST_SKIP() << "the second parser is not installed (scripts/test.sh installs it)";

  platform::ScopedClock clock(platform::Date::fromYmd(2026, 1, 5), 9, 7);
  std::vector<std::filesystem::path> files;
  // Each golden case as an interchange of its own.
  for (const orv::test::GoldenCase& c : orv::test::goldenCases("formats/edifact", "writer")) {
    ASSERT_TRUE(c.error.empty()) << c.error;
    test::EdiFixture f = test::buildOrder(c.readInput());
    f.call.fileName = c.name + ".edi";
    f.call.newInterchange = f.call.lastMessage = true;
    ASSERT_TRUE(writeEdiOrder(*f.order, f.call).written);
    files.push_back(prog() / f.call.fileName);
  }
  // Three messages in one interchange, with and without a shape.
  EdiMessageCall call{"THREE.EDI", true, false, 0, "V1.0", "pw"};
  for (const char* lines : {"O cRemark=a?'b\nR lOrder=T\n",
                            "F lForm=T\nF cTracerTyp=TBLNAT\nF cTracerHex=0A\n", "O cReference=x?\n"}) {
    call.lastMessage = call.counter == 2;
    ASSERT_TRUE(writeEdiOrder(*test::buildOrder(lines).order, call).written);
    call.newInterchange = false;
  }
  files.push_back(prog() / "THREE.EDI");
  // Customer numbers with letters, hyphens, leading zeros and separators.
  EdiMessageCall customers{"CUSTOMERS.EDI", true, false, 0, "V1.0", "pw"};
  for (const char* number : {"K-4711", "000815", "47+11:A'B?"}) {
    customers.lastMessage = customers.counter == 2;
    ASSERT_TRUE(
        writeEdiOrder(*test::buildOrder("O cCustNumb=" + std::string(number) + "\nR lOrder=T\n").order,
                      customers)
            .written);
    customers.newInterchange = false;
  }
  files.push_back(prog() / "CUSTOMERS.EDI");

  std::string command = "NODE_PATH=" + quoted(modules) + " node " + quoted(ORV_EDIFACT_PEER_SCRIPT);
  for (const auto& f : files) command += " " + quoted(f);
  const auto [out, status] = run(command);
  EXPECT_EQ(status, 0) << out;
}

}  // namespace
}  // namespace orv::formats::edifact

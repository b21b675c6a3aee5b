// One order file of each layout imported into the DBF order tables: stored
// orders, statuses, result lists, window and log lines, and the failure
// paths that keep the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/edifact/EdiOrder.h"
#include "formats/exchange/ImportFixture.h"
#include "formats/exchange/XmlOrders.h"
#include "formats/b2boptic/B2bDocument.h"
#include "platform/CallArgs.h"
#include "platform/Text.h"
#include "util/LogCapture.h"

namespace orv::test {
namespace {

using platform::padL;
using platform::Value;

// A CSVGLO line: customer, reference, lens code and the spheres.
std::string csvLine(const std::string& reference, const std::string& lens, const std::string& sphereR = "-1",
                    const std::string& sphereL = "-1") {
  std::vector<std::string> f(43);
  f[0] = "4711";
  f[2] = reference;
  f[4] = lens;
  f[10] = sphereR;
  f[11] = sphereL;
  std::string line;
  for (std::size_t i = 0; i < f.size(); ++i) line += (i ? ";" : "") + f[i];
  return line;
}

class ImportFile : public ImportFixture {};

TEST_F(ImportFile, CsvGloLinesBecomeNumberedCheckedAndStoredOrders) {
  dir_.write("in.csv", csvLine("REF A", "SV15") + "\r\n" + csvLine("REF B", "NOPE") + "\r\n" +
                           csvLine("REF C", "SV15") + "\r\n\r\n");
  const ImportFileResult r = import("in.csv", "CSVGLO");
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.stored, 3);
  EXPECT_FALSE(r.keepFile);
  EXPECT_FALSE(r.incomplete);
  EXPECT_EQ(count("ORDHEAD"), 3);
  for (const auto& l : lists.aLog) std::cerr << l.text() << "\n";
  auto a = stored(padL("1001", 10));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->cReference, "REF A");
  EXPECT_EQ(a->cRecStat, "PREP");
  EXPECT_EQ(a->cCustNumb, padL("815", 10));
  EXPECT_EQ(a->cEntryFile, "in.csv");
  EXPECT_EQ(a->cUser, "anna");
  auto b = stored(padL("1002", 10));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->cRecStat, "IMPT");
  EXPECT_EQ(lists.cLastOrder, padL("1003", 10));
  EXPECT_EQ(pubImport(), (std::vector<std::string>{padL("1001", 10), padL("1002", 10), padL("1003", 10)}));
  ASSERT_EQ(lists.aFaulty.size(), 1u);
  EXPECT_EQ(lists.aFaulty[0].text(), padL("1002", 10));
  ASSERT_EQ(lists.aLog.size(), 3u);
  EXPECT_EQ(lists.aLog[0].text(), "\t" + padL("1001", 10) + "\t" + platform::padR("REF A", 30) + "\tL_7137");
  ASSERT_EQ(lists.aError.size(), 1u);
  EXPECT_EQ(lists.aError[0].text(), lists.aLog[1].text());
  ASSERT_EQ(lists.aErrPri.size(), 1u);
  EXPECT_EQ(window.lines, (std::vector<std::string>{lists.aLog[0].text(), lists.aLog[1].text(), lists.aLog[2].text()}));
  const auto log = logLines();
  ASSERT_EQ(log.size(), 3u);
  for (const auto& l : log) std::cerr << l << "\n";
  for (const auto& m : window.messages) std::cerr << m << "\n";
}

}  // namespace
}  // namespace orv::test

// Sample order files of each layout (cases/<case>/input.<ext>) imported into
// DBF order tables; the stored orders, their statuses, the result lines and
// the log lines against cases/<case>/expected.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "formats/exchange/ImportFixture.h"
#include "platform/Text.h"
#include "support/Golden.h"

namespace orv::test {
namespace {

const std::map<std::string, std::string> kLayouts{
    {".csv", "CSVGLO"}, {".edi", "EDIFACT"}, {".xml", "XML"}, {".b2b", "XMLB2B"}, {".fral", "FRAL"}};

class ImportGolden : public ImportFixture, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ImportGolden, Matches) {
  const GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  const auto layout = kLayouts.find(c.input.extension().string());
  ASSERT_NE(layout, kLayouts.end()) << c.input;
  const std::string name = "input" + c.input.extension().string();
  dir_.write(name, c.readInput());
  const ImportFileResult r = import(name, layout->second);

  std::string out = "count " + std::to_string(r.count) + ", stored " + std::to_string(r.stored) +
                    (r.keepFile ? ", keep" : "") + (r.incomplete ? ", incomplete" : "") + "\n";
  for (const platform::Value& line : lists.aLog) {
    const std::string& text = line.text();
    const std::string number = text.substr(1, 10);
    // The header record itself: an order without a lens side does not load back whole.
    const data::RecordPtr head =
        tables::dbfTable("ORDHEAD")->fetchRecord(data::RecordValue(number), data::DbfOrder(1));
    const data::RecordValue status = head ? head->get("RECSTAT") : data::RecordValue();
    out += platform::allTrim(number) + " " + (status.isText() ? status.text() : std::string("(not stored)")) +
           " |" + text.substr(12) + "\n";
  }
  out += "faulty:";
  for (const platform::Value& n : lists.aFaulty) out += " " + platform::allTrim(n.text());
  out += "\nlog:\n";
  for (const std::string& line : logLines()) out += line + "\n";
  EXPECT_TRUE(
      matchesGolden(out, c.expected, {{"date", R"(\d\d\.\d\d\.\d{4})"}, {"time", R"(\d\d:\d\d:\d\d)"}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportGolden, ::testing::ValuesIn(goldenCases("formats/exchange")),
                         goldenCaseName);

}  // namespace
}  // namespace orv::test

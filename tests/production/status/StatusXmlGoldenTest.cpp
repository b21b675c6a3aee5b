// The b2bOpticInfo status export against stored documents: each case's
// input is a status string (the list), its expected file the document. Every
// document must also pass xmllint and be valid UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "production/status/Status_Multi.h"
#include "support/Golden.h"
#include "support/RunTool.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class StatusXmlGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(StatusXmlGolden, Matches) {
  const GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  TempDir work;
  ScopedCwd cwd(work.path());
  for (const char* f : {"Stat_en.ini", "Stat_de.ini"})
    fs::copy_file(fs::path(ORV_STATUS_FILES) / f, work / f);
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  pub().oLang = std::make_shared<config::VQ_Language>();
  pub().oLang->cLang = "de";
  production::Status_Multi list;
  list.read_Status_String(c.readInput());
  const std::string doc = list.write_Status_XMLB2B("STATUS.XML");
  pub().oLang.reset();
  pub().oLensIni.reset();
  EXPECT_TRUE(matchesGolden(doc, c.expected));
  const ToolOutput lint = runTool("xmllint", {"--noout", "--nonet", (work / "STATUS.XML").string()});
  EXPECT_TRUE(lint.ok()) << lint.err;
  const ToolOutput utf8 = runTool("iconv", {"-f", "UTF-8", "-t", "UTF-8", (work / "STATUS.XML").string()});
  EXPECT_TRUE(utf8.ok()) << utf8.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusXmlGolden, ::testing::ValuesIn(goldenCases("production", "b2b")),
                         goldenCaseName);

}  // namespace
}  // namespace orv::test

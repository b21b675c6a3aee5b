// The Lunmark status document and the three delimited layouts against stored
// files. An input's first line holds the options ("layout=lunmark|csv|csvnew|
// prodcsv", "edition=" the list's edition, "type=" TYPE of MEROVANT.INI,
// "sep=", "swap=1"), each further line one event as tab-separated
// field=value pairs (dates as yyyymmdd). Every Lunmark document must also
// pass xmllint and be valid UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/EvalError.h"
#include "platform/runtime/Object.h"
#include "production/status/Status_Multi.h"
#include "support/Golden.h"
#include "support/RunTool.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

using production::Status_Single;

std::vector<std::string> split(const std::string& s, char c) {
  std::vector<std::string> out;
  std::string piece;
  std::istringstream in(s);
  while (std::getline(in, piece, c)) out.push_back(piece);
  return out;
}

void setField(Status_Single& e, const std::string& name, const std::string& value) {
  static const std::map<std::string, std::string Status_Single::*> texts{
      {"cOrdNumb", &Status_Single::cOrdNumb},     {"cCustNumb", &Status_Single::cCustNumb},
      {"cReference", &Status_Single::cReference}, {"cReference1", &Status_Single::cReference1},
      {"cSide", &Status_Single::cSide},           {"cSendTime", &Status_Single::cSendTime},
      {"cStatus", &Status_Single::cStatus},       {"cStatText", &Status_Single::cStatText},
      {"cStatTime", &Status_Single::cStatTime},   {"cStatUser", &Status_Single::cStatUser},
      {"cStatType", &Status_Single::cStatType},   {"cOrdNumbX", &Status_Single::cOrdNumbX},
      {"cOrdNumbH", &Status_Single::cOrdNumbH},   {"cDevice", &Status_Single::cDevice},
      {"cInfo1", &Status_Single::cInfo1},         {"cInfo2", &Status_Single::cInfo2},
      {"cControl", &Status_Single::cControl},     {"cStatReason", &Status_Single::cStatReason}};
  static const std::map<std::string, platform::Date Status_Single::*> dates{
      {"dSendDate", &Status_Single::dSendDate},
      {"dStatDate", &Status_Single::dStatDate},
      {"dDelvDate", &Status_Single::dDelvDate}};
  if (auto t = texts.find(name); t != texts.end())
    e.*(t->second) = value;
  else if (auto d = dates.find(name); d != dates.end())
    e.*(d->second) = platform::Date::fromDtos(value);
  else
    ADD_FAILURE() << "unknown field " << name;
}

class StatusExportGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(StatusExportGolden, Matches) {
  const GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  TempDir work;
  ScopedCwd cwd(work.path());
  std::vector<std::string> lines = split(c.readInput(), '\n');
  ASSERT_FALSE(lines.empty());
  std::map<std::string, std::string> options;
  for (const std::string& o : split(lines[0], ' '))
    if (auto eq = o.find('='); eq != std::string::npos) options[o.substr(0, eq)] = o.substr(eq + 1);
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  pub().oLensIni->SetString("CONFIGURATION", "TYPE", options["type"]);
  production::Status_Multi list;
  list.clear();
  list.cProgType = options["edition"];
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    auto e = std::make_shared<Status_Single>();
    e->clear();
    for (const std::string& pair : split(lines[i], '\t'))
      if (auto eq = pair.find('='); eq != std::string::npos)
        setField(*e, pair.substr(0, eq), pair.substr(eq + 1));
    list.aStatus->push_back(platform::Value(e));
  }
  const std::string sep = options.count("sep") ? options["sep"] : ";";
  const bool swap = options["swap"] == "1";
  const std::string layout = options["layout"];
  std::string out;
  if (layout == "lunmark")
    out = list.write_Status_Lunmark("STATUS.XML");
  else if (layout == "csv")
    out = list.write_Status_CSV();
  else if (layout == "csvnew")
    out = list.write_Status_CSV_new(sep, swap);
  else if (layout == "prodcsv")
    out = list.write_ProdStatus_CSV(sep, swap);
  else
    FAIL() << "unknown layout " << layout;
  pub().oLensIni.reset();
  EXPECT_TRUE(matchesGolden(out, c.expected));
  if (layout == "lunmark") {
    const ToolOutput lint = runTool("xmllint", {"--noout", "--nonet", (work / "STATUS.XML").string()});
    EXPECT_TRUE(lint.ok()) << lint.err;
    const ToolOutput utf8 = runTool("iconv", {"-f", "UTF-8", "-t", "UTF-8", (work / "STATUS.XML").string()});
    EXPECT_TRUE(utf8.ok()) << utf8.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusExportGolden, ::testing::ValuesIn(goldenCases("production", "exports")),
                         goldenCaseName);

TEST(StatusExports, AnEmptyListWritesNoDocumentAndOnlyTheZakHeader) {
  TempDir work;
  ScopedCwd cwd(work.path());
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  production::Status_Multi list;
  list.clear();
  list.cProgType = "KWE";
  EXPECT_EQ(list.write_Status_Lunmark("STATUS.XML"), "");
  EXPECT_FALSE(std::filesystem::exists(work / "STATUS.XML"));
  EXPECT_EQ(list.write_Status_CSV(), "");
  EXPECT_EQ(list.write_Status_CSV_new(), "");
  EXPECT_EQ(list.write_ProdStatus_CSV(), "");
  // The edition is read afresh at each call.
  pub().oLensIni->SetString("CONFIGURATION", "TYPE", "ZAK");
  EXPECT_EQ(list.write_Status_CSV(),
            "OrdNumbH,CustNumb,Reference,EID,Status,Status date time,Status text,Delivery date\r\n");
  pub().oLensIni.reset();
}

TEST(StatusExports, TheExportsAndQueriesAreCalledByName) {
  production::registerStatusQueryMethods();
  auto list = std::make_shared<production::Status_Multi>();
  list->clear();
  auto e = std::make_shared<Status_Single>();
  e->clear();
  e->cStatus = "S,1";
  e->cOrdNumbH = "H";
  e->cOrdNumbX = "X";
  list->aStatus->push_back(platform::Value(e));
  const platform::Value self(list);
  const platform::EvalResult csv =
      platform::callMethod(self, "write_Status_CSV_new", {platform::Value(","), platform::Value(true)});
  ASSERT_TRUE(csv.ok()) << csv.error;
  EXPECT_EQ(csv.value.text(), "\"S,1\",,,X,,,,,,,,H,,,,,,,,,,\r\n");
  const platform::EvalResult prod = platform::callMethod(self, "write_ProdStatus_CSV");
  ASSERT_TRUE(prod.ok()) << prod.error;
  EXPECT_EQ(prod.value.text(), "S,1;;;H;B;;;;;;;;;;;;;\r\n");
  // The outside lab's status without its tables: an empty list.
  TempDir work;
  ScopedCwd cwd(work.path());
  const platform::EvalResult ow =
      platform::callMethod(self, "getStatus_OW", {platform::Value("123"), platform::Value("KWE")});
  ASSERT_TRUE(ow.ok()) << ow.error;
  EXPECT_TRUE(ow.value.isArray() && ow.value.array()->empty());
}

}  // namespace
}  // namespace orv::test

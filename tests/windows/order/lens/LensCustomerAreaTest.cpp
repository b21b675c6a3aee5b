// The lens page's customer area by customer mode and storage, the key
// search of the two search fields, and the captions of the cut-to-order,
// hard, UV and clean options taken from the settings.
#include <gtest/gtest.h>

#include "LensPhasesFixture.h"
#include "order/Customer.h"
#include "platform/CodePage.h"
#include "ui/Settings.h"

namespace orv::windows::order {
namespace {

using test::expectLooks;
using test::LensEnv;
using test::Want;

std::string ini(const std::string& access, const std::string& mode, const std::string& extra = "") {
  return "[MEROVANT]\r\nDATAACCESS=" + access + "\r\nMODE=" + mode + "\r\n" + extra;
}

TEST(LensCustomerArea, ByCustomerModeAndStorage) {
  struct Case {
    const char* what;
    std::string ini;
    bool customer;
    std::vector<Want> wants;
  };
  const std::vector<Case> cases = {
      {"customer mode, DBF: the number row at 588, the name below",
       ini("DBASE", "CUSTOMER"),
       true,
       {{"CustNumb", true, true, ui::Pos{282, 588}},
        {"cNummer", true, {}, ui::Pos{178, 588}},
        {"cName", true, {}, ui::Pos{178, 564}},
        {"StCustName", true, {}, ui::Pos{282, 564}},
        {"StCustNumb", false},
        {"CustNumbS", false, false},
        {"CustName", false, false},
        {"PBCustList", true}}},
      {"customer mode, SQL: the search fields, and the captions where the supplier layout puts them",
       ini("SQL", "CUSTOMER"),
       true,
       {{"CustNumb", false, {}, ui::Pos{282, 564}},
        {"cNummer", {}, {}, ui::Pos{178, 616}},
        {"StCustName", {}, {}, ui::Pos{172, 548}},
        {"StCustNumb", false},
        {"CustNumbS", true, true},
        {"CustName", true, true},
        {"PBCustList", true}}},
      {"own customer: number and name trimmed from USER.INI",
       ini("DBASE", "SHOP"),
       false,
       {{"StCustNumb", true, {}, {}, {}, "4711"},
        {"StCustName", true, {}, {}, {}, "Optik Ann"},
        {"CustNumb", false, false},
        {"CustNumbS", false, false},
        {"CustName", false, false},
        {"PBCustList", false}}},
      {"MODE absent",
       "[MEROVANT]\r\nDATAACCESS=DBASE\r\n",
       false,
       {{"CustNumb", false, false}, {"PBCustList", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LensEnv env(c.ini, "[CUSTOMER]\r\nNUMBER=  4711 \r\nNAME= Optik Ann  \r\n");
    auto& p = env.page();
    EXPECT_EQ(p.oCustomer != nullptr, c.customer);
    // The search button's one action, for a click and for Enter alike.
    EXPECT_EQ(static_cast<bool>(p.PBCustList->bBlock), c.customer);
    expectLooks(p, c.wants);
  }
}

TEST(LensCustomerArea, KeySearchOfBothSearchFields) {
  for (const char* mode : {"CUSTOMER", "SHOP"})
    for (const bool keySearch : {false, true}) {
      SCOPED_TRACE(std::string(mode) + (keySearch ? " KEYSEARCH" : ""));
      LensEnv env(ini("SQL", mode, keySearch ? "[SELECTION]\r\nKEYSEARCH=YES\r\n" : ""));
      auto& p = env.page();
      EXPECT_EQ(p.CustNumbS->lKeySearch, keySearch);
      EXPECT_EQ(p.CustName->lKeySearch, keySearch);
    }
}

TEST(LensOptionCaptions, TextKeysAndTextNumbers) {
  const std::string ansi = "Dicke \xE9";
  LensEnv env(ini("DBASE", "SHOP",
                  "[PRODUCT]\r\nTEXT_CTO=" + ansi + "\r\nTEXT_UV=UV\r\nLANG_UV=0\r\nLANG_HARD=34\r\n" +
                      "TEXT_CLEAN=Clean\r\nLANG_CLEAN=34\r\n"));
  auto& p = env.page();
  expectLooks(p, {{"cCTOR", {}, {}, {}, {}, platform::ansiToOem(ansi)},
                  {"cCTOL", {}, {}, {}, {}, platform::ansiToOem(ansi)},
                  {"cUV1", {}, {}, {}, {}, {}, 0},
                  {"cUV2", {}, {}, {}, {}, {}, 0},
                  {"cHart1", {}, {}, {}, {}, {}, 19},  // no text key: the layout's caption
                  {"cHart2", {}, {}, {}, {}, {}, 19},
                  {"cClean1", {}, {}, {}, {}, {}, 34},
                  {"cClean2", {}, {}, {}, {}, {}, 34}});
}

TEST(LensOptionCaptions, AGarbledTextNumberGivesTextZeroAndALogLine) {
  LensEnv env(ini("DBASE", "SHOP", "[PRODUCT]\r\nTEXT_HARD=Hart\r\nLANG_HARD=abc\r\n"));
  auto& p = env.page();
  expectLooks(p, {{"cHart1", {}, {}, {}, {}, {}, 0}, {"cHart2", {}, {}, {}, {}, {}, 0}});
  EXPECT_EQ(env.logged("LANG_HARD is no text number"), 1);
}

}  // namespace
}  // namespace orv::windows::order

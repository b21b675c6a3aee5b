/*
 * Gives the retail tests a fixture with open price tables, layered settings files and helpers that
 * add rows and read fields back. SetUp builds in a fixed order: the folder, MEROVANT.INI, the
 * settings objects, then the tables, whose creation and opening need those settings. A further
 * helper runs a step in a second process, for tests of shared files.
 */
#pragma once
// The ZU6 lens and option price tables in a temporary product folder, open
// as start-up opens them, with the settings files the retail calculation
// reads: MEROVANT.INI, USER.INI and PRICE.INI (USER.INI asked first).
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/Zu6Tables.h"
#include "config/TIniFile.h"
#include "data/DbfTestSupport.h"
#include "platform/Pub.h"
#include "platform/runtime/ProgramVariables.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace orv::test {

class RetailCatalogue : public DbfTest {
 protected:
  static constexpr const char* kTables = "LENSTYPE;LENSPRICE;OPTION;OPTPRICE";
  using Fields = std::vector<std::pair<const char*, const char*>>;

  void SetUp() override {
    DbfTest::SetUp();
    dir_.write("MEROVANT.INI", "[PATH]\nPRODUCT=PRODUCT\\\n[PRODUCT]\nSUPPLIER=AB\n");
    pubValues->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    // USER.INI is the upper layer here: a value in it hides the one of the same section and key in
    // PRICE.INI.
    pubValues->oPriceIni = std::make_shared<config::TIniFile>("PRICE.INI", pubValues->oUserIni);
    tables::createMissingTables(*pubValues->oLensIni, catalogue::zu6TableFields);
    // On failure this leaves only this SetUp, so a derived SetUp has to ask HasFatalFailure before
    // it uses a table.
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kTables, *pubValues->oLensIni));
  }
  void TearDown() override {
    // The tables are closed while their folder still exists; pubValues outlives this call, as
    // members are destroyed after TearDown.
    tables::CLOSE_DBF_TABLE(kTables);
    DbfTest::TearDown();
  }
  // The record number of the new row.
  long addRow(const char* alias, const Fields& fields) {
    // The alias has to be one of the open kTables, as the pointer is used unchecked.
    data::DBF_Table& t = *tables::dbfTable(alias);
    data::RecordPtr r = t.Record();
    for (const auto& [name, value] : fields) r->set(name, value);
    EXPECT_TRUE(t.insert(r));
    // The new row stands last, so the count is its record number. After a failed insert it would
    // be the number of an earlier row, but the test is then already marked as failed.
    return t.recordCount();
  }
  void lens(const char* supplier, const char* code, const char* type = "", const char* lgroup = "0",
            const char* type1 = "") {
    addRow(
        "LENSTYPE",
        {{"SUPPCODE", supplier}, {"LENSCODE", code}, {"TYPE", type}, {"LGROUP", lgroup}, {"TYPE1", type1}});
  }
  // PRICE1 is the purchase price, seven digits in hundredths. PRICE2 and PRICE5 start with values
  // no calculation here yields, so a test sees which column was written. The diameter tells
  // several rows of one lens apart.
  long lensPrice(const char* supplier, const char* code, const char* price, const char* diameter = "65") {
    return addRow("LENSPRICE", {{"SUPPCODE", supplier},
                                {"LENSCODE", code},
                                {"DIAM", diameter},
                                {"PGSPH", "06"},
                                {"PGTOR", "02"},
                                {"PRICE1", price},
                                {"PRICE2", "1111111"},
                                {"PRICE5", "5555555"}});
  }
  long optionPrice(const char* supplier, const char* option, const char* price) {
    return addRow("OPTPRICE", {{"SUPPCODE", supplier},
                               {"OPTCODE", option},
                               {"LENSCODE", ""},
                               {"PRICE1", price},
                               {"PRICE2", "1111111"},
                               {"PRICE5", "5555555"}});
  }
  std::string field(const char* alias, long record, const char* name) {
    data::RecordPtr r = tables::dbfTable(alias)->fetchRecord(record);
    return r ? r->get(name).text() : std::string("(no record)");
  }
  void setting(const char* section, const char* key, const char* value) {
    pubValues->oLensIni->SetString(section, key, value);
  }

  ScopedPub pubValues;
  platform::ScopedProgramVariables variables_;
};

// Runs the step in a forked process, as another workstation would; its
// result is the exit code (0 true).
inline int inOtherProcess(const std::function<bool()>& step) {
  const pid_t pid = ::fork();
  // _exit skips destructors and the test framework's teardown, which would otherwise run a second
  // time in the child on the parent's folder. Only the bool comes back: an EXPECT that fails in
  // the step does not fail the parent's test.
  if (pid == 0) ::_exit(step() ? 0 : 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and gives -1, which is neither true nor false.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace orv::test

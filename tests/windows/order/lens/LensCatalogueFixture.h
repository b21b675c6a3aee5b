#pragma once
// A small lens catalogue for the lens page tests: two single-vision lenses
// with overlapping sphere ranges and a progressive one, written into the DBF
// tables of the page's working folder (or, by the caller, into SQL tables).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LensRefreshFixture.h"
#include "catalogue/Zu6Tables.h"
#include "data/dbf/DBF_Table.h"
#include "platform/dbf/WorkAreas.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace orv::windows::order::test {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct CatalogueLens {
  const char* code;
  const char* group;
  const char* powerFrom;
  const char* powerTo;
};
// Two single-vision lenses with overlapping sphere ranges, one progressive.
inline const CatalogueLens kLenses[] = {
    {"A2", "0", "0", "800"}, {"A1", "0", "-800", "400"}, {"P1", "3", "-800", "800"}};

inline Fields lensType(const CatalogueLens& l, const std::string& sort) {
  return {{"SUPPCODE", "LUM"}, {"LENSCODE", l.code}, {"DESCR", std::string("Lens ") + l.code},
          {"MATERIAL", "2"},   {"LGROUP", l.group},  {"SORT1", sort},
          {"TYPE", "1"}};
}
inline Fields lensRange(const CatalogueLens& l) {
  return {{"SUPPCODE", "LUM"},    {"LENSCODE", l.code}, {"DIAM", "70"},   {"POWERFR", l.powerFrom},
          {"POWERTO", l.powerTo}, {"CYLFR", "0"},       {"CYLTO", "400"}, {"CYLPFR", "0"},
          {"CYLPTO", "100"},      {"ADDFR", "0"},       {"ADDTO", "300"}, {"ADDGRAD", "0"},
          {"PRSTO", "300"},       {"STOCK", "1"},       {"ONLINE", "1"}};
}

inline std::string settings(const std::string& access, const std::string& check = "VAR",
                            const std::string& extra = "") {
  return "[MEROVANT]\r\nDATAACCESS=" + access +
         "\r\n[PATH]\r\nPRODUCT=PRODUCT\\\r\n[CONFIGURATION]\r\nSTOCK=NO\r\n" +
         "[PRODUCT]\r\nCHECK=" + check + "\r\nSUPPLIER=LUM\r\nSORTTYPE=\r\n" + extra;
}

// The DBF catalogue in the page's working folder, open while it lives.
struct DbfCatalogue {
  explicit DbfCatalogue(test::RefreshPage& r, const std::string& extra = "") {
    r.env.fixture.dir.write(
        "MEROVANT.INI",
        settings("DBASE", r.page.cProductCheck.empty() ? "VAR" : r.page.cProductCheck, extra));
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    r.info().init();
    tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
    EXPECT_TRUE(tables::OPEN_DBF_TABLE("LENSTYPE;LENSRANGE;INFO", *pub().oLensIni));
    int sort = 0;
    for (const CatalogueLens& l : kLenses) {
      for (const Fields& f : {lensType(l, "00" + std::to_string(++sort)), lensRange(l)}) {
        data::DBF_Table& t = *tables::dbfTable(f.size() > 7 ? "LENSRANGE" : "LENSTYPE");
        data::RecordPtr rec = t.Record();
        for (const auto& [name, value] : f) rec->set(name, value);
        EXPECT_TRUE(t.insert(rec));
      }
    }
    r.env.order->cSupp = r.info().cSupplier = "LUM";
  }
  ~DbfCatalogue() {
    tables::CLOSE_DBF_TABLE("LENSTYPE;LENSRANGE;INFO");
    platform::dbf::workAreas().closeAll();
  }
};

}  // namespace orv::windows::order::test

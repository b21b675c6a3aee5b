/*
 * Builds a small customer table on disk and opens it for the lens page, so that lookups run
 * against real rows. The environment with its settings is made first, then the table is written
 * and closed, then it is opened again under the name CUSTOMER through the global settings. Tests
 * call page() after all this. On destruction the table and the work areas are closed while env
 * still exists.
 */
#pragma once
// The lens page in customer mode over a DBF customer table made with the
// project's engine, opened as the registry's table object.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "LensFixture.h"
#include "data/dbf/DBF_Table.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"
#include "tables/DbfTables.h"

namespace orv::windows::order::test {

struct CustomerRow {
  std::string number, name, city, type;
};

inline void writeCustomerTable(const std::filesystem::path& dir, const std::vector<CustomerRow>& rows) {
  std::filesystem::create_directories(dir / "SALES");
  std::string error;
  platform::dbf::createTable(dir / "SALES" / "SALES_CUSTOMER.DBF",
                             {{"CUSTNUMB", 'C', 10, 0},
                              {"NAME1", 'C', 40, 0},
                              {"CITY", 'C', 40, 0},
                              {"CUSTTYPE", 'C', 5, 0},
                              {"EDIACTIVE", 'C', 1, 0}},
                             &error);
  data::DBF_Table t("SALES\\", "SALES_CUSTOMER.DBF", "MK_CUSTOMER",
                    {{"SALES_CUSTOMER.NTX", "CUSTNUMB", false, "custnumb"},
                     {"SALES_CUSTNAME.NTX", "CUSTNAME", false, "name1"}},
                    true, false, 0, false);
  for (const CustomerRow& c : rows) {
    auto r = t.Record();
    r->set("CUSTNUMB", c.number);
    r->set("NAME1", c.name);
    r->set("CITY", c.city);
    r->set("CUSTTYPE", c.type);
    r->set("EDIACTIVE", "1");
    t.insert(r);
  }
  t.close();
}

// The extra text lands after the PATH section, so it must open with a section header of its own,
// or its keys would count as paths.
inline std::string customerIni(const std::string& extra = "") {
  return "[MEROVANT]\r\nDATAACCESS=DBASE\r\nMODE=CUSTOMER\r\n[PATH]\r\nSALES=SALES\\\r\n" + extra;
}

struct CustomerPage {
  explicit CustomerPage(const std::string& extra = "", const std::string& userIni = "")
      : env(customerIni(extra), userIni) {
    // The numbers are right-aligned to the ten characters of CUSTNUMB: seven blanks before 123,
    // five before the five characters O'B\%. Lookups compare with this padded form.
    writeCustomerTable(env.fixture.dir.path(), {{"       123", "Optik Ann", "Graz", "A"},
                                                {"       124", "Optik Bob", "Linz", "I"},
                                                {"     O'B\\%", "Quote Ltd", "Wels", "A"}});
    tables::OPEN_DBF_TABLE("CUSTOMER", *pub().oLensIni);
  }
  ~CustomerPage() {
    tables::CLOSE_DBF_TABLE("Customer");
    platform::dbf::workAreas().closeAll();
  }
  RecordingLens& page() { return env.page(); }
  LensEnv env;
};

}  // namespace orv::windows::order::test

/*
 * Builds a small set of dBase customer files that the customer tests read through the code under
 * test. SetUp has to run first, since it creates the folders and settings that the later steps
 * rely on. After it customers() passes a fixed column layout, both indexes and the wanted rows to
 * table(), which creates the file, inserts the rows through a DBF_Table and closes it again. Rows
 * are maps from column name to value, so a test can name just the columns it cares about.
 */
#pragma once
// Customer files made with the project's dBase engine in a working folder:
// the program's customer table with both indexes, the Fendrake files with
// numeric keys and the statistics table without its index.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../data/DbfTestSupport.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Pub.h"
#include "platform/dbf/DbfTypes.h"

namespace orv::order::test {

using Fields = std::map<std::string, data::RecordValue>;

class CustomerDbfTest : public ::orv::test::DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    // In the written file each path ends in one backslash followed by a line end. The text goes
    // out through dir_ but is opened below by its bare name, so dir_ must be the working folder by
    // then.
    dir_.write("MEROVANT.INI", "[PATH]\r\nSALES=SALES\\\r\nDATA=FENDRAKE\\\r\n");
    dir_.write("TABLE.INI", "");
    std::filesystem::create_directories(dir_.path() / "SALES");
    std::filesystem::create_directories(dir_.path() / "FENDRAKE");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
  }

  // A failed ASSERT leaves this helper but not its caller, so a test may go on without its table
  // after the first reported failure.
  void table(const std::string& folder, const std::string& file,
             const std::vector<platform::dbf::FieldInfo>& fields,
             const std::vector<data::DbfIndexEntry>& indexes, const std::vector<Fields>& rows) {
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(dir_.path() / folder / file, fields, &error)) << error;
    // An alias per file: the record type of a table object is kept under its alias.
    data::DBF_Table t(folder.empty() ? "" : folder + "\\", file, "MK_" + file.substr(0, file.find('.')),
                      indexes, true, false, 0, false);
    ASSERT_TRUE(t.aStruc.has_value());
    for (const Fields& row : rows) {
      // Columns missing from the row's map stay as Record() delivers them.
      auto r = t.Record();
      for (const auto& [name, value] : row) r->set(name, value);
      ASSERT_TRUE(t.insert(r));
    }
    t.close();
  }

  // The number is stored as given, without normalising, so callers pass it aligned, such as "
  // 815", or left-aligned on purpose.
  static Fields customerRow(const std::string& number, const std::string& name,
                            const std::string& type = "A") {
    return {{"CUSTNUMB", number},       {"NAME1", name},         {"CITY", "Graz"},   {"CUSTTYPE", type},
            {"EDIACTIVE", "1"},         {"PASSWORD1", "SECRET"}, {"PASSWORD2", ""},  {"PASSWORD3", "THIRD"},
            {"MAINGROUP", "G1"},        {"SUBGROUP", "S1"},      {"COUNTRY", "AT"},  {"LANGUAGE", "DE"},
            {"STREET", "Hauptplatz 1"}, {"ZIPCODE", "8010"},     {"PHONE", "0316 1"}};
  }

  void customers(const std::vector<Fields>& rows) {
    table("SALES", "SALES_CUSTOMER.DBF",
          {{"CUSTNUMB", 'C', 10, 0},
           {"NAME1", 'C', 40, 0},
           {"CITY", 'C', 40, 0},
           {"CUSTTYPE", 'C', 5, 0},
           {"EDIACTIVE", 'C', 1, 0},
           {"PASSWORD1", 'C', 30, 0},
           {"PASSWORD2", 'C', 30, 0},
           {"PASSWORD3", 'C', 30, 0},
           {"MAINGROUP", 'C', 10, 0},
           {"SUBGROUP", 'C', 10, 0},
           {"COUNTRY", 'C', 3, 0},
           {"LANGUAGE", 'C', 3, 0},
           {"STREET", 'C', 40, 0},
           {"ZIPCODE", 'C', 10, 0},
           {"PHONE", 'C', 30, 0}},
          {{"SALES_CUSTOMER.NTX", "CUSTNUMB", false, "custnumb"},
           {"SALES_CUSTNAME.NTX", "CUSTNAME", false, "name1"}},
          rows);
  }

  ::orv::ScopedPub scopedPub_;
};

}  // namespace orv::order::test

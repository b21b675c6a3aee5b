/*
 * Two fixtures build the same catalogue in different storage and offer the same set of helper
 * names, so a typed test calls them through "this" without knowing its store. SetUp fills the
 * store, put adds rows a case needs, and the lookup helpers call the function under test and
 * reduce its results to a found flag and one value. Extra catalogue lines must be in
 * catalogueLines before SetUp runs, because they go in with the sample. A derived SetUp should ask
 * ready() before it adds rows.
 */
#pragma once
// The sample catalogue in each store the lookups read: the DBF tables of a
// temporary product folder, and the zu6_ tables of a test database filled by
// the SQL import. A typed suite runs the same cases through both; where a
// lookup has a DBF and an SQL function, each store calls its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "SampleCatalogue.h"
#include "catalogue/LensPrice.h"
#include "catalogue/OptionPrice.h"
#include "catalogue/ProductInfo.h"
#include "catalogue/ProductTexts.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "support/RecordingStatusWindow.h"
#include "tables/TablesDbTest.h"
#include "util/ZipArchive.h"

namespace orv::test {

using Fields = std::vector<std::pair<const char*, const char*>>;

// Works on the DBF tables that the sample fixture opens. The lookup helpers pass fresh result
// variables on each call, so nothing is carried over from an earlier case.
class DbfStore : public SampleDbfCatalogue {
 public:
  static constexpr const char* kName = "DBF";

 protected:
  void SetUp() override {
    SampleDbfCatalogue::SetUp();
    if (HasFatalFailure()) return;
    // put() needs this table for frame rows, so it is opened here unless the sample fixture has
    // done so already.
    if (!tables::dbfTable("PRODFRAME")) {
      ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pubValues->oLensIni));
    }
    // Lookups that choose their store by this setting, such as OptionProduct, must read the DBF
    // tables here.
    setting("MEROVANT", "DATAACCESS", "DBASE");
  }
  bool ready() const { return !HasFatalFailure(); }
  void put(const char* alias, const Fields& fields) { addRow(alias, fields); }

  // The lookup also reports a substitution, the use of a base group and a balance; these are
  // dropped, and only price 1 goes back to the test. The tests expect 0 with a result of false, so
  // price is set in either case.
  bool lensPrice(const char* supplier, const char* lens, const char* diameter, double sphere, double cylinder,
                 double& price, const platform::Array& cylinderGroups = {}) {
    bool substituted = false, baseGroup = false;
    platform::Array prices, balance;
    const bool found =
        catalogue::GETLENSPRICE_DBF_ZU6(supplier, lens, diameter, sphere, cylinder, 0, substituted,
                                        cylinderGroups, baseGroup, prices, balance);
    price = prices.at(0).number();
    return found;
  }
  bool optionPrice(const char* supplier, const char* code, const char* lens, const char* material,
                   bool singleVision, bool spherical, double& price) {
    platform::Array prices;
    const bool found =
        catalogue::GETOPTIONPRICE_DBF_ZU6(supplier, code, lens, material, singleVision, spherical, prices);
    price = prices.at(0).number();
    return found;
  }
  bool framePrice(const char* supplier, const char* frame, bool replacement, std::string& description,
                  double& price) {
    // Starts with a text so that the return below can check that the lookup cleared it. A leftover
    // "x" makes the helper return false even when the frame was found.
    std::string second = "x";
    platform::Array prices;
    const bool found =
        catalogue::GETFRAMEPRICE_DBF_ZU6(supplier, frame, description, second, prices, replacement);
    price = prices.at(0).number();
    return found && second.empty();
  }
  std::string productText(const char* supplier, const char* code, const char* kind, bool& singleVision,
                          std::string& material) {
    // Required by the DBF function but not passed on; a test recognises a missing product by
    // getting its code back as the text.
    bool found = false;
    return catalogue::GETPRODTEXT_DBF_ZU6(supplier, code, kind, singleVision, material, found);
  }
  bool productInfo(const char* supplier, const char* code, const char* kind, platform::Array& info) {
    // Starts from 20 empty items, so values of an earlier product can't remain; the tests rely on
    // that size also when nothing is found.
    info = platform::Array(20);
    return catalogue::GETPRODUCTINFO_DBF_ZU6(supplier, code, kind, info);
  }
};

// Has its rows put in by the real import, so the lookups are tested against what the import writes
// and not against hand-made tables.
class SqlStore : public TablesDbTest {
 public:
  static constexpr const char* kName = "SQL";

 protected:
  void SetUp() override {
    TablesDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createSchema();
    // The archive must exist before the import below, which is given its name.
    ASSERT_TRUE(zipSample(work.path(), catalogueLines));
    RecordingStatusWindow status;
    catalogue::zu6::Zu6SqlImportOptions o;
    o.cArchive = "sample.zip";
    o.cSupplier = "LUM";  // the rows carry the supplier the import is given
    o.oStatus = &status;
    o.lMsg = false;
    ASSERT_TRUE(catalogue::zu6::IMP_SQL_ZU6(o));
    // Test rows name only the columns a case needs.
    ASSERT_TRUE(db_->exec("SET SESSION sql_mode = ''"));
  }
  // Unlike the DBF store, this one can also be skipped, and a skip is no failure, so both are
  // asked.
  bool ready() const { return !IsSkipped() && !HasFatalFailure(); }
  CatalogueLines catalogueLines;  // set before SetUp
  void setting(const char* section, const char* key, const char* value) {
    pub().oLensIni->SetString(section, key, value);
  }
  // Translates the DBF alias to its SQL table, so that tests name their rows in one way for both
  // stores. The fields SUPPCODE "LUM" and FRAMENO "PF-1" become the columns "SUPPCODE, FRAMENO"
  // and the values "'LUM', 'PF-1'".
  void put(const char* alias, const Fields& fields) {
    static const std::pair<const char*, const char*> kTables[] = {
        {"LENSTYPE", "zu6_lenstype"}, {"LENSRANGE", "zu6_lensrange"}, {"LENSPRICE", "zu6_lensprice"},
        {"LENSGEO", "zu6_lensgeo"},   {"OPTION", "zu6_option"},       {"OPTPRICE", "zu6_optprice"},
        {"COLOR", "zu6_color"},       {"COMBI", "zu6_combination"},   {"EXT", "zu6_extension"},
        {"PRODFRAME", "zu6_frame"}};
    std::string table;
    for (const auto& [a, t] : kTables)
      if (std::string(a) == alias) table = t;
    // An alias missing from the list above ends here with a failure that names it, before any
    // statement is built.
    ASSERT_FALSE(table.empty()) << alias;
    std::string columns, values;
    for (const auto& [name, value] : fields) {
      columns += (columns.empty() ? "" : ", ") + std::string(name);
      std::string quoted;
      // A single quote is doubled so that it doesn't end the SQL text: L'M becomes L''M.
      for (const char* c = value; *c; ++c) quoted += *c == '\'' ? std::string("''") : std::string(1, *c);
      values += (values.empty() ? "'" : ", '") + quoted + "'";
    }
    ASSERT_TRUE(db_->exec("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")"))
        << db_->diag().message;
  }

  bool lensPrice(const char* supplier, const char* lens, const char* diameter, double sphere, double cylinder,
                 double& price, const platform::Array& cylinderGroups = {}) {
    return catalogue::GETLENSPRICE_SQL(supplier, lens, diameter, sphere, cylinder, cylinderGroups, price);
  }
  bool optionPrice(const char* supplier, const char* code, const char* lens, const char* material,
                   bool singleVision, bool spherical, double& price) {
    return catalogue::GETOPTIONPRICE_SQL(supplier, code, lens, material, singleVision, spherical, price);
  }
  bool framePrice(const char* supplier, const char* frame, bool replacement, std::string& description,
                  double& price) {
    // Must come back empty, as in the DBF store.
    std::string second = "x";
    platform::Array prices;
    const bool found =
        catalogue::GETFRAMEPRICE_SQL_ZU6(supplier, frame, description, second, prices, replacement);
    price = prices.at(0).number();
    return found && second.empty();
  }
  std::string productText(const char* supplier, const char* code, const char* kind, bool& singleVision,
                          std::string& material) {
    return catalogue::GETPRODTEXT_SQL_ZU6(supplier, code, kind, singleVision, material);
  }
  bool productInfo(const char* supplier, const char* code, const char* kind, platform::Array& info) {
    info = platform::Array(20);
    return catalogue::GETPRODUCTINFO_SQL_ZU6(supplier, code, kind, info);
  }
};

// The typed suites' stores, named in the test names.
using CatalogueStoreTypes = ::testing::Types<DbfStore, SqlStore>;
// GoogleTest would number the types of a suite; with this class the name of a test ends its suite
// part with the store, as in "CataloguePrices/SQL". It reads kName from outside the fixtures,
// which is why that member is public.
class CatalogueStoreNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return T::kName;
  }
};

}  // namespace orv::test

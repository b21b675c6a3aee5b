/*
 * Builds surface tables for tests in two ways, through a dBase file on disk or straight from
 * memory, and both end as a SurfaceTable wrapped in a Value. The sag rows follow the column order
 * of sagFields(), because dbfSurfaceTable() matches cells to fields by position.
 */
#include "optics/TestTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "data/dbf/DBF_Table.h"
#include "optics/SurfaceTable.h"

namespace orv::optics::test {

platform::Value dbfSurfaceTable(const std::string& name, const std::vector<platform::dbf::FieldInfo>& fields,
                                const Rows& rows) {
  std::string error;
  EXPECT_TRUE(platform::dbf::createTable(std::filesystem::current_path() / (name + ".DBF"), fields, &error))
      << error;
  data::DBF_Table table("", name, name, {}, true);
  for (const data::RecordRow& row : rows) {
    data::RecordPtr rec = table.Record();
    EXPECT_TRUE(rec);
    if (!rec) break;
    // Cells without a field are dropped, and fields without a cell are left as the new record has
    // them.
    for (size_t i = 0; i < row.size() && i < fields.size(); ++i) rec->set(fields[i].name, row[i]);
    EXPECT_TRUE(table.appendHeld(rec));
  }
  EXPECT_TRUE(table.commit());
  platform::Value out(SurfaceTable::fromDbf(table));
  table.close();
  return out;
}

platform::Value memorySurfaceTable(std::vector<std::string> fields, Rows rows) {
  return platform::Value(std::make_shared<SurfaceTable>(std::move(fields), std::move(rows)));
}

Rows sagRows(const std::function<double(double, double)>& sag, double maxDia) {
  Rows rows;
  // With maxDia 60 this gives 72 angles times 13 diameters, 936 rows; the ring value is a
  // diameter, so the sag is taken at half of it.
  for (int angle = 0; angle < 360; angle += 5)
    for (double dia = 0; dia <= maxDia; dia += 5)
      rows.push_back({dia, static_cast<double>(angle), std::exp(sag(angle, dia / 2) / 10)});
  return rows;
}

const std::vector<platform::dbf::FieldInfo>& sagFields() {
  static const std::vector<platform::dbf::FieldInfo> kFields{
      {"DIA", 'N', 6, 2}, {"ANGLE", 'N', 6, 2}, {"DEPTH", 'N', 18, 14}};
  return kFields;
}

double sphereSag(double radius, double r) { return radius - std::sqrt(radius * radius - r * r); }

}  // namespace orv::optics::test

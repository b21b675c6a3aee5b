#pragma once
// The frame catalogue as the frame page lists it: the readers of the dBase
// frame table and of the SQL sales tables, which fill index-parallel row
// lists, and the paged statement built from the page's filter boxes.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/RecordValue.h"
#include "data/sql/SqlBound.h"
#include "platform/runtime/Value.h"

namespace orv::data {
class DBF_Table;
}

namespace orv::shape::records {

using SupplierNames = std::vector<std::pair<std::string, std::string>>;

// Row i of every list belongs to one frame. rows: six display texts;
// keys: {lens supplier, frame number, first and second frame type, item
// number[, item description, reserve text]}; mat: "frame type;edge type";
// supp: the supplier (or category) filter key.
struct FrameCatalogue {
  std::vector<std::vector<platform::Value>> rows;
  std::vector<double> recNo;
  platform::Array keys;
  std::vector<std::string> mat, supp;
  // {key, name} pairs; the first is the all-suppliers entry with an empty key.
  platform::Array suppliers;
  // Why the table could not be read to its end, in the user's words; the
  // lists are then empty.
  std::string error;

  void clearRows();
  std::size_t size() const { return rows.size(); }
};

// Walks the table in its order 1 from the top. allSuppliers is the name of
// the first supplier entry. A walk cut short hands no rows, only error.
FrameCatalogue readDbfCatalogue(data::DBF_Table& table, std::string_view edition, const SupplierNames& names,
                                const std::string& allSuppliers);

// The statements of the SQL readers; nomDbl: the table has a NomDBL column
// that is read (key FRAMENUMB).
extern const char* const kFrameSupplierStatement;
std::string catalogueStatement(bool nomDbl);
std::string catalogueItemStatement(bool nomDbl);

// The supplier entries of the distinct suppliers, behind the all-suppliers one.
platform::Array sqlSuppliers(const data::RecordRows& distinct, const SupplierNames& names,
                             const std::string& allSuppliers);

// How a row of the nineteen statement columns is shown: the frame table's
// reader, the item reader, or a page of the paged list (OXU: the glass and
// bridge width properties as delivered).
enum class SqlRowForm { Frame, Item, Page, PageItem };
// Appends the row to the lists; the material texts come through the caches.
void addSqlRow(FrameCatalogue& into, const data::RecordRow& row, SqlRowForm form, platform::Array& codes,
               platform::Array& texts);

// The filter controls of the paged list.
struct FrameQuery {
  bool cell = false, metal = false, titan = false, optyl = false, rimless = false;
  bool drilled = false, grooved = false, drillGroove = false;
  std::string model;  // contains, letter case as the server compares
  std::string supplier, category;
  bool nomDbl = false;
  std::string edition;            // OXU: the item properties, no filters
  std::string product = "FRAME";  // "ITEM": the item variant
};

// The frame-type condition of the boxes; empty when they do not narrow.
std::string frameTypeCondition(const FrameQuery& q);

struct FrameStatement {
  data::SqlBound select;  // without ORDER BY
  std::string sort;       // the variant's default ORDER BY
};
// Model text and keys are bound; the model's "%", "_" and escape character
// match only themselves.
FrameStatement frameStatement(const FrameQuery& q, const data::ServerType& serverType = std::nullopt);

}  // namespace orv::shape::records

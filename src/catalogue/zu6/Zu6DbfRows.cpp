/*
 * Replaces one supplier's rows in a ZU6 table and writes a table back out as a ZU6 file.
 * FILL_ARRAY_DBF first clears the old rows with one of three delete functions, chosen by supplier
 * and the UPDATE setting, and then adds the new records. The delete functions share removeRows and
 * differ in the judge they hand it. Rows that DELETERECORDSSPECIAL keeps are marked, and
 * DELETERECORDSQOD later recognises some of those marks. Throughout, a table held exclusively
 * takes the calls without locks and is committed once at the end of a pass.
 */
#include "catalogue/zu6/Zu6DbfRows.h"

#include <algorithm>
#include <functional>

#include "catalogue/Zu6Line.h"
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/ValueConvert.h"
#include "platform/NoCase.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"

namespace orv::catalogue::zu6 {
using data::DBF_Table;
using data::RecordDate;
using data::RecordObject;
using data::RecordPtr;
using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using data::toRecordValue;

using platform::Value;

namespace {

// The end of delivery a left-over option gets; it has always been this
// date, so it stays the default of its setting.
constexpr const char* kOptionEndDefault = "20120314";

// A plain substring search, so pass whole table names: part of a name matches as well, and an
// empty alias is found in every group.
bool inGroup(const std::string& alias, std::string_view group) {
  return group.find(platform::upperAscii(alias)) != std::string_view::npos;
}

bool listed(const std::vector<std::string>& list, const std::string& code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

std::string upperAlias(const DBF_Table& table) { return platform::upperAscii(table.cAlias); }

// One row of the table by field name.
class Row {
 public:
  // Holds references only, so the table and the values must outlive the Row.
  Row(const DBF_Table& table, const RecordRow& values) : table_(table), values_(values) {}
  const RecordValue& operator[](std::string_view name) const {
    static const RecordValue none;
    // The table must have its structure loaded; removeRows checks this before it builds a Row.
    const auto& fields = *table_.aStruc;
    // Bounded by both lists: an unknown name, or a field beyond the end of a short row, gives the
    // shared NIL value.
    for (size_t i = 0; i < fields.size() && i < values_.size(); ++i)
      if (platform::equalsNoCase(fields[i].name, name)) return values_[i];
    return none;
  }
  std::string text(std::string_view name) const {
    const RecordValue& v = (*this)[name];
    // A number, date or NIL reads as empty text here, so use the operator for fields that are not
    // text.
    return v.isText() ? v.text() : std::string();
  }
  std::string trimmed(std::string_view name) const { return platform::allTrim(text(name)); }

 private:
  const DBF_Table& table_;
  const RecordRow& values_;
};

enum class Verdict { Keep, Delete };

// Walks the rows whose field equals the value; each verdict deletes the row
// or keeps it with the marks the judge put into the record. Packs at the end.
void removeRows(DBF_Table& table, const std::string& field, const std::string& value,
                const std::function<Verdict(const Row&, RecordObject& marks)>& judge) {
  if (!table.aStruc) return;
  const RecordRows rows = table.fetchArray();
  // A copy, taken before the first delete, keeps rows[i] paired with its record number whatever
  // later calls do to the table's own list.
  const std::vector<long> recnos = table.aRecNo;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row row(table, rows[i]);
    const RecordValue& v = row[field];
    // Compared exactly, blanks included. Supplier codes therefore come padded to the field width:
    // "QO" has to arrive as "QO " to match.
    if (!v.isText() || v.text() != value) continue;
    RecordPtr marks = table.Record();
    if (judge(row, *marks) == Verdict::Delete) {
      if (table.lExcl)
        table.deleteHeld(recnos[i]);
      else
        table.Delete(recnos[i]);
      continue;
    }
    // A kept row is written back only when the judge set at least one mark; otherwise it is not
    // touched.
    const auto& set = marks->values();
    if (std::any_of(set.begin(), set.end(), [](const RecordValue& m) { return !m.isNil(); }))
      table.update(marks, recnos[i]);
  }
  if (table.lExcl) table.commit();
  table.pack();
}

// A value of the ZU6 reader as the table's field takes it; NIL when it
// cannot (the field then stays blank).
RecordValue forField(const platform::dbf::FieldInfo& f, const Value& v) {
  // The field type decides, not the type of the value: a number bound for a text field becomes
  // trimmed text, and text bound for a number field gives the number it begins with.
  switch (f.type) {
    case 'C':
    case 'M':
      if (v.isText()) return RecordValue(v.text());
      if (v.isNumber()) return RecordValue(platform::allTrim(platform::numberToText(v.number())));
      return {};
    case 'N':
      if (v.isNumber()) return RecordValue(v.number());
      if (v.isText()) return RecordValue(platform::leadingNumber(v.text()));
      return {};
    case 'D':
      if (v.isText()) return RecordValue(RecordDate::fromDigits(platform::allTrim(v.text())));
      if (v.isDate()) return toRecordValue(v);
      return {};
    default:
      return toRecordValue(v);
  }
}

// The pointer leads into the table's structure, so it is good only while that structure stays
// loaded. Null means the table has no such column.
const platform::dbf::FieldInfo* fieldInfo(const DBF_Table& table, std::string_view name) {
  for (const auto& f : *table.aStruc)
    if (platform::equalsNoCase(f.name, name)) return &f;
  return nullptr;
}

}  // namespace

void DELETERECORDS(DBF_Table& table, const std::string& field, const std::string& value) {
  removeRows(table, field, value, [](const Row&, RecordObject&) { return Verdict::Delete; });
}

// Clears the supplier but spares rows carrying the "1" that DELETERECORDSSPECIAL sets in RES1, RES
// or VALUE. Tables outside the groups named below lose all of the supplier's rows.
void DELETERECORDSQOD(DBF_Table& table, const std::string& field, const std::string& value) {
  const std::string alias = upperAlias(table);
  removeRows(table, field, value, [&](const Row& row, RecordObject&) {
    if (inGroup(alias, "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE"))
      return row.trimmed("RES1") == "1" ? Verdict::Keep : Verdict::Delete;
    if (inGroup(alias, "COLOR")) return row.trimmed("RES") == "1" ? Verdict::Keep : Verdict::Delete;
    if (inGroup(alias, "EXT")) return row.trimmed("VALUE") == "1" ? Verdict::Keep : Verdict::Delete;
    return Verdict::Delete;
  });
}

void DELETERECORDSSPECIAL(DBF_Table& table, const std::string& field, const std::string& value,
                          const Zu6DeliveredCodes& codes) {
  const std::string alias = upperAlias(table);
  // An empty ENDDATE switches off the end dates for options as well, although options take theirs
  // from OPTION_ENDDATE.
  const std::string endOfDelivery = config::lensSettings().text("PRODUCT", "ENDDATE");
  const std::string optionEnd = config::lensSettings().text("PRODUCT", "OPTION_ENDDATE", kOptionEndDefault);
  removeRows(table, field, value, [&](const Row& row, RecordObject& marks) {
    bool remove = false;
    if (inGroup(alias, "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO")) {
      // Only codes that the new delivery brings again are removed. With "A1" delivered, the old
      // "A1" row goes, while "B2" stays and gets RES1 = "1".
      remove = listed(codes.lensCodes, row.trimmed("LENSCODE"));
    } else if (inGroup(alias, "OPTION;OPTPRICE;COLOR")) {
      remove = listed(codes.optionCodes, row.trimmed("OPTCODE"));
      // A colour row goes when either its option or its own colour code is delivered.
      if (!remove && inGroup(alias, "COLOR")) remove = listed(codes.colourCodes, row.trimmed("COLCODE"));
    } else if (inGroup(alias, "COMBI")) {
      // One delivered code out of the three is enough to drop a combination.
      remove = listed(codes.lensCodes, row.trimmed("LENSCODE")) ||
               listed(codes.optionCodes, row.trimmed("OPTCODE1")) ||
               listed(codes.optionCodes, row.trimmed("OPTCODE2"));
    } else if (inGroup(alias, "INFO")) {
      remove = true;
    } else if (inGroup(alias, "EXT")) {
      remove = listed(codes.lensCodes, row.text("CODE"));
    } else {
      return Verdict::Keep;  // head, translation, frame, package, base curve: untouched
    }
    if (remove) return Verdict::Delete;
    // A missing end date can show up as NIL, a blank date or blank text. A date already present is
    // never overwritten.
    auto blankDate = [&](const char* name) {
      const RecordValue& d = row[name];
      return d.isNil() || (d.isDate() && d.date().blank()) ||
             (d.isText() && platform::allTrim(d.text()).empty());
    };
    if (inGroup(alias, "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE")) marks.set("RES1", "1");
    // OPTPRICE gets the RES1 mark above but no end date, as its name is no part of "OPTION".
    if (inGroup(alias, "OPTION") && !endOfDelivery.empty() && blankDate("DELTO"))
      marks.set("DELTO", RecordDate::fromDigits(optionEnd));
    if (inGroup(alias, "LENSTYPE") && !endOfDelivery.empty() && blankDate("DELTO"))
      marks.set("DELTO", RecordDate::fromDigits(endOfDelivery));
    if (inGroup(alias, "COLOR")) marks.set("RES", "1");
    if (inGroup(alias, "COMBI")) marks.set("OPTCODE3", "1*****");
    if (inGroup(alias, "EXT")) marks.set("VALUE", "1");
    return Verdict::Keep;
  });
}

bool FILL_ARRAY_DBF(DBF_Table& table, const platform::Array& records, const Zu6Fields& fields,
                    const std::string& supplier, const Zu6DeliveredCodes& codes) {
  // False means the table has no structure loaded; nothing has been deleted at this point. An
  // empty record list, by contrast, still clears the supplier.
  if (!table.aStruc) return false;
  const std::string update = config::lensSettings().text("PRODUCT", "UPDATE");
  const bool qo = config::edition().hasSpecialPriceList() && platform::allTrim(supplier) == "QO";
  if (qo && update == "SPECIAL" && pub().oUserIni) pub().oUserIni->setLogical("UPDATE", "SPECIAL", true);

  // Padding serves the delete comparison only; new rows are stored with the supplier as passed in.
  const std::string padded = platform::padR(supplier, 3);
  if (qo && update == "KEEP")
    DELETERECORDSQOD(table, "SUPPCODE", padded);
  else if (qo && update == "SPECIAL")
    DELETERECORDSSPECIAL(table, "SUPPCODE", padded, codes);
  else
    DELETERECORDS(table, "SUPPCODE", padded);

  // The table's field for each dictionary field, found once.
  std::vector<const platform::dbf::FieldInfo*> target(fields.size(), nullptr);
  // A field without a column name, or whose column this table lacks, keeps a null target and is
  // skipped for every record.
  for (size_t j = 0; j < fields.size(); ++j)
    if (!fields[j].column.empty()) target[j] = fieldInfo(table, fields[j].column);
  const platform::dbf::FieldInfo* supp = fieldInfo(table, "SUPPCODE");

  // One failed row turns the result false, but the remaining rows are still tried. Undoing a
  // partial load is left to the caller.
  bool ok = true;
  for (const Value& record : records) {
    if (!record.isArray()) continue;
    const platform::Array& values = *record.array();
    RecordPtr row = table.Record();
    for (size_t j = 0; j < fields.size() && j < values.size(); ++j)
      if (target[j]) row->set(target[j]->name, forField(*target[j], values[j]));
    // Set after the record's own fields, so the supplier passed in wins over any code the record
    // carries.
    if (supp) row->set(supp->name, RecordValue(supplier));
    // A table held alone takes the rows without a lock and a flush each.
    ok = (table.lExcl ? table.appendHeld(row) : table.insert(row)) && ok;
  }
  // The commit stands left of the && so that it runs even after a failed row.
  if (table.lExcl) ok = table.commit() && ok;
  return ok;
}

// Exports every row fetched, whichever supplier it belongs to. Without a loaded structure the file
// is written from an empty list.
bool FILL_DBF_FILE(DBF_Table& table, const std::string& file, const Zu6Fields& fields) {
  platform::Array lines;
  if (table.aStruc) {
    // Column position for each dictionary field; -1 marks a field the table does not have.
    std::vector<int> source(fields.size(), -1);
    for (size_t j = 0; j < fields.size(); ++j)
      for (size_t i = 0; i < table.aStruc->size() && !fields[j].column.empty(); ++i)
        if (platform::equalsNoCase((*table.aStruc)[i].name, fields[j].column))
          source[j] = static_cast<int>(i);
    for (const RecordRow& row : table.fetchArray()) {
      platform::Array line(fields.size());
      for (size_t j = 0; j < fields.size(); ++j) {
        if (source[j] < 0) continue;  // no column: blanks of the width
        const RecordValue& v = row[static_cast<size_t>(source[j])];
        // Dates go out as their digits, the form forField reads back in.
        line[j] = v.isDate() ? Value(v.date().digits()) : toValue(v);
      }
      lines.push_back(Value::newArray(std::move(line)));
    }
  }
  return writeZu6File(platform::hostPath(file), lines, fields);
}

}  // namespace orv::catalogue::zu6

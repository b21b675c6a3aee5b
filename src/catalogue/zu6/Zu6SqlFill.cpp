#include "catalogue/zu6/Zu6SqlFill.h"

#include "data/sql/SQL_Update.h"
#include "platform/Text.h"

namespace orv::catalogue::zu6 {
using data::RecordPtr;
using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using data::SQL_Connection;
using data::SQL_Update;
using data::SqlWhere;

namespace {

std::string fieldAt(const std::vector<std::string>& row, size_t i) {
  return i < row.size() ? row[i] : std::string();
}

// The lens type letters no file field gives (the rules set them): the DBF
// import stores a blank, and so does this one, since the lens lists take the
// blank code for "none" and NULL never equals it.
void blankTypeLetters(const std::string& table, data::RecordObject& rec) {
  if (platform::upper(table) != "ZU6_LENSTYPE") return;
  for (const char* column : {"type1", "type2", "type3", "type4", "type5"})
    if (rec.get(column).isNil()) rec.set(column, " ");
}

RecordPtr recordOf(const std::string& table, const std::vector<std::string>& row, const Zu6Fields& fields,
                   const std::string& supplier, RecordPtr rec) {
  rec->set("suppcode", supplier);
  blankTypeLetters(table, *rec);
  for (size_t i = 0; i < fields.size(); ++i)
    if (!fields[i].column.empty()) rec->set(fields[i].column, fieldAt(row, i));
  return rec;
}

void say(platform::StatusWindow* status, const std::string& text) {
  if (status) status->setStatus(text);
}

// Where the stored row keeps a field's column; -1 when the table lacks it.
int storedIndex(const SQL_Update& t, const std::string& column) {
  for (size_t i = 0; i < t.aStruc.size(); ++i)
    if (platform::upper(t.aStruc[i].name) == platform::upper(column)) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool FILLSQLFROMARRAY(const std::string& cTable, const Zu6Rows& aRows, const Zu6Fields& aFields,
                      const std::string& cSupplier, std::shared_ptr<SQL_Connection> oConnection) {
  SQL_Update t(cTable, std::move(oConnection));
  if (!t.Delete(SqlWhere::pairs({{"suppcode", cSupplier}}))) return false;
  for (const auto& row : aRows)
    if (!t.insert(recordOf(cTable, row, aFields, cSupplier, t.Record()))) return false;
  return true;
}

bool FILLSQLINCREMENTAL(const std::string& cTable, const Zu6Rows& aRows, const Zu6Fields& aFields,
                        const std::string& cSupplier, const std::vector<int>& aKeys,
                        platform::StatusWindow* oStatus, bool lDelete,
                        std::shared_ptr<SQL_Connection> oConnection) {
  SQL_Update t(cTable, std::move(oConnection));
  if (aRows.empty()) {
    return t.Delete(SqlWhere::keys({RecordValue(cSupplier)}));
  }
  auto keyText = [&](const std::vector<RecordValue>& keys) {
    std::string s = cTable + " ";
    for (const RecordValue& k : keys) s += k.text() + " ";
    return s;
  };
  // Every record of the list: one merged too few would leave a stale row.
  for (const auto& row : aRows) {
    std::vector<RecordValue> keys{RecordValue(cSupplier)};
    for (int k : aKeys) keys.emplace_back(fieldAt(row, static_cast<size_t>(k - 1)));
    const SqlWhere where = SqlWhere::keys(keys);
    RecordPtr stored = t.fetchRecord(where);
    const bool isNew = !stored;
    RecordPtr rec = recordOf(cTable, row, aFields, cSupplier, isNew ? t.Record() : stored);
    if (isNew) {
      say(oStatus, "Insert record: " + keyText(keys));
      if (!t.insert(rec)) return false;
    } else {
      say(oStatus, "Update record: " + keyText(keys));
      if (!t.update(rec, where)) return false;
    }
  }
  if (!lDelete) return true;

  // Stored values are found by column name, so a field without a column
  // before a key field cannot shift the comparison.
  std::vector<int> storedAt;
  for (int k : aKeys) {
    const size_t f = static_cast<size_t>(k - 1);
    storedAt.push_back(f < aFields.size() ? storedIndex(t, aFields[f].column) : -1);
  }
  auto storedValue = [&](const RecordRow& r, size_t key) {
    const int i = storedAt[key];
    return i >= 0 && static_cast<size_t>(i) < r.size() ? r[static_cast<size_t>(i)].text() : std::string();
  };
  const RecordRows stored = t.fetchArray(SqlWhere::pairs({{"suppcode", cSupplier}}));
  for (const RecordRow& s : stored) {
    std::vector<RecordValue> keys{RecordValue(cSupplier)};
    for (size_t k = 0; k < aKeys.size(); ++k) keys.emplace_back(storedValue(s, k));
    say(oStatus, "Check record: " + keyText(keys));
    bool keep = false;
    for (const auto& row : aRows) {
      bool all = true;
      for (size_t k = 0; k < aKeys.size() && all; ++k)
        all = platform::allTrim(fieldAt(row, static_cast<size_t>(aKeys[k] - 1))) == storedValue(s, k);
      if (all) {
        keep = true;
        break;
      }
    }
    if (!keep) {
      say(oStatus, "Delete record: " + keyText(keys));
      if (!t.Delete(SqlWhere::keys(keys))) return false;
    }
  }
  return true;
}

}  // namespace orv::catalogue::zu6

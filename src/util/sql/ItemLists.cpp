#include "util/sql/ItemLists.h"

#include "config/VQ_Language.h"
#include "data/ValueConvert.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::util::sql {
using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using data::SQL_Connection;
using data::SQL_Select;

using platform::Array;
using platform::Value;

namespace {

bool hidden(const Value& visibility) {
  return (visibility.isText() && visibility.text() == "0") ||
         (visibility.isNumber() && visibility.number() == 0);
}

Value deepCopy(const Value& v) {
  if (!v.isArray()) return v;
  Array copy;
  for (const Value& e : *v.array()) copy.push_back(deepCopy(e));
  return Value::newArray(std::move(copy));
}

}  // namespace

Array FILLARRAYFROMITEM(const std::string& keyType, bool hide, std::shared_ptr<SQL_Connection> connection) {
  SQL_Select select(std::move(connection));
  const std::string lang = pub().oLang ? pub().oLang->cLang : std::string();
  RecordRows rows = select.fetchArray(
      "SELECT i.valtype1, i.value1, i.sort, i.showval, l.langtext, i.defaultKey FROM system_item i "
      "LEFT JOIN system_language l ON l.langnumber = i.langnumber AND l.langcode = ? "
      "WHERE i.keytype1 = ? ORDER BY i.sort, i.value1",
      0, false, false, {RecordValue(lang), RecordValue(keyType)});
  select.destroy();
  Array out;
  for (const RecordRow& r : rows) {
    Array row;
    for (size_t i = 0; i < 6; ++i) row.push_back(i < r.size() ? toValue(r[i]) : Value());
    if (row[4].isText() && !row[4].text().empty()) row[1] = row[4];
    if (hide && hidden(row[3])) continue;
    out.push_back(Value::newArray(std::move(row)));
  }
  return out;
}

Array FILLINFOFROMITEM(const std::vector<std::string>& keyTypes,
                       const std::shared_ptr<SQL_Connection>& connection) {
  Array info;
  for (const std::string& k : keyTypes)
    info.push_back(Value::newArray({k, Value::newArray(FILLARRAYFROMITEM(k, false, connection))}));
  return info;
}

Array GETINFOARRAY(const Array& info, const std::string& keyType) {
  for (const Value& pair : info) {
    if (!pair.isArray() || pair.array()->size() < 2) continue;
    const Array& p = *pair.array();
    if (p[0].isText() && p[0].text() == keyType && p[1].isArray()) return *deepCopy(p[1]).array();
  }
  return {};
}

bool FILLCBFROMTABLE(const std::string& keyType, const Value& comboBox, Array* rowsOut, bool hide,
                     std::shared_ptr<SQL_Connection> connection, bool all) {
  Array rows = FILLARRAYFROMITEM(keyType, hide, std::move(connection));
  if (all) rows.insert(rows.begin(), Value::newArray({"ALL", "<alle>", Value(), Value(), Value(), Value()}));
  if (rowsOut) *rowsOut = rows;
  if (rows.empty()) return false;
  const Value& firstDefault = rows[0].array()->at(5);
  Value key = firstDefault.isText() && !firstDefault.text().empty() ? firstDefault : Value();
  platform::callMethod(comboBox, "FillArray", {Value::newArray(rows), Value(hide), key});
  return true;
}

void registerItemListFunctions(platform::FunctionRegistry& r) {
  using platform::Value;
  // oConnection is accepted by each; the lists come over oSQLConnection.
  r.bind("FILLARRAYFROMITEM",
         [](const std::string& keyType, bool hide, const Value&) { return FILLARRAYFROMITEM(keyType, hide); },
         {"cKeyType", {"lHide", true}, "oConnection"});
  r.bind("FILLINFOFROMITEM",
         [](const std::vector<std::string>& keyTypes, const Value&) { return FILLINFOFROMITEM(keyTypes); },
         {"aKeyTypes", "oConnection"});
  r.bind("GETINFOARRAY", &GETINFOARRAY, {"aInfo", "cKeyType"});
  r.bind("FILLCBFROMTABLE",
         [](const std::string& keyType, const Value& comboBox, platform::Array* rows, bool hide, const Value&,
            bool all) { return FILLCBFROMTABLE(keyType, comboBox, rows, hide, nullptr, all); },
         {"cKeyType", "oCombo", "aRows", {"lHide", true}, "oConnection", {"lAll", false}});
}

}  // namespace orv::util::sql

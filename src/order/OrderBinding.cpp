// Binding an order to its SQL tables, and the condition that finds it.
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlBound.h"
#include "order/Order_Header.h"
#include "platform/Number.h"
#include "platform/Pub.h"

namespace orv::order {
using data::RecordRows;
using data::RecordValue;
using data::SQL_Connection;
using data::SQL_Select;
using data::SQL_Update;
using data::SqlBound;
using data::SqlServer;

using config::TIniFile;

using platform::Array;
using platform::Value;

namespace {

std::shared_ptr<SQL_Update> table(const std::string& prefix, const char* name,
                                  const std::shared_ptr<SQL_Connection>& c) {
  return std::make_shared<SQL_Update>(prefix + name, c);
}

platform::ArrayPtr statusRows(const RecordRows& rows) {
  auto out = std::make_shared<Array>();
  for (const auto& r : rows) {
    if (r.empty()) continue;
    out->push_back(Value::newArray({Value(r[0].text())}));
  }
  return out;
}

platform::ArrayPtr defaultRows(std::initializer_list<const char*> codes) {
  auto out = std::make_shared<Array>();
  for (const char* c : codes) out->push_back(Value::newArray({Value(c)}));
  return out;
}

std::string trimmed(std::string_view t) {
  auto b = t.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(t.substr(b, t.find_last_not_of(' ') - b + 1));
}

// Order numbers are stored right-aligned in 20 characters, customer numbers in 10.
std::string padded(std::string_view t, std::size_t width) {
  std::string v = trimmed(t);
  return v.size() >= width ? v : std::string(width - v.size(), ' ') + v;
}

bool emptySearch(const Value& v) {
  if (v.isNil()) return true;
  if (v.isArray()) return v.array()->empty();
  if (v.isText()) return trimmed(v.text()).empty();
  return false;
}

std::string textOf(const Value& v) { return v.isNumber() ? platform::numberToText(v.number()) : v.text(); }

}  // namespace

void Order_Header::setConnection(std::shared_ptr<SQL_Connection> connection) {
  oConnection = connection ? std::move(connection) : pub().oSQLConnection;
}

void Order_Header::setSQL(std::shared_ptr<SQL_Connection> connection, const Tables& given) {
  setConnection(std::move(connection));
  oOrder_Header = given.header ? given.header : table("", "order_header", oConnection);
  oOrder_Properties = given.properties ? given.properties : table("", "order_lensproperties", oConnection);
  oOrder_Component = given.component ? given.component : table("", "order_component", oConnection);
  oOrder_Shape = given.shape ? given.shape : table("", "order_shape", oConnection);
  oOrder_Status = given.status ? given.status : table("", "order_status", oConnection);
  if (lOrdInd) oOrder_Individual = table("", "order_individual", oConnection);
  if (lOrdImp) oOrder_Import = table("", "order_import", oConnection);
  const config::Settings tableIni = config::tableSettings();
  if (tableIni.logical("SYSTEM", "SYSTEM_ERROR_LOG", false))
    oSystem_Error_log = table("", "system_error_log", oConnection);
  oSelect = std::make_shared<SQL_Select>(oConnection);
  // The loads and saves send the same few texts for every order.
  oSelect->lKeepPrepared = true;

  const bool function = tableIni.logical("SYSTEM_STATUS", "FUNCTION", false);
  const bool prodFunc = tableIni.logical("SYSTEM_STATUS", "PRODFUNC", false);
  if (!function && !prodFunc) return;
  std::string column = "Function";
  if (prodFunc)
    column = "ProdFunc";
  else if (oSelect->cServerType == SqlServer::Mssql)
    column = "[Function]";
  else if (oSelect->cServerType == SqlServer::Mysql)
    column = "`Function`";
  const std::string base = "SELECT status FROM system_status WHERE " + column;
  aStatShipCanc = statusRows(oSelect->fetchArray(base + " IN ('SHIP','CANC', 'PACK')"));
  aStatStop = statusRows(oSelect->fetchArray(base + " = 'STOP'"));
  if (aStatShipCanc->empty()) aStatShipCanc = defaultRows({"SHIP", "CANC", "PACK"});
  if (aStatStop->empty()) aStatStop = defaultRows({"STOP"});
}

void Order_Header::setSQL_Archive(std::shared_ptr<SQL_Connection> connection, const Tables& given) {
  setConnection(std::move(connection));
  oOrder_Header = given.header ? given.header : table("archive_", "order_header", oConnection);
  oOrder_Properties =
      given.properties ? given.properties : table("archive_", "order_lensproperties", oConnection);
  oOrder_Component = given.component ? given.component : table("archive_", "order_component", oConnection);
  oOrder_Shape = given.shape ? given.shape : table("archive_", "order_shape", oConnection);
  oOrder_Status = given.status ? given.status : table("archive_", "order_status", oConnection);
  if (lOrdInd) oOrder_Individual = table("archive_", "order_individual", oConnection);
  if (lOrdImp) oOrder_Import = table("archive_", "order_import", oConnection);
}

void Order_Header::switchTemp(bool temp) {
  for (auto* t : {&oOrder_Header, &oOrder_Properties, &oOrder_Component, &oOrder_Shape, &oOrder_Individual,
                  &oOrder_Import}) {
    if (*t) (*t)->destroy();
    t->reset();
  }
  lTempTab = temp;
  const std::string prefix = temp ? "temp_" : "";
  oOrder_Header = table(prefix, "order_header", oConnection);
  oOrder_Properties = table(prefix, "order_lensproperties", oConnection);
  oOrder_Component = table(prefix, "order_component", oConnection);
  oOrder_Shape = table(prefix, "order_shape", oConnection);
  if (lOrdInd) oOrder_Individual = table(prefix, "order_individual", oConnection);
  if (lOrdImp) oOrder_Import = table(prefix, "order_import", oConnection);
}

void Order_Header::setLogLevel(double level) {
  for (auto& t : {oOrder_Header, oOrder_Properties, oOrder_Component, oOrder_Shape, oOrder_Status})
    if (t) t->setLogLevel(level);
}

SqlBound Order_Header::getOrderSearch(const Value& search, std::string_view alias) const {
  const std::string a = alias.empty() ? std::string() : std::string(alias) + ".";
  SqlBound b("WHERE ");
  auto equals = [&](const std::string& column, std::string value) {
    b.sql(a + column + " = ").value(RecordValue(std::move(value)));
  };
  if (emptySearch(search)) {
    equals("ordnumb", padded(cOrdNumb, 20));
    return b;
  }
  if (!search.isArray()) {
    equals("ordnumb", padded(textOf(search), 20));
    return b;
  }
  const Array& s = *search.array();
  const std::string code = s[0].isText() ? s[0].text() : std::string();
  const std::string value = s.size() > 1 ? textOf(s[1]) : std::string();
  if (code == "E") {
    equals("ordnumb", padded(value, 20));
  } else if (code == "S") {
    b.sql(a + "ordnumb = (SELECT Ordnumb FROM order_lensproperties WHERE OrdNumbS = ")
        .value(RecordValue(padded(value, 20)))
        .sql(")");
  } else if (code == "X") {
    equals("ordnumbx", padded(value, 20));
  } else if (code == "V") {
    equals("ordnumbx", value);
  } else if (code == "J") {
    b.sql(a + "ordnumb = (SELECT Ordnumb FROM production_header WHERE Jobtray = ")
        .value(RecordValue(padded(value, 20)))
        .sql(")");
  } else if (code == "R") {
    equals("reference", trimmed(value));
  } else if (code == "T" && oLensIni && config::edition(config::Settings(oLensIni)).findsOrdersByTrayCode()) {
    const std::string branch = oLensIni->GetString("CONFIGURATION", "BRANCH");
    if (!branch.empty()) b.sql("branch = ").value(RecordValue(branch)).sql(" AND ");
    b.sql("traycode = ").value(RecordValue(value));
  } else if (code == "HC" && s.size() > 2) {
    equals("ordnumbh", padded(value, 20));
    b.sql(" AND ");
    equals("CustNumb", padded(textOf(s[2]), 10));
  } else {
    equals("ordnumbh", padded(value, 20));
  }
  return b;
}

}  // namespace orv::order

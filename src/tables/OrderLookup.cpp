/*
 * Turns an order number and a kind letter into one parameterised SELECT on the live or archive
 * order tables, then runs it with the configured type and branch.
 */
#include "tables/OrderLookup.h"

#include "config/Edition.h"
#include "config/Settings.h"
#include "data/sql/SQL_Select.h"

namespace orv::tables {
using data::RecordRows;
using data::SQL_Select;
using data::SqlBound;

SqlBound orderLookupStatement(const std::string& cNumber, const std::string& cKind, bool lArchive,
                              const std::string& cType, const std::string& cBranch) {
  const std::string prefix = lArchive ? "archive_" : "";
  const std::string header = prefix + "order_header";
  std::string padded = cNumber;
  // Right-aligns the number to 20 characters for the H, X, E and S comparisons: "4711" gets 16
  // leading spaces, while a longer number is bound uncut.
  if (padded.size() < 20) padded.insert(0, 20 - padded.size(), ' ');

  SqlBound b("SELECT OrdNumb, Status, OrdNumbH, ProcFlag, OrdType, OrdCat FROM " + header + " WHERE ");
  if (cKind == "H" || cKind == "X" || cKind == "E") {
    b.sql(cKind == "H" ? "OrdNumbH = " : cKind == "X" ? "OrdNumbX = " : "OrdNumb = ").value(padded);
  } else if (cKind == "S") {
    // Both sides of one order may carry the number: each order is listed once.
    b.sql("OrdNumb IN (SELECT OrdNumb FROM " + prefix + "order_lensproperties WHERE OrdNumbS = ")
        .value(padded)
        .sql(")");
  } else if (cKind == "T" && config::Edition({}, cType, {}).findsOrdersByTrayCode()) {
    // With an empty branch the filter is left out, so the tray code matches in every branch; the
    // code itself is bound unpadded.
    if (!cBranch.empty()) b.sql("branch = ").value(cBranch).sql(" AND ");
    return b.sql("traycode = ").value(cNumber).sql(" ORDER BY EntryDate DESC");
  } else {
    // An unknown kind, or T where the edition has no tray code search, yields an empty statement,
    // which SQL_CHECKORDER answers with no rows and no query.
    return {};
  }
  return b.sql(" ORDER BY OrdNumb DESC");
}

RecordRows SQL_CHECKORDER(SQL_Select& oSelect, const std::string& cNumber, const std::string& cKind,
                          bool lArchive) {
  const config::Settings ini = config::lensSettings();
  const std::string type = config::edition(ini).configuration();
  const std::string branch = ini.text("CONFIGURATION", "BRANCH");
  const SqlBound stmt = orderLookupStatement(cNumber, cKind, lArchive, type, branch);
  if (stmt.empty()) return {};
  return oSelect.fetchArray(stmt.text(), 0, false, false, stmt.params());
}

}  // namespace orv::tables

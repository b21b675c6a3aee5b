// Status queries over the SQL order and production tables: the current
// status of a customer's orders, the events of a period, and the history of
// one order.
#include "production/status/StatusQueries.h"

#include <algorithm>
#include <functional>
#include <map>

#include "config/LanguageText.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "data/ValueConvert.h"
#include "data/sql/SQL_Select.h"
#include "platform/Clock.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/status/StatusEditionRules.h"

namespace orv::production {
using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using data::SqlBound;
using data::SqlServer;
using data::SqlServerType;

namespace {

RecordValue dateValue(const platform::Date& d) { return RecordValue(data::toRecordDate(d)); }

// "col IN (?, ?, ...)" for the values.
void inList(SqlBound& q, std::string_view column, const std::vector<std::string>& values) {
  // The values must not be empty, as "IN ()" is not valid SQL; the callers below test their lists
  // or pass two fixed values. Each value is bound, so quotes inside it need no care.
  q.sql(column).sql(" IN (");
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) q.sql(", ");
    q.value(values[i]);
  }
  q.sql(")");
}

// Trimming first keeps a value that is already padded from growing: "123" and a padded "123" both
// end up as the same text of the given width, the form in which the key columns are compared.
std::vector<std::string> padded(const std::vector<std::string>& values, int width) {
  std::vector<std::string> out;
  out.reserve(values.size());
  for (const std::string& v : values) out.push_back(platform::padL(platform::allTrim(v), width));
  return out;
}

// From the from time of the first day to before the to time of the last.
void period(SqlBound& q, std::string_view date, std::string_view time, const Status_Multi::Period& p) {
  const std::string d(date), t(time);
  // One day needs its own form. With the general form below, 08:00 to 10:00 of one day would also
  // find 15:00, because "from 08:00 on" and "before 10:00" would be joined by OR.
  if (p.fromDate == p.toDate) {
    q.sql("(" + d + " = ").value(dateValue(p.fromDate)).sql(" AND " + t + " >= ").value(p.fromTime);
    q.sql(" AND " + t + " < ").value(p.toTime).sql(")");
    return;
  }
  // From the 5th at 22:00 to the 7th at 06:00 this takes the 5th from 22:00 on, the whole 6th, and
  // the 7th before 06:00. The end time itself is excluded, so periods that follow each other share
  // no event. The outer parentheses keep the ORs together, as callers join this with AND.
  q.sql("((" + d + " = ").value(dateValue(p.fromDate)).sql(" AND " + t + " >= ").value(p.fromTime);
  q.sql(") OR (" + d + " > ")
      .value(dateValue(p.fromDate))
      .sql(" AND " + d + " < ")
      .value(dateValue(p.toDate));
  q.sql(") OR (" + d + " = ").value(dateValue(p.toDate)).sql(" AND " + t + " < ").value(p.toTime).sql("))");
}

// Joined tables; ACCESS wants every join but the last in parentheses.
struct Join {
  std::string kind, table, on;
};
// With three joins on ACCESS the result is "((base JOIN b ON ..) JOIN c ON ..) JOIN d ON ..": two
// parentheses open in front, and one closes after each join except the last. A single join needs
// none, and other servers get the plain chain.
std::string joined(const SqlServerType& server, const std::string& base, const std::vector<Join>& joins) {
  const bool access = server == SqlServer::Access;
  std::string out = access && joins.size() > 1 ? std::string(joins.size() - 1, '(') : std::string();
  out += base;
  for (std::size_t i = 0; i < joins.size(); ++i) {
    out += " " + joins[i].kind + " JOIN " + joins[i].table + " ON " + joins[i].on;
    if (access && i + 1 < joins.size()) out += ")";
  }
  return out;
}

// Text of a column; NULL is the empty text.
std::string text(const RecordRow& r, std::size_t i) { return i < r.size() ? r[i].text() : std::string(); }
// A date column as a date, also from the year-month-day text some drivers
// give; NULL is the empty date.
platform::Date date(const RecordRow& r, std::size_t i) {
  if (i >= r.size() || r[i].isNil()) return {};
  if (r[i].isDate()) return data::toDate(r[i].date());
  return data::toDate(data::CONVERTDATE(r[i].text()));
}

// Puts a new array into list and returns the same pointer, so an array handed out by an earlier
// query stays as it was for its holder. Each event is cleared before the callback runs, so fields
// that a query does not deliver hold their cleared values and not leftovers.
platform::ArrayPtr fill(platform::ArrayPtr& list, const RecordRows& rows,
                        const std::function<void(Status_Single&, const RecordRow&)>& set) {
  list = std::make_shared<platform::Array>();
  for (const RecordRow& r : rows) {
    auto e = std::make_shared<Status_Single>();
    e->clear();
    set(*e, r);
    list->push_back(platform::Value(e));
  }
  return list;
}

// The statement is built only after the select object exists, because the server type comes from
// it. Text and bound values are thus made for the same server.
RecordRows run(const std::shared_ptr<data::SQL_Connection>& connection,
               const std::function<SqlBound(const SqlServerType&)>& statement) {
  data::SQL_Select select(connection);
  const SqlBound q = statement(select.cServerType);
  return select.fetchArray(q.text(), 0, false, false, q.boundParams(select.cServerType));
}

}  // namespace

// The direction is put into the SQL as text, since a sort direction cannot be bound. Reducing it
// to two fixed words keeps any other text out: " desc " gives "DESC", and an empty or unknown
// value gives "ASC".
std::string sortDirection(const std::string& text) {
  return platform::upper(platform::allTrim(text)) == "DESC" ? "DESC" : "ASC";
}

// Builds one condition and uses it for both the live and the archived headers, so its values are
// bound twice, in the order of the halves. The order list applies only together with a custNumbX.
SqlBound customerStatusStatement(const SqlServerType& server, const CustomerSelection& s) {
  SqlBound where;
  if (!s.custNumbX.empty() && !s.orderList.empty()) {
    where.sql("(");
    // An entry pairs an order number with a customer number: "77;12" asks for OrdNumbX 77 and
    // CustNumb 12, both padded to their column widths. Entries are joined by OR inside one pair of
    // parentheses, so the conditions added later hold for each of them. The customer number of the
    // selection itself is not used in this branch.
    for (std::size_t i = 0; i < s.orderList.size(); ++i) {
      std::vector<std::string> piece = config::SPLITTEXT(s.orderList[i], ";", true, 2);
      if (i) where.sql(" OR ");
      where.sql("(a.OrdNumbX = ").value(platform::padL(piece[0], 20));
      where.sql(" AND a.CustNumb = ").value(platform::padL(piece[1], 10)).sql(")");
    }
    where.sql(")");
  } else if (s.alias) {
    // The customer is looked for under its own number and under its alias. The alias is padded
    // here because it arrives trimmed, while custNumb is bound as it was given.
    inList(where, "a.CustNumb", {s.custNumb, platform::padL(*s.alias, 10)});
  } else {
    where.sql("a.CustNumb = ").value(s.custNumb);
  }
  if (s.processedOnly) where.sql(" AND a.procflag = 'R'");
  if (!s.custNumbX.empty()) where.sql(" AND a.CustNumbX = ").value(platform::padL(s.custNumbX, 20));
  if (!s.since.empty()) where.sql(" AND a.statdate >= ").value(dateValue(s.since));

  // Both halves need the same columns in the same order for the UNION, and getStatus_Customer
  // reads them by position. The empty literal keeps position 9 filled when Special is not
  // selected.
  auto half = [&](const std::string& table) {
    SqlBound h(
        "SELECT a.OrdNumb, a.OrdNumbH, a.status, a.statdate, a.stattime, a.reference, a.plandelv, "
        "b.TextCode, a.OrdNumbX, " +
        std::string(s.special ? "a.Special" : "''") + " AS Special FROM " +
        joined(server, table + " a",
               {{"LEFT", "system_status b", "(b.Status = a.Status AND b.Type = 'ST')"}}) +
        " WHERE ");
    return h.append(where);
  };
  SqlBound q = half("order_header");
  // A NULL status has to be admitted by name, because NULL <> 'XXXX' is not true in SQL and the
  // row would drop out. The archived half has no such filter.
  q.sql(" AND (a.status IS NULL OR a.status <> 'XXXX') UNION ALL ");
  q.append(half("archive_order_header"));
  // Sorts the whole union by column position: 4 is statdate and 5 is stattime. Inserting a column
  // before them changes the sort.
  q.sql(" ORDER BY 4, 5");
  return q;
}

// getStatus_perPeriod reads these columns by position, so a change here has to be made there too.
// The empty literal holds the place of reference1 when the column is not in use. The rows come
// unsorted, which the merging there allows for by comparing dates itself.
SqlBound periodStatusStatement(const SqlServerType&, const Status_Multi::Period& p, bool reference1) {
  SqlBound q(std::string("SELECT b.ordnumbh, b.ordnumbx, b.custnumb, a.status, a.statdate, a.stattime, "
                         "b.reference, b.plandelv, b.custnumb, d.textcode, b.ordnumb, a.StatUser, ") +
             (reference1 ? "b.reference1" : "''") +
             " AS reference1, d.Alias1, d.Alias2 FROM order_status a, order_header b, system_status d, "
             "sales_customer c WHERE ");
  // These optional conditions stand in front and each ends in AND, which works because the join
  // conditions always follow. The optional ones after the period start with AND instead.
  if (!p.customers.empty()) {
    inList(q, "c.custnumb", padded(p.customers, 10));
    q.sql(" AND ");
  }
  if (!p.groups.empty()) {
    inList(q, "c.maingroup", padded(p.groups, 6));
    q.sql(" AND ");
  }
  q.sql(
      "d.status = a.status AND d.type = 'ST' AND a.ordnumb = b.ordnumb AND b.custnumb = c.custnumb AND "
      "a.status IN (SELECT status FROM system_status WHERE type = 'ST') AND ");
  period(q, "a.statdate", "a.stattime", p);
  if (!p.statuses.empty()) {
    q.sql(" AND ");
    inList(q, "a.status", p.statuses);
  }
  if (!p.excludedUser.empty())
    q.sql(" AND (a.StatUser IS NULL OR a.StatUser <> ").value(p.excludedUser).sql(")");
  // Orders without an OrdType are kept by the NULL test; the comparison alone would lose them. The
  // excluded user above is handled in the same way.
  if (p.withoutTypeL) q.sql(" AND (b.OrdType IS NULL OR b.OrdType <> 'L')");
  return q;
}

// Joins up to four selects with UNION ALL: the events of type ST, RM and BR, and the logged
// errors. Each delivers 24 columns in one order, and getProdStatus_perPeriod reads positions 0 to
// 23. Position 16 names the kind of row, and positions 22 and 23 carry the error number and its
// text, with fixed fillers in the other selects.
SqlBound periodProdStatusStatement(const SqlServerType& server, const Status_Multi::Period& p) {
  // Decides whether sales_customer is joined. customerTerms names sc under the same two
  // conditions, so the alias is never used without its join.
  const bool byCustomer = !p.customers.empty() || !p.groups.empty();
  auto customerTerms = [&](SqlBound& q) {
    if (!p.customers.empty()) {
      q.sql(" AND ");
      inList(q, "sc.custnumb", padded(p.customers, 10));
    }
    if (!p.groups.empty()) {
      q.sql(" AND ");
      inList(q, "sc.maingroup", padded(p.groups, 6));
    }
  };
  auto production = [&](SqlBound& q) {
    customerTerms(q);
    if (!p.statuses.empty()) {
      q.sql(" AND ");
      inList(q, "ps.status", p.statuses);
    }
    if (!p.excludedUser.empty())
      q.sql(" AND (ps.StatUser IS NULL OR ps.StatUser <> ").value(p.excludedUser).sql(")");
    q.sql(" AND ");
    period(q, "ps.statdate", "ps.stattime", p);
  };
  // order_header has to come first among the joins, since the customer join refers to oh.
  auto joins = [&](std::vector<Join> own) {
    std::vector<Join> j{{"INNER", "order_header oh", "oh.OrdNumb = ps.OrdNumb"}};
    if (byCustomer) j.push_back({"INNER", "sales_customer sc", "sc.custnumb = oh.custnumb"});
    for (Join& o : own) j.push_back(std::move(o));
    return joined(server, "production_status ps", j);
  };
  const std::string head = "SELECT oh.ordnumbh, oh.ordnumbx, oh.custnumb, ";

  SqlBound q(
      head +
      "ps.status, ps.statdate, ps.stattime, oh.reference, oh.plandelv, oh.custnumb, st.textcode, "
      "oh.ordnumb, ps.StatUser, '', st.Alias1, st.Alias2, ps.Side, 'ST', ps.Device, ps.Info1, ps.Info2, "
      "ps.Control, ps.StatReason, 0, '' FROM " +
      joins({{"INNER", "system_status st", "st.Status = ps.Status"}}) + " WHERE ps.StatType = 'ST'");
  production(q);
  // For these types the text comes from the entry of the reason, while the aliases still come from
  // the status. The LEFT join keeps events whose reason has no entry of that type. The type is
  // inserted as text, but it comes from this fixed list.
  for (const char* type : {"RM", "BR"}) {
    q.sql(" UNION ALL ");
    q.sql(head +
          "ps.status, ps.statdate, ps.stattime, oh.reference, oh.plandelv, oh.custnumb, rs.textcode, "
          "oh.ordnumb, ps.StatUser, '', st.Alias1, st.Alias2, ps.Side, '" +
          type + "', ps.Device, ps.Info1, ps.Info2, ps.Control, ps.StatReason, 0, '' FROM " +
          joins({{"INNER", "system_status st", "st.Status = ps.Status"},
                 {"LEFT", "system_status rs",
                  std::string("(rs.Status = ps.StatReason AND rs.Type = '") + type + "')"}}) +
          " WHERE ps.StatType = '" + type + "'");
    production(q);
  }
  // Errors carry the status "ERR": a status list keeps them only when it names "ERR".
  const bool errors =
      p.statuses.empty() || std::find(p.statuses.begin(), p.statuses.end(), "ERR") != p.statuses.end();
  // No status list includes the errors, {"10"} leaves them out, and {"10", "ERR"} includes them.
  // The excluded user is not applied to them, as the error rows deliver an empty user.
  if (errors) {
    std::vector<Join> j{{"INNER", "order_header oh", "oh.OrdNumb = sel.OrdNumb"}};
    if (byCustomer) j.push_back({"INNER", "sales_customer sc", "sc.custnumb = oh.custnumb"});
    // Comparing absolute values lets a logged -5 find the entry stored as 5, and the other way
    // round. An error without an entry stays in the result with no ErrText.
    j.push_back({"LEFT", "system_error se", "ABS(sel.ErrorNumb) = ABS(se.ErrNumber)"});
    q.sql(" UNION ALL ");
    q.sql(head +
          "'ERR', sel.ErrorDate, sel.ErrorTime, oh.reference, oh.plandelv, oh.custnumb, sel.ErrorText, "
          "oh.ordnumb, '', '', '', '', sel.ErrorSide, 'ER', '', '', '', '', '', sel.ErrorNumb, se.ErrText "
          "FROM " +
          joined(server, "system_error_log sel", j) + " WHERE 1 = 1");
    // The "1 = 1" before this gives the terms something to follow, as each of them begins with
    // AND.
    customerTerms(q);
    q.sql(" AND ");
    period(q, "sel.ErrorDate", "sel.ErrorTime", p);
  }
  return q;
}

SqlBound orderHistoryStatement(const SqlServerType& server, const std::string& ordNumb, bool archive,
                               const std::string& direction, bool bookNumb) {
  const std::string dir = sortDirection(direction);
  SqlBound q("SELECT a.status, a.stattype, a.statdate, a.stattime, a.statuser, a.stattext, b.textcode FROM " +
             joined(server, std::string(archive ? "archive_order_status" : "order_status") + " a",
                    {{"LEFT", "system_status b", "(b.status = a.status AND b.Type = a.StatType)"}}) +
             " WHERE a.ordnumb = ");
  q.value(ordNumb);
  // Date and time share one direction, so "DESC" gives a strict newest-first list. BookNumb, where
  // it is in use, settles the order of events with the same date and time.
  q.sql(" ORDER BY a.statdate " + dir + ", a.stattime " + dir);
  if (bookNumb) q.sql(", a.BookNumb " + dir);
  return q;
}

// Without statReason one select serves the events of each type and takes the text by status. With
// it, events of type ST take the text by status and the others by their reason, which needs two
// selects. In both cases the order number is bound once per select.
SqlBound productionHistoryStatement(const SqlServerType& server, const std::string& ordNumb, bool archive,
                                    const std::string& direction, bool bookNumb, bool statReason) {
  const std::string dir = sortDirection(direction);
  const std::string table = std::string(archive ? "archive_production_status" : "production_status") + " a";
  const std::string columns =
      "SELECT a.side, a.status, a.stattype, a.statdate, a.stattime, a.statuser, b.textcode, " +
      data::CONCAT_SQL({"c.Model", "c.ModelID"}, server) + " AS model, c.Descript, " +
      (bookNumb ? "a.BookNumb" : "''") + " AS BookNumb, a.Info1, a.Info2, " +
      (statReason ? "a.StatReason" : "''") + " AS StatReason FROM ";
  // Ends at "a.ordnumb = ", so the caller must bind the number directly after it. catalogueKey is
  // the name of a column, not a value.
  auto select = [&](const std::string& catalogueKey) {
    return columns +
           joined(
               server, table,
               {{"LEFT", "production_device c", "c.Device = a.device"},
                {"LEFT", "system_status b", "(b.status = " + catalogueKey + " AND b.Type = a.StatType)"}}) +
           " WHERE a.ordnumb = ";
  };
  SqlBound q(select("a.status"));
  q.value(ordNumb);
  if (statReason) {
    // The two halves cannot share an event: one takes StatType ST, the other takes the rest,
    // including NULL. UNION without ALL also folds rows that agree in each selected column into
    // one.
    q.sql(" AND a.StatType = 'ST' UNION ");
    q.sql(select("a.statreason")).value(ordNumb).sql(" AND (a.StatType IS NULL OR a.StatType <> 'ST')");
  }
  // The columns are named without their table alias, because the ORDER BY of a union can refer
  // only to the columns of its result. Side descending puts R before L when the other keys are
  // equal.
  q.sql(" ORDER BY statdate " + dir + ", stattime " + dir);
  if (bookNumb) q.sql(", BookNumb " + dir);
  q.sql(", side DESC");
  return q;
}

platform::ArrayPtr Status_Multi::getStatus_Customer(const std::string& custNumb,
                                                    std::shared_ptr<data::SQL_Connection> connection,
                                                    int days, const std::string& custNumbX,
                                                    const std::string& orderList) {
  // A connection that is passed in replaces the stored one and stays for later calls; without one
  // the last is used again. The other queries of this class do the same.
  if (connection) oConnection = std::move(connection);
  CustomerSelection s;
  s.custNumb = custNumb;
  s.custNumbX = custNumbX;
  if (customerStatusByAlias(edition()) || edition().sharesCustomersWithXuhPellucast()) {
    data::SQL_Select alias(oConnection);
    const RecordRows r =
        alias.fetchArray("SELECT alias2 FROM sales_customer WHERE CustNumb = ?", 0, false, false, {custNumb});
    if (!r.empty() && !platform::allTrim(text(r[0], 0)).empty()) s.alias = platform::allTrim(text(r[0], 0));
  }
  if (!custNumbX.empty() && !orderList.empty()) {
    // "77;12#78;12" gives two entries. The return below is needed because customerStatusStatement
    // treats an empty list as no list and would select by the customer number.
    s.orderList = config::SPLITTEXT(orderList, "#", false);
    // An order list with no entry selects no order.
    if (s.orderList.empty()) return aStatus = std::make_shared<platform::Array>();
  }
  s.processedOnly = listsProcessedOrdersOnly(edition());
  // With days 0 there is no lower limit. With 30, orders whose status date is today minus 30 days
  // or later are listed.
  if (days != 0) s.since = platform::today() - days;
  s.special = config::tableSettings().logical("ORDER_HEADER", "SPECIAL", false);
  const bool withOutside = edition().statusByOutsideNumber() ||
                           config::lensSettings().logical("CONFIGURATION", "STATUSNEW", false);
  const bool hostFromMemo = hostNumberFromMemo(edition());
  const RecordRows rows =
      run(oConnection, [&](const SqlServerType& t) { return customerStatusStatement(t, s); });
  return fill(aStatus, rows, [&](Status_Single& e, const RecordRow& r) {
    // The host number comes either from the HOSTREF entry of the memo text in column 9 or from the
    // OrdNumbH column. Column 9 has content only when the SPECIAL setting is on.
    if (hostFromMemo) {
      config::Memofield memo;
      memo.setText(text(r, 9));
      e.cOrdNumbH = platform::padL(platform::allTrim(memo.getString("HOSTREF")), 20);
    } else {
      e.cOrdNumbH = text(r, 1);
    }
    // Without this setting the field stays as clear() left it, although the query delivers the
    // number.
    if (withOutside) e.cOrdNumbX = text(r, 8);
    e.cReference = text(r, 5);
    e.cStatus = text(r, 2);
    e.dStatDate = date(r, 3);
    e.dDelvDate = date(r, 6);
    e.cStatTime = text(r, 4);
    e.cStatText = config::catalogueText(text(r, 7));
  });
}

platform::ArrayPtr Status_Multi::getStatus_perPeriod(const Period& p,
                                                     std::shared_ptr<data::SQL_Connection> connection) {
  if (connection) oConnection = std::move(connection);
  const bool reference1 = config::tableSettings().logical("ORDER_HEADER", "REFERENCE1", false);
  const RecordRows rows =
      run(oConnection, [&](const SqlServerType& t) { return periodStatusStatement(t, p, reference1); });
  // Events of one order with the same status, user and order data become
  // one, dated by the latest of them (its date and its own time).
  struct Merged {
    RecordRow row;
    platform::Date date;
    std::string time;
  };
  // The vector keeps the groups in the order in which they first appear, and the map finds a group
  // by its key. The map holds an index and not a pointer, since a growing vector moves its
  // elements.
  std::vector<Merged> merged;
  std::map<std::string, std::size_t> at;
  for (const RecordRow& r : rows) {
    std::string key;
    // The key leaves out status date and time, which are merged, and the two aliases, which are
    // handled below. The separator keeps neighbouring values apart: "1","23" and "12","3" would
    // otherwise give the same key. Column 7 goes through date(), so a date and its text form count
    // as equal.
    for (std::size_t i : {0, 1, 2, 3, 6, 12, 7, 9, 10, 11}) {
      key += i == 7 ? date(r, i).dtos() : text(r, i);
      key += '\x1f';
    }
    const platform::Date d = date(r, 4);
    const std::string t = text(r, 5);
    const auto [it, fresh] = at.try_emplace(key, merged.size());
    if (fresh) {
      merged.push_back({r, d, t});
      continue;
    }
    Merged& m = merged[it->second];
    // The time decides only within one day. The 3rd at 14:00 and the 4th at 09:00 give the 4th at
    // 09:00, not a mix of the later date with the later time.
    if (d > m.date || (d == m.date && t > m.time)) {
      m.date = d;
      m.time = t;
    }
    // Rows of one group may differ in their aliases. Keeping the greater text makes the outcome
    // independent of the order of the rows, and a filled alias wins over an empty one.
    for (std::size_t i : {13, 14})
      if (text(r, i) > text(m.row, i)) m.row[i] = r[i];
  }
  aStatus = std::make_shared<platform::Array>();
  for (const Merged& m : merged) {
    auto e = std::make_shared<Status_Single>();
    e->clear();
    // The first row of the group supplies the common values; date and time come from m, where the
    // latest event was collected.
    const RecordRow& r = m.row;
    e->cCustNumb = text(r, 8);
    e->cOrdNumbH = text(r, 0);
    e->cOrdNumbX = text(r, 1);
    e->cReference = text(r, 6);
    e->cStatus = text(r, 3);
    e->dStatDate = m.date;
    e->dDelvDate = date(r, 7);
    e->cStatTime = m.time;
    e->cStatText = config::catalogueText(text(r, 9));
    e->cOrdNumb = text(r, 10);
    e->cStatUser = text(r, 11);
    e->cReference1 = text(r, 12);
    e->cAlias1 = text(r, 13);
    e->cAlias2 = text(r, 14);
    aStatus->push_back(platform::Value(e));
  }
  return aStatus;
}

platform::ArrayPtr Status_Multi::getProdStatus_perPeriod(const Period& p,
                                                         std::shared_ptr<data::SQL_Connection> connection) {
  if (connection) oConnection = std::move(connection);
  const RecordRows rows =
      run(oConnection, [&](const SqlServerType& t) { return periodProdStatusStatement(t, p); });
  return fill(aStatus, rows, [](Status_Single& e, const RecordRow& r) {
    // Type "ER" marks the rows of the error log, whose text and reason come from other columns
    // than those of the production events.
    const bool error = text(r, 16) == "ER";
    e.cCustNumb = text(r, 8);
    e.cOrdNumbH = text(r, 0);
    e.cOrdNumbX = text(r, 1);
    e.cStatus = text(r, 3);
    e.dStatDate = date(r, 4);
    e.dDelvDate = date(r, 7);
    e.cStatTime = text(r, 5);
    e.cStatText = config::catalogueText(text(r, 9));
    // The logged text comes first. Only when it is blank does the general text of the error number
    // from system_error take its place.
    if (error && platform::allTrim(e.cStatText).empty()) e.cStatText = text(r, 23);
    e.cOrdNumb = text(r, 10);
    e.cStatUser = text(r, 11);
    e.cReference1 = text(r, 12);
    e.cAlias1 = text(r, 13);
    e.cAlias2 = text(r, 14);
    e.cSide = text(r, 15);
    e.cStatType = text(r, 16);
    e.cDevice = text(r, 17);
    e.cInfo1 = text(r, 18);
    e.cInfo2 = text(r, 19);
    e.cControl = text(r, 20);
    // An error shows its number as the reason: numberPlain formats a numeric value, while a driver
    // that delivers text is taken as it is. Other rows use StatReason from column 21.
    e.cStatReason =
        error ? (r.size() > 22 && r[22].isNumber() ? data::numberPlain(r[22].number()) : text(r, 22))
              : text(r, 21);
  });
}

platform::ArrayPtr Status_Multi::getOrder_History(const std::string& ordNumb,
                                                  std::shared_ptr<data::SQL_Connection> connection,
                                                  bool archive) {
  if (connection) oConnection = std::move(connection);
  // The setting may hold any text, as orderHistoryStatement passes it through sortDirection before
  // it reaches the SQL.
  const std::string dir = config::lensSettings().text("STATUS", "SORTHISTORY", "ASC", config::Read::Trim);
  const bool bookNumb = config::tableSettings().logical("ORDER_STATUS", "BOOKNUMB", false);
  const RecordRows rows = run(oConnection, [&](const SqlServerType& t) {
    return orderHistoryStatement(t, ordNumb, archive, dir, bookNumb);
  });
  return fill(aStatus, rows, [&](Status_Single& e, const RecordRow& r) {
    // The statement does not select the order number, so it is taken from the argument. That
    // argument is also bound unchanged, so it has to be in the form in which the table stores it.
    e.cOrdNumb = ordNumb;
    e.cStatus = text(r, 0);
    e.cStatType = text(r, 1);
    e.dStatDate = date(r, 2);
    e.cStatTime = text(r, 3);
    e.cStatUser = text(r, 4);
    // The text of the status catalogue comes first; an event whose status or type has no entry
    // there shows its own stattext.
    e.cStatText = platform::allTrim(text(r, 6)).empty() ? text(r, 5) : config::catalogueText(text(r, 6));
  });
}

platform::ArrayPtr Status_Multi::getProduction_History(const std::string& ordNumb,
                                                       std::shared_ptr<data::SQL_Connection> connection,
                                                       bool archive, const std::string& direction) {
  if (connection) oConnection = std::move(connection);
  // A direction given by the caller goes before the setting; a blank one falls back to it, and
  // from there to ascending.
  const std::string dir =
      platform::allTrim(direction).empty()
          ? config::lensSettings().text("STATUS", "SORTHISTORY", "ASC", config::Read::Trim)
          : direction;
  const bool bookNumb = config::tableSettings().logical("ORDER_STATUS", "BOOKNUMB", false);
  const bool statReason = config::tableSettings().logical("PRODUCTION_STATUS", "STATREASON", false);
  const bool deviceName = config::lensSettings().logical("STATUS", "SHOWDEVNAME", false);
  const RecordRows rows = run(oConnection, [&](const SqlServerType& t) {
    return productionHistoryStatement(t, ordNumb, archive, dir, bookNumb, statReason);
  });
  return fill(aStatus, rows, [&](Status_Single& e, const RecordRow& r) {
    e.cOrdNumb = ordNumb;
    e.cSide = text(r, 0);
    e.cStatus = text(r, 1);
    e.cStatType = text(r, 2);
    e.dStatDate = date(r, 3);
    e.cStatTime = text(r, 4);
    // The user field shows the device when the event has one: its model, or its description if
    // SHOWDEVNAME is on and the description is not blank. For an event without a known model the
    // booked user is shown.
    const std::string model = text(r, 7), name = text(r, 8);
    if (!platform::allTrim(model).empty())
      e.cStatUser = deviceName && !platform::allTrim(name).empty() ? name : model;
    else
      e.cStatUser = text(r, 5);
    e.cStatText = config::catalogueText(text(r, 6));
    e.cInfo1 = text(r, 10);
    e.cInfo2 = text(r, 11);
    // Empty when the setting is off, because the statement then delivers an empty literal in this
    // position. The same goes for the reason in column 12.
    e.cBookNumb = text(r, 9);
    e.cStatReason = text(r, 12);
  });
}

}  // namespace orv::production

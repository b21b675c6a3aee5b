// A production record in the SQL production tables: loading (complete and
// fast), saving in one transaction, single header values, the archive copy
// and the removal.
#include <algorithm>
#include <string>
#include <string_view>

#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlDialect.h"
#include "data/sql/SqlTransaction.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "production/record/Production_Header.h"
#include "util/TextUtil.h"

namespace orv::production {
using data::RecordValue;

namespace {

// Numbers become plain text; a value that is neither text nor number gives an empty string, so
// callers need no null test of their own.
std::string text(const RecordValue& v) {
  if (v.isText()) return v.text();
  if (v.isNumber()) return data::numberPlain(v.number());
  return {};
}

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
  return out;
}

// A select list: the column names by position, and their expressions (a
// constant where a switch leaves the column out).
struct SelectList {
  std::vector<std::string> names, exprs;
  // Both lists grow together, so names[i] belongs to exprs[i]. With the switch off, add("MDia",
  // false, "0") still fills the position, but selects the constant 0 instead of a.MDia.
  void add(const std::string& name, bool selected = true, const std::string& otherwise = "''") {
    names.push_back(name);
    exprs.push_back(selected ? "a." + name : otherwise);
  }
};

// The order matters: the fast load pairs result columns with these names by position, and both the
// statement and the reader append Branch after the last one.
const char* const kHeaderColumns[] = {"OrdNumb",  "JobTray",  "OrdCat",   "Side",    "ProdPlan", "Status",
                                      "StatDate", "StatTime", "StatUser", "Control", "Remark",   "Special"};

// Shared by dataList and fastDataNames, which both append the same five switchable columns in the
// same order. A column added at the end of one list but not the other would shift the values under
// wrong names.
const char* const kDataColumns[] = {
    "OrdNumb",   "Side",      "StockRX",    "CalcType",  "ErrorNumb", "Sph",       "Cyl",      "Axe",
    "Addition",  "Prvm",      "Prva",       "Supplier",  "LensCode",  "LensGroup", "MatCode",  "Material",
    "Photo",     "Surface1",  "Surface2",   "InsSph",    "InsCyl",    "InsAx",     "InsAdd",   "InsPrvm",
    "InsPrva",   "InsOCSGIn", "InsOCSGUp",  "InsCThk",   "CribType",  "Crib1",     "Crib2",    "AVal",
    "Back",      "BCOCIn",    "BCOCUp",     "BCSGIn",    "BCSGUp",    "BCThk",     "BEThk",    "BlkB",
    "BlkD",      "CThk",      "CPrvm",      "CPrva",     "Dia",       "FinCmp",    "Frnt",     "Radius1",
    "GAx",       "GBase",     "GBaseX",     "GCros",     "GCrosX",    "GPrvm",     "GPrva",    "GThk",
    "OThk",      "KPrvm",     "KPrva",      "LInd",      "LMatID",    "LMatID2",   "LMatType", "LSupplier",
    "LLensCode", "LMfr",      "LNam",       "LTyp",      "MBase",     "MAdd",      "MThick",   "OPC",
    "StockLoc",  "Disp",      "ConsumCode", "MinCtr",    "MinEdg",    "PTPrvM",    "PTPrvA",   "RngD",
    "RngH",      "RPrvm",     "RPrva",      "SBBCIn",    "SBBCUp",    "SBOCIn",    "SBOCUp",   "SBSGIn",
    "SBSGUp",    "SGOCIn",    "SGOCUp",     "SVal",      "SWidth",    "ThnR",      "ThnA",     "ThnP",
    "ThkR",      "ThkA",      "ThkP",       "ThnRS",     "ThnAS",     "ThnPS",     "ThkRS",    "ThkAS",
    "ThkPS",     "TInd",      "Weight",     "CribShape", "MeasPoint", "LDS_In",    "LDS_Out",  "Special"};

const char* const kExtendedColumns[] = {
    "OrdNumb", "Side", "ProdType", "ErrorNumb", "Frnt", "Aval",  "SVal",    "GPrvM", "GPrvA", "KPrvM",
    "KPrvA",   "BlkD", "BlkB",     "RngD",      "RngH", "BlkDM", "BlkCeHi", "BlkRd", "LblHi", "Special"};

SelectList dataList(const Production_Header& h) {
  SelectList l;
  for (const char* c : kDataColumns) l.add(c);
  l.add("FFType", h.lFreeForm);
  l.add("FreeForm", h.lFreeForm);
  l.add("MDia", h.lMDia, "0");
  l.add("ExtInterface", h.lExtInterface);
  l.add("SThkFmt", h.lSThkFmt);
  return l;
}

// The sequence has to match fastFreeFormNames position by position. That is why LDS_In and LDS_Out
// stand between Dummy and IndType instead of joining the fixed columns in the loop.
SelectList freeFormList(const Production_Header& h) {
  SelectList l;
  for (const char* c : {"OrdNumb", "Side", "LDVen", "LDNam", "LDType", "LDPath", "Corrlen", "LentiDia"})
    l.add(c);
  l.add("Dummy", h.lProd_FF_Dummy);
  l.add("LDS_In");
  l.add("LDS_Out");
  l.add("IndType", h.lProd_FF_Individual);
  l.add("Individual", h.lProd_FF_Individual);
  l.add("LDDesc", h.lProd_FF_LDDESC);
  return l;
}

SelectList extendedList() {
  SelectList l;
  for (const char* c : kExtendedColumns) l.add(c);
  return l;
}

// The fast-read names stay the same whatever the switches: a constant in
// place of a column keeps its position.
std::vector<std::string> namesOf(const char* const* first, std::size_t count,
                                 std::initializer_list<const char*> more = {}) {
  std::vector<std::string> v(first, first + count);
  v.insert(v.end(), more.begin(), more.end());
  return v;
}

// Where the header's order reference is looked up, per reference type.
struct Lookup {
  const char* table;
  const char* column;
};
// A type other than "S" and "X" is taken as a host number. Callers deal with "E" beforehand, since
// that reference already is the order number and needs no lookup.
Lookup lookupOf(const std::string& type) {
  if (type == "S") return {"order_lensproperties", "OrdNumbS"};
  if (type == "X") return {"order_header", "OrdNumbX"};
  return {"order_header", "OrdNumbH"};
}

// Matches the rows of both sides of an order, because no side is part of the condition.
data::SqlWhere byOrder(const std::string& key) { return data::SqlWhere("OrdNumb = ?", {RecordValue(key)}); }

// Production status columns belong to the status events: the header never writes them.
constexpr const char* kStatusColumns[] = {"Status", "StatDate", "StatTime", "StatUser"};

}  // namespace

const std::vector<std::string>& fastDataNames() {
  static const std::vector<std::string> v = namesOf(
      kDataColumns, std::size(kDataColumns), {"FFType", "FreeForm", "MDia", "ExtInterface", "SThkFmt"});
  return v;
}
const std::vector<std::string>& fastFreeFormNames() {
  static const std::vector<std::string> v = {"OrdNumb", "Side",    "LDVen",      "LDNam", "LDType",
                                             "LDPath",  "Corrlen", "LentiDia",   "Dummy", "LDS_In",
                                             "LDS_Out", "IndType", "Individual", "LDDesc"};
  return v;
}
const std::vector<std::string>& fastExtendedNames() {
  static const std::vector<std::string> v = namesOf(kExtendedColumns, std::size(kExtendedColumns));
  return v;
}

// Stored numbers are right-aligned in 20 characters, so "12345" becomes 15 blanks followed by
// 12345. Applying it to a finished key gives the same key again, which lets methods normalise
// without asking where a number came from.
std::string Production_Header::orderKey(std::string_view number) {
  return platform::padL(platform::allTrimView(number), 20);
}

// Keeps a failure from looking like success: callers read 0 as done, so a failed statement that
// left no error number is reported as kNotBuilt.
int Production_Header::fail(long nError) const {
  return nError != 0 ? static_cast<int>(nError) : static_cast<int>(data::SQL_Update::kNotBuilt);
}

// Both loads come through here and differ only in the function that finds a column's value, so a
// header field added here is filled by either of them.
void Production_Header::takeHeader(const std::function<RecordValue(std::string_view)>& column) {
  cOrdNumb = text(column("OrdNumb"));
  cStatus = text(column("Status"));
  cJobTray = text(column("JobTray"));
  cOrdCat = text(column("OrdCat"));
  cControl = text(column("Control"));
  // Later code addresses single positions in this text, so a shorter stored value is filled up to
  // ten characters.
  if (cControl.size() < 10) cControl = platform::padR(cControl, 10);
  cProdPlan = text(column("ProdPlan"));
  cSpecial = text(column("Special"));
  // Text the memo cannot take leaves it empty instead of holding the tags of the order loaded
  // before; cSpecial still keeps the stored text.
  if (!oMemoSpecial->setText(cSpecial)) oMemoSpecial->clear();
  cBranch = oMemoSpecial->getString("BRANCH");
  cCribEllOk = oMemoSpecial->getString("CRIBELLOK");
  cCribRndOk = oMemoSpecial->getString("CRIBRNDOK");
  cProdMode = oMemoSpecial->getString("PRODMODE");
  nRunCount = data::leadingNumber(oMemoSpecial->getString("RUNCOUNT", "0"));
  // Comes after the memo on purpose: where the table has a branch column, its value replaces the
  // BRANCH tag, even when the column is empty.
  if (lBranch) cBranch = text(column("Branch"));
}

// One select object serves the lookups, the fast load and the tray release, so prepared statements
// can be reused. It is made anew when the connection has changed, because a prepared statement
// belongs to the connection it was prepared on.
data::SQL_Select& Production_Header::keptSelect() {
  if (!oSelect_ || oSelect_->oConnection != oConnection) {
    oSelect_ = std::make_shared<data::SQL_Select>(oConnection);
    oSelect_->lKeepPrepared = true;
  }
  return *oSelect_;
}

// Turns a reference into the order number. Type "E" is answered without a query and so says
// nothing about whether the order exists; the other types give no value when the lookup finds no
// row.
std::optional<std::string> Production_Header::resolve(const OrderRef& ref, bool archive) {
  const std::string key = orderKey(ref.number);
  if (ref.type == "E") return key;
  // Side and external numbers are looked up where they live, not as host numbers.
  const Lookup l = lookupOf(ref.type);
  data::SQL_Select& select = keptSelect();
  const data::RecordRows rows =
      select.fetchArray(std::string("SELECT OrdNumb FROM ") + (archive ? "archive_" : "") + l.table +
                            " WHERE " + l.column + " = ?",
                        1, false, false, {RecordValue(key)});
  select.destroy();
  if (rows.empty() || rows[0].empty()) return std::nullopt;
  return text(rows[0][0]);
}

// Returns 0, -1 when the reference leads to no order number, -2 when the number has no header row,
// or kNotBuilt without a header table. After -2, cOrdNumb already holds the new number and oHeader
// is null.
int Production_Header::read_SQL_Order(const OrderRef& ref, bool archive) {
  if (!oProd_Header) return data::SQL_Update::kNotBuilt;
  const std::optional<std::string> number = resolve(ref, archive);
  if (!number) return -1;
  cOrdNumb = *number;
  // The row is kept in the object beyond this call because Archive_SQL_Order copies from it.
  oHeader = oProd_Header->fetchRecord(data::SqlWhere::keys({RecordValue(orderKey(cOrdNumb))}));
  if (!oHeader) return -2;
  const data::RecordPtr row = oHeader;
  takeHeader([&row](std::string_view c) { return row->get(c); });
  if (oSideR) oSideR->read_SQL_Order();
  if (oSideL) oSideL->read_SQL_Order();
  return 0;
}

// Finds the header in one round trip by putting the lookup into the statement. For type "X" the
// condition reads a.OrdNumb IN (SELECT OrdNumb FROM order_header WHERE OrdNumbX = the bound key).
data::SqlBound Production_Header::fastHeaderStatement(const OrderRef& ref, bool archive) const {
  std::vector<std::string> cols;
  for (const char* c : kHeaderColumns) cols.push_back(std::string("a.") + c);
  // The constant keeps the thirteenth position filled, so the reader can expect Branch there
  // whatever the switch says.
  cols.push_back(lBranch ? "a.Branch" : "''");
  data::SqlBound b("SELECT " + join(cols) + " FROM " + (archive ? "archive_" : "") +
                   "production_header a WHERE ");
  if (ref.type == "E") {
    b.sql("a.OrdNumb = ").value(RecordValue(orderKey(ref.number)));
  } else {
    // The lookups read the live order tables, also for an archived record.
    const Lookup l = lookupOf(ref.type);
    b.sql(std::string("a.OrdNumb IN (SELECT OrdNumb FROM ") + l.table + " WHERE " + l.column + " = ");
    b.value(RecordValue(orderKey(ref.number))).sql(")");
  }
  return b;
}

// The statements come in a fixed order: data, then free form if lProd_FF is set, then extended if
// lProd_Ext is set. The caller counts through them with the same two switches, so a change of
// order or condition has to be made in both places.
std::vector<data::SqlBound> Production_Header::fastSideStatements(const std::string& key,
                                                                  bool archive) const {
  const std::string prefix = archive ? "archive_" : "";
  std::vector<data::SqlBound> out;
  auto add = [&](const SelectList& l, const std::string& table, const std::string& joined) {
    // The extended table has its own function for the archive name; the other tables simply get
    // the prefix.
    const std::string name = table == extendedTable(false) ? extendedTable(archive) : prefix + table;
    data::SqlBound b("SELECT " + join(l.exprs) + " FROM " + name + " a " + joined + "WHERE a.OrdNumb = ");
    b.value(RecordValue(key));
    out.push_back(std::move(b));
  };
  add(dataList(*this), "production_data", "LEFT JOIN system_error d ON a.ErrorNumb = d.ErrNumber ");
  if (lProd_FF) add(freeFormList(*this), "production_freeform", "");
  if (lProd_Ext) add(extendedList(), extendedTable(false), "");
  return out;
}

// Reads the header and both sides with two to four statements instead of separate loads per side.
// Returns -1 when no header row matches.
int Production_Header::readfast_SQL_Order(const OrderRef& ref, bool archive) {
  if (!oConnection) return data::SQL_Update::kNotBuilt;
  data::SQL_Select& select = keptSelect();
  auto run = [&select](const data::SqlBound& b) {
    // Parameters are bound for the server type of the select, as the dialects differ.
    return select.fetchArray(b.text(), 0, false, false, b.boundParams(select.cServerType));
  };
  const data::RecordRows header = run(fastHeaderStatement(ref, archive));
  if (header.empty()) return -1;
  const data::RecordRow& row = header[0];
  const std::vector<std::string> names = [] {
    std::vector<std::string> v(std::begin(kHeaderColumns), std::end(kHeaderColumns));
    v.push_back("Branch");
    return v;
  }();
  takeHeader([&](std::string_view c) {
    // Names are compared without regard to case, and the second bound protects against a row
    // shorter than the list. A name that is not found gives an empty value.
    for (std::size_t i = 0; i < names.size() && i < row.size(); ++i)
      if (data::iequals(names[i], c)) return row[i];
    return RecordValue();
  });

  // Uses the number takeHeader has just loaded, not ref.number, which may be a side, host or
  // external number.
  const std::vector<data::SqlBound> stmts = fastSideStatements(orderKey(cOrdNumb), archive);
  const data::RecordRows sides = run(stmts[0]);
  data::RecordRows freeForm, extended;
  // Statement 0 is the data select. With lProd_FF off and lProd_Ext on, the extended select is
  // statement 1; with both on it is statement 2.
  std::size_t next = 1;
  if (lProd_FF) freeForm = run(stmts[next++]);
  if (lProd_Ext) extended = run(stmts[next++]);
  select.destroy();
  // The rows are not filtered by side in the statements, so both sides receive the same three
  // results.
  if (oSideR) oSideR->readfast_SQL_Order(sides, freeForm, extended);
  if (oSideL) oSideL->readfast_SQL_Order(sides, freeForm, extended);
  return 0;
}

// With check set, a stored row is updated and a missing one inserted; without it the row is
// inserted straight away. Returns 0 only after the commit, and every failure leaves before it, so
// header and sides are stored together or not at all.
int Production_Header::write_SQL_Order(bool check, bool history) {
  if (!oConnection || !oProd_Header) return data::SQL_Update::kNotBuilt;
  // "B" stands when both sides are ordered, "R" when only the right one is; a right side that is
  // missing or not ordered gives "L".
  std::string side = "B";
  if (!oSideR || !oSideR->lOrder)
    side = "L";
  else if (!oSideL || !oSideL->lOrder)
    side = "R";
  const std::string key = orderKey(cOrdNumb);

  // The tags go into the memo before its text is taken, otherwise the Special column would miss
  // them. A zero run count or an empty field leaves the tag already in the memo unchanged.
  if (nRunCount != 0) oMemoSpecial->setString("RUNCOUNT", platform::padL(data::numberPlain(nRunCount), 10));
  const std::pair<const char*, const std::string*> tags[] = {
      {"BRANCH", &cBranch}, {"CRIBELLOK", &cCribEllOk}, {"CRIBRNDOK", &cCribRndOk}, {"PRODMODE", &cProdMode}};
  for (const auto& [tag, value] : tags)
    if (!value->empty()) oMemoSpecial->setString(tag, *value);
  cSpecial = oMemoSpecial->getText();

  data::SqlTransaction transaction(*oConnection);
  // -10 stands in when the connection reports no error code, so the result cannot be 0.
  if (!transaction.began()) return fail(oConnection->ErrorCode() ? oConnection->ErrorCode() : -10);
  int result = 0;
  bool update = false;
  // Runs once; the loop form lets each failing step break to the common exit below.
  do {
    // Fetched inside the transaction, so the row written is the row read.
    data::RecordPtr rec =
        check ? oProd_Header->fetchRecord(data::SqlWhere::keys({RecordValue(key)})) : nullptr;
    // The sides receive this flag too, so they follow the header's choice between update and
    // insert.
    update = rec != nullptr;
    if (!rec) rec = oProd_Header->Record();
    for (const char* c : kStatusColumns) rec->set(c, RecordValue());
    rec->set("OrdNumb", key);
    rec->set("JobTray", cJobTray);
    rec->set("OrdCat", cOrdCat);
    rec->set("Side", side);
    rec->set("ProdPlan", cProdPlan.substr(0, 40));
    rec->set("Control", cControl);
    rec->set("Special", cSpecial);
    if (lBranch) rec->set("Branch", cBranch);

    // A tray belongs to one order at a time, so it is first taken from every header that holds it.
    // This must precede the write below, or the order would lose the tray it was just given. A
    // blank tray is skipped, as it would match all orders without one.
    if (!platform::allTrimView(cJobTray).empty()) {
      data::SQL_Select& release = keptSelect();
      release.executeStmt("UPDATE production_header SET JobTray = ' ' WHERE JobTray = ?", false,
                          {RecordValue(cJobTray)});
      release.destroy();
    }
    const bool ok = update ? oProd_Header->update(rec, data::SqlWhere::keys({RecordValue(key)}))
                           : oProd_Header->insert(rec);
    if (!ok) {
      result = fail(oProd_Header->nError);
      break;
    }
    // The calculation number is counted per order, and number, date and time are set once before
    // the sides are written, so both sides of one save can share them.
    if (history && lProd_Data_Hist && oProd_Data_Hist) {
      const auto n = oProd_Data_Hist->getNextNumber("CALCNUMB", 3, 0, 999,
                                                    data::SqlBound("OrdNumb = ?", {RecordValue(key)}));
      cCalcNumb = platform::padL(std::to_string(n), 3);
      dCalcDate = platform::today();
      cCalcTime = platform::currentTimeText();
    }
    // Any failure of a side stops the save: the table layer's codes may be positive.
    if (oSideR && (result = oSideR->write_SQL_Order(update, history)) != 0) break;
    if (oSideL && (result = oSideL->write_SQL_Order(update, history)) != 0) break;
  } while (false);

  if (result != 0) return result;
  if (!transaction.commit()) return fail(oConnection->ErrorCode() ? oConnection->ErrorCode() : -10);
  return 0;
}

// Changes one value of a stored header by reading the row, altering it and writing it back. A
// number passed in replaces cOrdNumb; without one the current order is used. Returns -2 when the
// row does not exist.
int Production_Header::set_SQL_HeaderData(std::string_view key, std::string_view value,
                                          std::optional<std::string_view> ordNumb) {
  if (!oProd_Header) return data::SQL_Update::kNotBuilt;
  if (ordNumb) cOrdNumb = std::string(*ordNumb);
  cOrdNumb = orderKey(cOrdNumb);
  const data::SqlWhere where = data::SqlWhere::keys({RecordValue(cOrdNumb)});
  data::RecordPtr rec = oProd_Header->fetchRecord(where);
  if (!rec) return -2;
  // Tested after the fetch, so a missing order is still reported as -2 when there is no branch
  // column.
  if (key == "BRANCH" && !lBranch) return 0;  // no branch column to change
  std::string control = text(rec->get("Control"));
  // Positions 0 to 1, 2 to 3 and 5 are addressed below; without the padding a short text would put
  // them past its end.
  if (control.size() < 10) control = platform::padR(control, 10);
  auto raise = [&control](std::size_t at) {
    // "07" becomes "08", with the zero kept so that the field stays two characters wide, and "99"
    // stays "99".
    const int n = static_cast<int>(data::leadingNumber(control.substr(at, 2)));
    // Two digits: the count stays at 99 instead of running into the next field.
    const int next = std::min(n + 1, 99);
    control.replace(at, 2, platform::padL(std::to_string(next), 2, '0'));
  };
  if (key == "PRNTCNT") {
    raise(0);
    rec->set("Control", control);
  } else if (key == "PRIOCNT") {
    raise(2);
    rec->set("Control", control);
  } else if (key == "BLOCKSYS") {
    control[5] = value.empty() ? ' ' : value[0];
    rec->set("Control", control);
  } else if (key == "RUNCOUNT") {
    // The stored memo is loaded first, so that its other tags survive when the whole text is
    // written back.
    if (!oMemoSpecial->setText(text(rec->get("Special")))) oMemoSpecial->clear();
    oMemoSpecial->setString("RUNCOUNT", value);
    rec->set("Special", oMemoSpecial->getText());
  } else if (key == "ORDCAT") {
    rec->set("OrdCat", std::string(value.substr(0, 2)));
  } else if (key == "BRANCH") {
    rec->set("Branch", platform::padR(platform::allTrimView(value), 10));
  }
  for (const char* c : kStatusColumns) rec->set(c, RecordValue());
  if (!oProd_Header->update(rec, where)) return fail(oProd_Header->nError);
  return 0;
}

// Both sides are translated even when the first reports an error. The lower result is returned: 0
// and -3 give -3, and a missing side counts as 0.
int Production_Header::TranslateCode(const platform::Value& first, bool update) {
  const int r = oSideR ? oSideR->TranslateCode(first, update) : 0;
  const int l = oSideL ? oSideL->TranslateCode(first, update) : 0;
  return std::min(r, l);
}

// The right side's entry wins; the left side is asked only when the right one is missing or has
// none.
std::string Production_Header::getExtInterface() const {
  std::string value;
  if (oSideR) value = util::GETDATAFROMFIELD(oSideR->cSpecial, "_EXTINTERFACE", "#", ";");
  if (value.empty() && oSideL) value = util::GETDATAFROMFIELD(oSideL->cSpecial, "_EXTINTERFACE", "#", ";");
  return value;
}

int Production_Header::Archive_SQL_Order() {
  if (!oConnection || !oProd_Header) return data::SQL_Update::kNotBuilt;
  // Only a complete load keeps the stored header row to copy.
  if (!oHeader) return data::SQL_Update::kNotBuilt;
  data::RecordPtr rec = oProd_Header->Record();
  // Copies by the names of the stored row, so columns without a field in this class are carried
  // over as well.
  for (const std::string& name : oHeader->type().members()) rec->set(name, oHeader->get(name));
  rec->set("OrdNumb", orderKey(cOrdNumb));
  data::SqlTransaction transaction(*oConnection);
  if (!transaction.began()) return fail(oConnection->ErrorCode() ? oConnection->ErrorCode() : -10);
  int result = 0;
  // The sides follow only after the header was inserted. The empty branch is intended: a failure
  // of the right side is already in result and keeps the left side from running.
  if (!oProd_Header->insert(rec))
    result = fail(oProd_Header->nError);
  else if (oSideR && (result = oSideR->Archive_SQL_Order()) != 0) {
  } else if (oSideL) {
    result = oSideL->Archive_SQL_Order();
  }
  if (result != 0) return result;
  if (!transaction.commit()) return fail(oConnection->ErrorCode() ? oConnection->ErrorCode() : -10);
  return 0;
}

// Works on the number passed in and leaves the loaded fields alone. Status rows stay unless
// statusFlag asks for them, and the free form and extended rows are removed only when their
// switches are on.
int Production_Header::Delete_SQL_Order(std::string_view ordNumb, bool statusFlag) {
  if (!oConnection || !oProd_Header || !oProd_Data) return data::SQL_Update::kNotBuilt;
  const std::string key = orderKey(ordNumb);
  data::SqlTransaction transaction(*oConnection);
  if (!transaction.began()) return fail(oConnection->ErrorCode() ? oConnection->ErrorCode() : -10);
  int result = 0;
  // After the first failure the remaining calls do nothing, so result keeps the first error. A
  // table that was not set up is passed over without an error.
  auto remove = [&](data::SQL_Update* table, const data::SqlWhere& where) {
    if (result != 0 || !table) return;
    if (!table->Delete(where)) result = fail(table->nError);
  };
  remove(oProd_Header.get(), data::SqlWhere::keys({RecordValue(key)}));
  remove(oProd_Data.get(), byOrder(key));
  if (statusFlag) remove(oProd_Status.get(), byOrder(key));
  if (lProd_FF) remove(oProd_FF.get(), byOrder(key));
  if (lProd_Ext) remove(oProd_Ext.get(), byOrder(key));
  if (result != 0) return result;
  if (!transaction.commit()) return fail(oConnection->ErrorCode() ? oConnection->ErrorCode() : -10);
  return 0;
}

}  // namespace orv::production

// Loading an order from the SQL order tables: the header with its joined
// look-ups in one statement, then one statement per side table.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/LanguageText.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/RecordObject.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlBound.h"
#include "data/sql/SqlDialect.h"
#include "order/Customer.h"
#include "order/OrderTextFields.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/sql/OrderSqlText.h"
#include "platform/Base64.h"
#include "platform/NoCase.h"
#include "platform/Number.h"
#include "shape/records/Form_Header.h"
#include "tables/SqlTableLayout.h"

namespace orv::order {
using data::CONVERTDATE;
using data::RecordDate;
using data::RecordPtr;
using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using data::SQL_Select;
using data::SqlBound;
using data::SqlWhere;

using platform::Array;
using platform::Value;
using namespace ordersql;

namespace {

// Editions whose side table holds the side order number OrdNumbS whatever
// the table settings say.
constexpr std::string_view kSideNumbersStored[] = {"YUF", "XAF"};
// Editions (either TYPE key) whose stored remark is taken whole, as REMARKLEN=UNLIMITED.
constexpr std::string_view kRemarkUnlimited[] = {"XUH"};

// A row read by 1-based position; a missing or NULL column reads empty.
struct Row {
  // Borrowed, not copied: the row must outlive this view.
  const RecordRow& r;
  const RecordValue& at(std::size_t pos) const {
    // A static value, because the function returns a reference and needs something that still
    // exists after the call. Positions 0 and beyond the row's end give it as well.
    static const RecordValue nil;
    return pos >= 1 && pos <= r.size() ? r[pos - 1] : nil;
  }
  std::string text(std::size_t pos) const {
    const RecordValue& v = at(pos);
    // Numeric columns are turned into text, so a caller gets usable text whether the server sends
    // a number or a string.
    return v.isNumber() ? platform::numberToText(v.number()) : v.text();
  }
  double number(std::size_t pos) const {
    const RecordValue& v = at(pos);
    // Text columns are read up to where the number ends, after blanks are trimmed.
    return v.isNumber() ? v.number() : platform::leadingNumber(trimBlanks(v.text()));
  }
  platform::Date date(std::size_t pos) const {
    const RecordValue& v = at(pos);
    // A column that holds its date as text goes through CONVERTDATE first; a true date is taken
    // directly.
    if (v.isDate()) return dateOf(v);
    return dateOf(RecordValue(CONVERTDATE(v.text())));
  }
};

// Splits the one stored remark column into remark, internal remark and key. The key is cut off
// first because it stands last: "blue#REMARKINT#check#REMARKKEY#A7" gives the key "A7", then the
// remark "blue" and the internal remark "check". Without a key marker cRemarkKey keeps its earlier
// value.
void splitRemark(const std::string& column, Order_Header& o, bool trimWhole) {
  std::string work = column;
  const auto key = work.find("#REMARKKEY#");
  if (key != std::string::npos) {
    // Both markers are 11 characters long, hence the 11 here and below.
    o.cRemarkKey = work.substr(key + 11);
    work = work.substr(0, key);
  }
  const auto internal = work.find("#REMARKINT#");
  if (internal != std::string::npos) {
    o.cRemark = work.substr(0, internal);
    o.cRemarkInt = work.substr(internal + 11);
  } else if (config::lensSettings().text("CONFIGURATION", "REMARKLEN") == "UNLIMITED" ||
             config::edition().typeOrConfigurationIn(kRemarkUnlimited) ||
             config::edition().sharesOrdersWithXuhKestrolin()) {
    o.cRemark = trimWhole ? trimBlanks(work) : work;
  } else {
    // Without a marker the split is by length: everything up to the configured end is the remark
    // and what follows is the internal one. A text no longer than that leaves the internal remark
    // empty.
    const auto end =
        static_cast<std::size_t>(storedRemarkEnd(config::lensSettings().text("CONFIGURATION", "REMARK")));
    o.cRemark = trimBlanks(work.substr(0, end));
    o.cRemarkInt = work.size() > end ? trimBlanks(work.substr(end)) : std::string();
  }
}

// The stored frame number may carry a shape id after a semicolon. "F12;S7;x" gives frame number
// F12 and shape id S7, and anything after the second semicolon is dropped. Without a semicolon
// both members stay unchanged.
void splitFrame(Order_Header& o) {
  const auto semi = o.cFrameNo.find(';');
  if (semi == std::string::npos) return;
  const std::string shapeId = o.cFrameNo.substr(semi + 1);
  o.cFrameNo = rightAligned(o.cFrameNo.substr(0, semi), 20);
  o.cShapeId = rightAligned(shapeId.substr(0, shapeId.find(';')), 20);
}

// Rows of a select of the named columns of cols, spread out to the places of
// all of cols: an unnamed place reads NULL.
RecordRows spreadColumns(RecordRows rows, const std::vector<std::string>& cols) {
  for (RecordRow& row : rows) {
    // Starts as wide as cols with NULL everywhere; the loop then fills only the named places.
    RecordRow wide(cols.size());
    // Counts the columns really selected, while i counts places. For the columns "b.side", "",
    // "b.price1" a row of R and 5 becomes R, NULL, 5.
    std::size_t from = 0;
    for (std::size_t i = 0; i < cols.size() && from < row.size(); ++i)
      if (!cols[i].empty()) wide[i] = std::move(row[from++]);
    row = std::move(wide);
  }
  return rows;
}

// What the joined load's header statement depends on besides its search.
struct HeaderShape {
  // The order of these flags matters: the load fills them by position and headerStatement()
  // unpacks them by position. A new flag needs the same place in all three spots.
  bool s, l, lNew, rr, p, b, br, m, g, n, archive;
  bool operator==(const HeaderShape&) const = default;
};

// The header statement is built once per settings and search form and kept:
// every load of the same shape sends the same text.
const std::string& headerStatement(const HeaderShape& shape, const std::string& where) {
  struct Kept {
    HeaderShape shape;
    std::string where;
    std::string text;
  };
  // One statement is kept per thread. The returned reference holds until the same thread asks for
  // another shape or search form, which replaces the text.
  thread_local std::optional<Kept> kept;
  if (kept && kept->shape == shape && kept->where == where) return kept->text;
  const auto [s, l, lNew, rr, p, b, br, m, g, n, archive] = shape;
  const std::string prefix = archive ? "archive_" : "";
  std::string sql =
      "SELECT a.ordnumb, a.ordnumbX, a.custnumb, a.custnumbX, a.ordtype, a.reference, a.entryuser, "
      "a.entrydate, "
      "a.entrytime, a.entrytype, a.senddate, a.sendTime, a.remark, a.suppcode, a.side, a.errornumb, "
      "a.refnumb, "
      "a.refdate, a.reftime, a.ordnumbh, a.recstat, a.rectype, a.entryfile, a.status, a.statdate, "
      "a.stattime, "
      "a.statuser, b.textcode, c.custtype, c.maingroup, c.subgroup, c.country, c.language, c.ediactive, "
      "c.name1, "
      "c.street, c.zipCode, c.city, c.phone, c.name2, c.contact1, c.contact2, c.Fax, c.email, c.region, "
      "a.frameno, "
      "a.procflag, a.prntflag, d.errtext, a.reqdelv, a.plandelv, a.delvdate, a.prntlocat, a.FSupplier, "
      "a.FReference, a.FrameCat, a.delvadr, a.OrdCat, ";
  sql += s ? "a.invadr, a.adress, " : "'', '', ";
  // Either error log setting fills these two places; the join added further down decides which key
  // column the log is matched by.
  sql += l || lNew ? "e.ErrorText, e.ErrorSide, " : "'', '', ";
  sql += "a.ConsName, a.ConsStreet, a.ConsCity, a.ConsZIPC, a.ConsRef, a.ConsArea, a.ConsRes, a.StoreNumb, ";
  sql += rr ? "a.Reference1, a.Reference2, " : "'', '', ";
  sql += p ? "a.special, " : "'', ";
  sql += "f.modelcode, f.FSupplier, ";
  sql += b ? "a.branch, a.traycode, a.daynoreceived, " : br ? "a.branch, '', 0, " : "'', '', 0, ";
  sql += "a.Control, a.DelvNumb, ";
  sql += m ? "f.MinEdg, " : "0, ";
  sql += g ? "g.Special, " : "'', ";
  sql += n ? "a.errornumbs, " : "'', ";
  sql += "a.prodplan FROM " + prefix + "order_header a left join system_status b ON a.status = b.status ";
  sql += "left join sales_customer c on a.custnumb = c.custnumb ";
  sql += "left join system_error d on a.errornumb = d.errnumber ";
  // The newer log setting wins when both are on, so the alias e is joined once.
  if (lNew)
    sql +=
        "left join system_error_log e on a.errornumb = e.errornumb and a.Ordnumb = e.ordnumb and "
        "e.erroractive = '1' ";
  else if (l)
    sql +=
        "left join system_error_log e on a.errornumb = e.errornumb and a.Ordnumb = e.RecKey and e.lastentry "
        "= '1' ";
  sql += "left join sales_frame f on a.FrameNo = f.FrameNo ";
  // Alias g exists only under the same flag that selects g.Special above; the two must stay
  // together.
  if (g) sql += "left join production_header g on a.OrdNumb = g.OrdNumb ";
  kept = Kept{shape, where, sql + where};
  return kept->text;
}

// What the side statements of the joined load depend on.
struct SideShape {
  // Filled by position in the load, so the order of the members here must match the values given
  // there.
  bool archive, ordNumbS, special;
  std::string catalogue;
  bool specPrice, recTypeW, salesItem;
  bool operator==(const SideShape&) const = default;
};

// Texts for the side tables, each with one parameter, the order number. componentColumns belongs
// to the components text: its rows cannot be read by place until spreadColumns() has used it.
struct SideStatements {
  std::string props, individual, import, shapes, components;
  // The component statement's columns by place, "" for a place not selected.
  std::vector<std::string> componentColumns;
};

// Built once per settings and kept, as the header statement.
const SideStatements& sideStatements(const SideShape& shape) {
  // Kept per thread like the header's text; the reference handed out is valid until this thread
  // asks for another shape.
  thread_local std::optional<std::pair<SideShape, SideStatements>> kept;
  if (kept && kept->first == shape) return kept->second;
  const std::string prefix = shape.archive ? "archive_" : "";
  const std::string where = " WHERE a.ordnumb = ?";
  SideStatements t;
  // The side must stay the first column, since sidesMissing() looks for it there.
  t.props =
      "Select a.side, a.stockrx, a.mat_ext, a.group_ext, a.cribtype, a.diam1, a.diam2, a.diam3, a.sphere, "
      "a.cylinder, a.axis, a.addition, a.prism1, a.prbase1, a.prism2, a.prbase2, a.edgethick, a.centthick, "
      "a.pd, "
      "a.height, a.basecurve, a.remark, a.control, a.cto, a.indtype, a.individual, a.fdecx, a.fdecy, "
      "a.decentx, "
      "a.decenty, a.centering" +
      std::string(shape.ordNumbS ? ", a.OrdNumbS" : ", ''") + (shape.special ? ", a.special" : ", ''") +
      ", a.material, a.lensgroup from " + prefix + "order_lensproperties a" + where;
  t.individual =
      "Select a.Side, a.indType, a.cvd, a.faceForm, a.panto, a.proglen, a.ObjDist, a.inset, "
      "a.initials, a.basecur from " +
      prefix + "order_individual a" + where;
  t.import = "Select a.Format, a.Content from " + prefix + "order_import a" + where;
  t.shapes =
      "Select a.Side, a.trctype, a.pd, a.height, a.dbl, a.fdecx, a.fdecy, a.hbox, a.vbox, "
      "a.circ, a.corr1, a.etyp, a.ftyp, a.polish, a.bevp, a.bevm, a.gdepth, a.gwidth, a.fpinb, "
      "a.pinb, a.frcv, a.faceforma, a.form, a.drill from " +
      prefix + "order_shape a" + where;
  // The readers take the columns by place; a place this configuration has no
  // column for is not selected and reads as NULL (empty text, zero).
  std::vector<std::string> cols = {"b.side",     "b.position", "b.comptype", "b.compcode", "b.compcodeex",
                                   "b.cribtype", "b.diam1",    "b.diam2",    "b.diam3",    "b.price1"};
  std::string joins;
  // Each catalogue fills the same three description places, 11 to 13. CALC has a single table and
  // repeats its column; SALES repeats the option's text; the remaining case has separate lens,
  // option and color tables.
  if (shape.catalogue == "CALC") {
    cols.insert(cols.end(), {"c.descr", "c.descr", "c.descr"});
    joins = "left join calculation_lens c on a.suppcode = c.supplier and b.compcode = c.lenscode ";
  } else if (shape.catalogue == "SALES") {
    cols.insert(cols.end(), {"c.descr", "d.descr", "d.descr"});
    joins =
        "left join sales_lenstype c on a.suppcode = c.suppcode and b.compcode = c.lenscode "
        "left join sales_option d on a.suppcode = d.suppcode and b.compcode = d.optcode ";
  } else {
    cols.insert(cols.end(), {"c.descr", "d.descr", "e.descr"});
    joins =
        "left join zu6_lenstype c on a.suppcode = c.suppcode and b.compcode = c.lenscode "
        "left join zu6_option d on a.suppcode = d.suppcode and b.compcode = d.optcode "
        "left join zu6_color e on a.suppcode = e.suppcode and b.compcode = e.colcode ";
  }
  // Four places, 14 to 17, either way. The resize adds empty names, which are left out of the
  // select and read as NULL later.
  if (shape.specPrice)
    cols.insert(cols.end(), {"b.specprice", "b.discount", "b.price2", "b.price3"});
  else
    cols.resize(cols.size() + 4);
  cols.insert(cols.end(), {"b.pgsph", "b.pgtor"});
  // A record type of W takes item names from the inventory and fills places 34 and 35; sales items
  // fill place 26 instead. In both the item number is place 20.
  if (shape.recTypeW) {
    joins += "left join inventory_item ii on b.itemNumb = ii.itemNumb ";
    cols.insert(cols.end(), {"b.itemnumb", "b.itemtype", "b.absotop", "b.absobot", "b.quantity", "b.special",
                             "", "b.itempartof", "b.specprice", "b.compDescr", "b.givenlens", "b.sphere",
                             "b.cylinder", "b.addition", "ii.Supplier2", "ii.Descr"});
  } else if (shape.salesItem) {
    joins += "left join sales_item f on b.itemNumb = f.itemNumb ";
    cols.insert(cols.end(), {"b.itemnumb", "b.itemtype", "b.absotop", "b.absobot", "b.quantity", "b.special",
                             "f.descr", "b.itempartof", "b.specprice", "b.compDescr", "b.givenlens",
                             "b.sphere", "b.cylinder", "b.addition", "", ""});
  } else {
    // The description stored with the order keeps its place.
    cols.resize(cols.size() + 9);
    cols.push_back("b.compDescr");
    cols.resize(cols.size() + 6);
  }
  std::string comp = "Select ";
  for (const std::string& c : cols)
    if (!c.empty()) comp += (comp.size() > 7 ? ", " : "") + c;
  // Starts from the header with a left join, so an order without components still gives one row,
  // with NULL in the component columns. ORDER BY 1,2 sorts by side and then position.
  t.components = comp + " from " + prefix + "order_header a left join " + prefix +
                 "order_component b ON a.ordnumb = b.ordnumb " + joins + "WHERE a.ordnumb = ? ORDER BY 1,2";
  // Moved only after the loop has built the text from it.
  t.componentColumns = std::move(cols);
  kept.emplace(shape, std::move(t));
  return kept->second;
}

// A failed read of the order from the table, for the reason given: the
// user's words naming the order and the table (and a table another hand
// changed since the start's check, as the start names it), told on every
// road that shows why an order was not read (the send's too).
bool readFailed(std::string_view ordNumb, const std::string& table, const std::string& reason,
                Order_Header& o) {
  // Writes both the text for the user and the refusal cause, whose value repeats the finished text
  // including any words on a changed table. It always returns true, so callers can return its
  // result as "this read failed".
  o.cError = config::text(99040, {trimBlanks(ordNumb), table, reason});
  if (const std::string changed = tables::sqlLayoutChangedWords(o.oConnection, 99318); !changed.empty())
    o.cError += "\r\n" + changed;
  o.refusalCause = {};
  o.refusalCause.kind = RefusalCause::Kind::CutShort;
  o.refusalCause.value = o.cError;
  return true;
}

// A statement the server refused (not one that found no row).
bool readRefused(const data::SqlStatementBase& statement, std::string_view ordNumb, const std::string& table,
                 Order_Header& o) {
  // 0 and -1 are not refusals: the statement ran and perhaps found nothing. For those the order's
  // error is left alone.
  if (statement.nError == 0 || statement.nError == -1) return false;
  return readFailed(ordNumb, table, statement.cError, o);
}

// The header says which sides the order has: a side whose row the side
// table does not give back (a key column another hand changed, say) is a
// failed read, never an order without that side.
bool sidesMissing(const RecordRows& props, std::string_view ordNumb, const std::string& table,
                  Order_Header& o) {
  // Needs cSide already loaded from the header. With side "B" and rows for L only, R is reported
  // missing; with "R", only an R row is asked for. Other values, such as an empty side, require no
  // row.
  const std::string side = trimBlanks(o.cSide);
  std::string missing;
  for (const char* s : {"R", "L"}) {
    if (side != "B" && side != s) continue;
    const bool found = std::any_of(props.begin(), props.end(), [&](const RecordRow& r) {
      // The side must be text in the first column; a row that is empty or starts with another type
      // does not count as found.
      return !r.empty() && r[0].isText() && trimBlanks(r[0].text()) == s;
    });
    if (!found) missing += (missing.empty() ? "" : ", ") + std::string(s);
  }
  return !missing.empty() && readFailed(ordNumb, table, config::text(99314, {side, missing}), o);
}

}  // namespace

// Loads header, customer and both sides by joined statements. The header row comes first because
// its order number, sides and record type steer the later reads. Returns 0 on success, -1 with
// cError set when a read fails, or the code of the status check or the lock.
int Order_Header::readfast_SQL_Order(const Value& search, LoadOptions opt) {
  const config::SettingsReadScope settingsOnce;
  if (!oConnection) {
    cError = "the order is not bound to its tables";
    return -1;
  }
  // No search at all is allowed while cOrdNumb is filled. A pair whose value is blank is refused
  // even then, so a blank look-up does not fall back on the order already in the object.
  const bool emptySearch = search.isNil() || (search.isText() && trimBlanks(search.text()).empty()) ||
                           (search.isArray() && search.array()->empty());
  const bool emptyValue = search.isArray() && search.array()->size() > 1 && (*search.array())[1].isText() &&
                          trimBlanks((*search.array())[1].text()).empty();
  if ((emptySearch && trimBlanks(cOrdNumb).empty()) || emptyValue) {
    cError = config::text(11040);
    return -1;
  }
  // The order's own statement object keeps its prepared statements.
  const std::shared_ptr<SQL_Select> kept =
      oSelect && oSelect->oConnection == oConnection ? oSelect : std::make_shared<SQL_Select>(oConnection);
  SQL_Select& select = *kept;
  const bool s = config::tableSettings().logical("ORDER_HEADER", "SALES", false);
  const bool l = config::tableSettings().logical("SYSTEM", "SYSTEM_ERROR_LOG", false);
  const bool lNew = config::tableSettings().logical("SYSTEM", "SYSTEM_ERROR_LOG_NEW", false);
  const bool rr = config::tableSettings().logical("ORDER_HEADER", "REFERENCE1", false);
  const bool p = config::tableSettings().logical("ORDER_HEADER", "SPECIAL", false);
  const bool b = config::tableSettings().logical("ORDER_HEADER", "BRUNMEADE", false);
  const bool br = config::tableSettings().logical("ORDER_HEADER", "BRANCH", false);
  const bool m = config::tableSettings().logical("SALES_FRAME", "MINEDG", false);
  const bool g = config::lensSettings().logical("ORDER", "LOADBACKSAVE", false);
  const bool n = config::lensSettings().logical("ORDER_HEADER", "ERRORNUMBS", false);
  // The alias "a" is the order header in the statement. The search values travel as parameters, so
  // the text depends only on the form of the search and can be reused.
  const SqlBound where = getOrderSearch(search, "a");
  RecordRows rows =
      select.fetchArray(headerStatement({s, l, lNew, rr, p, b, br, m, g, n, opt.archive}, where.text()), 1,
                        false, false, where.params());
  if (rows.empty()) {
    const std::string number = search.isText() ? search.text() : cOrdNumb;
    // An empty result has two meanings: a refused statement gets the message naming the table, a
    // plain miss gets the "not found" text set here.
    if (!readRefused(select, number, std::string(opt.archive ? "archive_" : "") + "order_header", *this))
      cError = config::text(11040);
    return -1;
  }
  const Row h{rows[0]};
  // Checked before the members are filled, so an order refused for its status does not overwrite
  // the loaded fields. An empty place 84 is passed as one blank.
  if (int c = checkStatus(trimBlanks(h.text(24)), trimBlanks(h.text(47)), opt.expProcFlag, opt.check,
                          h.text(84).empty() ? " " : h.text(84)))
    return c;
  // Set ahead of the lock, which is called with an empty search value, and ahead of the side
  // reads, which use it as their parameter.
  cOrdNumb = h.text(1);
  cProcFlag = trimBlanks(h.text(47));
  if (opt.lockOrder && config::lensSettings().logical("ORDER", "LOCKING", false)) {
    if (int c = lock_Order(Value(), opt.expProcFlag)) return c;
    // The row was read before the lock was taken, so the flag is brought up to date by hand. lLock
    // below is derived from it and becomes true.
    cProcFlag = "L";
  }
  // The numbers are places in the select list of headerStatement(). A column added or removed
  // there in the middle shifts each later number here.
  cOrdNumbX = h.text(2);
  cCustNumb = h.text(3);
  cCustExt = h.text(4);
  cOrdType = h.text(5);
  cReference = trimBlanks(h.text(6));
  cUser = trimBlanks(h.text(7));
  dEntryDate = h.date(8);
  cEntryTime = h.text(9);
  cEntryType = h.text(10);
  dSendDate = h.date(11);
  cSendTime = h.text(12);
  // The right side takes the whole stored remark, markers included; its parts are split off
  // further down.
  oSideR->cCom = h.text(13);
  cSupplier = cStoredSupplier = h.text(14);
  cSide = h.text(15);
  nErrorNumb = h.number(16);
  cRefNumb = h.text(17);
  dRefDate = h.date(18);
  cRefTime = h.text(19);
  cOrdNumbH = h.text(20);
  cRecStat = h.text(21);
  cRecType = h.text(22);
  cEntryFile = h.text(23);
  cStatus = h.text(24);
  dStatDate = h.date(25);
  cStatTime = h.text(26);
  cStatUser = h.text(27);
  cStatText = config::catalogueText(h.text(28));
  cFrameNo = h.text(46);
  cPrntFlag = h.text(48);
  cErrorText = h.text(49);
  dReqDelv = h.date(50);
  dPlanDelv = h.date(51);
  dDelvDate = h.date(52);
  cPrntLocat = h.text(53);
  cFrame = h.text(55);
  cFrameCat = h.text(56);
  cDelvAdr = h.text(57);
  cOrdCat = h.text(58);
  cInvAdr = h.text(59);
  cAdress = h.text(60);
  cConsumerName = h.text(63);
  cConsumerStreet = h.text(64);
  cConsumerCity = h.text(65);
  cConsumerZIPCode = h.text(66);
  cConsumerRef = h.text(67);
  cConsumerArea = h.text(68);
  cConsumerForeName = h.text(68);
  cConsumerRes = h.text(69);
  cStoreNumb = h.text(70);
  cReference1 = trimBlanks(h.text(71));
  cReference2 = trimBlanks(h.text(72));
  cSpecial = h.text(73);
  cModelCode = h.text(74);
  cFSupplier = h.text(75);
  cBranch = h.text(76);
  cTrayCode = h.text(77);
  nDayNoReceived = h.number(78);
  // Brought to a width of 10, as in the record load.
  cControl = padRight(h.text(79), 10);
  cDelvNumb = h.text(80);
  nFMinEdg = h.number(81);
  cLockStamp = h.text(84);

  // The memos must hold the new texts before the tags are read, or the members would take values
  // from the previous order.
  oMemoAdress->setText(cAdress);
  oMemoSpecial->setText(cSpecial);
  const std::pair<std::string*, const char*> tags[] = {
      {&cConsumerMail, "CONSUMERMAIL"}, {&cHostRef, "HOSTREF"},           {&cProcessFlags, "PROCESSFLAGS"},
      {&cReplace, "REPLACEMENT"},       {&cExtInterface, "EXTINTERFACE"}, {&cEnvelope, "ENVELOPE"},
      {&cEnvlID, "BAGENVELOPE"},        {&cEnvlLayout, "LAYOUTENVELOPE"}, {&cContact, "CONTACT"},
      {&cFrameItem, "FRAMEITEM"},       {&cJobtray, "JOBTRAY"},           {&cSolidity, "SOLIDITY"}};
  for (const auto& [member, tag] : tags) *member = oMemoSpecial->getString(tag);
  lLock = cProcFlag == "L" || cProcFlag == "Z";

  // The name column may hold both parts, as in "Last#First". The first name set above from place
  // 68 is then replaced by the part after the sign; without the sign it stays.
  const auto hash = cConsumerName.find('#');
  if (hash != std::string::npos) {
    cConsumerForeName = cConsumerName.substr(hash + 1);
    cConsumerName = cConsumerName.substr(0, hash);
  }
  // A fixed layout: 2 characters title, 2 language, 8 date digits, then the phone number. The size
  // tests guard substr, which throws when the start lies beyond the end, so a short text leaves
  // the later parts empty.
  const std::string ref = cConsumerRef;
  cConsumerTitle = trimBlanks(ref.substr(0, 2));
  cConsumerLang = ref.size() > 2 ? trimBlanks(ref.substr(2, 2)) : std::string();
  dConsumerBirthday =
      ref.size() > 4 ? dateOf(RecordValue(RecordDate::fromDigits(ref.substr(4, 8)))) : platform::Date();
  cConsumerPhone = ref.size() > 12 ? trimBlanks(ref.substr(12)) : std::string();
  splitFrame(*this);
  lFrame = !cFrameNo.empty();
  const config::Edition edition = config::edition();
  // In these editions the same column holds flags: "10" means second pair yes, commercial no. A
  // text of one character leaves lCommercial as it was.
  if (consumerFlagsInOrder(edition) && !cConsumerRes.empty()) {
    lSecondPair = cConsumerRes[0] == '1';
    if (cConsumerRes.size() > 1) lCommercial = cConsumerRes[1] == '1';
  }
  // Here the column holds the number of the first order, and being filled is enough to mark a
  // second pair. This runs last and so wins over the flag read above.
  if (edition.secondPairRefersToFirstOrder() && !cConsumerRes.empty()) {
    lSecondPair = true;
    cRefFirst = cConsumerRes;
  }
  splitRemark(h.text(13), *this, true);
  // A text from the error log takes the place of the general one from place 49. The error side is
  // set only together with it.
  if (!h.text(61).empty()) {
    cErrorText = h.text(61);
    cErrorSide = h.text(62);
  }
  if (opt.customer) {
    Customer& c = *opt.customer;
    // The customer comes from a left join, so a NULL country is taken as "no customer row" and the
    // object is emptied instead of keeping an earlier customer.
    if (h.at(32).isNil()) {
      c.clear();
    } else {
      c.cCustNumb = cCustNumb;
      c.cType = h.text(29);
      c.cCustGroup = h.text(30);
      c.cSubGroup = h.text(31);
      c.cCountry = h.text(32);
      c.cLanguage = h.text(33);
      c.cActive = h.text(34);
      c.cCustName = h.text(35);
      c.cStreet = h.text(36);
      c.cZipCode = h.text(37);
      c.cCity = h.text(38);
      c.cPhone = h.text(39);
      c.cCustName2 = h.text(40);
      c.cContact = h.text(41);
      c.cContact2 = h.text(42);
      c.cFax = h.text(43);
      c.cMail = h.text(44);
      c.cRegion = h.text(45);
    }
  }

  // A shape the laboratory kept with its production record, as a Nidek
  // block. Damaged Base64 gives no shape; neither does a block the shape
  // record refuses, so the sides then read their own shape rows.
  bool productionShape = false;
  if (const std::string production = h.text(82); !trimBlanks(production).empty() && oForm) {
    const config::Memofield memo(production);
    if (const std::string nidek = memo.getString("NIDEK", {}, true); !nidek.empty()) {
      // Only "LAN" selects NDKLAN; a missing or different format is treated as NDKNAT.
      const char* type = memo.getString("NIDEKFORMAT") == "LAN" ? "NDKLAN" : "NDKNAT";
      if (const std::optional<std::string> block = platform::base64Decode(nidek)) {
        productionShape = oForm->setNidek(*block, type);
        lForm = productionShape;
      }
    }
  }

  // The side tables, one statement each, rows for both sides.
  const bool ordNumbS = config::editionIn(kSideNumbersStored, opt.progType) ||
                        config::tableSettings().logical("ORDER_LENSPROPERTIES", "ORDNUMBS", false);
  // Built after the header fields, because the record type decides which item columns are
  // selected. Type W switches sales items off, so the two flags are not on together.
  const SideShape sideShape{opt.archive,
                            ordNumbS,
                            p,
                            config::lensSettings().text("PRODUCT", "TABLE"),
                            config::tableSettings().logical("ORDER_COMPONENT", "SPECPRICE", false),
                            cRecType == "W",
                            cRecType != "W" && config::tableSettings().logical("SALES", "SALES_ITEM", false)};
  const SideStatements& st = sideStatements(sideShape);
  const std::vector<RecordValue> byOrder{RecordValue(cOrdNumb)};
  // A side table's statement the server refused is no order without that
  // part: the load fails, naming the table.
  const std::string tablePrefix = opt.archive ? "archive_" : "";
  // Reads one table for both sides and gives false only when the statement was refused; no rows is
  // a normal result. The prefix makes the message name the archive table when that was read.
  const auto read = [&](const std::string& stmt, const char* table, RecordRows& rows) {
    rows = select.fetchArray(stmt, 0, false, false, byOrder);
    return !readRefused(select, cOrdNumb, tablePrefix + table, *this);
  };
  RecordRows props, individual, imports, shapes, components;
  if (!read(st.props, "order_lensproperties", props)) return -1;
  // Checked right after the properties, so a load that would lose a side ends before the remaining
  // tables are read.
  if (sidesMissing(props, cOrdNumb, tablePrefix + "order_lensproperties", *this)) return -1;
  // Without individual values in use the rows stay empty and are passed on like that.
  if (lOrdInd && !read(st.individual, "order_individual", individual)) return -1;
  // Replaced on each load, so imports of an earlier order do not remain when this one has none or
  // imports are not in use.
  aImport = std::make_shared<Array>();
  if (lOrdImp) {
    if (!read(st.import, "order_import", imports)) return -1;
    for (const RecordRow& r : imports) {
      const Row row{r};
      std::string content;
      // Content that cannot be decoded becomes empty, but its entry with the format stays in the
      // list.
      if (!unbase64(row.text(2), content)) content.clear();
      aImport->push_back(Value::newArray({Value(row.text(1)), Value(content)}));
    }
  }
  if (!read(st.shapes, "order_shape", shapes)) return -1;
  if (!read(st.components, "order_component", components)) return -1;
  // Must come before readItem() and the sides, which take component columns by their full place
  // numbers.
  components = spreadColumns(components, st.componentColumns);
  readItem(components);
  // Both sides get the rows of the whole order. The last argument tells them that the shape has
  // already come from the production record.
  oSideR->readfast_SQL_Order(props, shapes, components, individual, productionShape);
  oSideL->readfast_SQL_Order(props, shapes, components, individual, productionShape);
  return 0;
}

// Collects the rows with side "B", the items belonging to neither eye, into three lists that run
// in step: codes, quantity with a price of 0, and display text. The lists are new on each call, so
// nothing is left from an earlier order.
int Order_Header::readItem(const RecordRows& components) {
  aItem = std::make_shared<Array>();
  aItemText = std::make_shared<Array>();
  aItemPrice = std::make_shared<Array>();
  for (const RecordRow& r : components) {
    const Row row{r};
    if (row.text(1) != "B") continue;
    // Item number, item type, component code and component type, in that order.
    aItem->push_back(Value::newArray({row.text(20), row.text(21), row.text(4), row.text(3)}));
    aItemPrice->push_back(Value::newArray({row.number(24), 0.0}));
    std::string text;
    // The text comes from the place the chosen item join fills: 34 and 35 for type W, otherwise
    // 26. When 26 is blank the item number itself is shown.
    if (cRecType == "W")
      text = trimBlanks(row.text(34)) + " " + trimBlanks(row.text(35));
    else if (!trimBlanks(row.text(26)).empty())
      text = trimBlanks(row.text(26));
    else
      text = trimBlanks(row.text(20));
    // With codes shown, item "4711" and text "Case" give "4711  Case".
    if (lShowCodeItem) text = trimBlanks(row.text(20)) + "  " + text;
    aItemText->push_back(Value(text));
  }
  return 0;
}

// Loads the order through its table records, by column name and without the joined look-ups.
// Returns -1 when the order is not found, is refused or lacks a side row.
int Order_Header::read_SQL_Order(const Value& search) {
  const config::SettingsReadScope settingsOnce;
  if (!oOrder_Header) return -1;
  SqlWhere key;
  // A pair names the kind of number first: "E" searches the order's own key, "X" the column
  // ORDNUMBX and any other kind ORDNUMBH. The value is aligned to 20 characters before it is
  // compared.
  if (search.isArray() && search.array()->size() > 1) {
    const Array& s = *search.array();
    const std::string value = rightAligned(s[1].text(), 20);
    if (s[0].text() == "E")
      key = SqlWhere::keys({value});
    else if (s[0].text() == "X")
      key = SqlWhere::pairs({{"ORDNUMBX", value}});
    else
      key = SqlWhere::pairs({{"ORDNUMBH", value}});
  } else {
    key = SqlWhere::keys({rightAligned(search.isText() ? search.text() : cOrdNumb, 20)});
  }
  RecordPtr rec = oOrder_Header->fetchRecord(key);
  if (!rec) {
    const std::string number = search.isArray() && search.array()->size() > 1 ? (*search.array())[1].text()
                               : search.isText()                              ? search.text()
                                                                              : cOrdNumb;
    // The result is not needed, as -1 follows either way; the call is there for the message a
    // refused read leaves in cError.
    readRefused(*oOrder_Header, number, oOrder_Header->cTable, *this);
    return -1;
  }
  // A header with this status is treated as if it had not been found, before any member is
  // changed.
  if (rec->get("Status").text() == "XXXX") return -1;
  auto t = [&](const char* c) { return rec->get(c).text(); };
  auto d = [&](const char* c) { return dateOf(rec->get(c)); };
  cOrdNumb = t("OrdNumb");
  cOrdNumbX = t("OrdNumbX");
  cOrdNumbH = t("OrdNumbH");
  cCustNumb = t("CustNumb");
  cCustExt = t("CustNumbX");
  cOrdType = t("OrdType");
  cOrdCat = t("OrdCat");
  cReference = t("Reference");
  cUser = t("EntryUser");
  cRecStat = t("RecStat");
  cRecType = t("RecType");
  dEntryDate = d("EntryDate");
  cEntryTime = t("EntryTime");
  cEntryType = t("EntryType");
  cEntryFile = t("EntryFile");
  dSendDate = d("SendDate");
  cSendTime = t("SendTime");
  oSideR->cCom = t("Remark");
  cSupplier = cStoredSupplier = t("SuppCode");
  cSide = t("Side");
  nErrorNumb = rec->get("ErrorNumb").number();
  cRefNumb = t("RefNumb");
  dRefDate = d("RefDate");
  cRefTime = t("RefTime");
  cFrameNo = t("FrameNo");
  cProcFlag = t("ProcFlag");
  cStoreNumb = t("StoreNumb");
  splitFrame(*this);
  dReqDelv = d("ReqDelv");
  dPlanDelv = d("PlanDelv");
  dDelvDate = d("DelvDate");
  cDelvNumb = t("DelvNumb");
  cStatus = t("Status");
  dStatDate = d("StatDate");
  cStatTime = t("StatTime");
  cStatUser = t("StatUser");
  cControl = padRight(t("Control"), 10);
  // Unlike the joined load, an unlimited remark keeps its leading and trailing blanks here.
  splitRemark(t("Remark"), *this, false);
  // An order object without the side tables is a valid case: the header alone counts as a full
  // load.
  if (!oOrder_Properties || !oOrder_Shape || !oOrder_Component) return 0;
  // One statement per table for both sides.
  const SqlWhere byOrder = SqlWhere::keys({cOrdNumb});
  const auto read = [&](data::SQL_Update& table, RecordRows& rows) {
    rows = table.fetchArray(byOrder);
    return !readRefused(table, cOrdNumb, table.cTable, *this);
  };
  RecordRows props, shapes, components;
  // The short circuit stops at the first refused table, so cError names that one.
  if (!read(*oOrder_Properties, props) || !read(*oOrder_Shape, shapes) ||
      !read(*oOrder_Component, components))
    return -1;
  // The record load reads the side first: the column by name.
  RecordRows sides;
  // sidesMissing() expects the side in the first column, but these rows follow the table's own
  // column order. Each is therefore reduced to its Side value.
  for (const RecordRow& r : props) {
    const auto at =
        std::find_if(oOrder_Properties->aStruc.begin(), oOrder_Properties->aStruc.end(),
                     [](const data::SqlColumn& c) { return platform::equalsNoCase(c.name, "Side"); });
    // If the table has no such column, the index equals the number of columns and the value stays
    // NULL; the check then reports the side as missing.
    const auto i = static_cast<std::size_t>(at - oOrder_Properties->aStruc.begin());
    sides.push_back({i < r.size() ? r[i] : RecordValue()});
  }
  if (sidesMissing(sides, cOrdNumb, oOrder_Properties->cTable, *this)) return -1;
  oSideR->read_SQL_Order(props, shapes, components);
  oSideL->read_SQL_Order(props, shapes, components);
  return 0;
}

}  // namespace orv::order

// Lens lists and ranges from the SQL ZU6 and SQL sales tables. Every value
// of a statement is bound; a failed statement leaves the lists empty and the
// SQL layer's error readable on the side (nSqlError, cSqlErrorText).
#include "catalogue/selection/LensSelectionSql.h"

#include <map>
#include <regex>
#include <span>

#include "catalogue/selection/Order_Info.h"
#include "catalogue/selection/Order_Info_Side.h"
#include "catalogue/selection/RangeCheck.h"
#include "catalogue/selection/SelectionEdition.h"
#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlDialect.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"

namespace orv::catalogue::selection {

using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using data::SqlBound;

namespace {

const config::TIniFile& settings() {
  static const config::TIniFile kNone("");
  return pub().oLensIni ? *pub().oLensIni : kNone;
}

bool blank(const std::string& s) { return platform::allTrim(s).empty(); }
bool has(const std::string& s, char c) { return s.find(c) != std::string::npos; }
std::string one(char c) { return std::string(1, c); }

// How a product check narrows a lens list by the panel's type choices. The
// first row of the road whose code holds (and, where said, only for the
// lens list) is taken; without one the common type rule applies.
enum class SqlClause {
  Common,
  Type4ByKind,
  IndividualKinds,
  SportDegressiveOrDesign,
  PhotoIndexDesign,
  GroupsWithinDesign,
  PhotoIndexType3Pairs,
  PhotoIndexType3,
  Configurable,
};
struct SqlClauseRow {
  std::string_view edition;
  bool lensOnly;
  SqlClause clause;
};
constexpr SqlClauseRow kZu6Clauses[] = {
    {"KWE", false, SqlClause::Type4ByKind},
    {"XUH", false, SqlClause::IndividualKinds},
    {"WOX", true, SqlClause::SportDegressiveOrDesign},
    {"ZEQ", true, SqlClause::PhotoIndexDesign},
};
constexpr SqlClauseRow kSalesClauses[] = {
    {"KWE", false, SqlClause::Type4ByKind},
    {"XUH", false, SqlClause::IndividualKinds},
    {"WOX", true, SqlClause::SportDegressiveOrDesign},
    {"ZEQ", true, SqlClause::GroupsWithinDesign},
    {"ZOV", true, SqlClause::PhotoIndexType3Pairs},
    {"VQI", true, SqlClause::PhotoIndexType3},
    {"VAR", true, SqlClause::Configurable},
};

SqlClause sqlClause(std::span<const SqlClauseRow> rows, std::string_view productCheck, bool lens) {
  for (const SqlClauseRow& row : rows)
    if (config::editionIn(std::span(&row.edition, 1), productCheck) && (lens || !row.lensOnly))
      return row.clause;
  return SqlClause::Common;
}

// Product checks of the sales tables whose type letters each select a type
// value, and those whose clause above sets the type itself.
constexpr std::string_view kTypeLettersEach[] = {"VAR"};
constexpr std::string_view kTypesInOwnClause[] = {"ZOV", "VQI"};

// " IN (?,?,...)" with one marker for each value; false when there is none.
bool inList(SqlBound& b, const std::vector<std::string>& values) {
  if (values.empty()) return false;
  b.sql(" IN (");
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) b.sql(",");
    b.value(RecordValue(values[i]));
  }
  b.sql(")");
  return true;
}
std::vector<std::string> chars(const std::string& s) {
  std::vector<std::string> out;
  for (char c : s) out.push_back(one(c));
  return out;
}

std::string textOf(const RecordValue& v) {
  if (v.isText()) return v.text();
  if (v.isNumber()) return data::numberPlain(v.number());
  return {};
}
double valueOf(const RecordValue& v) {
  return v.isNumber() ? v.number() : platform::leadingNumber(textOf(v));
}
// A delivery date as yyyymmdd: the ZU6 tables keep the file's text, the
// sales tables a date; 0 for none.
double dateOf(const RecordValue& v) {
  return v.isDate() ? platform::leadingNumber(v.date().digits()) : valueOf(v);
}
// The lens type's delivery window at the row's columns holds today.
bool delivered(const RecordRow& r, std::size_t from) {
  return r.size() <= from + 1 || deliveredToday(dateOf(r[from]), dateOf(r[from + 1]));
}

const char* const kSportGroups =
    "((a.lgroup IN ('0','3') AND a.type1 = 'I' AND a.type2 = 'S') OR "
    "(a.lgroup = '4' AND ((a.type1 = ' ' OR a.type1 IS NULL) OR a.type1 = 'I' AND (a.type2 = ' ' OR a.type2 "
    "IS "
    "NULL))))";
const char* const kPlainOrIndividual =
    " AND ((a.type1 = ' ' OR a.type1 IS NULL) OR a.type1 = 'I' AND (a.type2 = ' ' OR a.type2 IS NULL))";

bool eitherFlag(const Order_Info_Side& s, const char* v) { return s.cTypeProg == v || s.cTypeSingle == v; }

// The photochromic and index conditions of editions ZEQ and VQI.
void photoAndIndex(SqlBound& w, const Order_Info_Side& s) {
  w.sql(s.lPhoto ? " AND a.photo > 0 " : " AND a.photo = 0 ");
  if (s.cHiIndex == "T") w.sql(" AND a.lindex > 15500");
  if (s.cHiIndex == "F") w.sql(" AND a.lindex <= 15500");
}

// Rules b to e of the WOX chain, shared by ZEQ.
void sportOrDesign(SqlBound& w, const Order_Info_Side& s) {
  if (s.cTypeSport == "S")
    w.sql(" AND a.type1 = 'I' AND a.type2 = 'S' ");
  else if (eitherFlag(s, "I"))
    w.sql(" AND a.type1 = 'I' AND (a.type2 = ' ' OR a.type2 IS NULL) ");
  else if (eitherFlag(s, "O"))
    w.sql(" AND (a.type1 = ' ' OR a.type1 IS NULL) ");
  else
    w.sql(kPlainOrIndividual);
}

void generalTypes(SqlBound& w, const Order_Info_Side& s) {
  if (eitherFlag(s, "O"))
    w.sql(" AND a.type1 = ' ' ");
  else if (s.cTypeProg == "X")
    w.sql(" AND a.type1 = 'X' ");
  else if (eitherFlag(s, "I"))
    w.sql(" AND a.type1 = 'I' ");
}

// The stock and balance conditions; `marked` is the condition that the lens
// has a range of the stock mark it is given ('1' or '0').
void stockAndBalance(SqlBound& w, const Order_Info_Side& s, bool lStockFilter,
                     std::string (*marked)(const char* mark)) {
  const config::TIniFile& ini = settings();
  const bool stock = ini.getLogical("CONFIGURATION", "STOCK", true);
  const bool stockOrRx = ini.getLogical("CONFIGURATION", "STOCKORRX", false);
  const bool balance = ini.getLogical("CONFIGURATION", "BALANCE", false);
  if (balance && s.lBalance) w.sql(" AND a.balance = '1'");
  if (stockOrRx && stock)
    w.sql(" AND " + marked(s.lStock ? "'1'" : "'0'"));
  else if (lStockFilter && stock && s.lStock)
    w.sql(" AND " + marked("'1'"));
}

// The ZU6 list joins each lens to its ranges (b).
std::string zu6RangeMarked(const char* mark) { return std::string("b.stock = ") + mark; }

// A sales lens by the marks of its ranges, as the catalogue roads choose:
// the mark of either form of a row (the elliptic one's own where the row
// keeps it), a row without any value for its mark taking the lens type's
// (a blank mark is no mark), and a lens type without ranges by its own.
std::string salesRangeMarked(const char* mark) {
  const std::string ranges =
      "SELECT 1 FROM sales_lensrange r WHERE r.suppcode = a.suppcode AND r.lenscode = a.lenscode";
  return "(EXISTS (" + ranges + " AND (COALESCE(r.stock, a.stock) = " + mark + " OR r.stockoval = " + mark +
         ")) OR NOT EXISTS (" + ranges + ") AND a.stock = " + mark + ")";
}

// A plain decimal number (digits, at most one point), blanks around allowed.
bool plainDecimal(const std::string& text) {
  static const std::regex kNumber(R"(\s*[0-9]+(\.[0-9]+)?\s*)");
  return std::regex_match(text, kNumber);
}

}  // namespace

// ---- Lens list, ZU6 tables ------------------------------------------------------

std::optional<SqlBound> lensListStatementZu6(const Order_Info_Side& s, const Order_Info& owner,
                                             bool lStockFilter) {
  SqlBound w;
  w.sql(" a.suppcode = ").value(RecordValue(owner.cSupplier));
  w.sql(" AND a.material");
  if (!inList(w, chars(s.cMaterial))) return std::nullopt;
  const bool lens = owner.cInfoType == "LENS";
  const SqlClause clause = sqlClause(kZu6Clauses, s.cProductCheck, lens);
  const bool sportGroupsOnly =
      clause == SqlClause::PhotoIndexDesign && s.cTypeSport == "S" && has(s.cGroup, '4');
  if (sportGroupsOnly) {
    // Only the group and type part is replaced: the supplier and material
    // conditions stay, so no other supplier's lenses are listed.
    photoAndIndex(w, s);
    w.sql(" AND ").sql(kSportGroups);
  } else {
    w.sql(" AND a.lgroup");
    if (!inList(w, chars(s.cGroup))) return std::nullopt;
  }

  if (sportGroupsOnly) {
  } else if (clause == SqlClause::Type4ByKind) {
    if (eitherFlag(s, "O"))
      w.sql(" AND a.type4 = ' ' ");
    else if (eitherFlag(s, "I"))
      w.sql(" AND a.type4 = 'P' ");
    if (s.cTypeRefr == "1") w.sql(" AND a.type5 = ").value(RecordValue(s.cTypeRefr)).sql(" ");
  } else if (clause == SqlClause::IndividualKinds) {
    if (eitherFlag(s, "O"))
      w.sql(" AND a.type1 = ' ' ");
    else if (eitherFlag(s, "I"))
      w.sql(" AND a.type1 = 'I' AND a.type2 = ' ' ");
    else if (s.cTypeSingle == "S")
      w.sql(" AND a.type1 = 'I' AND a.type2 = 'S' ");
    else if (s.cTypeNear == "C")
      w.sql(" AND (a.type1 = ' '  OR a.type1 IS NULL OR a.individual = 'ZUWRO7' ) ");
    else if (s.cTypeNear == "I")
      w.sql(
          " AND a.type1 = 'I' AND (a.individual = 'ZUWINO' OR a.individual = 'ZUWINR' OR a.individual = "
          "'ZUWYUZ' "
          "OR a.individual = 'ZUWINF' OR a.individual = 'ZUWNEO' OR a.individual = 'ZUWNER' OR a.individual "
          "= "
          "'ZUWNED' ) ");
  } else if (clause == SqlClause::SportDegressiveOrDesign) {
    if (s.cTypeSport == "S" && has(s.cGroup, '4'))
      w.sql(" AND ").sql(kSportGroups);
    else
      sportOrDesign(w, s);
  } else if (clause == SqlClause::PhotoIndexDesign) {
    photoAndIndex(w, s);
    sportOrDesign(w, s);
  } else {
    generalTypes(w, s);
  }

  if (s.cType == "N")
    w.sql(" AND (a.type = '0' or a.type = '2') ");
  else if (s.cType == "M")
    w.sql(" AND a.type = '1' ");

  if (!s.cProdGroup.empty()) {
    if (config::Edition({}, {}, s.cProductCheck).productGroupsInRes4()) {
      w.sql(" AND a.res4");
      if (!inList(w, config::SPLITTEXT(s.cProdGroup, "#"))) return std::nullopt;
      if (!blank(s.cTypeRefr)) w.sql(" AND a.type5 = ").value(RecordValue(s.cTypeRefr));
    } else {
      w.sql(" AND a.type3");
      inList(w, chars(s.cProdGroup));
    }
  }
  stockAndBalance(w, s, lStockFilter, zu6RangeMarked);

  SqlBound b(
      "SELECT DISTINCT a.lenscode, a.descr, a.sort1, a.adddeg, a.individual, a.delfrom, a.delto FROM "
      "zu6_lenstype a, zu6_lensrange b "
      "WHERE a.suppcode = b.suppcode AND a.lenscode = b.lenscode AND ");
  b.append(w);
  return b;
}

// ---- Lens list, sales tables ----------------------------------------------------

std::optional<SqlBound> lensListStatementSales(const Order_Info_Side& s, const Order_Info& owner,
                                               bool lStockFilter) {
  const config::TIniFile& ini = settings();
  const bool lens = owner.cInfoType == "LENS";
  SqlBound w;
  w.sql(" a.suppcode = ").value(RecordValue(owner.cSupplier));
  if (ini.getLogical("PRODUCT", "CHECKACTIVE", true)) w.sql(" AND a.active = '1'");
  // An empty material or group list takes nothing, as on the other roads.
  w.sql(" AND a.material");
  if (!inList(w, chars(s.cMaterial))) return std::nullopt;
  const SqlClause clause = sqlClause(kSalesClauses, s.cProductCheck, lens);
  const bool groupsWithinDesign = clause == SqlClause::GroupsWithinDesign;
  // This clause puts the groups inside its own group-and-type part.
  if (!groupsWithinDesign) {
    w.sql(" AND a.lgroup");
    if (!inList(w, chars(s.cGroup))) return std::nullopt;
  }

  const std::string& pc = s.cProductCheck;
  auto typeCodes = [&](SqlBound& t) {
    std::vector<std::string> codes;
    for (char c : s.cType) {
      if (c == 'M') codes.push_back("1");
      if (c == 'N') codes.push_back("2");
      if (c == 'S') codes.push_back("0");
    }
    if (!codes.empty()) {
      t.sql(" AND a.type");
      inList(t, codes);
    }
  };
  if (clause == SqlClause::Type4ByKind) {
    if (eitherFlag(s, "O"))
      w.sql(" AND a.type4 = ' ' ");
    else if (eitherFlag(s, "I"))
      w.sql(" AND a.type4 = 'P' ");
    if (s.cTypeRefr == "1") w.sql(" AND a.type5 = ").value(RecordValue(s.cTypeRefr));
  } else if (clause == SqlClause::IndividualKinds) {
    if (eitherFlag(s, "O"))
      w.sql(" AND a.type1 = ' ' ");
    else if (eitherFlag(s, "I"))
      w.sql(" AND a.type1 = 'I' AND a.type2 = ' ' ");
    else if (s.cTypeSingle == "S")
      w.sql(" AND a.type1 = 'I' AND a.type2 = 'S' ");
  } else if (clause == SqlClause::SportDegressiveOrDesign) {
    if (s.cTypeSport == "S" && has(s.cGroup, '4'))
      w.sql(" AND ").sql(kSportGroups);
    else
      sportOrDesign(w, s);
  } else if (groupsWithinDesign) {
    photoAndIndex(w, s);
    if (s.cTypeSport == "S" && has(s.cGroup, '4')) {
      w.sql(" AND (").sql(kSportGroups);
    } else {
      w.sql(" AND (a.lgroup");
      if (!inList(w, chars(s.cGroup))) return std::nullopt;
      sportOrDesign(w, s);
    }
    const char* second = ")";
    if (s.lSecondType) {
      if (has(s.cTypeProg, 'A'))
        second =
            " OR  a.lgroup = '0' AND ((a.type1 = ' ' OR a.type1 IS NULL) OR a.type1 = 'I' AND (a.type2 = ' ' "
            "OR a.type2 IS NULL))) ";
      else if (has(s.cTypeProg, 'B'))
        second = " OR  a.lgroup IN ('1','2')) ";
      else if (has(s.cTypeProg, 'P'))
        second =
            " OR  a.lgroup = '3' AND ((a.type1 = ' ' OR a.type1 IS NULL) OR a.type1 = 'I' AND (a.type2 = ' ' "
            "OR a.type2 IS NULL))) ";
      else if (has(s.cTypeProg, 'O'))
        second = " OR  a.lgroup = '3' AND (a.type1 = ' ' OR a.type1 IS NULL)) ";
      else if (has(s.cTypeProg, 'I'))
        second = " OR  a.lgroup = '3' AND a.type1 = 'I' AND (a.type2 IS NULL OR a.type2 = ' ')) ";
      else if (has(s.cTypeSingle, 'O'))
        second = " OR  a.lgroup = '0' AND (a.type1 = ' ' OR a.type1 IS NULL)) ";
      else if (has(s.cTypeSingle, 'I'))
        second = " OR  a.lgroup = '0' AND a.type1 = 'I' AND (a.type2 IS NULL OR a.type2 = ' ')) ";
    }
    w.sql(second);
  } else if (clause == SqlClause::PhotoIndexType3Pairs) {
    w.sql(s.lPhoto ? " AND a.Photo > 0" : " AND a.Photo = 0");
    if (s.cHiIndex == "T") w.sql(" AND a.LIndex > 15600");
    if (s.cHiIndex == "F") w.sql(" AND a.LIndex <= 15600");
    const std::string& p = s.cTypeProg;
    if (p == "S" || p == "X" || p == "C" || p == "F")
      w.sql(" AND a.type3 = '" + p + "'");
    else if (p == "B")
      w.sql(" AND a.type3 IN ('B',' ')");
    else if (has(s.cGroup, '0'))
      w.sql(" AND a.type3 IN ('S','X',' ')");
    else if (has(s.cGroup, '3') || has(s.cGroup, '4'))
      w.sql(" AND a.type3 IN ('C','F',' ')");
    typeCodes(w);
  } else if (clause == SqlClause::PhotoIndexType3) {
    photoAndIndex(w, s);
    if (!blank(s.cTypeProg)) w.sql(" AND a.type3 = ").value(RecordValue(s.cTypeProg));
    typeCodes(w);
  } else if (clause == SqlClause::Configurable) {
    const bool checkTinted = ini.getLogical("PRODUCT", "CHECKTINTED", false);
    if (checkTinted && s.lTinted) {
      w.sql(" AND a.tint > 0");
    } else {
      w.sql(s.lPhoto ? " AND a.photo > 0" : " AND a.photo = 0");
      if (config::tableSettings().logical("SALES_LENSTYPE", "POLARIZED", false))
        w.sql(s.lPolar ? " AND a.polarized > 0" : " AND a.polarized = 0");
      if (checkTinted) w.sql(" AND a.tint = 0");
    }
    if (!blank(s.cIndex)) {
      if (!plainDecimal(s.cIndex)) {
        platform::runtimeLog("lens list: index \"" + s.cIndex + "\" is no number; nothing listed");
        return std::nullopt;
      }
      w.sql(" AND a.lindex = ").value(RecordValue(platform::leadingNumber(s.cIndex)));
    }
    if (!blank(s.cTypeProg)) {
      w.sql(" AND (");
      for (std::size_t i = 0; i < s.cTypeProg.size(); ++i) {
        if (i) w.sql(" OR ");
        w.sql("a.type3 = ").value(RecordValue(one(s.cTypeProg[i])));
      }
      w.sql(")");
    }
    if (!blank(s.cTypeRefr)) w.sql(" AND a.type5 = ").value(RecordValue(s.cTypeRefr));
    if (!blank(s.cProgLen))
      w.sql(" AND " + data::SUBSTR_SQL("sort2,1,2") + " = ")
          .value(RecordValue(platform::padL(s.cProgLen, 2)));
  } else {
    generalTypes(w, s);
  }

  // Type clause.
  if (config::editionIn(kTypeLettersEach, pc)) {
    std::vector<std::string> codes;
    for (char c : s.cType) codes.push_back(c == 'S' ? "0" : c == 'M' ? "1" : c == 'N' ? "2" : one(c));
    if (!codes.empty()) {
      w.sql(" AND (");
      for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i) w.sql(" OR ");
        w.sql("a.type = ").value(RecordValue(codes[i]));
      }
      w.sql(")");
    }
  } else if (!config::editionIn(kTypesInOwnClause, pc)) {
    if (s.cType == "N")
      w.sql(" AND (a.type = '0' OR a.type = '2')");
    else if (s.cType == "M")
      w.sql(" AND a.type = '1'");
  }

  if (!s.cProdGroup.empty()) {
    if (config::Edition({}, {}, pc).productGroupsInRes4()) {
      w.sql(" AND a.res4");
      if (!inList(w, config::SPLITTEXT(s.cProdGroup, "#"))) return std::nullopt;
    } else {
      w.sql(" AND a.type3");
      inList(w, chars(s.cProdGroup));
    }
  }
  stockAndBalance(w, s, lStockFilter, salesRangeMarked);

  SqlBound b;
  if (owner.lCustList && !blank(owner.cCustList) && !ini.getLogical("PRODUCT", "ALLPRODUCTS", false)) {
    b.sql(
        "SELECT DISTINCT a.lenscode, a.descr, a.sort1, a.adddeg, a.individual, cl.Dia1, cl.Dia2, b.descr, "
        "a.DelFr, a.DelTo FROM "
        "sales_lenstype a JOIN sales_productlist b ON a.suppcode = b.suppcode AND a.lenscode = b.compcode "
        "AND "
        "b.listnumb = ");
    b.value(RecordValue(owner.cCustList));
    b.sql(
        " AND b.rectype = 'L' LEFT JOIN calculation_lens cl ON a.suppcode = cl.Supplier AND a.lenscode = "
        "cl.LensCode WHERE ");
  } else {
    const std::string empty = "'" + data::EMPTYC("") + "'";
    b.sql("SELECT DISTINCT a.lenscode, a.descr, a.sort1, a.adddeg, " + empty +
          " AS individual, cl.Dia1, cl.Dia2, " + empty +
          ", a.DelFr, a.DelTo FROM sales_lenstype a LEFT JOIN calculation_lens cl ON a.SuppCode = "
          "cl.Supplier AND a.LensCode = "
          "cl.LensCode WHERE ");
  }
  b.append(w);
  return b;
}

// ---- Range statements -----------------------------------------------------------

namespace {

void codeList(SqlBound& b, const Order_Info_Side& s, const std::string& column, const std::string& cLensCode,
              bool lSingle, std::size_t first) {
  if (lSingle) {
    b.sql(" AND " + column + " = ").value(RecordValue(cLensCode));
    return;
  }
  b.sql(" AND " + column + " in  ( ");
  const std::size_t end = std::min(s.aLensMTG.size(), first + kCodesPerRangeStatement);
  for (std::size_t i = first; i < end; ++i) {
    if (i > first) b.sql(",");
    b.value(RecordValue(s.aLensMTG[i]->cCode));
  }
  b.sql(")");
}

}  // namespace

SqlBound rangeStatementZu6(const Order_Info_Side& s, const Order_Info& owner, const std::string& cLensCode,
                           bool lSingle, std::size_t first) {
  SqlBound b(
      "SELECT elliptic, diam, powerfr, powerto, cylfr, cylto, cylpfr, cylpto,  addfr, addto, addgrad, prsto, "
      "lenscode, online FROM zu6_lensrange WHERE suppcode = ");
  b.value(RecordValue(owner.cSupplier));
  codeList(b, s, "lenscode", cLensCode, lSingle, first);
  b.sql(" order by lenscode, elliptic, diam");
  return b;
}

SqlBound rangeStatementSales(const Order_Info_Side& s, const Order_Info& owner, const std::string& cLensCode,
                             bool lSingle, std::size_t first) {
  SqlBound b(
      "SELECT a.cribtype, a.diam1, a.powerfr, a.powerto, a.cylfr, a.cylto, a.cylpfr, a.cylpto,  a.addfr, "
      "a.addto, "
      "a.addgrad, a.prsto, a.lenscode, a.diam2, b.form FROM sales_lensrange a, sales_lenstype b WHERE "
      "a.suppcode = ");
  b.value(RecordValue(owner.cSupplier));
  b.sql(" and a.suppcode = b.suppcode and a.lenscode = b.lenscode");
  codeList(b, s, "a.lenscode", cLensCode, lSingle, first);
  b.sql(" order by a.lenscode, a.diam1, a.cribtype, a.diam2");
  return b;
}

// ---- Running them ---------------------------------------------------------------

namespace {

// Sends the statement; a failure leaves the rows empty and the error on the side.
RecordRows fetch(Order_Info_Side& side, const Order_Info& owner, const SqlBound& b) {
  data::SQL_Select select(owner.oConnection);
  RecordRows rows = select.fetchArray(b.text(), 0, false, false, b.params());
  if (select.nError != 0 && side.nSqlError == 0) {
    side.nSqlError = select.nError;
    side.cSqlErrorText = select.cErrorText;
  }
  select.destroy();
  return rows;
}

// Rows of every listed lens, in as few statements as the IN lists allow.
template <typename Build>
RecordRows fetchRanges(Order_Info_Side& side, const Order_Info& owner, bool lSingle, Build build) {
  if (lSingle) return fetch(side, owner, build(0));
  RecordRows all;
  for (std::size_t first = 0; first < side.aLensMTG.size(); first += kCodesPerRangeStatement) {
    RecordRows part = fetch(side, owner, build(first));
    all.insert(all.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  }
  return all;
}

// Positions of the rows of each lens code, in row order.
std::map<std::string, std::vector<std::size_t>> rowsByCode(const RecordRows& rows, std::size_t column) {
  std::map<std::string, std::vector<std::size_t>> by;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].size() > column) by[textOf(rows[i][column])].push_back(i);
  return by;
}

RangeRow rangeRowOf(const RecordRow& r, std::size_t firstBound) {
  auto v = [&](std::size_t k) { return valueOf(r[firstBound + k]); };
  RangeRow row;
  row.powerFrom = v(0);
  row.powerTo = v(1);
  row.cylFrom = v(2);
  row.cylTo = v(3);
  row.cylShareFrom = v(4);
  row.cylShareTo = v(5);
  row.addFrom = v(6);
  row.addTo = v(7);
  row.addSteps = v(8);
  row.prismTo = v(9);
  return row;
}

RangeCheckOptions sqlOptions(const Order_Info_Side& s, const Order_Info& owner) {
  RangeCheckOptions o;
  o.refCheck = s.lRefCheck;
  o.checkCylinder = s.lCheckCyl;
  o.checkSphere = s.lCheckSph;
  o.checkAddition = owner.cGroup != "1";
  return o;
}

// A number in two characters, or nothing (logged) when it does not fit.
std::optional<std::string> twoDigits(double n, const std::string& lens) {
  n = platform::roundHalfAway(n, 0);
  if (n < 0 || n >= 100) {
    platform::runtimeLog("lens ranges: size " + data::numberPlain(n) + " of lens " + lens + " skipped");
    return std::nullopt;
  }
  return platform::numberToText(n, 2, 0);
}

std::string cut(const std::string& s, std::size_t from, std::size_t n) {
  return from < s.size() ? s.substr(from, n) : std::string();
}

void addLens(Order_Info_Side& s, const LensEntryPtr& lens) {
  s.aLensRef.push_back(lens);
  s.aDiamRef.emplace_back(DiamList{});
  s.aDiamRefEll.emplace_back(DiamList{});
}

// On the left side a right lens code (outside single-lens mode) pairs the
// lenses: the right lens's information row of type 83, as on DBF.
std::optional<std::string> pairingCode(const Order_Info_Side& s, const std::string& cLensCode, bool lSingle) {
  if (lSingle || s.cRL != "L" || blank(cLensCode)) return std::nullopt;
  return platform::allTrim(cLensCode);
}

std::optional<std::vector<std::string>> partnersOf(Order_Info_Side& side, const Order_Info& owner,
                                                   const std::string& pairWith) {
  SqlBound b("SELECT row FROM zu6_information WHERE suppcode = ");
  b.value(RecordValue(owner.cSupplier));
  b.sql(" AND codetype = '0' AND code = ").value(RecordValue(pairWith));
  b.sql(" AND infotype = '83' AND rownumb = '001'");
  const RecordRows rows = fetch(side, owner, b);
  if (rows.empty() || rows[0].empty()) return std::nullopt;
  std::vector<std::string> partners;
  for (const std::string& code : config::SPLITTEXT(platform::allTrim(textOf(rows[0][0])), ";"))
    partners.push_back(platform::allTrim(code));
  return partners;
}

void takeListUntested(Order_Info_Side& s) {
  s.aLensRef = s.aLensMTG;
  s.aDiamRef.assign(s.aLensMTG.size(), std::nullopt);
  s.aDiamRefEll.assign(s.aLensMTG.size(), std::nullopt);
}

}  // namespace

Order_Info_Side& Order_Info_Side::getLensMTB_SQL_ZU6(std::optional<bool> lStockFilter) {
  aLensMTG.clear();
  nSqlError = 0;
  cSqlErrorText.clear();
  const std::shared_ptr<Order_Info> owner = info();
  if (!owner) return *this;
  const std::optional<SqlBound> b = lensListStatementZu6(*this, *owner, lStockFilter.value_or(true));
  if (!b) return *this;
  for (const RecordRow& r : fetch(*this, *owner, *b)) {
    if (r.size() < 5 || !delivered(r, 5)) continue;
    LensEntry e{textOf(r[0]), textOf(r[1]), textOf(r[2]), textOf(r[3]), textOf(r[4]), {}};
    if (lShowCode) e.cText = platform::padR(e.cCode, 6) + " " + platform::allTrim(e.cText);
    aLensMTG.push_back(std::make_shared<const LensEntry>(std::move(e)));
  }
  return *this;
}

Order_Info_Side& Order_Info_Side::getLensMTB_SQL_Sales(std::optional<bool> lStockFilter) {
  aLensMTG.clear();
  nSqlError = 0;
  cSqlErrorText.clear();
  const std::shared_ptr<Order_Info> owner = info();
  if (!owner) return *this;
  const std::optional<SqlBound> b = lensListStatementSales(*this, *owner, lStockFilter.value_or(true));
  if (!b) return *this;
  for (const RecordRow& r : fetch(*this, *owner, *b)) {
    if (r.size() < 8 || !delivered(r, 8)) continue;
    auto number = [](const RecordValue& v) {
      return v.isNil() ? platform::Value() : platform::Value(valueOf(v));
    };
    const std::string listText = textOf(r[7]);
    LensEntry e{textOf(r[0]), textOf(r[1]), textOf(r[2]), textOf(r[3]), textOf(r[4]), {}};
    e.aExtra = {number(r[5]), number(r[6]), platform::Value(listText)};
    if (!listText.empty()) e.cText = listText;
    if (lShowCode) e.cText = platform::padR(e.cCode, 6).substr(0, 6) + "  " + platform::allTrim(e.cText);
    aLensMTG.push_back(std::make_shared<const LensEntry>(std::move(e)));
  }
  return *this;
}

Order_Info_Side& Order_Info_Side::getLensRef_SQL_ZU6(const std::string& cLensCode, bool lSingle) {
  clearResults();
  nSqlError = 0;
  cSqlErrorText.clear();
  const std::shared_ptr<Order_Info> owner = info();
  if (!owner || aLensMTG.empty()) return *this;
  if (lSingle && blank(cLensCode)) {
    takeListUntested(*this);
    return *this;
  }
  const std::string cEll = config::Edition({}, {}, cProductCheck).marksEllipticDiameters() ? " E" : "";
  const RecordRows all = fetchRanges(*this, *owner, lSingle, [&](std::size_t first) {
    return rangeStatementZu6(*this, *owner, cLensCode, lSingle, first);
  });
  const auto byCode = rowsByCode(all, 12);
  const Prescription rx{nSphere, nCylinder, nAddition, nPrism1, nBase1, nPrism2, nBase2};
  const RangeCheckOptions options = sqlOptions(*this, *owner);
  const bool ellipticDm = settings().getLogical("CONFIGURATION", "ELLIPTICDM", false);
  const std::optional<std::string> pairWith = pairingCode(*this, cLensCode, lSingle);
  const auto partners = pairWith ? partnersOf(*this, *owner, *pairWith) : std::nullopt;

  std::string last, lastDiam;
  for (const LensEntryPtr& lens : aLensMTG) {
    if (pairWith && !pairsWith(*pairWith, lens->cCode, partners)) continue;
    const auto found = byCode.find(lens->cCode);
    if (found == byCode.end()) {
      if (lSingle) addLens(*this, lens);
      continue;
    }
    const RangeLens facts{lens->cAddDeg, lens->cIndividual};
    for (std::size_t k : found->second) {
      const RecordRow& r = all[k];
      RangeRow row = rangeRowOf(r, 2);
      // A row marked not online is not offered, as on DBF.
      row.offered = r.size() <= 13 || textOf(r[13]) != "0";
      if (!rangeRowFits(rx, row, facts, options)) continue;
      const std::string d = textOf(r[1]);
      // A diameter of two fitting rows is offered once, as on DBF.
      const std::string diamValue = platform::padR(d, 4) + textOf(r[0]);
      if (lens->cCode == last && diamValue == lastDiam) continue;
      const std::string l2 = cut(d, 0, 2), r2 = cut(d, 2, 2);
      const bool shortD = platform::leadingNumber(r2) == 0;
      const bool elliptic = textOf(r[0]) == "E";
      DiamEntry entry;
      const std::string code4 = platform::padR(d, 4).substr(0, 4);
      if (elliptic) {
        const auto reduced = twoDigits(platform::leadingNumber(l2) - 10, lens->cCode);
        if (!reduced) continue;
        entry.cKey = code4 + *reduced;
        entry.cText = ellipticDm ? " " + (shortD ? l2 : d) + " / " + *reduced
                                 : (shortD ? " " + l2 : " " + l2 + " / " + r2) + cEll;
      } else {
        entry.cKey = code4 + "  ";
        entry.cText = ellipticDm ? " " + (shortD ? l2 : d) : (shortD ? " " + l2 : " " + l2 + " / " + r2);
      }
      if (lens->cCode != last) {
        addLens(*this, lens);
        last = lens->cCode;
      }
      (elliptic ? aDiamRefEll : aDiamRef).back()->push_back(entry);
      lastDiam = diamValue;
    }
  }
  return *this;
}

Order_Info_Side& Order_Info_Side::getLensRef_SQL_Sales(const std::string& cLensCode, bool lSingle) {
  const config::TIniFile& ini = settings();
  if (salesRangesUnchecked(config::edition(config::Settings(&ini)))) lRefCheck = false;
  const bool fastEntry = ini.getLogical("CONFIGURATION", "FASTORDERENTRY", false);
  if (fastEntry) lRefCheck = false;
  clearResults();
  nSqlError = 0;
  cSqlErrorText.clear();
  const std::shared_ptr<Order_Info> owner = info();
  if (!owner || aLensMTG.empty()) return *this;
  if (lSingle && blank(cLensCode)) {
    takeListUntested(*this);
    return *this;
  }

  if (fastEntry) {
    // One size a lens from its calculation diameters; nothing is tested.
    aLensRef = aLensMTG;
    for (const LensEntryPtr& lens : aLensMTG) {
      aDiamRef.emplace_back(DiamList{});
      aDiamRefEll.emplace_back(DiamList{});
      const auto& x = lens->aExtra;
      if (x.size() < 2 || !x[0].isNumber() || !x[1].isNumber()) {
        platform::runtimeLog("lens ranges: lens " + lens->cCode +
                             " has no calculation diameters; no size offered");
        continue;
      }
      const double d1 = x[0].number(), d2 = x[1].number();
      const auto t1 = twoDigits(d1, lens->cCode), t2 = twoDigits(d2, lens->cCode),
                 red = twoDigits(d1 - 10, lens->cCode);
      if (!t1 || !t2 || !red) continue;
      if (platform::roundHalfAway(d2 - d1, 6) <= 0) {
        aDiamRef.back()->push_back({platform::padR(*t1, 6), " " + *t1});
        aDiamRefEll.back()->push_back({*t1 + "  " + *red, " " + *t1 + " / " + *red});
      } else {
        aDiamRef.back()->push_back({platform::padR(*t1 + *t2, 6), " " + *t1 + *t2});
        aDiamRefEll.back()->push_back({*t1 + *t2 + *red, " " + *t1 + *t2 + " / " + *red});
      }
    }
    return *this;
  }

  const std::string cEll = config::Edition({}, {}, cProductCheck).marksEllipticDiameters() ? " E" : "";
  const RecordRows all = fetchRanges(*this, *owner, lSingle, [&](std::size_t first) {
    return rangeStatementSales(*this, *owner, cLensCode, lSingle, first);
  });
  const auto byCode = rowsByCode(all, 12);
  const Prescription rx{nSphere, nCylinder, nAddition, nPrism1, nBase1, nPrism2, nBase2};
  const RangeCheckOptions options = sqlOptions(*this, *owner);
  const bool checkDiam = ini.getLogical("PRODUCT", "CHECKDIAM", true);
  const bool ellipticDm = ini.getLogical("CONFIGURATION", "ELLIPTICDM", false);

  // Every size of any range: without ranges a chosen lens takes these.
  const bool groupOne = owner->cGroup == "1";
  const RecordRow substitute{"A",
                             "80",
                             "-9999",
                             "+9999",
                             "0000",
                             "9999",
                             "000",
                             "100",
                             groupOne ? "0000" : "0025",
                             groupOne ? "0000" : "9999",
                             groupOne ? "0" : "4",
                             "9999",
                             cLensCode,
                             "85",
                             "RO"};

  const std::optional<std::string> pairWith = pairingCode(*this, cLensCode, lSingle);
  const auto partners = pairWith ? partnersOf(*this, *owner, *pairWith) : std::nullopt;
  std::string lastCode, lastKey;
  for (std::size_t i = 0; i < aLensMTG.size(); ++i) {
    const LensEntryPtr& lens = aLensMTG[i];
    const std::string& code = lens->cCode;
    if (pairWith && !pairsWith(*pairWith, code, partners)) continue;
    std::vector<const RecordRow*> rows;
    if (const auto found = byCode.find(code); found != byCode.end())
      for (std::size_t k : found->second) rows.push_back(&all[k]);
    if (lSingle && rows.empty()) {
      if (platform::trimRight(cLensCode) == code && !checkDiam) {
        rows.push_back(&substitute);
      } else {
        addLens(*this, lens);
        continue;
      }
    }
    const RangeLens facts{lens->cAddDeg, lens->cIndividual};
    for (const RecordRow* row : rows) {
      const RecordRow& r = *row;
      if (!rangeRowFits(rx, rangeRowOf(r, 2), facts, options)) continue;
      const std::string d1 = textOf(r[1]), d2 = textOf(r[13]);
      const std::string crib = textOf(r[0]), form = textOf(r[14]);
      const bool round =
          platform::leadingNumber(d2) == 0 || platform::leadingNumber(d2) == platform::leadingNumber(d1);
      const std::string code4 = platform::padR(d1, 2).substr(0, 2) + platform::padR(d2, 2).substr(0, 2);
      const std::string roundKey = code4 + "  ";
      if (lastCode == code && lastKey == roundKey + crib) continue;
      if (lastCode != code) {
        addLens(*this, lens);
        lastCode = code;
      }
      const bool oval = crib == "O" || (crib == "A" && has(form, 'O'));
      const bool roundCrib = crib == "R" || (crib == "A" && has(form, 'R'));
      if (oval) {
        if (const auto reduced = twoDigits(platform::leadingNumber(d1) - 10, code)) {
          const std::string text =
              ellipticDm ? (round ? " " + d1 + " / " + *reduced : " " + d1 + d2 + " / " + *reduced)
                         : (round ? " " + d1 + cEll : " " + d1 + " / " + d2 + cEll);
          aDiamRefEll.back()->push_back({code4 + *reduced, text});
        }
      }
      if (roundCrib)
        aDiamRef.back()->push_back({roundKey, ellipticDm ? (round ? " " + d1 : " " + d1 + d2)
                                                         : (round ? " " + d1 : " " + d1 + " / " + d2)});
      lastKey = roundKey + crib;
    }
    if (lSingle && aLensRef.size() < i + 1) addLens(*this, lens);
  }
  return *this;
}

}  // namespace orv::catalogue::selection

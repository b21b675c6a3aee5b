// A production side in the SQL production tables: its production_data row,
// its free-form row, its extended rows and history rows, the archive copy,
// and the code translation and texts read from the system tables.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "config/Settings.h"
#include "data/ValueConvert.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlDialect.h"
#include "order/sql/OrderRowBatch.h"
#include "platform/Clock.h"
#include "platform/NoCase.h"
#include "platform/Text.h"
#include "production/record/Production_Header.h"
#include "production/record/Production_Side.h"
#include "util/TextUtil.h"

namespace orv::production {
using data::RecordValue;

namespace {

using S = Production_Side;
using Column = std::function<RecordValue(std::string_view)>;

// Reads a stored value as a number whatever type the database returned: numbers pass through, text
// goes through leadingNumber, and anything else, an empty value included, becomes 0. After a read,
// a column without a value can therefore not be told from a stored 0.
double num(const RecordValue& v) {
  if (v.isNumber()) return v.number();
  if (v.isText()) return data::leadingNumber(v.text());
  return 0;
}
// Counterpart of num for text fields. A number is formatted plainly instead of dropped, so a code
// column that arrives as a number still fills its field; a value that is neither gives "".
std::string text(const RecordValue& v) {
  if (v.isText()) return v.text();
  if (v.isNumber()) return data::numberPlain(v.number());
  return {};
}

// How a production_data column meets its field.
enum class Kind { Num, Text, Trim, NumAsText, PairIn, PairUp };
// MDia marks a column that depends on the side's lMDia flag: takeData skips it on the plain read
// and fillData skips it on writing when the flag is off.
enum class When { Always, MDia };

// Ties one column to one member. Exactly one of number, txt and pair is set, and it must suit
// kind, because takeData and fillData follow the pointer that kind calls for without testing it
// for null.
struct DataColumn {
  const char* name;
  Kind kind;
  double S::*number = nullptr;
  std::string S::*txt = nullptr;
  S::Pair S::*pair = nullptr;
  When when = When::Always;
};

constexpr DataColumn N(const char* name, double S::*m, When w = When::Always) {
  return {name, Kind::Num, m, nullptr, nullptr, w};
}
constexpr DataColumn T(const char* name, std::string S::*m) { return {name, Kind::Text, nullptr, m}; }
// Differs from T on reading, where surrounding blanks are cut; fillData writes both kinds the same
// way.
constexpr DataColumn Tr(const char* name, std::string S::*m) { return {name, Kind::Trim, nullptr, m}; }
// In and Up name two columns that share one Pair member: In fills index 0 and Up index 1. A pair
// is complete only when the table has both entries for it.
constexpr DataColumn In(const char* name, S::Pair S::*m) { return {name, Kind::PairIn, nullptr, nullptr, m}; }
constexpr DataColumn Up(const char* name, S::Pair S::*m) { return {name, Kind::PairUp, nullptr, nullptr, m}; }

// In the order the writer fills them; order number, side, the special memo,
// the external interface, the free-form design and the thickness format are
// handled on their own.
const DataColumn kData[] = {
    Tr("STOCKRX", &S::cStockRX),
    Tr("CALCTYPE", &S::cCalcType),
    N("ERRORNUMB", &S::nErrorNumb),
    T("CONSUMCODE", &S::cConsumCode),
    N("SPH", &S::nSph),
    N("CYL", &S::nCyl),
    N("AXE", &S::nAxe),
    N("ADDITION", &S::nAdd),
    N("PRVM", &S::nPrvM),
    N("PRVA", &S::nPrvA),
    N("CTHK", &S::nCThk),
    Tr("SUPPLIER", &S::cSupplier),
    Tr("LENSCODE", &S::cLensCode),
    Tr("LENSGROUP", &S::cLensGroup),
    Tr("MATCODE", &S::cMatcode),
    Tr("MATERIAL", &S::cMaterial),
    Tr("PHOTO", &S::cPhoto),
    Tr("SURFACE1", &S::cSurface1),
    Tr("SURFACE2", &S::cSurface2),
    N("INSSPH", &S::nInsSph),
    N("INSCYL", &S::nInsCyl),
    N("INSAX", &S::nInsAx),
    N("INSADD", &S::nInsAdd),
    N("INSPRVM", &S::nInsPrvM),
    N("INSPRVA", &S::nInsPrvA),
    In("INSOCSGIN", &S::aInsOCSG),
    Up("INSOCSGUP", &S::aInsOCSG),
    N("INSCTHK", &S::nInsCThk),
    N("AVAL", &S::nAVal),
    N("BACK", &S::nBack),
    In("BCOCIN", &S::aBCOC),
    Up("BCOCUP", &S::aBCOC),
    In("BCSGIN", &S::aBCSG),
    Up("BCSGUP", &S::aBCSG),
    N("BCTHK", &S::nBCThk),
    N("BETHK", &S::nBEThk),
    N("BLKB", &S::nBlkB),
    N("BLKD", &S::nBlkD),
    N("CPRVM", &S::nCPrvM),
    N("CPRVA", &S::nCPrvA),
    T("CRIBTYPE", &S::cCribType),
    N("CRIB1", &S::nCrib1),
    N("CRIB2", &S::nCrib2),
    N("DIA", &S::nDia),
    N("FINCMP", &S::nFinCmp),
    N("FRNT", &S::nFrnt),
    N("RADIUS1", &S::nRadius1),
    N("GAX", &S::nGAx),
    N("GBASE", &S::nGBase),
    N("GBASEX", &S::nGBaseX),
    N("GCROS", &S::nGCros),
    N("GCROSX", &S::nGCrosX),
    N("GPRVM", &S::nGPrvM),
    N("GPRVA", &S::nGPrvA),
    N("GTHK", &S::nGThk),
    N("OTHK", &S::nOThk),
    N("KPRVM", &S::nKPrvM),
    N("KPRVA", &S::nKPrvA),
    {"LMATTYPE", Kind::NumAsText, &S::nLMatType},
    N("LIND", &S::nLInd),
    T("LMATID", &S::cLMatID),
    T("LMATID2", &S::cLMatID2),
    T("LSUPPLIER", &S::cLSupplier),
    T("LLENSCODE", &S::cLLensCode),
    T("LMFR", &S::cLMfr),
    T("LNAM", &S::cLNam),
    T("LTYP", &S::cLTyp),
    N("MBASE", &S::nMBase),
    N("MADD", &S::nMAdd),
    N("MDIA", &S::nMDia, When::MDia),
    T("MTHICK", &S::cMThick),
    T("OPC", &S::cOPC),
    T("DISP", &S::cDisp),
    T("STOCKLOC", &S::cStockLoc),
    T("MINCTR", &S::cMinCtr),
    T("MINEDG", &S::cMinEdg),
    N("PTPRVM", &S::nPTPrvM),
    N("PTPRVA", &S::nPTPrvA),
    N("RNGD", &S::nRngD),
    N("RNGH", &S::nRngH),
    N("RPRVM", &S::nRPrvM),
    N("RPRVA", &S::nRPrvA),
    In("SBBCIN", &S::aSBBC),
    Up("SBBCUP", &S::aSBBC),
    In("SBOCIN", &S::aSBOC),
    Up("SBOCUP", &S::aSBOC),
    In("SBSGIN", &S::aSBSG),
    Up("SBSGUP", &S::aSBSG),
    In("SGOCIN", &S::aSGOC),
    Up("SGOCUP", &S::aSGOC),
    N("SVAL", &S::nSVal),
    N("SWIDTH", &S::nSWidth),
    N("THKA", &S::nThkA),
    N("THKR", &S::nThkR),
    N("THKP", &S::nThkP),
    N("THNA", &S::nThnA),
    N("THNR", &S::nThnR),
    N("THNP", &S::nThnP),
    N("THKAS", &S::nThkAS),
    N("THKRS", &S::nThkRS),
    N("THKPS", &S::nThkPS),
    N("THNAS", &S::nThnAS),
    N("THNRS", &S::nThnRS),
    N("THNPS", &S::nThnPS),
    N("TIND", &S::nTInd),
    N("WEIGHT", &S::nWeight),
    T("CRIBSHAPE", &S::cCribShape),
    T("MEASPOINT", &S::cMeasPoint),
    T("LDS_IN", &S::cLDS_In),
    T("LDS_OUT", &S::cLDS_Out),
};

// The numeric part of an extended row. Order number, side, production type and special text have
// their own handling wherever this table is used.
struct ExtColumn {
  const char* name;
  double ProductionExtended::*number;
};
// Drives the reads, the save and the archive copy alike, so a new entry takes effect in all of
// them. On the fast read the name must also occur in fastExtendedNames, otherwise the lookup finds
// nothing and the field becomes 0.
const ExtColumn kExt[] = {
    {"ErrorNumb", &ProductionExtended::nErrorNumb}, {"Frnt", &ProductionExtended::nFrnt},
    {"AVal", &ProductionExtended::nAVal},           {"SVal", &ProductionExtended::nSVal},
    {"GPrvM", &ProductionExtended::nGPrvM},         {"GPrvA", &ProductionExtended::nGPrvA},
    {"KPrvM", &ProductionExtended::nKPrvM},         {"KPrvA", &ProductionExtended::nKPrvA},
    {"BlkD", &ProductionExtended::nBlkD},           {"BlkB", &ProductionExtended::nBlkB},
    {"RngD", &ProductionExtended::nRngD},           {"RngH", &ProductionExtended::nRngH},
    {"BlkDM", &ProductionExtended::nBlkDM},         {"BlkCeHi", &ProductionExtended::nBlkCeHi},
    {"BlkRd", &ProductionExtended::nBlkRd},         {"LblHi", &ProductionExtended::nLblHi},
};

// The thickness format keeps its lines in one stored line.
std::string sThkToStored(const std::string& t) { return platform::strTran(t, "\r\n", "#CRLF#"); }
// Inverse of sThkToStored. Both replace the full "\r\n" pair, so "a\r\nb" is stored as "a#CRLF#b"
// and comes back unchanged.
std::string sThkFromStored(const std::string& t) { return platform::strTran(t, "#CRLF#", "\r\n"); }

// Column names by position, found without regard to case; the first of
// equal names counts. Made once per list, not once per looked-up column.
class NameIndex {
 public:
  explicit NameIndex(const std::vector<std::string>& names) {
    at_.reserve(names.size());
    // emplace does not replace an existing key, and that is what keeps the position of the first
    // of two equal names.
    for (std::size_t i = 0; i < names.size(); ++i) at_.emplace(names[i], i);
  }
  // Looks up a string_view directly, which needs hash and equality types that both accept it; a
  // replacement without that support would not compile here. An unknown name gives nullopt, not
  // position 0.
  std::optional<std::size_t> find(std::string_view name) const {
    const auto it = at_.find(name);
    if (it == at_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::unordered_map<std::string, std::size_t, platform::NoCaseHash, platform::NoCaseEqual> at_;
};

// A row of a fast-read list as a column lookup by the header's select order.
Column rowColumn(const data::RecordRow& row, const NameIndex& names) {
  // The returned lookup holds references to the row and the index, so both must outlive it. An
  // unknown name or a row shorter than the index yields an empty value, which num and text turn
  // into 0 and "".
  return [&row, &names](std::string_view name) {
    const std::optional<std::size_t> i = names.find(name);
    return i && *i < row.size() ? row[*i] : RecordValue();
  };
}

// Same interface over a fetched record. It too keeps a reference, so the record must stay alive
// while the lookup is in use.
Column recordColumn(const data::RecordObject& rec) {
  return [&rec](std::string_view name) { return rec.get(name); };
}

// Expects the side letter at position 1 of each row, so the select lists must keep the side as
// their second column. Shorter rows are passed over. The result points into rows and is valid only
// as long as that list is unchanged; null means the side has no row.
const data::RecordRow* firstOfSide(const data::RecordRows& rows, const std::string& rl) {
  for (const data::RecordRow& r : rows)
    if (r.size() > 1 && text(r[1]) == rl) return &r;
  return nullptr;
}

}  // namespace

// Column names of the fast-read rows, in the header's select order.
const std::vector<std::string>& fastDataNames();
const std::vector<std::string>& fastFreeFormNames();
const std::vector<std::string>& fastExtendedNames();

namespace {
// Built on the first call and kept for the run, so the name list must be complete by then and must
// not change afterwards. Being a function-local static, it also does not depend on the
// initialisation order of other source files.
const NameIndex& fastDataIndex() {
  static const NameIndex index(fastDataNames());
  return index;
}
const NameIndex& fastFreeFormIndex() {
  static const NameIndex index(fastFreeFormNames());
  return index;
}
const NameIndex& fastExtendedIndex() {
  static const NameIndex index(fastExtendedNames());
  return index;
}
}  // namespace

// The key for a side's rows in the data, free-form and extended tables: order number, then side.
// The number passes through orderKey here just as it does when rows are written, so that lookups
// meet the stored form.
std::vector<RecordValue> Production_Side::rowKey() const {
  return {RecordValue(Production_Header::orderKey(oProduction ? oProduction->cOrdNumb : std::string())),
          RecordValue(cRL)};
}

// Shared by both reads; column hides whether values come from a record or a list row. Table fields
// are overwritten even when the column is missing, with 0 or "". The fast flag changes two things:
// the MDia column is taken regardless of lMDia, and the thickness format is read.
void Production_Side::takeData(const Column& column, bool fast) {
  for (const DataColumn& c : kData) {
    // On a plain read without lMDia, nMDia keeps the value it had before.
    if (c.when == When::MDia && !lMDia && !fast) continue;
    const RecordValue v = column(c.name);
    switch (c.kind) {
      case Kind::Num:
      // NumAsText needs no path of its own here because num accepts text as well; the difference
      // matters in fillData, which has to write text.
      case Kind::NumAsText:
        this->*c.number = num(v);
        break;
      case Kind::Text:
        this->*c.txt = text(v);
        break;
      case Kind::Trim:
        this->*c.txt = platform::allTrim(text(v));
        break;
      case Kind::PairIn:
        (this->*c.pair)[0] = num(v);
        break;
      case Kind::PairUp:
        (this->*c.pair)[1] = num(v);
        break;
    }
  }
  cSpecial = text(column("SPECIAL"));
  // A text the memo does not accept must not leave the tags of an earlier record in place, hence
  // the clear. cSpecial still holds the text as read.
  if (!oMemoSpecial->setText(cSpecial)) oMemoSpecial->clear();
  // Without the flag both fields keep their previous values; they are not reset.
  if (lFreeForm) {
    cFFType = text(column("FFTYPE"));
    cFreeForm = text(column("FREEFORM"));
  }
  // The external interface has two possible homes: its own column, or the _EXTINTERFACE tag inside
  // the special text with # and ; as delimiters. The second case needs cSpecial, so this must come
  // after it is loaded.
  if (oProduction && oProduction->lExtInterface)
    cExtInterface = text(column("EXTINTERFACE"));
  else
    cExtInterface = util::GETDATAFROMFIELD(cSpecial, "_EXTINTERFACE", "#", ";");
  // Only the fast path selects the thickness format.
  if (fast) cSThkFmt = sThkFromStored(text(column("STHKFMT")));
}

// Makes a fresh value set from one extended row. The names here are in mixed case; the index
// behind the row lookup ignores case, so they match whatever spelling the table uses.
std::shared_ptr<ProductionExtended> Production_Side::takeExtended(const Column& column) const {
  auto e = std::make_shared<ProductionExtended>();
  e->cOrdNumb = text(column("OrdNumb"));
  e->cSide = text(column("Side"));
  e->cProdType = text(column("ProdType"));
  for (const ExtColumn& c : kExt) (*e).*c.number = num(column(c.name));
  if (!e->oMemoSpecial->setText(text(column("Special")))) e->oMemoSpecial->clear();
  return e;
}

// Reads the side with its own queries. The result is 0 on every path, so whether a row was found
// shows in lOrder and oData, not in the return value. Without a header or data table nothing is
// touched, lOrder included.
int Production_Side::read_SQL_Order() {
  Production_Header* h = oProduction;
  if (!h || !h->oProd_Data) return 0;
  // The record is kept in the side after the read because Archive_SQL_Order copies from it and not
  // from the fields.
  oData = h->oProd_Data->fetchRecord(data::SqlWhere::keys(rowKey()));
  if (!oData) {
    lOrder = false;
    return 0;
  }
  lOrder = true;
  takeData(recordColumn(*oData), false);
  // The free-form row is optional. If it is missing, its fields keep their earlier values and the
  // read goes on.
  if (lProd_FF && h->oProd_FF) {
    oDataFF = h->oProd_FF->fetchRecord(data::SqlWhere::keys(rowKey()));
    if (oDataFF) {
      cLDVen = text(oDataFF->get("LDVen"));
      cLDNam = text(oDataFF->get("LDNam"));
      cLDType = text(oDataFF->get("LDType"));
      cLDPath = text(oDataFF->get("LDPath"));
      nCorrlen = num(oDataFF->get("Corrlen"));
      nLentiDia = num(oDataFF->get("LentiDia"));
      if (lProd_FF_Individual) {
        // The individual type lives in the header's object, not in the side, so sides of the same
        // order that have a free-form row write to the same place and the last one read stands.
        if (h->oIndividual) h->oIndividual->cType = text(oDataFF->get("IndType"));
        if (oIndividSide) oIndividSide->getParameter(text(oDataFF->get("Individual")));
      }
    }
  }
  if (lProd_Ext && h->oProd_Ext) {
    // Cleared before the query, so a side without extended rows ends with an empty list here. The
    // fast read behaves differently when it is handed no rows at all.
    aProdExt.clear();
    // Rows taken by column name: the table's physical column order is no contract.
    const data::RecordRows rows = h->oProd_Ext->fetchArray(data::SqlWhere::keys(rowKey()));
    std::vector<std::string> names;
    // Positions are taken from aStruc, which relies on fetchArray returning its columns in that
    // same order.
    for (const data::SqlColumn& c : h->oProd_Ext->aStruc) names.push_back(c.name);
    const NameIndex index(names);
    for (const data::RecordRow& r : rows) aProdExt.push_back(takeExtended(rowColumn(r, index)));
  }
  return 0;
}

// Fills the side from rows already loaded, picking its own by cRL and running no query. It sets
// neither oData nor oDataFF; the archive copy needs those, so a side meant for archiving has to go
// through read_SQL_Order.
int Production_Side::readfast_SQL_Order(const data::RecordRows& aSide, const data::RecordRows& aSideFF,
                                        const data::RecordRows& aSideExt) {
  const data::RecordRow* row = firstOfSide(aSide, cRL);
  if (!row) {
    lOrder = false;
    return 0;
  }
  lOrder = true;
  takeData(rowColumn(*row, fastDataIndex()), true);
  // The presence of a row decides here, not lProd_FF as in the plain read.
  if (const data::RecordRow* ff = firstOfSide(aSideFF, cRL)) {
    const Column c = rowColumn(*ff, fastFreeFormIndex());
    cLDVen = text(c("LDVen"));
    cLDNam = text(c("LDNam"));
    cLDType = text(c("LDType"));
    cLDPath = text(c("LDPath"));
    nCorrlen = num(c("Corrlen"));
    nLentiDia = num(c("LentiDia"));
    // takeData has already filled these two texts from the data row, and that value has priority.
    // The free-form row fills a gap: a text of blanks counts as empty and is replaced, while "A1"
    // stays.
    if (lProd_FF_Dummy) {
      if (platform::allTrimView(cLDS_In).empty()) cLDS_In = text(c("LDS_In"));
      if (platform::allTrimView(cLDS_Out).empty()) cLDS_Out = text(c("LDS_Out"));
    }
    if (oProduction && oProduction->oIndividual) oProduction->oIndividual->cType = text(c("IndType"));
    if (oIndividSide) oIndividSide->getParameter(text(c("Individual")));
    // The plain read does not load this description; within these two reads it comes from the fast
    // one.
    cLDDesc = text(c("LDDesc"));
  }
  // An empty list leaves aProdExt as it was. A list that holds rows of the other side only clears
  // it, since the clear comes before the filter by side.
  if (!aSideExt.empty()) {
    aProdExt.clear();
    for (const data::RecordRow& r : aSideExt)
      if (r.size() > 1 && text(r[1]) == cRL)
        aProdExt.push_back(takeExtended(rowColumn(r, fastExtendedIndex())));
  }
  return 0;
}

// Fills a new or a fetched record from the fields. oProduction must be set; write_SQL_Order checks
// that first. Columns skipped because of a flag are not touched, so a fetched record keeps its
// stored values for them.
void Production_Side::fillData(data::RecordObject& rec) const {
  rec.set("ORDNUMB", Production_Header::orderKey(oProduction->cOrdNumb));
  rec.set("SIDE", cRL);
  for (const DataColumn& c : kData) {
    if (c.when == When::MDia && !lMDia) continue;
    switch (c.kind) {
      case Kind::Num:
        rec.set(c.name, this->*c.number);
        break;
      // The column holds text while the field is a number, so the conversion is done here instead
      // of being left to the record.
      case Kind::NumAsText:
        rec.set(c.name, data::numberPlain(this->*c.number));
        break;
      case Kind::Text:
      case Kind::Trim:
        rec.set(c.name, this->*c.txt);
        break;
      case Kind::PairIn:
        rec.set(c.name, (this->*c.pair)[0]);
        break;
      case Kind::PairUp:
        rec.set(c.name, (this->*c.pair)[1]);
        break;
    }
  }
  // When the flag is off, the value is not given a column of its own and travels inside the
  // special text, matching the choice made in takeData.
  if (oProduction->lExtInterface) rec.set("ExtInterface", cExtInterface);
  // Writes the cached text, not the memo, so the caller has to refresh cSpecial from oMemoSpecial
  // beforehand.
  rec.set("SPECIAL", cSpecial);
  if (lFreeForm) {
    rec.set("FFType", cFFType);
    rec.set("FreeForm", cFreeForm);
  }
  // The format is optional in memory; an unset one is stored as empty text.
  if (lSThkFmt) rec.set("SThkFmt", sThkToStored(cSThkFmt.value_or(std::string())));
}

void Production_Side::fillFreeForm(data::RecordObject& rec) const {
  rec.set("ORDNUMB", Production_Header::orderKey(oProduction->cOrdNumb));
  rec.set("SIDE", cRL);
  rec.set("LDVEN", cLDVen);
  rec.set("LDNAM", cLDNam);
  rec.set("LDTYPE", cLDType);
  rec.set("LDPATH", cLDPath);
  rec.set("CORRLEN", nCorrlen);
  rec.set("LENTIDIA", nLentiDia);
  // With the flag off both columns are set to "" and not skipped, so an update empties what was
  // stored there. The individual and description columns below are left alone when their flags are
  // off.
  rec.set("LDS_IN", lProd_FF_Dummy ? cLDS_In : std::string());
  rec.set("LDS_OUT", lProd_FF_Dummy ? cLDS_Out : std::string());
  if (lProd_FF_Individual) {
    rec.set("INDTYPE", oProduction->oIndividual ? oProduction->oIndividual->cType : std::string());
    // setParameter supplies the text that getParameter takes apart again in the reads.
    rec.set("INDIVIDUAL", oIndividSide ? oIndividSide->setParameter() : std::string());
  }
  if (lProd_FF_LDDesc) rec.set("LDDESC", cLDDesc);
}

// Saves in the order data row, free-form row, extended rows, history, and stops at the first
// failure except in the history. 0 means done. No transaction is opened here, so a nonzero result
// can follow tables that were already written.
int Production_Side::write_SQL_Order(bool update, bool history) {
  Production_Header* h = oProduction;
  if (!h || !h->oProd_Data) return data::SQL_Update::kNotBuilt;
  // A negative prism thinning is stored as none, angle included. SetVCA resets the pair when both
  // are -1; this also catches a case such as -1 with angle 90. The fields themselves change, not
  // just the record.
  if (nPTPrvM < 0) nPTPrvM = nPTPrvA = 0;
  const data::SqlWhere key = data::SqlWhere::keys(rowKey());

  if (!lOrder) {
    // A new order has no rows to remove for a side that is not ordered, so nothing is sent.
    if (!update) return 0;
    // Rows of a side no longer ordered go; a failure here is the table layer's to log.
    h->oProd_Data->Delete(key);
    if (lProd_FF && h->oProd_FF) h->oProd_FF->Delete(key);
    if (lProd_Ext && h->oProd_Ext) h->oProd_Ext->Delete(key);
    return 0;
  }

  // An update does not guarantee a row: a side added to an existing order has none, and the save
  // then falls back to an insert. Starting from the fetched record keeps columns that fillData
  // does not set.
  data::RecordPtr rec = update ? h->oProd_Data->fetchRecord(key) : nullptr;
  const bool found = rec != nullptr;
  if (!rec) rec = h->oProd_Data->Record();
  // The memo is the leading copy of the special text, so this has to come before fillData writes
  // cSpecial.
  cSpecial = oMemoSpecial->getText();
  fillData(*rec);
  const bool ok = found ? h->oProd_Data->update(rec, key, "", true) : h->oProd_Data->insert(rec);
  // A failure without an error number from the table is reported as kNotBuilt, so that it is not
  // mistaken for the 0 of success.
  if (!ok)
    return h->oProd_Data->nError ? static_cast<int>(h->oProd_Data->nError) : data::SQL_Update::kNotBuilt;

  // Without a calculation type no free-form row is written, and one already stored stays as it is.
  if (lProd_FF && h->oProd_FF && !cCalcType.empty()) {
    data::RecordPtr ff = update ? h->oProd_FF->fetchRecord(key) : nullptr;
    const bool ffFound = ff != nullptr;
    if (!ff) ff = h->oProd_FF->Record();
    fillFreeForm(*ff);
    if (!(ffFound ? h->oProd_FF->update(ff, key, "", true) : h->oProd_FF->insert(ff)))
      return h->oProd_FF->nError ? static_cast<int>(h->oProd_FF->nError) : data::SQL_Update::kNotBuilt;
  }

  // The number of value sets can change between saves, so rows are not matched one by one: the
  // side's old rows are deleted and the present list is inserted. An empty aProdExt thus leaves
  // the side without extended rows.
  if (lProd_Ext && h->oProd_Ext) {
    // A failed delete would leave old rows beside the new ones.
    if (!h->oProd_Ext->Delete(key))
      return h->oProd_Ext->nError ? static_cast<int>(h->oProd_Ext->nError) : data::SQL_Update::kNotBuilt;
    // The side's rows in one statement, as the order storage sends its rows.
    std::vector<data::RecordPtr> rows;
    rows.reserve(aProdExt.size());
    for (const auto& e : aProdExt) {
      data::RecordPtr x = h->oProd_Ext->Record();
      x->set("OrdNumb", Production_Header::orderKey(oProduction->cOrdNumb));
      // A value set without its own side letter is stored under this side, so that the key delete
      // of the next save finds it.
      x->set("Side", e->cSide.empty() ? cRL : e->cSide);
      x->set("ProdType", e->cProdType);
      for (const ExtColumn& c : kExt) x->set(c.name, (*e).*c.number);
      x->set("Special", e->oMemoSpecial ? e->oMemoSpecial->getText() : std::string());
      rows.push_back(std::move(x));
    }
    if (!rows.empty() && h->oProd_Ext->aStruc.empty()) {
      // A table without known columns: the single insert refuses and says why.
      if (!h->oProd_Ext->insert(rows.front())) return static_cast<int>(h->oProd_Ext->nError);
    } else if (int r = order::ordersql::insertRows(h->keptSelect(), *h->oProd_Ext, rows)) {
      return r;
    }
  }

  if (history && lProd_Data_Hist && h->oProd_Data_Hist) {
    data::RecordPtr hist = h->oProd_Data_Hist->Record();
    // Copies the record just saved, including columns that came from the fetched row and not from
    // the fields. The calculation columns are set afterwards so that they prevail over copied
    // ones.
    for (const std::string& name : rec->type().members()) hist->set(name, rec->get(name));
    hist->set("CalcNumb", h->cCalcNumb);
    hist->set("CalcTime", h->cCalcTime);
    hist->set("CalcDate", data::toRecordDate(h->dCalcDate));
    hist->set("CalcUser", config::stationName());
    // The history is a trace, not part of the record: a failed insert does
    // not stop the save; the table layer has logged the statement and its error.
    h->oProd_Data_Hist->insert(hist);
  }
  return 0;
}

// Inserts into the tables the header holds at the time of the call, under the header's order
// number. Data and free-form rows are copied from the records kept by read_SQL_Order, so changes
// made to the fields since then are not archived; the extended rows come from the current
// aProdExt. A side not ordered is a success with nothing to do.
int Production_Side::Archive_SQL_Order() {
  Production_Header* h = oProduction;
  if (!lOrder) return 0;
  if (!h || !h->oProd_Data || !oData) return data::SQL_Update::kNotBuilt;
  const std::string key = Production_Header::orderKey(h->cOrdNumb);
  // Copies by member name and sets OrdNumb last, since the copied record carries the number it was
  // read under. Returns 0 or a nonzero code, which the callers below pass on.
  auto copy = [&](data::SQL_Update& table, const data::RecordObject& from) {
    data::RecordPtr rec = table.Record();
    for (const std::string& name : from.type().members()) rec->set(name, from.get(name));
    rec->set("OrdNumb", key);
    if (table.insert(rec)) return 0;
    return table.nError ? static_cast<int>(table.nError) : static_cast<int>(data::SQL_Update::kNotBuilt);
  };
  if (int r = copy(*h->oProd_Data, *oData)) return r;
  // A missing free-form record is no error; the side simply had no such row.
  if (lProd_FF && h->oProd_FF && oDataFF)
    if (int r = copy(*h->oProd_FF, *oDataFF)) return r;
  if (lProd_Ext && h->oProd_Ext) {
    // The extended rows as read: one archive row per value set.
    for (const auto& e : aProdExt) {
      data::RecordPtr x = h->oProd_Ext->Record();
      x->set("OrdNumb", key);
      x->set("Side", e->cSide.empty() ? cRL : e->cSide);
      x->set("ProdType", e->cProdType);
      for (const ExtColumn& c : kExt) x->set(c.name, (*e).*c.number);
      x->set("Special", e->oMemoSpecial ? e->oMemoSpecial->getText() : std::string());
      if (!h->oProd_Ext->insert(x))
        return h->oProd_Ext->nError ? static_cast<int>(h->oProd_Ext->nError) : data::SQL_Update::kNotBuilt;
    }
  }
  return 0;
}

// ---- Codes and texts

data::SqlBound Production_Side::translateStatement(std::string_view recType,
                                                   const data::SqlServerType& serverType) const {
  // Supplier and lens code are matched as beginnings, so more than one row can come back. Values
  // are bound in the order the pieces are appended, which must stay the order of their places in
  // the text. System goes through the escape helper because it can be a keyword on some servers.
  data::SqlBound b("SELECT Supplier, CompCode FROM system_translation WHERE ");
  b.append(data::likeBeginsWith("SuppCode", cSupplier, serverType));
  b.sql(" AND ");
  b.append(data::likeBeginsWith("ExtCode", cLensCode, serverType));
  b.sql(" AND Active = ").value(RecordValue("1"));
  b.sql(" AND " + data::ESCAPEFIELDLIST_SQL("System", serverType) + " = ").value(RecordValue("VQR"));
  b.sql(" AND RecType = ").value(RecordValue(std::string(recType)));
  return b;
}

// Replaces supplier and lens code by their translation. Results: 0 done, -1 no translation, -2 no
// connection or an unusable lens query, -3 the stored row cannot be loaded, -4 it cannot be
// updated. With -3 and -4 the fields in memory already hold the new codes.
int Production_Side::TranslateCode(const platform::Value&, bool update) {
  Production_Header* h = oProduction;
  if (!h || !h->oConnection) return -2;
  data::SQL_Select select(h->oConnection);
  auto run = [&](std::string_view recType) {
    const data::SqlBound stmt = translateStatement(recType, select.cServerType);
    return select.fetchArray(stmt.text(), 0, false, false, stmt.boundParams(select.cServerType));
  };
  data::RecordRows rows = run("L");
  // The full translation, type L, is tried first. No rows, or an error of -1, leads to the
  // supplier-only type U; any other error ends the call with -2. Past this block rows holds at
  // least one row.
  if (select.nError == -1 || (select.nError == 0 && rows.empty())) {
    rows = run("U");
    if (select.nError != 0 || rows.empty()) return -1;
    // A supplier-only translation keeps the side's lens code.
    rows[0].resize(2);
    rows[0][1] = RecordValue(cLensCode);
  } else if (select.nError != 0) {
    return -2;
  }
  if (rows[0].size() < 2) return -2;
  // Both the plain and the L pair of codes take the translation, so they are equal afterwards.
  cSupplier = cLSupplier = text(rows[0][0]);
  cLensCode = cLLensCode = text(rows[0][1]);
  if (!update) return 0;
  if (!h->oProd_Data) return -3;
  const data::SqlWhere key = data::SqlWhere::keys(rowKey());
  data::RecordPtr rec = h->oProd_Data->fetchRecord(key);
  if (!rec || h->oProd_Data->nError != 0) return -3;
  // Changes these four columns of the stored row and nothing else; other unsaved changes of the
  // side are not written by this call.
  rec->set("Supplier", cSupplier);
  rec->set("LSupplier", cSupplier);
  rec->set("LensCode", cLensCode);
  rec->set("LLensCode", cLensCode);
  if (!h->oProd_Data->update(rec, key) || h->oProd_Data->nError != 0) return -4;
  return 0;
}

std::string Production_Side::GetErrorText(double number) {
  // 0 stands for "use the side's own error number". If that is 0 as well there is no error to
  // describe, and the answer is "" without a query.
  if (number == 0) number = nErrorNumb;
  if (number == 0 || !oProduction || !oProduction->oConnection) return {};
  data::SQL_Select select(oProduction->oConnection);
  const data::RecordRows rows =
      select.fetchArray("SELECT ErrLang,ErrProject,ErrSection,ErrText FROM system_error WHERE ErrNumber = ?",
                        0, false, false, {RecordValue(static_cast<double>(static_cast<long long>(number)))});
  select.destroy();
  // The text is the fourth selected column, hence the size check before index 3. An unknown number
  // gives "".
  return !rows.empty() && rows[0].size() > 3 ? text(rows[0][3]) : std::string();
}

std::string Production_Side::GetProductName(std::string_view option) {
  if (!oProduction || !oProduction->oConnection) return {};
  data::SQL_Select select(oProduction->oConnection);
  // An empty option uses the side's own codes; any other uses the L codes. Only "L" goes further,
  // storing group and surfaces and looking at the inventory.
  const bool own = option.empty();
  const data::RecordRows rows = select.fetchArray(
      "SELECT Descr, LensGroup, Surface1, Surface2 FROM calculation_lens WHERE Supplier = ? AND LensCode = ?",
      0, false, false,
      {RecordValue(own ? cSupplier : cLSupplier), RecordValue(own ? cLensCode : cLLensCode)});
  std::string result;
  if (!rows.empty() && rows[0].size() > 3) {
    result = text(rows[0][0]);
    // The three fields change only when a lens row was found; otherwise they keep earlier values.
    if (option == "L") {
      cBLensGroup = text(rows[0][1]);
      cBSurface1 = text(rows[0][2]);
      cBSurface2 = text(rows[0][3]);
    }
  }
  // For a stocked item the inventory description has priority over the lens description, and it is
  // used even when the lens itself was not found. Without an inventory row the lens text stays.
  if (option == "L" && lInventory_Item && !cDisp.empty()) {
    const data::RecordRows items = select.fetchArray("SELECT Descr FROM inventory_item WHERE itemnumb = ?", 0,
                                                     false, false, {RecordValue(cDisp)});
    if (!items.empty() && !items[0].empty()) result = text(items[0][0]);
  }
  select.destroy();
  return result;
}

// The "L" call also refreshes the cB fields, so this does more than set the three texts. Returns
// the side itself so that calls can be chained.
Production_Side& Production_Side::GetDescription() {
  cDescr = GetProductName();
  cLDescr = GetProductName("L");
  cErrorText = GetErrorText();
  return *this;
}

}  // namespace orv::production

#include "formats/vca/VcaTagSet.h"

#include <algorithm>
#include <span>

namespace orv::formats::vca {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;

namespace {

// Listed sets, one token per entry in record order: a trailing "+" marks a
// true two-sided flag, a trailing "*" the entry that carries the shape
// parameters; every other entry has a false flag.
constexpr std::string_view kOrder[] = {
    "DO",        "JOB",         "_JOBX",     "RXNM",         "ACCN",         "_ACCNX",
    "CLIENT",    "INFO",        "REM",       "ACOAT",        "FRAM",         "ADD+",
    "ADD2+",     "AX+",         "BCOCIN+",   "BCOCUP+",      "BEVM+",        "BEVP",
    "BVD+",      "CIRC",        "CLINIT+",   "COLR",         "CORRLEN+",     "CRIB+",
    "CYL+",      "DBL",         "DRILLE",    "ELLH+",        "ERNRIN+",      "ETYP",
    "FCOCIN+",   "FCOCUP+",     "FCRV+",     "FCSGIN+",      "FCSGUP+",      "FED+",
    "FLATA+",    "FLATB+",      "FPINB+",    "FTYP",         "GDEPTH+",      "GWIDTH+",
    "HBOX",      "IPD+",        "LMFR",      "LNAM",         "LTYP+",        "MBASE+",
    "MINCTR+",   "MINEDG+",     "NPD+",      "NWD+",         "OCHT+",        "OPC+",
    "PANTO+",    "PINB+",       "POLISH",    "PRVA+",        "PRVM+",        "SBOCIN+",
    "SBOCUP+",   "SBBCIN+",     "SBBCUP+",   "SEGHT+",       "SPH+",         "TINT",
    "TRCFMT*",   "UNI",         "VBOX",      "XSTATUS",      "ZTILT+",       "_EID",
    "_HE+",      "_ST+",        "_USER",     "_CRIBTYPE",    "_DIABC",       "_DIAOC",
    "_DIASALES", "_DIAORDER",   "_DRHTHK",   "_ENTRYDATE",   "_ENTRYTIME",   "_ENTRYTYPE",
    "_EDI",      "_FTILT+",     "_RECSTAT",  "_REQDELV",     "_RECTYPE",     "_ORDTYPE",
    "_PRVA1+",   "_PRVM1+",     "_PRVA2+",   "_PRVM2+",      "_CRIBCTO",     "_CTO",
    "_HARD",     "_UV",         "_OPTION+",  "_INDIVIDUAL",  "_REMKEY",      "_SERVICE",
    "_FOTO+",    "_SEGMENT+",   "_STOCKRX+", "_DEVICE_CODE", "_DEPARTMENT+", "_DEPARTMENT_REMAKE+",
    "_SPORT",    "_LENTICULAR", "_PRIO",
};

constexpr std::string_view kOrderStd[] = {
    "DO",
    "JOB",
    "_JOBX",
    "ACCN",
    "CLIENT",
    "INFO",
    "REM",
    "_COMMENT",
    "FRAM",
    "ACOAT",
    "ADD+",
    "AX+",
    "BCOCIN+",
    "BCOCUP+",
    "BEVM+",
    "BEVP",
    "BVD+",
    "CIRC",
    "CLINIT+",
    "COLR",
    "CORRLEN+",
    "CRIB+",
    "CYL+",
    "DBL",
    "DRILLE",
    "ELLH+",
    "ERNRIN+",
    "ETYP",
    "FCOCIN+",
    "FCOCUP+",
    "FCRV+",
    "FCSGIN+",
    "FCSGUP+",
    "FED+",
    "FLATA+",
    "FLATB+",
    "FPINB+",
    "FTYP",
    "GDEPTH+",
    "GWIDTH+",
    "HBOX",
    "IPD+",
    "LMATTYPE+",
    "LMFR",
    "LNAM",
    "LTYP+",
    "MBASE+",
    "MINCTR+",
    "MINEDG+",
    "NPD+",
    "NWD+",
    "OCHT+",
    "PANTO+",
    "PINB+",
    "POLISH",
    "PRVA+",
    "PRVM+",
    "SBOCIN+",
    "SBOCUP+",
    "SBBCIN+",
    "SBBCUP+",
    "SEGHT+",
    "SPH+",
    "TINT",
    "TRCFMT*",
    "UNI",
    "VBOX",
    "VEN",
    "XSTATUS",
    "ZTILT+",
    "_HE+",
    "_ST+",
    "_USER",
    "_CRIBTYPE",
    "_DIASALES",
    "_DIAORDER",
    "_DRHTHK",
    "_ENTRYDATE",
    "_ENTRYTIME",
    "_ENTRYTYPE",
    "_EDI",
    "_FTILT+",
    "_RECSTAT",
    "_REQDELV",
    "_RECTYPE",
    "_ORDTYPE",
    "_PRVA1+",
    "_PRVM1+",
    "_PRVA2+",
    "_PRVM2+",
    "_CRIBCTO",
    "_CTO",
    "_HARD",
    "_UV",
    "_OPTION+",
    "_INDIVIDUAL",
    "_FOTO+",
    "_SEGMENT+",
    "_DEVICE_CODE",
    "_DEPARTMENT+",
    "_DEPARTMENT_REMAKE+",
};

enum class Match { Exact, Contains };

// One row of the kind table, tried from the top; the first match decides.
// A row either lists its entries or builds on a base kind: then it removes
// one label, appends its additions (and, when the kind also holds
// extraWord, extraAdditions) and sorts, in that order.
struct KindRow {
  std::string_view kind;
  Match match = Match::Exact;
  std::span<const std::string_view> listed = {};
  std::string_view base = {};
  std::string_view removed = {};
  std::span<const std::string_view> additions = {};
  std::string_view extraWord = {};
  std::span<const std::string_view> extraAdditions = {};
  bool sorted = false;
  std::span<const std::string_view> alsoExact = {};  // further kinds the row takes
};

constexpr std::string_view kLdcsVariants[] = {"LDCS_C2SP", "LDCS_C2C"};

// Kinds whose labels are listed with the other record kinds have no entries
// yet: they select an empty set until their lists are written.
const KindRow kKinds[] = {
    {.kind = "ORDER", .listed = kOrder},
    {.kind = "ORDER_STD", .listed = kOrderStd},
    {.kind = "SHAPE"},
    {.kind = "SHAPE_CORR", .base = "SHAPE"},
    {.kind = "FRAME", .base = "SHAPE_CORR"},
    {.kind = "LDCS"},
    {.kind = "LDCS_C2P", .base = "LDCS", .removed = "FINCMP", .sorted = true, .alsoExact = kLdcsVariants},
    {.kind = "LDCS_STATUS", .base = "LDCS", .sorted = true},
    {.kind = "FOCIMETER"},
    {.kind = "KORVIDAN"},
    {.kind = "RXSERVER"},
    {.kind = "RXSERVER_STD"},
    {.kind = "SGCC"},
    {.kind = "A+R_LM"},
    {.kind = "CALC_PROD"},
    {.kind = "CALC_PROD_XIQ", .base = "CALC_PROD", .sorted = true},
    {.kind = "CALC_CONS"},
    {.kind = "GEOMETRY"},
    {.kind = "QG_EXPORT", .match = Match::Contains, .base = "SHAPE_CORR", .extraWord = "CALC"},
    {.kind = "LDS_RESPONSE"},
    {.kind = "MEI"},
    {.kind = "PRODDATAEDITOR"},
    {.kind = "TECOCLICHE"},
    {.kind = "PRODPLAN"},
};

bool matches(const KindRow& row, std::string_view kind) {
  if (row.match == Match::Contains) return kind.find(row.kind) != std::string_view::npos;
  return kind == row.kind ||
         std::find(row.alsoExact.begin(), row.alsoExact.end(), kind) != row.alsoExact.end();
}

void append(VcaTagSet& set, std::span<const std::string_view> tokens, const ArrayPtr& shapeParam) {
  for (std::string_view token : tokens) {
    const char mark = token.back();
    if (mark == '*') {
      set.push_back({std::string(token.substr(0, token.size() - 1)), Value(copyParams(shapeParam))});
    } else if (mark == '+') {
      set.push_back({std::string(token.substr(0, token.size() - 1)), Value(true)});
    } else {
      set.push_back({std::string(token), Value(false)});
    }
  }
}

VcaTagSet select(std::string_view kind, const ArrayPtr& shapeParam) {
  VcaTagSet set;
  const auto row =
      std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindRow& r) { return matches(r, kind); });
  if (row == std::end(kKinds)) return set;
  if (row->base.empty()) {
    append(set, row->listed, shapeParam);
    return set;
  }
  set = select(row->base, shapeParam);
  if (!row->removed.empty()) {
    auto it = std::find_if(set.begin(), set.end(), [&](const VcaTag& t) { return t.label == row->removed; });
    if (it != set.end()) set.erase(it);
  }
  append(set, row->additions, shapeParam);
  if (!row->extraWord.empty() && kind.find(row->extraWord) != std::string_view::npos)
    append(set, row->extraAdditions, shapeParam);
  // Byte order: private labels ("_") sort behind capitals and digits.
  if (row->sorted)
    std::stable_sort(set.begin(), set.end(),
                     [](const VcaTag& a, const VcaTag& b) { return a.label < b.label; });
  return set;
}

}  // namespace

ArrayPtr copyParams(const ArrayPtr& params) {
  return params ? std::make_shared<Array>(*params) : std::make_shared<Array>();
}

VcaTagSet tagArrayOfKind(std::string_view kind, const ArrayPtr& shapeParam) {
  return select(kind, shapeParam);
}

ArrayPtr tagSetValue(const VcaTagSet& set) {
  auto out = std::make_shared<Array>();
  out->reserve(set.size());
  for (const VcaTag& tag : set)
    out->emplace_back(std::make_shared<Array>(Array{Value(tag.label), tag.param}));
  return out;
}

VcaTagSet tagSetFrom(const Value& value) {
  VcaTagSet set;
  if (!value.isArray()) return set;
  for (const Value& entry : *value.array()) {
    if (!entry.isArray() || entry.array()->empty() || !(*entry.array())[0].isText()) continue;
    const Array& e = *entry.array();
    set.push_back({e[0].text(), e.size() > 1 ? e[1] : Value()});
  }
  return set;
}

}  // namespace orv::formats::vca

// Lens list and ranges from the DBF catalogue. The tables are read through
// the program's table objects by key ranges: no filter is left set on a
// shared table, and no caller relies on where a record pointer stands.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "catalogue/selection/DbfLensFilter.h"
#include "catalogue/selection/Order_Info.h"
#include "catalogue/selection/Order_Info_Side.h"
#include "catalogue/selection/RangeCheck.h"
#include "catalogue/selection/SelectionEdition.h"
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Clock.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "tables/DbfTables.h"
#include "util/ValueDump.h"

namespace orv::catalogue::selection {

using data::DbfKeyRange;
using data::DbfOrder;
using data::RecordPtr;
using data::RecordValue;
using RowView = data::DBF_Table::RowView;

namespace {

const config::TIniFile& settings() {
  static const config::TIniFile kNone("");
  return pub().oLensIni ? *pub().oLensIni : kNone;
}

// The open table of an alias, or null with a log line naming what needs it.
data::DBF_Table* table(const char* alias, const char* purpose) {
  if (tables::dbfTableOpen(alias)) return tables::dbfTable(alias);
  platform::runtimeLog(std::string(purpose) + ": catalogue table " + alias + " is not open; nothing listed");
  return nullptr;
}

// Texts as the key of a catalogue index is made of: the supplier code in
// its field width, lens codes as stored.
std::string supplierKey(const std::string& supplier) {
  return platform::padR(platform::trimRight(supplier), 3);
}

std::string textOf(const RecordValue& v) {
  if (v.isDate()) return v.date().blank() ? std::string() : v.date().digits();
  if (v.isNumber()) return data::numberPlain(v.number());
  return v.text();
}

class FetchedType : public TypeRecord {
 public:
  FetchedType(const RowView& row, const std::vector<int>& slot) : row_(row), slot_(slot) {}
  std::string_view text(TypeField f) const override {
    const int i = slot_[static_cast<std::size_t>(f)];
    if (i < 0) return {};
    std::string_view t;
    if (row_.text(static_cast<std::size_t>(i), &t)) return t;
    converted_ = textOf(row_.value(static_cast<std::size_t>(i)));
    return converted_;
  }

 private:
  const RowView& row_;
  const std::vector<int>& slot_;
  mutable std::string converted_;
};

bool tableHas(const data::DBF_Table& t, std::string_view field) {
  if (!t.aStruc) return false;
  return std::any_of(t.aStruc->begin(), t.aStruc->end(),
                     [&](const auto& f) { return platform::upperAscii(f.name) == field; });
}

// The first walk of the tables that could not read to its end, in the
// user's words: what was listed is not the whole list.
struct WalkWords {
  std::string& error;
  bool failed(const data::DBF_Table& t) {
    if (error.empty()) error = t.cWalkError;
    return !t.cWalkError.empty();
  }
};

std::string firstChar(const std::string& s) { return s.substr(0, std::min<std::size_t>(1, s.size())); }
std::string from4th(const std::string& code) { return code.size() > 3 ? code.substr(3) : std::string(); }

}  // namespace

Order_Info_Side& Order_Info_Side::getLensMTB_DBF(std::optional<bool> lStockFilterArg) {
  const bool lStockFilter = lStockFilterArg.value_or(true);
  const config::TIniFile& ini = settings();
  const bool stockSetting = ini.getLogical("CONFIGURATION", "STOCK", true);
  const bool stockOrRx = ini.getLogical("CONFIGURATION", "STOCKORRX", false);
  const bool balanceSetting = ini.getLogical("CONFIGURATION", "BALANCE", false);
  aLensMTG.clear();
  cListError.clear();
  WalkWords walks{cListError};

  const std::shared_ptr<Order_Info> owner = info();
  if (!owner) return *this;
  const bool infoStock = stockFilterByInfoRows(cProductCheck) && lStockFilter && (lStockRX || lStock || lRX);
  data::DBF_Table* types = table("LENSTYPE", "lens list");
  data::DBF_Table* ranges = table("LENSRANGE", "lens list");
  data::DBF_Table* infos = infoStock ? table("INFO", "lens list") : nullptr;
  if (!types || !ranges || (infoStock && !infos)) return *this;

  LensFilterSettings fs;
  fs.checkTinted = ini.getLogical("PRODUCT", "CHECKTINTED", false);
  fs.hasPolarized = tableHas(*types, "POLARIZED");
  const LensFilterResult built = buildLensFilter(*this, owner->cInfoType, fs);
  if (!built.error.empty()) {
    platform::runtimeLog(built.error);
    return *this;
  }
  if (owner->lDiag) util::OUTPUT(platform::Value(built.filter.text()), platform::Value("filter.txt"));

  // Fields the table lacks read as empty.
  std::vector<std::string> names;
  std::vector<int> slot(static_cast<std::size_t>(TypeField::Count), -1);
  for (int f = 0; f < static_cast<int>(TypeField::Count); ++f) {
    const std::string name(typeFieldName(static_cast<TypeField>(f)));
    if (!tableHas(*types, name)) continue;
    slot[static_cast<std::size_t>(f)] = static_cast<int>(names.size());
    names.push_back(name);
  }
  if (slot[static_cast<std::size_t>(TypeField::SUPPCODE)] < 0 ||
      slot[static_cast<std::size_t>(TypeField::LENSCODE)] < 0)
    return *this;

  const std::string supplier = owner->cSupplier;
  const std::string supp = supplierKey(supplier);
  // Each row is looked at as it is read; the other tables' look-ups move
  // only their own work areas.
  const std::string suppTrimmed = platform::trimRight(supplier);
  types->viewRows(DbfKeyRange(RecordValue(supplier)), DbfOrder(1), names, [&](const RowView& row, long) {
    const FetchedType rec(row, slot);
    if (platform::trimRight(rec.text(TypeField::SUPPCODE)) != suppTrimmed) return false;
    if (!built.filter.accepts(rec)) return true;
    if (!deliveredToday(platform::leadingNumber(rec.text(TypeField::DELFROM)),
                        platform::leadingNumber(rec.text(TypeField::DELTO))))
      return true;

    const std::string code(rec.text(TypeField::LENSCODE));
    auto entry = [&] {
      const std::string descr(rec.text(TypeField::DESCR));
      aLensMTG.push_back(
          std::make_shared<const LensEntry>(LensEntry{code,
                                                      lShowCode ? code + "  " + descr : descr,
                                                      std::string(rec.text(TypeField::SORT1)),
                                                      std::string(rec.text(TypeField::ADDDEG)),
                                                      std::string(rec.text(TypeField::INDIVIDUAL)),
                                                      {}}));
    };

    if (infoStock) {
      if (const RecordPtr info = infos->fetchRecord(RecordValue(supp + "0" + code + "80001"), DbfOrder(1))) {
        const std::string mark = firstChar(info->get("ROW").text());
        if ((lStock && mark == "2") || (lStockRX && mark == "3") || (lRX && mark == "1")) entry();
        return true;
      }
      if (walks.failed(*infos)) return false;
      const std::string tail = from4th(code);
      if (lStockRX) {
        if (tail == "020") entry();
        return true;
      }
      if (lStock) {
        if (tail == "010") entry();
        return true;
      }
      if (tail == "020" || tail == "010") return true;
    }

    // A stock lens has a range marked "1", under STOCKORRX another lens one
    // marked "0": any of its ranges, as the SQL roads read the mark. A lens
    // without ranges is left to the range lookup, which finds it no size.
    const bool byStockOrRx = stockOrRx && stockSetting;
    if (byStockOrRx || (lStockFilter && lStock && stockSetting)) {
      const std::string wanted = byStockOrRx && !lStock ? "0" : "1";
      bool any = false, marked = false;
      ranges->viewRows(DbfKeyRange(RecordValue(supp + code)), DbfOrder(1), {"STOCK"},
                       [&](const data::DBF_Table::RowView& range, long) {
                         any = true;
                         marked = platform::allTrim(range.value(0).text()) == wanted;
                         return !marked;
                       });
      if (walks.failed(*ranges)) return false;
      if (any && !marked) return true;
    }
    if (balanceSetting && lBalance && rec.text(TypeField::BALANCE) != "1") return true;
    entry();
    return true;
  });
  if (walks.failed(*types) || !cListError.empty()) {
    platform::runtimeLog("lens list: " + cListError);
    aLensMTG.clear();
  }
  return *this;
}

// ---- Ranges -------------------------------------------------------------------

namespace {

enum RangeField {
  R_LENSCODE,
  R_DIAM,
  R_ELLIPTIC,
  R_ONLINE,
  R_POWERFR,
  R_POWERTO,
  R_CYLFR,
  R_CYLTO,
  R_CYLPFR,
  R_CYLPTO,
  R_ADDFR,
  R_ADDTO,
  R_ADDGRAD,
  R_PRSTO
};
const std::vector<std::string>& rangeFields() {
  static const std::vector<std::string> kFields = {"LENSCODE", "DIAM",  "ELLIPTIC", "ONLINE", "POWERFR",
                                                   "POWERTO",  "CYLFR", "CYLTO",    "CYLPFR", "CYLPTO",
                                                   "ADDFR",    "ADDTO", "ADDGRAD",  "PRSTO"};
  return kFields;
}

// A range row's fields as texts, read where they stand; a field that is no
// character field is converted once into its own slot.
class RangeTexts {
 public:
  explicit RangeTexts(const RowView& row) : row_(row) {}
  std::string_view operator[](RangeField f) {
    std::string_view t;
    if (row_.text(f, &t)) return t;
    converted_[f] = textOf(row_.value(f));
    return converted_[f];
  }

 private:
  const RowView& row_;
  std::array<std::string, R_PRSTO + 1> converted_;
};

RangeRow rangeRowOf(RangeTexts& r) {
  RangeRow row;
  row.powerFrom = platform::leadingNumber(r[R_POWERFR]);
  row.powerTo = platform::leadingNumber(r[R_POWERTO]);
  row.cylFrom = platform::leadingNumber(r[R_CYLFR]);
  row.cylTo = platform::leadingNumber(r[R_CYLTO]);
  row.cylShareFrom = platform::leadingNumber(r[R_CYLPFR]);
  row.cylShareTo = platform::leadingNumber(r[R_CYLPTO]);
  row.addFrom = platform::leadingNumber(r[R_ADDFR]);
  row.addTo = platform::leadingNumber(r[R_ADDTO]);
  row.addSteps = platform::leadingNumber(r[R_ADDGRAD]);
  row.prismTo = platform::leadingNumber(r[R_PRSTO]);
  row.offered = r[R_ONLINE] != "0";
  return row;
}

// A diameter in two characters, or nothing (logged) when it does not fit.
std::optional<std::string> twoDigits(double n, const std::string& what) {
  if (n < 0 || n >= 100) {
    platform::runtimeLog("lens ranges: diameter " + data::numberPlain(n) + " of " + what + " skipped");
    return std::nullopt;
  }
  return platform::numberToText(n, 2, 0);
}

struct DiamTexts {
  std::string ovalDiff;  // PRODUCT/OVALDIFF as a number's text
  double oval = 10;
  std::string separator;  // PRODUCT/SEPARATORDM
  std::string suffix;     // " E", none for KWE
  // The texts of whole diameters, made once a call: every range row has one.
  std::array<std::string, 100> whole;
};

// The round and elliptic entry of one range record.
struct DiamPair {
  DiamEntry round;
  std::optional<DiamEntry> elliptic;
};

std::optional<std::string> twoDigits(double n, const std::string& what, DiamTexts& t) {
  if (n >= 0 && n < 100 && n == std::floor(n)) {
    std::string& made = t.whole[static_cast<std::size_t>(n)];
    if (made.empty()) made = platform::numberToText(n, 2, 0);
    return made;
  }
  return twoDigits(n, what);
}

DiamPair diamPair(const std::string& diam4, const std::string& lens, DiamTexts& t, bool ellipticDm) {
  const std::string d1 = diam4.substr(0, 2), d2 = diam4.substr(2, 2);
  const bool two = platform::leadingNumber(d2) != 0;
  DiamPair p;
  p.round.cKey = diam4 + "  ";
  const std::string both =
      " " + d1 + (two ? (ellipticDm ? t.separator : std::string(" / ")) + d2 : std::string());
  p.round.cText = both;
  if (const auto n = twoDigits(platform::leadingNumber(d1) - t.oval, lens, t))
    p.elliptic = DiamEntry{diam4 + *n, ellipticDm ? both + " / " + *n : both + t.suffix};
  return p;
}

// The pairs of the diameters met so far: a catalogue has a few dozen
// diameters for thousands of range rows. A diameter whose elliptic entry
// was skipped is made (and logged) again at each row.
class DiamPairs {
 public:
  DiamPairs(DiamTexts& texts, bool ellipticDm) : texts_(texts), ellipticDm_(ellipticDm) {}
  // diam4: four characters.
  DiamPair of(const std::string& diam4, const std::string& lens) {
    std::uint32_t key = 0;
    std::memcpy(&key, diam4.data(), sizeof key);
    for (const auto& [diam, pair] : made_)
      if (diam == key) return pair;
    DiamPair pair = diamPair(diam4, lens, texts_, ellipticDm_);
    if (pair.elliptic && made_.size() < kMost) made_.emplace_back(key, pair);
    return pair;
  }

 private:
  static constexpr std::size_t kMost = 64;
  DiamTexts& texts_;
  bool ellipticDm_;
  std::vector<std::pair<std::uint32_t, DiamPair>> made_;
};

}  // namespace

Order_Info_Side& Order_Info_Side::getLensRef_DBF(const std::string& cLensCode, bool) {
  clearResults();
  cListError.clear();
  WalkWords walks{cListError};
  const std::shared_ptr<Order_Info> owner = info();
  if (!owner || aLensMTG.empty()) return *this;
  const config::TIniFile& ini = settings();
  const std::string codeEllip = platform::padR(ini.GetString("PRODUCT", "CODE_ELLIP"), 6);
  DiamTexts texts;
  texts.separator = ini.GetString("PRODUCT", "SEPARATORDM");
  texts.oval = config::Settings(&ini).decimal("PRODUCT", "OVALDIFF", 10);
  texts.suffix = config::Edition({}, {}, cProductCheck).marksEllipticDiameters() ? " E" : "";
  const bool ovalsByInfo = ovalsFromInfoRows(cProductCheck);
  // Read once a call: the settings file is read anew at every look-up, and
  // a catalogue has thousands of range rows.
  const bool formField = ini.getLogical("PRODUCT", "FORMFIELD", false);
  const bool ellipticDm = ini.getLogical("CONFIGURATION", "ELLIPTICDM", false);
  const std::string pairWith = platform::allTrim(cLensCode);
  const bool pairing = !pairWith.empty() && cRL == "L";

  data::DBF_Table* ranges = table("LENSRANGE", "lens ranges");
  data::DBF_Table* infos = pairing || ovalsByInfo ? table("INFO", "lens ranges") : nullptr;
  data::DBF_Table* combis = ovalsByInfo ? table("COMBI", "lens ranges") : nullptr;
  data::DBF_Table* ext = formField ? table("EXT", "lens ranges") : nullptr;
  if (!ranges || ((pairing || ovalsByInfo) && !infos) || (ovalsByInfo && !combis) || (formField && !ext))
    return *this;

  const std::string supp = supplierKey(owner->cSupplier);
  const Prescription rx{nSphere, nCylinder, nAddition, nPrism1, nBase1, nPrism2, nBase2};
  RangeCheckOptions options;
  options.checkAddition = owner->cGroup != "1";

  // The partner's information row, read once: the lenses it pairs with.
  std::optional<std::vector<std::string>> partners;
  if (pairing)
    if (const RecordPtr r = infos->fetchRecord(
            RecordValue(supp + "0" + platform::padR(platform::trimRight(cLensCode), 6) + "83001"),
            DbfOrder(1))) {
      partners.emplace();
      for (const std::string& code : config::SPLITTEXT(platform::allTrim(r->get("ROW").text()), ";"))
        partners->push_back(platform::allTrim(code));
    }
  if (pairing && !partners && walks.failed(*infos)) {
    clearResults();
    return *this;
  }

  // The ranges of every listed lens in one walk of the index: a walk per
  // lens took the index's read lock thousands of times.
  std::vector<DbfKeyRange> keys;
  keys.reserve(aLensMTG.size());
  for (const LensEntryPtr& lens : aLensMTG) keys.emplace_back(RecordValue(supp + lens->cCode));
  // Each row is looked at as the walk reads it: the lens's own checks run
  // at its first row, as a lens without rows has nothing to check.
  DiamPairs pairs(texts, ellipticDm);
  std::string lastCode, lastDiam;
  std::size_t current = aLensMTG.size();
  bool skipped = false, roundShape = false, ovalShape = false;
  RangeLens facts;
  ranges->viewRowsOfRanges(keys, DbfOrder(1), rangeFields(), [&](std::size_t n, const RowView& view, long) {
    const LensEntryPtr& lens = aLensMTG[n];
    const std::string& code = lens->cCode;
    if (n != current) {
      current = n;
      facts = RangeLens{lens->cAddDeg, lens->cIndividual};
      roundShape = ovalShape = false;
      if (formField) {
        if (const RecordPtr e = ext->fetchRecord(RecordValue(supp + "FRM" + code), DbfOrder(1))) {
          const std::string shape = e->get("TEXT").text();
          roundShape = shape.find('A') != std::string::npos;
          ovalShape = shape.find('E') != std::string::npos;
        } else if (walks.failed(*ext)) {
          return false;
        }
      }
      // Pairing on the left side: the partner's own code always passes.
      skipped = false;
      if (pairing) skipped = !pairsWith(pairWith, code, partners);
    }
    if (skipped) return true;
    RangeTexts r(view);
    if (!rangeRowFits(rx, rangeRowOf(r), facts, options)) return true;
    const std::string diam = platform::padR(r[R_DIAM], 4);
    const std::string elliptic(r[R_ELLIPTIC]);
    DiamPair pair = pairs.of(diam, code);
    std::string diamValue = diam + "  " + elliptic;
    if (code == lastCode && diamValue == lastDiam) return true;
    if (code != lastCode) {
      aLensRef.push_back(lens);
      aDiamRef.emplace_back(DiamList{});
      aDiamRefEll.emplace_back(DiamList{});
      lastCode = code;
    }
    if (elliptic == "E") {
      if (pair.elliptic) aDiamRefEll.back()->push_back(std::move(*pair.elliptic));
    } else {
      aDiamRef.back()->push_back(std::move(pair.round));
      if ((roundShape || ovalShape) && pair.elliptic)
        aDiamRefEll.back()->push_back(std::move(*pair.elliptic));
    }
    lastDiam = std::move(diamValue);
    return true;
  });
  walks.failed(*ranges);

  if (ovalsByInfo && cListError.empty()) {
    for (std::size_t k = 0; k < aLensRef.size(); ++k) {
      const std::string& code = aLensRef[k]->cCode;
      bool allowed = true;
      auto found = [&](const std::string& key) {
        return combis->seek(RecordValue(key), DbfOrder(1)) || walks.failed(*combis);
      };
      if (!found(supp + code + "1" + codeEllip))
        for (const std::string& key :
             {supp + code + "0" + codeEllip, supp + code + "0" + "******", supp + "******" + "0" + codeEllip})
          if (found(key)) {
            allowed = false;
            break;
          }
      if (!cListError.empty()) break;
      DiamList& round = *aDiamRef[k];
      DiamList& oval = *aDiamRefEll[k];
      if (allowed) {
        // The oval of the information row, or of each round diameter but the
        // first, ten millimetres smaller.
        if (const RecordPtr r = infos->fetchRecord(RecordValue(supp + "0" + code + "84001"), DbfOrder(1))) {
          for (const std::string& d : config::SPLITTEXT(platform::allTrim(r->get("ROW").text()), ";")) {
            const std::string d1 = d.substr(0, std::min<std::size_t>(2, d.size()));
            const bool fits = std::any_of(round.begin(), round.end(),
                                          [&](const DiamEntry& e) { return e.cKey.substr(0, 2) == d1; });
            if (!fits) continue;
            if (const auto n = twoDigits(platform::leadingNumber(d1) - 10, code))
              oval.push_back({platform::padR(d, 4) + *n,
                              d.size() > 2 ? " " + d1 + " / " + d.substr(2, 2) + " E" : " " + d1 + " E"});
          }
        } else if (walks.failed(*infos)) {
          break;
        } else {
          for (std::size_t i = 1; i < round.size(); ++i) {
            const std::string& c = round[i].cKey;
            const std::string c1 = c.substr(0, 2), c2 = c.substr(2, 2);
            if (const auto n = twoDigits(platform::leadingNumber(c1) - 10, code))
              oval.push_back({c.substr(0, 4) + *n, platform::leadingNumber(c2) > 0
                                                       ? " " + c1 + " / " + c2 + " E"
                                                       : " " + c1 + " E"});
          }
        }
      }
      for (DiamEntry& e : round)
        if (platform::leadingNumber(e.cKey.substr(2, 2)) > 0)
          e.cText = " " + e.cKey.substr(0, 2) + " / " + e.cKey.substr(2, 2);
    }
  }
  if (!cListError.empty()) {
    platform::runtimeLog("lens ranges: " + cListError);
    clearResults();
  }
  return *this;
}

}  // namespace orv::catalogue::selection

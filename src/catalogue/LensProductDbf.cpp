// The lens product read from the ZU6 catalogue in DBF tables: the lens
// record, geometry and extension data, then the options under the
// combination rules, then the finished option lists.
#include <algorithm>

#include "catalogue/DeliveryWindow.h"
#include "catalogue/LensProduct.h"
#include "catalogue/LensProductEdition.h"
#include "catalogue/LensProductSupport.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "tables/DbfTables.h"
#include "util/Arrays.h"

namespace orv::catalogue {

using data::DbfOrder;
using data::RecordPtr;
using data::RecordValue;
using platform::allTrim;
using platform::Array;
using platform::ArrayPtr;
using platform::EmptyNeedle;
using platform::padR;
using platform::Value;
using namespace lensdetail;

namespace {

// Fills a six-character option or lens column of a Combi key, making the rule hold for all of
// them.
constexpr const char* kAnyOption = "******";
constexpr const char* kAnyColour = "***";

data::DBF_Table* table(const char* name) { return tables::dbfTable(name); }

// Any positive number counts as set, not just "1".
bool flagSet(const RecordPtr& r, const char* field) { return number(text(r, field)) > 0; }

// Delivery dates are date fields in the tables, texts in older ones.
double dateNumber(const RecordPtr& r, const char* field) {
  // No record and a blank date both give 0.
  if (!r) return 0;
  const RecordValue& v = r->get(field);
  if (v.isDate()) return v.date().blank() ? 0 : number(v.date().digits());
  return number(text(v));
}

// Geometry is stored in hundredths: 250 reads as 2.5.
double coordinate(const RecordPtr& r, const char* field) { return number(text(r, field)) / 100; }

// The length test is needed because searching for an empty string would succeed in any set.
bool oneCharIn(const std::string& c, std::string_view set) {
  return c.size() == 1 && set.find(c) != std::string_view::npos;
}

// The look-ups of one product read; error keeps the first that another
// program's rebuild cut short, in the user's words. After it nothing more is
// looked up: each look-up would wait for the rebuild again.
struct Reads {
  // Refers to the product's cReadError, so the separate Reads objects of the read stages share one
  // error and all stop after the first.
  std::string& error;
  void note(const data::DBF_Table& t) {
    if (error.empty()) error = t.cWalkError;
  }
  RecordPtr first(const char* name, const std::string& key, int order = 1) {
    // Null can mean a missing table, no matching record or an earlier error; only the error text
    // tells the last case apart.
    data::DBF_Table* t = error.empty() ? table(name) : nullptr;
    if (!t) return nullptr;
    RecordPtr r = t->fetchRecord(RecordValue(key), DbfOrder(order));
    note(*t);
    return r;
  }
  // After an error this answers false, so a rule may look absent. That does no harm because
  // read_DBF_Product discards the whole lens in that case.
  bool exists(const char* name, const std::string& key) { return first(name, key) != nullptr; }
  data::RecordRows rows(data::DBF_Table& t, const std::string& key, const std::vector<std::string>& fields,
                        int order = 1) {
    if (!error.empty()) return {};
    data::RecordRows out = t.fetchArray(RecordValue(key), DbfOrder(order), fields);
    note(t);
    return out;
  }
  // Records of a table whose key in the order begins with the key, as objects.
  std::vector<RecordPtr> records(const char* name, const std::string& key, int order) {
    std::vector<RecordPtr> out;
    data::DBF_Table* t = table(name);
    // The rows themselves are not used. The call is made for the record numbers it leaves in
    // aRecNo, so one field is enough.
    if (!t || rows(*t, key, {"SUPPCODE"}, order).empty()) return out;
    // Copied first, so that the loop does not depend on a member of the table it goes on fetching
    // from.
    const std::vector<long> numbers = t->aRecNo;
    for (long n : numbers)
      if (RecordPtr r = t->fetchRecord(n)) out.push_back(std::move(r));
    return out;
  }
};

// Removes the OPTION filter however the option stage ends.
struct OptionFilterGuard {
  data::DBF_Table* t;
  ~OptionFilterGuard() {
    if (t) t->clearFilter();
  }
};

}  // namespace

// Mode "B" stops after the base and extension data, mode "D" after the base curve, and any other
// mode goes on to the options. False means that the lens was not found or that a rebuild cut the
// read short.
bool LensProduct::read_DBF_Product(const std::string& supplier, const std::string& lensCode,
                                   const std::string& mode, bool tintGroup, const std::string& tintFilter) {
  // Keys are fixed-width, three characters for the supplier and six for the lens, so short codes
  // must be padded before they are joined.
  const std::string sup = padR(supplier, 3), lens = padR(lensCode, 6);
  cReadError.clear();
  Reads db{cReadError};
  const auto cut = [this, &sup, &lens] {
    if (cReadError.empty()) return false;
    platform::runtimeLog("LENS: product " + sup + lens + " not read: " + cReadError);
    return true;
  };
  // A lens read from part of its rows is no lens: none is kept.
  const auto whole = [this, &cut] {
    if (!cut()) return true;
    clear();
    return false;
  };
  // These look-ups come before clear() so that a failure here leaves the current product
  // untouched. A failure after clear() ends in an empty product instead.
  const RecordPtr lt = db.first("LensType", sup + lens);
  const RecordPtr lr = db.first("LensRange", sup + lens);
  const RecordPtr lg = db.first("LensGeo", sup + lens);
  const std::vector<std::string> centering = lensIniArray("SHAPE", "CENTERING", "py;qh;py");
  if (cut() || !lt) return false;  // the product read before stays, as for a lens not found
  clear();

  if (lr) {
    lStock = text(lr, "STOCK") == "1";
    lKnifeEdge = true;
  }
  const std::string t1 = text(lt, "TYPE1"), t2 = text(lt, "TYPE2"), t3 = text(lt, "TYPE3");
  lIndividual = t1 == "I" || t2 == "S";
  lFreeForm = t1 == "I" || t1 == "F";
  cIndType = individualType(text(lt, "INDIVIDUAL"), text(lt, "PL1"));
  lSport = t2 == "S";
  // For these editions TYPE3 replaces the answer taken from TYPE1 above; it does not add to it.
  if (freeFormByType3(edition())) lFreeForm = t3 == "F";
  lFictiv = text(lt, "SINGLE") == "2";
  // The padding to six characters guarantees that substr(3) is in range. A code such as "ABC020"
  // sets the flag.
  if (catalogueExtras(edition()).stockRxFromLensCode) lStockRX = lens.substr(3) == "020";
  // A first choice only: a DPT extension record further down can replace it.
  if (edition().refractionStepsFromCatalogue()) nRefrEntry = text(lt, "TYPE5") == "1" ? 100 : 4;
  cSupplier = sup;
  cLensCode = lens;
  cDescr = text(lt, "DESCR");
  cShort = text(lt, "SHORTDES");
  cMaterial = text(lt, "MATERIAL");
  cGroup = text(lt, "LGROUP");
  cAsphere = text(lt, "ASPHERE");
  cType = text(lt, "TYPE");
  cType1 = t1;
  cType2 = t2;
  cType3 = t3;
  cType4 = text(lt, "TYPE4");
  cType5 = text(lt, "TYPE5");
  const std::string addDeg = text(lt, "ADDDEG");
  // Both "2" and "3" are degressive, but only "2" is a near lens, which changes the centring code
  // below.
  lDegressiv = oneCharIn(addDeg, "23");
  lNear = addDeg == "2";
  lPhoto = flagSet(lt, "PHOTO");
  // Not every table has this field; without it the flag keeps its cleared state.
  if (lt->has("POLARIZED")) lPolar = flagSet(lt, "POLARIZED");
  nLIndex = number(text(lt, "LINDEX"));
  // The index may be stored plainly or in ten-thousandths. Anything above 2 is taken as the
  // latter, so 16000 becomes 1.6 while 1.6 stays.
  if (nLIndex > 2) nLIndex /= 10000;
  lHardIncl = text(lt, "HARD") == "1";
  lCleanIncl = text(lt, "CLEAN") == "1";
  lUVIncl = text(lt, "UV") == "1";
  lTintIncl = flagSet(lt, "TINT");
  lCoatIncl = flagSet(lt, "COAT");
  cColor = text(lt, "TINT");
  lDesignShift = text(lt, "TRAVEL") == "1";
  if (lShowCodeLens) cDescr = cLensCode + "  " + cDescr;

  if (lg) {
    // Horizontal values are mirrored for a left lens; vertical ones are not.
    const double sign = cSide == "L" ? -1 : 1;
    if (cGroup == "0") {
      const double x = coordinate(lg, "FARX");
      aBCOC = pair(sign * x, 0);
      if (cRefSV == "SG") aBCSG = pair(sign * x, coordinate(lg, "FARYCROSS"));
      if (number(text(lg, "FARX")) == 0 && lr)
        blankDecentration(*this, text(lr, "DIAM"), coordinate(lg, "FARYCROSS"));
    } else if (oneCharIn(cGroup, "12")) {
      aBCOC = pair(sign * coordinate(lg, "FARX"), coordinate(lg, "FARY"));
      // The near height changes sign on reading: a SEGNEARY of 500 becomes -5.0.
      aBCSG = pair(sign * coordinate(lg, "SEGNEARX"), -coordinate(lg, "SEGNEARY"));
      aSegBox = pair(coordinate(lg, "SEGWIDTH"), coordinate(lg, "SEGHEIGHT"));
      aSegRad = pair(coordinate(lg, "SEGUPPRAD"), coordinate(lg, "SEGLOWRAD"));
    } else if (oneCharIn(cGroup, "34")) {
      const double farX = sign * coordinate(lg, "FARX");
      aBCOC = pair(farX, 0);
      aBCSG = pair(farX, coordinate(lg, "FARYCROSS"));
      // The near point starts out equal to the maximum position read two lines below.
      aBCNRP = pair(sign * coordinate(lg, "NEARXMAX"), -coordinate(lg, "NEARYMAX"));
      aBCNRPMin = pair(sign * coordinate(lg, "NEARXMIN"), -coordinate(lg, "NEARYMIN"));
      aBCNRPMax = pair(sign * coordinate(lg, "NEARXMAX"), -coordinate(lg, "NEARYMAX"));
      // The distance point uses FARY only when it lies above the cross. FARY 400 with FARYCROSS
      // 200 gives 4.0, but 200 with 200 gives 2.0 + 6.0 = 8.0.
      const bool below = number(text(lg, "FARY")) <= number(text(lg, "FARYCROSS"));
      aBCDRP = pair(farX, below ? coordinate(lg, "FARYCROSS") + 6.0 : coordinate(lg, "FARY"));
      nDiaNRP = config::lensSettings().decimal("SHAPE", "DIANRP", 8);
      nDiaFRP = config::lensSettings().decimal("SHAPE", "DIADRP", 12);
    }
    cSegType = text(lg, "SEGTYPE");
    nSegIntHeight = coordinate(lg, "INTHEIGHT");
  }

  if (catalogueExtras(edition()).stockFromInfoRows) {
    const std::string key = sup + "0" + lens;
    if (data::DBF_Table* info = table("Info"))
      for (const auto& row :
           db.rows(*info, key, {"SUPPCODE", "CODETYPE", "CODE", "INFOTYPE", "ROWNUMB", "ROW"}))
        aInfo->push_back(Value(rowToArray(row)));
    for (const Value& row : *aInfo) {
      // Column 4 is INFOTYPE and column 6 is ROW. The first row of type "80" decides and ends the
      // search, even if its text is none of the three values; the flags set earlier then stay.
      if (at(row, 4) != "80") continue;
      const std::string stock = allTrim(at(row, 6));
      if (stock == "1" || stock == "2" || stock == "3") {
        lStock = stock == "2";
        lStockRX = stock == "3";
      }
      break;
    }
  }

  // Position in the centring list, counted from 1. Zero stands for an unknown group, which keeps
  // the code left by clear().
  const std::size_t entry = cGroup == "0" ? 1 : oneCharIn(cGroup, "12") ? 2 : oneCharIn(cGroup, "34") ? 3 : 0;
  if (entry > 0 && entry <= centering.size()) cCentering = centering[entry - 1];
  // A near lens gets "q" as its first letter and keeps the rest, so "py" becomes "qy".
  if (lNear) cCentering = "q" + (cCentering.size() > 1 ? cCentering.substr(1) : std::string());
  // Extension records come last because their text overrides what the settings and the lens record
  // gave.
  if (RecordPtr ctr = db.first("Ext", sup + "CTR" + lens)) cCentering = allTrim(text(ctr, "TEXT"));
  if (RecordPtr dff = db.first("Ext", sup + "DFF" + lens)) cFormDef = allTrim(text(dff, "TEXT"));
  if (RecordPtr dpt = db.first("Ext", sup + "DPT" + lens)) {
    const std::string grid = allTrim(text(dpt, "TEXT"));
    if (grid == "9") nRefrEntry = 100;
    if (grid == "8") nRefrEntry = 8;
  }
  if (mode == "B") return whole();

  AnalyzeDiameter();
  // The setting fills in only when no positive addition is known.
  if (catalogueExtras(edition()).readingAdditionFromSettings && allTrim(cType4) == "R" && nAddition <= 0)
    nAddition = config::individualSettings().decimal("KYV", "ADDITION", 0);
  // Either record is enough, provided its text is not "8"; a missing record does not set the flag.
  for (const char* code : {"0140", "0141"})
    if (RecordPtr oop = db.first("Ext", sup + "OOP" + lens + "0  " + code);
        oop && allTrim(text(oop, "TEXT")) != "8")
      lForm = true;
  getBaseCurve();
  if (mode == "D") return whole();

  readDbfOptions(tintGroup, tintFilter);
  finishDbfOptions(tintGroup);
  return whole();
}

// Walks the supplier's options for the lens material and sorts each one into the coat, tint, hard,
// clean, UV or other list. The Combi rules of the lens decide first whether an option is bound,
// offered or excluded. It relies on cSupplier, cLensCode and cMaterial having been set by the
// caller.
void LensProduct::readDbfOptions(bool tintGroup, const std::string& tintFilter) {
  const std::string& sup = cSupplier;
  const std::string& lens = cLensCode;
  Reads db{cReadError};
  // A lens-wide exclusion for all options and all colours reverses the default: only options with
  // their own type "1" rule are offered.
  const RecordPtr lensWide = db.first("Combi", sup + lens + "0" + kAnyOption);
  const bool allExcluded = lensWide && text(lensWide, "COLCODE") == kAnyColour;

  data::DBF_Table* options = table("Option");
  if (!options) return;
  OptionFilterGuard guard{options};
  const char* field = cMaterial == "1"   ? "MINERAL"
                      : cMaterial == "2" ? "PLASTIC"
                      : cMaterial == "3" ? "POLYCARB"
                                         : "TRIVEX";
  const char* filterText = cMaterial == "1"   ? "mineral  = \"1\""
                           : cMaterial == "2" ? "plastic  = \"1\""
                           : cMaterial == "3" ? "polycarb = \"1\""
                                              : "trivex = \"1\"";
  // The filter acts on the table object itself, so the guard above is set first and removes it on
  // every way out.
  options->setFilter([field](const data::RecordObject& r) { return text(r.get(field)) == "1"; }, filterText);

  const bool byFilterField = tintsByFilterField(edition());
  const bool xok = edition().tintsByColourType();
  // Fifteen stars cover the second and third option codes, six characters each, and the
  // three-character colour.
  const std::string anyRest(15, '*');
  for (const RecordPtr& o : db.records("Option", sup, 1)) {
    if (!deliveredToday(dateNumber(o, "DELFROM"), dateNumber(o, "DELTO"))) continue;
    const std::string code = text(o, "OPTCODE");
    auto rule = [&](const char* deliver) {
      return db.exists("Combi", sup + lens + deliver + code + anyRest);
    };
    // The rules are tried from strongest to weakest: "2" binds, "0" excludes, and then an
    // exclusion of everything for this lens or of this option for all lenses. After either of
    // those last two, only a type "1" rule for this lens brings the option back.
    bool offered = true, bound = false;
    if (rule("2"))
      bound = true;
    else if (rule("0"))
      offered = false;
    else if (allExcluded)
      offered = rule("1");
    else if (db.exists("Combi", sup + kAnyOption + "0" + code + anyRest))
      offered = rule("1");

    const bool coat = flagSet(o, "COAT"), tint = flagSet(o, "TINT"), hard = flagSet(o, "HARD"),
               clean = flagSet(o, "CLEAN"), uv = flagSet(o, "UV");
    // An excluded tint is kept for now, because one of its colours may still be allowed by a rule
    // of its own.
    if (!offered && (coat || !tint)) continue;

    const std::string descr = text(o, "DESCR"), sort = text(o, "SORT1");
    // By setting, hard, clean and UV options can be listed among the coats, and then they follow
    // the coat rules below.
    const bool asCoat =
        coat ||
        ((hard || clean || uv) && config::lensSettings().logical("PRODUCT", "UVHARDCLEANASCOAT", false)) ||
        (hard && config::lensSettings().logical("PRODUCT", "HARDASCOAT", false));
    if (asCoat) {
      if (lCoatIncl && lCheckTintCoatIncl) continue;
      Value element(
          texts({code, descr, sort, text(o, "HARD"), text(o, "CLEAN"), text(o, "UV"), text(o, "COAT")}));
      if (bound) {
        // The first bound coat throws out the unbound ones collected so far, and later unbound
        // ones are ignored. If only B and D of A, B, C and D are bound, the list ends as B and D.
        if (!lCoat) aCoat = newArray();
        aCoat->push_back(element);
        lCoat = true;
      } else if (!lCoat) {
        aCoat->push_back(element);
      }
      continue;
    }
    if (!tint) {
      if (hard) {
        aHard->push_back(Value(texts({code, descr, sort})));
        if (bound) lHard = true;
      } else if (clean) {
        aClean->push_back(Value(texts({code, descr, sort})));
      } else if (uv) {
        aUV->push_back(Value(texts({code, descr, sort})));
      } else {
        // The fourth element starts as true; finishDbfOptions sets it to false for an option it
        // takes as cut to order or as an add-on.
        aOther->push_back(Value::newArray({code, descr, sort, true}));
      }
      continue;
    }

    // A tint: one element per offered colour.
    currentOption_ = o;
    ArrayPtr colours = newArray();
    bool skip = false, boundColour = false;
    if (lCheckSingleColor) colours = check_DBF_Color(offered, boundColour);
    if (tintGroup && !tintFilter.empty()) {
      if (byFilterField)
        skip = text(o, "FILTER") != tintFilter;
      else if (xok)
        skip = code.substr(0, 2) != tintFilter;
    }
    if (lTintIncl && lCheckTintCoatIncl) {
      skip = true;
    } else if (bound || boundColour) {
      // Works as for the coats: the first bound tint or colour empties the list, and from then on
      // unbound tints are skipped.
      if (!lTint) aTint = newArray();
      lTint = true;
    } else if (!offered && colours->empty()) {
      skip = true;
    } else if (lTint) {
      skip = true;
    }
    // Without the check of single colours nothing can rescue an excluded tint.
    if (skip || (!lCheckSingleColor && !offered)) continue;

    const std::vector<RecordPtr> colourRecords = db.records("Color", sup + code, 2);
    if (colourRecords.empty()) {
      // A tint without colour records stands for its own colour, so its option code goes into
      // column 7. For editions that go by colour type, the fifth and sixth characters give the
      // absorption: "AB1275" gives "75".
      const std::string absorption = xok ? (code.size() > 4 ? code.substr(4, 2) : std::string()) : "00";
      aTint->push_back(Value(texts({code, descr, sort, text(o, "HARD"), text(o, "CLEAN"), text(o, "UV"), code,
                                    absorption, "", text(o, "TINT")})));
    } else if (lCheckSingleColor) {
      for (const Value& c : *colours) aTint->push_back(c);
    } else {
      for (const RecordPtr& c : colourRecords) {
        const std::string colour = text(c, "COLCODE");
        // Excluded for this lens: the option in the first option code, any
        // second and third, and the colour; the key the combination index holds.
        if (db.exists("Combi", sup + lens + "0" + code + std::string(12, '*') + colour)) continue;
        // checkCombi and the percent grouping read these rows by position: the colour is column 7
        // and the absorption column 8.
        aTint->push_back(Value(texts({code, text(c, "DESCR"), sort, text(o, "HARD"), text(o, "CLEAN"),
                                      text(o, "UV"), colour, text(c, "ABSOTOP"), "", text(o, "TINT")})));
      }
    }
  }
  currentOption_.reset();
}

// Collects the allowed colours of the option that readDbfOptions left in currentOption_, and gives
// an empty list if none is set. boundColour tells the caller that a colour rule binds, in which
// case the result holds bound colours only.
ArrayPtr LensProduct::check_DBF_Color(bool optionOffered, bool& boundColour) {
  ArrayPtr result = newArray();
  boundColour = false;
  const RecordPtr o = currentOption_;
  if (!o) return result;
  const std::string& sup = cSupplier;
  const std::string& lens = cLensCode;
  const std::string code = text(o, "OPTCODE");
  // Stars for all three option codes: these rules name a colour alone and hold whichever option
  // carries it.
  const std::string anyOptions(18, '*');
  Reads db{cReadError};
  for (const RecordPtr& c : db.records("Color", sup + code, 2)) {
    const std::string colour = text(c, "COLCODE");
    auto rule = [&](const char* deliver) {
      return db.exists("Combi", sup + lens + deliver + anyOptions + colour);
    };
    // Same order of rules as for the options, with one more step: if the option itself is
    // excluded, a colour needs its own type "1" rule.
    bool colourBound = false, offered = true, skip = false;
    if (rule("2"))
      colourBound = true;
    else if (rule("0"))
      offered = false;
    else if (!optionOffered)
      offered = rule("1");
    else if (db.exists("Combi", sup + kAnyOption + "0" + anyOptions + colour))
      offered = rule("1");
    if (!offered) continue;
    if (lTintIncl && lCheckTintCoatIncl) {
      skip = true;
    } else if (colourBound) {
      // The first bound colour discards the unbound ones gathered before it.
      if (!boundColour) result = newArray();
      boundColour = true;
    } else if (boundColour) {
      skip = true;
    }
    if (!skip)
      result->push_back(
          Value(texts({code, text(c, "DESCR"), text(o, "SORT1"), text(o, "HARD"), text(o, "CLEAN"),
                       text(o, "UV"), colour, text(c, "ABSOTOP"), "", text(o, "TINT")})));
  }
  return result;
}

// Runs after readDbfOptions because it searches the finished aOther list for special codes. It
// then loads the rules for checkCombi, groups the tints, and changes the shown descriptions last.
void LensProduct::finishDbfOptions(bool tintGroup) {
  const std::string& sup = cSupplier;
  const std::string& lens = cLensCode;
  Reads db{cReadError};
  auto otherWith = [this](const std::string& code) -> Array* {
    for (Value& e : *aOther)
      if (e.isArray() && allTrim(at(e, 1)) == allTrim(code)) return e.array().get();
    return nullptr;
  };

  if (catalogueExtras(edition()).edgeOptionsByExactCode) {
    // Compares without trimming, which is why the configured codes are padded to six characters
    // before the call.
    auto offeredExactly = [this](const std::string& code) {
      for (const Value& e : *aOther)
        if (at(e, 1) == code) return true;
      return false;
    };
    lElliptic = offeredExactly(padR(config::lensSettings().text("PRODUCT", "CODE_ELLIP"), 6));
    // Replaces the value that read_DBF_Product derived from the range record.
    lKnifeEdge = offeredExactly(padR(config::lensSettings().text("PRODUCT", "CODE_KNEDGE"), 6));
    if (RecordPtr info = db.first("Info", sup + "0" + lens + "83001"))
      for (const std::string& c : config::SPLITTEXT(allTrim(text(info, "ROW")), ";"))
        aLensCode->push_back(Value(c));
  }

  // Cut to order: never for a stock lens.
  std::vector<std::string> ctoCodes = lensIniArray("PRODUCT", allTrim(sup) + "_CODE_CTO");
  // A list for the supplier takes precedence over the general one.
  if (ctoCodes.empty()) ctoCodes = lensIniArray("PRODUCT", "CODE_CTO");
  // Blank entries must go, since the first remaining code may be entered as an option below.
  std::erase_if(ctoCodes, [](const std::string& c) { return allTrim(c).empty(); });
  lCTO = false;
  if (!lStock) {
    // The order in the settings decides: the first code that the lens offers is taken.
    for (const std::string& code : ctoCodes)
      if (Array* e = otherWith(code)) {
        lCTO = true;
        cCTOCode = code;
        (*e)[3] = Value(false);
        break;
      }
    // With this setting cut to order is offered even if the catalogue has no such option; a row is
    // made up from the first configured code.
    if (config::lensSettings().text("PRODUCT", "CTOTYPE") == "INI" && !lCTO && !ctoCodes.empty()) {
      aOther->push_back(Value::newArray({ctoCodes.front(), "CTO", "", false}));
      cCTOCode = ctoCodes.front();
      lCTO = true;
    }
  }

  // Unlike the cut to order and add-on rows, the mounting row keeps its fourth element unchanged.
  if (edition().offersMounting()) {
    lMontage = false;
    for (const std::string& code : lensIniArray("PRODUCT", "CODE_MONTAGE"))
      if (!allTrim(code).empty() && otherWith(code)) {
        lMontage = true;
        cMontCode = code;
        break;
      }
  }

  // Points at the product's own members, so one loop can fill all three add-ons.
  struct AddOn {
    const char* key;
    bool* flag;
    std::string* code;
  };
  for (const AddOn& a : {AddOn{"ADDON_1", &lAddOn1, &cAddCode1}, AddOn{"ADDON_2", &lAddOn2, &cAddCode2},
                         AddOn{"ADDON_3", &lAddOn3, &cAddCode3}}) {
    const std::string value = config::lensSettings().text("PRODUCT", a.key);
    if (value.empty()) continue;
    // Only the part before the first semicolon holds codes, separated by commas: "A1,A2;text"
    // tries A1, then A2. Without a semicolon the whole value is used.
    for (const std::string& code : config::SPLITTEXT(value.substr(0, value.find(';')), ",")) {
      Array* e = otherWith(code);
      *a.flag = e != nullptr;
      if (e) {
        *a.code = code;
        (*e)[3] = Value(false);
        break;
      }
    }
  }

  // Rules naming a second option or a colour, for the combination check:
  // the lens's own before those for every lens of the supplier.
  if (data::DBF_Table* combi = table("Combi"))
    for (const std::string& key : {sup + lens, sup + kAnyOption})
      for (const auto& r : db.rows(*combi, key, {"DELIVER", "OPTCODE1", "OPTCODE2", "OPTCODE3", "COLCODE"}))
        if (text(r[2]) != kAnyOption || text(r[4]) != kAnyColour) aRules->push_back(Value(rowToArray(r)));

  // Folds tints of the same description into one row and moves their colours and percentages into
  // a parallel list. Two "Brown" rows with 25 and 50 percent become one row whose list holds two
  // pairs. Sorting by description first is essential, as only neighbouring rows are compared.
  if (edition().groupsTintsByPercent() && !aTint->empty() && tintGroup) {
    const bool xok = edition().tintsByColourType();
    util::ASORTALL(*aTint, {{2, false}, {8, false}});
    std::vector<Value> perc(aTint->size());
    std::vector<std::size_t> drop;
    std::string last;
    std::size_t group = 0;
    for (std::size_t i = 0; i < aTint->size(); ++i) {
      Array& row = *(*aTint)[i].array();
      // Trimmed before the comparison, so that padding cannot split a group.
      row[1] = Value(allTrim(at(row, 2)));
      const std::string descr = at(row, 2);
      const double absorption = number(at(row, 8));
      const Value percentPair = Value::newArray({at(row, 7), platform::numberToText(absorption, 2) + " %"});
      if (i > 0 && descr == last) {
        drop.push_back(i);
        perc[group].array()->push_back(percentPair);
        continue;
      }
      // Every new description starts its own group, so the variants of a
      // tint never land in the list of the tint before it.
      group = i;
      // Both branches store an array, because later variants of the group are appended to it.
      if (absorption > 0)
        perc[i] = Value::newArray({percentPair});
      else
        perc[i] = xok ? Value::newArray({Value("")}) : Value::newArray();
      last = descr;
    }
    // Erasing from the back keeps the remaining indexes valid. Both lists lose the same rows, so
    // entry i of one still belongs to entry i of the other, as checkCombi expects.
    for (auto it = drop.rbegin(); it != drop.rend(); ++it) {
      aTint->erase(aTint->begin() + static_cast<long>(*it));
      perc.erase(perc.begin() + static_cast<long>(*it));
    }
    aTintPerc = Value(std::make_shared<Array>(std::move(perc)));
  }

  // Must follow the grouping, which compares bare descriptions; with the code in front, tints of
  // equal name but different code would no longer fall together.
  if (lShowCodeOpt)
    for (const ArrayPtr& list : {aTint, aCoat})
      for (Value& e : *list) {
        Array& row = *e.array();
        row[1] = Value(allTrim(at(row, 1)) + "  " + at(row, 2));
      }
}

}  // namespace orv::catalogue

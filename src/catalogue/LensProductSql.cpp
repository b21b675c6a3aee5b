// The lens product read from the SQL catalogue: the ZU6 catalogue in the
// zu6_ tables and the sales catalogue in the sales_ tables. Each reads the
// lens in one joined statement, then (full read) the options of the lens
// material under the combination rules in a fixed number of statements; the
// rules are searched in memory. Every code and list number is bound.
#include <algorithm>

#include "catalogue/DeliveryWindow.h"
#include "catalogue/LensProduct.h"
#include "catalogue/LensProductSupport.h"
#include "config/Edition.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "data/sql/SQL_Select.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "util/Arrays.h"

namespace orv::catalogue {

using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using platform::allTrim;
using platform::Array;
using platform::ArrayPtr;
using platform::Value;
using namespace lensdetail;

namespace {

// Rules use this in place of an option code for "no particular option". In the lens column it
// marks the rules of the whole supplier.
constexpr const char* kAnyCode = "******";
constexpr const char* kAnyColour = "***";

// One fetched row, columns from 1; a missing or null column reads as "".
class SqlRow {
 public:
  // Keeps a reference, not a copy, so the fetched row must outlive this object.
  explicit SqlRow(const RecordRow& r) : r_(r) {}
  std::string operator[](std::size_t i) const { return has(i) ? text(r_[i - 1]) : std::string(); }
  double num(std::size_t i) const { return number((*this)[i]); }
  // Tells a null from an empty text, which operator[] does not. The readers use it to see whether
  // a left join found a row.
  bool has(std::size_t i) const { return i >= 1 && i <= r_.size() && !r_[i - 1].isNil(); }
  // A delivery date as yyyymmdd: the zu6_ tables keep the file's text, the
  // sales tables a date; 0 for none.
  double date(std::size_t i) const {
    if (!has(i) || !r_[i - 1].isDate()) return num(i);
    const data::RecordDate& d = r_[i - 1].date();
    return d.blank() ? 0 : number(d.digits());
  }
  // The option's delivery window at columns i and i + 1 holds today.
  bool delivered(std::size_t i) const { return deliveredToday(date(i), date(i + 1)); }

 private:
  const RecordRow& r_;
};

// Requires exactly one character, since an empty text would be found in any set.
bool oneCharIn(const std::string& c, std::string_view set) {
  return c.size() == 1 && set.find(c) != std::string_view::npos;
}

// A list kept for the supplier replaces the general one; the two are not merged.
std::vector<std::string> ctoCodeList(const std::string& supplier) {
  std::vector<std::string> codes = lensIniArray("PRODUCT", allTrim(supplier) + "_CODE_CTO");
  if (codes.empty()) codes = lensIniArray("PRODUCT", "CODE_CTO");
  // An empty entry names no service.
  std::erase_if(codes, [](const std::string& c) { return allTrim(c).empty(); });
  return codes;
}

// The material column that offers an option for the lens material.
const char* materialColumn(const std::string& material) {
  // Any material other than 1, 2 and 3, also an empty one, falls to the last column. The result is
  // put into statements as a column name, so it has to stay one of these fixed words.
  return material == "1" ? "mineral" : material == "2" ? "plastic" : material == "3" ? "polycarb" : "trivex";
}

// Columns of the lens-row geometry in hundredths of a millimetre.
struct GeoColumns {
  // Filled by position in both readers, so a new member must be added at the same place in their
  // lists.
  std::size_t farX, farY, segNearX, segNearY, segWidth, segHeight, segUppRad, segLowRad, farYCross, nearXMax,
      nearYMax, nearXMin, nearYMin, segType, intHeight;
};

// The reference points of the ZU6 geometry, by lens group; x mirrored for a
// left lens, heights of segment and near point negated (y upwards). The
// sales store copies the optical centre as fitting point of a single vision
// lens; the zu6_ store sets it only for a fitting-cross reference.
void setZu6Geometry(LensProduct& p, const SqlRow& row, const GeoColumns& c, bool svFittingPoint) {
  // For a left lens a stored x of 250 becomes -2.5 mm. Heights are not mirrored.
  const double sign = p.cSide == "L" ? -1 : 1;
  auto mm = [&](std::size_t i) { return row.num(i) / 100; };
  if (p.cGroup == "0") {
    // A single vision lens has its optical centre at height 0. With the reference "SG" the fitting
    // point takes the same x and the height of the fitting cross.
    p.aBCOC = pair(sign * mm(c.farX), 0);
    if (p.cRefSV == "SG")
      p.aBCSG = pair(sign * mm(c.farX), mm(c.farYCross));
    else if (svFittingPoint)
      p.aBCSG = copyArray(p.aBCOC);
  } else if (oneCharIn(p.cGroup, "12")) {
    p.aBCOC = pair(sign * mm(c.farX), mm(c.farY));
    p.aBCSG = pair(sign * mm(c.segNearX), -mm(c.segNearY));
    p.aSegBox = pair(mm(c.segWidth), mm(c.segHeight));
    p.aSegRad = pair(mm(c.segUppRad), mm(c.segLowRad));
  } else if (oneCharIn(p.cGroup, "34")) {
    const double farX = sign * mm(c.farX);
    p.aBCOC = pair(farX, 0);
    p.aBCSG = pair(farX, mm(c.farYCross));
    // The near point itself equals the maximum one; the minimum is read from its own columns.
    p.aBCNRP = pair(sign * mm(c.nearXMax), -mm(c.nearYMax));
    p.aBCNRPMin = pair(sign * mm(c.nearXMin), -mm(c.nearYMin));
    p.aBCNRPMax = pair(sign * mm(c.nearXMax), -mm(c.nearYMax));
    // A distance point not above the fitting cross is placed 6 mm over it. A cross at 400 with
    // farY 0 gives 4 + 6 = 10 mm, while farY 800 is taken as 8 mm.
    const bool below = row.num(c.farY) <= row.num(c.farYCross);
    p.aBCDRP = pair(farX, below ? mm(c.farYCross) + 6.0 : mm(c.farY));
    p.nDiaNRP = config::lensSettings().decimal("SHAPE", "DIANRP", 8);
    p.nDiaFRP = config::lensSettings().decimal("SHAPE", "DIADRP", 12);
  }
  p.cSegType = row[c.segType];
  p.nSegIntHeight = mm(c.intHeight);
}

void setCentering(LensProduct& p, const std::vector<std::string>& list) {
  // The list has one entry for single vision, one for groups 1 and 2 and one for 3 and 4. With
  // "py;qh;py" a lens of group "2" gets "qh". Any other group takes none.
  const std::size_t entry = p.cGroup == "0"             ? 1
                            : oneCharIn(p.cGroup, "12") ? 2
                            : oneCharIn(p.cGroup, "34") ? 3
                                                        : 0;
  // A short list keeps the cleared code.
  if (entry > 0 && entry <= list.size()) p.cCentering = list[entry - 1];
}

// A near lens centres on its near point.
void nearCentering(LensProduct& p) {
  // Replaces the first letter and keeps the rest, so "py" becomes "qy" and an empty code becomes
  // "q".
  if (p.lNear) p.cCentering = "q" + (p.cCentering.size() > 1 ? p.cCentering.substr(1) : std::string());
}

// Returns the entry inside aOther itself, so that callers can change its mark in place, or null
// when the code is not offered. Codes are compared without their padding.
Array* otherWith(LensProduct& p, const std::string& code) {
  for (Value& e : *p.aOther)
    if (e.isArray() && allTrim(at(e, 1)) == allTrim(code)) return e.array().get();
  return nullptr;
}

// The first cut-to-order code among the other options becomes the service.
void findCutToOrder(LensProduct& p, const std::vector<std::string>& codes) {
  // The order of the configured codes decides, not the order of the options. The option stays in
  // aOther, but its fourth element turns from true to false to show that it is taken as a service.
  for (const std::string& code : codes)
    if (Array* e = otherWith(p, code)) {
      p.lCTO = true;
      p.cCTOCode = code;
      (*e)[3] = Value(false);
      return;
    }
}

void findAddOns(LensProduct& p) {
  struct AddOn {
    const char* key;
    bool* flag;
    std::string* code;
  };
  // Each add-on has its own setting, flag and code. An add-on without a setting keeps its flag as
  // it was.
  for (const AddOn& a :
       {AddOn{"ADDON_1", &p.lAddOn1, &p.cAddCode1}, AddOn{"ADDON_2", &p.lAddOn2, &p.cAddCode2},
        AddOn{"ADDON_3", &p.lAddOn3, &p.cAddCode3}}) {
    const std::string value = config::lensSettings().text("PRODUCT", a.key);
    if (value.empty()) continue;
    // The codes are the comma-separated part before the first ";", so "A,B;C" tries A and then B.
    // The first one offered wins, and if none is, the flag ends false.
    for (const std::string& code : config::SPLITTEXT(value.substr(0, value.find(';')), ",")) {
      Array* e = otherWith(p, code);
      *a.flag = e != nullptr;
      if (e) {
        *a.code = code;
        (*e)[3] = Value(false);
        break;
      }
    }
  }
}

// Tints of one description merged into one entry with their absorption
// variants. Every new description starts its own group, so the variants of
// a tint never land in the list of the tint before it.
struct TintGroupForm {
  bool alignedLabel;  // absorption as a right-aligned number, else as stored
  bool xokMarker;     // a tint without absorption lists one empty text
};

// Folds neighbouring tints of equal description into the first one and collects their colour code
// and absorption in aTintPerc, which runs parallel to aTint. A tint with 25 and 50 percent becomes
// one row with two pairs. Both arrays must keep the same length and order.
void groupTints(LensProduct& p, const TintGroupForm& form) {
  // Sorting by description, then absorption, is what brings the variants of a tint next to each
  // other; the loop compares with the previous description alone.
  util::ASORTALL(*p.aTint, {{2, false}, {8, false}});
  std::vector<Value> perc(p.aTint->size());
  std::vector<std::size_t> drop;
  std::string last;
  std::size_t group = 0;
  for (std::size_t i = 0; i < p.aTint->size(); ++i) {
    Array& row = *(*p.aTint)[i].array();
    row[1] = Value(allTrim(at(row, 2)));
    const std::string descr = at(row, 2);
    const double absorption = number(at(row, 8));
    const std::string label = (form.alignedLabel ? platform::numberToText(absorption, 2) : at(row, 8)) + " %";
    const Value percentPair = Value::newArray({at(row, 7), label});
    // The index test keeps a first tint with an empty description from being taken as a variant,
    // because last starts empty too.
    if (i > 0 && descr == last) {
      drop.push_back(i);
      perc[group].array()->push_back(percentPair);
      continue;
    }
    group = i;
    // Without absorption the first variant adds no pair of its own; later variants still join this
    // list.
    if (absorption > 0)
      perc[i] = Value::newArray({percentPair});
    else
      perc[i] = form.xokMarker ? Value::newArray({Value("")}) : Value::newArray();
    last = descr;
  }
  // Erased from the back, so the remaining indices stay valid, and from both arrays so that they
  // stay parallel.
  for (auto it = drop.rbegin(); it != drop.rend(); ++it) {
    p.aTint->erase(p.aTint->begin() + static_cast<long>(*it));
    perc.erase(perc.begin() + static_cast<long>(*it));
  }
  p.aTintPerc = Value(std::make_shared<Array>(std::move(perc)));
}

// A combination rule row: suppcode, lenscode, deliver, optcode1, optcode2,
// optcode3 and, where the table has one, colcode.
struct Rule {
  // deliver "0" excludes, "1" lifts an exclusion and "2" binds, as decide reads them. The wildcard
  // texts mean that the rule does not depend on that part.
  std::string deliver, opt1, opt2, opt3, colour;
};

// Reads SELECT * by position, so the first seven columns must keep their order. In a table without
// the colour column, or with a blank one, the rule counts for any colour.
std::vector<Rule> rules(data::SQL_Select& s, const std::string& table, const std::string& supplier,
                        const std::string& lens, bool raw) {
  std::vector<Rule> out;
  for (const RecordRow& r :
       s.fetchArray("SELECT * FROM " + table +
                        " WHERE suppcode = ? AND lenscode = ? ORDER BY deliver, optcode1, optcode2, optcode3",
                    0, false, raw, {RecordValue(supplier), RecordValue(lens)})) {
    const SqlRow row(r);
    const std::string colour = allTrim(row[7]);
    out.push_back({row[3], row[4], row[5], row[6], colour.empty() ? kAnyColour : colour});
  }
  return out;
}

// A rule of the option alone: no second option and no colour of its own.
bool optionRule(const std::vector<Rule>& list, const std::string& code, const char* deliver) {
  // The third option is not looked at. A rule naming a second option or a colour does not match
  // here and is left to keepPairRules.
  return std::any_of(list.begin(), list.end(), [&](const Rule& r) {
    return r.deliver == deliver && r.opt1 == code && r.opt2 == kAnyCode && r.colour == kAnyColour;
  });
}

// Allowed and bound by the lens's own rules, then the lens-wide and the
// supplier-wide exclusions, each lifted by a rule "1" of the lens.
struct Decision {
  bool allowed = true, bound = false;
};
// The first match decides. A binding rule "2" beats an exclusion "0" of the same lens. An option
// excluded by the supplier is still allowed when the lens has a rule "1" for it, and it is then
// not bound. An option without any rule is allowed.
Decision decide(const std::vector<Rule>& lensRules, const std::vector<Rule>& supplierRules,
                const std::string& code, bool lensExcluded) {
  if (optionRule(lensRules, code, "2")) return {true, true};
  if (optionRule(lensRules, code, "0")) return {false, false};
  if (lensExcluded || optionRule(supplierRules, code, "0")) return {optionRule(lensRules, code, "1"), false};
  return {};
}

// Rules that name a second option or a colour, kept for the combination
// check with their colour code: the lens's own before the supplier's.
void keepPairRules(LensProduct& p, const std::vector<Rule>& lensRules,
                   const std::vector<Rule>& supplierRules) {
  for (const std::vector<Rule>* list : {&lensRules, &supplierRules})
    for (const Rule& r : *list)
      if (r.opt2 != kAnyCode || r.colour != kAnyColour)
        p.aRules->push_back(Value(texts({r.deliver, r.opt1, r.opt2, r.opt3, r.colour})));
}

// A kind whose list a bound option narrows: the first bound option replaces
// what came before, later unbound ones no longer enter.
void addBound(ArrayPtr& list, bool& narrowed, bool bound, Value element) {
  // With A unbound, B bound, C unbound and D bound, the list ends as B and D. The caller passes a
  // flag that lives across the options, and it must be false before the first one.
  if (bound) {
    if (!narrowed) list = newArray();
    list->push_back(std::move(element));
    narrowed = true;
  } else if (!narrowed) {
    list->push_back(std::move(element));
  }
}

// Three give "?, ?, ?". None gives an empty text, which would leave an IN list without content, so
// the caller returns before that on an empty option list.
std::string placeholders(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += i == 0 ? "?" : ", ?";
  return s;
}

}  // namespace

// Loads the lens in stages. Mode "B" stops after master data, geometry and centring, "D" adds
// diameters and base curves, and any other mode goes on to the options. False means the lens was
// not found.
bool LensProduct::read_SQL_ZU6_Product(const std::string& supplier, const std::string& lensCode,
                                       const std::string& mode, const std::string&, bool tintGroup,
                                       const std::string& tintFilter) {
  data::SQL_Select s(connection());
  const std::vector<std::string> centering = lensIniArray("SHAPE", "CENTERING", "py;qh;py");
  const std::vector<std::string> ctoCodes = ctoCodeList(supplier);
  const std::vector<std::string> montCodes = lensIniArray("PRODUCT", "CODE_MONTAGE");
  // The column is named in the statement just where the table has it; else a literal "0" holds its
  // place, so the later column numbers stay the same.
  const bool polarized = config::tableSettings().logical("ZU6_LENSTYPE", "POLARIZED", false);

  // The first geometry and the first range in their key order, as the DBF
  // tables find them; the range's diameter tells that one exists.
  const RecordRows rows = s.fetchArray(
      "SELECT a.Descr, a.Material, a.lGroup, a.Asphere, a.type, a.type1, a.type2, a.type3, a.individual, "
      "a.adddeg, a.Hard, a.Clean, a.UV, b.FarX, b.FarY, b.SegNearX, b.SegNearY, b.SegWidth, b.SegHeight, "
      "b.SegUppRad, b.SegLowRad, b.FarYCross, b.NearXMax, b.NearYMax, b.segtype, b.intheight, c.stock, "
      "a.tint, a.coat, a.photo, a.lindex, a.type4, a.type5, b.NearXMin, b.NearYMin, a.shortdes, " +
          std::string(polarized ? "a.Polarized" : "'0'") +
          ", c.diam, a.single, a.travel, a.pl1 FROM zu6_lenstype a "
          "LEFT JOIN zu6_lensgeo b ON a.suppcode = b.suppcode AND a.lenscode = b.lenscode "
          "LEFT JOIN zu6_lensrange c ON a.suppcode = c.suppcode AND a.lenscode = c.lenscode "
          "WHERE a.suppcode = ? AND a.lenscode = ? "
          "ORDER BY b.diam, b.elliptic, b.powerfr, b.powerto, c.diam, c.elliptic, c.powerfr, c.powerto",
      1, false, false, {RecordValue(supplier), RecordValue(lensCode)});
  // Checked before clear(), so a lens that is not found leaves the object as it was.
  if (rows.empty()) return false;
  clear();
  const SqlRow row(rows.front());

  // Column 38 is the diameter of the joined range and is null when the lens has no range. Stock
  // mark and knife edge then stay as clear() left them.
  if (row.has(38)) {
    lStock = row[27] == "1";
    lKnifeEdge = true;
  }
  const std::string t1 = row[6], t2 = row[7];
  lIndividual = t1 == "I" || t2 == "S";
  lFreeForm = t1 == "I" || t1 == "F";
  // An individual type counts only as an exact entry of the installation's
  // list, unless a lens controller takes it.
  cIndType = config::edition().kestrolin().empty() ? individualType(row[9], row[41]) : allTrim(row[9]);
  lSport = t2 == "S";
  cSupplier = supplier;
  cLensCode = lensCode;
  cDescr = row[1];
  cShort = row[36];
  cMaterial = row[2];
  cGroup = row[3];
  cAsphere = row[4];
  cType = row[5];
  cType1 = t1;
  cType2 = t2;
  cType3 = row[8];
  cType4 = row[32];
  cType5 = row[33];
  const std::string addDeg = row[10];
  lDegressiv = oneCharIn(addDeg, "23");
  lNear = addDeg == "2";
  lPhoto = row.num(30) > 0;
  lPolar = row.num(37) > 0;
  nLIndex = row.num(31);
  // A large value is an index scaled by 10000, so 15000 becomes 1.5. An index stored as 1.5
  // already stays.
  if (nLIndex > 2) nLIndex /= 10000;
  lTintIncl = row.num(28) > 0;
  lCoatIncl = row.num(29) > 0;
  lHardIncl = row[11] == "1";
  lCleanIncl = row[12] == "1";
  lUVIncl = row[13] == "1";
  cColor = row[28];
  lFictiv = row[39] == "2";
  lDesignShift = row[40] == "1";
  if (lShowCodeLens) cDescr = cLensCode + "  " + cDescr;
  // A DPT row of the extensions further down can still overrule this choice.
  if (edition().refractionStepsFromCatalogue()) nRefrEntry = allTrim(row[32]) == "1" ? 100 : 4;

  if (row.has(14)) {
    // Column numbers of the statement in the order of the GeoColumns members. The minimum near
    // point sits at 34 and 35 because it is selected later than the rest of the geometry.
    setZu6Geometry(*this, row, {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 34, 35, 25, 26}, false);
    // A single vision lens without a stored x gets its decentration from the diameter of its first
    // range and the height of the fitting cross.
    if (cGroup == "0" && row.num(14) == 0) blankDecentration(*this, row[38], row.num(22) / 100);
  }

  aExt = newArray();
  // getBaseCurve and the lookups below search these rows by position, so they must be loaded
  // before either runs.
  for (const RecordRow& r : s.fetchArray(
           "SELECT * FROM zu6_extension WHERE suppcode = ? AND code = ? ORDER BY codetype, codetype2, code2",
           0, false, false, {RecordValue(cSupplier), RecordValue(cLensCode)}))
    aExt->push_back(Value(rowToArray(r)));
  // Gives the first row of that type in key order, or null. The pointer refers into aExt, which
  // must not change while it is used.
  auto ext = [this](const char* type) -> const Value* {
    for (const Value& e : *aExt)
      if (allTrim(at(e, 2)) == type) return &e;
    return nullptr;
  };
  for (const Value& e : *aExt)
    if (allTrim(at(e, 2)) == "OOP" && allTrim(at(e, 4)) == "0" &&
        (allTrim(at(e, 5)) == "0140" || allTrim(at(e, 5)) == "0141") && allTrim(at(e, 7)) != "8")
      lForm = true;
  // The order counts: the configured code first, then the near lens's change of its first letter,
  // then a CTR row, which replaces the result as a whole.
  setCentering(*this, centering);
  nearCentering(*this);
  if (const Value* ctr = ext("CTR")) cCentering = allTrim(at(*ctr, 7));
  // The shape and the refraction grid of the lens's extension rows, as the
  // DBF reader takes them, so both stores of one catalogue agree.
  if (const Value* dff = ext("DFF")) cFormDef = allTrim(at(*dff, 7));
  if (const Value* dpt = ext("DPT")) {
    const std::string grid = allTrim(at(*dpt, 7));
    // Grid "9" gives 100 entries and "8" gives 8; any other text keeps the value chosen above.
    if (grid == "9") nRefrEntry = 100;
    if (grid == "8") nRefrEntry = 8;
  }
  if (mode == "B") return true;

  // Both need the codes, group and individual type set above, and getBaseCurve also needs the
  // extension rows.
  AnalyzeDiameter();
  getBaseCurve();
  if (mode == "D") return true;
  readZu6SqlOptions(s, tintGroup, tintFilter, ctoCodes, montCodes);
  return true;
}

// Fetches options, rules and colours once each, sorts every deliverable and allowed option into
// one kind, then derives services, add-ons and pair rules from the filled lists. The lists must
// exist beforehand, as options are appended to them.
void LensProduct::readZu6SqlOptions(data::SQL_Select& s, bool tintGroup, const std::string& tintFilter,
                                    const std::vector<std::string>& ctoCodes,
                                    const std::vector<std::string>& montCodes) {
  // A stock lens never offers cut to order, with or without options.
  if (lStock) lCTO = false;
  const RecordValue sup(cSupplier), lens(cLensCode);
  // A rule "0" without option and colour shuts out all options of the lens, except those a rule
  // "1" or "2" of the lens names.
  const bool lensExcluded = s.checkExistence(
      "SELECT suppcode FROM zu6_combination WHERE suppcode = ? AND lenscode = ? AND deliver = '0' "
      "AND optcode1 = '******' AND colcode = '***'",
      false, {sup, lens});
  const RecordRows options = s.fetchArray(
      std::string(
          "SELECT optcode, descr, tint, coat, hard, clean, uv, sort1, filter, delfrom, delto FROM zu6_option "
          "WHERE suppcode = ? AND ") +
          materialColumn(cMaterial) + " = '1' ORDER BY optcode",
      0, false, false, {sup});
  const std::vector<Rule> lensRules = rules(s, "zu6_combination", cSupplier, cLensCode, false);
  // Rules for the whole supplier are stored under the wildcard in place of a lens code.
  const std::vector<Rule> supplierRules = rules(s, "zu6_combination", cSupplier, kAnyCode, false);
  if (options.empty()) return;

  // The supplier comes first, then one code per option, matching the marks in the statement.
  std::vector<RecordValue> params{sup};
  for (const RecordRow& o : options) params.push_back(RecordValue(SqlRow(o)[1]));
  const RecordRows colours = s.fetchArray(
      "SELECT colcode, descr, optcode, absotop FROM zu6_color WHERE suppcode = ? AND optcode IN (" +
          placeholders(options.size()) + ") ORDER BY optcode, colcode",
      0, false, false, params);

  const bool uvHardCleanAsCoat = config::lensSettings().logical("PRODUCT", "UVHARDCLEANASCOAT", false);
  const bool hardAsCoat = config::lensSettings().logical("PRODUCT", "HARDASCOAT", false);
  // The filter works when grouping is asked for, a filter is given and the edition groups tints;
  // otherwise all tints enter.
  const bool filterTints = tintGroup && !tintFilter.empty() && edition().groupsTintsByPercent();
  for (const RecordRow& o : options) {
    const SqlRow opt(o);
    const std::string code = opt[1], descr = opt[2], sort = opt[8];
    if (!opt.delivered(10)) continue;
    const Decision d = decide(lensRules, supplierRules, code, lensExcluded);
    if (!d.allowed) continue;
    const double tint = opt.num(3), coat = opt.num(4), hard = opt.num(5), clean = opt.num(6), uv = opt.num(7);
    // The chain puts each option into the first kind that fits. One with both coat and tint values
    // is a coating, and a hard, clean or UV option joins the coatings just by the two settings.
    if (coat > 0 || ((hard > 0 || clean > 0 || uv > 0) && uvHardCleanAsCoat) || (hard > 0 && hardAsCoat)) {
      addBound(aCoat, lCoat, d.bound, Value(texts({code, descr, sort, opt[5], opt[6], opt[7], opt[4]})));
    } else if (tint > 0) {
      bool skip = filterTints && opt[9] != tintFilter;
      // Done by hand instead of through addBound, because one tint option can add several rows,
      // one per colour. A bound tint outside the filter still empties the list and shuts out later
      // unbound ones.
      if (d.bound) {
        if (!lTint) aTint = newArray();
        lTint = true;
      } else if (lTint) {
        skip = true;
      }
      if (skip) continue;
      bool hasColours = false;
      for (const RecordRow& c : colours) {
        const SqlRow colour(c);
        if (colour[3] != code) continue;
        // Set before the exclusion test: an option whose colours are all excluded adds nothing,
        // rather than entering as a tint without colours.
        hasColours = true;
        // A colour excluded for this lens: the option alone with the colour.
        const std::string colCode = colour[1];
        if (std::any_of(lensRules.begin(), lensRules.end(), [&](const Rule& r) {
              return r.deliver == "0" && r.opt1 == code && r.opt2 == kAnyCode && r.opt3 == kAnyCode &&
                     r.colour == colCode;
            }))
          continue;
        // Element 2 is the description, 7 the colour code and 8 the absorption, the places
        // groupTints reads. Element 10 keeps the tint value of the option.
        aTint->push_back(
            Value(texts({code, colour[2], sort, opt[5], opt[6], opt[7], colCode, colour[4], "", opt[3]})));
      }
      // A tint option without colours stands for itself, with its own code as colour and
      // absorption "00".
      if (!hasColours)
        aTint->push_back(Value(texts({code, descr, sort, opt[5], opt[6], opt[7], code, "00", "", opt[3]})));
    } else if (hard > 0) {
      // Hard, clean and UV options are not narrowed by a bound one here, unlike in the sales
      // catalogue.
      aHard->push_back(Value(texts({code, descr, sort})));
    } else if (clean > 0) {
      aClean->push_back(Value(texts({code, descr, sort})));
    } else if (uv > 0) {
      aUV->push_back(Value(texts({code, descr, sort})));
    } else {
      // The fourth element starts as true and is set to false when the option is taken as service
      // or add-on.
      aOther->push_back(Value::newArray({code, descr, sort, true}));
    }
  }

  // Needs aOther complete, so it runs after the loop. A stock lens keeps the false set here.
  lCTO = false;
  if (!lStock) {
    findCutToOrder(*this, ctoCodes);
    // If none of the configured codes is among the options, the first one is added as an entry of
    // its own, already marked false.
    if (config::lensSettings().text("PRODUCT", "CTOTYPE") == "INI" && !lCTO && !ctoCodes.empty()) {
      aOther->push_back(Value::newArray({ctoCodes.front(), "CTO", "", false}));
      cCTOCode = ctoCodes.front();
      lCTO = true;
    }
  }
  if (edition().offersMounting())
    for (const std::string& code : montCodes) {
      // Reassigned for each code, so the loop has to stop at the first hit or a later miss would
      // undo it.
      lMontage = otherWith(*this, code) != nullptr;
      if (lMontage) {
        cMontCode = code;
        break;
      }
    }
  findAddOns(*this);
  keepPairRules(*this, lensRules, supplierRules);
  // Comes last because it removes rows from aTint. The labels take the absorption as stored, and a
  // tint without absorption gets an empty list.
  if (edition().groupsTintsByPercent() && !aTint->empty() && tintGroup) groupTints(*this, {false, false});
}

// Loads the lens in the same stages and modes as the ZU6 reader. The statement is put together
// from the settings, but each variant has the same 62 columns, with literals where a table or
// column is not used, because the fields are read by number.
bool LensProduct::read_SQL_Sales_Product(const std::string& supplier, const std::string& lensCode,
                                         const std::string& mode, const std::string& priceList,
                                         bool tintGroup, const std::string& tintFilter) {
  const std::vector<std::string> centering = lensIniArray("SHAPE", "CENTERING", "py;qh;py");
  const bool listDescr = config::lensSettings().logical("PRODUCT", "SHOWPLDESC", true);
  const std::vector<std::string> ctoCodes = ctoCodeList(supplier);
  const bool salesGeo = config::lensSettings().text("PRODUCT", "TABLEGEO", "CALC") == "SALES";
  const bool newColumns = config::tableSettings().logical("SALES", "NEW", false);
  const bool polarized = config::tableSettings().logical("SALES_LENSTYPE", "POLARIZED", false);

  std::string stmt =
      "SELECT a.Descr, a.Material, a.lGroup, a.Asphere, a.type, a.type1, a.type2, a.type3, a.individual, "
      "a.adddeg, a.Hard, a.Clean, a.UV, a.stock, b.prp_x, b.prp_y, b.lrp_x, b.lrp_y, b.nrp_x1, b.nrp_y1, "
      "b.stype, b.sdiam, b.segheight, b.segupprad, b.seglowrad, a.Res1, a.pl1, b.drp_x, b.drp_y, a.tint, "
      "a.coat, a.photo, a.lindex, ";
  // Alias c exists just when the price list is joined below, so its column may not be named
  // without one.
  stmt += priceList.empty() ? "''" : "c.descr";
  stmt += ", a.type4, a.res3, a.type5, b.nrp_x2, b.nrp_y2, a.ShortDes, ";
  stmt += newColumns ? "a.DesShift" : "'0'";
  stmt += salesGeo ? ", d.FarX, d.FarY, d.SegNearX, d.SegNearY, d.SegWidth, d.SegHeight, d.SegUppRad, "
                     "d.SegLowRad, d.FarYCross, d.NearXMax, d.NearYMax, d.segtype, d.intheight, d.NearXMin, "
                     "d.NearYMin"
                   : ", '', '', '', '', '', '', '', '', '', '', '', '', '', '', ''";
  stmt += newColumns ? ", a.special" : ", '0'";
  stmt += ", b.Property1, ";
  stmt += polarized ? "a.Polarized" : "'0'";
  stmt += ", a.Single, a.Travel";
  // Whether the lens type has a range, as the catalogue roads tell it.
  stmt +=
      ", CASE WHEN EXISTS (SELECT 1 FROM sales_lensrange r WHERE r.suppcode = a.suppcode AND r.lenscode = "
      "a.lenscode) THEN '1' ELSE '0' END";
  stmt +=
      " FROM sales_lenstype a LEFT JOIN calculation_lens b ON a.suppcode = b.supplier AND a.lenscode = "
      "b.lenscode";
  // The list number belongs to the join, which stands before the WHERE, so it must be bound ahead
  // of supplier and lens code.
  std::vector<RecordValue> params;
  if (!priceList.empty()) {
    stmt +=
        " LEFT JOIN sales_productlist c ON a.suppcode = c.suppcode AND a.lenscode = c.compcode AND "
        "c.listnumb = ? AND c.rectype = 'L'";
    params.emplace_back(priceList);
  }
  if (salesGeo) stmt += " LEFT JOIN sales_lensgeo d ON a.suppcode = d.suppcode AND a.lenscode = d.lenscode";
  stmt += " WHERE a.suppcode = ? AND a.lenscode = ?";
  params.emplace_back(supplier);
  params.emplace_back(lensCode);

  data::SQL_Select s(connection());
  const RecordRows rows = s.fetchArray(stmt, 1, false, false, params);
  // As in the ZU6 reader, the object is cleared once the lens is known to exist.
  if (rows.empty()) return false;
  clear();
  const SqlRow row(rows.front());

  lStock = row[14] == "1";
  // A lens type without ranges offers no knife edge, as on the catalogue roads.
  lKnifeEdge = row[62] == "1";
  cSupplier = supplier;
  cLensCode = lensCode;
  // The price list's text goes first if SHOWPLDESC allows it and it is not empty; column 34 is an
  // empty literal without a price list.
  cDescr = listDescr && !row[34].empty() ? row[34] : row[1];
  if (lShowCodeLens) cDescr = cLensCode + "  " + cDescr;
  cShort = row[40];
  cMaterial = row[2];
  cGroup = row[3];
  cAsphere = row[4];
  cType = row[5];
  cType1 = row[6];
  cType2 = row[7];
  cType3 = row[8];
  cType4 = row[35];
  cType5 = row[37];
  const std::string addDeg = row[10];
  lDegressiv = oneCharIn(addDeg, "23");
  lNear = addDeg == "2";
  lPhoto = row.num(32) > 0;
  lPolar = row.num(59) > 0;
  nLIndex = row.num(33);
  if (nLIndex > 2) nLIndex /= 10000;
  lTintIncl = row.num(30) > 0;
  lCoatIncl = row.num(31) > 0;
  lHardIncl = row[11] == "1";
  lCleanIncl = row[12] == "1";
  lUVIncl = row[13] == "1";
  const std::string individual = allTrim(row[9]);
  // Any text in the individual column makes the lens individual and free-form; type1 "F" alone
  // makes it just free-form.
  lIndividual = !individual.empty();
  lFreeForm = !individual.empty() || cType1 == "F";
  lSport = row[7] == "S";
  cIndType = individualType(individual, "");
  cRes1 = allTrim(row[26]);
  lDiscount = allTrim(row[27]) != "1";
  cColor = row[30];
  // Without the newer design-shift column the catalogue's travel mark, which
  // the sales fill carries, as on the other roads.
  lDesignShift = (newColumns ? row[41] : row[61]) == "1";
  lFictiv = row[60] == "2";
  cFormDef = allTrim(config::Memofield(row[57]).getString("DEFAULTFORM"));
  if (edition().refractionStepsFromCatalogue()) nRefrEntry = allTrim(row[35]) == "1" ? 100 : 4;

  if (salesGeo) {
    // A null x means that no geometry row was joined, and the points then stay as clear() left
    // them.
    if (row.has(42))
      setZu6Geometry(*this, row, {42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 55, 56, 53, 54}, true);
  } else {
    // The calculation catalogue holds millimetres as they are used.
    if (row.has(15)) {
      aBCOC = pair(row.num(15), row.num(16));
      aBCSG = pair(row.num(17), row.num(18));
      if (oneCharIn(cGroup, "12")) {
        static const std::string kSegTypes = "CSPRE";
        const std::string st = row[21];
        // The segment letter becomes its position in the list: "C" gives 0, "P" gives 2 and "E"
        // gives 4. An unknown or longer text also gives 0.
        const std::size_t at = st.size() == 1 ? kSegTypes.find(st) : std::string::npos;
        cSegType = std::to_string(at == std::string::npos ? 0 : at);
        aSegBox = pair(row.num(22), row.num(23));
        aSegRad = pair(row.num(24), row.num(25));
      } else if (oneCharIn(cGroup, "34")) {
        aBCNRP = pair(row.num(38), row.num(39));
        aBCNRPMin = pair(row.num(19), row.num(20));
        aBCNRPMax = pair(row.num(38), row.num(39));
        aBCDRP = pair(row.num(28), row.num(29));
      }
    }
    // Mirrors the points for a left lens after all of them are set. This belongs to the
    // calculation branch alone, since setZu6Geometry has already applied the sign and a second
    // change would undo it.
    if (cSide == "L")
      for (ArrayPtr* a : {&aBCOC, &aBCSG, &aBCNRP, &aBCNRPMin, &aBCNRPMax, &aBCDRP})
        (**a)[0] = Value(-(**a)[0].number());
  }
  setCentering(*this, centering);
  nearCentering(*this);
  // The first two characters of the property, if not blank, overrule both the configured code and
  // the near lens's change, so this has to come after them.
  const std::string property = row[58].substr(0, std::min<std::size_t>(2, row[58].size()));
  if (!allTrim(property).empty()) cCentering = property;
  if (mode == "B") return true;

  AnalyzeDiameter();
  // For this type the curves come from the settings, and an empty list means that no base curve is
  // offered.
  if (cIndType == "ZOR") {
    aBase = newArray();
    for (double d : config::SPLITTEXT_N(config::individualSettings().text("SPORT", "BASECURVELIST"), ";"))
      aBase->push_back(Value(d));
    lBaseCurve = !aBase->empty();
    nBaseDefault = config::individualSettings().decimal("SPORT", "BASECURVEDEFAULT", 0);
  }
  // Set after the return for mode "B", so a basic read does not fill it.
  lForm = !row[36].empty() && row[36][0] == '1';
  if (mode == "D") return true;
  readSalesOptions(s, priceList, tintGroup, tintFilter, ctoCodes);
  return true;
}

// Works like the ZU6 option reader, but options can be limited to a price list, rules apply just
// with lRefCheck, and the service may come from the settings before any option is read.
void LensProduct::readSalesOptions(data::SQL_Select& s, const std::string& priceList, bool tintGroup,
                                   const std::string& tintFilter, const std::vector<std::string>& ctoCodes) {
  const bool ctoFromSettings = config::lensSettings().text("PRODUCT", "CTOTYPE") == "INI";
  lCTO = false;
  // An empty code list names no service.
  if (ctoFromSettings && !lStock && !ctoCodes.empty()) {
    // Starts the list with the service, and the options are appended behind it. As this precedes
    // the lLoadOptions test, the service is offered even when no options are loaded.
    aOther = newArray();
    aOther->push_back(Value::newArray({ctoCodes.front(), "CTO", "", false}));
    cCTOCode = ctoCodes.front();
    lCTO = true;
  }
  if (!lLoadOptions) return;

  const RecordValue sup(cSupplier), lens(cLensCode);
  const bool raw = config::lensSettings().logical("CONFIGURATION", "FASTORDERENTRY", false);
  // Without lRefCheck no exclusion is looked up and the rule lists below stay empty, so decide
  // allows each option unbound.
  const bool lensExcluded =
      lRefCheck && s.checkExistence(
                       "SELECT suppcode FROM sales_combination WHERE suppcode = ? AND lenscode = ? AND "
                       "deliver = '0' AND optcode1 = '******'",
                       false, {sup, lens});
  const std::string selection =
      std::string(" WHERE a.suppcode = ? AND a.") + materialColumn(cMaterial) + " = '1' AND a.active = '1'";
  // One of these is enough to read all active options of the material: no price list, ALLPRODUCTS
  // switched on, or reference checks switched off.
  const bool wholeCatalogue =
      priceList.empty() || config::lensSettings().logical("PRODUCT", "ALLPRODUCTS", false) || !lRefCheck;
  // Both statements give the same 12 columns. Column 10 is the option's own description in the
  // first and the price list's in the second. There the list number is bound first, as its join
  // precedes the WHERE.
  const RecordRows options =
      wholeCatalogue
          ? s.fetchArray(
                "SELECT a.optcode, a.descr, a.tint, a.coat, a.hard, a.clean, a.uv, a.sort1, a.colperc1, "
                "a.descr, a.delfr, a.delto FROM sales_option a" +
                    selection + " ORDER BY a.optcode",
                0, false, raw, {sup})
          : s.fetchArray(
                "SELECT a.optcode, a.descr, a.tint, a.coat, a.hard, a.clean, a.uv, a.sort1, a.colperc1, "
                "b.descr, a.delfr, a.delto FROM sales_option a JOIN sales_productlist b ON b.listnumb = ? "
                "AND "
                "b.rectype = 'O' AND a.suppcode = b.suppcode AND a.optcode = b.compcode" +
                    selection + " ORDER BY a.optcode",
                0, false, raw, {RecordValue(priceList), sup});
  std::vector<Rule> lensRules, supplierRules;
  if (lRefCheck) {
    lensRules = rules(s, "sales_combination", cSupplier, cLensCode, raw);
    supplierRules = rules(s, "sales_combination", cSupplier, kAnyCode, raw);
  }
  if (options.empty()) return;

  const bool listText = config::lensSettings().logical("PRODUCT", "SHOWPLDESC", true);
  const bool uvHardCleanAsCoat = config::lensSettings().logical("PRODUCT", "UVHARDCLEANASCOAT", false);
  const bool hardAsCoat = config::lensSettings().logical("PRODUCT", "HARDASCOAT", false);
  const bool uvHardAsOther = config::lensSettings().logical("PRODUCT", "UVHARDASOTHER", false);
  const bool xok = edition().tintsByColourType();
  for (const RecordRow& o : options) {
    const SqlRow opt(o);
    const std::string code = allTrim(opt[1]), sort = opt[8];
    const std::string descr = listText && !opt[10].empty() ? opt[10] : opt[2];
    if (!opt.delivered(11)) continue;
    const Decision d = decide(lensRules, supplierRules, code, lensExcluded);
    if (!d.allowed) continue;
    const double tint = opt.num(3), coat = opt.num(4), hard = opt.num(5), clean = opt.num(6), uv = opt.num(7);
    if (coat > 0 || ((hard > 0 || clean > 0 || uv > 0) && uvHardCleanAsCoat) || (hard > 0 && hardAsCoat)) {
      addBound(aCoat, lCoat, d.bound, Value(texts({code, descr, sort, opt[5], opt[6], opt[7], opt[4]})));
      // With UVHARDASOTHER a plain hard or UV option counted as coating is listed a second time
      // among the other options, where the service and add-on searches can find it.
      if (uvHardAsOther && tint == 0 && coat == 0 && clean == 0 && (hard > 0 || uv > 0))
        aOther->push_back(Value::newArray({code, descr, sort, true}));
    } else if (tint > 0) {
      // Tints are filtered by the first two characters of the option code, and just in editions
      // that sort tints by colour type.
      bool skip = tintGroup && !tintFilter.empty() && xok && code.substr(0, 2) != tintFilter;
      if (d.bound) {
        if (!lTint) aTint = newArray();
        lTint = true;
      } else if (lTint) {
        skip = true;
      }
      // A sales tint has no colour rows of its own: the option code doubles as colour code and the
      // absorption comes from column 9. The layout matches the ZU6 tints, as groupTints serves
      // both.
      if (!skip)
        aTint->push_back(Value(texts({code, descr, sort, opt[5], opt[6], opt[7], code,
                                      platform::numberToTextZero(opt.num(9), 2), "", opt[3]})));
    } else if (hard > 0) {
      // Each kind has its own flag, so a bound hard option narrows the hard list and leaves the
      // clean and UV lists alone.
      addBound(aHard, lHard, d.bound, Value(texts({code, descr, sort})));
    } else if (clean > 0) {
      addBound(aClean, lClean, d.bound, Value(texts({code, descr, sort})));
    } else if (uv > 0) {
      addBound(aUV, lUV, d.bound, Value(texts({code, descr, sort})));
    } else {
      aOther->push_back(Value::newArray({code, descr, sort, true}));
    }
  }

  // With CTOTYPE "INI" the service was already entered before the options, so the search is left
  // out.
  if (!ctoFromSettings && !lStock) findCutToOrder(*this, ctoCodes);
  findAddOns(*this);
  keepPairRules(*this, lensRules, supplierRules);
  // Runs after the loop, as it needs the complete tint list. Labels carry the absorption as a
  // number, and in editions by colour type a tint without absorption lists one empty text.
  if (edition().groupsTintsByPercent() && !aTint->empty() && tintGroup) groupTints(*this, {true, xok});
}

}  // namespace orv::catalogue

// Filling one side of an order from the rows of the SQL side tables.
#include <algorithm>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/RecordObject.h"
#include "data/sql/SQL_Update.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/sql/OrderSqlText.h"
#include "platform/NoCase.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "shape/records/Form_Header.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::order {
using data::RecordPtr;
using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using data::SQL_Update;
using data::SqlWhere;

using config::Memofield;

using platform::Array;
using platform::Value;
using namespace ordersql;

namespace {

// Column values by 1-based position; a missing or NULL column reads empty.
struct Cols {
  // The returned reference points into the row or record behind it, so that must outlive its use.
  std::function<const RecordValue&(std::size_t)> at;
  // Number columns are turned into text, so a caller need not know how the server delivers a
  // column.
  std::string text(std::size_t pos) const {
    const RecordValue& v = at(pos);
    return v.isNumber() ? platform::numberToText(v.number()) : v.text();
  }
  std::string trimmed(std::size_t pos) const { return trimBlanks(text(pos)); }
  // A number stored as text is read by its leading number, after trimming.
  double number(std::size_t pos) const {
    const RecordValue& v = at(pos);
    return v.isNumber() ? v.number() : platform::leadingNumber(trimBlanks(v.text()));
  }
};

// One shared empty value gives the position lookups something to refer to when a column is
// missing.
const RecordValue& nil() {
  static const RecordValue v;
  return v;
}

// The row is held by reference and must outlive the Cols. Position 1 is r[0]; position 0 and those
// past the end read as empty.
Cols ofRow(const RecordRow& r) {
  return {[&r](std::size_t p) -> const RecordValue& { return p >= 1 && p <= r.size() ? r[p - 1] : nil(); }};
}

// The lens-properties columns in the order the fast load selects them.
constexpr const char* kPropColumns[] = {
    "Side",    "StockRX", "Mat_ext",   "Group_ext", "CribType",   "Diam1",    "Diam2",
    "Diam3",   "Sphere",  "Cylinder",  "Axis",      "Addition",   "Prism1",   "PrBase1",
    "Prism2",  "PrBase2", "Edgethick", "Centthick", "PD",         "Height",   "BaseCurve",
    "Remark",  "Control", "CTO",       "Indtype",   "Individual", "FDecX",    "FDecY",
    "DecentX", "DecentY", "Centering", "OrdNumbS",  "Special",    "Material", "LensGroup"};
// The order is fixed by fillShape, which reads by position: "TrcType" is 2 and "Drill" is 24. A
// name moved here changes what fillShape stores.
constexpr const char* kShapeColumns[] = {"Side",  "TrcType", "PD",   "Height",    "DBL",    "FDecX",
                                         "FDecY", "HBox",    "VBox", "Circ",      "Corr1",  "ETyp",
                                         "FTyp",  "Polish",  "BevP", "BevM",      "GDepth", "GWidth",
                                         "FPinB", "PinB",    "Frcv", "FaceformA", "Form",   "Drill"};

// Turns a position into a column name, so fillProperties and fillShape serve records as well as
// plain rows. The record is captured by value and stays alive with the Cols; the name array is not
// copied.
Cols ofRecord(const RecordPtr& rec, const char* const* names, std::size_t count) {
  return {[rec, names, count](std::size_t p) -> const RecordValue& {
    if (p < 1 || p > count || !rec->has(names[p - 1])) return nil();
    return rec->get(names[p - 1]);
  }};
}

std::string threeDigits(double n) { return zeroPadded(n, 3); }

// A row of the table object's fetchArray (its columns in table order) as a record of that table.
RecordPtr recordOf(SQL_Update& t, const RecordRow& row) {
  RecordPtr rec = t.Record();
  // Stops at the shorter of the two, so surplus columns of the row or the table are left alone.
  for (std::size_t i = 0; i < t.aStruc.size() && i < row.size(); ++i) rec->set(t.aStruc[i].name, row[i]);
  return rec;
}

// When no column has the name, npos is returned; callers compare the index with the row's size,
// which npos always fails.
std::size_t columnOf(const SQL_Update& t, std::string_view name) {
  for (std::size_t i = 0; i < t.aStruc.size(); ++i)
    if (platform::equalsNoCase(t.aStruc[i].name, name)) return i;
  return std::string::npos;
}

}  // namespace

namespace {

// The numbers are the 1-based positions of kPropColumns. With full set, as the fast load does, the
// material, the lens group and the edge character are taken too.
void fillProperties(Order_Side& s, const Cols& c, bool full) {
  auto o = s.order();
  s.lOrder = true;
  s.cStock = c.trimmed(2);
  s.cMat_Ext = c.trimmed(3);
  s.cGroup_Ext = c.trimmed(4);
  s.cForm = c.trimmed(5);
  s.nDM1 = c.number(6);
  s.nDM2 = c.number(7);
  s.nDM3 = c.number(8);
  s.nSphere = c.number(9);
  s.nCylinder = c.number(10);
  // An axis has a meaning only with a cylinder, so it stays empty when the cylinder is 0; the two
  // prism bases below follow the same rule.
  s.cAxis = s.nCylinder == 0 ? std::string() : threeDigits(c.number(11));
  s.nAddition = c.number(12);
  s.nPrism1 = c.number(13);
  s.cBase1 = s.nPrism1 == 0 ? std::string() : threeDigits(c.number(14));
  s.nPrism2 = c.number(15);
  s.cBase2 = s.nPrism2 == 0 ? std::string() : threeDigits(c.number(16));
  s.nMinEdg = c.number(17);
  s.nMinCtr = c.number(18);
  s.nPD = c.number(19);
  s.nDH = c.number(20);
  s.nBasCurv = c.number(21);
  s.cRemark = c.trimmed(22);
  // Taken untrimmed and padded to 30 because single characters are read by index: 2 and 3 below,
  // and 12 in the full load. Trimming would shift them or leave the text too short.
  s.cControl = padRight(c.text(23), 30);
  s.lCTO = c.trimmed(24) == "1";
  s.nDezx = c.number(27);
  s.nDezy = c.number(28);
  s.nDecentX = c.number(29);
  s.nDecentY = c.number(30);
  s.cCentering = c.trimmed(31);
  if (full) {
    s.cMaterial = c.trimmed(34);
    s.cLGroup = c.trimmed(35);
    s.cAbsoEdge = s.cControl.substr(12, 1);
  }
  // The two flags read opposite ways: a blank third character switches lRedPrism on, a blank
  // fourth one leaves lFictiv off.
  s.lRedPrism = s.cControl[2] != '1';
  s.lFictiv = s.cControl[3] == '1';
  // -99 marks a decentration switched on with the amount 0.
  for (auto [amount, flag] : {std::pair{&s.nDecentX, &s.lDecentX}, std::pair{&s.nDecentY, &s.lDecentY}}) {
    if (*amount == -99) {
      *flag = true;
      *amount = 0;
    }
    // An amount of 2.5 sets its flag and stays; a stored -99 has become 0 with the flag already
    // set; a plain 0 leaves the flag as it was.
    if (*amount != 0) *flag = true;
  }
  if (o && o->oIndividual) {
    // The type belongs to the order and is written by either side, while the base curve and the
    // parameter string are kept per side. Both are set before getParameter is called, which
    // happens only with a type.
    o->oIndividual->cType = c.trimmed(25);
    s.oIndividSide->nBaseCur = s.nBasCurv;
    s.oIndividSide->cString = c.trimmed(26);
    if (!o->oIndividual->cType.empty()) s.oIndividSide->getParameter();
  }
}

// Expects cSpecial to be filled already and spreads its named entries over the side's fields.
void readSpecial(Order_Side& s) {
  Memofield& m = *s.oMemoSpecial;
  m.setText(s.cSpecial);
  s.cEngraving = m.getString("ENGRAVING");
  s.cInkMask = m.getString("INKMASK");
  // A filled BRAND_ entry takes precedence over the plain one, for the ink mask here and the
  // engraving mask below.
  if (!m.getString("BRAND_INKMASK").empty()) s.cInkMask = m.getString("BRAND_INKMASK");
  s.cEngMask = m.getString("ENGMASK");
  if (!m.getString("BRAND_ENGMASK").empty()) s.cEngMask = m.getString("BRAND_ENGMASK");
  s.cOPC = m.getString("OPC");
  s.cCheckBevel = m.getString("CKBEV");
  s.cPinonof = m.getString("_PINONOF");
  s.cFPinonf = m.getString("_FPINONF");
  s.cPinb = m.getString("PINB");
  s.cFPinb = m.getString("FPINB");
  s.cETyp2 = m.getString("_ETYP2");
  s.cB2BElliptic = m.getString("B2BELLIPTIC");
  s.cSafetyFlag = m.getString("SAFETYFLAG");
  // Without a SAFETYFLAG entry the logical SAFETY decides, so the flag ends as "1" or "0" rather
  // than empty.
  if (s.cSafetyFlag.empty()) s.cSafetyFlag = m.getLogical("SAFETY", false) ? "1" : "0";
  // With the flag off the list is left as it was. With it on, the list always gets six entries,
  // such as ENGTEXT1 to ENGTEXT6, and a missing text keeps its place.
  auto texts = [&](const char* flag, const char* prefix, platform::ArrayPtr& list) {
    if (!m.getLogical(flag, false)) return;
    list = std::make_shared<Array>();
    for (int i = 1; i <= 6; ++i) list->push_back(Value(trimBlanks(m.getString(prefix + std::to_string(i)))));
  };
  texts("ENGFLAG", "ENGTEXT", s.aEngText);
  texts("CLIFLAG", "CLITEXT", s.aCliText);
  // The fast load derives the segment height only where it is still 0, so this must run before
  // that step.
  const std::string seg = m.getString("SEGDHT");
  if (!seg.empty() && s.oFormSide) s.oFormSide->nSegDHT = platform::leadingNumber(seg);
}

// Needs an order with a form. Values of the whole frame go to the form shared by both sides, the
// others to this side's part of it.
void fillShape(Order_Side& s, const Cols& c) {
  auto o = s.order();
  Form_Header& f = *o->oForm;
  Form_Side& fs = *s.oFormSide;
  f.lForm = true;
  o->lForm = true;
  f.cTracerTyp = c.trimmed(2);
  fs.nPD = c.number(3);
  fs.nHeight = c.number(4);
  f.nDbl = c.number(5);
  fs.nDecX = c.number(6);
  fs.nDecY = c.number(7);
  fs.aBox = Value::newArray({c.number(8), c.number(9)}).array();
  fs.nCirc = c.number(10);
  fs.nCorr = c.number(11);
  f.cETyp = c.trimmed(12);
  f.cFTyp = c.trimmed(13);
  f.lPolish = c.trimmed(14) == "1";
  fs.cBevP = c.trimmed(15);
  fs.nBevM = c.number(16);
  fs.nGDepth = c.number(17);
  fs.nGWidth = c.number(18);
  fs.nFPinB = c.number(19);
  fs.nPinB = c.number(20);
  fs.nFCrv = c.number(21);
  fs.nFTilt = c.number(22);
  f.cTracerHex = c.trimmed(23);
  s.loadStoredDrill(c.text(24));
  // The converter needs the tracer text and its type before Convert is called.
  s.oTracerConvert->SetTracerString(f.cTracerHex, f.cTracerTyp);
  Array right, left;
  // One tracer text yields the outlines of both sides, so loading either side sets both. If the
  // conversion gives nothing, the outlines already there remain.
  if (!s.oTracerConvert->Convert("ARR", "0", 360, right, left).empty() && (!right.empty() || !left.empty())) {
    f.oSideR->aTrc = std::make_shared<Array>(right);
    f.oSideL->aTrc = std::make_shared<Array>(left);
  }
}

// Slot i of the component lists from one component row; false past the last slot.
void fillComponent(Order_Side& s, std::size_t i, const std::string& code, const std::string& type,
                   const std::string& codeEx, double price) {
  (*s.aCode)[i] = Value::newArray({Value(code), Value(type), Value(codeEx)});
  (*s.aPrice)[i] = Value(price);
}

// Runs before the components are filled in, so slots without a stored row have price 0. It also
// gives both lists their full length, which the writes by index rely on.
void resetPrices(Order_Side& s) {
  s.aPrice = std::make_shared<Array>(Order_Side::kSlots, Value(0));
  s.aPriceComp = std::make_shared<Array>();
  for (int i = 0; i < Order_Side::kSlots; ++i) s.aPriceComp->push_back(Value::newArray({"", 0, 0, 0, 0}));
}

// Tells that more components are stored than the side has slots. Without an order the number is
// left blank.
void logSurplus(const Order_Side& s, std::size_t rows) {
  auto o = s.order();
  platform::runtimeLog("order " + (o ? trimBlanks(o->cOrdNumb) : std::string()) + " side " + s.cRL + ": " +
                       std::to_string(rows) + " components stored, the first " +
                       std::to_string(Order_Side::kSlots) + " loaded");
}

}  // namespace

// Takes rows already selected for the whole order and picks those of this side by their first
// column. The positions used here follow the fast load's own column order, not that of the tables.
int Order_Side::readfast_SQL_Order(const RecordRows& props, const RecordRows& shapes,
                                   const RecordRows& components, const RecordRows& individual,
                                   bool shapeFromProduction) {
  auto o = order();
  if (!o) return 0;
  // Gives a pointer into the caller's rows, or null when this side has none.
  auto mine = [&](const RecordRows& rows) -> const RecordRow* {
    for (const RecordRow& r : rows)
      if (!r.empty() && r[0].text() == cRL) return &r;
    return nullptr;
  };
  if (const RecordRow* p = mine(props)) {
    const Cols c = ofRow(*p);
    fillProperties(*this, c, true);
    // A row with fewer columns leaves cOrdnumbS as it was.
    if (p->size() >= 32) cOrdnumbS = c.text(32);
    cSpecial = c.text(33);
    // Comes after cSpecial is set and before the shape, since it may supply the segment height
    // tested there.
    readSpecial(*this);
  } else {
    lOrder = false;
  }
  if (shapeFromProduction) {
    // The stored shape rows are not read in this case. PD and height go from the order to the form
    // when the form has no PD, with the decentration worked out anew; otherwise they go from the
    // form to the order.
    if (oFormSide->nPD == 0) {
      oFormSide->nPD = nPD;
      oFormSide->nHeight = nDH;
      oFormSide->CalcDecentration();
    } else {
      nPD = oFormSide->nPD;
      nDH = oFormSide->nHeight;
    }
  } else if (const RecordRow* sh = mine(shapes)) {
    fillShape(*this, ofRow(*sh));
    // The full load alone derives a missing segment height and counts a
    // stored back bevel from the front.
    if (oFormSide->nSegDHT == 0) {
      // Deriving it may work out the decentration from PD and height; the
      // stored one stands, one of its own too.
      Form_Side& fs = *oFormSide;
      const double x = fs.nDecX, y = fs.nDecY;
      const bool givenX = fs.lDecX, givenY = fs.lDecY;
      fs.CalcSegDHT();
      fs.nDecX = x;
      fs.nDecY = y;
      fs.lDecX = givenX;
      fs.lDecY = givenY;
    }
    oFormSide->convBevFrontBack("D2F");
  } else {
    o->oForm->lForm = false;
    o->lForm = false;
  }
  if (const RecordRow* ind = mine(individual)) {
    Array row;
    // Numbers stay numbers and NULL becomes an empty value; everything else is passed as text.
    for (const RecordValue& v : *ind)
      row.push_back(v.isNumber() ? Value(v.number()) : v.isNil() ? Value() : Value(v.text()));
    oIndividSide->readData(row);
  }
  resetPrices(*this);
  const bool salesItem = config::tableSettings().logical("SALES", "SALES_ITEM", false);
  const bool specPrice = config::tableSettings().logical("ORDER_COMPONENT", "SPECPRICE", false);
  const config::Settings lens = config::lensSettings();
  // The setting is used only when the lens settings exist.
  const bool ctoFromIni = lens && lens.text("PRODUCT", "CTOTYPE") == "INI";
  // The first counts the filled slots, the second all components of this side; they differ once
  // the slots run out.
  std::size_t i = 0, rows = 0;
  for (const RecordRow& r : components) {
    const Cols c = ofRow(r);
    if (c.text(1) != cRL) continue;
    ++rows;
    // Goes on instead of leaving the loop, so that the log line can name the full number of stored
    // components.
    if (i >= static_cast<std::size_t>(kSlots)) continue;
    const std::string code = c.text(4), type = c.text(3);
    fillComponent(*this, i, code, type, c.text(5), c.number(10));
    (*aPriceComp)[i] =
        Value::newArray({Value(c.text(14)), c.number(10), c.number(16), c.number(17), c.number(15)});
    // The first filled source wins: column 11 for the first slot only, then 13, then 12, then the
    // settings text for type "20", then the code, and last the text already in the slot. A second
    // slot with 13 empty and "Coating" in 12 gets "Coating".
    std::string prod;
    if (i == 0 && !c.trimmed(11).empty())
      prod = c.trimmed(11);
    else if (!c.trimmed(13).empty())
      prod = c.trimmed(13);
    else if (!c.trimmed(12).empty())
      prod = c.trimmed(12);
    else if (type == "20" && ctoFromIni)
      prod = lens.text("PRODUCT", "TEXT_CTO");
    else if (!trimBlanks(code).empty())
      prod = trimBlanks(code);
    else
      prod = (*aProdText)[i].text();
    (*aProdText)[i] = Value(prod);
    (*aCompText)[i] = Value(c.trimmed(29).empty() ? prod : c.trimmed(29));
    // The code is put in front only after both texts are set. A component text copied from the
    // product text thus gets it once: code "A1" and text "Coating" give "A1  Coating".
    const bool prefix = i == 0 ? lShowCodeLens : lShowCodeOpt;
    if (i == 0) {
      nDMList1 = c.number(7);
      nDMList2 = c.number(8);
    }
    if (prefix) {
      (*aProdText)[i] = Value(trimBlanks(code) + "  " + (*aProdText)[i].text());
      (*aCompText)[i] = Value(trimBlanks(code) + "  " + (*aCompText)[i].text());
    }
    if (type == "02") {
      // The setting chooses the pair of columns. In columns 18 and 19 the text "XX" stands for
      // 100, which reading it as a number would not give.
      if (salesItem) {
        nAbsoTop = c.number(22);
        nAbsoBottom = c.number(23);
      } else {
        nAbsoTop = c.trimmed(18) == "XX" ? 100 : c.number(18);
        nAbsoBottom = c.trimmed(19) == "XX" ? 100 : c.number(19);
      }
    }
    if (specPrice) {
      if (i == 0) {
        cSpecPrice = c.text(14);
        nPrice = c.number(10);
        // An amount above 0 switches the displayed price on, and 99999999 stands for a displayed
        // price of 0. A stored 0 changes nothing, so the two cases stay apart.
        if (c.number(16) > 0) {
          o->lDispPrice = true;
          o->nDispPrice = c.number(16) == 99999999 ? 0 : c.number(16);
        }
      }
      nDisCount = c.number(15);
    }
    ++i;
  }
  if (rows > static_cast<std::size_t>(kSlots)) logSurplus(*this, rows);
  return 0;
}

// Reads the three tables for this side and hands the rows to the overload below. Returns 0 without
// reading when the order or one of its table objects is missing.
int Order_Side::read_SQL_Order(const std::string& ordNumb) {
  auto o = order();
  if (!o || !o->oOrder_Properties || !o->oOrder_Shape || !o->oOrder_Component) return 0;
  // The order number is brought to 20 characters, aligned right, to match the stored key.
  const SqlWhere key = SqlWhere::keys({rightAligned(ordNumb, 20), cRL});
  return read_SQL_Order(o->oOrder_Properties->fetchArray(key), o->oOrder_Shape->fetchArray(key),
                        o->oOrder_Component->fetchArray(key));
}

// The rows may hold both sides, as each is tested for its Side column. They must have their
// columns in table order, because the positions are looked up in the table's structure.
int Order_Side::read_SQL_Order(const RecordRows& props, const RecordRows& shapes,
                               const RecordRows& components) {
  auto o = order();
  if (!o || !o->oOrder_Properties || !o->oOrder_Shape || !o->oOrder_Component) return 0;
  auto mine = [&](SQL_Update& t, const RecordRows& rows) -> RecordPtr {
    const std::size_t side = columnOf(t, "Side");
    for (const RecordRow& r : rows)
      if (side < r.size() && r[side].text() == cRL) return recordOf(t, r);
    return nullptr;
  };
  if (RecordPtr p = mine(*o->oOrder_Properties, props)) {
    // Goes by column names, and without the extra fields of the full load; cSpecial is not read on
    // this path either.
    fillProperties(*this, ofRecord(p, kPropColumns, std::size(kPropColumns)), false);
    if (p->has("OrdNumbS")) cOrdnumbS = p->get("OrdNumbS").text();
  } else {
    lOrder = false;
  }
  // Without a shape row the form and its flags stay as they are, while the fast load clears the
  // flags.
  if (RecordPtr sh = mine(*o->oOrder_Shape, shapes))
    fillShape(*this, ofRecord(sh, kShapeColumns, std::size(kShapeColumns)));
  const SQL_Update& comps = *o->oOrder_Component;
  const std::size_t side = columnOf(comps, "Side"), position = columnOf(comps, "Position");
  // Pointers are sorted instead of rows, since the caller's rows are const and need no copy.
  std::vector<const RecordRow*> rows;
  for (const RecordRow& r : components)
    if (side < r.size() && r[side].text() == cRL) rows.push_back(&r);
  // Rows come in no particular order: slots follow the stored positions.
  auto at = [position](const RecordRow* r) {
    return position < r->size() ? (*r)[position].text() : std::string();
  };
  std::sort(rows.begin(), rows.end(), [&](const RecordRow* a, const RecordRow* b) { return at(a) < at(b); });
  resetPrices(*this);
  for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(kSlots); ++i) {
    const Cols c = ofRow(*rows[i]);
    // These are positions in the component table, one higher than in the fast load: code, type and
    // price are 5, 4 and 11 here, and 4, 3 and 10 there.
    fillComponent(*this, i, c.text(5), c.text(4), c.text(6), c.number(11));
  }
  if (rows.size() > static_cast<std::size_t>(kSlots)) logSurplus(*this, rows.size());
  return 0;
}

}  // namespace orv::order

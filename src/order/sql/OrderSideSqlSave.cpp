// Saving one side of an order: lens properties, shape, components and
// individual values, inside the transaction the header opened.
#include <optional>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/RecordObject.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "individual/Individual_Header.h"
#include "order/ComponentCodeWidth.h"
#include "order/ListDiameters.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/sql/OrderRowBatch.h"
#include "order/sql/OrderSqlText.h"
#include "order/sql/OrderSqlWidths.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"

namespace orv::order {
using data::LiteralPlace;
using data::RecordObject;
using data::RecordPtr;
using data::RecordValue;
using data::SQL_Select;
using data::SQL_Update;
using data::SqlWhere;

using platform::Array;
using platform::Value;
using namespace ordersql;

namespace {

// Editions (CONFIGURATION TYPE) whose side keeps the remark of an order a
// ZEK user entered.
constexpr std::string_view kSideRemarkOfZekUsers[] = {"WOQ"};

// The search resumes after the inserted text, so a replacement that contained the searched text
// would not be replaced again. The searched text must not be empty, since find would then match at
// each step. With the arguments used for the drill, "1;2\r\n3;4" becomes "1;2#CRLF#3;4".
std::string crlfReplaced(std::string s, std::string_view from, std::string_view to) {
  for (std::size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size())
    s.replace(p, from.size(), to);
  return s;
}

// Turns a table's error into the return code of a save. An nError of 0 gives -1, so a refused
// write without an error number is still not read as success.
int failed(const SQL_Update& t) { return static_cast<int>(t.nError ? t.nError : -1); }

// Null when the look for the stored row was refused (not when it found
// none): a row written then might be a second one. A batch gives the rows
// it read for both sides.
RecordPtr startRecord(SQL_Update& t, const SqlWhere& key, bool lookUp, bool& stored,
                      ordersql::RowBatch* batch) {
  // The flag tells store() later whether to update or insert, so it must match the record handed
  // back: true goes with a row that was read, false with a new record.
  stored = false;
  if (lookUp) {
    if (batch) {
      // Two levels of emptiness: no optional means the batch's read was refused, an optional
      // holding null means it has no such row. The second case goes on to the single fetch below.
      const std::optional<RecordPtr> row = batch->storedRow(t, key.keyValues());
      if (!row) return nullptr;
      if (*row) {
        stored = true;
        return *row;
      }
    }
    if (RecordPtr row = t.fetchRecord(key)) {
      stored = true;
      return row;
    }
    // An nError of 0 or -1 counts as "no row found"; other values mean the read was refused, and
    // the null stops the caller before it writes.
    if (t.nError != 0 && t.nError != -1) return nullptr;
  }
  return t.Record();
}

// Expects the flag startRecord() set for the same record. The key is used for the update alone; an
// insert takes its key columns from the record itself.
bool store(SQL_Update& t, const RecordPtr& rec, const SqlWhere& key, bool stored) {
  return stored ? t.update(rec, key, std::string(), true) : t.insert(rec);
}

// Zero or a negative diameter is stored as empty text and not as a number.
std::string diameterText(double d) { return d > 0 ? numberText(d, 2) : std::string(); }

// False when a drill hole holds what cannot be written: it would be lost.
bool fillShapeRecord(const Order_Side& side, RecordObject& r) {
  // Dereferences the order, its form and the side's form without checks, so both callers test
  // those pointers first.
  auto o = side.order();
  const std::string& cRL = side.cRL;
  const std::string& ordNumb = o->cOrdNumb;
  const Form_Header& f = *o->oForm;
  const Form_Side& s = *side.oFormSide;
  // A missing or short box list gives 0 for the width or height it lacks.
  auto box = [&](std::size_t i) { return s.aBox && i < s.aBox->size() ? (*s.aBox)[i].number() : 0.0; };
  r.set("OrdNumb", ordNumb);
  r.set("Side", cRL);
  r.set("PD", s.nPD);
  r.set("Height", s.nHeight);
  r.set("FDecX", s.nDecX);
  r.set("FDecY", s.nDecY);
  r.set("TrcType", padRight(f.cTracerTyp, kTracerTypeWidth));
  r.set("DBL", f.nDbl);
  r.set("HBox", box(0));
  r.set("VBox", box(1));
  r.set("Circ", s.nCirc);
  r.set("Corr1", s.nCorr);
  r.set("ETyp", f.cETyp);
  r.set("FTyp", f.cFTyp);
  r.set("BevP", s.cBevP);
  r.set("BevM", s.nBevM);
  r.set("GDepth", s.nGDepth);
  r.set("GWidth", s.nGWidth);
  r.set("FPinB", s.nFPinB);
  r.set("PinB", s.nPinB);
  r.set("Polish", f.lPolish ? "1" : " ");
  r.set("Frcv", s.nFCrv);
  r.set("FaceformA", s.nFTilt);
  r.set("Form", f.cTracerHex);
  const std::optional<std::string> drill = side.storedDrill();
  // By now the record is partly filled. Both callers give up on false without writing it, so the
  // stored shape row stays as it was.
  if (!drill) return false;
  r.set("Drill", crlfReplaced(*drill, "\r\n", "#CRLF#"));
  return true;
}

// Puts the reason into the order's cError and returns the code the save hands on.
int drillRefused(Order_Header& o, const std::string& side) {
  o.cError = "side " + side + ": a drill hole of the shape is not a list of numbers";
  return -1;
}

// Changes the memo only when there is a shape and a positive height, so an earlier SEGDHT entry
// otherwise stays. Callers must run it before they take the memo's text. A height of 14.5 is kept
// as "14.50".
void setSegDht(Order_Side& s) {
  auto o = s.order();
  if (o->oForm->lForm && s.oFormSide->nSegDHT > 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s.oFormSide->nSegDHT);
    s.oMemoSpecial->setString("SEGDHT", buf);
  }
}

}  // namespace

// Saves this side alone with a batch of its own. The rows and deletes gathered there reach the
// tables in flush, which runs only when the side reported 0.
int Order_Side::write_SQL_Order(bool lExisting, bool lSkipComponents) {
  ordersql::RowBatch batch;
  const int r = write_SQL_Order(lExisting, lSkipComponents, &batch);
  auto o = order();
  return r != 0 || !o ? r : batch.flush(*o);
}

// Does not flush the batch it is given: whoever passes one must flush it after a 0, or the
// gathered rows and deletes are not written. With a null batch each statement runs at once.
int Order_Side::write_SQL_Order(bool lExisting, bool lSkipComponents, ordersql::RowBatch* batch) {
  auto o = order();
  if (!o || !o->oForm || !o->oIndividual || !oFormSide || !oIndividSide) return -1005;
  const std::string& ordNumb = o->cOrdNumb;
  const SqlWhere key = SqlWhere::keys({ordNumb, cRL});
  const bool shape = o->oForm->lForm;
  auto fail = [&](const SQL_Update& t) {
    o->cError = t.cError;
    return failed(t);
  };
  // Unlike fail, this wraps the table's error in a message naming the order and the table, for the
  // case where the stored row could not be read.
  auto readFailed = [&](const SQL_Update& t) {
    o->cError = config::text(99040, {platform::allTrim(ordNumb), t.cTable, t.cError});
    return failed(t);
  };
  // A re-save's deletes go into the batch: one statement a table for both sides.
  auto drop = [&](SQL_Update& t, const std::string& condition, std::vector<RecordValue> values) {
    // With a batch, true means only that the delete was noted; a refusal by the server shows up at
    // the flush.
    if (batch) {
      batch->drop(t, condition, std::move(values));
      return true;
    }
    return t.Delete(SqlWhere(condition, std::move(values)));
  };
  const std::string sideRows = "OrdNumb = ? AND Side = ?";
  // A new order's rows go into the batch; a re-save writes each row at once.
  auto put = [&](SQL_Update& t, const RecordPtr& rec, const SqlWhere& where, bool stored) {
    // The stored flag plays no part here, because startRecord() does not look for a row when the
    // order is new.
    if (!lExisting && batch) {
      batch->add(t, rec);
      return true;
    }
    return store(t, rec, where, stored);
  };

  // Lens properties.
  SQL_Update& props = *o->oOrder_Properties;
  // A side that is not ordered must not keep a properties row from an earlier save, so a re-save
  // deletes it in the else branch. A new order has nothing to delete.
  if (lOrder) {
    bool stored = false;
    RecordPtr rec = startRecord(props, key, lExisting, stored, batch);
    if (!rec) return readFailed(props);
    RecordObject& r = *rec;
    r.set("OrdNumb", ordNumb);
    // Not each table has this column, so the record is asked first.
    if (r.has("OrdNumbS")) r.set("OrdNumbS", rightAligned(cOrdnumbS, 20));
    // -99 marks a decentration that was given as 0, to tell it from one not given. Given 0 is
    // stored as -99, given 2.5 as 2.5, and not given with 0 as 0.
    const double decX = lDecentX && nDecentX == 0 ? -99 : nDecentX;
    const double decY = lDecentY && nDecentY == 0 ? -99 : nDecentY;
    std::string control = cControl;
    // The writes to index 3 and index 12 below need at least 13 characters; a shorter text is
    // filled with blanks, a longer one keeps its length.
    if (control.size() < 13) control.resize(13, ' ');
    // The fictive lens of the second add-on, where the DBF side keeps it.
    if (config::edition().addOn2OrdersFictiveLens()) control[3] = lFictiv ? '1' : '0';
    control[12] = cAbsoEdge.empty() ? ' ' : cAbsoEdge[0];
    // The member takes the completed text too, so the object and the Control column agree after
    // the save.
    cControl = control;
    r.set("Side", cRL);
    r.set("StockRX", cStock);
    r.set("Mat_ext", cMat_Ext);
    r.set("Group_ext", cGroup_Ext);
    r.set("Material", cMaterial);
    r.set("LensGroup", cLGroup);
    r.set("CribType", cForm);
    r.set("Diam1", numberText(nDM1, 2));
    r.set("Diam2", numberText(nDM2, 2));
    r.set("Diam3", numberText(nDM3, 2));
    r.set("CTO", lCTO ? "1" : "0");
    r.set("Sphere", nSphere);
    r.set("Cylinder", nCylinder);
    r.set("Axis", numberText(platform::leadingNumber(cAxis), 3));
    r.set("Addition", nAddition);
    r.set("Prism1", nPrism1);
    r.set("PrBase1", numberText(platform::leadingNumber(cBase1), 3));
    r.set("Prism2", nPrism2);
    r.set("PrBase2", numberText(platform::leadingNumber(cBase2), 3));
    r.set("DecentX", decX);
    r.set("DecentY", decY);
    r.set("Edgethick", nMinEdg);
    r.set("Centthick", nMinCtr);
    // With a shape the centring values come from the form's side; without one the side's own PD
    // and height are stored and both frame decentrations are 0.
    r.set("PD", shape ? oFormSide->nPD : nPD);
    r.set("Height", shape ? oFormSide->nHeight : nDH);
    r.set("FDecX", shape ? oFormSide->nDecX : 0.0);
    r.set("FDecY", shape ? oFormSide->nDecY : 0.0);
    // A base curve from the individual values wins when it is above 0; otherwise the side's own is
    // stored.
    r.set("BaseCurve", oIndividSide->nBaseCur > 0 ? oIndividSide->nBaseCur : nBasCurv);
    r.set("Control", cControl);
    r.set("Centering", cCentering);
    r.set("Indtype", o->oIndividual->cType);
    r.set("Individual", oIndividSide->cString);
    const std::pair<const char*, const std::string*> tags[] = {
        {"ENGRAVING", &cEngraving},   {"INKMASK", &cInkMask},
        {"ENGMASK", &cEngMask},       {"OPC", &cOPC},
        {"CKBEV", &cCheckBevel},      {"_PINONOF", &cPinonof},
        {"_FPINONF", &cFPinonf},      {"PINB", &cPinb},
        {"FPINB", &cFPinb},           {"_ETYP2", &cETyp2},
        {"SAFETYFLAG", &cSafetyFlag}, {"B2BELLIPTIC", &cB2BElliptic}};
    // An empty member is skipped, so it does not clear a tag the memo already holds.
    for (const auto& [tag, value] : tags)
      if (!value->empty()) oMemoSpecial->setString(tag, *value);
    // All six numbered tags are written, so a shorter list blanks what an earlier, longer one
    // left: two texts fill ENGTEXT1 and 2 and empty 3 to 6. A seventh entry is not stored. With an
    // empty list the flag and the texts stay untouched.
    auto texts = [&](const platform::ArrayPtr& list, const char* flag, const char* prefix) {
      if (!list || list->empty()) return;
      oMemoSpecial->setLogical(flag, true);
      for (std::size_t i = 0; i < 6; ++i)
        oMemoSpecial->setString(prefix + std::to_string(i + 1),
                                i < list->size() ? (*list)[i].text() : std::string());
    };
    texts(aEngText, "ENGFLAG", "ENGTEXT");
    texts(aCliText, "CLIFLAG", "CLITEXT");
    setSegDht(*this);
    // Taken after all tags, texts and SEGDHT are in the memo; an entry set later would be absent
    // from the stored column. The member is refreshed even when the column is switched off.
    cSpecial = oMemoSpecial->getText();
    if (config::tableSettings().logical("ORDER_HEADER", "SPECIAL", false)) r.set("Special", cSpecial);
    const config::Settings lens = config::lensSettings();
    if (!o->cUser.empty() && lens &&
        config::editionIn(kSideRemarkOfZekUsers, config::edition(lens).configuration()) &&
        o->cUser.find("ZEK") != std::string::npos)
      r.set("Remark", cRemark);
    if (!put(props, rec, key, stored)) return fail(props);
  } else if (lExisting && !drop(props, sideRows, {RecordValue(ordNumb), RecordValue(cRL)})) {
    return fail(props);
  }

  // Shape, for an ordered and an unordered side alike.
  SQL_Update& shapes = *o->oOrder_Shape;
  if (shape) {
    bool stored = false;
    RecordPtr rec = startRecord(shapes, key, lExisting, stored, batch);
    if (!rec) return readFailed(shapes);
    // The refusal comes before put, so no shape row with a lost drill hole is written or batched.
    if (!fillShapeRecord(*this, *rec)) return drillRefused(*o, cRL);
    if (!put(shapes, rec, key, stored)) return fail(shapes);
  } else if (lExisting && !drop(shapes, sideRows, {RecordValue(ordNumb), RecordValue(cRL)})) {
    return fail(shapes);
  }

  // Leaves before the individual values as well, so a re-save with this flag touches properties
  // and shape only. A new order ignores the flag, since it has no component rows yet.
  if (lSkipComponents && lExisting) return 0;

  // Components, in slot order with consecutive positions.
  SQL_Update& comps = *o->oOrder_Component;
  if (lOrder) {
    // The results are kept in the members because the row for the first slot writes them below.
    const std::array<double, 2> list = listDiameters(*this, *o);
    nDMList1 = list[0];
    nDMList2 = list[1];
    const bool salesItem = config::tableSettings().logical("SALES", "SALES_ITEM", false);
    const bool specPrice = config::tableSettings().logical("ORDER_COMPONENT", "SPECPRICE", false);
    int position = 0;
    // The slot index i and the position differ once an entry is not an array: with slots 0 and 2
    // filled, the rows get positions 001 and 002. Prices are still looked up by slot, as is the
    // test for the first one.
    for (std::size_t i = 0; aCode && i < aCode->size(); ++i) {
      const Value& entry = (*aCode)[i];
      if (!entry.isArray()) continue;
      const Array& e = *entry.array();
      auto el = [&](std::size_t n) { return n < e.size() ? e[n].text() : std::string(); };
      ++position;
      const std::string pos = zeroPadded(position, 3);
      const SqlWhere ckey = SqlWhere::keys({ordNumb, cRL, pos});
      bool stored = false;
      RecordPtr rec = startRecord(comps, ckey, lExisting, stored, batch);
      if (!rec) return readFailed(comps);
      RecordObject& r = *rec;
      const bool first = i == 0;
      r.set("OrdNumb", ordNumb);
      r.set("Side", cRL);
      r.set("Position", pos);
      r.set("CompType", el(1));
      r.set("CompCode", cut(el(0), kCompCodeWidth));
      // No width (refused at the save's check): the code as it is.
      r.set("CompCodeEx", cut(el(2), compCodeExWidth(*this).value_or(std::string::npos)));
      // Only slot 0 carries the diameters and the crib type; the rows of later slots get empty
      // text, which also clears old values on a re-save.
      r.set("Diam1", first ? numberText(nDMList1, 2) : std::string());
      r.set("Diam2", first ? diameterText(nDMList2) : std::string());
      r.set("Diam3", first ? diameterText(nDM3) : std::string());
      r.set("CribType", first ? cForm : std::string());
      // For component type 02 the two values go to three-digit columns or, without sales items, to
      // two-digit ones. There 7 becomes "07" and 120, which does not fit, becomes "XX".
      if (el(1) == "02") {
        if (salesItem) {
          r.set("AbsoTop", zeroPadded(nAbsoTop, 3));
          r.set("AbsoBot", zeroPadded(nAbsoBottom, 3));
        } else {
          r.set("PgSph", nAbsoTop < 100 ? zeroPadded(nAbsoTop, 2) : std::string("XX"));
          r.set("PgTor", nAbsoBottom < 100 ? zeroPadded(nAbsoBottom, 2) : std::string("XX"));
        }
      }
      if (specPrice && aPriceComp && i < aPriceComp->size() && (*aPriceComp)[i].isArray()) {
        const Array& p = *(*aPriceComp)[i].array();
        const char* cols[] = {"SpecPrice", "Price1", "Price2", "Price3", "Discount"};
        // A price entry may have fewer than five elements; the columns it does not reach are left
        // as they are in the record.
        for (std::size_t k = 0; k < 5 && k < p.size(); ++k) {
          const Value& v = p[k];
          r.set(cols[k], v.isNumber() ? RecordValue(v.number()) : RecordValue(v.text()));
        }
      }
      if (!put(comps, rec, ckey, stored)) return fail(comps);
    }
    // Removes the rows a longer earlier save left behind. With three components now and five
    // before, Position > "003" deletes 004 and 005; with none, "000" deletes all. Comparing as
    // text matches number order because positions are filled to three digits.
    if (lExisting) {
      if (!drop(comps, sideRows + " AND Position > ?",
                {RecordValue(ordNumb), RecordValue(cRL), RecordValue(zeroPadded(position, 3))}))
        return fail(comps);
    }
  } else if (lExisting && !drop(comps, sideRows, {RecordValue(ordNumb), RecordValue(cRL)})) {
    return fail(comps);
  }

  // Individual values.
  if (o->lOrdInd && o->oOrder_Individual) {
    SQL_Update& ind = *o->oOrder_Individual;
    bool written = false;
    if (lOrder) {
      bool stored = false;
      RecordPtr rec = startRecord(ind, key, lExisting, stored, batch);
      if (!rec) return readFailed(ind);
      rec->set("OrdNumb", ordNumb);
      rec->set("Side", cRL);
      oIndividSide->fillRecord([&](const char* col, const Value& v) {
        rec->set(col, v.isNumber() ? RecordValue(v.number()) : RecordValue(v.text()));
      });
      // Tested after fillRecord has run. When the side has no individual record, the filled record
      // is dropped and the delete below removes a stored row.
      if (oIndividSide->lIndRec) {
        if (!put(ind, rec, key, stored)) return fail(ind);
        written = true;
      }
    }
    // Reached for an unordered side too, and not limited to a re-save as the deletes above are.
    if (!written && !drop(ind, sideRows, {RecordValue(ordNumb), RecordValue(cRL)})) return fail(ind);
  }
  return 0;
}

// Rewrites only what depends on the shape, for an order already stored, and runs its statements at
// once without a batch. An ordered side must already have its properties row; without one the
// result is -4 and the shape table is not touched.
int Order_Side::write_SQL_Shape() {
  auto o = order();
  if (!o || !o->oForm || !oFormSide || !o->oOrder_Properties || !o->oOrder_Shape) return -1005;
  const SqlWhere key = SqlWhere::keys({o->cOrdNumb, cRL});
  const bool shape = o->oForm->lForm;
  SQL_Update& props = *o->oOrder_Properties;
  if (lOrder) {
    RecordPtr rec = props.fetchRecord(key);
    if (!rec) return -4;
    // The same choice between form values and the side's own as in the full save, so both ways of
    // saving leave equal columns.
    rec->set("PD", shape ? oFormSide->nPD : nPD);
    rec->set("Height", shape ? oFormSide->nHeight : nDH);
    rec->set("FDecX", shape ? oFormSide->nDecX : 0.0);
    rec->set("FDecY", shape ? oFormSide->nDecY : 0.0);
    setSegDht(*this);
    cSpecial = oMemoSpecial->getText();
    if (config::tableSettings().logical("ORDER_HEADER", "SPECIAL", false)) rec->set("Special", cSpecial);
    if (!props.update(rec, key, std::string(), true)) return failed(props);
  }
  SQL_Update& shapes = *o->oOrder_Shape;
  if (shape) {
    bool stored = false;
    // The look-up is always on here, because a shape row may or may not exist: a found row is
    // updated, otherwise one is inserted.
    RecordPtr rec = startRecord(shapes, key, true, stored, nullptr);
    if (!rec) {
      o->cError = config::text(99040, {platform::allTrim(o->cOrdNumb), shapes.cTable, shapes.cError});
      return failed(shapes);
    }
    if (!fillShapeRecord(*this, *rec)) return drillRefused(*o, cRL);
    if (!store(shapes, rec, key, stored)) return failed(shapes);
  } else if (!shapes.Delete(key)) {
    return failed(shapes);
  }
  return 0;
}

}  // namespace orv::order

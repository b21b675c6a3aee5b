// One order side in the DBF order tables: its lens-properties record
// (ORDPROP), its shape record (ORDSHAPE) and one record per component
// (ORDCOMP), each keyed by order number + side letter.
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/ListDiameters.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/dbf/OrderDbfTables.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::order {
using data::DBF_Table;
using data::RecordPtr;
using platform::allTrim;
using platform::Array;
using platform::equalsExact;
using platform::isEmptyText;
using platform::Value;

namespace dbfo = orderdbf;

namespace {

// Keeps "asked for, value 0" apart from "not asked for" in a single numeric field. read_DBF_Order
// turns it back into the flag plus 0.
constexpr double kDecentMarker = 99.9;  // a decentration asked for with the value 0
// Stored in place of any bevel value of 100 or more.
constexpr double kBevelMax = 99.99;

std::string threeDigits(double n) { return platform::numberToTextZero(n, 3); }

// "005" for a value, the empty text when the value it belongs to is 0.
std::string angleText(double angle, double owner) { return owner == 0 ? std::string() : threeDigits(angle); }

// A filled slot holds component code, type and external code, in that order; anything shorter
// counts as empty when the side is written.
bool isSlot(const Value& v) { return v.isArray() && v.array()->size() >= 3; }

// An entry that is not text reads as empty. The caller has to check isSlot first, as the index is
// not tested here.
std::string slotText(const Value& slot, size_t i) {
  const Value& v = (*slot.array())[i];
  return v.isText() ? v.text() : std::string();
}

// The stored form has two characters, so 100 does not fit and becomes "XX", while 85 stays "85".
// Values above 100 come back as 100.
std::string absorption(double percent) {
  return percent < 100 ? platform::numberToTextZero(percent, 2) : std::string("XX");
}
double absorption(const std::string& stored) {
  return stored == "XX" ? 100 : platform::leadingNumber(stored);
}

// A component code is six characters, as the catalogue keys it; the table's
// wider field pads it with blanks that would make every catalogue lookup
// miss. A longer code keeps what it holds.
constexpr size_t kCodeWidth = 6;
std::string componentCode(const std::string& stored) {
  // "ABC123" followed by blanks is cut to "ABC123". If anything but a blank follows the sixth
  // character, the code is returned whole, padding included.
  if (stored.size() > kCodeWidth && stored.find_first_not_of(' ', kCodeWidth) == std::string::npos)
    return stored.substr(0, kCodeWidth);
  return stored;
}

// The semicolon marks the shape part: frame F1 with shape S1 gives "F1;S1", a shape alone ";S1",
// and a frame alone has no semicolon. loadFrameReference depends on this form.
std::string frameReference(const Order_Header& o) {
  if (!o.cFrameNo.empty() && !o.cShapeId.empty()) return allTrim(o.cFrameNo) + ";" + allTrim(o.cShapeId);
  if (!o.cFrameNo.empty()) return o.cFrameNo;
  if (!o.cShapeId.empty()) return ";" + o.cShapeId;
  return {};
}

void loadFrameReference(Order_Header& o, const std::string& stored) {
  // The field pads the reference with blanks; they are not part of it.
  const std::string field = platform::trimRight(stored);
  // An empty field clears just the flag; the frame number and shape id already in the header stay.
  if (field.empty()) {
    o.lFrame = false;
    return;
  }
  if (field.find(';') != std::string::npos) {
    const auto pieces = config::SPLITTEXT(field, ";", true);
    o.cFrameNo = platform::padL(pieces.size() > 0 ? pieces[0] : std::string(), 20);
    o.cShapeId = platform::padL(pieces.size() > 1 ? pieces[1] : std::string(), 20);
  } else {
    o.cFrameNo = field;
  }
  // A reference such as ";S1" leaves the frame number blank, so the order counts as having no
  // frame although it has a shape.
  o.lFrame = !isEmptyText(o.cFrameNo);
}

}  // namespace

// Returns 0 whatever was found; whether the side exists is told by lOrder. Without a properties
// record the lens fields keep their earlier values, but a shape record is still loaded.
int Order_Side::read_DBF_Order(const std::string& ordNumb, bool lArchive) {
  auto o = order();
  if (!o) return 0;
  using dbfo::number;
  using dbfo::text;
  DBF_Table* prop = dbfo::table(o->cProp, lArchive);
  RecordPtr rec = prop ? prop->fetchRecord(dbfo::sideKey(*prop, ordNumb, cRL), 1) : nullptr;
  if (rec) dbfo::ReadCheck::note(*prop);
  if (prop) dbfo::ReadCheck::noteLookup(*prop);
  lOrder = rec != nullptr;
  if (rec) {
    cMat_Ext = text(rec, "MAT_EXT");
    cGroup_Ext = text(rec, "GROUP_EXT");
    cStock = text(rec, "STOCKRX");
    cForm = allTrim(text(rec, "CRIBTYPE"));
    nDM1 = platform::leadingNumber(allTrim(text(rec, "DIAM1")));
    nDM2 = platform::leadingNumber(allTrim(text(rec, "DIAM2")));
    nDM3 = platform::leadingNumber(allTrim(text(rec, "DIAM3")));
    lCTO = text(rec, "CTO") == "1";
    nSphere = number(rec, "SPHERE");
    nCylinder = number(rec, "CYLINDER");
    // The cylinder must be read before its axis: with cylinder 0 the axis becomes empty, otherwise
    // an axis of 5 becomes "005". The prism bases follow the same rule.
    cAxis = angleText(number(rec, "AXIS"), nCylinder);
    nAddition = number(rec, "ADDITION");
    nPrism1 = number(rec, "PRISM1");
    cBase1 = angleText(number(rec, "PRBASE1"), nPrism1);
    nPrism2 = number(rec, "PRISM2");
    cBase2 = angleText(number(rec, "PRBASE2"), nPrism2);
    nMinEdg = number(rec, "EDGETHICK");
    nMinCtr = number(rec, "CENTTHICK");
    nPD = number(rec, "PD");
    nDH = number(rec, "HEIGHT");
    nDezx = number(rec, "FDECX");
    nDezy = number(rec, "FDECY");
    nBasCurv = number(rec, "BASECURVE");
    cRemark = text(rec, "REMARK");
    // Padding to exactly 30 characters is what makes the fixed positions 3 and 12, read below,
    // valid for a short or empty field.
    cControl = platform::padR(text(rec, "CONTROL").substr(0, 30), 30);
    for (auto [value, flag, field] :
         {std::tuple{&nDecentX, &lDecentX, "DECENTX"}, {&nDecentY, &lDecentY, "DECENTY"}}) {
      *value = number(rec, field);
      // A stored 99.9 becomes the flag with value 0. A plain 0 leaves the flag as it was.
      if (*value == kDecentMarker) {
        *flag = true;
        *value = 0;
      }
      if (*value != 0) *flag = true;
    }
    cAbsoEdge = cControl.substr(12, 1);
    lFictiv = cControl[3] == '1';
    const std::string indType = allTrim(text(rec, "INDTYPE"));
    // The type has to be set before getParameter runs, since it decides how the individual string
    // is laid out.
    if (o->oIndividual) o->oIndividual->cType = indType;
    if (oIndividSide) {
      oIndividSide->nBaseCur = nBasCurv;
      oIndividSide->cString = allTrim(text(rec, "INDIVIDUAL"));
      // Without a type the string is kept but not taken apart.
      if (!indType.empty()) oIndividSide->getParameter();
    }
  }
  // Fills in a missing form from the diameters: a third diameter of 0 or equal to the first gives
  // "R"; 65 with a third of 60 gives "O".
  if (isEmptyText(cForm)) cForm = nDM3 == nDM1 || nDM3 == 0 ? "R" : "O";

  // The shape record, for every side.
  bool shaped = false;
  DBF_Table* shape = dbfo::table(o->cShape, lArchive);
  RecordPtr srec = shape ? shape->fetchRecord(dbfo::sideKey(*shape, ordNumb, cRL), 1) : nullptr;
  if (srec) dbfo::ReadCheck::note(*shape);
  if (shape) dbfo::ReadCheck::noteLookup(*shape);
  // A stored shape is used only if both the order's form and this side's form object exist.
  // Otherwise the side counts as unshaped and takes the fallback below.
  if (srec && o->oForm && oFormSide) {
    shaped = true;
    auto& form = *o->oForm;
    form.lForm = true;
    oFormSide->nPD = number(srec, "PD");
    oFormSide->nHeight = number(srec, "HEIGHT");
    oFormSide->nDecX = number(srec, "FDECX");
    oFormSide->nDecY = number(srec, "FDECY");
    // Six characters are guaranteed here, so the split into two halves of three cannot run past
    // the end.
    form.cTracerTyp = platform::padR(text(srec, "TRCTYPE").substr(0, 6), 6);
    // A second half of "3D " or "2D " is replaced by "NAT", so "ABC3D " becomes "ABCNAT". This
    // must happen before the type is passed to the converter.
    if (const std::string kind = form.cTracerTyp.substr(3, 3); kind == "3D " || kind == "2D ")
      form.cTracerTyp = form.cTracerTyp.substr(0, 3) + "NAT";
    form.nDbl = number(srec, "DBL");
    // Index 0 is the horizontal and index 1 the vertical box size; write_DBF_Order reads them in
    // the same order.
    oFormSide->aBox = Value::newArray({number(srec, "HBOX"), number(srec, "VBOX")}).array();
    oFormSide->nCirc = number(srec, "CIRC");
    oFormSide->nCorr = number(srec, "CORR1");
    form.cETyp = allTrim(text(srec, "ETYP"));
    form.cFTyp = allTrim(text(srec, "FTYP"));
    oFormSide->cBevP = text(srec, "BEVP");
    oFormSide->nBevM = number(srec, "BEVM");
    oFormSide->nGDepth = number(srec, "GDEPTH");
    oFormSide->nGWidth = number(srec, "GWIDTH");
    oFormSide->nFPinB = number(srec, "FPINB");
    oFormSide->nPinB = number(srec, "PINB");
    form.lPolish = text(srec, "POLISH") == "1";
    oFormSide->nFCrv = number(srec, "FRCV");
    oFormSide->nFTilt = number(srec, "FACEFORMA");
    form.cTracerHex = allTrim(text(srec, "FORM"));

    loadStoredDrill(text(srec, "DRILL"));

    // The converter is created once and kept with the side for later use.
    if (!oTracerConvert) oTracerConvert = std::make_shared<VQ_TracerConvert>();
    oTracerConvert->SetTracerString(form.cTracerHex, form.cTracerTyp);
    Array right, left;
    // One tracer string yields contours for both eyes, so both form sides are set here. An empty
    // result leaves their earlier contours in place.
    if (!oTracerConvert->Convert("ARR", "0", 360, right, left).empty()) {
      if (form.oSideR) form.oSideR->aTrc = std::make_shared<Array>(right);
      if (form.oSideL) form.oSideL->aTrc = std::make_shared<Array>(left);
    }
    loadFrameReference(*o, text(srec, "FREFERENCE"));
    oFormSide->convBevFrontBack("D2F");
  }
  // An unshaped side still needs PD and height in its form, so they come from the properties
  // record. rec is valid here because lOrder is true only when it was found.
  if (!shaped && lOrder && oFormSide) {
    oFormSide->nPD = number(rec, "PD");
    oFormSide->nHeight = number(rec, "HEIGHT");
  }

  // The components in position order; slots after the last keep theirs.
  if (lOrder) {
    DBF_Table* comp = dbfo::table(o->cComp, lArchive);
    if (comp) {
      const data::RecordRows rows =
          comp->fetchArray(data::DbfKeyRange(dbfo::sideKey(*comp, ordNumb, cRL)), 1,
                           {"COMPCODE", "COMPTYPE", "COMPCODEEX", "PRSPH", "PRTOR"});
      dbfo::ReadCheck::note(*comp);
      dbfo::ReadCheck::noteLookup(*comp);
      if (rows.size() > static_cast<size_t>(kSlots))
        platform::runtimeLog("DBF order " + ordNumb + cRL + ": " + std::to_string(rows.size()) +
                             " components, the first " + std::to_string(kSlots) + " loaded");
      // Bounded by the slots as well as the rows: surplus rows are dropped after the log entry
      // above.
      for (size_t i = 0; i < rows.size() && i < aCode->size(); ++i) {
        const auto& r = rows[i];
        (*aCode)[i] =
            Value::newArray({Value(componentCode(r[0].text())), Value(r[1].text()), Value(r[2].text())});
        // For type "02" the columns PRSPH and PRTOR hold the upper and lower absorption, so "XX"
        // in PRSPH gives 100 for the top.
        if (equalsExact(r[1].text(), "02")) {
          nAbsoTop = absorption(r[3].text());
          nAbsoBottom = absorption(r[4].text());
        }
      }
    }
  }
  return 0;
}

// Without a batch every record goes to its table at once.
int Order_Side::write_DBF_Order(bool lReplace, bool lArchive) {
  return write_DBF_Order(lReplace, lArchive, nullptr);
}

// Writes properties, shape and components in this order and returns -1 at the first failure. With
// a batch, new records are handed to it instead of being appended; records that replace existing
// ones are still written at once.
int Order_Side::write_DBF_Order(bool lReplace, bool lArchive, dbfo::RecordBatch* batch) {
  auto o = order();
  if (!o) return -1;
  // The edition's keys from one look at the settings file.
  const config::SettingsReadScope settingsOnce;
  const config::TIniFile* ini = o->oLensIni ? o->oLensIni.get() : pub().oLensIni.get();
  // At least 30 characters are needed because positions 3 and 12 are assigned below; a longer text
  // is not cut.
  cControl = platform::padR(cControl, std::max<int>(30, static_cast<int>(cControl.size())));
  // Other editions leave position 3 as the control text already has it.
  if (ini && config::edition(config::Settings(ini)).addOn2OrdersFictiveLens())
    cControl[3] = lFictiv ? '1' : '0';
  cControl[12] = cAbsoEdge.empty() ? ' ' : cAbsoEdge[0];
  const bool shaped = o->oForm && o->oForm->lForm;

  // Writes rec over the record found under key (replace) or as a new one;
  // false when the found record is locked elsewhere or a write fails.
  auto store = [batch](DBF_Table& t, const RecordPtr& rec, const std::string& key, bool seekFirst) {
    // If the key is not found, the record falls through to the append, so a replace also works for
    // a record that does not exist yet.
    if (seekFirst && t.seek(key, 1)) {
      const long n = t.nRecNo;
      // A record locked elsewhere is not waited for; the caller gives up with -1.
      if (!t.tryLock(n)) return false;
      return dbfo::updateRecord(t, rec, n);
    }
    if (!batch) return dbfo::appendRecord(t, rec);
    batch->add(t, rec);
    return true;
  };

  // Properties and components are written for an ordered side only, while the shape part in
  // between runs in either case.
  if (lOrder) {
    DBF_Table* prop = dbfo::table(o->cProp, lArchive);
    if (!prop) return -1;
    RecordPtr rec = prop->Record();
    using dbfo::put;
    put(rec, "ORDNUMB", o->cOrdNumb);
    put(rec, "SIDE", cRL);
    put(rec, "MAT_EXT", cMat_Ext);
    put(rec, "GROUP_EXT", cGroup_Ext);
    put(rec, "STOCKRX", cStock);
    put(rec, "CRIBTYPE", cForm);
    put(rec, "DIAM1", dbfo::twoDigits(OrderText::Diameter, nDM1));
    put(rec, "DIAM2", dbfo::twoDigits(OrderText::SecondDiameter, nDM2));
    put(rec, "DIAM3", dbfo::twoDigits(OrderText::ThirdDiameter, nDM3));
    put(rec, "CTO", lCTO ? "1" : "0");
    put(rec, "SPHERE", nSphere);
    put(rec, "CYLINDER", nCylinder);
    // The angle texts go back to numbers: "005" is stored as 5. An empty one needs no special
    // case, because reading derives it again from the cylinder or prism.
    put(rec, "AXIS", platform::leadingNumber(cAxis));
    put(rec, "ADDITION", nAddition);
    put(rec, "PRISM1", nPrism1);
    put(rec, "PRBASE1", platform::leadingNumber(cBase1));
    put(rec, "PRISM2", nPrism2);
    put(rec, "PRBASE2", platform::leadingNumber(cBase2));
    put(rec, "EDGETHICK", nMinEdg);
    put(rec, "CENTTHICK", nMinCtr);
    // With a shape, the form's PD and height take precedence over the side's own values.
    put(rec, "PD", shaped && oFormSide ? oFormSide->nPD : nPD);
    put(rec, "HEIGHT", shaped && oFormSide ? oFormSide->nHeight : nDH);
    put(rec, "FDECX", shaped && oFormSide ? oFormSide->nDecX : 0.0);
    put(rec, "FDECY", shaped && oFormSide ? oFormSide->nDecY : 0.0);
    // A requested decentration of 0 is stored as 99.9, so that reading can restore the flag.
    put(rec, "DECENTX", lDecentX && nDecentX == 0 ? kDecentMarker : nDecentX);
    put(rec, "DECENTY", lDecentY && nDecentY == 0 ? kDecentMarker : nDecentY);
    const double individualCurve = oIndividSide ? oIndividSide->nBaseCur : 0;
    // The individual curve only fills a gap: with 4.5 there, a base curve of 0 is stored as 4.5,
    // but one of 6 stays 6.
    put(rec, "BASECURVE", individualCurve > 0 && nBasCurv == 0 ? individualCurve : nBasCurv);
    put(rec, "REMARK", cRemark);
    put(rec, "CONTROL", cControl);
    // The type picks the string's layout and the parameter list: a type
    // longer than the field refuses the order rather than come back as another.
    put(rec, "INDTYPE", o->oIndividual ? o->oIndividual->cType : std::string());
    put(rec, "INDIVIDUAL", oIndividSide ? oIndividSide->cString : std::string());
    if (!store(*prop, rec, dbfo::sideKey(*prop, o->cOrdNumb, cRL), lReplace)) return -1;
  }

  // Unlike the other two tables, a missing shape table is passed over and does not fail the write.
  if (DBF_Table* shape = dbfo::table(o->cShape, lArchive)) {
    const std::string key = dbfo::sideKey(*shape, o->cOrdNumb, cRL);
    if (shaped && oFormSide) {
      const auto& form = *o->oForm;
      RecordPtr rec = shape->Record();
      using dbfo::put;
      put(rec, "ORDNUMB", o->cOrdNumb);
      put(rec, "SIDE", cRL);
      put(rec, "PD", oFormSide->nPD);
      put(rec, "HEIGHT", oFormSide->nHeight);
      put(rec, "FDECX", oFormSide->nDecX);
      put(rec, "FDECY", oFormSide->nDecY);
      put(rec, "TRCTYPE", form.cTracerTyp);
      put(rec, "DBL", form.nDbl);
      // A missing or short box list is stored as zeros, so index access stays within range.
      const Array box = oFormSide->aBox ? *oFormSide->aBox : Array();
      put(rec, "HBOX", box.size() > 0 ? box[0].number() : 0.0);
      put(rec, "VBOX", box.size() > 1 ? box[1].number() : 0.0);
      put(rec, "CIRC", oFormSide->nCirc);
      put(rec, "CORR1", oFormSide->nCorr);
      put(rec, "ETYP", form.cETyp);
      put(rec, "FTYP", form.cFTyp);
      put(rec, "BEVP", oFormSide->cBevP);
      put(rec, "BEVM", oFormSide->nBevM >= 100 ? kBevelMax : oFormSide->nBevM);
      put(rec, "GDEPTH", oFormSide->nGDepth);
      put(rec, "GWIDTH", oFormSide->nGWidth);
      put(rec, "FPINB", oFormSide->nFPinB);
      put(rec, "PINB", oFormSide->nPinB);
      // A blank stands for "not polished"; reading tests for "1" and takes anything else as no.
      put(rec, "POLISH", form.lPolish ? "1" : " ");
      put(rec, "FRCV", oFormSide->nFCrv);
      put(rec, "FACEFORMA", oFormSide->nFTilt);
      // No value means the holes do not fit the stored form. The write stops before the shape
      // record is touched.
      const std::optional<std::string> drill = storedDrill();
      if (!drill) return -1;  // holes that cannot be written would be lost
      put(rec, "DRILL", *drill);
      put(rec, "FORM", form.cTracerHex);
      put(rec, "FREFERENCE", frameReference(*o));
      // The seek is made even for a new order, so a shape record already stored under this key is
      // overwritten and not doubled.
      if (!store(*shape, rec, key, true)) return -1;
    } else if (shape->seek(key, 1)) {
      // A stale shape of an earlier save; one locked elsewhere stays.
      const long n = shape->nRecNo;
      if (shape->tryLock(n)) dbfo::deleteRecord(*shape, n);
    }
  }

  if (lOrder) {
    DBF_Table* comp = dbfo::table(o->cComp, lArchive);
    if (!comp) return -1;
    const std::string key = dbfo::sideKey(*comp, o->cOrdNumb, cRL);
    int counter = 1;
    // An AUFS order's own diameter stands; otherwise the lens's ordered
    // diameter, as the server's component row holds it.
    const double lensDiameter = nDM != 0 ? nDM : listDiameters(*this, *o)[0];
    std::vector<RecordPtr> added;  // a new order's components, stored in one append
    for (size_t i = 0; i < aCode->size(); ++i) {
      const Value& slot = (*aCode)[i];
      const std::string position = key + threeDigits(static_cast<double>(i + 1));
      if (!isSlot(slot)) {
        // A slot emptied since the last save must lose its old record, or reading would bring the
        // component back. On a new order there is nothing to remove.
        if (lReplace && comp->seek(position, 1)) {
          const long n = comp->nRecNo;
          if (comp->tryLock(n)) dbfo::deleteRecord(*comp, n);
        }
        continue;
      }
      RecordPtr rec = comp->Record();
      using dbfo::put;
      const std::string type = slotText(slot, 1);
      put(rec, "ORDNUMB", o->cOrdNumb);
      put(rec, "SIDE", cRL);
      put(rec, "POSITION", threeDigits(counter));
      put(rec, "COMPTYPE", type);
      put(rec, "COMPCODE", slotText(slot, 0));
      put(rec, "COMPCODEEX", slotText(slot, 2));
      // Only the first slot, the lens, carries a diameter; the others get an empty text.
      put(rec, "DIAM1", i == 0 ? dbfo::twoDigits(OrderText::ComponentDiameter, lensDiameter) : std::string());
      put(rec, "DIAM2", std::string());
      put(rec, "DIAM3", std::string());
      // The absorption pair belongs to type "02" alone, matching the test in read_DBF_Order.
      if (equalsExact(type, "02")) {
        put(rec, "PRSPH", absorption(nAbsoTop));
        put(rec, "PRTOR", absorption(nAbsoBottom));
      }
      // New components are gathered and stored together after the loop; on a replace each one is
      // looked up and written at its own position.
      if (!lReplace)
        added.push_back(rec);
      else if (!store(*comp, rec, position, true))
        return -1;
      ++counter;
    }
    if (batch) {
      for (const RecordPtr& rec : added) batch->add(*comp, rec);
    } else if (!dbfo::appendRecords(*comp, added)) {
      return -1;
    }
  }
  return 0;
}

// Returns true also when nothing was stored, and false if the side has no order, a walk failed or
// a record is locked. Records deleted before the failure stay deleted.
bool Order_Side::delete_DBF_Order(const std::string& ordNumb, bool lUpdate, bool lArchive) {
  auto o = order();
  if (!o) return false;
  // Marks the records under key; false at the first one locked elsewhere.
  auto remove = [](DBF_Table* t, const std::string& key, bool all) {
    if (!t) return true;
    // Run for its side effect: the walk fills aRecNo with the matching record numbers, and the
    // fetched rows themselves are not used.
    t->fetchArray(data::DbfKeyRange(key), 1, {"ORDNUMB"});
    // An incomplete walk deletes nothing, since the list of records may have gaps.
    if (!t->cWalkError.empty()) return false;
    // A copy, so that the locking and deleting below cannot change the list being walked.
    std::vector<long> records = t->aRecNo;
    // Properties and shape are taken as one record per side, so just the first hit goes;
    // components are removed for all positions.
    if (!all && records.size() > 1) records.resize(1);
    for (long n : records)
      if (!t->tryLock(n) || !dbfo::deleteRecord(*t, n)) return false;
    return true;
  };
  DBF_Table* prop = dbfo::table(o->cProp, lArchive);
  if (prop && !remove(prop, dbfo::sideKey(*prop, ordNumb, cRL), false)) return false;
  const bool shaped = o->oForm && o->oForm->lForm;
  // On an update of a shaped order the shape record stays, because write_DBF_Order will find and
  // overwrite it.
  if (!lUpdate || !shaped) {
    DBF_Table* shape = dbfo::table(o->cShape, lArchive);
    if (shape && !remove(shape, dbfo::sideKey(*shape, ordNumb, cRL), false)) return false;
  }
  DBF_Table* comp = dbfo::table(o->cComp, lArchive);
  return !comp || remove(comp, dbfo::sideKey(*comp, ordNumb, cRL), true);
}

// Deletes the records of a side that is no longer ordered, then writes the side. For such a side
// the write touches just the shape table.
bool Order_Side::update_DBF_Order(const std::string& ordNumb, bool lArchive) {
  auto o = order();
  if (!o) return false;
  if (!lOrder && !delete_DBF_Order(ordNumb, true, lArchive)) return false;
  DBF_Table* prop = dbfo::table(o->cProp, lArchive);
  // The table is asked whether the side is already stored, so a side added to an existing order is
  // written as new and one already there is replaced.
  const bool stored = prop && prop->seek(dbfo::sideKey(*prop, ordNumb, cRL), 1);
  return write_DBF_Order(stored, lArchive) != -1;
}

}  // namespace orv::order

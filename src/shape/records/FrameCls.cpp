// FrameCls: the frame catalogue record and its readers. The DBF readers and
// the SQL readers stand side by side; every value reaches an SQL statement
// as a bound parameter.
#include "shape/records/FrameCls.h"

#include "config/Memofield.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "data/ValueConvert.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlWhere.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "tables/DbfTables.h"

namespace orv::shape::records {

using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using data::SqlBound;
using platform::Array;
using platform::ArrayPtr;
using platform::CallArgs;
using platform::Value;

namespace {

// Frame numbers are padded to this width for index keys and for the fast read's comparisons; a
// different width would miss the stored keys.
constexpr int kFrameNoWidth = 20;
// Width of the model part in the key of order 5, used by search_DBF_Frame.
constexpr int kModelWidth = 16;

// The 45 columns of the fast read; FrameRow names the positions used.
constexpr const char* kFastColumns =
    "FrameNo, FSupplier, FReference, TrcType, Form, Dbl, HBoxR, VBoxR, CircR, HBoxL, VBoxL, CircL, Corr1, "
    "ETyp, FTyp, BevP, BevM, GDepth, GWidth, FPinB, PinB, Polish, FCrv, FaceFormA, Drill, FrameNoX, ItemNo, "
    "RecType, Active, FType, FType1, FType2, ModelCode, FormCode, ColorCode, ColorText, TempleCode, "
    "TempleLen, PatForm, PatLength, PatHeight, PatDia, Info, Commercial, SuppCode";
// Positions (0-based) of the fast read.
enum FastColumn : std::size_t {
  // These positions must follow the column list above; a column inserted there moves each later
  // one.
  kFrameNo = 0,
  kFSupplier = 1,
  kFReference = 2,
  kTrcType = 3,
  kForm = 4,
  kDbl = 5,
  // From here the values count up by one without gaps to kDrill, which is 24, just as the columns
  // do.
  kHBoxR = 6,
  kVBoxR,
  kCircR,
  kHBoxL,
  kVBoxL,
  kCircL,
  kCorr1,
  kETyp,
  kFTyp,
  kBevP,
  kBevM,
  kGDepth,
  kGWidth,
  kFPinB,
  kPinB,
  kPolish,
  kFCrv,
  kFaceFormA,
  kDrill,
  kFrameNoX = 25,
  kItemNo = 26,
  kRecType = 27,
  // Set explicitly because Active, FType, FType1 and FType2 at 28 to 31 have no constant.
  kModelCode = 32,
  kColorText = 35,
  kPatLength = 39,
  kPatHeight = 40,
  kInfo = 42,
  kCommercial = 43,
};
// The shape columns another frame lends to the fast read, in its positions.
constexpr const char* kShapeColumns = "TrcType, Form, Dbl, HBoxR, VBoxR, CircR, HBoxL, VBoxL, CircL";

// A stored value as text or number, whatever the store gave.
std::string textOf(const RecordValue& v) {
  // Anything that is neither text nor number, such as a NULL, reads as empty text.
  if (v.isText()) return v.text();
  if (v.isNumber()) return data::numberPlain(v.number());
  return {};
}
// Text counts by its leading number, and an empty cell gives 0.
double numberOf(const RecordValue& v) {
  if (v.isNumber()) return v.number();
  return v.isText() ? platform::leadingNumber(v.text()) : 0.0;
}
// A row shorter than expected reads as empty cells, so callers need no size check. The static
// value keeps the returned reference valid.
const RecordValue& cell(const RecordRow& row, std::size_t i) {
  static const RecordValue kNone;
  return i < row.size() ? row[i] : kNone;
}
std::string field(const data::RecordObject& rec, std::string_view name) { return textOf(rec.get(name)); }
double number(const data::RecordObject& rec, std::string_view name) { return numberOf(rec.get(name)); }

// Gives null both for an unknown alias and for a table whose aStruc is not set, so callers have a
// single test for "not usable".
data::DBF_Table* openTable(const char* alias) {
  data::DBF_Table* t = tables::dbfTable(alias);
  return t && t->aStruc ? t : nullptr;
}

// Copies nested arrays too, at any depth, so later changes to the source's arrays do not show in
// the copy. Objects inside are still shared.
ArrayPtr copyArray(const Array& a) {
  auto out = std::make_shared<Array>();
  out->reserve(a.size());
  for (const Value& v : a) out->push_back(v.isArray() ? Value(copyArray(*v.array())) : v);
  return out;
}

// The tracer type as the decoders know it: six characters, "3D "/"2D " as "NAT".
std::string tracerType(std::string_view stored) {
  // The padding guarantees that position 3 exists, even for an empty type. "ABC3D" becomes "ABC3D
  // " and then "ABCNAT", while "ABC3DX" stays as it is, because the blank is part of the
  // comparison.
  std::string type = platform::padR(stored, 6);
  const std::string_view tail = std::string_view(type).substr(3);
  if (tail == "3D " || tail == "2D ") type = type.substr(0, 3) + "NAT";
  return type;
}

}  // namespace

// Sets the object up with the program's connection, so one made by the class factory is usable
// without a further call.
FrameCls::FrameCls() { init(); }

// The constructor has already run init once; a given connection runs it again and replaces the
// helpers. Without one, the set-up from the constructor stays.
std::shared_ptr<FrameCls> FrameCls::create(std::shared_ptr<data::SQL_Connection> connection) {
  auto frame = std::make_shared<FrameCls>();
  if (connection) frame->init(std::move(connection));
  return frame;
}

// The Catalogue setting decides here, while init creates the SQL helpers by the Frames setting. If
// the two differ and the helpers do not exist, reading goes to the DBF tables.
bool FrameCls::dbfStorage() const {
  return config::storageFor(config::StoragePurpose::Catalogue) == config::StorageMode::Dbf ||
         !oST_ProdFrame || !oSelect;
}

// Can be called again at any time: old helpers are dropped first, so a switch away from SQL
// storage leaves none behind.
void FrameCls::init(std::shared_ptr<data::SQL_Connection> connection) {
  oConnection.reset();
  oSelect.reset();
  oST_ProdFrame.reset();
  if (config::storageFor(config::StoragePurpose::Frames) == config::StorageMode::Sql) {
    // A connection passed in takes precedence over the program's. If neither exists the SQL
    // helpers stay empty and dbfStorage answers true.
    oConnection = connection ? std::move(connection) : pub().oSQLConnection;
    if (oConnection) {
      oSelect = std::make_shared<data::SQL_Select>(oConnection);
      oST_ProdFrame = std::make_shared<data::SQL_Update>("sales_frame", oConnection);
    }
  }
  // Form and converter are created in both storage modes, since the DBF readers fill them too.
  oForm = Form_Header::create(oConnection);
  oTracerConvert = std::make_shared<tracer::VQ_TracerConvert>();
  // Comes last because it also clears the newly made form.
  clear();
}

// Every full read starts with this, so a failed read leaves empty fields instead of the previous
// frame's.
void FrameCls::clear() {
  for (std::string* s :
       {&cSupplier, &cFrameNo, &cFrameNoX, &cItemNo, &cReference, &cFrameCat, &cRecType, &cCategorie,
        &cFSupplier, &cModel, &cColor, &cFormCode, &cInfo, &cProdFile, &cCommercial, &cError})
    s->clear();
  nNomDbL = nPatLength = nPatHeight = 0;
  // Without a record fillFormSide has nothing to copy from, so the old frame cannot get into the
  // form.
  oFrameRec.reset();
  if (oForm) oForm->clear();
}

// The memo stores line breaks as "#"; "A#B" is handed on as two lines. PRODFILE is taken
// unchanged.
void FrameCls::takeInfo(const std::string& memo) {
  const config::Memofield info(memo);
  cInfo = platform::strTran(info.getString("INFO"), "#", "\r\n");
  cProdFile = info.getString("PRODFILE");
}

// ------------------------------------------------------------------ reading

bool FrameCls::read_Frame(const std::string& supplier, const std::string& frameNo, bool fallBack) {
  // Both readers clear the object and set oFrameRec; the fields are filled below in one place for
  // either store. fallBack has an effect just with DBF storage.
  const bool found =
      dbfStorage() ? read_DBF_Frame(supplier, frameNo, fallBack) : read_SQL_Frame(supplier, frameNo);
  if (!found || !oFrameRec) return false;
  const data::RecordObject& r = *oFrameRec;
  cSupplier = field(r, "SuppCode");
  cFrameNo = field(r, "FrameNo");
  cReference = field(r, "FReference");
  oForm->nDbl = number(r, "DBL");
  // Two columns with similar names: cFrameCat takes FType, while the FrameCat column goes to
  // cCategorie.
  cFrameCat = field(r, "FType");
  cFSupplier = field(r, "FSupplier");
  cModel = platform::allTrim(field(r, "ModelCode"));
  cColor = platform::allTrim(field(r, "ColorText"));
  // This column and the next two may be absent from a table; the fields then keep the empty values
  // from clear.
  if (r.has("FormCode")) cFormCode = platform::allTrim(field(r, "FormCode"));
  if (r.has("NomDBL")) nNomDbL = number(r, "NomDBL");
  if (r.has("FrameCat")) cCategorie = field(r, "FrameCat");
  takeInfo(field(r, "Info"));
  cCommercial = field(r, "Commercial");
  // Both calls also write the form's common values, such as tracer type and polish; they come from
  // the same record, so the second changes nothing there. Only the minimum drill thickness can
  // differ by side.
  fillFormSide("R");
  fillFormSide("L");
  return true;
}

// The key is the supplier followed by the frame number padded on the left: "1234" becomes 16
// blanks and the digits. The supplier is not padded, so it must come in the width the key expects.
bool FrameCls::read_DBF_Frame(const std::string& supplier, const std::string& frameNo, bool fallBack) {
  clear();
  data::DBF_Table* table = openTable("PRODFRAME");
  // A table that cannot be used gives false with cError empty, the same as a frame that is not
  // found.
  if (!table) return false;
  oFrameRec =
      table->fetchRecord(RecordValue(supplier + platform::padL(frameNo, kFrameNoWidth)), data::DbfOrder(1));
  // The second attempt uses order 3, with the number trimmed and padded on the right. It is
  // skipped after a read error, since another search would replace that error text.
  if (!oFrameRec && fallBack && table->cWalkError.empty())
    oFrameRec = table->fetchRecord(
        RecordValue(supplier + platform::padR(platform::allTrim(frameNo), kFrameNoWidth)), data::DbfOrder(3));
  // Taken after the last search, so it belongs to the attempt that decided the result.
  cError = table->cWalkError;
  return oFrameRec != nullptr;
}

bool FrameCls::read_SQL_Frame(const std::string& supplier, const std::string& frameNo) {
  clear();
  if (!oST_ProdFrame) return false;
  // The table's own key is the frame number alone; the supplier is a
  // condition beside it, both bound.
  oFrameRec =
      oST_ProdFrame->fetchRecord(data::SqlWhere::pairs({{"SuppCode", supplier}, {"FrameNo", frameNo}}));
  // Fills just oFrameRec; the public fields and the form are set by read_Frame.
  return oFrameRec != nullptr;
}

// Finds the frame through the item table. The item number is bound to the "?", so it never becomes
// part of the statement text.
SqlBound FrameCls::itemCondition(const std::string& itemNo) {
  return SqlBound("FrameNo IN (SELECT FrameNumb FROM sales_item WHERE ItemNumb = ?)", {RecordValue(itemNo)});
}

bool FrameCls::readfast_SQL_Item(const std::string& supplier, const std::string& itemNo,
                                 const std::string& shapeFrameNo) {
  // The frame number can stay empty because the condition takes its place.
  return readfast_SQL_Frame(supplier, {}, shapeFrameNo, itemCondition(itemNo));
}

bool FrameCls::readfast_SQL_Frame(const std::string& supplier, const std::string& frameNo,
                                  const std::string& shapeFrameNo, const SqlBound& condition) {
  clear();
  if (!oSelect) return false;
  // A condition replaces the frame number completely; the two are not combined. The number is
  // padded on the left to the stored width, so callers can pass it short.
  const SqlBound where = condition.empty()
                             ? SqlBound("FrameNo = ?", {RecordValue(platform::padL(frameNo, kFrameNoWidth))})
                             : condition;
  // Text and values of the condition must be passed together, as each "?" takes its value by
  // position.
  RecordRows rows =
      oSelect->fetchArray(std::string("SELECT ") + kFastColumns + " FROM sales_frame WHERE " + where.text(),
                          0, true, false, where.params());
  if (rows.empty()) return false;
  // A reference into rows: its shape cells change further down, so it must not be used there for
  // the frame's own shape.
  const RecordRow& row = rows.front();
  // The supplier is the caller's; the statement neither filters by it nor reads it back.
  cSupplier = supplier;
  cFrameNo = textOf(cell(row, kFrameNo));
  cFrameNoX = textOf(cell(row, kFrameNoX));
  cItemNo = textOf(cell(row, kItemNo));
  cReference = textOf(cell(row, kFReference));
  cFSupplier = textOf(cell(row, kFSupplier));
  cRecType = textOf(cell(row, kRecType));
  nPatLength = numberOf(cell(row, kPatLength));
  nPatHeight = numberOf(cell(row, kPatHeight));
  cModel = platform::allTrim(textOf(cell(row, kModelCode)));
  cColor = platform::allTrim(textOf(cell(row, kColorText)));
  takeInfo(textOf(cell(row, kInfo)));
  cCommercial = textOf(cell(row, kCommercial));

  // Lends the shape of another frame while number, model, material and drilling stay the frame's
  // own. If that frame is not found, the own shape remains.
  if (!shapeFrameNo.empty()) {
    const RecordRows shape =
        oSelect->fetchArray(std::string("SELECT ") + kShapeColumns + " FROM sales_frame WHERE FrameNo = ?", 0,
                            true, false, {RecordValue(platform::padL(shapeFrameNo, kFrameNoWidth))});
    // The nine shape columns land on positions 3 to 11: i = 0 replaces kTrcType and i = 8 kCircL.
    // The size test keeps the writes inside the row.
    if (!shape.empty() && rows.front().size() > kCircL)
      for (std::size_t i = 0; i < shape.front().size() && kTrcType + i <= kCircL; ++i)
        rows.front()[kTrcType + i] = shape.front()[i];
  }
  // Has to follow the replacement above, because it builds the form from whatever the row holds
  // now. Its result is not used: a frame without a shape still counts as found.
  fillFormfromArray(rows);
  return true;
}

// Anything but "R" means the left side. Without a record just the lForm flag is set, and the
// result is still true.
bool FrameCls::fillFormSide(std::string_view side) {
  oForm->lForm = true;
  const bool right = side == "R";
  Form_Side& s = right ? *oForm->oSideR : *oForm->oSideL;
  if (!oFrameRec) return true;
  const data::RecordObject& r = *oFrameRec;
  const std::string letter = right ? "R" : "L";

  oForm->cTracerTyp = tracerType(field(r, "TrcType"));
  // Horizontal size first, then vertical, in a new array for each call so that the sides do not
  // share one.
  s.aBox =
      std::make_shared<Array>(Array{Value(number(r, "HBox" + letter)), Value(number(r, "VBox" + letter))});
  s.nCirc = number(r, "Circ" + letter);
  // The table has a single correction value, so both sides get the same one.
  s.nCorr = number(r, "Corr1");
  oForm->cETyp = platform::allTrim(field(r, "ETyp"));
  oForm->cFTyp = platform::allTrim(field(r, "FTyp"));
  s.cBevP = field(r, "BevP");
  s.nBevM = number(r, "BevM");
  s.nGDepth = number(r, "GDepth");
  s.nGWidth = number(r, "GWidth");
  s.nFPinB = number(r, "FPinB");
  s.nPinB = number(r, "PinB");
  s.nFCrv = number(r, "FCrv");
  s.nFTilt = number(r, "FaceFormA");
  // Works for a text as well as a numeric column, since field turns the number 1 into "1".
  oForm->lPolish = field(r, "Polish") == "1";
  oForm->cTracerHex = platform::allTrim(field(r, "Form"));

  const std::string drill = platform::allTrim(field(r, "Drill"));
  if (!drill.empty()) {
    geometry::DrillList holes = geometry::DECODEDRILLHOLE(drill, letter, "VCA").list;
    // The form has one minimum thickness for both sides. read_Frame fills right and then left, so
    // the left side's first hole decides if it has any.
    if (!holes.empty()) oForm->nDrMinThk = holes.front().thickness;
    // A hole given by its start only ends where it starts.
    for (geometry::DrillHole& h : holes)
      if (h.endX == 0 && h.endY == 0) h.endX = h.startX, h.endY = h.startY;
    // Stored after the end points are completed, because the list is turned into a value here.
    s.aDrillhole = geometry::drillListValue(holes).array();
  }

  // Needs the type and the contour set above; the type was already brought to six characters by
  // tracerType.
  oTracerConvert->SetTracerString(Value(oForm->cTracerHex), oForm->cTracerTyp);
  Array shapeR, shapeL;
  // Convert fills both sides at once, and the one asked for is kept. An empty result means nothing
  // was converted, and the side's trace stays untouched. The copy keeps the form apart from the
  // arrays of the conversion.
  if (!oTracerConvert->Convert("ARR", "0", 360, shapeR, shapeL).empty())
    s.aTrc = copyArray(right ? shapeR : shapeL);
  return true;
}

// The counterpart of fillFormSide for a row of the fast read: it fills both sides in one go and
// takes the values by position. Rows beyond the first are ignored.
bool FrameCls::fillFormfromArray(const RecordRows& rows) {
  if (rows.empty()) return true;
  const RecordRow& row = rows.front();
  const std::string form = platform::allTrim(textOf(cell(row, kForm)));
  // Without a contour the form is left alone, with lForm unset, and this is not reported as a
  // failure.
  if (form.empty()) return true;
  oForm->lForm = true;
  oTracerConvert->SetTracerString(Value(textOf(cell(row, kForm))), textOf(cell(row, kTrcType)));
  oForm->cTracerTyp = textOf(cell(row, kTrcType));
  oForm->cTracerHex = textOf(cell(row, kForm));
  oForm->nDbl = numberOf(cell(row, kDbl));
  oForm->cETyp = textOf(cell(row, kETyp));
  oForm->cFTyp = textOf(cell(row, kFTyp));
  oForm->lPolish = textOf(cell(row, kPolish)) == "1";
  Form_Side& r = *oForm->oSideR;
  Form_Side& l = *oForm->oSideL;
  r.aBox =
      std::make_shared<Array>(Array{Value(numberOf(cell(row, kHBoxR))), Value(numberOf(cell(row, kVBoxR)))});
  r.nCirc = numberOf(cell(row, kCircR));
  l.aBox =
      std::make_shared<Array>(Array{Value(numberOf(cell(row, kHBoxL))), Value(numberOf(cell(row, kVBoxL)))});
  l.nCirc = numberOf(cell(row, kCircL));
  // These columns exist once per frame, so both sides receive the same values; box and
  // circumference above are stored per side.
  for (Form_Side* s : {&r, &l}) {
    s->nCorr = numberOf(cell(row, kCorr1));
    s->cBevP = textOf(cell(row, kBevP));
    s->nBevM = numberOf(cell(row, kBevM));
    s->nGDepth = numberOf(cell(row, kGDepth));
    s->nGWidth = numberOf(cell(row, kGWidth));
    s->nFPinB = numberOf(cell(row, kFPinB));
    s->nPinB = numberOf(cell(row, kPinB));
    s->nFCrv = numberOf(cell(row, kFCrv));
    s->nFTilt = numberOf(cell(row, kFaceFormA));
  }
  const std::string drill = textOf(cell(row, kDrill));
  if (!drill.empty()) {
    // "B" decodes both sides into a pair. If no pair results, an empty one is used, and both lists
    // are then replaced by empty ones.
    const geometry::DecodedDrill decoded = geometry::DECODEDRILLHOLE(drill, "B", "VCA");
    const geometry::DrillPair pair = decoded.pair.value_or(geometry::DrillPair{});
    r.aDrillhole = geometry::drillListValue(pair.right).array();
    l.aDrillhole = geometry::drillListValue(pair.left).array();
    // Here the first right hole gives the thickness; a drilling on the left alone leaves the
    // form's value as it was.
    if (!pair.right.empty()) oForm->nDrMinThk = pair.right.front().thickness;
  }
  return true;
}

// ---------------------------------------------------------------- packages

bool FrameCls::read_Frame_Combi(const std::string& supplier, const std::string& frameNo,
                                const std::string& lensCode) {
  // Tells whether the frame may be combined with the lens. The storage mode decides which check
  // answers.
  return dbfStorage() ? read_DBF_Frame_Combi(supplier, frameNo, lensCode)
                      : read_SQL_Frame_Combi(supplier, frameNo, lensCode);
}

bool FrameCls::read_DBF_Frame_Combi(const std::string& supplier, const std::string& frameNo,
                                    const std::string& lensCode) {
  // Just the error text is reset: the check runs beside a loaded frame and must not clear it.
  cError.clear();
  data::DBF_Table* table = openTable("PACKAGE");
  if (!table) return false;
  // Supplier, record type "F " (a frame package), lens, two empty
  // diameters, the supplier again as frame supplier, the frame number.
  const std::string key = platform::padR(supplier, 3) + "F " + platform::padR(lensCode, 6) + "    " +
                          platform::padR(supplier, 3) + platform::padL(frameNo, kFrameNoWidth);
  // Each part of the key is padded to its place: 3 + 2 + 6 + 4 + 3 + 20, or 38 characters. One
  // part of the wrong width would move all that follow. Existence is enough, so no record is read.
  const bool listed = table->seek(RecordValue(key), data::DbfOrder(1));
  cError = table->cWalkError;
  return listed;
}

// Answers true without a query, so with SQL storage read_Frame_Combi accepts every combination.
bool FrameCls::read_SQL_Frame_Combi(const std::string&, const std::string&, const std::string&) {
  return true;
}

// Fetches description and commercial text for a frame without clearing the object; on a miss, the
// fields keep their old values.
bool FrameCls::read_SQL_Frame_Product(const std::string& supplier, const std::string& frameNo,
                                      const std::string& listNo) {
  if (!oSelect) return false;
  SqlBound stmt("SELECT f.FrameNo, f.FSupplier, f.FReference, f.ModelCode, f.Commercial");
  // List number and record type stand in the join, not in the WHERE, so a frame without an entry
  // in the list is still found. Their values are bound before supplier and frame number, in the
  // order of the markers.
  if (!listNo.empty()) {
    stmt.sql(
            ", p.Descr FROM sales_frame f LEFT OUTER JOIN sales_productlist p ON p.SuppCode = f.SuppCode "
            "AND p.ModelCode = f.ModelCode AND p.ListNumb = ")
        .value(RecordValue(listNo))
        .sql(" AND p.RecType = ")
        .value(RecordValue("F"));
  } else {
    stmt.sql(" FROM sales_frame f");
  }
  stmt.sql(" WHERE f.SuppCode = ")
      .value(RecordValue(supplier))
      .sql(" AND f.FrameNo = ")
      .value(RecordValue(frameNo));
  const RecordRows rows = oSelect->fetchArray(stmt.text(), 0, true, false, stmt.params());
  if (rows.empty()) return false;
  const RecordRow& row = rows.front();
  // Column 5 exists just when a list number was given; otherwise cell yields an empty value. An
  // empty description falls back to the frame's reference in column 2.
  const std::string described = textOf(cell(row, 5));
  cDescr = described.empty() ? textOf(cell(row, 2)) : described;
  cCommercial = textOf(cell(row, 4));
  return true;
}

// The model is padded on the right to its width in order 5. Just oFrameRec is replaced; the other
// fields and the form still describe the earlier frame until one of the full readers runs.
std::string FrameCls::search_DBF_Frame(const std::string& supplier, const std::string& model) {
  cError.clear();
  data::DBF_Table* table = openTable("PRODFRAME");
  if (!table) return {};
  oFrameRec =
      table->fetchRecord(RecordValue(supplier + platform::padR(model, kModelWidth)), data::DbfOrder(5));
  cError = table->cWalkError;
  return oFrameRec ? field(*oFrameRec, "FrameNo") : std::string();
}

// ----------------------------------------------------------------- by name

namespace {

using FrameMethod = std::function<Value(FrameCls&, CallArgs&)>;

// Values of another type are not converted: a number passed as a frame number counts as empty
// text.
std::string textArg(const Value& v) { return v.isText() ? v.text() : std::string(); }
// A value that is not logical takes the fallback, so nothing is read as true by accident.
bool logicalArg(const Value& v, bool fallback) { return v.isLogical() ? v.logical() : fallback; }

// A condition by name: its text with "?" markers and the array of its values.
SqlBound conditionArg(const Value& text, const Value& params) {
  // A blank text gives an empty condition, which makes readfast_SQL_Frame search by frame number.
  // Values passed with a blank text are dropped.
  if (!text.isText() || platform::allTrim(text.text()).empty()) return {};
  std::vector<RecordValue> values;
  if (params.isArray())
    for (const Value& v : *params.array()) values.push_back(data::toRecordValue(v));
  return SqlBound(text.text(), std::move(values));
}

// Turns nested arrays back into rows. An element that is no array becomes an empty row, so the
// positions of the others stay the same.
data::RecordRows rowsArg(const Value& v) {
  data::RecordRows rows;
  if (!v.isArray()) return rows;
  for (const Value& r : *v.array()) {
    data::RecordRow row;
    if (r.isArray())
      for (const Value& c : *r.array()) row.push_back(data::toRecordValue(c));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

// Built once, on first use. For each method the braces give name and default of the parameters in
// the order in which the lambda indexes its arguments, so both must be changed together.
const platform::ClassInfo& FrameCls::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<FrameCls>("FrameCls")
          .factory([] { return std::static_pointer_cast<platform::Object>(std::make_shared<FrameCls>()); })
          .member("cSupplier", &FrameCls::cSupplier)
          .member("cFSupplier", &FrameCls::cFSupplier)
          .member("cFrameNo", &FrameCls::cFrameNo)
          .member("cFrameNoX", &FrameCls::cFrameNoX)
          .member("cItemNo", &FrameCls::cItemNo)
          .member("cReference", &FrameCls::cReference)
          .member("cModel", &FrameCls::cModel)
          .member("cColor", &FrameCls::cColor)
          .member("cFormCode", &FrameCls::cFormCode)
          .member("cFrameCat", &FrameCls::cFrameCat)
          .member("cRecType", &FrameCls::cRecType)
          .member("nNomDbL", &FrameCls::nNomDbL)
          .member("cCategorie", &FrameCls::cCategorie)
          .member("nPatLength", &FrameCls::nPatLength)
          .member("nPatHeight", &FrameCls::nPatHeight)
          .member("cDescr", &FrameCls::cDescr)
          .member("cInfo", &FrameCls::cInfo)
          .member("cProdFile", &FrameCls::cProdFile)
          .member("cCommercial", &FrameCls::cCommercial)
          .member("cError", &FrameCls::cError)
          .property("oFrameRec", [](const FrameCls& f) { return f.oFrameRec ? Value(f.oFrameRec) : Value(); })
          .property("oForm", [](const FrameCls& f) { return Value(f.oForm); })
          .property("oTracerConvert", [](const FrameCls& f) { return Value(f.oTracerConvert); })
          .method("init", FrameMethod([](FrameCls& f, CallArgs&) {
                    // A connection does not travel as a value: the program's is taken.
                    f.init();
                    // Handing back the object allows chained calls. shared_from_this needs an
                    // object held by a shared_ptr, which the factory and create both provide.
                    return Value(f.shared_from_this());
                  }),
                  {{"oConnection", Value()}})
          .method("clear", FrameMethod([](FrameCls& f, CallArgs&) {
                    f.clear();
                    return Value(f.shared_from_this());
                  }))
          .method("read_Frame", FrameMethod([](FrameCls& f, CallArgs& a) {
                    // The argument named lExtern is the fallBack switch of the C++ method; it
                    // turns on the second search for DBF storage.
                    return Value(f.read_Frame(textArg(a[0]), textArg(a[1]), logicalArg(a[2], false)));
                  }),
                  {{"cSupplier", ""}, {"cFrameNo", ""}, {"lExtern", false}})
          .method("read_DBF_Frame", FrameMethod([](FrameCls& f, CallArgs& a) {
                    return Value(f.read_DBF_Frame(textArg(a[0]), textArg(a[1]), logicalArg(a[2], false)));
                  }),
                  {{"cSupplier", ""}, {"cFrameNo", ""}, {"lExtern", false}})
          .method("read_SQL_Frame", FrameMethod([](FrameCls& f, CallArgs& a) {
                    return Value(f.read_SQL_Frame(textArg(a[0]), textArg(a[1])));
                  }),
                  {{"cSupplier", ""}, {"cFrameNo", ""}})
          .method("readfast_SQL_Frame", FrameMethod([](FrameCls& f, CallArgs& a) {
                    // The text and the value array together form one condition; both stay empty
                    // for a plain search by number.
                    return Value(f.readfast_SQL_Frame(textArg(a[0]), textArg(a[1]), textArg(a[2]),
                                                      conditionArg(a[3], a[4])));
                  }),
                  {{"cSupplier", ""},
                   {"cFrameNo", ""},
                   {"cShapeFrameNo", ""},
                   {"cWhere", ""},
                   {"aParams", Value()}})
          .method("readfast_SQL_Item", FrameMethod([](FrameCls& f, CallArgs& a) {
                    return Value(f.readfast_SQL_Item(textArg(a[0]), textArg(a[1]), textArg(a[2])));
                  }),
                  {{"cSupplier", ""}, {"cItemNo", ""}, {"cShapeFrameNo", ""}})
          .method("fillFormSide",
                  FrameMethod([](FrameCls& f, CallArgs& a) { return Value(f.fillFormSide(textArg(a[0]))); }),
                  {{"cSide", "R"}})
          .method("fillFormfromArray", FrameMethod([](FrameCls& f, CallArgs& a) {
                    // Goes through rowsArg, so an argument that is no array gives no rows, and the
                    // form stays unchanged.
                    return Value(f.fillFormfromArray(rowsArg(a[0])));
                  }),
                  {{"aRows", Value()}})
          .method("read_Frame_Combi", FrameMethod([](FrameCls& f, CallArgs& a) {
                    return Value(f.read_Frame_Combi(textArg(a[0]), textArg(a[1]), textArg(a[2])));
                  }),
                  {{"cSupplier", ""}, {"cFrameNo", ""}, {"cLensCode", ""}})
          .method("read_DBF_Frame_Combi", FrameMethod([](FrameCls& f, CallArgs& a) {
                    return Value(f.read_DBF_Frame_Combi(textArg(a[0]), textArg(a[1]), textArg(a[2])));
                  }),
                  {{"cSupplier", ""}, {"cFrameNo", ""}, {"cLensCode", ""}})
          .method("read_SQL_Frame_Combi", FrameMethod([](FrameCls& f, CallArgs& a) {
                    return Value(f.read_SQL_Frame_Combi(textArg(a[0]), textArg(a[1]), textArg(a[2])));
                  }),
                  {{"cSupplier", ""}, {"cFrameNo", ""}, {"cLensCode", ""}})
          .method("read_SQL_Frame_Product", FrameMethod([](FrameCls& f, CallArgs& a) {
                    return Value(f.read_SQL_Frame_Product(textArg(a[0]), textArg(a[1]), textArg(a[2])));
                  }),
                  {{"cSupplier", ""}, {"cFrameNo", ""}, {"cListNumb", ""}})
          .method("search_DBF_Frame", FrameMethod([](FrameCls& f, CallArgs& a) {
                    return Value(f.search_DBF_Frame(textArg(a[0]), textArg(a[1])));
                  }),
                  {{"cSupplier", ""}, {"cModel", ""}})
          .method("fillFrame2Order", FrameMethod([](FrameCls& f, CallArgs& a) {
                    // Anything that is no object is passed as a null pointer. Both switches count
                    // as true when left out or when given as another type.
                    return Value(f.fillFrame2Order(a[0].isObject() ? a[0].object() : nullptr,
                                                   logicalArg(a[1], true), logicalArg(a[2], true)));
                  }),
                  {{"oOrder", Value()}, {"lFrame", true}, {"lPolish", true}})
          .method("fillShape2Order", FrameMethod([](FrameCls& f, CallArgs& a) {
                    return Value(f.fillShape2Order(a[0].isObject() ? a[0].object() : nullptr));
                  }),
                  {{"oOrder", Value()}})
          .method("fillVCA", FrameMethod([](FrameCls& f, CallArgs& a) {
                    // Kept in a variable because a null result must become an empty value instead
                    // of a value holding a null object.
                    platform::ObjectPtr vca =
                        f.fillVCA(a[0].isObject() ? a[0].object() : nullptr, textArg(a[1]));
                    return vca ? Value(vca) : Value();
                  }),
                  {{"oVCA", Value()}, {"cMode", ""}})
          .build();
  return info;
}

}  // namespace orv::shape::records

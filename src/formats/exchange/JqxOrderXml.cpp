/*
 * Turns one XML order file of the order manager into an Order_Header. The read starts from a
 * cleared order, takes the header fields, then each ordered side, then the frame block and last
 * the tracer block. That order carries meaning: the tracer mostly fills what the frame left at
 * zero, and cRecType is overwritten step by step, so the last block that applies decides it. The
 * form's sides are completed at the end because they copy distances from the order sides. A
 * catalogue frame that is not found is no error, but a look-up the index could not answer makes
 * the whole read fail.
 */
#include "formats/exchange/JqxOrderXml.h"

#include <cmath>
#include <filesystem>

#include "config/CipherKey.h"
#include "data/dbf/DBF_Table.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/Text2Xml.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/records/FrameCls.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "tables/DbfTables.h"
#include "util/XmlTree.h"

namespace orv::formats::exchange {

using platform::Value;

namespace {

// The component list holds 20 entries.
constexpr int kCodeEntries = 20;

// Null passes through, so look-ups can be nested: with no "color" element, child(lens, "color") is
// null and the "code" asked of it is simply absent.
const Value* child(const Value* node, std::string_view name) {
  return node ? util::xmlChild(*node, name) : nullptr;
}

// An absent element gives no value while an empty one can give an empty string; the sphere of a
// side depends on that difference.
std::optional<std::string> text(const Value* node, std::string_view name) {
  return util::xmlLeafText(child(node, name));
}

// Empty only when the element has no text value at all. An element that is there always yields a
// number, so callers overwrite their field with it, whatever its text.
std::optional<double> number(const Value* node, std::string_view name) {
  const auto t = text(node, name);
  if (!t) return std::nullopt;
  return platform::leadingNumber(*t);
}

// Rounded to a whole number and filled with zeros: 5 becomes "005", 89.6 becomes "090".
std::string threeDigits(double n) { return platform::padL(std::to_string(std::llround(n)), 3, '0'); }

// count is the number of entries in use, the lens at index 0 included: with count 1 the new entry
// goes to index 1 and count becomes 2. An entry is {code, type, code}. With 20 entries in use, or
// without a list, the code is dropped and count stays as it is.
void append(order::Order_Side& side, int& count, const std::string& code, const char* type) {
  if (count >= kCodeEntries || !side.aCode) return;
  ++count;
  if (side.aCode->size() < static_cast<size_t>(count)) side.aCode->resize(static_cast<size_t>(count));
  (*side.aCode)[static_cast<size_t>(count - 1)] =
      Value(std::make_shared<platform::Array>(platform::Array{Value(code), Value(type), Value(code)}));
}

}  // namespace

void CHECKOPTION(order::Order_Side& side, const std::string& code, int& count) {
  // The curve is held in two places, which must agree; the individual side may be absent.
  const auto baseCurve = [&](double curve) {
    if (side.oIndividSide) side.oIndividSide->nBaseCur = curve;
    side.nBasCurv = curve;
  };
  if (code == "102") {
    append(side, count, code, "20");
    side.lCTO = true;
  } else if (code == "103") {
    baseCurve(3);
  } else if (code == "105") {
    baseCurve(5);
  } else if (code == "106") {
    baseCurve(6);
  } else if (code == "108") {
    baseCurve(8);
  } else {
    append(side, count, code, "??");
  }
}

// Any of the nodes may be null, and its block is then skipped. The frame block must run before the
// tracer block, whose values are taken only where a field is still 0. The result is always true.
bool JQX_GETORDERXMLSIDE(order::Order_Header&, order::Order_Side& side, const Value* lens,
                         const Value* refraction, const Value* frame, const Value* tracer,
                         const Value* individual) {
  const std::string sideName = side.cRL == "R" ? "right" : "left";
  const std::string letter = side.cRL;
  // Index 0 belongs to the lens even when the file gives no lens code, so components start at
  // index 1.
  int count = 1;
  if (lens) {
    if (const auto code = text(lens, "code"); code && side.aCode && !side.aCode->empty()) {
      const std::string c = platform::allTrim(*code);
      (*side.aCode)[0] =
          Value(std::make_shared<platform::Array>(platform::Array{Value(c), Value("01"), Value(c)}));
    }
    for (const auto& [name, type] : {std::pair{"color", "02"}, std::pair{"coating", "03"}})
      if (const auto code = text(child(lens, name), "code"))
        append(side, count, platform::allTrim(*code), type);
    for (const char* name : {"options1", "options2"})
      if (const auto code = text(child(lens, name), "code"))
        CHECKOPTION(side, platform::allTrim(*code), count);
  }
  if (const Value* r = child(refraction, sideName)) {
    if (const auto sphere = text(r, "sphere")) {
      side.nSphere = platform::leadingNumber(*sphere);
      // An empty sphere element means that no sphere was given, which nSphere alone could not tell
      // from a sphere of 0.
      if (sphere->empty()) side.lSphere = false;
    }
    if (const Value* cyl = child(r, "cylinder")) {
      if (const auto n = number(cyl, "power")) side.nCylinder = *n;
      if (const auto n = number(cyl, "axis")) side.cAxis = threeDigits(*n);
    }
    if (const auto n = number(r, "addition")) side.nAddition = *n;
    if (const auto n = number(r, "prism")) side.nPrism1 = *n;
    if (const auto n = number(r, "base")) side.cBase1 = threeDigits(*n);
  }
  // The diameter element alone makes the side round ("R"), even without values for this side. An
  // elliptic one becomes "O" with nDM3 ten below nDM1: 70 gives 60.
  if (const Value* diameter = child(lens, "diameter")) {
    side.cForm = "R";
    if (const Value* d = child(diameter, sideName)) {
      if (const auto n = number(d, "value1")) side.nDM1 = *n;
      if (const auto n = number(d, "value2")) side.nDM2 = *n;
      if (text(d, "elliptic") == std::optional<std::string>("1")) {
        side.cForm = "O";
        side.nDM3 = side.nDM1 - 10;
      }
    }
  }
  if (frame) {
    // The side's letter leads in the frame block ("RPD", "LHoehe") but ends the name in the tracer
    // block ("PdRR", "HoeheL").
    if (const auto n = number(frame, letter + "PD")) side.nPD = *n;
    if (const auto n = number(frame, letter + "Hoehe")) side.nDH = *n;
    if (const auto n = number(frame, "BorderThickness")) side.nMinEdg = *n;
    // Second choice: used only while "BorderThickness" has left the edge at 0.
    if (const auto n = number(frame, "Mindestranddicke"); n && side.nMinEdg == 0) side.nMinEdg = *n;
    // UseMDO requires component 102 exactly as option 102 does. The options may have listed it
    // already, so the entries in use are searched first and it is not added twice.
    if (number(frame, "UseMDO") == std::optional<double>(1)) {
      side.lCTO = true;
      bool has102 = false;
      // count starts at 1 even for an empty list, hence the second bound on the list's real size.
      for (int i = 0; i < count && side.aCode && i < static_cast<int>(side.aCode->size()); ++i) {
        const Value& e = (*side.aCode)[static_cast<size_t>(i)];
        if (e.isArray() && !e.array()->empty() && (*e.array())[0].text() == "102") {
          has102 = true;
          break;
        }
      }
      if (!has102) append(side, count, "102", "20");
    }
  }
  if (tracer) {
    if (const auto n = number(tracer, "PdR" + letter); n && side.nPD == 0) side.nPD = *n;
    if (const auto n = number(tracer, "Hoehe" + letter); n && side.nDH == 0) side.nDH = *n;
    if (const auto n = number(tracer, "Mindestranddicke"); n && side.nMinEdg == 0) side.nMinEdg = *n;
  }
  if (individual && side.oIndividSide) {
    individual::Individual_Side& ind = *side.oIndividSide;
    // Stored as a tenth of the file's value: 400 becomes 40.
    if (const auto n = number(individual, "ReadDistance")) ind.nObjectDist = *n / 10;
    if (const auto n = number(individual, "HSA")) ind.nCVD = *n;
    // The flag goes with the value, so that a given 0 differs from no value; "Inklin" is handled
    // the same way.
    if (const auto n = number(individual, "FSW")) {
      ind.nFaceForm = *n;
      ind.lFaceForm = true;
    }
    if (const auto n = number(individual, "Inklin")) {
      ind.nPanto = *n;
      ind.lPanto = true;
    }
  }
  return true;
}

namespace {

constexpr const char* kSecondOrder = "SecondOrder";

struct FrameType {
  const char *code, *eTyp, *fTyp;
};
// "FassungsTyp" to the edge and frame type of the order shape.
constexpr FrameType kFrameTypes[] = {{"1", "1", "2"}, {"2", "1", "1"}, {"3", "3", "3"}, {"4", "2", "3"}};

std::string fieldText(const data::RecordPtr& r, std::string_view name) {
  const data::RecordValue& v = r->get(name);
  return v.isText() ? v.text() : std::string();
}

// Box widths, heights and circumferences of both sides from a shape-value table.
void takeBoxes(shape::records::Form_Header& form, const platform::Array& table) {
  // Entry 0 of the table holds the widths, 1 the heights, 2 the circumferences, each with the
  // right side at 0 and the left at 1. Whatever the table lacks counts as 0.
  const auto pair = [&](size_t entry, size_t side) {
    if (table.size() <= entry || !table[entry].isArray() || table[entry].array()->size() <= side) return 0.0;
    return (*table[entry].array())[side].number();
  };
  for (size_t side = 0; side < 2; ++side) {
    auto& s = side == 0 ? form.oSideR : form.oSideL;
    if (!s) continue;
    s->aBox = std::make_shared<platform::Array>(platform::Array{Value(pair(0, side)), Value(pair(1, side))});
    s->nCirc = pair(2, side);
  }
}

// "YYYYMMDDhhmm" as a date and "hh:mm:00".
void dateTime(const std::string& t, platform::Date& date, std::string& time) {
  // "202403151430" gives the date 20240315 and the time "14:30:00". The length checks matter
  // because substr throws when its start lies beyond the end of a short text.
  date = platform::Date::fromDtos(t.substr(0, 8));
  time = (t.size() > 8 ? t.substr(8, 2) : "") + ":" + (t.size() > 10 ? t.substr(10, 2) : "") + ":00";
}

// Two digits make a byte, so an odd length is refused. The cast to unsigned char is needed because
// isxdigit is undefined for negative char values.
bool isHex(const std::string& t) {
  if (t.size() % 2) return false;
  for (char c : t)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

// False only when a look-up or the frame's read reported an error, with the reason in
// frame.cError; a frame that is not found, or a catalogue that cannot be opened, gives true. The
// search goes by code, then by extension, then through all records. cRecType is "S" in every case.
bool JQX_GETFRAMEJXO(order::Order_Header& order, shape::records::FrameCls& frame, const std::string& code,
                     const std::string& extension) {
  order.cRecType = "S";
  data::DBF_Table* table = tables::dbfTable("PRODFRAME");
  if (!table || !tables::dbfTableOpen("PRODFRAME")) return true;
  // A frame that read_Frame does not find without an error is still passed on to the order; only a
  // reported error stops the import.
  const auto take = [&](const data::RecordPtr& r) {
    order.cShapeId = fieldText(r, "framenox");
    if (!frame.read_Frame("WUF", fieldText(r, "frameno")) && !frame.cError.empty()) return false;
    frame.fillFrame2Order(order.shared_from_this());
    return true;
  };
  // A look-up the index could not answer is no frame that is not there.
  const auto unread = [&] {
    // Asked after each index look-up that returned nothing usable, before the missing record is
    // taken as "not in the catalogue".
    if (table->cWalkError.empty()) return false;
    frame.cError = table->cWalkError;
    return true;
  };
  bool found = false;
  const data::RecordPtr first = table->fetchRecord(data::RecordValue("WUF" + code), data::DbfOrder(4));
  if (unread()) return false;
  if (first) {
    const std::string firstNo = fieldText(first, "frameno");
    // Provisional values: they remain when neither the extension's record nor the scan below finds
    // a better match.
    order.cFrameNo = firstNo;
    order.cShapeId = extension;
    if (platform::allTrim(fieldText(first, "itemno")) == extension) {
      found = true;
      if (!take(first)) return false;
    } else if (const data::RecordPtr ext =
                   table->fetchRecord(data::RecordValue("WUF" + extension), data::DbfOrder(3))) {
      found = true;
      if (!take(ext)) return false;
      // The order keeps the frame number found by code, whatever filling it from the extension's
      // frame has put there; only the shape comes from the extension.
      order.cFrameNo = firstNo;
    } else if (unread()) {
      return false;
    }
  }
  if (found) return true;
  // Last resort without an index: the first record whose model text equals the code and whose
  // framenox equals the extension, both trimmed. Such a match is marked "RE" in cReplace. Record
  // numbers start at 1.
  const long records = table->countRecords();
  for (long n = 1; n <= records; ++n) {
    const data::RecordPtr r = table->fetchRecord(n);
    if (!r || platform::allTrim(fieldText(r, "modeltext")) != code ||
        platform::allTrim(fieldText(r, "framenox")) != extension)
      continue;
    order.cFrameNo = fieldText(r, "frameno");
    order.cReplace = "RE";
    return take(r);
  }
  return true;
}

// error is set only when the frame look-up failed. For an unreadable or malformed file the reason
// goes to the runtime log and error stays untouched, so the caller needs words of its own.
bool JQX_GETORDERXML(const std::string& folder, const std::string& name, order::Order_Header& order,
                     std::string* error) {
  order.clear();
  order.cRecType = "N";
  order.cSupplier = "WUF";
  const std::filesystem::path file = platform::hostPath(folder + name);
  platform::PlainRead read = platform::readPlainFile(file);
  std::string bytes = std::move(read.bytes).value_or(std::string());
  // The order manager names one block "2ndOrder", which no XML name may be:
  // exactly that tag is renamed before the document is read.
  for (const char* tag : {"<2ndOrder", "</2ndOrder"})
    for (size_t at = bytes.find(tag); at != std::string::npos; at = bytes.find(tag, at + 1))
      bytes.replace(at, std::string_view(tag).size(), std::string(tag[1] == '/' ? "</" : "<") + kSecondOrder);
  const util::XmlTree tree = util::readXmlTree(bytes, util::xmlTextLimit());
  // A failed read was parsed as an empty text, so this test comes before the one on the tree;
  // otherwise the log would blame the file's content.
  if (read.found.error != 0) {
    platform::runtimeLog("Order file " + name + " could not be read");
    return false;
  }
  if (!tree.ok || tree.nodes.empty()) {
    platform::runtimeLog("Order file " + name + " refused: " + tree.error);
    return false;
  }
  const Value& root = tree.nodes[0];
  // Paths below the root "JexaOrder".
  const auto at = [&](std::initializer_list<std::string_view> path) {
    const Value* node = &root;
    for (std::string_view step : path)
      if (node) node = util::xmlChild(*node, step);
    return util::xmlLeafText(node);
  };
  if (const auto id = at({"order-id"})) {
    // The id is kept twice: importOrderManagerFiles may clear cOrdNumb to have the order
    // renumbered, while cOrdNumbX keeps the manager's id for recognising a file imported before.
    const std::string n = std::to_string(std::llround(platform::leadingNumber(*id)));
    order.cOrdNumb = platform::padL(n, 10);
    order.cOrdNumbX = platform::padL(n, 20);
  }
  if (const auto ref = at({"orderdetails", "kommision"}))
    order.cReference = platform::allTrim(platform::XML2TEXT(*ref, true).substr(0, 30));
  if (const auto t = at({"orderdetails", "ErstelltAm"})) dateTime(*t, order.dEntryDate, order.cEntryTime);
  if (const auto t = at({"orderdetails", "BestelltAm"})) dateTime(*t, order.dSendDate, order.cSendTime);
  if (at({kSecondOrder, "UseSecondOrder"}) == std::optional<std::string>("1")) {
    if (const auto t = at({kSecondOrder, "SecondOrderType"})) order.cRemarkKey = platform::allTrim(*t);
    if (const auto t = at({kSecondOrder, "OldLSNr"})) order.cRemark = platform::allTrim(*t);
  }
  const Value* lens = util::xmlChild(root, "lens");
  const Value* refraction = util::xmlChild(root, "refraction");
  const Value* frame = util::xmlChild(root, "frame");
  const Value* tracer = util::xmlChild(root, "tracer");
  const Value* individual = util::xmlChild(root, "individual");
  // Without a lens element neither side is ordered, and no side data is read.
  const std::string sides = lens ? platform::upper(util::xmlAttribute(*lens, "side")) : std::string();
  order.oSideR->lOrder = sides == "BOTH" || sides == "RIGHT";
  order.oSideL->lOrder = sides == "BOTH" || sides == "LEFT";
  for (const auto& side : {order.oSideR, order.oSideL})
    if (side->lOrder) JQX_GETORDERXMLSIDE(order, *side, lens, refraction, frame, tracer, individual);

  shape::records::Form_Header& form = *order.oForm;
  shape::tracer::VQ_TracerConvert convert;
  auto frameObject = shape::records::FrameCls::create();
  platform::Array right, left;
  if (frame) {
    if (const auto t = text(frame, "Poliert")) form.lPolish = *t == "1";
    if (const auto n = number(frame, "AZG")) form.nDbl = *n;
    if (const auto f = text(frame, "Form")) {
      // The record number follows the first five characters of "Form": five characters and then
      // "123" give record 123. A shorter text gives 0, which means no catalogue shape.
      const long position = f->size() > 5 ? std::lround(platform::leadingNumber(f->substr(5))) : 0;
      const double width = number(frame, "Scheibenlaenge").value_or(0);
      const double height = number(frame, "Scheibenhoehe").value_or(0);
      data::DBF_Table* table = tables::dbfTable("PRODFRAME");
      // 0 records when the table is missing or cannot be opened. Every position is then refused
      // below, so table is not used while null.
      const long records = table && tables::dbfTableOpen("PRODFRAME") ? table->countRecords() : 0;
      if (position > records) {
        platform::runtimeLog("Order file " + name + ": catalogue shape " + std::to_string(position) +
                             " refused, the catalogue has " + std::to_string(records) + " records");
      } else if (position > 0) {
        form.lForm = true;
        const data::RecordPtr rec = table->fetchRecord(position);
        if (rec && width > 0 && height > 0) {
          // The catalogue shape is converted to points, stretched to the ordered width and height
          // and handed back to the converter as the right side. The boxes and the "TBL" text after
          // it are therefore those of the scaled shape.
          convert.SetTracerString(Value(fieldText(rec, "form")),
                                  platform::allTrim(fieldText(rec, "trctype")));
          convert.Convert("ARR", "0", 128, right, left);
          if (auto shape = shape::geometry::shapeFrom(Value(std::make_shared<platform::Array>(right)))) {
            shape::geometry::SCALESHAPE(*shape, "X0", width);
            shape::geometry::SCALESHAPE(*shape, "Y0", height);
            convert.SetTracerString(shape::geometry::shapeValue(*shape), "ARR", std::string("R"));
          }
          platform::Array none1, none2;
          takeBoxes(form, convert.Convert("ARR", "0", 128, none1, none2));
          form.cTracerTyp = "TBLNAT";
          const platform::Array tbl = convert.Convert("TBL", "", 0, none1, none2);
          form.cTracerHex = tbl.empty() ? std::string() : tbl[0].text();
          // The shape is named by the catalogue position that chose it.
          order.cShapeId = platform::allTrim(*f);
          order.cRecType = "F";
          order.cFrameCat = "FC";
        }
      }
    }
    // A complete pair of glasses replaces the record type and shape set from "Form" above. Both a
    // code and an "EDI" element are needed for the look-up.
    if (text(frame, "Komplettbrille") == std::optional<std::string>("1")) {
      const std::string code = platform::allTrim(text(frame, "code").value_or(""));
      if (const auto edi = text(frame, "EDI");
          edi && !code.empty() && !JQX_GETFRAMEJXO(order, *frameObject, code, platform::allTrim(*edi))) {
        platform::runtimeLog("Order file " + name + ": its frame could not be read: " + frameObject->cError);
        if (error) *error = frameObject->cError;
        // The order is half filled by now; it is emptied so that nothing of it can be stored by
        // mistake.
        order.clear();
        return false;
      }
    }
  }
  if (tracer) {
    if (const auto n = number(tracer, "AZG"); n && form.nDbl == 0) form.nDbl = *n;
    if (const auto t = text(tracer, "Poliert"); t && !form.lPolish) form.lPolish = *t == "1";
    // Valid trace data takes the place of the catalogue shape's tracer type and text. Refused data
    // is only logged, and the order is read on without it.
    if (const auto hex = text(tracer, "TracerdataNidek")) {
      if (!isHex(*hex)) {
        platform::runtimeLog("Order file " + name + ": Nidek tracer data refused (not hexadecimal bytes)");
      } else {
        form.cTracerTyp = "NDKNAT";
        form.cTracerHex = *hex;
        form.lForm = true;
        convert.SetTracerString(Value(*hex), "NDKNAT");
        const platform::Array table = convert.Convert("ARR", "0", 360, right, left);
        // Only a conversion that yields a table changes the boxes and the record type; the raw
        // data stays in the form either way.
        if (!table.empty()) {
          order.cRecType = "F";
          takeBoxes(form, table);
        }
      }
    }
    // A code outside the table leaves both types as they were; "4", for example, gives edge type
    // "2" and frame type "3".
    if (const auto t = text(tracer, "FassungsTyp"))
      for (const FrameType& ft : kFrameTypes)
        if (platform::allTrim(*t) == ft.code) {
          form.cETyp = ft.eTyp;
          form.cFTyp = ft.fTyp;
        }
    // Comes last so that "E" wins over the "F" or "S" set by the blocks before.
    if (const auto t = text(tracer, "Fertigrandung"); t && platform::allTrim(*t) == "1") order.cRecType = "E";
  }
  // CalcDecentration is called once distance, height, boxes and nDbl have their final values, so
  // this loop has to stay behind the frame and tracer blocks.
  if (form.lForm)
    for (bool r : {true, false}) {
      auto& formSide = r ? form.oSideR : form.oSideL;
      const auto& side = r ? order.oSideR : order.oSideL;
      if (!formSide) continue;
      formSide->nPD = side->nPD;
      formSide->nHeight = side->nDH;
      formSide->CalcDecentration();
    }
  return true;
}

void registerJqxOrderXmlFunctions(platform::FunctionRegistry& r) {
  // nCount is passed by reference: it is copied to an int for the call and written back. When
  // oSide is no Order_Side, nothing happens and nCount keeps its value.
  r.bind("CHECKOPTION",
         [](const Value& side, const std::string& code, Value& count) {
           auto s = std::dynamic_pointer_cast<order::Order_Side>(side.object());
           if (!s) return;
           int n = static_cast<int>(count.number());
           CHECKOPTION(*s, code, n);
           count = Value(n);
         },
         {"oSide", "cOption", "nCount"});
  r.bind("JQX_GETORDERXMLSIDE",
         [](const Value& order, const Value& side, const Value& lens, const Value& refraction,
            const Value& frame, const Value& tracer, const Value& individual) {
           auto o = std::dynamic_pointer_cast<order::Order_Header>(order.object());
           auto s = std::dynamic_pointer_cast<order::Order_Side>(side.object());
           // A value that is no array stands for a missing element and becomes null, which the
           // side's reader skips.
           const auto node = [](const Value& v) { return v.isArray() ? &v : nullptr; };
           return o && s ? JQX_GETORDERXMLSIDE(*o, *s, node(lens), node(refraction), node(frame),
                                               node(tracer), node(individual))
                         : true;
         },
         {"oOrder", "oSide", "oLens", "oRefraction", "oFrame", "oTracer", "oIndividual"});
}

}  // namespace orv::formats::exchange

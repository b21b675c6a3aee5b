// The ordLst XML: header, end customer, shape file and fitting data of the
// "ord" element, then every "ordp" item with its catalogue lookup.
#include <cerrno>
#include <filesystem>

#include "catalogue/ProductInfo.h"
#include "config/CipherKey.h"
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/SupplierCodes.h"
#include "config/TIniFile.h"
#include "formats/xiq/XiqOrder.h"
#include "formats/xiq/XiqXml.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Date.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "util/Arrays.h"

namespace orv::formats::xiq {

using order::Order_Header;
using order::Order_Side;
using platform::allTrim;
using platform::Value;

namespace {

// yyyy-mm-dd, any single characters between the parts; the empty date
// for anything else.
platform::Date isoDate(const std::string& value) {
  // Anything after the tenth character is ignored, so a time behind the date does no harm. The
  // digit checks come before std::stoi, which would throw on a part without digits.
  if (value.size() < 10) return {};
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (value[i] < '0' || value[i] > '9') return {};
  const int y = std::stoi(value.substr(0, 4)), m = std::stoi(value.substr(5, 2)),
            d = std::stoi(value.substr(8, 2));
  const platform::Date date = platform::Date::fromYmd(y, m, d);
  // Comparing the parts with what was asked for turns a day that does not exist, such as 30
  // February, into the empty date.
  return date.year() == y && date.month() == m && date.day() == d ? date : platform::Date{};
}

// Attributes are taken in document order, so when both CUSKEY and ECUSKEY are present the later
// one gives the customer number. An attribute that is absent leaves its field unchanged.
void readHeader(Order_Header& o, const Value* ord) {
  const config::Edition edition = config::edition();
  const config::Settings ini = config::lensSettings();
  const bool statusNew = ini.logical("CONFIGURATION", "STATUSNEW", false);
  for (const Attribute& a : attributes(ord)) {
    const std::string v = withoutQuotes(a.value);
    if (a.name == "EID") {
      o.cOrdNumbH = platform::padL(v, 20);
      // The outside number is filled too when either the edition or the STATUSNEW setting asks for
      // it.
      if (edition.statusByOutsideNumber() || statusNew) o.cOrdNumbX = o.cOrdNumbH;
    } else if (a.name == "CUSKEY" || a.name == "ECUSKEY") {
      o.cCustNumb = platform::padL(v, 10);
    } else if (a.name == "REF1") {
      o.cReference = v;
    } else if (a.name == "REM1") {
      o.cRemark = v;
    } else if (a.name == "CUSTERM") {
      o.dReqDelv = isoDate(allTrim(v));
    }
  }
}

// Only the attributes present are written; the other consumer fields keep their values.
void readPatient(Order_Header& o, const Value* pat) {
  for (const Attribute& a : attributes(pat)) {
    const std::string v = withoutQuotes(a.value);
    const std::string& k = a.name;
    if (k == "NAME")
      o.cConsumerName = v;
    else if (k == "NAME2")
      o.cConsumerForeName = v;
    else if (k == "BIRTH")
      o.dConsumerBirthday = platform::textToDate(v);
    else if (k == "STREET")
      o.cConsumerStreet = v;
    else if (k == "POSTC")
      o.cConsumerZIPCode = v;
    else if (k == "CITY")
      o.cConsumerCity = v;
    else if (k == "LANG")
      o.cConsumerLang = v;
    else if (k == "TEL")
      o.cConsumerPhone = v;
    else if (k == "SEX")
      o.cConsumerTitle = v;
    else if (k == "MAIL")
      o.cConsumerMail = v;
  }
}

// Only a bare name is looked for, inside the shape folder.
bool bareName(const std::string& name) {
  // Separators and colons are refused because the name is joined straight onto the folder text and
  // could otherwise lead to another folder or drive.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
         platform::isPlainFileName(name);
}

// Gives the file's bytes, or nothing after logging why. The caller treats each failure alike, as
// an order without a shape.
std::optional<std::string> readShapeFile(std::string_view folder, const std::string& name) {
  if (!bareName(name)) {
    log("shape file name refused (no bare file name): " + name);
    return std::nullopt;
  }
  // No separator is put between the two, so the folder text must end with one.
  const std::filesystem::path file = platform::hostPath(std::string(folder) + name);
  platform::PlainRead read = platform::readPlainFile(file, kShapeFileLimit);
  // Tested before the missing bytes, so that an oversized file is not logged as not found.
  if (read.found.error == EFBIG) {
    log("shape file not read (larger than " + std::to_string(kShapeFileLimit) + " bytes): " + name);
    return std::nullopt;
  }
  if (!read.bytes) {
    log("shape file not found: " + name);
    return std::nullopt;
  }
  return std::move(read.bytes);
}

// Rows 0 to 2 are box width, box height and circumference with one column a side; row 3 holds the
// distance between the lenses in column 0. What is missing reads as 0.
double trcData(const shape::tracer::VQ_TracerConvert& c, std::size_t row, std::size_t column) {
  if (!c.aTrcData || c.aTrcData->size() <= row || !(*c.aTrcData)[row].isArray()) return 0.0;
  const auto& pair = *(*c.aTrcData)[row].array();
  return pair.size() > column ? pair[column].number() : 0.0;
}

// Fills the form from the named shape file. Without a name, a readable file or any content it
// returns before touching the form, so form.lForm keeps its value.
void readShape(Order_Header& o, const Value* file, std::string_view folder) {
  std::optional<std::string> name;
  for (const Attribute& a : attributes(file))
    if (a.name == "NAME") name = withoutQuotes(a.value);
  if (!name) return;
  const auto content = readShapeFile(folder, *name);
  if (!content || content->empty()) return;
  shape::tracer::VQ_TracerConvert converter;
  converter.SetTracerString(Value(*content));
  auto& form = *o.oForm;
  form.lForm = true;
  const Value held = converter.GetTracerString();
  form.cTracerHex = held.isText() ? held.text() : std::string();
  form.cTracerTyp = converter.GetTracerTyp();
  form.nDbl = trcData(converter, 3, 0);
  std::string bytes;
  // The drill holes are decoded from bytes. Content that is hexadecimal text is converted first,
  // so "4F4B" becomes the two bytes 4F and 4B; anything else is used as it stands.
  if (!config::hexToBytes(allTrim(*content), bytes)) bytes = *content;
  // Replaces the drill lists of both sides rather than adding to them.
  form.oSideR->aDrillhole =
      shape::geometry::drillListValue(shape::geometry::DECODEDRILLHOLE(bytes, "R").list).array();
  form.oSideL->aDrillhole =
      shape::geometry::drillListValue(shape::geometry::DECODEDRILLHOLE(bytes, "L").list).array();
  for (std::size_t column : {0u, 1u}) {
    auto& side = column == 0 ? *form.oSideR : *form.oSideL;
    // Each side gets an array of its own, in place of any box it had.
    side.aBox = std::make_shared<platform::Array>(
        platform::Array{Value(trcData(converter, 0, column)), Value(trcData(converter, 1, column))});
    side.nCirc = trcData(converter, 2, column);
  }
}

void individualZuw(Order_Header& o) {
  if (o.oIndividual) o.oIndividual->cType = "ZUW";
}

// Lists the individual sides that exist, right first, and is empty without individual data. The
// pointers do not own the sides, so they are for use only while the order holds them.
std::vector<individual::Individual_Side*> individualSides(Order_Header& o) {
  std::vector<individual::Individual_Side*> out;
  if (o.oIndividual)
    for (const auto& s : {o.oIndividual->oSideR, o.oIndividual->oSideL})
      if (s) out.push_back(s.get());
  return out;
}

// These values describe the frame and its wear, so each goes to both sides. It runs after
// readShape, so a DISTBLE here wins over the distance from the shape file.
void readFitting(Order_Header& o, const Value* glasing) {
  for (const Attribute& a : attributes(glasing)) {
    const std::string& k = a.name;
    if (k == "DISTBLE") {
      o.oForm->nDbl = number(withoutQuotes(a.value));
    } else if (k == "PANTOANG" || k == "FRBOWANG" || k == "NOBJDIST" || k == "PROGLEN") {
      const double n = number(withoutQuotes(a.value));
      // Any of these four values turns the order's individual type into "ZUW", even when the
      // number is 0.
      individualZuw(o);
      for (auto* s : individualSides(o)) {
        if (k == "PANTOANG") {
          s->nPanto = n;
          s->lPanto = true;
        } else if (k == "FRBOWANG") {
          s->nFaceForm = n;
          s->lFaceForm = true;
        } else if (k == "NOBJDIST") {
          // Stored as a tenth of the written number: 400 becomes 40.
          s->nObjectDist = n / 10;
        } else {
          s->nProgLen = n;
        }
      }
    }
    // Repeated after each attribute, so the parameters follow the values read so far. It also
    // applies when the type was "ZUW" before this call.
    if (o.oIndividual && o.oIndividual->cType == "ZUW")
      for (auto* s : individualSides(o)) s->setParameter();
  }
}

// The sides a selector names, right first; none for another value.
std::vector<Order_Side*> chosen(Order_Header& o, const std::string& selector) {
  // The pointers are borrowed from the order. An empty list lets an item run through without
  // changing a side.
  if (selector == "0") return {o.oSideR.get(), o.oSideL.get()};
  if (selector == "1") return {o.oSideR.get()};
  if (selector == "2") return {o.oSideL.get()};
  return {};
}

// Each attribute by its key's rule: numbers, texts and the diameter pair
// "a/b"; a key this reader does not use is passed over, whatever it holds.
void readPrescription(const std::vector<Order_Side*>& sides, const Value& child) {
  // Maps each key to the member it fills, so a further plain number or text needs only a row here.
  static constexpr std::pair<std::string_view, double Order_Side::*> kNumbers[] = {
      {"SIZE1", &Order_Side::nDM1},    {"SIZE2", &Order_Side::nDM3},    {"SPH", &Order_Side::nSphere},
      {"CYL", &Order_Side::nCylinder}, {"ADD", &Order_Side::nAddition}, {"PSM1", &Order_Side::nPrism1},
      {"PSM2", &Order_Side::nPrism2},  {"BASE", &Order_Side::nBasCurv}, {"CT", &Order_Side::nMinCtr},
      {"ET", &Order_Side::nMinEdg}};
  static constexpr std::pair<std::string_view, std::string Order_Side::*> kTexts[] = {
      {"AXIS", &Order_Side::cAxis}, {"PSM1BA", &Order_Side::cBase1}, {"PSM2BA", &Order_Side::cBase2}};
  for (const Attribute& a : attributes(&child)) {
    const std::string v = withoutQuotes(a.value);
    const std::string& k = a.name;
    if (k == "DIA") {
      // "70/65" gives 70 and 65. Without a slash the whole text is the physical diameter, since
      // substr takes everything up to npos, and the optical one becomes 0.
      const std::size_t slash = v.find('/');
      const double physical = number(v.substr(0, slash));
      const double optical = slash == std::string::npos ? 0.0 : number(v.substr(slash + 1));
      for (Order_Side* s : sides) {
        // SIZE1 writes the same field, so of the two attributes the later one in the document
        // counts.
        s->nDM1 = physical;
        s->nDM2 = optical;
      }
      continue;
    }
    for (const auto& [key, member] : kNumbers)
      if (k == key) {
        const double n = number(v);
        for (Order_Side* s : sides) s->*member = n;
      }
    for (const auto& [key, member] : kTexts)
      if (k == key) {
        // The axis is a measured value kept as a text; a base may be a word.
        if (k == "AXIS") number(v);
        for (Order_Side* s : sides) s->*member = v;
      }
  }
}

void readCentration(Order_Header& o, const std::vector<Order_Side*>& sides, const Value& child) {
  for (const Attribute& a : attributes(&child)) {
    const std::string v = withoutQuotes(a.value);
    const std::string& k = a.name;
    const bool numeric =
        k == "BACKVTXDIST" || k == "PDIST" || k == "NPDIST" || k == "FITTHEI" || k == "SEGHEI";
    // Only the measured keys are converted, so a text under another key is never put through the
    // number reader.
    const double n = numeric ? number(v) : 0.0;
    // An empty distance does not switch to "ZUW"; it falls through to the loop below, where no
    // branch takes this key.
    if (k == "BACKVTXDIST" && !v.empty()) {
      individualZuw(o);
      for (Order_Side* s : sides)
        if (s->oIndividSide) s->oIndividSide->nCVD = n;
      // A second pass, so that every chosen side has its distance before any parameters are set.
      for (Order_Side* s : sides)
        if (s->oIndividSide) s->oIndividSide->setParameter();
      continue;
    }
    // The presence of the attribute is enough to set the type, even when its value leaves the
    // optimization off.
    if (k == "THCKOPTZ") individualZuw(o);
    for (Order_Side* s : sides) {
      // Far and near distance share one field, as do the two heights below; the later attribute
      // wins. The distance is stored as written, without halving.
      if (k == "PDIST" || k == "NPDIST")
        s->nPD = n;
      else if (k == "FITTHEI" || k == "SEGHEI")
        s->nDH = n;
      else if (k == "THCKOPTZ")
        s->lCTO = v == "1";
    }
  }
}

// The code stands in the first and the third entry, with the type between them.
Value row(const std::string& code, const std::string& type) {
  return Value::newArray({Value(code), Value(type), Value(code)});
}

// Entries are counted from 1, so entry must be at least 1. An entry past the end or one that is
// not a text gives an empty text.
std::string infoText(const platform::Array& info, std::size_t entry) {
  return info.size() >= entry && info[entry - 1].isText() ? info[entry - 1].text() : std::string();
}

// The option-code conversion of the supplier's older code set belongs to
// the EDIFACT format, which this one does not link: called by name.
void convert(Order_Side& s, Value& stored) {
  // Without the function the row stays as stored and nothing is added.
  if (!platform::functions().exists("GetNewCodeType")) return;
  Value additional, cutToOrder;
  platform::ArgList args;
  // The last two arguments go by reference and carry the answers back. Each is used only if the
  // call left the expected kind in it: an array adds a component row, a logical sets s.lCTO.
  args.add(stored).ref(additional).ref(cutToOrder);
  platform::functions().call("GetNewCodeType", args);
  if (additional.isArray()) s.appendComponentRow(Value::newArray(*additional.array()));
  if (cutToOrder.isLogical()) s.lCTO = cutToOrder.logical();
}

// An item whose catalogue lookup its index cut short leaves its words in
// cut: the order is refused rather than read without what the lookup gives.
void readItem(Order_Header& o, const std::string& supplier, const Value& node, std::string& cut) {
  // Handles type "10" as a lens and "20" as an option; another type is passed over without a log
  // entry. A missing EKEY does not stop the item: it goes on with an empty code.
  std::optional<std::string> type, code, selector;
  for (const Attribute& a : attributes(&node)) {
    if (a.name == "TYPE")
      type = withoutQuotes(a.value);
    else if (a.name == "EKEY")
      code = withoutQuotes(a.value);
    else if (a.name == "SIDE")
      selector = withoutQuotes(a.value);
  }
  if (!type || !selector) {
    log("item without TYPE or SIDE skipped");
    return;
  }
  const std::vector<Order_Side*> sides = chosen(o, *selector);
  const std::string product = code.value_or("");
  platform::Array info;
  if (*type == "10") {
    const bool found = catalogue::GETPRODUCTINFO(supplier, product, "L", info, o.oConnection, &cut);
    // A product that is merely unknown is logged and read on; a lookup that was cut short is left
    // to the caller through cut.
    if (!found && cut.empty()) log("lens " + product + " not in the catalogue");
    for (Order_Side* s : sides) {
      // The lens takes slot 0 even when the catalogue does not know it, so the side still counts
      // as ordered. The three texts below are then cleared instead of keeping those of an earlier
      // lens.
      if (s->aCode->empty()) s->aCode->resize(Order_Side::kSlots);
      (*s->aCode)[0] = row(product, "01");
      s->cMat_Ext = found ? infoText(info, 1) : std::string();
      s->cGroup_Ext = found ? infoText(info, 2) : std::string();
      s->cStock = found ? infoText(info, 4) : std::string();
    }
    for (const Value& child : util::xmlChildren(node)) {
      // The first entry of a node's array is its element name; it is compared without regard to
      // case.
      const std::string name = platform::upper((*child.array())[0].text());
      if (name == "PRELE")
        readPrescription(sides, child);
      else if (name == "GLASING")
        readCentration(o, sides, child);
    }
  } else if (*type == "20") {
    const bool found = catalogue::GETPRODUCTINFO(supplier, product, "O", info, o.oConnection, &cut);
    if (!found && cut.empty()) log("option " + product + " not in the catalogue");
    std::string componentType = found ? infoText(info, 3) : std::string();
    // Marks an option whose component type the catalogue does not give.
    if (componentType.empty()) componentType = "??";
    // Every chosen side gets its row before any is converted, because the conversion may append
    // further rows. Each side has a row of its own.
    std::vector<std::pair<Order_Side*, Value>> stored;
    for (Order_Side* s : sides) {
      Value r = row(product, componentType);
      s->appendComponentRow(r);
      stored.emplace_back(s, r);
    }
    for (auto& [s, r] : stored) convert(*s, r);
  }
}

}  // namespace

// Reads header, patient, shape and fitting data, then the items, and last settles what depends on
// all of them. As in readLensOrder, a refusal does not end the reading early, and an empty result
// means accepted.
std::string readOrdLst(Order_Header& o, std::string_view cXML, std::string_view cItemXML,
                       std::string_view cShapeFolder) {
  const std::string supplier = config::firstSupplierCode(config::lensSettings(), "ORDER", "SUPPCODE");
  const util::XmlTree doc = parseXml(cXML, util::XmlTexts::Decoded, "ordLst document");
  const bool same = cItemXML.empty();
  const util::XmlTree itemsOwn =
      same ? util::XmlTree{} : parseXml(cItemXML, util::XmlTexts::Decoded, "ordLst items");
  // An empty item text means the items stand in the main document.
  const util::XmlTree& items = same ? doc : itemsOwn;
  o.cConsumerRes = " ";
  o.cRecType = "N";

  const Value* ord = nodeAt(doc, {"ordLst", "ord"});
  if (!ord && doc.ok) log("ordLst document without an ord element");
  std::string refusal;
  if (!doc.ok)
    refusal = "the document is not well-formed XML: " + doc.error;
  else if (!items.ok)
    refusal = "the items are not well-formed XML: " + items.error;
  else if (!ord)
    refusal = "the document has no ordLst/ord element";
  // Set up once the refusal holds any document error, and before the readers run.
  const Refusal gather(refusal);
  readHeader(o, ord);
  if (ord) {
    readPatient(o, util::xmlChild(*ord, "pat"));
    readShape(o, util::xmlChild(*ord, "file"), cShapeFolder);
    readFitting(o, util::xmlChild(*ord, "glasing"));
  }

  std::string cut;
  // Items without attributes are skipped silently. Once one lookup has been cut short the
  // remaining items are not read, so cut keeps the words of the first.
  for (const Value& node : util::ASCANXMLARRAY("ordp", items.nodes))
    if (!attributes(&node).empty() && cut.empty()) readItem(o, supplier, node, cut);
  if (!cut.empty()) refuse(cut);

  auto& form = *o.oForm;
  // Done only now, because distance and height come from the items read above and CalcDecentration
  // needs both in place.
  if (form.lForm) {
    for (const auto& s : {o.oSideR, o.oSideL}) {
      auto& f = *s->oFormSide;
      f.nPD = s->nPD;
      f.nHeight = s->nDH;
      f.cBevP = "7";
      f.nBevM = 0;
      f.CalcDecentration();
    }
    form.cETyp = "1";
    form.cFTyp = "2";
  }
  for (const auto& s : {o.oSideR, o.oSideL}) {
    // The conditional gives a temporary in either case, and the reference keeps it alive to the
    // end of the loop body.
    const Value& first = s->aCode->empty() ? Value() : (*s->aCode)[0];
    const bool lens =
        first.isArray() && !first.array()->empty() && !allTrim((*first.array())[0].text()).empty();
    // A code of blanks only is no lens. Such a side keeps its diameters and form unchanged.
    s->lOrder = lens;
    if (!lens) continue;
    // Equal diameters mean a round lens, and the second is then dropped: 70 and 70 give "R" with
    // 0, while 70 and 60 give "O". Two zeros are equal as well and give "R".
    if (s->nDM1 == s->nDM3) {
      s->nDM3 = 0;
      s->cForm = "R";
    } else {
      s->cForm = "O";
    }
  }
  const bool r = o.oSideR->lOrder, l = o.oSideL->lOrder;
  o.cSide = r && l ? "B" : r ? "R" : l ? "L" : "N";
  // Set only when nothing else was refused, so the first cause is the one reported.
  if (refusal.empty() && !r && !l) refusal = "no item names a lens";
  return refusal;
}

}  // namespace orv::formats::xiq

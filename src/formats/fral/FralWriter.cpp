// The FRAL writer: the header keys, then each side's rows of the key table.
#include "formats/fral/FralFile.h"
#include "formats/fral/FralKeys.h"
#include "formats/fral/FralOrder.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/CodePage.h"
#include "platform/FieldCheck.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "util/FileNameTemplate.h"

namespace orv::formats::fral {

using order::Order_Header;
using order::Order_Side;
using platform::Array;
using platform::Value;
using shape::tracer::VQ_TracerConvert;

// Fills a FRAL key file from an order and commits it only if no value was refused. writeFralOrder
// stores the new file object in the order's oFralIni, and writeFralSide gets it back through
// fralFileOf, so a side writes nothing unless a FralFile is stored there. Each side then walks the
// key table, whose value functions draw on the side, order, form and tracer text bundled in one
// FralSideValues.
std::shared_ptr<FralFile> fralFileOf(const Order_Header& order) {
  return order.oFralIni.isObject() ? std::dynamic_pointer_cast<FralFile>(order.oFralIni.object()) : nullptr;
}

bool writeFralOrder(Order_Header& o, const std::string& fileName) {
  // Has to exist before the first side is written: refusals raised inside writeFralSide are asked
  // for here, ahead of the commit.
  const platform::FieldCheck check;
  auto file = std::make_shared<FralFile>(fileName);
  o.oFralIni = Value(std::static_pointer_cast<platform::Object>(file));
  // Must come before the first SetString, or the keys just set would go too. Rows skipped below
  // set nothing, so an older key would otherwise stay.
  file->removeKnownKeys();
  // Without the padding of the stored fields, as the reader trims them.
  file->SetString(kLens, "Comment", platform::oemToAnsi(platform::allTrim(o.cRemark)));
  file->SetString(kOrder, "Commission", platform::oemToAnsi(platform::allTrim(o.cReference)));
  if (o.oSideR) writeFralSide(*o.oSideR);
  if (o.oSideL) writeFralSide(*o.oSideL);
  // A number too wide for its key leaves the file as it was.
  if (check.refused()) {
    platform::runtimeLog("FRAL: " + fileName + " not written: " + check.refusal());
    return false;
  }
  return file->commit();
}

void writeFralSide(Order_Side& s) {
  const std::shared_ptr<Order_Header> order = s.order();
  if (!order) return;
  s.oFralIni = order->oFralIni;
  const std::shared_ptr<FralFile> file = fralFileOf(*order);
  if (!file) return;
  s.oTracerConvert = std::make_shared<VQ_TracerConvert>();

  // Empty records stand in for absent ones, so the row functions get references and need no null
  // tests.
  static const shape::records::Form_Header noForm;
  static const shape::records::Form_Side noFormSide;
  static const individual::Individual_Side noIndividual;
  const shape::records::Form_Header& form = order->oForm ? *order->oForm : noForm;
  const shape::records::Form_Side& formSide = s.oFormSide ? *s.oFormSide : noFormSide;
  const individual::Individual_Side& ind = s.oIndividSide ? *s.oIndividSide : noIndividual;

  std::string shapeText;
  if (form.lForm) {
    s.oTracerConvert->SetTracerString(Value(form.cTracerHex), form.cTracerTyp);
    Array right, left;
    const Array text = s.oTracerConvert->Convert("FRAL", "", 0, right, left, {Value(s.cRL)});
    if (!text.empty() && text[0].isText()) shapeText = text[0].text();
  }

  const FralSideValues values{s, *order, form, formSide, ind, shapeText};
  for (const FralRow& row : fralSideRows()) {
    // The two tests are independent: a side that is not ordered still writes its shape rows when
    // the form has a shape.
    if (row.block == Block::Lens && !s.lOrder) continue;
    if (row.block == Block::Shape && !form.lForm) continue;
    // A value the row leaves out refuses nothing.
    const platform::FieldCheck rowCheck;
    const std::optional<std::string> value = row.value(values);
    if (!value) continue;
    const std::string key = keyName(row.key, s.cRL);
    // Reached only by rows that gave a value; it passes their refusals to the caller's check with
    // the key name in front.
    rowCheck.handOut("key " + key + ": ");
    // The right side's coating stays when the left side has none of that kind.
    if (row.keepFilled && value->empty() && !file->GetString(row.key.section, key).empty()) continue;
    file->SetString(row.key.section, key, *value);
  }
}

// Blanks and ">" are dropped inside the reference too: "AB >12" reaches safeValue as "AB12". If
// nothing remains, the fixed name is used.
std::string fralExportName(std::string_view reference) {
  std::string name;
  for (char c : platform::allTrim(reference))
    if (c != ' ' && c != '>') name += c;
  name = util::safeValue(name);
  return name.empty() ? std::string("FRAL.INI") : name + ".ini";
}

}  // namespace orv::formats::fral

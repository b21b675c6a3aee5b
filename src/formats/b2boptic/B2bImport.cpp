// The order import's frame: the settings and documents it prepares, the
// header and item values, and the order of the steps.
#include "formats/b2boptic/B2bImport.h"

#include "config/Edition.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "formats/b2boptic/B2bEditionRules.h"
#include "formats/b2boptic/B2bImportSteps.h"
#include "formats/b2boptic/B2bImportText.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "util/Arrays.h"

namespace orv::formats::b2boptic {
using platform::allTrim;
using platform::containsText;
using platform::EmptyNeedle;
using platform::Value;

namespace {

util::XmlTree parse(std::string_view text) {
  return util::readXmlTree(text, util::xmlTextLimit(), util::XmlTexts::AsWritten);
}

WholeDocument wholeOf(const util::XmlTree& tree) {
  WholeDocument w;
  w.parsed = tree.ok;
  w.error = tree.error;
  const platform::Array& n = tree.nodes;
  w.customersOrderId = util::xmlLeafAt(n, {"b2bOptic", "header", "customersOrderId"});
  w.distributorsOrderId = util::xmlLeafAt(n, {"b2bOptic", "header", "distributorsOrderId"});
  w.partyId = util::xmlLeafAt(n, {"b2bOptic", "header", "orderParties", "id"});
  w.partyIdX = util::xmlLeafAt(n, {"b2bOptic", "header", "orderParties", "idX"});
  w.softwareName = util::xmlLeafAt(n, {"b2bOptic", "header", "software", "name"});
  w.itemPartyId = util::xmlLeafAt(n, {"b2bOptic", "items", "item", "parties", "id"});
  w.printer = util::xmlLeafAt(n, {"b2bOptic", "experimental", "printer"});
  w.entryUser = util::xmlLeafAt(n, {"b2bOptic", "header", "entryUser"});
  return w;
}

// A document of another root counts as none: not even its deep searches
// find anything.
bool b2bRoot(const util::XmlTree& tree) {
  return !tree.nodes.empty() && (*tree.nodes[0].array())[0].text() == "b2bOptic";
}

// An item of stock lenses carries no lens of an order; the import does not
// take it, so it must not pass as an empty order.
bool stockLensItem(const util::XmlTree& tree) {
  return !util::ASCANXMLARRAY("stockLens", util::ASCANXMLARRAY("item", tree.nodes)).empty();
}

std::string run(order::Order_Header& order, const WholeDocument& whole, const util::XmlTree& parsed,
                std::string_view cInterface) {
  static const util::XmlTree kNone;
  std::string refusal;
  if (!whole.parsed)
    refusal = "the file is not well-formed XML: " + whole.error;
  else if (!parsed.ok)
    refusal = "the order is not well-formed XML: " + parsed.error;
  else if (!b2bRoot(parsed))
    refusal = "the document's root is no b2bOptic element";
  else if (stockLensItem(parsed))
    refusal = "a stock lens item is not imported";
  // The steps run on what could be read, so the order is left as before;
  // the first reason found is the one given.
  const import::Refusal gather(refusal);
  const util::XmlTree& document = b2bRoot(parsed) ? parsed : kNone;
  import::OrderImport in{order, whole, document, std::string(cInterface), config::edition()};
  in.frontPinBevel = config::lensSettings().decimal("DEFAULTS", "FPINB", 0.4);
  in.backPinBevel = config::lensSettings().decimal("DEFAULTS", "PINB", 0.4);
  order.cConsumerRes = " ";
  order.cRecType = "N";
  import::readHeaderAndItem(in);
  import::readWearerAndLenses(in);
  import::readFrame(in);
  import::readBoxAndEdging(in);
  const bool ordered = (order.oSideR && order.oSideR->lOrder) || (order.oSideL && order.oSideL->lOrder);
  if (refusal.empty() && !ordered) refusal = "no lens of the order could be read";
  return refusal;
}

}  // namespace

WholeDocument WholeDocument::read(std::string_view cXML) {
  const util::XmlTree tree = parse(cXML);
  if (!tree.ok) import::log("file not read: " + tree.error);
  return wholeOf(tree);
}

std::string read_XML_B2B(order::Order_Header& order, std::string_view cXML, std::string_view cOrderXML,
                         std::string_view cInterface) {
  if (cOrderXML.empty()) {
    // One parse serves as both documents.
    const util::XmlTree tree = parse(cXML);
    return run(order, wholeOf(tree), tree, cInterface);
  }
  return read_XML_B2B(order, WholeDocument::read(cXML), cOrderXML, cInterface);
}

std::string read_XML_B2B(order::Order_Header& order, const WholeDocument& whole, std::string_view cOrderXML,
                         std::string_view cInterface) {
  std::string refusal = run(order, whole, parse(cOrderXML), cInterface);
  if (!refusal.empty()) import::log("order refused: " + refusal);
  return refusal;
}

namespace import {
namespace {

bool dbfStorage() { return config::storageFor(config::StoragePurpose::Orders) == config::StorageMode::Dbf; }

std::string customerNumber(const config::Edition& edition, std::string_view id) {
  // An id is no numeric element: its leading number, as it was.
  return customerNumberAsNumber(edition) ? platform::numberToText(platform::leadingNumber(id), 10, 0)
                                         : rightAligned(id, 10);
}

void customerNumbers(OrderImport& in) {
  order::Order_Header& o = in.order;
  if (!in.interface.empty() && interfaceSetting(in.interface, "XMLCUSTNUMB") == "ORIGINATOR") {
    for (const Value& party : util::ASCANXMLARRAY("orderParties", in.document.nodes)) {
      if (util::xmlAttribute(party, "role") != "ORIGINATOR") continue;
      if (auto id = leaf(util::xmlChild(party, "id")))
        o.cCustNumb = customerNumber(in.edition, partyText(*id));
      if (auto idX = leaf(util::xmlChild(party, "idX"))) o.cCustExt = rightAligned(partyText(*idX), 20);
    }
  } else {
    if (in.whole.partyId) o.cCustNumb = customerNumber(in.edition, partyText(*in.whole.partyId));
    if (in.whole.partyIdX) o.cCustExt = rightAligned(partyText(*in.whole.partyIdX), 20);
  }
  // An order sent by that software carries the customer's number in its
  // item party, for the editions that take it (never for an installation
  // without an edition code).
  if (in.whole.itemPartyId && in.whole.softwareName == "DROVIQE" && customerNumberFromItemParty(in.edition))
    o.cCustNumb = rightAligned(partyText(*in.whole.itemPartyId), 10);
}

// The address lines take their place among the address's children as the
// digit of the tag; a place of two digits has no tag.
void shipToAddress(OrderImport& in, const Value& address) {
  config::Memofield& memo = *in.order.oMemoAdress;
  static const struct {
    const char* child;
    const char* tag;
  } kTags[] = {{"city", "SHIPTO_CITY"},
               {"zip", "SHIPTO_ZIP"},
               {"poBox", "SHIPTO_POBOX"},
               {"countryCode", "SHIPTO_COUNTRYCODE"}};
  const platform::Array& children = util::xmlChildren(address);
  for (std::size_t k = 1; k <= children.size(); ++k) {
    const Value& child = children[k - 1];
    const std::string name = (*child.array())[0].text();
    const std::optional<std::string> value = leaf(&child);
    if (!value) continue;
    if (name == "addressLine") {
      if (k <= 9)
        memo.setString("SHIPTO_ADDRESSLINE" + std::to_string(k), partyText(*value));
      else
        log("ship-to address line at place " + std::to_string(k) + " not stored: " + partyText(*value));
      continue;
    }
    for (const auto& t : kTags)
      if (name == t.child) memo.setString(t.tag, partyText(*value));
  }
}

void shipTo(OrderImport& in) {
  if (!in.order.oMemoAdress) in.order.oMemoAdress = std::make_shared<config::Memofield>();
  const platform::Array items = util::ASCANXMLARRAY("item", in.document.nodes);
  for (const Value& party : util::ASCANXMLARRAY("parties", items)) {
    if (util::xmlAttribute(party, "role") != "SHIPTO") continue;
    if (auto id = leaf(util::xmlChild(party, "id")))
      in.order.oMemoAdress->setString("SHIPTO_ID", partyText(*id));
    if (auto name = leaf(util::xmlChild(party, "name")))
      in.order.oMemoAdress->setString("SHIPTO_NAME", partyText(*name));
    if (const Value* address = util::xmlChild(party, "address")) shipToAddress(in, *address);
  }
}

// Only a text of ten characters or more counts as a date.
void deliveryDate(const std::optional<std::string>& raw, platform::Date& target) {
  if (raw && allTrim(*raw).size() >= 10) target = ymdDate(*raw);
}

}  // namespace

void readHeaderAndItem(OrderImport& in) {
  order::Order_Header& o = in.order;
  const WholeDocument& w = in.whole;
  if (w.customersOrderId) {
    o.cOrdNumbH = rightAligned(text(*w.customersOrderId), 20);
    if ((in.edition.statusByOutsideNumber() ||
         config::lensSettings().logical("CONFIGURATION", "STATUSNEW", false)) &&
        !dbfStorage())
      o.cOrdNumbX = rightAligned(text(*w.customersOrderId), 20);
  }
  if ((blank(o.cOrdNumbX) || distributorsOrderIdAlways(in.edition)) && w.distributorsOrderId && !dbfStorage())
    o.cOrdNumbX = rightAligned(text(*w.distributorsOrderId), 20);
  customerNumbers(in);
  shipTo(in);
  if (w.printer) o.cPrntLocat = leftAligned(text(*w.printer), 10);
  // Its letters arrive as every other text's do (the plain conversion would
  // leave their UTF-8 bytes to become two wrong characters each).
  if (w.entryUser) o.cUser = rightAligned(text(*w.entryUser), 10);

  const auto item = [&](std::string_view name) { return in.at({"b2bOptic", "items", "item", name}); };
  if (auto v = item("remark")) o.cRemark = text(*v);
  if (auto v = item("remarkInternal")) o.cRemarkInt = text(*v);
  if (auto v = item("remarkKey")) o.cRemarkKey = text(*v);
  if (auto v = item("secondPair")) {
    o.lSecondPair = trueText(*v);
    if (o.lSecondPair) o.cConsumerRes = "1";
  }
  if (auto v = item("referenceNo")) o.cReference = text(*v);
  if (auto v = item("referenceText")) o.cReference1 = text(*v);
  deliveryDate(item("requestedDate"), o.dReqDelv);
  deliveryDate(item("estimatedDeliveryDate"), o.dPlanDelv);
  readPupillaryDistances(in);
  if (auto v = in.at({"b2bOptic", "items", "item", "pair", "patient", "id"}); v && blank(o.cReference1))
    o.cReference1 = text(*v);
  if (auto v = in.at({"b2bOptic", "items", "item", "multiplePair", "referenceNo"})) {
    o.cRefFirst = *v;
    if (!o.cRefFirst.empty()) {
      o.lSecondPair = true;
      o.cConsumerRes = o.cRefFirst;
    }
  }
  if (!in.interface.empty() && interfaceSetting(in.interface, "FORMATTYPE") == "QIF") {
    o.cReference1 =
        allTrim(o.oMemoAdress->getString("SHIPTO_ID") + " " + o.oMemoAdress->getString("SHIPTO_COUNTRYCODE"));
    if (auto v = item("referenceText")) o.cReference2 = text(*v);
  }
}

}  // namespace import
}  // namespace orv::formats::b2boptic

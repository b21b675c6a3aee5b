#pragma once
// The steps of the order import in their order, and what they share.
#include <string>
#include <string_view>

#include "config/Edition.h"
#include "formats/b2boptic/B2bImport.h"
#include "util/XmlTree.h"

namespace orv::formats::b2boptic::import {

struct OrderImport {
  order::Order_Header& order;
  const WholeDocument& whole;
  const util::XmlTree& document;  // the order's own document
  std::string interface;
  config::Edition edition;                         // its decisions in B2bEditionRules.h
  double frontPinBevel = 0.4, backPinBevel = 0.4;  // for the edging step

  // Text at a path of the order document; none when missing or not text.
  std::optional<std::string> at(std::initializer_list<std::string_view> path) const {
    return util::xmlLeafAt(document.nodes, path);
  }
};

// Ids, parties, remarks, references and dates; the wearer's pupillary
// distances run inside, before the wearer's id becomes a reference.
void readHeaderAndItem(OrderImport& in);
void readPupillaryDistances(OrderImport& in);
// The wearer's data, the preferences and design types, then every lens
// element to its side.
void readWearerAndLenses(OrderImport& in);
// Frame and edge types, frame numbers, the shape, drill holes, adjustment.
void readFrame(OrderImport& in);
// Box and frame angles, centration into the shape, edging, and the closing
// record type and decentration.
void readBoxAndEdging(OrderImport& in);

}  // namespace orv::formats::b2boptic::import

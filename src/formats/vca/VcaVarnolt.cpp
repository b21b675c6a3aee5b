// VCA_Side:PatchVarnoltDeo: the lens-design service's XML answer for one side
// into the blocking, machining, blank, front-surface, focimeter, sag and
// polishing labels, the vendor and the surfacing-block offsets.
//
// Lookups: the side element ("Right" or "Left") is the first element of that
// name anywhere in the document; every other element is looked up among the
// direct children of its parent (Control, Manufacturing and FrontSurface in
// the side element, Blank ... MaxSag in Manufacturing). Exact names are
// compared as written; the scans for FOCIMETER, MANUFACTURINGDATA,
// MANUFACTURINGPATH, MANUFACTURINGSTEP and POLISHING ignore letter case.
#include <string>
#include <string_view>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaLabelNumber.h"
#include "formats/vca/VcaTags.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "util/XmlTree.h"

namespace orv::formats::vca {

using platform::Array;
using platform::isEmptyText;
using platform::Value;

namespace {

// The answer is a few kilobytes; a text far beyond that is no answer.
constexpr std::size_t kAnswerLimit = std::size_t{1024} * 1024;

// A value that is no array yields a shared empty list, so the helpers below can test sizes and
// loop without a null check of their own.
const Array& nodeParts(const Value& node) {
  static const Array none;
  return node.isArray() && node.array() ? *node.array() : none;
}

// A node is an array of name, attribute list and child list, in that order; a node without parts
// has the empty name.
std::string nodeName(const Value& node) {
  const Array& n = nodeParts(node);
  return n.empty() ? std::string() : n[0].text();
}

// The result refers into the tree itself. A node with fewer than three parts counts as childless,
// so loops over it simply do not run.
const Array& children(const Value& node) {
  static const Array none;
  const Array& n = nodeParts(node);
  return n.size() > 2 && n[2].isArray() && n[2].array() ? *n[2].array() : none;
}

// An absent attribute reads as the empty text.
std::string attribute(const Value* node, std::string_view name) {
  if (!node) return {};
  const Array& n = nodeParts(*node);
  if (n.size() < 2 || !n[1].isArray() || !n[1].array()) return {};
  // The first attribute with exactly this name wins; pairs with fewer than two elements are passed
  // over.
  for (const Value& a : *n[1].array())
    if (a.isArray() && a.array() && a.array()->size() >= 2 && (*a.array())[0].text() == name)
      return (*a.array())[1].text();
  return {};
}

// The pointer leads into the parsed tree and is valid only as long as that tree. A null node gives
// null, so lookups can be chained without a test between them.
const Value* child(const Value* node, std::string_view name) {
  if (!node) return nullptr;
  for (const Value& c : children(*node))
    if (nodeName(c) == name) return &c;
  return nullptr;
}

// The first child whose upper-case name is upperName and that passes test.
template <class Test>
const Value* scanChildren(const Value* node, std::string_view upperName, Test test) {
  // Callers pass Control or DirectMachining unchecked, so null has to be accepted here. Only the
  // node's name is upper-cased, which is why upperName must arrive in upper case.
  if (!node) return nullptr;
  for (const Value& c : children(*node))
    if (platform::upper(nodeName(c)) == upperName && test(c)) return &c;
  return nullptr;
}

// Depth first and in document order, starting with the node itself: a match nested in an early
// branch is found before one in a later sibling.
const Value* firstNamed(const Value& node, std::string_view name) {
  if (nodeName(node) == name) return &node;
  for (const Value& c : children(node))
    if (const Value* found = firstNamed(c, name)) return found;
  return nullptr;
}

// Walks path, step and polishing element in document order. A step without a matching element does
// not end the search; the next step, then the next path, is tried.
const Value* polishingOf(const Value* manufacturing) {
  if (!manufacturing) return nullptr;
  for (const Value& path : children(*manufacturing)) {
    if (platform::upper(nodeName(path)) != "MANUFACTURINGPATH") continue;
    for (const Value& step : children(path)) {
      if (platform::upper(nodeName(step)) != "MANUFACTURINGSTEP") continue;
      if (const Value* found = scanChildren(
              &step, "POLISHING", [](const Value& e) { return attribute(&e, "polishingMachine") == "lcp"; }))
        return found;
    }
  }
  return nullptr;
}

}  // namespace

// False is returned before any label is changed. Once Manufacturing is found the result is true,
// even if optional elements are absent; their labels then mostly keep what they held. Any cSide
// other than "R" reads the "Left" element.
bool VCA_Side::PatchVarnoltDeo(std::string_view answer, std::string_view cSide) {
  const config::TIniFile lds("LDS.INI");
  const std::string mode = config::Settings(&lds).text("KIW", "FOCIMODE", "CVB",
                                                       config::Read::Trim | config::Read::EmptyIsDefault);

  // No DOCTYPE (and so no entity of the answer's own), nothing loaded from
  // outside, and a size cap: a refused text is an answer without sides.
  const util::XmlTree tree = util::readXmlTree(answer, kAnswerLimit);
  // The node pointers taken below lead into tree, so it has to stay in scope until the last
  // attribute is read.
  if (!tree.ok || tree.nodes.empty()) return false;
  const bool right = cSide == "R";
  const Value* sideNode = firstNamed(tree.nodes.front(), right ? "Right" : "Left");
  if (!sideNode) return false;
  const Value* control = child(sideNode, "Control");
  const Value* manufacturing = child(sideNode, "Manufacturing");
  const Value* front = child(sideNode, "FrontSurface");
  if (!manufacturing) return false;
  const Value* blank = child(manufacturing, "Blank");
  const Value* blocking = child(manufacturing, "Blocking");
  const Value* machining = child(manufacturing, "DirectMachining");
  const Value* minSag = child(manufacturing, "MinSag");
  const Value* maxSag = child(manufacturing, "MaxSag");
  // The setting picks one of several focimeter elements. Only the attribute is upper-cased here;
  // mode is compared as it was read.
  const Value* focimeter = scanChildren(control, "FOCIMETER", [&mode](const Value& e) {
    return platform::upper(attribute(&e, "simulationMode")) == mode;
  });
  const Value* oma = scanChildren(machining, "MANUFACTURINGDATA", [](const Value& e) {
    return attribute(&e, "communicationStandard") == "oma";
  });
  const Value* polishing = polishingOf(manufacturing);

  // The answer's numbers are scaled by the divisor: a prismValue of "150" with divisor 100 is
  // handed on as 1.5 with two decimals.
  auto number = [this](std::string_view label, const Value* node, std::string_view name, double divisor,
                       int decimals) {
    setNumber(labels, label, platform::leadingNumber(attribute(node, name)) / divisor, 10, decimals);
  };
  // Copies the attribute unscaled. If it is absent, the label is overwritten with the empty text
  // rather than left alone.
  auto text = [this](std::string_view label, const Value* node, std::string_view name) {
    labels[label] = attribute(node, name);
  };

  if (blocking) {
    text("VQ_BLKRNG", blocking, "ring");
    text("VQ_BLKINSC", blocking, "insertColor");
    number("KPRVM", blocking, "prismValue", 100, 2);
    text("KPRVA", blocking, "prismDirection");
    number("RNGD", blocking, "ringDiameter", 10, 1);
    // Takes the value just formatted for RNGD, so it must follow that line.
    labels["BLKD"] = labels["RNGD"];
    number("RNGH", blocking, "ringHeight", 10, 1);
    // A ring height that is zero or negative, as read back from the label, is replaced by a fixed
    // text.
    if (labelValue(labels["RNGH"]) <= 0) labels["RNGH"] = std::string("3.00");
  }
  if (machining) {
    number("SVAL", machining, "finalSetting", 100, 2);
    number("AVAL", machining, "initialSetting", 100, 2);
    number("BACK", machining, "blankBackRadius", 1000, 2);
    text("LMATID", machining, "macro");
    // The macro goes out under four labels; the copies need LMATID to be set first.
    for (std::string_view copy : {"VQ_LMATID2", "VQ_LMATID3", "VQ_LMATID4"}) labels[copy] = labels["LMATID"];
  }
  if (blank) {
    text("OPC", blank, "opcCode");
    number("MBASE", blank, "base", 100, 2);
    number("BCTHK", blank, "centerThickness", 10, 2);
  }
  if (front) number("FRNT", front, "radiusFrontSurface", 100, 2);
  if (focimeter) {
    number("LDDRSPH", focimeter, "farVisionSphere", 100, 2);
    number("LDDRCYL", focimeter, "farVisionCylinder", 100, 2);
    number("LDNRSPH", focimeter, "nearVisionSphere", 100, 2);
    number("LDNRCYL", focimeter, "nearVisionCylinder", 100, 2);
    number("LDADD", focimeter, "addition", 100, 2);
    text("LDDRAX", focimeter, "farVisionAxis");
    text("LDNRAX", focimeter, "nearVisionAxis");
    // The prism belongs to Control and not to the chosen focimeter element, yet it is written only
    // if such an element matched.
    if (control) {
      number("LDPRVM", control, "resultantPrismValue", 100, 2);
      text("LDPRVA", control, "resultantPrismDirection");
    }
  }
  if (minSag) {
    number("VQ_MINSAGV", minSag, "sagValue", 10, 1);
    // The radius has a larger divisor than the sag value: "25000" becomes 25, while a sagValue of
    // "25" becomes 2.5.
    number("VQ_MINSAGR", minSag, "sagRadius", 1000, 3);
  }
  if (maxSag) {
    number("VQ_MAXSAGV", maxSag, "sagValue", 10, 1);
    number("VQ_MAXSAGR", maxSag, "sagRadius", 1000, 3);
  }
  if (polishing) {
    for (const char* n : {"1", "2", "3"}) {
      // A tool name is stored whole and in two pieces: "AB123" gives "AB" under TYP and "123"
      // under DM. The size test keeps substr from throwing on names shorter than two characters.
      const std::string tool = attribute(polishing, std::string("tool") + n);
      const std::string label = std::string("VQ_DLP") + n;
      labels[label] = tool;
      labels[label + "TYP"] = tool.substr(0, 2);
      labels[label + "DM"] = tool.size() > 2 ? tool.substr(2, 3) : std::string();
    }
  }

  const std::string vendor = config::lensSettings().text("KIW_DEO", "LDVEN", "varnolt",
                                                         config::Read::Trim | config::Read::EmptyIsDefault);
  // The inward offset is mirrored between the sides, hence the sign.
  const std::string inner = right ? "2.5" : "-2.5";
  // Without a matching data element oma is null and the text empty, which leads to the branch with
  // fixed values.
  std::string embedded = attribute(oma, "value");
  if (!embedded.empty()) {
    // Line ends may reach us still written as character references.
    embedded = platform::strTran(platform::strTran(embedded, "&#xD;", "\r"), "&#xA;", "\n");
    auto tag = [&](std::string_view label) { return VQ_GETVCATAG(embedded, label, cSide); };
    const std::string ven = tag("LDVEN");
    labels["LDVEN"] = isEmptyText(ven) ? vendor : ven;
    // Two labels are tried in turn before the fixed "0" applies; the radius below is looked up the
    // same way.
    std::string angle = tag("_SCSBCCA");
    if (isEmptyText(angle)) angle = tag("_L:");
    labels["VQ_SCSBCCA"] = isEmptyText(angle) ? std::string("0") : angle;
    std::string radius = tag("_SCSBRD");
    if (isEmptyText(radius)) radius = tag("_f.");
    // The two SBBC offsets are set together with a radius found in the record. Otherwise only the
    // radius gets its default and the offsets keep their earlier values.
    if (!isEmptyText(radius)) {
      labels["VQ_SCSBRD"] = radius;
      labels["SBBCIN"] = inner;
      labels["SBBCUP"] = std::string("0.0");
    } else {
      labels["VQ_SCSBRD"] = std::string("2.5");
    }
  } else {
    labels["LDVEN"] = vendor;
    // With no embedded record the angle depends on the side, unlike the default above.
    labels["VQ_SCSBCCA"] = std::string(right ? "0" : "180");
    labels["SBBCIN"] = inner;
    labels["VQ_SCSBRD"] = std::string("2.5");
    labels["SBBCUP"] = std::string("0.0");
    labels["VQ_SHPDECX"] = std::string("2.5");
    labels["VQ_SHPDECY"] = std::string("0.0");
  }

  // Written last and without condition, so these four replace whatever the labels held before.
  for (const auto& [label, value] : {std::pair{"BCERIN", "0.0"}, std::pair{"BCERUP", "0.0"},
                                     std::pair{"VQ_PRPON", "1"}, std::pair{"LMFR", "VARNOLT"}})
    labels[label] = std::string(value);
  return true;
}

}  // namespace orv::formats::vca

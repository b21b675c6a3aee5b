/*
 * Hands written files to outside tools and turns their exit codes and output into a PeerVerdict
 * that tests can assert on. EDIFACT files go to the node script as they are. B2B documents first
 * pass through withoutUnknownElements(), which applies the exception list entry by entry, and
 * xmllint validates the reduced copies in a temporary folder. The expect functions at the end turn
 * a verdict into a test result, where a missing tool gives a note instead of a failure.
 */
#include "support/PublicCheckers.h"

#include <gtest/gtest.h>

#include <iostream>
#include <pugixml.hpp>
#include <sstream>

#include "support/RunTool.h"
#include "support/TempDir.h"

namespace orv::test {

namespace {

const std::filesystem::path kPeer = std::filesystem::path(ORV_BINARY_DIR) / "edifactpeer" / "node_modules";
const std::filesystem::path kSchema = std::filesystem::path(ORV_BINARY_DIR) / "b2bschema" / "node_modules" /
                                      "b2boptic_lensorder" / "data" / "b2boptic_lensorder_v1.6.3.xsd";

// 127 is the exit code that shells and env use for a command not found; any other code, even a
// failure, counts as the tool being present.
bool toolRuns(const std::string& tool) { return runTool(tool, {"--version"}).exitCode != 127; }

// One entry of the list as its parts.
struct Selector {
  // The two flags are needed because an empty string has a meaning of its own: "drillHoles!" sets
  // lacksChild with an empty lackingChild, which stands for no element child at all.
  std::string parent, element, lackingAttribute, lackingChild, text, renamed;
  bool lacksChild = false, hasText = false;
};

// After the parent, the entry is cut from its tail inwards, so several marks in one entry work
// only in the order !, =, >, @. "bevel/type=NORMAL" first gives the parent bevel and leaves
// "type=NORMAL"; the = then gives the text NORMAL and leaves the element type.
// "diameter/order>physical" gives the parent diameter, the new name physical and the element
// order.
Selector selector(std::string_view entry) {
  Selector s;
  std::string rest(entry);
  if (const std::size_t slash = rest.find('/'); slash != std::string::npos) {
    s.parent = rest.substr(0, slash);
    rest.erase(0, slash + 1);
  }
  if (const std::size_t at = rest.find('@'); at != std::string::npos) {
    s.lackingAttribute = rest.substr(at + 1);
    rest.erase(at);
  }
  if (const std::size_t to = rest.find('>'); to != std::string::npos) {
    s.renamed = rest.substr(to + 1);
    rest.erase(to);
  }
  if (const std::size_t eq = rest.find('='); eq != std::string::npos) {
    s.hasText = true;
    s.text = rest.substr(eq + 1);
    rest.erase(eq);
  }
  if (const std::size_t bang = rest.find('!'); bang != std::string::npos) {
    s.lacksChild = true;
    s.lackingChild = rest.substr(bang + 1);
    rest.erase(bang);
  }
  s.element = rest;
  return s;
}

// Every condition the selector sets must hold; an empty parent or lackingAttribute sets none.
bool matches(const pugi::xml_node& n, const Selector& s) {
  if (s.element != n.name()) return false;
  if (!s.parent.empty() && s.parent != n.parent().name()) return false;
  if (!s.lackingAttribute.empty() && n.attribute(s.lackingAttribute.c_str())) return false;
  // With no child name given, an element child of whatever name keeps the node from matching,
  // while plain text inside it does not.
  if (s.lacksChild && (s.lackingChild.empty() ? n.find_child([](const pugi::xml_node& c) {
        return c.type() == pugi::node_element;
      })
                                              : n.child(s.lackingChild.c_str())))
    return false;
  // child_value() is the node's own text, so text inside nested elements is not compared.
  if (s.hasText && s.text != n.child_value()) return false;
  return true;
}

}  // namespace

PeerVerdict checkEdifactFiles(const std::vector<std::filesystem::path>& files) {
  if (!std::filesystem::exists(kPeer / "edifact") || !toolRuns("node"))
    return {false, "the EDIFACT parser is not installed (scripts/test.sh installs it)"};
  // env sets NODE_PATH for node alone, so the script finds the parser in the build folder and the
  // test's own environment stays as it is.
  std::vector<std::string> args = {"NODE_PATH=" + kPeer.string(), "node",
                                   std::string(ORV_SOURCE_DIR) + "/tests/tools/edifactpeer/check.js"};
  for (const auto& f : files) args.push_back(f.string());
  // One run takes all the files. Its output is kept only when it fails, since an empty problems
  // string means that every file passed.
  const ToolOutput out = runTool("env", args);
  return {true, out.ok() ? std::string() : out.out + out.err};
}

PeerElements edifactElementsByPeer(const std::filesystem::path& file, std::string_view tag) {
  if (!std::filesystem::exists(kPeer / "edifact") || !toolRuns("node"))
    return {{false, "the EDIFACT parser is not installed (scripts/test.sh installs it)"}, {}};
  const ToolOutput out = runTool("env", {"NODE_PATH=" + kPeer.string(), "node",
                                         std::string(ORV_SOURCE_DIR) + "/tests/tools/edifactpeer/check.js",
                                         "--elements", std::string(tag), file.string()});
  // A failed run counts as installed, with its output as the problem and no elements, so a caller
  // has to look at the verdict before the list.
  if (!out.ok()) return {{true, out.out + out.err}, {}};
  PeerElements r{{true, {}}, {}};
  std::string line;
  // Each newline ends one element and empty lines count: "A\n\nB\n" gives A, an empty element and
  // B. Text after the last newline is not added.
  for (char c : out.out) {
    if (c != '\n') {
      line += c;
      continue;
    }
    r.elements.push_back(line);
    line.clear();
  }
  return r;
}

// Order matters where one removal empties a parent. For an edging whose bevel has the type NORMAL,
// "bevel/type=NORMAL" removes the type, "bevel!type" then finds a bevel without one, and
// "edging!bevel" finds an edging without a bevel. With the last two moved ahead, both shells would
// stay in the document. The list is built on the first call and lives until the program ends, so
// the reference stays valid.
const std::vector<UnknownToSchema>& b2bElementsUnknownToTheSchema() {
  static const std::vector<UnknownToSchema> list = {
      {"cultureId", "header element of versions 1.2.3 to 1.3.0"},
      {"deliveryMethod", "item element of versions 1.2.3 to 1.3.0"},
      {"productCatalog",
       "its version child (1.2.3 to 1.3.0) and the catalogue name \"zu6\" of every "
       "written version; 1.6.3 names only czv, sf4, sf6, optimeyes and euronet"},
      {"preference", "wearer element of versions 1.5.0 and 1.5.1"},
      {"sensitivity", "wearer element (far and near vision, previous design) of the written versions"},
      {"adjustion",
       "tracer adjustment of every written version (inside the tracer data in 1.5.0 and 1.5.1, "
       "after the points before)"},
      {"replacement", "frame element of the written versions (the frame is a replacement)"},
      {"referenceText",
       "item reference text of the written versions (the VARNOLT form and the second "
       "reference)"},
      // The order's profiler text goes as it stands; 1.6.3 has iProfilerData.
      {"z_7_M1", "profiler element of the order's profiler text"},
      {"z_7_M3", "profiler element of the order's profiler text"},
      {"z_7_M5", "profiler element of the order's profiler text, placed for 1.5.1"},
      {"z_7_M9", "profiler element of the order's profiler text"},
      {"freference", "frame reference of the written versions"},
      {"fsupplier", "frame supplier of the written versions"},
      {"modelCode", "frame model code of the written versions, behind the commercial code"},
      {"idX", "external customer number of a party (SWAPCUSTNUMB)"},
      // The program's own exchange (format INTERNAL) carries what the other
      // formats leave out.
      {"entryUser", "the user who entered the order, in the program's own exchange"},
      {"remarkInternal", "the order's internal remark, in the program's own exchange"},
      {"remarkKey", "the order's remark key, which 1.6.3 has no place for"},
      {"secondPair", "the second-pair mark, in the program's own exchange"},
      {"contact/language", "the wearer's language, in the program's own exchange"},
      {"patient/commercial", "the wearer's commercial mark, in the program's own exchange"},
      {"referenceCountNo", "the order's remark key as it stands, which need not be a whole number"},
      // Version 1.2.3 and the polar drill form write their own layouts.
      {"explicit@side", "version 1.2.3 writes each side's points without naming the side"},
      {"perimeter", "version 1.2.3 writes a perimeter before the points"},
      {"drillHoles@side", "version 1.2.3 writes each side's drill holes without naming the side"},
      {"bevel/type=NORMAL", "versions 1.2.3 and 1.3.0 write the bevel type NORMAL"},
      {"bevel!type", "a bevel whose type went above goes with it"},
      {"edging!bevel", "an edging whose bevel went above goes with it"},
      {"chamfer", "the chamfer goes as the pin bevel's number, where 1.6.3 names its sizes"},
      {"adjustionRight", "the tracer adjustment of the right side, where 1.6.3 has one for both"},
      {"adjustionLeft", "the tracer adjustment of the left side, where 1.6.3 has one for both"},
      {"drillHoles!", "drill holes whose every hole went above go with them"},
      {"shape!", "a shape whose every part went above goes with it"},
      // The lens element.
      {"cylinder!axis", "version 1.2.3 sends the cylinder axis as its base"},
      {"backVertexDistance@rxDataNeedRecalculation",
       "the vertex distance goes without saying whether the refraction is to be recalculated"},
      {"eyeRotationCenterDistance@reference",
       "the eye's centre of rotation goes without its reference point"},
      {"thicknessReduction@reference",
       "thickness reduction goes as the cut-to-order flag, without a reference"},
      {"diameter/order>physical", "the KEMBRA format of 1.3.0 names the ordered diameter order"},
      {"diameter/additional>optical",
       "the KEMBRA format of 1.3.0 names the blank's further diameter additional"},
      {"physicalVertical", "the program's own exchange sends the vertical diameter of an elliptic blank"},
      {"moreCurved", "the base-curve wish goes as a flag of its own, before any demo lens curve"},
      {"flat", "the base-curve wish goes as a flag of its own, before any demo lens curve"},
      {"designType", "the near-design type as the individual record holds it; 1.6.3 knows A, B and C only"},
      {"decentration!vertical", "a decentration to be sent in one direction only goes without the other"},
  };
  return list;
}

// A document that pugixml cannot parse comes back unchanged, so the validator judges it as it was
// written.
std::string withoutUnknownElements(std::string_view document) {
  pugi::xml_document doc;
  // Bytes in, bytes out: the declaration names the encoding xmllint reads.
  if (!doc.load_buffer(document.data(), document.size(), pugi::parse_default | pugi::parse_declaration,
                       pugi::encoding_utf8))
    return std::string(document);
  for (const UnknownToSchema& u : b2bElementsUnknownToTheSchema()) {
    const Selector s = selector(u.element);
    // Matches are gathered before the tree changes, so an entry judges the tree as the earlier
    // entries left it. The XPath finds the name at any depth, as "//order" does, and matches()
    // then narrows the result by parent, attribute, child and text.
    std::vector<pugi::xml_node> found;
    for (const pugi::xpath_node& x : doc.select_nodes(("//" + s.element).c_str()))
      if (matches(x.node(), s)) found.push_back(x.node());
    for (pugi::xml_node& n : found)
      if (s.renamed.empty())
        n.parent().remove_child(n);
      else
        n.set_name(s.renamed.c_str());
  }
  std::ostringstream out;
  // format_no_declaration only keeps pugixml from adding a declaration of its own; one that was in
  // the document is a node of the tree and is still written. The raw format adds no indentation or
  // line breaks.
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

// The lens text goes in unescaped and unconverted, so it must be well-formed XML whose bytes are
// already in the named encoding.
std::string b2bDocumentAround(std::string_view lens, std::string_view encoding) {
  return "<?xml version=\"1.0\" encoding=\"" + std::string(encoding) +
         "\"?>\r\n<b2bOptic><header msgType=\"ORDER\"><customersOrderId /><distributorsOrderId />"
         "<timeStamps><dateTime step=\"CREATE\">2026-01-05T09:07:00</dateTime></timeStamps>"
         "<orderParties role=\"ORIGINATOR\"><id>1</id></orderParties><software typeOf=\"ORIGINATOR\">"
         "<name>Orvessa</name><version>1</version></software><portalOrderId /></header><items><item>"
         "<referenceNo>1</referenceNo><manufacturer>M</manufacturer><pair>" +
         std::string(lens) + "</pair></item></items></b2bOptic>\r\n";
}

PeerVerdict checkB2bDocuments(const std::vector<std::filesystem::path>& files) {
  if (!std::filesystem::exists(kSchema) || !toolRuns("xmllint"))
    return {false, "the b2bOptic schema or xmllint is not installed (scripts/test.sh installs them)"};
  PeerVerdict v{true, {}};
  const TempDir stripped;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Numbered names keep apart files that share a name in different folders: a/order.xml and
    // b/order.xml become 0.xml and 1.xml.
    const std::string name = std::to_string(i) + ".xml";
    stripped.write(name, withoutUnknownElements(fileText(files[i])));
    const ToolOutput out =
        runTool("xmllint", {"--noout", "--schema", kSchema.string(), (stripped / name).string()});
    // The messages of xmllint name the numbered copy, so the original path is put in front. It
    // reports success on the error stream as well, which is why err is used only after a failed
    // run.
    if (!out.ok()) v.problems += files[i].string() + ":\n" + out.err;
  }
  return v;
}

namespace {

void expectAccepted(const PeerVerdict& v, const char* what) {
  // Here problems holds the reason for the skip, not a fault in a file, so it must not reach the
  // comparison below.
  if (!v.installed) {
    std::cout << "[  NOTE    ] " << what << " check skipped: " << v.problems << std::endl;
    ::testing::Test::RecordProperty("skipped_check", what);
    return;
  }
  // One non-fatal failure shows the problems of all the files together, and the test goes on after
  // it.
  EXPECT_EQ(v.problems, "") << what;
}

}  // namespace

void expectEdifactPeerAccepts(const std::vector<std::filesystem::path>& files) {
  expectAccepted(checkEdifactFiles(files), "EDIFACT parser");
}

void expectB2bSchemaAccepts(const std::vector<std::filesystem::path>& files) {
  expectAccepted(checkB2bDocuments(files), "b2bOptic schema");
}

}  // namespace orv::test

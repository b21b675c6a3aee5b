#include "support/PublicCheckers.h"

#include <gtest/gtest.h>

#include <iostream>

#include "support/RunTool.h"
#include "support/TempDir.h"

namespace orv::test {

namespace {

const std::filesystem::path kPeer = std::filesystem::path(ORV_BINARY_DIR) / "edifactpeer" / "node_modules";
const std::filesystem::path kSchema = std::filesystem::path(ORV_BINARY_DIR) / "b2bschema" / "node_modules" /
                                      "b2boptic_lensorder" / "data" / "b2boptic_lensorder_v1.6.3.xsd";

bool toolRuns(const std::string& tool) { return runTool(tool, {"--version"}).exitCode != 127; }

// Every element of that name, empty or with content, taken out; the
// elements listed never hold one of their own name.
void removeElement(std::string& text, std::string_view name) {
  const std::string open = "<" + std::string(name), close = "</" + std::string(name) + ">";
  for (std::size_t at = 0; (at = text.find(open, at)) != std::string::npos;) {
    const std::size_t after = at + open.size();
    if (after >= text.size() || (text[after] != '>' && text[after] != ' ' && text[after] != '/')) {
      at = after;
      continue;
    }
    const std::size_t tagEnd = text.find('>', after);
    if (tagEnd == std::string::npos) return;
    std::size_t end = tagEnd + 1;
    if (text[tagEnd - 1] != '/') {
      const std::size_t closing = text.find(close, tagEnd);
      if (closing == std::string::npos) return;
      end = closing + close.size();
    }
    text.erase(at, end - at);
  }
}

}  // namespace

PeerVerdict checkEdifactFiles(const std::vector<std::filesystem::path>& files) {
  if (!std::filesystem::exists(kPeer / "edifact") || !toolRuns("node"))
    return {false, "the EDIFACT parser is not installed (scripts/test.sh installs it)"};
  std::vector<std::string> args = {"NODE_PATH=" + kPeer.string(), "node",
                                   std::string(ORV_SOURCE_DIR) + "/tests/tools/edifactpeer/check.js"};
  for (const auto& f : files) args.push_back(f.string());
  const ToolOutput out = runTool("env", args);
  return {true, out.ok() ? std::string() : out.out + out.err};
}

PeerElements edifactElementsByPeer(const std::filesystem::path& file, std::string_view tag) {
  if (!std::filesystem::exists(kPeer / "edifact") || !toolRuns("node"))
    return {{false, "the EDIFACT parser is not installed (scripts/test.sh installs it)"}, {}};
  const ToolOutput out = runTool("env", {"NODE_PATH=" + kPeer.string(), "node",
                                         std::string(ORV_SOURCE_DIR) + "/tests/tools/edifactpeer/check.js",
                                         "--elements", std::string(tag), file.string()});
  if (!out.ok()) return {{true, out.out + out.err}, {}};
  PeerElements r{{true, {}}, {}};
  std::string line;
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
  };
  return list;
}

std::string withoutUnknownElements(std::string_view document) {
  std::string text(document);
  for (const UnknownToSchema& u : b2bElementsUnknownToTheSchema()) removeElement(text, u.element);
  return text;
}

PeerVerdict checkB2bDocuments(const std::vector<std::filesystem::path>& files) {
  if (!std::filesystem::exists(kSchema) || !toolRuns("xmllint"))
    return {false, "the b2bOptic schema or xmllint is not installed (scripts/test.sh installs them)"};
  PeerVerdict v{true, {}};
  const TempDir stripped;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name = std::to_string(i) + ".xml";
    stripped.write(name, withoutUnknownElements(fileText(files[i])));
    const ToolOutput out =
        runTool("xmllint", {"--noout", "--schema", kSchema.string(), (stripped / name).string()});
    if (!out.ok()) v.problems += files[i].string() + ":\n" + out.err;
  }
  return v;
}

namespace {

void expectAccepted(const PeerVerdict& v, const char* what) {
  if (!v.installed) {
    std::cout << "[  NOTE    ] " << what << " check skipped: " << v.problems << std::endl;
    ::testing::Test::RecordProperty("skipped_check", what);
    return;
  }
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

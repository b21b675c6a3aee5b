#pragma once
// Written order files checked by tools that owe nothing to the program: the
// npm "edifact" parser (tests/tools/edifactpeer/check.js) and the public
// b2bOptic schema 1.6.3 with xmllint. scripts/test.sh installs both into the
// build folder (tests/tools/edifactpeer and tests/tools/b2bschema, each
// pinned by its lock file); where one is missing its check reports itself
// skipped.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orv::test {

struct PeerVerdict {
  bool installed = false;
  std::string problems;  // empty when every file passed; why, when not installed
};

PeerVerdict checkEdifactFiles(const std::vector<std::filesystem::path>& files);
// The elements of the file's segments of that tag as the parser reads them
// (release characters taken out, components joined by ":"), in order.
struct PeerElements {
  PeerVerdict verdict;
  std::vector<std::string> elements;
};
PeerElements edifactElementsByPeer(const std::filesystem::path& file, std::string_view tag);

// Elements the written versions 1.2.3 to 1.5.1 carry that 1.6.3 does not
// know, each with the reason; only these are taken out before validating.
struct UnknownToSchema {
  std::string_view element;
  std::string_view reason;
};
const std::vector<UnknownToSchema>& b2bElementsUnknownToTheSchema();
// The document without the listed elements.
std::string withoutUnknownElements(std::string_view document);
PeerVerdict checkB2bDocuments(const std::vector<std::filesystem::path>& files);

// For tests that write such files among other things: a failure per fault,
// a note (not a failure) when the checker is missing.
void expectEdifactPeerAccepts(const std::vector<std::filesystem::path>& files);
void expectB2bSchemaAccepts(const std::vector<std::filesystem::path>& files);

}  // namespace orv::test

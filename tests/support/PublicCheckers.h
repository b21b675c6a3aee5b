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

// What the written documents carry that 1.6.3 does not know or types
// narrower (other versions' elements, the order's values as they stand),
// each with the reason; only these are taken out before validating. An
// entry names an element, "parent/element" one of that parent only,
// "element@attribute" one without that attribute, "element!child" one
// without that child ("element!" without any), "element=text" one holding
// that text; "element>name" is not taken out but read as that name. They
// apply in the list's order.
struct UnknownToSchema {
  std::string_view element;
  std::string_view reason;
};
const std::vector<UnknownToSchema>& b2bElementsUnknownToTheSchema();
// The document without the listed elements (the rest of it as it was,
// apart from the layout of empty elements).
std::string withoutUnknownElements(std::string_view document);
// A lens element of one side as a document of its own: the smallest header
// and item the schema takes around it.
std::string b2bDocumentAround(std::string_view lens, std::string_view encoding);
PeerVerdict checkB2bDocuments(const std::vector<std::filesystem::path>& files);

// For tests that write such files among other things: a failure per fault,
// a note (not a failure) when the checker is missing.
void expectEdifactPeerAccepts(const std::vector<std::filesystem::path>& files);
void expectB2bSchemaAccepts(const std::vector<std::filesystem::path>& files);

}  // namespace orv::test

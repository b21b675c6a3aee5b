/*
 * Translates between old single option codes and the component rows of the order model, driven by
 * constant tables chosen by code set. On import a code is looked up in the set's table and yields
 * one row, sometimes a second one and a cut-to-order mark. In the other direction the codes of a
 * side are matched against an ordered table to find the one old code they stand for. The functions
 * called by name take the code set from the edition; the others get it as an argument.
 */
#include "formats/edifact/CodeConversion.h"

#include <span>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "platform/Text.h"

namespace orv::formats::edifact {

namespace {

// One import rule: old is the code as it arrives, code and type form the row that replaces it.
// extraCode and extraType are set together or both left null, because findNewCode tests extraCode
// alone.
struct ImportRow {
  const char* old;
  const char* code;
  const char* type;
  const char* extraCode = nullptr;
  const char* extraType = nullptr;
  bool cutToOrder = false;
};

// FXU, for example, becomes an FXB row of type 20 plus a UVF row of type 05 and is marked cut to
// order, while MNU becomes a single UVF row.
constexpr ImportRow kXuh[] = {
    {"FXU", "FXB", "20", "UVF", "05", true},
    {"FXA", "FXA", "20", nullptr, nullptr, true},
    {"FXB", "FXB", "20", nullptr, nullptr, true},
    {"MNU", "UVF", "05"},
    {"SUU", "UVF", "05"},
    {"UVF", "UVF", "05"},
    {"PER", "PER", "04"},
    {"PUB", "PUB", "60"},
};
constexpr ImportRow kKwe[] = {{"149", "149", "05"}, {"117", "117", "04"}};
// The code stays, the type changes; 35/85 and 36/86 do not follow the codes' order.
constexpr ImportRow kXaj[] = {
    {"31", "31", "24"}, {"81", "81", "24"}, {"32", "32", "27"}, {"82", "82", "27"},
    {"33", "33", "28"}, {"83", "83", "28"}, {"34", "34", "30"}, {"84", "84", "30"},
    {"36", "36", "31"}, {"86", "86", "31"}, {"35", "35", "32"}, {"85", "85", "32"},
};
constexpr ImportRow kWoq[] = {
    {"HZ", "HZ", "51"}, {"HS", "HS", "52"}, {"PL", "PL", "53"}, {"PR", "PR", "54"}, {"DZ", "DZ", "55"},
};

struct AddOnRow {
  const char* first;
  const char* second;  // nullptr: one code
  const char* old;
};
// The first matching row wins, so each pair must stand before the single rows of its codes. MNA
// with UVF gives MNU; were the single UVF row first, the same codes would give UVF and MNA would
// be lost.
constexpr AddOnRow kXuhAddOn[] = {
    {"FXA", "UVF", "FXU"},   {"FXB", "UVF", "FXU"},   {"FXA", nullptr, "FXA"}, {"FXB", nullptr, "FXB"},
    {"MNA", "UVF", "MNU"},   {"MNB", "UVF", "MNU"},   {"SUA", "UVF", "SUU"},   {"SUB", "UVF", "SUU"},
    {"UVF", nullptr, "UVF"}, {"MNA", nullptr, "MNA"}, {"MNB", nullptr, "MNB"}, {"MTA", nullptr, "MTA"},
    {"MTB", nullptr, "MTB"}, {"SUA", nullptr, "SUA"}, {"SUB", nullptr, "SUB"},
};

// The import table of each code set.
struct CodeSetRow {
  std::string_view edition;
  std::span<const ImportRow> rows;
};
constexpr CodeSetRow kImportTables[] = {{"XUH", kXuh}, {"KWE", kKwe}, {"XAJ", kXaj}, {"WOQ", kWoq}};

// Code sets whose component codes stand for an old add-on code.
constexpr std::string_view kOldAddOnCodeSets[] = {"XUH"};

// A code set without a table gives an empty span, so the search in findNewCode simply finds
// nothing.
std::span<const ImportRow> importTable(std::string_view codeSet) {
  const CodeSetRow* row = config::editionRow(std::span<const CodeSetRow>(kImportTables), codeSet);
  return row ? row->rows : std::span<const ImportRow>();
}

std::string six(const char* code) { return platform::padR(code, 6); }

}  // namespace

std::string optionCodeSet() { return config::edition().productCheck(); }

bool oldAddOnCodes(std::string_view codeSet) { return config::editionIn(kOldAddOnCodeSets, codeSet); }

std::optional<NewCode> findNewCode(std::string_view codeSet, std::string_view code) {
  const std::string wanted = platform::allTrim(code);
  for (const ImportRow& row : importTable(codeSet)) {
    if (wanted != row.old) continue;
    // The code fills both the code and the extended element, each padded to six characters; the
    // type stays at two.
    NewCode found{{six(row.code), row.type, six(row.code)}, std::nullopt, row.cutToOrder};
    if (row.extraCode) found.additional = ComponentRow{six(row.extraCode), row.extraType, six(row.extraCode)};
    return found;
  }
  return std::nullopt;
}

namespace {
// Shared by findOldAddOnCode and oldAddOnParts, so the parts reported are those of the very row
// that gave the old code. The pointer refers to a constant table and stays valid.
const AddOnRow* oldAddOnRow(std::string_view codeSet, const std::vector<std::string>& codes) {
  if (!oldAddOnCodes(codeSet)) return nullptr;
  auto present = [&](const char* wanted) {
    for (const std::string& c : codes)
      if (platform::allTrim(c) == wanted) return true;
    return false;
  };
  // The order of the codes does not matter, and codes that belong to no row are ignored.
  for (const AddOnRow& row : kXuhAddOn)
    if (present(row.first) && (!row.second || present(row.second))) return &row;
  return nullptr;
}
}  // namespace

std::string findOldAddOnCode(std::string_view codeSet, const std::vector<std::string>& codes) {
  const AddOnRow* row = oldAddOnRow(codeSet, codes);
  return row ? six(row->old) : std::string();
}

// The parts come back unpadded, as FXA and UVF, unlike the six-character code of findOldAddOnCode.
std::vector<std::string> oldAddOnParts(std::string_view codeSet, const std::vector<std::string>& codes) {
  const AddOnRow* row = oldAddOnRow(codeSet, codes);
  if (!row) return {};
  if (!row->second) return {row->first};
  return {row->first, row->second};
}

namespace {
platform::Value rowValue(const ComponentRow& row) {
  return platform::Value::newArray(
      {platform::Value(row.code), platform::Value(row.type), platform::Value(row.extended)});
}
}  // namespace

void GetNewCodeType(platform::Array& aProd, platform::Value& additional, platform::Value& cutToOrder) {
  const std::string code = !aProd.empty() ? aProd[0].text() : std::string();
  const std::optional<NewCode> found = findNewCode(optionCodeSet(), code);
  if (!found) return;
  if (aProd.size() < 3) aProd.resize(3);
  aProd[0] = platform::Value(found->main.code);
  aProd[1] = platform::Value(found->main.type);
  aProd[2] = platform::Value(found->main.extended);
  // NIL rather than false when the mark is not set: readGLA tests for a logical, so NIL leaves an
  // lCTO set earlier as it is.
  cutToOrder = found->cutToOrder ? platform::Value(true) : platform::Value();
  additional = found->additional ? rowValue(*found->additional) : platform::Value();
}

std::string GETOLDADDONCODE(const platform::Array& aCode) {
  std::vector<std::string> codes;
  for (const platform::Value& slot : aCode)
    if (slot.isArray() && !slot.array()->empty()) codes.push_back((*slot.array())[0].text());
  return findOldAddOnCode(optionCodeSet(), codes);
}

}  // namespace orv::formats::edifact

#include "formats/vca/VcaFunctions.h"

#include "formats/vca/VcaTags.h"
#include "platform/FunctionRegistry.h"

namespace orv::formats::vca {

using platform::CallArgs;
using platform::Value;

namespace {

// Rows of texts; a row that is no array gives an empty row.
std::vector<std::vector<std::string>> textTable(const Value& v) {
  std::vector<std::vector<std::string>> table;
  if (!v.isArray()) return table;
  for (const Value& row : *v.array()) {
    std::vector<std::string>& out = table.emplace_back();
    if (row.isText()) out.push_back(row.text());
    if (row.isArray())
      for (const Value& e : *row.array()) out.push_back(e.text());
  }
  return table;
}

}  // namespace

void registerVcaFunctions(platform::FunctionRegistry& r) {
  r.add("VQ_GETVCATAG",
        [](CallArgs& a) { return Value(VQ_GETVCATAG(a[0].text(), a[1].text(), a[2].text())); },
        {{"cRecord"}, {"cLabel"}, {"cSide", ""}});
  r.add("VQ_GETVCACRC", [](CallArgs& a) { return Value(VQ_GETVCACRC(a[0].text(), a[1].logical())); },
        {{"cRecord"}, {"lSend", false}});
  r.add("VQ_GetIGCTag",
        [](CallArgs& a) { return Value(VQ_GetIGCTag(textTable(a[0]), a[1].text(), a[2].text())); },
        {{"aTable"}, {"cTag"}, {"cSide", ""}});
}

}  // namespace orv::formats::vca

/*
 * Binds the record functions and the cipher functions under their runtime names and makes the two
 * record classes known to the class registry. Each binding lists its parameter names in call
 * order, with a default where one may be left out.
 */
#include "formats/vca/VcaFunctions.h"

#include "formats/vca/CipherLibrary.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaTags.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::formats::vca {

using platform::Value;

void registerVcaFunctions(platform::FunctionRegistry& r) {
  r.bind("VQ_GETVCATAG", &VQ_GETVCATAG, {"cRecord", "cLabel", {"cSide", ""}});
  r.bind("VQ_GETVCACRC", &VQ_GETVCACRC, {"cRecord", {"lSend", false}});
  // Rows of texts; a row that is one text is a row of one, any other value an empty row.
  r.bind("VQ_GetIGCTag",
         [](const platform::Array& rows, std::string_view tag, std::string_view side) {
           std::vector<std::vector<std::string>> table;
           for (const Value& row : rows) {
             // The row is added before its type is looked at, so row positions are kept: "A", 5,
             // {"B", "C"} becomes {"A"}, {}, {"B", "C"}.
             std::vector<std::string>& out = table.emplace_back();
             if (row.isText()) out.push_back(row.text());
             if (row.isArray())
               for (const Value& e : *row.array()) out.push_back(e.text());
           }
           return VQ_GetIGCTag(table, tag, side);
         },
         {"aTable", "cTag", {"cSide", ""}});
  registerCipherFunctions(r);
  platform::registerClass<VCA_Header>();
  platform::registerClass<VCA_Side>();
}

}  // namespace orv::formats::vca

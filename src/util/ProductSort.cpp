#include "util/ProductSort.h"

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "util/Arrays.h"

namespace orv::util {
using config::TIniFile;

bool SORTPRODUCT(platform::Array& list, std::array<std::size_t, 3> columns, bool byText,
                 std::string_view direction) {
  const config::Settings lens = config::lensSettings();
  const std::string key = platform::upper(lens.text("PRODUCT", "SORT"));
  std::size_t index = 2;
  if (byText)
    index = 2;
  else if (key.empty() || key == "CODE")
    index = 1;
  else if (key == "NUMBER")
    index = 3;
  const bool descending = direction == "D";
  ASORTALL(list, {{columns[index - 1], descending}, {2, descending}});
  return true;
}

void registerProductSortFunctions(platform::FunctionRegistry& r) {
  r.bind("SORTPRODUCT",
         [](const platform::Value& list, const std::vector<std::size_t>& given, bool byText,
            std::string_view direction) {
           if (!list.isArray()) return true;
           std::array<std::size_t, 3> columns{1, 2, 3};
           for (std::size_t i = 0; i < columns.size() && i < given.size(); ++i)
             if (given[i] >= 1) columns[i] = given[i];
           return SORTPRODUCT(*list.array(), columns, byText, direction);
         },
         {"aList", "aColumns", {"lByText", false}, {"cDirection", "A"}});
}

}  // namespace orv::util

#include "util/ProductSort.h"

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "util/Arrays.h"

namespace orv {

bool SORTPRODUCT(platform::Array& list, std::array<std::size_t, 3> columns, bool byText,
                 std::string_view direction) {
  const TIniFile* lens = pub().oLensIni.get();
  const std::string key = platform::upper(lens ? lens->GetString("PRODUCT", "SORT") : std::string());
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

}  // namespace orv

#include "order/SideNames.h"

#include "config/LanguageText.h"
#include "config/VQ_Language.h"

namespace orv::order {

std::string TRANSLATESIDE(std::string_view mode, std::string_view value) {
  auto text = [](long n) { return config::text(n); };
  if (mode == "C2L") {
    if (value == "R") return text(7004);
    if (value == "L") return text(7005);
    return text(7160).substr(0, 1);
  }
  if (value == text(7004)) return "R";
  if (value == text(7005)) return "L";
  return "B";
}

}  // namespace orv::order

#include "util/Barcode.h"

namespace orv {

std::string CALCCHECKSUMLUHN(std::string_view text) {
  if (text.empty()) return {};
  int sum = 0;
  for (size_t i = text.size() - 1; i-- > 0;) {
    int d = (text[i] >= '0' && text[i] <= '9') ? text[i] - '0' : 0;
    if ((i + 1) % 2 == 1) {  // odd position counted from 1 at the left
      d *= 2;
      if (d > 9) d -= 9;
    }
    sum += d;
  }
  int check = (10 - sum % 10) % 10;
  return std::string(text.substr(0, text.size() - 1)) + static_cast<char>('0' + check);
}

}  // namespace orv

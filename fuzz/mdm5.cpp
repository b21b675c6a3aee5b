// MDM5 fixed-width text orders: the first line is the opening line, the
// others the lens lines (LF or CR LF between lines).
#include <string>
#include <vector>

#include "FuzzSettings.h"
#include "formats/mdm5/Mdm5Order.h"
#include "order/Order_Header.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::useScratchSettings();
  std::vector<std::string> lines;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string line(rest.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  const std::string opening = lines.empty() ? std::string() : lines.front();
  if (!lines.empty()) lines.erase(lines.begin());
  auto order = order::Order_Header::create();
  order->clear();
  if (formats::mdm5::readMdm5Order(*order, lines, opening).empty()) fuzz::passed();
  return 0;
}

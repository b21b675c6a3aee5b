#include "config/SupplierCodes.h"

#include "config/LanguageText.h"
#include "platform/Text.h"

namespace orv::config {

std::vector<std::string> supplierCodes(const Settings& lens) {
  std::vector<std::string> codes;
  for (const std::string& entry : lens.list("PRODUCT", "SUPPLIER")) {
    std::string code = platform::upper(platform::allTrim(entry));
    if (!code.empty()) codes.push_back(std::move(code));
  }
  return codes;
}

std::vector<std::string> supplierCodes() { return supplierCodes(lensSettings()); }

std::string firstSupplierCode(const Settings& lens, const std::string& dflt) {
  const std::vector<std::string> codes = supplierCodes(lens);
  return codes.empty() ? dflt : codes.front();
}

std::string supplierCodeFault(const std::vector<std::string>& codes) {
  for (const std::string& code : codes)
    if (code.size() > kSupplierCodeWidth) return text(98460, {code, std::to_string(kSupplierCodeWidth)});
  return {};
}

std::string listedSupplier(const std::vector<std::string>& codes, const std::string& headCode) {
  const std::string wanted = platform::upper(platform::allTrim(headCode));
  for (const std::string& code : codes)
    if (!wanted.empty() && code == wanted) return code;
  return {};
}

}  // namespace orv::config

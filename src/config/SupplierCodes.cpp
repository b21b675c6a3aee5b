#include "config/SupplierCodes.h"

#include "config/LanguageText.h"
#include "platform/Text.h"

namespace orv::config {

std::vector<std::string> supplierCodes(const Settings& lens, std::string_view section, std::string_view key) {
  std::vector<std::string> codes;
  for (const std::string& entry : lens.list(section, key)) {
    std::string code = settingCode(entry);
    if (!code.empty()) codes.push_back(std::move(code));
  }
  return codes;
}

std::vector<std::string> supplierCodes(const Settings& lens) {
  return supplierCodes(lens, "PRODUCT", "SUPPLIER");
}

std::vector<std::string> supplierCodes() { return supplierCodes(lensSettings()); }

std::string firstSupplierCode(const Settings& lens, std::string_view section, std::string_view key,
                              const std::string& dflt) {
  const std::vector<std::string> codes = supplierCodes(lens, section, key);
  return codes.empty() ? dflt : codes.front();
}

std::vector<std::string> orderSupplierCodes(const Settings& lens) {
  const std::vector<std::string> listed = supplierCodes(lens);
  std::vector<std::string> codes = listed;
  std::erase_if(codes, [](const std::string& code) { return code.size() > kSupplierCodeWidth; });
  // None usable: an order names the listed one, so its save refuses it by name.
  return codes.empty() ? listed : codes;
}

std::string firstSupplierCode(const Settings& lens, const std::string& dflt) {
  const std::vector<std::string> codes = orderSupplierCodes(lens);
  return codes.empty() ? dflt : codes.front();
}

namespace {

std::string faultOf(const Settings& lens, const std::string& code) {
  return text(98460, {code, std::to_string(kSupplierCodeWidth), lens.fileHolding("PRODUCT", "SUPPLIER")});
}

}  // namespace

std::string supplierCodeFault(const Settings& lens, const std::vector<std::string>& codes,
                              const std::string& headCode) {
  const std::string wanted = settingCode(headCode);
  if (wanted.empty()) return {};
  // The list naming the supplier by a code that fits: a longer code beside
  // it stands for another supplier.
  if (wanted.size() <= kSupplierCodeWidth && listedSupplier(codes, wanted) == wanted) return {};
  // A head shorter than a code is the start of a code that fits as much as
  // of the long one: the code that fits is the supplier's.
  if (wanted.size() < kSupplierCodeWidth)
    for (const std::string& code : codes)
      if (code.size() <= kSupplierCodeWidth && code.starts_with(wanted)) return {};
  const std::string_view stem = std::string_view(wanted).substr(0, kSupplierCodeWidth);
  for (const std::string& code : codes)
    if (code.size() > kSupplierCodeWidth && std::string_view(code).substr(0, stem.size()) == stem)
      return faultOf(lens, code);
  return {};
}

std::string supplierListFault(const Settings& lens) {
  const std::vector<std::string> usable = orderSupplierCodes(lens);
  for (const std::string& code : supplierCodes(lens)) {
    if (code.size() <= kSupplierCodeWidth) continue;
    // Orders then go to the first code that fits, not refused.
    if (!usable.empty() && usable.front().size() <= kSupplierCodeWidth)
      return text(98462, {code, std::to_string(kSupplierCodeWidth), lens.fileHolding("PRODUCT", "SUPPLIER"),
                          usable.front()});
    return faultOf(lens, code);
  }
  return {};
}

std::string listedSupplier(const std::vector<std::string>& codes, const std::string& headCode) {
  const std::string wanted = platform::upper(platform::allTrim(headCode));
  for (const std::string& code : codes)
    if (!wanted.empty() && code == wanted) return code;
  return {};
}

}  // namespace orv::config

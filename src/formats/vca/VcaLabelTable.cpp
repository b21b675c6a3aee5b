#include "formats/vca/VcaLabelTable.h"

#include "platform/EvalError.h"

namespace orv::formats::vca {

namespace {
constexpr std::string_view kPrivatePrefix = "VQ_";
}

VcaLabelTable::VcaLabelTable(std::span<const std::string_view> names) : names_(names) {
  index_.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) index_.emplace(names[i], i);
}

std::size_t VcaLabelTable::find(std::string_view name) const noexcept {
  auto it = index_.find(name);
  return it == index_.end() ? npos : it->second;
}

std::size_t VcaLabelValues::indexOf(std::string_view name) const {
  const std::size_t i = table_->find(name);
  if (i == VcaLabelTable::npos) throw platform::EvalError("no VCA label member " + std::string(name));
  return i;
}

std::string vcaLabelOfMember(std::string_view member) {
  std::string label = platform::upperAscii(member);
  if (label.starts_with(kPrivatePrefix)) label.replace(0, kPrivatePrefix.size(), "_");
  return label;
}

std::string vcaMemberOfLabel(std::string_view label) {
  if (label.starts_with('_')) return std::string(kPrivatePrefix) + std::string(label.substr(1));
  return std::string(label);
}

}  // namespace orv::formats::vca

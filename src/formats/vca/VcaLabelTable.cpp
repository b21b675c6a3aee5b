/*
 * Builds the hashed name index of a label table and converts between member names and label texts.
 * The constructor fills the slots through the same probe sequence that find follows, and
 * VcaLabelValues turns the position found into its value slot.
 */
#include "formats/vca/VcaLabelTable.h"

#include "platform/runtime/EvalError.h"

namespace orv::formats::vca {

namespace {
constexpr std::string_view kPrivatePrefix = "VQ_";
}

VcaLabelTable::VcaLabelTable(std::span<const std::string_view> names) : names_(names) {
  // A power of two lets mask_ replace a division, and at least twice the names leaves free slots:
  // 100 names give 256.
  std::size_t capacity = 16;
  while (capacity < names.size() * 2) capacity *= 2;
  slots_.resize(capacity);
  mask_ = capacity - 1;
  const platform::NoCaseHash hash;
  // The slots and mask_ must be set up before this loop, since find already runs on the
  // half-filled table.
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The first of names equal but for case keeps the place.
    if (find(names[i]) != npos) continue;
    const std::size_t h = hash(names[i]);
    std::size_t at = start(h);
    while (slots_[at].index != npos) at = (at + 1) & mask_;
    slots_[at] = {h, i};
  }
}

std::size_t VcaLabelTable::find(std::string_view name) const noexcept {
  const std::size_t h = platform::NoCaseHash{}(name);
  // The loop ends because a free slot always remains.
  for (std::size_t at = start(h);; at = (at + 1) & mask_) {
    const Slot& slot = slots_[at];
    if (slot.index == npos) return npos;
    if (slot.hash == h && platform::equalsNoCase(names_[slot.index], name)) return slot.index;
  }
}

std::size_t VcaLabelValues::indexOf(std::string_view name) const {
  const std::size_t i = table_->find(name);
  if (i == VcaLabelTable::npos) throw platform::EvalError("no VCA label member " + std::string(name));
  return i;
}

std::string vcaLabelOfMember(std::string_view member) {
  std::string label = platform::upperAscii(member);
  // The prefix is tested after capitalising, so "vq_Foto" also becomes "_FOTO".
  if (label.starts_with(kPrivatePrefix)) label.replace(0, kPrivatePrefix.size(), "_");
  return label;
}

std::string vcaMemberOfLabel(std::string_view label) {
  if (label.starts_with('_')) return std::string(kPrivatePrefix) + std::string(label.substr(1));
  return std::string(label);
}

}  // namespace orv::formats::vca

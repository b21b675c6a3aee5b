#pragma once
// The label members of the VCA record classes: the names in definition order
// with a hashed index that ignores letter case, and the values of one record,
// each unset or a byte string (unset is not the empty text).
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NoCase.h"

namespace orv::formats::vca {

class VcaLabelTable {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  explicit VcaLabelTable(std::span<const std::string_view> names);

  std::size_t size() const noexcept { return names_.size(); }
  // The member name as declared ("VQ_Foto").
  std::string_view name(std::size_t i) const { return names_[i]; }
  // Position of a label member by name, any letter case; npos for a name that
  // is no label member. Allocates nothing.
  std::size_t find(std::string_view name) const noexcept;
  bool contains(std::string_view name) const noexcept { return find(name) != npos; }

 private:
  // Open addressing with the hash kept per slot: a lookup hashes its name
  // once and compares names only on equal hashes (the standard map hashed
  // every node it passed again).
  struct Slot {
    std::size_t hash = 0;
    std::size_t index = npos;
  };
  std::size_t start(std::size_t hash) const noexcept { return (hash ^ (hash >> 29)) & mask_; }
  std::span<const std::string_view> names_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

const VcaLabelTable& headerLabelTable();
const VcaLabelTable& sideLabelTable();

using LabelValue = std::optional<std::string>;

// The label values of one record. Reading or assigning a name that is no
// label member throws EvalError: callers with names from outside data ask
// has() first.
class VcaLabelValues {
 public:
  explicit VcaLabelValues(const VcaLabelTable& table) : table_(&table), values_(table.size()) {}

  const VcaLabelTable& table() const noexcept { return *table_; }
  std::size_t size() const noexcept { return values_.size(); }
  bool has(std::string_view name) const noexcept { return table_->contains(name); }

  LabelValue& operator[](std::string_view name) { return values_[indexOf(name)]; }
  const LabelValue& operator[](std::string_view name) const { return values_[indexOf(name)]; }
  LabelValue& at(std::size_t i) { return values_.at(i); }
  const LabelValue& at(std::size_t i) const { return values_.at(i); }

 private:
  std::size_t indexOf(std::string_view name) const;
  const VcaLabelTable* table_;
  std::vector<LabelValue> values_;
};

// The label a member stands for in VCA text: the name in capitals, a leading
// "VQ_" written "_" ("VQ_Foto" is "_FOTO", "JOB" stays "JOB").
std::string vcaLabelOfMember(std::string_view member);
// The member of a label: "_FOTO" is "VQ_FOTO" (which finds VQ_Foto, names
// ignoring case), any other label is its own member name.
std::string vcaMemberOfLabel(std::string_view label);

}  // namespace orv::formats::vca

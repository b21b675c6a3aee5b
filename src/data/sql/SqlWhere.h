#pragma once
// The selection handed to a table object: unset (every row), a condition text
// without the word WHERE (with the values of its "?" markers, bound when
// sent), the values of the primary-key columns in key order, or pairs of
// column name and value.
#include <string>
#include <utility>
#include <vector>

#include "data/RecordValue.h"

namespace orv::data {

class SqlWhere {
 public:
  enum class Kind { None, Text, Keys, Pairs };

  SqlWhere() = default;
  SqlWhere(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  SqlWhere(const char* text) : kind_(Kind::Text), text_(text) {}
  SqlWhere(std::string text, std::vector<RecordValue> values)
      : kind_(Kind::Text), text_(std::move(text)), keys_(std::move(values)) {}
  static SqlWhere keys(std::vector<RecordValue> values) {
    SqlWhere w;
    w.kind_ = Kind::Keys;
    w.keys_ = std::move(values);
    return w;
  }
  static SqlWhere pairs(std::vector<std::pair<std::string, RecordValue>> pairs) {
    SqlWhere w;
    w.kind_ = Kind::Pairs;
    w.pairs_ = std::move(pairs);
    return w;
  }

  Kind kind() const { return kind_; }
  bool unset() const { return kind_ == Kind::None; }
  const std::string& text() const { return text_; }
  // The key values (Keys), or the marker values of a condition text (Text).
  const std::vector<RecordValue>& keyValues() const { return keys_; }
  const std::vector<std::pair<std::string, RecordValue>>& pairList() const { return pairs_; }

 private:
  Kind kind_ = Kind::None;
  std::string text_;
  std::vector<RecordValue> keys_;
  std::vector<std::pair<std::string, RecordValue>> pairs_;
};

}  // namespace orv::data

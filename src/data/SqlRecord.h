#pragma once
// Record objects: one member per column, reached by name without regard to
// case, every member unset when made. Their types are made at run time from
// a name and a member list and kept in a registry by name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/SqlValue.h"

namespace orv {

class RecordType {
 public:
  RecordType(std::string name, std::vector<std::string> members);
  const std::string& name() const { return name_; }
  const std::vector<std::string>& members() const { return members_; }
  int find(std::string_view member) const;  // -1 when missing

 private:
  std::string name_;
  std::vector<std::string> members_;
};

class SqlRecord {
 public:
  explicit SqlRecord(std::shared_ptr<const RecordType> type);

  const RecordType& type() const { return *type_; }
  bool has(std::string_view member) const { return type_->find(member) >= 0; }
  // NIL for an unset or unknown member.
  const SqlValue& get(std::string_view member) const;
  // False when the record has no such member.
  bool set(std::string_view member, SqlValue value);
  const std::vector<SqlValue>& values() const { return values_; }
  SqlValue& at(size_t i) { return values_[i]; }

 private:
  std::shared_ptr<const RecordType> type_;
  std::vector<SqlValue> values_;
};

using RecordPtr = std::shared_ptr<SqlRecord>;

// The program-wide registry of record types.
namespace recordtypes {
std::shared_ptr<const RecordType> find(std::string_view name);
// The type registered under name, made from the members when there is none.
std::shared_ptr<const RecordType> make(std::string_view name, const std::vector<std::string>& members);
void remove(std::string_view name);
}  // namespace recordtypes

// Readable text of a record for the statement log: member: value, ...
std::string dumpRecord(const SqlRecord& rec);

}  // namespace orv

#pragma once
// Record objects of both stores (dBase and SQL tables): one member per field
// or column, reached by name without regard to case, every member unset when
// made. Their types are made at run time from
// a name and a member list and registered by name in the program's class
// registry, so a record is also an object of the runtime (members by name,
// value dumps, OCLONE, creation by class name).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/RecordValue.h"
#include "platform/NoCase.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::data {

class RecordType : public std::enable_shared_from_this<RecordType> {
 public:
  RecordType(std::string name, std::vector<std::string> members);
  RecordType(const RecordType&) = delete;
  RecordType& operator=(const RecordType&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::string>& members() const { return members_; }
  int find(std::string_view member) const;  // -1 when missing
  const platform::ClassInfo& classInfo() const { return info_; }

 private:
  std::string name_;
  std::vector<std::string> members_;
  // A table's record has a hundred columns, each reached by name on every
  // save and load: a long list is looked up by hash, not scanned.
  std::unordered_map<std::string, int, platform::NoCaseHash, platform::NoCaseEqual> index_;
  platform::ClassInfo info_;
};

class RecordObject : public platform::Object {
 public:
  explicit RecordObject(std::shared_ptr<const RecordType> type);

  const platform::ClassInfo& classInfo() const override { return type_->classInfo(); }
  const RecordType& type() const { return *type_; }
  bool has(std::string_view member) const { return type_->find(member) >= 0; }
  // NIL for an unset or unknown member.
  const RecordValue& get(std::string_view member) const;
  // False when the record has no such member.
  bool set(std::string_view member, RecordValue value);
  const std::vector<RecordValue>& values() const { return values_; }
  RecordValue& at(size_t i) { return values_[i]; }

 private:
  std::shared_ptr<const RecordType> type_;
  std::vector<RecordValue> values_;
};

using RecordPtr = std::shared_ptr<RecordObject>;

// The program-wide registry of record types, kept in the program's class
// registry.
namespace recordtypes {
std::shared_ptr<const RecordType> find(std::string_view name);
// The type registered under name, made from the members when there is none.
std::shared_ptr<const RecordType> make(std::string_view name, const std::vector<std::string>& members);
void remove(std::string_view name);
}  // namespace recordtypes

// Readable text of a record for the statement log: member: value, ...
std::string dumpRecord(const RecordObject& rec);

}  // namespace orv::data

#pragma once
// The record locks a whole-order delete or update takes before it changes
// anything: one attempt each, and every lock this set took is given back on
// release (a lock the caller already held stays with the caller).
#include <string>
#include <utility>
#include <vector>

#include "data/dbf/DBF_Table.h"

namespace orv::order {
class Order_Header;
}

namespace orv::order::orderdbf {

// The status records whose order number is exactly ordNumb.
std::vector<long> statusRecordsOf(data::DBF_Table& status, const std::string& ordNumb);

class LockSet {
 public:
  LockSet() = default;
  ~LockSet() { release(); }
  LockSet(const LockSet&) = delete;
  LockSet& operator=(const LockSet&) = delete;

  bool take(data::DBF_Table& t, long recno);
  // The lens-properties, shape and component records of both sides.
  bool takeSides(const Order_Header& order, const std::string& ordNumb, bool archive);
  // The status records whose order number is exactly ordNumb.
  bool takeStatus(data::DBF_Table* status, const std::string& ordNumb);
  const std::vector<long>& statusRecords() const { return status_; }
  // The user's words when takeSides or takeStatus failed because another
  // program's index rebuild cut a lookup of the records short.
  const std::string& walkError() const { return walkError_; }
  // Every record the set covers, taken by it or held by the caller before.
  const std::vector<std::pair<data::DBF_Table*, long>>& records() const { return covered_; }
  void release();

 private:
  bool takeKey(data::DBF_Table* t, const std::string& key);
  std::vector<std::pair<data::DBF_Table*, long>> taken_;
  std::vector<std::pair<data::DBF_Table*, long>> covered_;
  std::vector<long> status_;
  std::string walkError_;
};

}  // namespace orv::order::orderdbf

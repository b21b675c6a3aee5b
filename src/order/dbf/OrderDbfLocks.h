#pragma once
// The record locks a whole-order delete or update takes before it changes
// anything: one attempt each, and every lock this set took is given back on
// release (a lock the caller already held stays with the caller).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/dbf/DBF_Table.h"
#include "tables/OldValuesJournal.h"

namespace orv::order {
class Order_Header;
}

namespace orv::order::orderdbf {

// The status records whose order number is exactly ordNumb.
std::vector<long> statusRecordsOf(data::DBF_Table& status, const std::string& ordNumb);

// What a change or booking of an order found of earlier changes of it once
// it held the order's records.
enum class Settled {
  Yes,       // none is half done, and the records are held
  Lasting,   // one cannot be taken back now (the stay says why)
  Storing,   // another workstation's change did not end within the wait
  Unlocked,  // the records could not be taken again
};
// Under the order's records a change or booking of the order ordNumb holds
// (release lets them go, relock takes them again): a change of it that a
// dead writer left half done is taken back, and one a live writer still
// makes is waited for with the records let go (that writer may need them
// to end), up to the order tables' wait. Only Yes leaves the records held.
Settled settleHeld(data::DBF_Table& head, const std::string& ordNumb, const std::function<void()>& release,
                   const std::function<bool()>& relock, tables::JournalStay* stay);

// A booking on the order ordNumb (a status event, a supplier's answer, the
// send's state) about to write its header record n: a change of the order
// that cannot be taken back now is said at once (Lasting, stay says why);
// else the record is locked (waiting within the thread's deadline), and
// under that lock the order is as the journals leave it (settleHeld), so
// that no later take-back undoes the booking. Held: locked, the order
// there; Gone: the order is not there any more (not locked); InUse: the
// record or a change of the order stays with another workstation.
enum class HeaderHold { Held, Lasting, InUse, Gone };
HeaderHold holdHeaderForBooking(data::DBF_Table& head, long n, const std::string& ordNumb,
                                tables::JournalStay& stay);

// A lookup of an order that found none: true when a change of it (or, with
// ordNumb empty, of any order) was under way and ended since, within the
// order tables' wait, so the lookup may find it now; a dead writer's is taken
// back first. *storing: one still goes on past the wait.
bool changeEnded(data::DBF_Table& head, const std::string& ordNumb, bool* storing);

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
  // Every record the set covers, taken by it or held by the caller before.
  const std::vector<std::pair<data::DBF_Table*, long>>& records() const { return covered_; }
  void release();

 private:
  bool takeKey(data::DBF_Table* t, const std::string& key);
  std::vector<std::pair<data::DBF_Table*, long>> taken_;
  std::vector<std::pair<data::DBF_Table*, long>> covered_;
  std::vector<long> status_;
};

}  // namespace orv::order::orderdbf

#include "order/dbf/OrderDbfLocks.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "order/Order_Header.h"
#include "order/dbf/OrderDbfTables.h"
#include "platform/Text.h"
#include "tables/DbfTables.h"

namespace orv::order::orderdbf {
using data::DBF_Table;

bool LockSet::take(DBF_Table& t, long recno) {
  if (std::find(covered_.begin(), covered_.end(), std::pair{&t, recno}) != covered_.end()) return true;
  if (!t.isLocked(recno)) {
    if (!t.tryLock(recno)) return false;
    taken_.emplace_back(&t, recno);
  }
  covered_.emplace_back(&t, recno);
  return true;
}

bool LockSet::takeKey(DBF_Table* t, const std::string& key) {
  if (!t) return true;
  t->fetchArray(data::DbfKeyRange(key), 1, {"ORDNUMB"});
  const std::vector<long> records = t->aRecNo;
  for (long r : records)
    if (!take(*t, r)) return false;
  return true;
}

bool LockSet::takeSides(const Order_Header& order, const std::string& ordNumb, bool archive) {
  for (const std::string* alias : {&order.cProp, &order.cShape, &order.cComp}) {
    DBF_Table* t = table(*alias, archive);
    if (!t) continue;
    const std::string number = orderNumber(*t, ordNumb);
    if (!takeKey(t, number + "R") || !takeKey(t, number + "L")) return false;
  }
  return true;
}

std::vector<long> statusRecordsOf(DBF_Table& status, const std::string& ordNumb) {
  const std::string number = orderNumber(status, ordNumb);
  const data::RecordRows rows = status.fetchArray(data::DbfKeyRange(number), 1, {"ORDNUMB"});
  std::vector<long> out;
  for (size_t i = 0; i < rows.size() && i < status.aRecNo.size(); ++i) {
    if (!platform::equalsExact(rows[i][0].text(), number)) break;
    out.push_back(status.aRecNo[i]);
  }
  return out;
}

bool LockSet::takeStatus(DBF_Table* status, const std::string& ordNumb) {
  status_.clear();
  if (!status) return true;
  for (const long r : statusRecordsOf(*status, ordNumb)) {
    if (!take(*status, r)) return false;
    status_.push_back(r);
  }
  return true;
}

namespace {
// A live writer's journal is looked at again after this pause.
constexpr std::chrono::milliseconds kWriterPause{5};
}  // namespace

Settled settleHeld(DBF_Table& head, const std::string& ordNumb, const std::function<void()>& release,
                   const std::function<bool()>& relock, tables::JournalStay* stay) {
  const auto until = std::chrono::steady_clock::now() + tables::kOrderTablesWait;
  tables::JournalStay own;
  tables::JournalStay& found = stay ? *stay : own;
  for (;;) {
    bool tookBack = false;
    found = {};
    const bool settled = tables::settleOldValuesJournals(head, ordNumb, &tookBack, &found);
    if (settled && !tookBack) return Settled::Yes;
    release();
    if (found.lasting()) return Settled::Lasting;
    // Waited for without the records: a writer that needs one of them to
    // end would otherwise wait for this wait.
    while (!settled) {
      if (std::chrono::steady_clock::now() >= until) return Settled::Storing;
      std::this_thread::sleep_for(kWriterPause);
      found = {};
      if (tables::settleOldValuesJournals(head, ordNumb, nullptr, &found)) break;
      if (found.lasting()) return Settled::Lasting;
    }
    // A take-back wrote the records: taken again, and looked at once more.
    if (!relock()) {
      release();
      return Settled::Unlocked;
    }
  }
}

HeaderHold holdHeaderForBooking(DBF_Table& head, long n, const std::string& ordNumb,
                                tables::JournalStay& stay) {
  stay = {};
  if (!tables::settleOldValuesJournals(head, ordNumb, nullptr, &stay) && stay.lasting())
    return HeaderHold::Lasting;
  if (!head.lock(n)) return HeaderHold::InUse;
  switch (settleHeld(
      head, ordNumb, [&] { head.unlock(n); }, [&] { return head.lock(n); }, &stay)) {
    case Settled::Yes:
      break;
    case Settled::Lasting:
      return HeaderHold::Lasting;
    case Settled::Storing:
    case Settled::Unlocked:
      return HeaderHold::InUse;
  }
  // A delete taken back gives the header back; one that ended took it.
  if (head.isDeleted(n) ||
      platform::allTrim(text(head.fetchRecord(n), "ORDNUMB")) != platform::allTrim(ordNumb)) {
    head.unlock(n);
    return HeaderHold::Gone;
  }
  return HeaderHold::Held;
}

bool changeEnded(DBF_Table& head, const std::string& ordNumb, bool* storing) {
  *storing = false;
  const auto until = std::chrono::steady_clock::now() + tables::kOrderTablesWait;
  bool waited = false;
  for (;;) {
    bool tookBack = false;
    tables::JournalStay stay;
    const bool settled = ordNumb.empty() ? !tables::changesAtWork(head, &tookBack)
                                         : tables::settleOldValuesJournals(head, ordNumb, &tookBack, &stay);
    if (settled) return waited || tookBack;
    if (stay.lasting()) return false;
    if (std::chrono::steady_clock::now() >= until) {
      *storing = true;
      return false;
    }
    waited = true;
    std::this_thread::sleep_for(kWriterPause);
  }
}

void LockSet::release() {
  for (auto& [t, r] : taken_) t->unlock(r);
  taken_.clear();
  covered_.clear();
}

}  // namespace orv::order::orderdbf

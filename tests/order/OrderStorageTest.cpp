// Which storage keeps the orders: "SQL" the SQL tables, "DBASE" or no word
// the DBF ones, and a word naming neither a storage that refuses every
// operation. An order's lock as a value: given back once, through the
// storage that took it.
#include <gtest/gtest.h>

#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/flow/OrderRead.h"

namespace orv::order {
namespace {

using config::StorageMode;

// The storages are compared by address, so each accessor has to hand out the same object on every
// call. A missing word counts as DBF, while an unknown word must not fall back to it.
TEST(OrderStorageChoice, EachWordItsStoreAndAWordNamingNeitherRefused) {
  for (const auto& [mode, chosen] :
       {std::pair{StorageMode::Sql, &sqlOrderStorage()}, std::pair{StorageMode::Dbf, &dbfOrderStorage()},
        std::pair{StorageMode::Unset, &dbfOrderStorage()},
        std::pair{StorageMode::Other, &refusedOrderStorage()}}) {
    SCOPED_TRACE(static_cast<int>(mode));
    EXPECT_EQ(&orderStorage(mode), chosen);
  }
  EXPECT_EQ(orderStorage(StorageMode::Other).mode(), StorageMode::Other);
}

// The window's load, the list, the send's lock and the save all meet the same refusal.
TEST(OrderStorageChoice, TheRefusingStorageRefusesEveryRoad) {
  const OrderStorage& storage = orderStorage(StorageMode::Other);
  auto o = Order_Header::create();
  o->clear();
  // Checks one refusal and then empties cError, so the next operation has to write the message
  // itself and cannot pass on the text left by the one before.
  const auto refused = [&](int rc) {
    EXPECT_EQ(rc, -2);
    EXPECT_NE(o->cError.find("neither SQL nor DBASE"), std::string::npos) << o->cError;
    o->cError.clear();
  };
  OrderKey key = OrderKey::of("1001");
  const flow::WindowLoad loaded = flow::loadForWindow(storage, *o, "1001", false, true);
  EXPECT_FALSE(loaded.found);
  EXPECT_FALSE(loaded.lock.held());
  // The window's load returns no code of its own, so the refusal is read from the order's nError.
  refused(static_cast<int>(o->nError));
  refused(storage.loadAsCopy(*o, key));
  refused(storage.save(*o, SaveOptions{}));
  // Both writers report success, so a failing saveWithEvent can only be the storage's refusal.
  struct NoEvent final : OrderStatusEvent {
    bool intoDbf(const std::string&, const platform::Date&, const std::string&) override { return true; }
    bool intoSql(const std::string&, const std::shared_ptr<data::SQL_Connection>&) override { return true; }
  } event;
  refused(storage.saveWithEvent(*o, SaveOptions::overStored(), event, {{"PROCFLAG", "F"}}));
  refused(storage.lock(*o, key));
  int rc = 0;
  // This form returns a lock and hands its code back through rc; on a refusal the lock holds
  // nothing.
  EXPECT_FALSE(storage.claimForWindow(*o, key, rc).held());
  refused(rc);
  std::vector<ListedOrder> rows;
  std::string error;
  // The list has no order to carry the message, so the text comes through its own error argument.
  EXPECT_FALSE(storage.list({"ORDNUMB"}, false, rows, error));
  EXPECT_NE(error.find("neither SQL nor DBASE"), std::string::npos) << error;
  // These two report the refusal only as false, without any text.
  EXPECT_FALSE(storage.exists(key));
  double number = 0;
  EXPECT_FALSE(storage.nextNumber(number));
}

// A storage that only counts its unlocks, by record.
class CountingStorage final : public OrderStorage {
 public:
  // Records in the order they were given back. It is mutable because the storage's operations are
  // const.
  mutable std::vector<long> unlocked;
  // Any value but 0 makes the next claims fail with that code.
  mutable int claimRc = 0;
  config::StorageMode mode() const override { return config::StorageMode::Dbf; }
  std::string textTooLong(const Order_Header&) const override { return {}; }
  void bind(Order_Header&, std::shared_ptr<data::SQL_Connection>) const override {}
  int load(Order_Header&, const OrderKey&, long*) const override { return 0; }
  int loadHeader(Order_Header&, const OrderKey&) const override { return 0; }
  int save(Order_Header&, const SaveOptions&) const override { return 0; }
  int updateFields(Order_Header&, const std::vector<std::string>&, const OrderKey&) const override {
    return 0;
  }
  int setStatus(Order_Header&, const StatusChange&, const OrderKey&) const override { return 0; }
  int setHeaderValue(Order_Header&, const std::string&, const platform::Value&,
                     const OrderKey&) const override {
    return 0;
  }
  int remove(Order_Header&, const OrderKey&) const override { return 0; }
  int lock(Order_Header&, OrderKey&) const override { return 0; }
  int unlock(Order_Header&, const OrderKey& key) const override {
    // A key without a record is noted as 0, so an unlock that should not have happened still
    // leaves a trace.
    unlocked.push_back(key.record.value_or(0));
    return 0;
  }
  // A successful claim writes record 7 into the caller's key, which is where the lock value gets
  // its record. A failed one sets nError and leaves the key alone.
  int claimForWindow(Order_Header& o, OrderKey& key) const override {
    if (claimRc != 0) {
      o.nError = claimRc;
      return claimRc;
    }
    key.record = 7;
    return 0;
  }
  bool list(const std::vector<std::string>&, bool, std::vector<ListedOrder>&, std::string&) const override {
    return true;
  }
  std::unordered_map<std::string, std::string> firstStatusTexts(bool) const override { return {}; }
  bool exists(const OrderKey&) const override { return true; }
  bool duplicateOf(Order_Header&, std::string&) const override { return false; }
  bool nextNumber(double&) const override { return true; }
  int saveWithEvent(Order_Header&, const SaveOptions&, OrderStatusEvent&,
                    const std::vector<std::pair<std::string, std::string>>&) const override {
    return 0;
  }
  bool writeEvent(Order_Header&, OrderStatusEvent&) const override { return true; }
  void stampEntry(Order_Header&, bool) const override {}
  SaveRefusal refusal(const Order_Header&, int, bool) const override { return SaveRefusal::Failed; }
  bool keepsTemporaryCopies() const override { return false; }
  EditOpen openForEdit(Order_Header&, OrderKey&, bool&) const override { return EditOpen::Opened; }
  bool eventSaveReleasesLock() const override { return false; }
};

// The archive flag tells two tables apart, so equal record numbers can still be different locks.
OrderKey atRecord(long record, bool archive = false) {
  OrderKey key = OrderKey::atRecord(record);
  key.archive = archive;
  return key;
}

TEST(HeldOrderLock, GivenBackOnceThroughItsStorage) {
  CountingStorage storage;
  {
    OrderLock lock = OrderLock::adopt(storage, atRecord(3));
    ASSERT_TRUE(lock.held());
    EXPECT_EQ(lock.record(), 3);
    OrderLock moved = std::move(lock);
    // The moved-from lock is looked at on purpose: if it still held record 3, its destructor would
    // give it back a second time.
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(moved.release(), 0);
    // A second release returns 0 as well but does not reach the storage, and neither do the
    // destructors: the list below has a single 3.
    EXPECT_EQ(moved.release(), 0);
    EXPECT_FALSE(moved.held());
  }
  EXPECT_EQ(storage.unlocked, (std::vector<long>{3}));

  // What a holder takes over: another lock gives its own back first, the
  // same one (record and table) gives nothing back and is still given back once.
  storage.unlocked.clear();
  {
    OrderLock held = OrderLock::adopt(storage, atRecord(3));
    held = OrderLock::adopt(storage, atRecord(4));
    EXPECT_EQ(storage.unlocked, (std::vector<long>{3}));
    // The same record in the same table is already held, so neither the assignment nor the end of
    // the temporary may unlock it.
    held = OrderLock::adopt(storage, atRecord(4));
    EXPECT_EQ(storage.unlocked, (std::vector<long>{3}));
    // Record 4 of the archive is another lock, so the current 4 is given back first. Assigning an
    // empty lock then gives back the archive's, which is the second 4 in the final list.
    held = OrderLock::adopt(storage, atRecord(4, true));
    EXPECT_EQ(storage.unlocked, (std::vector<long>{3, 4}));
    held = OrderLock();
  }
  EXPECT_EQ(storage.unlocked, (std::vector<long>{3, 4, 4}));

  // No record: nothing held, nothing given back.
  storage.unlocked.clear();
  // A key made from an order number has no record, and without one there is nothing to hold.
  EXPECT_FALSE(OrderLock::adopt(storage, OrderKey::of("1001")).held());
  EXPECT_TRUE(storage.unlocked.empty());
}

TEST(HeldOrderLock, TheWindowsClaimAsAValue) {
  CountingStorage counting;
  // The call goes through the base type because the two-argument override in CountingStorage hides
  // the base's form that returns a lock.
  const OrderStorage& storage = counting;
  auto o = Order_Header::create();
  o->clear();
  // Starts at a value that neither outcome yields, so the 0 below must have been written by the
  // claim.
  int rc = -99;
  {
    OrderLock lock = storage.claimForWindow(*o, OrderKey::of("1001"), rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(lock.record(), 7);
  }
  // Leaving the block was enough to give record 7 back; no release() was called.
  EXPECT_EQ(counting.unlocked, (std::vector<long>{7}));
  counting.claimRc = -2;
  EXPECT_FALSE(storage.claimForWindow(*o, OrderKey::of("1001"), rc).held());
  EXPECT_EQ(rc, -2);
  // The failed claim took nothing, so the list must not grow.
  EXPECT_EQ(counting.unlocked, (std::vector<long>{7}));
}

}  // namespace
}  // namespace orv::order

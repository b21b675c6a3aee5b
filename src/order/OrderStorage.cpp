#include "order/OrderStorage.h"

#include "order/Order_Header.h"

namespace orv::order {

bool OrderStorage::eachListed(const std::vector<std::string>& fields, bool archive,
                              const std::function<void(const data::RecordRow&, long)>& fn,
                              std::string& error) const {
  std::vector<ListedOrder> rows;
  if (!list(fields, archive, rows, error)) return false;
  for (const ListedOrder& r : rows) fn(r.fields, r.record);
  return true;
}

int OrderStorage::saveWithEvent(Order_Header& order, const OrderKey& key, OrderStatusEvent& event,
                                const std::string& procFlag, bool& locked) const {
  const int rc = saveWithEvent(
      order, key, [&] { return writeEvent(order, event); }, procFlag);
  if (rc == 0 && eventSaveReleasesLock()) locked = false;
  return rc;
}

int OrderStorage::sidePrices(Order_Header& order) const { return order.getPrice_ZU6_DBF(); }

int OrderStorage::refuseTextTooLong(Order_Header& order) const {
  std::string why = textTooLong(order);
  if (why.empty()) return 0;
  order.cError = std::move(why);
  order.nError = kTextTooLong;
  return kTextTooLong;
}

const OrderStorage& orderStorage(config::StorageMode mode) {
  return mode == config::StorageMode::Sql ? sqlOrderStorage() : dbfOrderStorage();
}

const OrderStorage& orderStorage() {
  return orderStorage(config::storageFor(config::StoragePurpose::Orders));
}

}  // namespace orv::order

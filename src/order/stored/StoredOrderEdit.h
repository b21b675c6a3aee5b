#pragma once
// A stored order opened for an edit: read under its lock (SQL the process
// flag, DBF the header record), stored with its status event all or
// nothing, the lock given back on every road.
#include <memory>
#include <string>

#include "order/OrderStorage.h"

namespace orv::production {
class Status_Single;
}

namespace orv::order {
class Order_Header;
}

namespace orv::order::stored {

class StoredOrderEdit {
 public:
  explicit StoredOrderEdit(const OrderStorage& storage);
  ~StoredOrderEdit();
  StoredOrderEdit(const StoredOrderEdit&) = delete;
  StoredOrderEdit& operator=(const StoredOrderEdit&) = delete;

  const std::shared_ptr<Order_Header>& order() const { return order_; }
  bool locked() const { return locked_; }

  // False when the order is missing, unreadable or held elsewhere; message
  // says so in the user's words.
  bool open(const std::string& ordNumb, std::string& message);
  // The order with the status event (dated now on DBF) and, on SQL, the
  // process flag that replaces the lock, through the storage's one save of
  // an order with its event (the booking number drawn before its
  // transaction); false when nothing was stored, message then saying so and
  // why in the user's words (the storage's own go to the log).
  bool store(production::Status_Single& status, const std::string& procFlag, std::string& message);
  void release();

 private:
  const OrderStorage& storage_;
  std::shared_ptr<Order_Header> order_;
  OrderKey key_;
  bool locked_ = false;
};

}  // namespace orv::order::stored

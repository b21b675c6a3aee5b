#include "order/stored/StoredOrderEdit.h"

#include "config/LanguageText.h"
#include "order/Order_Header.h"
#include "order/flow/StatusEvent.h"

namespace orv::order::stored {

StoredOrderEdit::StoredOrderEdit(const OrderStorage& storage)
    : storage_(storage), order_(Order_Header::create()) {
  order_->clear();
}

StoredOrderEdit::~StoredOrderEdit() { release(); }

bool StoredOrderEdit::open(const std::string& ordNumb, std::string& message) {
  key_ = OrderKey::of(ordNumb);
  storage_.bind(*order_);
  switch (storage_.openForEdit(*order_, key_, locked_)) {
    case EditOpen::Opened:
      return true;
    case EditOpen::NotFound:
      message = "Could not read order: " + ordNumb;
      return false;
    case EditOpen::Held:
      message = config::text(7365);
      return false;
    case EditOpen::Refused:
      message = order_->cError;
      return false;
  }
  return false;
}

bool StoredOrderEdit::store(production::Status_Single& status, const std::string& procFlag) {
  flow::SaveStatusEvent event(status);
  return storage_.saveWithEvent(*order_, key_, event, procFlag, locked_) == 0;
}

void StoredOrderEdit::release() {
  if (!locked_) return;
  locked_ = false;
  storage_.unlock(*order_, key_);
}

}  // namespace orv::order::stored

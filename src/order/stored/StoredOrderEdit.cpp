#include "order/stored/StoredOrderEdit.h"

#include "config/LanguageText.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "production/status/Status_Single.h"

namespace orv::order::stored {

StoredOrderEdit::StoredOrderEdit(const OrderStorage& storage)
    : storage_(storage), order_(Order_Header::create()) {
  order_->clear();
}

StoredOrderEdit::~StoredOrderEdit() { release(); }

bool StoredOrderEdit::open(const std::string& ordNumb, std::string& message) {
  const std::string unread = "Could not read order: " + ordNumb;
  key_ = OrderKey::of(ordNumb);
  storage_.bind(*order_);
  if (storage_.mode() == config::StorageMode::Sql) {
    // A locked order is refused by the read; the lock keeps other
    // workstations off it while the window is open.
    const int read = storage_.load(*order_, key_);
    if (read != 0) {
      message = read == -1 ? unread : order_->cError;
      return false;
    }
    // Without the individual table the stored values are only in the sides'
    // parameter strings.
    if (!order_->lOrdInd && order_->oIndividual)
      for (const auto& side : {order_->oIndividual->oSideR, order_->oIndividual->oSideL})
        if (side && !side->cString.empty()) side->getParameter();
    key_.number.clear();
    key_.procFlag = order_->cProcFlag;
    if (storage_.lock(*order_, key_) != 0) {
      message = config::text(7365);
      return false;
    }
    locked_ = true;
    return true;
  }
  // Locked before it is read, so the window shows what no one else changes.
  if (storage_.lock(*order_, key_) != 0) {
    message = order_->nError == -1 ? unread : config::text(7365);
    return false;
  }
  locked_ = true;
  if (storage_.load(*order_, key_) != 0) {
    message = unread;
    return false;
  }
  return true;
}

bool StoredOrderEdit::store(production::Status_Single& status, const std::string& procFlag) {
  const bool sql = storage_.mode() == config::StorageMode::Sql;
  if (sql) {
    status.setSQL(order_->oConnection);
  } else {
    status.dStatDate = platform::today();
    status.cStatTime = platform::currentTimeText();
  }
  const auto event = [&] {
    if (!sql) {
      status.cOrdNumb = order_->cOrdNumb;
      return status.write_DBF_Status();
    }
    status.write_SQL_Status(std::nullopt, order_->cOrdNumb, "O");
    return status.nError == 0;
  };
  if (storage_.saveWithEvent(*order_, key_, event, procFlag) != 0) return false;
  // SQL: the flag replaced the lock. DBF: the record lock goes at release.
  if (sql) locked_ = false;
  return true;
}

void StoredOrderEdit::release() {
  if (!locked_) return;
  locked_ = false;
  storage_.unlock(*order_, key_);
}

}  // namespace orv::order::stored

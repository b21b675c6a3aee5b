#pragma once
// A save's status event: one Status_Single the caller filled in, written in
// the form the order storage asks for. The order window's save and the
// stored-order edit both write theirs through it.
#include <memory>
#include <optional>
#include <string>

#include "order/OrderStorage.h"

namespace orv::production {
class Status_Single;
}

namespace orv::order::flow {

class SaveStatusEvent final : public orv::order::OrderStatusEvent {
 public:
  // Whether an event whose code has no definition in system_status, which
  // the SQL status tables take all the same, counts as written. Every other
  // fault they report refuses the event.
  enum class UndefinedCode { Refused, Stands };
  explicit SaveStatusEvent(production::Status_Single& status,
                           UndefinedCode undefined = UndefinedCode::Refused)
      : status_(status), undefined_(undefined) {}

  bool intoDbf(const std::string& ordNumb, const platform::Date& date, const std::string& time) override;
  bool intoSql(const std::string& ordNumb, const std::shared_ptr<data::SQL_Connection>& connection) override;
  // The booking number, where the status tables keep one.
  bool beforeSqlTransaction(const std::shared_ptr<data::SQL_Connection>& connection) override;

  // Why the tables refused the event; empty when it was not refused.
  const std::string& refusal() const { return refusal_; }
  // The event's status code, as the settings give it.
  const std::string& code() const;

 private:
  bool written(bool ok);

  production::Status_Single& status_;
  UndefinedCode undefined_;
  std::string refusal_;
  std::optional<std::string> booked_;  // the booking number drawn before the transaction
};

}  // namespace orv::order::flow

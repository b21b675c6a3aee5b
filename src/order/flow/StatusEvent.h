#pragma once
// A save's status event: one Status_Single the caller filled in, written in
// the form the order storage asks for. The order window's save and the
// stored-order edit both write theirs through it.
#include <memory>
#include <string>

#include "order/OrderStorage.h"

namespace orv::production {
class Status_Single;
}

namespace orv::order::flow {

class SaveStatusEvent final : public orv::order::OrderStatusEvent {
 public:
  // What a fault the SQL status tables report means: write_SQL_Status
  // reports one also for an event it wrote without the code's definition.
  enum class SqlFault { Refuses, Logged };
  explicit SaveStatusEvent(production::Status_Single& status, SqlFault sqlFault = SqlFault::Refuses)
      : status_(status), sqlFault_(sqlFault) {}

  bool intoDbf(const std::string& ordNumb, const platform::Date& date, const std::string& time) override;
  bool intoSql(const std::string& ordNumb, const std::shared_ptr<data::SQL_Connection>& connection) override;

 private:
  production::Status_Single& status_;
  SqlFault sqlFault_;
};

}  // namespace orv::order::flow

/*
 * Writes a save's status event through a Status_Single that the caller owns and must keep alive.
 * For SQL, beforeSqlTransaction draws the booking number and intoSql puts it back at every
 * attempt. Both forms pass their outcome through written(), which keeps the reason of a refusal.
 */
#include "order/flow/StatusEvent.h"

#include <optional>

#include "production/status/Status_Single.h"

namespace orv::order::flow {

const std::string& SaveStatusEvent::code() const { return status_.cStatus; }

bool SaveStatusEvent::written(bool ok) {
  // A success clears an earlier reason, so refusal() speaks of the last step only, and a refusal
  // is never left without words.
  refusal_ = ok ? std::string() : status_.cError.empty() ? std::string("no reason given") : status_.cError;
  return ok;
}

bool SaveStatusEvent::intoDbf(const std::string& ordNumb, const platform::Date& date,
                              const std::string& time) {
  status_.cOrdNumb = ordNumb;
  status_.dStatDate = date;
  status_.cStatTime = time;
  return written(status_.write_DBF_Status());
}

bool SaveStatusEvent::beforeSqlTransaction(const std::shared_ptr<data::SQL_Connection>& connection) {
  status_.setSQL(connection);
  const bool drawn = written(status_.drawBookingNumber());
  booked_ = status_.lBookedAhead ? std::optional<std::string>(status_.cBookNumb) : std::nullopt;
  return drawn;
}

bool SaveStatusEvent::intoSql(const std::string& ordNumb,
                              const std::shared_ptr<data::SQL_Connection>& connection) {
  status_.setSQL(connection);
  // A save done again whole (its transaction undone by a deadlock) writes
  // its event with the booking number drawn for it, which nothing stored.
  if (booked_) {
    status_.cBookNumb = *booked_;
    status_.lBookedAhead = true;
  }
  status_.write_SQL_Status(std::nullopt, ordNumb, "O");
  // With Stands, an event that has an error still counts as written if lNoDefinition is set; with
  // Refused, nError must be 0.
  return written(status_.nError == 0 || (undefined_ == UndefinedCode::Stands && status_.lNoDefinition));
}

}  // namespace orv::order::flow

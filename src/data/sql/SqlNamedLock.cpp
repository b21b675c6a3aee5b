#include "data/sql/SqlNamedLock.h"

#include <utility>

#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlDialect.h"
#include "platform/RuntimeLog.h"

namespace orv::data {

SqlNamedLock::SqlNamedLock(std::shared_ptr<SQL_Connection> connection, std::string name, int waitSeconds,
                           const std::string& unheldNote)
    : connection_(std::move(connection)), name_(std::move(name)) {
  if (!connection_) return;
  const NamedLockForm& form = namedLockForm(connection_->cServerType);
  supported_ = !form.take.empty();
  if (!supported_) return;
  // The server's names are 64 characters at most, one name space for all its databases.
  if (name_.size() > 64) name_.resize(64);
  SQL_Select select(connection_);
  const RecordRows rows =
      select.fetchArray(std::string(form.take), 0, false, false,
                        {RecordValue(name_), RecordValue(static_cast<double>(waitSeconds))});
  held_ = select.nError == 0 && !rows.empty() && !rows[0].empty() && rows[0][0].isNumber() &&
          rows[0][0].number() == 1;
  if (!held_ && !unheldNote.empty()) platform::runtimeLog(unheldNote);
}

SqlNamedLock::~SqlNamedLock() { release(); }

std::string SqlNamedLock::inDatabase(const SQL_Connection& connection, std::string_view name) {
  return std::string(name) + "." +
         (connection.cDatabase.empty() ? connection.CurrentDatabase() : connection.cDatabase);
}

void SqlNamedLock::release() {
  if (!held_) return;
  held_ = false;
  SQL_Select select(connection_);
  select.fetchArray(std::string(namedLockForm(connection_->cServerType).give), 0, false, false,
                    {RecordValue(name_)});
}

}  // namespace orv::data

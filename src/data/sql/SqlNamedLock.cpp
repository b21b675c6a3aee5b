/*
 * Takes and gives back a server lock with the two statement texts that namedLockForm supplies for
 * the server type. The constructor settles whether the lock is supported and held; release, also
 * run by the destructor, acts only while held_ is set.
 */
#include "data/sql/SqlNamedLock.h"

#include <utility>

#include "data/sql/SQL_Connection.h"
#include "data/sql/SqlCursor.h"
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
  // Taken and given back at every new order's save: prepared once per link.
  SqlCursor take(connection_, std::string(form.take), false, keptStatement(*connection_, form.take));
  take.touchesNoTable = true;
  // Held only when the first row starts with the number 1; a failed execute, an empty result, NIL
  // or 0 counts as not held. The order of the tests keeps row() from being read before a row is
  // known to exist.
  held_ = take.execute({RecordValue(name_), RecordValue(static_cast<double>(waitSeconds))}) == 1 &&
          !take.eof() && !take.row().empty() && take.row()[0].isNumber() && take.row()[0].number() == 1;
  if (!held_ && !unheldNote.empty()) platform::runtimeLog(unheldNote);
}

SqlNamedLock::~SqlNamedLock() { release(); }

std::string SqlNamedLock::inDatabase(const SQL_Connection& connection, std::string_view name) {
  return std::string(name) + "." +
         (connection.cDatabase.empty() ? connection.CurrentDatabase() : connection.cDatabase);
}

void SqlNamedLock::release() {
  if (!held_) return;
  // Cleared before sending, so a second call or the destructor does not give the lock back again.
  held_ = false;
  const std::string_view give = namedLockForm(connection_->cServerType).give;
  SqlCursor cursor(connection_, std::string(give), false, keptStatement(*connection_, give));
  cursor.touchesNoTable = true;
  cursor.execute({RecordValue(name_)});
}

}  // namespace orv::data

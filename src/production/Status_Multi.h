#pragma once
// A list of status events (Status_Single) of one or many orders, written to
// the status storage with one call; the events of the list share its SQL
// table objects.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ClassInfo.h"
#include "platform/Object.h"
#include "platform/Value.h"
#include "production/Status_Single.h"

namespace orv::production {

class Status_Multi : public platform::Object {
  ORV_OBJECT(Status_Multi)
 public:
  Status_Multi() { init(); }
  Status_Multi(const Status_Multi&) = delete;
  Status_Multi& operator=(const Status_Multi&) = delete;

  Status_Multi& init();
  // The connection is kept as given (null: the table objects made work on
  // the program-wide one); a table not given is made.
  Status_Multi& setSQL(std::shared_ptr<data::SQL_Connection> connection = nullptr,
                       const StatusTables& given = {});
  Status_Multi& setLogLevel(double level);
  Status_Multi& setAlias(const std::vector<std::pair<std::string, platform::Value>>& pairs);
  Status_Multi& clear();

  // The bulk writers: a list given replaces aStatus by a copy (the same
  // events in a new array); each event is written in turn, whatever the one
  // before did. Failures stay on the events (nError, cError).
  Status_Multi& write_DBF_Status(std::optional<platform::Value> list = std::nullopt);
  // The event's own writer of that name, with first and second as its first two arguments.
  Status_Multi& write_SQL_Status(std::optional<platform::Value> list = std::nullopt,
                                 const platform::Value& first = {}, const platform::Value& second = {});
  Status_Multi& write_OrderStatus(std::optional<platform::Value> list = std::nullopt,
                                  const std::string& archOrdNumb = {});
  // The archive argument is the archive order number as text; another value
  // (a logical) is passed as no number.
  Status_Multi& write_ProdStatus(std::optional<platform::Value> list = std::nullopt,
                                 const platform::Value& archive = {});

  // The events as objects; null until clear or a writer makes it.
  std::vector<std::shared_ptr<Status_Single>> events() const;

  std::string cOrdNumb, cCustNumb;
  platform::ArrayPtr aStatus;
  std::string cStatus, cHeader, cStat;
  std::shared_ptr<data::SQL_Connection> oConnection;
  std::string cProgType;
  StatusTables oTables;
  std::string cStatRmak, cStatBreak;

 private:
  void take(const std::optional<platform::Value>& list);
  // Binds an event without a connection to the list's tables; the device
  // table only when withDevice, else the event makes its own.
  void bind(Status_Single& event, bool withDevice);
};

}  // namespace orv::production

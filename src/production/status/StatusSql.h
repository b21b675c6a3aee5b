#pragma once
// What the SQL status writers share: the statements whose form depends on
// the server type (checked as text for every type), the host schema setting
// and the reading of numbers kept as text.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sql/SqlDialect.h"
#include "data/sql/SqlWhere.h"

namespace orv::data {
class CounterClass;
class SQL_Connection;
class SQL_Select;
class SQL_Update;
}  // namespace orv::data
namespace orv::production::calendar {
class Calendar;
}

namespace orv::production {

class Status_Single;

// The work objects of the events of one connection, one of each for all
// the events that live at the same time: a status list holds thousands of
// events, and each object costs statements (a counter keeps prepared ones,
// a table object asks the catalogue, a calendar reads its departments).
std::shared_ptr<data::CounterClass> bookingCounter(const std::shared_ptr<data::SQL_Connection>& connection);
std::shared_ptr<data::SQL_Update> prodControlTable(const std::shared_ptr<data::SQL_Connection>& connection);
std::shared_ptr<calendar::Calendar> statusCalendar(const std::shared_ptr<data::SQL_Connection>& connection);
// The look at an order's header row under its lock, kept prepared: every
// event that writes a live row makes it.
std::shared_ptr<data::SQL_Select> headerLookSelect(const std::shared_ptr<data::SQL_Connection>& connection);

// Inside a writer's transaction, before a live status row is written: the
// order's header row locked, false with the event's failure when it is not
// there (gone gives the words), is archived, or the read failed.
bool liveHeaderHeld(Status_Single& event, const std::string& key, const std::string& gone);

// Inside a writer's transaction, for an answer's event: its order's header
// row locked first, so that workstations booking one answer at once take it
// in turn, then whether the table holds the event already (on each side
// given; no side: the order status). None when a read failed, or when the
// header row is not there and gone gives the words (the event's failure
// then).
std::optional<bool> answerStoredAlready(Status_Single& event, data::SQL_Select& select,
                                        const std::string& table, const std::string& key,
                                        const std::vector<std::string>& sides = {},
                                        const std::string& gone = {});

// The production control record of an order with its row locked until the
// transaction ends, so that two events of one order move it one after the
// other. One "?" marker: the order key.
std::string prodControlFetchStatement(const data::SqlServerType& serverType);

// The host function of edition JEZ as a SELECT with three markers (host
// order number, model key, status date); schema as hostSchema() gives it.
std::string hostSetStatusStatement(const std::string& schema, const data::SqlServerType& serverType);

// The 23-field status line of edition JEZ.
std::string hostStatusLine(const Status_Single& event);

// The schema of the host routines of edition JEZ: key HOSTSCHEMA of section
// STATUS of "MEROVANT.INI", "vqr_ro" by default. None when the setting is no
// plain name (letters, digits, "_", "$"): it becomes part of a statement.
std::optional<std::string> hostSchema();

// The number a text holds by the number-reading rule; none when the text,
// without surrounding blanks, is empty or does not begin with a number.
std::optional<double> numberIn(std::string_view text);

// The rows of a status table that hold the event already: its order (the
// key or the bare number), status, date and time, and with withSide the side
// given. An answer read again finds its events there.
data::SqlWhere storedEventWhere(const Status_Single& event, const std::string& key, bool withSide = false,
                                const std::string& side = {});

// Called while the control record is fetched and locked, before it is
// written back; tests hold it there to race a second workstation.
void setProdControlLockedHook(std::function<void()> hook);

}  // namespace orv::production

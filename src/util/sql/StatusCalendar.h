#pragma once
// Status names of outside parties to the system's status codes, and the SQL
// calendar of one year.
#include <functional>
#include <memory>
#include <string>

namespace orv::data {
class SQL_Select;
class SQL_Connection;
}  // namespace orv::data

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util::sql {

// The Status of the first system_status row of type "ST" whose Alias1 (alias
// column "1") or Alias2 ("2") is the name; the name unchanged otherwise.
std::string CHECKSTATUSALIAS(const std::string& statusName, const std::string& aliasColumn,
                             std::shared_ptr<data::SQL_Connection> connection = nullptr,
                             data::SQL_Select* statement = nullptr);

// Rebuilds system_calendar for the year (four digits; empty: the server's
// current year): one row per day with weekday, running week, "HOL"/"WKD" and
// holiday descriptions. The year's delete and inserts run in one transaction,
// so a failed run leaves the year as it was. closeForm, when given, is called
// at the end (the window that started the run). False when the run failed.
bool FillSystemCalendar(const std::function<void()>& closeForm = nullptr,
                        std::shared_ptr<data::SQL_Connection> connection = nullptr,
                        const std::string& year = "");

// Registers the functions above by name.
void registerStatusCalendarFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util::sql

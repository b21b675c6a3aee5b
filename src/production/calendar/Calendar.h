#pragma once
// The production calendar: department working hours, non-working days and
// the day rules of section PRODUCTIONPLAN, for the working minutes an order
// spends in a department and for planned finishing and shipping dates.
//
// The order, customer and production records belong to later areas; they are
// read by member name from the objects the caller hands in.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Date.h"
#include "platform/runtime/Value.h"
#include "production/calendar/Holidays.h"

namespace orv::config {
class VQ_Log;
}

namespace orv::data {
class SQL_Select;
class SQL_Connection;
}  // namespace orv::data

namespace orv::production::calendar {

// Receives the calendar's trace lines (levels 1 settings, 3 departments,
// 4 date steps, 5 non-working days and minute steps).
class CalendarLog {
 public:
  virtual ~CalendarLog() = default;
  virtual void write(std::string_view text, int level) = 0;
  virtual void destroy() {}
};

// A program log file as the calendar's log.
std::shared_ptr<CalendarLog> logTo(std::shared_ptr<config::VQ_Log> log);

// One production department (a row of system_department, type SDEP).
struct Department {
  std::string code;      // OrgCode
  std::string memberOf;  // OrgMemberOf
  double procTime = 0;   // ProcTimeH, minutes
  double warnTime = 0;   // WarnTimeH
  // Start and end text per weekday, index 0 Sunday .. 6 Saturday.
  std::array<std::string, 7> start, end;
};

class Calendar {
 public:
  explicit Calendar(std::shared_ptr<CalendarLog> oLog = nullptr) { init(std::move(oLog)); }

  Calendar& init(std::shared_ptr<CalendarLog> oLog = nullptr);
  bool writeLog(std::string_view cText, int nLevel) const;
  // Reads the departments and the non-working days; without a connection the
  // program-wide one.
  Calendar& setSQL(std::shared_ptr<data::SQL_Connection> oConnection = nullptr);
  Calendar& setOrder(platform::Value oOrder, platform::Value oProduction, platform::Value oCustomer);
  void setDispComponents(platform::Value aProdCompR, platform::Value aProdCompL, platform::Value aProdCodeR,
                         platform::Value aProdCodeL);
  Calendar& clear();
  Calendar& destroy();
  platform::Date getPlannedDate() const { return dPlannedDate; }
  platform::Date getArrivDate() const { return dArrivDate; }

  void calcProcTimeH(platform::Date dEntryDate);
  platform::Date calcCarrierTime(platform::Date dShipDate, std::string_view cProdEndTime,
                                 std::string_view cShipTime, bool lStock);
  void calcProcTimeTable(platform::Date dOffsetDate);
  void calcSDepPlanTime(platform::Date& dDate, int& nTime, const Department& aSDepRow) const;
  double calcSDepRealTime(platform::Date dStartDate, std::string_view cStartTime, platform::Date dEndDate,
                          std::string_view cEndTime, std::string_view cSDep) const;

  // For tests and callers that prepare a calendar without SQL.
  void setDepartments(std::vector<Department> departments) { aSDep = std::move(departments); }
  void setHolidays(std::vector<std::string> yyyymmdd);

  std::string cType;
  std::vector<Department> aSDep;
  std::string cDftShipTime;
  std::vector<std::string> aCalHolidays;  // yyyymmdd; one empty entry: weekends
  double nExternalTimeD = 5;
  std::vector<std::vector<std::string>> aDaysExternal, aDaysCustomer, aDaysCarrier;
  platform::Value oOrder, oProduction, oCustomer;
  platform::Value aProdCompR, aProdCodeR, aProdCompL, aProdCodeL;
  std::shared_ptr<data::SQL_Select> oSelect;
  std::shared_ptr<data::SQL_Connection> oConnection;
  platform::Date dPlannedDate, dArrivDate;
  std::shared_ptr<CalendarLog> oLog;

 private:
  friend class PlanRun;

  struct DayHours {
    int start = 0, end = 0;
  };
  DayHours dayHours(const Department& d, platform::Date date) const;
  // The start of a department pass: its day, hours and time; false when the pass moved on to the
  // next day (or the guard stopped: then `stop` is set).
  bool beginPass(platform::Date& date, int& time, const Department& d, double procLeft, int& passes,
                 bool& stop, DayHours& hours) const;
  const Department* department(std::string_view code) const;
  platform::Date next(platform::Date d, double days) const;

  Holidays holidays_;
};

}  // namespace orv::production::calendar

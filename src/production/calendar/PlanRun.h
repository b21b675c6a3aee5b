#pragma once
// The working values of one planned-shipping-date calculation and the terms
// every rule set states its rules in. Order, production and customer records
// are read by member name: they belong to areas the calendar does not link.
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Date.h"
#include "platform/runtime/Value.h"

namespace orv::production::calendar {

class Calendar;

// A value as the calendar's log lines show it: dates yyyymmdd, a row with
// all its elements in braces.
std::string textOf(const platform::Value& v);
std::string textOf(const std::vector<std::string>& row);
// A text member of a record; "" when the record or member is missing or
// holds no text.
std::string memberText(const platform::Value& object, std::string_view name);
bool memberLogical(const platform::Value& object, std::string_view name);
// The time number: the text without colons read as a number ("12:00:00"
// gives 120000, "" gives 0).
double timeNumber(std::string_view time);
std::size_t rowsOf(const platform::Value& list);
// Position `position` (1-based) of a row is that text exactly; a row too
// short for the position, or another type there, matches no code.
bool cellIs(const platform::Value& row, std::size_t position, std::string_view code);
bool cellIsOneOf(const platform::Value& row, std::size_t position, std::span<const std::string_view> codes);
bool cellIsOneOf(const platform::Value& row, std::size_t position,
                 std::initializer_list<std::string_view> codes);
std::string cellText(const platform::Value& row, std::size_t position);
// The number at a position; none when the row is too short or holds another
// type there.
std::optional<double> cellNumber(const platform::Value& row, std::size_t position);
// A day count from settings text: a non-number counts 0 and a fraction is
// cut toward zero, so every count ends on a working day.
double dayCount(std::string_view text);
// The first rule row whose first field is the key exactly; none when no row
// names it.
const std::vector<std::string>* firstRule(const std::vector<std::vector<std::string>>& rules,
                                          std::string_view key);
// A memo tag of a record's memo, held as a memo object or as its text.
std::string memoString(const platform::Value& memo, std::string_view tag);
// Whether code occurs within a list text such as "E#G#S"; an empty code is
// in no list.
bool inListText(std::string_view code, std::string_view list);

class PlanRun {
 public:
  PlanRun(Calendar& calendar, platform::Date entryDate, platform::Value comps, platform::Value codes);

  Calendar& cal;
  const platform::Date entryDate;
  const platform::Value comps;  // aProdComp of the chosen side
  const platform::Value codes;  // aProdCode of the chosen side

  platform::Date date;  // the working date, becomes the planned shipping date
  std::string prodEnd;  // production end time
  std::string shipTime;
  platform::Date arrival;  // empty unless the rule set sets it

  enum class ShipTime { None, Default };
  // The base date on the next working day from the entry date; production
  // counts from the entry time, or from 00:01:00 when the order came in on a
  // day without work.
  void standardBase(ShipTime ship);

  // Adds working days (a count from settings text is cut toward zero there)
  // and then writes the rule's line, so the line shows the moved date.
  void add(double workDays);
  void add(double workDays, std::string_view logText, int level = 4);
  void addCalendarDays(int days);
  // The date n working days from d, by the calendar's holiday list.
  platform::Date workDaysFrom(platform::Date d, double workDays) const;
  void log(std::string_view text, int level = 4) const;

  bool prodEndLaterThan(double timeNumberLimit) const;
  bool prodEndLaterThanShipTime() const;

  // Some row of aProdComp has one of the kinds at position 4 / codes at 1.
  bool kindPresent(std::initializer_list<std::string_view> kinds) const;
  bool codePresent(std::initializer_list<std::string_view> codes) const;
  // aProdCode holds a row with "S" at position 6 and "WARE" at position 1.
  bool hasStockLensRow() const;
  // aProdCode holds a row with one of the codes at position 2.
  bool hasProductCode(std::initializer_list<std::string_view> codes) const;

  std::string order(std::string_view member) const;
  platform::Value orderValue(std::string_view member) const;
  platform::Value orderSide(bool right) const;
  platform::Value producedSide(bool right) const;
  bool ordered(bool right) const;
  // A produced side whose material is not empty and begins with "M".
  bool producedSideMineral() const;
  // "right;left" material of the production record, for the base lines.
  std::string materials() const;
  bool recTypeIn(std::string_view list) const;
  bool externalProduction() const;  // order category "E" or "ED"
  // GETPRODUCTCODE of the kind for the order side, mode "VQR".
  std::string sideCode(bool right, std::string_view kind) const;
};

}  // namespace orv::production::calendar

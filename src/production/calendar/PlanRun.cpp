/*
 * Holds the moving values of one shipping-date calculation and answers the questions its rules
 * ask. standardBase sets the starting date and production end time; the add methods then push the
 * date on by working days, addCalendarDays by plain days. The free helpers read loosely typed
 * records and rows and turn a missing or wrongly typed value into an empty text, false, zero or
 * none, so callers need not test first. Order and production records are read through the calendar
 * at the time of asking, while the component and code lists are fixed at construction.
 */
#include "production/calendar/PlanRun.h"

#include <cmath>
#include <cstdio>

#include "catalogue/ProductCodes.h"
#include "config/Memofield.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "production/calendar/Calendar.h"

namespace orv::production::calendar {

using platform::Date;
using platform::Value;

namespace {

// %g keeps six significant digits, so 1234567 shows as 1.23457e+06.
std::string num(double n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", n);
  return buf;
}

// Positions count from 1, so 0 is refused before the subtraction could wrap. The pointer refers
// into the row's own array and lasts only as long as that does.
const Value* cell(const Value& row, std::size_t position) {
  if (!row.isArray() || !row.array() || position == 0 || position > row.array()->size()) return nullptr;
  return &(*row.array())[position - 1];
}

}  // namespace

std::string textOf(const Value& v) {
  if (v.isNil()) return "NIL";
  if (v.isText()) return v.text();
  if (v.isNumber()) return num(v.number());
  if (v.isLogical()) return v.logical() ? ".T." : ".F.";
  if (v.isDate()) return v.date().dtos();
  if (v.isArray()) {
    std::string s = "{";
    for (std::size_t i = 0; i < v.array()->size(); ++i) s += (i ? "," : "") + textOf((*v.array())[i]);
    return s + "}";
  }
  return "O";
}

std::string textOf(const std::vector<std::string>& row) {
  std::string s = "{";
  for (std::size_t i = 0; i < row.size(); ++i) s += (i ? "," : "") + row[i];
  return s + "}";
}

std::string memberText(const Value& object, std::string_view name) {
  if (!object.isObject()) return {};
  const Value v = platform::getMember(object, name).value;
  return v.isText() ? v.text() : std::string();
}

bool memberLogical(const Value& object, std::string_view name) {
  if (!object.isObject()) return false;
  const Value v = platform::getMember(object, name).value;
  return v.isLogical() && v.logical();
}

// The numbers compare like clock times only when both texts have the same form: "16:30:00" gives
// 163000, but "16:30" gives 1630, which is below "12:00:00".
double timeNumber(std::string_view time) {
  std::string digits;
  for (char c : time)
    if (c != ':') digits += c;
  return platform::leadingNumber(digits);
}

// A value that is no list counts 0 rows, which keeps the loops below from dereferencing its array.
std::size_t rowsOf(const Value& list) { return list.isArray() && list.array() ? list.array()->size() : 0; }

bool cellIs(const Value& row, std::size_t position, std::string_view code) {
  const Value* v = cell(row, position);
  return v && v->isText() && platform::equalsExact(v->text(), code);
}

bool cellIsOneOf(const Value& row, std::size_t position, std::span<const std::string_view> codes) {
  for (std::string_view code : codes)
    if (cellIs(row, position, code)) return true;
  return false;
}

bool cellIsOneOf(const Value& row, std::size_t position, std::initializer_list<std::string_view> codes) {
  return cellIsOneOf(row, position, std::span<const std::string_view>(codes.begin(), codes.size()));
}

std::string cellText(const Value& row, std::size_t position) {
  const Value* v = cell(row, position);
  return v && v->isText() ? v->text() : std::string();
}

std::optional<double> cellNumber(const Value& row, std::size_t position) {
  const Value* v = cell(row, position);
  if (!v || !v->isNumber()) return std::nullopt;
  return v->number();
}

double dayCount(std::string_view text) { return std::trunc(platform::leadingNumber(text)); }

const std::vector<std::string>* firstRule(const std::vector<std::vector<std::string>>& rules,
                                          std::string_view key) {
  for (const std::vector<std::string>& rule : rules)
    if (!rule.empty() && rule[0] == key) return &rule;
  return nullptr;
}

// Memo text is parsed on the spot; a memo object is asked through its own getString, and an answer
// that is not text gives "".
std::string memoString(const Value& memo, std::string_view tag) {
  if (memo.isText()) return config::Memofield(memo.text()).getString(tag);
  if (!memo.isObject()) return {};
  const Value v = platform::callMethod(memo, "getString", {Value(std::string(tag))}).value;
  return v.isText() ? v.text() : std::string();
}

// Matches any part of the list text, not whole entries: "E" is also found in "ED#S".
bool inListText(std::string_view code, std::string_view list) {
  return platform::containsText(list, code, platform::EmptyNeedle::NotContained);
}

// The run keeps a reference to the calendar, which must outlive it.
PlanRun::PlanRun(Calendar& calendar, Date entry, Value prodComp, Value prodCode)
    : cal(calendar), entryDate(entry), comps(std::move(prodComp)), codes(std::move(prodCode)) {}

void PlanRun::standardBase(ShipTime ship) {
  // The date must move first, since comparing it with entryDate decides the end time. An entry on
  // a closed Saturday starts on Monday at 00:01:00, so its own hour no longer counts. With
  // ShipTime::None, shipTime stays as it was.
  date = cal.next(entryDate, 0);
  prodEnd = date == entryDate ? order("cEntryTime") : "00:01:00";
  if (ship == ShipTime::Default) shipTime = cal.cDftShipTime;
}

Date PlanRun::workDaysFrom(Date d, double workDays) const { return cal.next(d, workDays); }

void PlanRun::add(double workDays) { date = workDaysFrom(date, workDays); }

void PlanRun::add(double workDays, std::string_view logText, int level) {
  add(workDays);
  log(logText, level);
}

// No holiday list is consulted here, so the result may fall on a non-working day; an empty date
// stays empty.
void PlanRun::addCalendarDays(int days) {
  if (!date.empty()) date += days;
}

void PlanRun::log(std::string_view text, int level) const { cal.writeLog(text, level); }

bool PlanRun::prodEndLaterThan(double limit) const { return timeNumber(prodEnd) > limit; }

// Strictly later, so equal times do not count. An empty shipTime reads as 0, which makes even
// 00:01:00 (100) later.
bool PlanRun::prodEndLaterThanShipTime() const { return prodEndLaterThan(timeNumber(shipTime)); }

bool PlanRun::kindPresent(std::initializer_list<std::string_view> kinds) const {
  for (std::size_t i = 0; i < rowsOf(comps); ++i)
    if (cellIsOneOf((*comps.array())[i], 4, kinds)) return true;
  return false;
}

bool PlanRun::codePresent(std::initializer_list<std::string_view> wanted) const {
  for (std::size_t i = 0; i < rowsOf(comps); ++i)
    if (cellIsOneOf((*comps.array())[i], 1, wanted)) return true;
  return false;
}

bool PlanRun::hasStockLensRow() const {
  for (std::size_t i = 0; i < rowsOf(codes); ++i) {
    const Value& row = (*codes.array())[i];
    // Both marks must stand in the same row.
    if (cellIs(row, 6, "S") && cellIs(row, 1, "WARE")) return true;
  }
  return false;
}

bool PlanRun::hasProductCode(std::initializer_list<std::string_view> wanted) const {
  for (std::size_t i = 0; i < rowsOf(codes); ++i)
    if (cellIsOneOf((*codes.array())[i], 2, wanted)) return true;
  return false;
}

std::string PlanRun::order(std::string_view member) const { return memberText(cal.oOrder, member); }

Value PlanRun::orderValue(std::string_view member) const {
  return cal.oOrder.isObject() ? platform::getMember(cal.oOrder, member).value : Value();
}

Value PlanRun::orderSide(bool right) const { return orderValue(right ? "oSideR" : "oSideL"); }

Value PlanRun::producedSide(bool right) const {
  if (!cal.oProduction.isObject()) return Value();
  return platform::getMember(cal.oProduction, right ? "oSideR" : "oSideL").value;
}

bool PlanRun::ordered(bool right) const { return memberLogical(orderSide(right), "lOrder"); }

// The side must also carry lOrder in the production record; ordered() reads that flag from the
// order record instead.
bool PlanRun::producedSideMineral() const {
  for (bool right : {true, false}) {
    const Value side = producedSide(right);
    if (memberLogical(side, "lOrder") && memberText(side, "cMaterial").starts_with('M')) return true;
  }
  return false;
}

// The semicolon is written even when a material is missing, which keeps right and left apart.
std::string PlanRun::materials() const {
  return memberText(producedSide(true), "cMaterial") + ";" + memberText(producedSide(false), "cMaterial");
}

bool PlanRun::recTypeIn(std::string_view list) const { return inListText(order("cRecType"), list); }

bool PlanRun::externalProduction() const {
  const std::string cat = order("cOrdCat");
  return cat == "E" || cat == "ED";
}

// A missing side, a missing code array or a result that is not text gives ""; the array test must
// come before the dereference handed to GETPRODUCTCODE.
std::string PlanRun::sideCode(bool right, std::string_view kind) const {
  const Value side = orderSide(right);
  if (!side.isObject()) return {};
  const Value aCode = platform::getMember(side, "aCode").value;
  if (!aCode.isArray() || !aCode.array()) return {};
  const Value code = catalogue::GETPRODUCTCODE(std::string(kind), *aCode.array(), std::string("VQR"));
  return code.isText() ? code.text() : std::string();
}

}  // namespace orv::production::calendar

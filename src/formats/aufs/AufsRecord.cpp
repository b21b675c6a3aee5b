/*
 * Gives typed access to one table record, converting between stored field types and what the
 * caller asks for. Reads and writes look the field up by name, then go to the table's current
 * record or to a list of pending values, depending on the mode. Pending values reach the table
 * only through append, and reads in that mode see just what was put before.
 */
#include "formats/aufs/AufsRecord.h"

#include "data/dbf/DBF_Table.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::formats::aufs {

using platform::Value;

Value AufsRecord::get(std::string_view name) const {
  const int field = table_.fieldIndex(name);
  if (field < 0) return {};
  if (mode_ == Mode::Pending) {
    for (const auto& [f, v] : pending_)
      if (f == field) return v;
    return {};
  }
  return table_.fieldGet(field);
}

// Dates and logicals give an empty text.
std::string AufsRecord::text(std::string_view name) const {
  const Value v = get(name);
  if (v.isText()) return v.text();
  if (v.isNumber()) return platform::allTrim(platform::numberToText(v.number()));
  return {};
}

double AufsRecord::number(std::string_view name) const {
  const Value v = get(name);
  if (v.isNumber()) return v.number();
  return v.isText() ? platform::leadingNumber(v.text()) : 0;
}

platform::Date AufsRecord::date(std::string_view name) const {
  const Value v = get(name);
  return v.isDate() ? v.date() : platform::Date();
}

void AufsRecord::put(std::string_view name, const Value& value) {
  const int field = table_.fieldIndex(name);
  if (field < 0) return;
  // The index is known not to be negative here, so the cast cannot wrap.
  const platform::dbf::FieldInfo& info = (*table_.aStruc)[static_cast<std::size_t>(field)];
  Value v = value;
  if (info.type == 'C' || info.type == 'M') {
    std::string t = v.isNumber() ? platform::allTrim(platform::numberToText(v.number()))
                    : v.isText() ? v.text()
                                 : "";
    // Only "C" fields are cut; a memo text keeps its full length.
    if (info.type == 'C' && t.size() > static_cast<std::size_t>(info.length)) t.resize(info.length);
    v = Value(std::move(t));
  } else if (info.type == 'N' && v.isText()) {
    v = Value(platform::leadingNumber(v.text()));
  }
  if (mode_ == Mode::Current) {
    table_.fieldPut(field, v);
    return;
  }
  // A second put replaces the first, so a field appears once in the pending list.
  for (auto& [f, old] : pending_)
    if (f == field) {
      old = std::move(v);
      return;
    }
  pending_.emplace_back(field, std::move(v));
}

bool AufsRecord::append() { return mode_ == Mode::Pending && table_.appendValues(pending_); }

}  // namespace orv::formats::aufs

#pragma once
// Members of the record classes by name for the writer and the utilities:
// label members straight from their table, any other member through the
// class table. A name that is no member reads as NIL.
#include <string_view>

#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "platform/runtime/Value.h"

namespace orv::formats::vca {

template <class Record>
platform::Value memberValue(const Record& record, std::string_view name) {
  const std::size_t i = record.labels.table().find(name);
  if (i != VcaLabelTable::npos) {
    const LabelValue& v = record.labels.at(i);
    return v ? platform::Value(*v) : platform::Value();
  }
  if (Record::INITCLASS().findMember(name)) return Record::INITCLASS().getMember(record, name);
  return {};
}

// The text of a label member, or null when the name is no label member.
template <class Record>
LabelValue* labelSlot(Record& record, std::string_view name) {
  const std::size_t i = record.labels.table().find(name);
  return i == VcaLabelTable::npos ? nullptr : &record.labels.at(i);
}

}  // namespace orv::formats::vca

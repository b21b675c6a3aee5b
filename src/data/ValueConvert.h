#pragma once
// The one place where record values and the runtime's values meet. Record
// members and rows hold RecordValue; the runtime and the dBase engine hold
// platform::Value. Both carry the same kinds (unset, text, number, date,
// logical); arrays, objects and blocks have no record form.
#include "data/RecordValue.h"
#include "platform/Date.h"
#include "platform/runtime/Value.h"

namespace orv::data {

platform::Value toValue(const RecordValue& v);
// Arrays, objects and code blocks give NIL.
RecordValue toRecordValue(const platform::Value& v);
// The blank date on either side is the blank date on the other.
platform::Date toDate(const RecordDate& d);
RecordDate toRecordDate(const platform::Date& d);

}  // namespace orv::data

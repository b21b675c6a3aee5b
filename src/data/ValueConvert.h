#pragma once
// Record members and rows hold SqlValue; the runtime and the dBase engine
// hold platform::Value. Both carry the same kinds (unset, text, number,
// date, logical); arrays, objects and blocks have no record form.
#include "data/SqlValue.h"
#include "platform/Value.h"

namespace orv {

platform::Value toValue(const SqlValue& v);
// Arrays, objects and code blocks give NIL.
SqlValue toSqlValue(const platform::Value& v);

}  // namespace orv

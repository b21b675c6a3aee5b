#pragma once
// Former names of the record value types, kept until every caller uses the
// new ones.
#include "data/RecordValue.h"

namespace orv {

using SqlDate = RecordDate;
using SqlValue = RecordValue;
using SqlRow = RecordRow;
using SqlRows = RecordRows;

}  // namespace orv

#pragma once
// Former name of the record object, kept until every caller uses the new one.
#include "data/RecordObject.h"
#include "data/SqlValue.h"

namespace orv {

using SqlRecord = RecordObject;

}  // namespace orv

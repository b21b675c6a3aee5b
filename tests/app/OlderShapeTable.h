#pragma once
// The older program's table of individual shapes (DATEN\Permshap.dbf) as its
// data folder holds it, for the take-over's tests.
#include <vector>

#include "platform/dbf/DbfTypes.h"

namespace orv::test {

inline std::vector<platform::dbf::FieldInfo> olderShapeFields() {
  return {{"AKOMM", 'C', 20, 0}, {"FSTATUS", 'C', 2, 0}, {"FANZR", 'N', 6, 0},     {"FBEGR", 'N', 10, 0},
          {"FNAME", 'C', 30, 0}, {"FCODE", 'C', 6, 0},   {"FFORMATR", 'C', 10, 0}, {"FFACETTER", 'C', 10, 0},
          {"FSW", 'C', 5, 0},    {"FBOXR", 'C', 9, 0},   {"FUMFANGR", 'C', 6, 0}};
}

}  // namespace orv::test

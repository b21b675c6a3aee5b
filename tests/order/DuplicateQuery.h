#pragma once
// The order a duplicate search is asked about, for the searches of both
// storages: customer, reference and the lens code of the searched side.
#include <memory>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"

namespace orv::test {

struct DuplicateCase {
  const char* name;
  const char* days;  // the search's window
  const char* customer;
  const char* reference;
  bool rightOrdered;  // the right side is searched, else the left
  const char* lens;
  bool found;
  std::string number = {};  // the asking order's own number; empty for a new order
};

inline std::shared_ptr<order::Order_Header> duplicateQuery(const DuplicateCase& c, config::TIniFile& lens) {
  lens.SetString("CHECKDUPLICATEORDER", "DAYS", c.days);
  auto o = order::Order_Header::create();
  o->init();
  o->clear();
  o->cOrdNumb = c.number;
  o->cCustNumb = c.customer;
  o->cReference = c.reference;
  o->oSideR->lOrder = c.rightOrdered;
  o->oSideL->lOrder = true;
  order::Order_Side& searched = c.rightOrdered ? *o->oSideR : *o->oSideL;
  (*searched.aCode)[0] =
      platform::Value::newArray({platform::Value(c.lens), platform::Value("01"), platform::Value("")});
  return o;
}

// The searches against a stored order of customer 4711 and reference "R1",
// the right lens SV15 with the option AR0001 and the left lens SV16AS, its
// status two days back.
inline const std::vector<DuplicateCase>& againstStoredR1() {
  static const std::vector<DuplicateCase> cases{
      {"the same order two days back", "2", "4711", "R1", true, "SV15", true},
      {"older than the window", "1", "4711", "R1", true, "SV15", false},
      {"another customer", "2", "4712", "R1", true, "SV15", false},
      {"another reference", "2", "4711", "R2", true, "SV15", false},
      {"an option code is no lens", "2", "4711", "R1", true, "AR0001", false},
      {"left lens when the right side is not ordered", "2", "4711", "R1", false, "SV16AS", true},
      {"the right lens on the left side", "2", "4711", "R1", false, "SV15", false},
  };
  return cases;
}

}  // namespace orv::test

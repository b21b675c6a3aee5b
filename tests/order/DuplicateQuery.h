#pragma once
// The order a duplicate search is asked about, for the searches of both
// storages: customer, reference and the lens code of the searched side.
#include <memory>
#include <string>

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

}  // namespace orv::test

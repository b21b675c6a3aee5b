#pragma once
// Orders for the EDIFACT tests, built from a few lines of text.
//
// One instruction a line ("#" starts a comment):
//   O member=value     order member; R / L an order side, F the shape header,
//                      FR / FL a shape side, I the individual header, IR / IL
//                      an individual side
//   code R c type ext  a component row (type "01" the lens slot)
//   ini lens|user SECTION KEY=value
//   clock yyyymmdd hh mm
//   call new=1 last=1 count=0 version=V1.0 password=pw
// Values take the member's type: logicals T or F, numbers, dates yyyymmdd,
// lists "a;b".
#include <memory>
#include <string>

#include "formats/edifact/EdiOrder.h"
#include "order/Order_Header.h"
#include "platform/Date.h"

namespace orv::formats::edifact::test {

struct EdiFixture {
  std::shared_ptr<order::Order_Header> order;
  EdiMessageCall call;
  platform::Date clockDate;
  int hour = 0, minute = 0;
};

// Settings lines go into the program-wide INI objects at once.
EdiFixture buildOrder(const std::string& text);

// A cleared order, as the import hands it to the reader.
std::shared_ptr<order::Order_Header> clearedOrder();

}  // namespace orv::formats::edifact::test

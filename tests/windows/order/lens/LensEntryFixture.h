#pragma once
// A lens page whose entries pass the entry check: the right side ordered
// with a sphere, a lens type and a diameter from the list.
#include "platform/runtime/Value.h"
#include "windows/order/lens/Lens.h"

namespace orv::windows::order::test {

inline void fillRight(Lens& p) {
  using platform::Value;
  p.SphereR->setData("+1.00");
  p.LensTypeR->FillArray(Value::newArray({Value::newArray({Value("LENS01"), Value("entry")})}), true);
  p.LensTypeR->setKey(Value("LENS01"));
  p.DiamR->FillArray(Value::newArray({Value::newArray({Value("70    "), Value("70")})}), true);
  p.DiamR->setKey(Value("70    "));
  p.RBDMListR->setData(true);
  p.lRight->setData(true);
  p.lLeft->setData(false);
}

}  // namespace orv::windows::order::test

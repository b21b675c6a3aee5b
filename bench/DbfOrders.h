#pragma once
// An order as the DBF order benchmarks store it: both sides, a frame shape
// and 23 components.
#include <memory>
#include <string>

#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"

namespace orv::bench {

inline std::shared_ptr<order::Order_Header> dbfOrder(int number) {
  auto o = order::Order_Header::create();
  o->clear();
  o->cOrdNumb = platform::padL(std::to_string(number), 10);
  o->cCustNumb = "4711";
  o->cReference = "Ref " + std::to_string(number);
  o->cSupplier = "LUM";
  o->cRemark = "remark";
  o->dEntryDate = platform::Date::fromYmd(2026, 12, 17);
  o->oForm->lForm = true;
  o->oForm->cTracerTyp = "TRCFMT";
  o->oForm->nDbl = 18;
  for (auto* s : {o->oSideR.get(), o->oSideL.get()}) {
    s->lOrder = true;
    s->nSphere = 1.25;
    s->nCylinder = -0.5;
    s->cAxis = "090";
    s->nDM1 = 70;
    s->oFormSide->nPD = 31.5;
    s->oFormSide->aBox = platform::Value::newArray({50.5, 40}).array();
    const int components = s->cRL == "R" ? 20 : 3;
    for (int i = 0; i < components; ++i)
      (*s->aCode)[i] =
          platform::Value::newArray({platform::Value("C" + std::to_string(i + 1)),
                                     platform::Value(i == 0 ? "01" : "03"), platform::Value("")});
  }
  return o;
}

}  // namespace orv::bench

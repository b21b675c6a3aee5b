#pragma once
// The framed order of the VCA round trips: a round frame, both eyes of one
// lens (none where lens is empty), centred 3 in and 2 up from the box centre at a height of
// 17 and a PD of 31; and the check that an order read back from its record
// has that centring on both eyes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/sql/SQL_Connection.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "shape/records/Form_Header.h"

namespace orv::test {

inline std::shared_ptr<order::Order_Header> centredVcaOrder(
    const std::string& lens, const std::shared_ptr<data::SQL_Connection>& connection = nullptr) {
  using platform::Value;
  auto o = order::Order_Header::create();
  o->init();
  if (connection) o->setConnection(connection);
  o->clear();
  o->lForm = o->oForm->lForm = true;
  o->oForm->cTracerTyp = "TBL360";
  o->oForm->cTracerHex = "25002500250025002500250025002500250025002500";
  o->oForm->nDbl = 18;
  for (order::Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
    s->lOrder = true;
    s->nSphere = -1;
    if (!lens.empty()) (*s->aCode)[0] = Value::newArray({Value(lens), Value("01"), Value(lens)});
    auto& f = *s->oFormSide;
    f.nPD = 31;
    f.nHeight = 17;
    f.nDecX = 3;
    f.nDecY = 2;
    f.aBox = Value::newArray({Value(50.0), Value(40.0)}).array();
  }
  return o;
}

inline void expectCentredAsWritten(const order::Order_Header& o, const std::string& record) {
  for (const auto& f : {o.oForm->oSideR, o.oForm->oSideL}) {
    EXPECT_NEAR(f->nDecX, 3, 1e-9) << f->cSide << "\n" << record;
    EXPECT_NEAR(f->nDecY, 2, 1e-9) << f->cSide;
    EXPECT_NEAR(f->nHeight, 17, 1e-9) << f->cSide;
    EXPECT_EQ(f->nPD, 31) << f->cSide;
  }
  EXPECT_NEAR(o.oSideR->nDH, 17, 1e-9);
}

}  // namespace orv::test

/*
 * Builds an order in memory from fixed values, so that tests can compare stored columns with known
 * literals. The header, form and individual data are filled first, then one loop fills both sides
 * from the same values, with signs and codes that tell them apart. Binding the order to a database
 * and saving it are left to the caller, who may change fields before that.
 */
#pragma once
// A filled order for the storage suites: both sides, a frame shape, drill
// text, individual values and 20 components on the right side.
#include <memory>
#include <string>

#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "shape/records/Form_Header.h"

namespace orv::test {

using individual::Individual_Header;
using order::Order_Header;
using order::Order_Side;
using shape::records::Form_Header;

// "B" orders both sides, "R" or "L" just that one; another value would order neither.
inline std::shared_ptr<Order_Header> sampleOrder(const std::string& sides = "B") {
  using platform::Value;
  auto o = Order_Header::create();
  // This has to come before the filling, since an order never cleared has no sides to write to.
  o->clear();
  o->cCustNumb = "4711";
  o->cReference = "Ref O'Neil";
  o->cSupplier = "ABC";
  o->cOrdType = "N";
  o->cRemark = "visible";
  o->cRemarkInt = "internal";
  o->cRemarkKey = "K1";
  o->cStatus = "NEW";
  o->dEntryDate = platform::Date::fromYmd(2026, 12, 17);
  o->cEntryTime = "10:11:12";
  o->cFrameNo = "FR1";
  o->lFrame = true;
  o->cControl = "0101010101";
  o->cConsumerName = "Doe";
  o->cConsumerTitle = "Dr";
  o->cConsumerLang = "DE";
  o->cConsumerPhone = "0123";
  o->dConsumerBirthday = platform::Date::fromYmd(1980, 2, 29);
  o->oForm->lForm = true;
  o->lForm = true;
  o->oForm->cTracerTyp = "TRCFMT";
  o->oForm->nDbl = 18;
  o->oForm->cETyp = "2";
  o->oForm->cFTyp = "1";
  o->oForm->lPolish = true;
  o->oForm->cTracerHex = "A1B2C3";
  o->oIndividual->cType = "IND";
  for (const char* letter : {"R", "L"}) {
    Order_Side& s = std::string(letter) == "R" ? *o->oSideR : *o->oSideL;
    // The spheres become +1.25 on the right and -1.25 on the left, so swapped sides show up.
    const double sign = s.cRL == "R" ? 1 : -1;
    s.oFormSide->nPD = 31.5;
    s.oFormSide->nHeight = 22;
    s.oFormSide->nDecX = 1.25;
    s.oFormSide->aBox = Value::newArray({50.5, 40}).array();
    s.oFormSide->cBevP = "1";
    s.oFormSide->nBevM = 40;
    s.lOrder = sides == "B" || sides == letter;
    if (!s.lOrder) continue;  // an unordered side keeps only its shape
    s.cMat_Ext = "M";
    s.cGroup_Ext = "G";
    s.cAbsoEdge = "1";
    s.nPD = 31.5;  // with a frame shape the shape's values are stored
    s.nDH = 22;
    s.nDezx = 1.25;
    s.cSafetyFlag = "0";
    s.cStock = "S";
    s.cMaterial = "15";
    s.cLGroup = "01";
    s.cForm = "R";
    s.nDM1 = 70;
    s.nDM2 = 65;
    s.nSphere = 1.25 * sign;
    s.nCylinder = -0.5;
    s.cAxis = "005";
    s.nAddition = 2;
    s.nPrism1 = 1;
    s.cBase1 = "270";
    s.nMinCtr = 1.8;
    s.lCTO = true;
    // nDecentX is left alone and only its flag is set, which keeps an entered 0 apart from no
    // entry; the save suite expects -99 in the column for it.
    s.lDecentX = true;  // entered as 0
    s.nDecentY = 1.5;
    s.lDecentY = true;
    s.cCentering = "py";
    s.cOPC = "OPC" + s.cRL;
    s.cEngraving = "ENG";
    s.cControl = std::string(30, '0');
    s.oIndividSide->nCVD = 13;
    s.oIndividSide->lPanto = true;
    s.oIndividSide->nPanto = 8;
    s.oIndividSide->cInitial = "AB";
    s.oIndividSide->cString = "13;8";
    // Uneven counts reveal rows stored under the wrong side. The right side runs from C1R with
    // "01" and EX0 to C20R with "03" and EX19.
    const int components = s.cRL == "R" ? 20 : 3;
    for (int i = 0; i < components; ++i)
      (*s.aCode)[i] = Value::newArray({Value("C" + std::to_string(i + 1) + s.cRL),
                                       Value(i == 0 ? "01" : "03"), Value("EX" + std::to_string(i))});
  }
  return o;
}

}  // namespace orv::test

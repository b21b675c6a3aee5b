#pragma once
// Shape and centration values of one lens of an order's frame shape.
#include <memory>
#include <string>

#include "platform/ClassInfo.h"
#include "platform/Object.h"
#include "platform/Value.h"

namespace orv::shape::records {

class Form_Header;

class Form_Side : public platform::Object {
  ORV_OBJECT(Form_Side)
 public:
  Form_Side() = default;
  Form_Side(std::weak_ptr<Form_Header> owner, std::string side)
      : oForm(std::move(owner)), cRL(std::move(side)) {}

  void clear();
  void setVar(const Form_Side& source);
  std::shared_ptr<Form_Header> owner() const { return oForm.lock(); }

  // Centration: PD and heights to the decentration from the box centre and back.
  platform::Value CalcDecentration();
  platform::Value CalcPDHeight();
  double CalcHeight(double segHeight);
  double CalcSegDHT();
  void ResizeShape(double width, double height);
  // Smallest blank that holds the shape as centred; rounded up to 0.1 mm.
  double CalcMinDM(const std::string& blankMode = "R", const std::string& refPoint = "BC", bool cto = false);
  // The margin by lens power from the MARGIN table; stored in nSafetyMargin.
  double setSafetyMarginPow(double sphere, double cylinder = 0, double axis = 0, bool cto = false,
                            bool stock = false);
  // Enlarges the trace by the configured margin and the size correction.
  void addSafety(const std::shared_ptr<platform::Object>& orderSide);

  std::weak_ptr<Form_Header> oForm;  // back reference; the header owns the side
  std::string cRL;
  double nPD = 0, nHeight = 0, nSegDHT = 0, nDecX = 0, nDecY = 0, nCirc = 0, nCorr = 0, nBevM = 0,
         nGDepth = 0, nGWidth = 0, nFPinB = 0, nPinB = 0, nFCrv = 0, nFTilt = 0;
  std::string cBevP;
  platform::ArrayPtr aBox;        // {boxed width, boxed height}
  platform::ArrayPtr aTrc;        // polar points {angle, radius}
  platform::ArrayPtr aDrillhole;  // one list per hole
  bool lFront = false;
  bool lDecX = false, lDecY = false;  // the decentration rests on complete data
  double nSafetyMargin = 0, nMinDM = 0;
  // The side's lens product (a LensProduct) as the order check loaded it:
  // the same object, so later checks see what the check read.
  std::shared_ptr<platform::Object> oProduct;

 private:
  double heightOrSegment(bool segment, double segHeight);
  int heightDepth_ = 0;  // CalcHeight and CalcDecentration call each other
};

}  // namespace orv::shape::records

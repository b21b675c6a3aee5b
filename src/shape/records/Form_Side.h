#pragma once
// Shape and centration values of one lens of an order's frame shape.
#include <memory>
#include <string>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::shape::records {

class Form_Header;

class Form_Side : public platform::Object {
  ORV_OBJECT(Form_Side)
 public:
  // Made by name: no header yet, a lens product for the right side.
  Form_Side();
  // Creates the side's own lens product on the header's connection and
  // clears the side.
  Form_Side(const std::shared_ptr<Form_Header>& owner, const std::string& side);

  // Links the side to its header and side code with a new lens product on
  // the header's connection, then clears it in mode 1.
  void init(const std::shared_ptr<Form_Header>& owner, const std::string& side);
  // Mode 1 also forgets PD and heights and empties the product's data;
  // other modes keep them.
  void clear(int mode = 1);
  // Takes over another side; trace, box and product are then shared with it.
  void setVar(const Form_Side& source);
  // Takes over the frame data of another side, and with all also its
  // centration; an empty source trace or drill list keeps this side's own.
  void setFormData(const Form_Side& source, bool all = false);
  std::shared_ptr<Form_Header> owner() const { return oForm.lock(); }

  // The box with the diameter correction; both elements NIL without a box.
  platform::Value getBoxing() const;
  // The circumference with the circumference correction; 0 without one.
  double getCircumference() const;
  // "D2F": a stored bevel at -2 counted from the back becomes 2 from the
  // front; any other direction turns it back.
  void convBevFrontBack(const std::string& direction = "D2F");

  // Centration: PD and heights to the decentration from the box centre and back.
  platform::Value CalcDecentration();
  platform::Value CalcPDHeight();
  double CalcHeight(double segHeight);
  double CalcSegDHT();
  void ResizeShape(double width, double height);
  // Smallest blank that holds the shape as centred; rounded up to 0.1 mm.
  // The decentration is a typed number (0 after clear), so there is no
  // "no value" to return early on.
  double CalcMinDM(const std::string& blankMode = "R", const std::string& refPoint = "BC", bool cto = false);
  // The margin by lens power from the MARGIN table; stored in nSafetyMargin.
  double setSafetyMarginPow(double sphere, double cylinder = 0, double axis = 0, bool cto = false,
                            bool stock = false);
  // Enlarges the trace by the configured margin and the size correction.
  void addSafety(const std::shared_ptr<platform::Object>& orderSide);

  std::weak_ptr<Form_Header> oForm;  // back reference; the header owns the side
  std::string cSide = "R";
  double nPD = 0, nHeight = 0, nSegDHT = 0, nDecX = 0, nDecY = 0;
  bool lDecX = false, lDecY = false;  // the decentration rests on complete data
  platform::ArrayPtr aTrc;            // polar points {angle, radius}
  platform::ArrayPtr aBox;            // {boxed width, boxed height}
  double nCirc = 0, nMinDM = 0, nCorr = 0;
  // Taken over by setFormData only; the computations use the header's mode.
  std::string cCorrMode;
  std::string cBevP;
  double nBevM = 0, nGDepth = 0, nGWidth = 0, nFPinB = 0, nPinB = 0, nFCrv = 0, nFTilt = 0;
  bool lFront = false;  // convBevFrontBack turned the bevel to the front
  double nSafetyMargin = 0;
  platform::ArrayPtr aDrillhole;  // one list per hole
  // The side's lens product (a LensProduct): the side's own, or the one the
  // owning window or the order check handed in (the same object, so later
  // checks see what the check read).
  std::shared_ptr<platform::Object> oProduct;

 private:
  double heightOrSegment(bool segment, double segHeight);
  int heightDepth_ = 0;  // CalcHeight and CalcDecentration call each other
};

}  // namespace orv::shape::records

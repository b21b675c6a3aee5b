#pragma once
// The lens selection filter of one order window, calculation window or lens
// comparison tab: the filter values the selection panel decides, and the
// two sides that hold each eye's prescription and lookup results. Made with
// create(), since the sides refer back to their owner.
#include <memory>
#include <string>

#include "catalogue/selection/Order_Info_Side.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::catalogue::selection {

class Order_Info : public platform::Object {
  ORV_OBJECT(Order_Info)
 public:
  // A filter with the given connection (none: the program's), cleared.
  static std::shared_ptr<Order_Info> create(std::shared_ptr<data::SQL_Connection> connection = nullptr);

  // Reads the product-check code and the diagnostics switch; does not clear.
  Order_Info& init(std::shared_ptr<data::SQL_Connection> connection = nullptr);
  // Resets the filter values and makes both sides anew.
  Order_Info& Clear();
  // Turns the panel's choices into the filter values and copies them to
  // both sides.
  Order_Info& getTypeGroupMat(const LensPageView& page);
  // Each ordered side reads its prescription; each other side is cleared.
  Order_Info& getRefraction(const LensPageView* page, const order::Order_Header* order);

  std::string cProductCheck;
  std::string cSupplier;
  std::string cMaterial;
  std::string cGroup;
  std::string cTypeProg;
  std::string cTypeSingle;
  std::string cTypeSport;
  std::string cTypeNear;
  std::string cTypeRefr;
  std::string cType;
  std::string cProdGroup;
  bool lSecondType = false;
  std::string cInfoType = "LENS";
  bool lStock = false;
  bool lPhoto = false;
  bool lPolar = false;
  bool lTinted = false;
  bool l100Dpt = false;
  std::string cHiIndex;
  std::string cIndex;
  std::string cColor;
  std::string cProgLen;
  bool lCustList = false;
  std::string cCustList;
  std::shared_ptr<data::SQL_Connection> oConnection;
  bool lDiag = false;
  std::shared_ptr<Order_Info_Side> oSideR;
  std::shared_ptr<Order_Info_Side> oSideL;

 private:
  void copyToSide(Order_Info_Side& side, const LensPageView& page, const char* eye) const;
};

}  // namespace orv::catalogue::selection

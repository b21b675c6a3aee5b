#pragma once
// The laboratory's production record of an order: the members its readers
// need so far (routing reads each side's material and calculation type).
#include <memory>
#include <string>

#include "platform/ClassInfo.h"
#include "platform/Object.h"

namespace orv::production {

class Production_Side : public platform::Object {
  ORV_OBJECT(Production_Side)
 public:
  std::string cRL;
  bool lOrder = false;
  double nErrorNumb = 0;
  std::string cMaterial;
  std::string cCalcType;  // trimmed when read from the production table; empty: none
};

class Production_Header : public platform::Object {
  ORV_OBJECT(Production_Header)
 public:
  Production_Header();

  std::string cOrdNumb;
  std::shared_ptr<Production_Side> oSideR, oSideL;
};

}  // namespace orv::production

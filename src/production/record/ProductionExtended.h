#pragma once
// One further set of surfacing and blocking values of a production side, for
// one production type ("LOH", "COB", "NUC", "ART" or "CM"); a side keeps one
// per type its calculation answer carries.
#include <memory>
#include <string>

#include "config/Memofield.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::production {

class ProductionExtended : public platform::Object {
  ORV_OBJECT(ProductionExtended)
 public:
  ProductionExtended() { Init(); }

  ProductionExtended& Init();
  ProductionExtended& clear();

  std::string cOrdNumb;
  std::string cSide;
  std::string cProdType;
  double nErrorNumb = 0;
  double nFrnt = 0, nAVal = 0, nSVal = 0, nGPrvM = 0, nGPrvA = 0, nKPrvM = 0, nKPrvA = 0, nBlkD = 0,
         nBlkB = 0, nRngD = 0, nRngH = 0, nBlkDM = 0, nBlkCeHi = 0, nBlkRd = 0, nLblHi = 0;
  std::shared_ptr<config::Memofield> oMemoSpecial;
};

}  // namespace orv::production

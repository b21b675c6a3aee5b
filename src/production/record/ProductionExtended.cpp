/*
 * Describes the extended value set to the runtime class system by member name and resets it.
 * Construction runs Init, which makes the memo and then hands over to clear, so a new object and a
 * cleared one hold the same empty values.
 */
#include "production/record/ProductionExtended.h"

namespace orv::production {

const platform::ClassInfo& ProductionExtended::staticClassInfo() {
  using E = ProductionExtended;
  static const platform::ClassInfo info =
      platform::ClassBuilder<E>("ProductionExtended")
          .member("cOrdNumb", &E::cOrdNumb)
          .member("cSide", &E::cSide)
          .member("cProdType", &E::cProdType)
          .member("nErrorNumb", &E::nErrorNumb)
          .member("nFrnt", &E::nFrnt)
          .member("nAVal", &E::nAVal)
          .member("nSVal", &E::nSVal)
          .member("nGPrvM", &E::nGPrvM)
          .member("nGPrvA", &E::nGPrvA)
          .member("nKPrvM", &E::nKPrvM)
          .member("nKPrvA", &E::nKPrvA)
          .member("nBlkD", &E::nBlkD)
          .member("nBlkB", &E::nBlkB)
          .member("nRngD", &E::nRngD)
          .member("nRngH", &E::nRngH)
          .member("nBlkDM", &E::nBlkDM)
          .member("nBlkCeHi", &E::nBlkCeHi)
          .member("nBlkRd", &E::nBlkRd)
          .member("nLblHi", &E::nLblHi)
          .method("Init",
                  [](E& e, platform::CallArgs&) { return platform::Value(e.Init().shared_from_this()); })
          .method("clear",
                  [](E& e, platform::CallArgs&) { return platform::Value(e.clear().shared_from_this()); })
          .build();
  return info;
}

// The memo has to exist before clear runs, because clear uses it without a null test. Calling Init
// again replaces the memo object, and a holder of the earlier one keeps the old object.
ProductionExtended& ProductionExtended::Init() {
  oMemoSpecial = std::make_shared<config::Memofield>();
  return clear();
}

// Empties the memo in place, so pointers to it stay valid. A new number field must join the list
// below, or it keeps its old value.
ProductionExtended& ProductionExtended::clear() {
  cOrdNumb.clear();
  cSide.clear();
  cProdType.clear();
  nErrorNumb = 0;
  for (double* n : {&nFrnt, &nAVal, &nSVal, &nGPrvM, &nGPrvA, &nKPrvM, &nKPrvA, &nBlkD, &nBlkB, &nRngD,
                    &nRngH, &nBlkDM, &nBlkCeHi, &nBlkRd, &nLblHi})
    *n = 0;
  oMemoSpecial->clear();
  return *this;
}

}  // namespace orv::production

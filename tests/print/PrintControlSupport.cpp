/*
 * Describes the test objects to the run-time class system, so that the print control can fetch
 * their members by name. Each staticClassInfo builds its description in a function-local static on
 * the first call and returns the same reference from then on. The text given to member() is
 * spelled like the field, since the tag rows look for that text; a field that is added to a struct
 * but not entered here can't be reached by a tag. Objects held as members are entered like plain
 * values, which lets a lookup go from an order to its side and on to the side's form.
 */
#include "print/PrintControlSupport.h"

namespace orv::print::test {

using platform::ClassBuilder;
using platform::ClassInfo;

const ClassInfo& FormSide::staticClassInfo() {
  static const ClassInfo i = ClassBuilder<FormSide>("Form_Side")
                                 .member("nPD", &FormSide::nPD)
                                 .member("nHeight", &FormSide::nHeight)
                                 .build();
  return i;
}
const ClassInfo& IndividSide::staticClassInfo() {
  // nInset is read by the INSET tag, but the result also depends on the cType of the order's
  // Individual: 2.5 is printed with type ZUW2 and nothing with ABC.
  static const ClassInfo i = ClassBuilder<IndividSide>("Individual_Side")
                                 .member("nInset", &IndividSide::nInset)
                                 .member("cString", &IndividSide::cString)
                                 .build();
  return i;
}
const ClassInfo& Individual::staticClassInfo() {
  static const ClassInfo i =
      ClassBuilder<Individual>("Individual_Header").member("cType", &Individual::cType).build();
  return i;
}
const ClassInfo& OrderSide::staticClassInfo() {
  // nPD exists here and in the form side, and different tags read them: with 31.25 here and 64.5
  // in the form, #PDO# gives 31.3 and #PD;R# gives 64.5.
  static const ClassInfo i = ClassBuilder<OrderSide>("Order_Side")
                                 .member("lOrder", &OrderSide::lOrder)
                                 .member("nSphere", &OrderSide::nSphere)
                                 .member("nCylinder", &OrderSide::nCylinder)
                                 .member("nPD", &OrderSide::nPD)
                                 .member("nPrism1", &OrderSide::nPrism1)
                                 .member("cAxis", &OrderSide::cAxis)
                                 .member("cForm", &OrderSide::cForm)
                                 .member("aCode", &OrderSide::aCode)
                                 .member("aProdText", &OrderSide::aProdText)
                                 .member("oIndividSide", &OrderSide::oIndividSide)
                                 .member("oFormSide", &OrderSide::oFormSide)
                                 .build();
  return i;
}
const ClassInfo& Order::staticClassInfo() {
  // cCustNumb is entered although no value is ever put in it. The lookup then finds a member
  // without a value, which is a different case from a member that doesn't exist.
  static const ClassInfo i = ClassBuilder<Order>("Order_Header")
                                 .member("cOrdNumbH", &Order::cOrdNumbH)
                                 .member("cReference", &Order::cReference)
                                 .member("dEntryDate", &Order::dEntryDate)
                                 .member("cCustNumb", &Order::cCustNumb)
                                 .member("oSideR", &Order::oSideR)
                                 .member("oSideL", &Order::oSideL)
                                 .member("oIndividual", &Order::oIndividual)
                                 .build();
  return i;
}
const ClassInfo& Customer::staticClassInfo() {
  static const ClassInfo i = ClassBuilder<Customer>("Customer")
                                 .member("cCustName", &Customer::cCustName)
                                 .member("cCity", &Customer::cCity)
                                 .build();
  return i;
}
const ClassInfo& PriceComp::staticClassInfo() {
  // The codes have the same member name as in the order side, but the texts are called aProd here
  // and aProdText there, so the two sources can't be read with one name.
  static const ClassInfo i = ClassBuilder<PriceComp>("Price_Comp")
                                 .member("aProd", &PriceComp::aProd)
                                 .member("aCode", &PriceComp::aCode)
                                 .build();
  return i;
}
const ClassInfo& PriceSide::staticClassInfo() {
  // One level more than in the order: the price's component lists hang below oPriceComp, not on
  // the side itself.
  static const ClassInfo i =
      ClassBuilder<PriceSide>("Price_Side").member("oPriceComp", &PriceSide::oPriceComp).build();
  return i;
}
const ClassInfo& Price::staticClassInfo() {
  // cOrdNumb decides whether the price counts: while it is empty, #LENS# still prints the order's
  // text.
  static const ClassInfo i = ClassBuilder<Price>("Price_Header")
                                 .member("cOrdNumb", &Price::cOrdNumb)
                                 .member("oSideR", &Price::oSideR)
                                 .member("oSideL", &Price::oSideL)
                                 .build();
  return i;
}
const ClassInfo& ProductionSide::staticClassInfo() {
  // Has no flag of its own for an ordered side; tags on these members also need an order that has
  // the side ordered.
  static const ClassInfo i = ClassBuilder<ProductionSide>("Production_Side")
                                 .member("nInsSph", &ProductionSide::nInsSph)
                                 .member("nInsPrvM", &ProductionSide::nInsPrvM)
                                 .member("cOPC", &ProductionSide::cOPC)
                                 .build();
  return i;
}
const ClassInfo& Production::staticClassInfo() {
  static const ClassInfo i = ClassBuilder<Production>("Production_Header")
                                 .member("cBranch", &Production::cBranch)
                                 .member("oSideR", &Production::oSideR)
                                 .member("oSideL", &Production::oSideL)
                                 .build();
  return i;
}
const ClassInfo& VcaSide::staticClassInfo() {
  static const ClassInfo i = ClassBuilder<VcaSide>("VCA_Side").member("SPH", &VcaSide::SPH).build();
  return i;
}
const ClassInfo& Vca::staticClassInfo() {
  // The tag #VCA__JOBX#, with two underscores, reads VQ_JOBX, while #VCA_SPH;R# goes through
  // oSideR to a member named just SPH.
  static const ClassInfo i = ClassBuilder<Vca>("VCA_Header")
                                 .member("VQ_JOBX", &Vca::VQ_JOBX)
                                 .member("JOB", &Vca::JOB)
                                 .member("oSideR", &Vca::oSideR)
                                 .member("oSideL", &Vca::oSideL)
                                 .build();
  return i;
}

}  // namespace orv::print::test

/*
 * Ties text names to the data members of the test classes, so that code holding only a
 * platform::Value can read them by name. Each staticClassInfo builds its table once and hands out
 * a reference to it from then on. The class and member names are plain strings, so the compiler
 * does not notice a misspelt one. codeRecord is separate from this and builds the array form of a
 * product code.
 */
#include "print/PrinterSelectionSupport.h"

namespace orv::print::selection_test {

using platform::ClassBuilder;
using platform::ClassInfo;

const ClassInfo& Side::staticClassInfo() {
  // A function-local static is built on the first call and lives until the program ends, so the
  // returned reference stays valid. The other classes below use the same pattern.
  static const ClassInfo i = ClassBuilder<Side>("Order_Side")
                                 .member("lOrder", &Side::lOrder)
                                 .member("lCTO", &Side::lCTO)
                                 .member("cRL", &Side::cRL)
                                 .member("cStock", &Side::cStock)
                                 .build();
  return i;
}
const ClassInfo& Form::staticClassInfo() {
  // The shape flag exists twice, here and directly on Order. Both are registered as lForm, and the
  // object being read decides which one is meant.
  static const ClassInfo i = ClassBuilder<Form>("Form_Header").member("lForm", &Form::lForm).build();
  return i;
}
const ClassInfo& Order::staticClassInfo() {
  // A member added to Order must also be listed here, or it can't be found by name. The sides and
  // the form are registered as shared pointers, so a lookup leads on to an object with a table of
  // its own.
  static const ClassInfo i = ClassBuilder<Order>("Order_Header")
                                 .member("cOrdNumbH", &Order::cOrdNumbH)
                                 .member("cRemark", &Order::cRemark)
                                 .member("cRecType", &Order::cRecType)
                                 .member("cOrdCat", &Order::cOrdCat)
                                 .member("cOrdType", &Order::cOrdType)
                                 .member("cPrntLocat", &Order::cPrntLocat)
                                 .member("nErrorNumb", &Order::nErrorNumb)
                                 .member("lForm", &Order::lForm)
                                 .member("dReqDelv", &Order::dReqDelv)
                                 .member("oMemoSpecial", &Order::oMemoSpecial)
                                 .member("oSideR", &Order::oSideR)
                                 .member("oSideL", &Order::oSideL)
                                 .member("oForm", &Order::oForm)
                                 .build();
  return i;
}
const ClassInfo& ProdSide::staticClassInfo() {
  // Error number, consumer code, calculation type and material belong to one side of the
  // production record. The order has its own nErrorNumb under the same name.
  static const ClassInfo i = ClassBuilder<ProdSide>("Production_Side")
                                 .member("nErrorNumb", &ProdSide::nErrorNumb)
                                 .member("cConsumCode", &ProdSide::cConsumCode)
                                 .member("cCalcType", &ProdSide::cCalcType)
                                 .member("cMaterial", &ProdSide::cMaterial)
                                 .build();
  return i;
}
const ClassInfo& Production::staticClassInfo() {
  // Branch, category and plan are registered on the production record itself, while error and
  // calculation data are reached through oSideR and oSideL.
  static const ClassInfo i = ClassBuilder<Production>("Production_Header")
                                 .member("cBranch", &Production::cBranch)
                                 .member("cOrdCat", &Production::cOrdCat)
                                 .member("cProdPlan", &Production::cProdPlan)
                                 .member("oSideR", &Production::oSideR)
                                 .member("oSideL", &Production::oSideL)
                                 .build();
  return i;
}
const ClassInfo& Customer::staticClassInfo() {
  // The three codes that can each lead to a printer file of the customer.
  static const ClassInfo i = ClassBuilder<Customer>("Customer")
                                 .member("cCustNumb", &Customer::cCustNumb)
                                 .member("cSubGroup", &Customer::cSubGroup)
                                 .member("cCustGroup", &Customer::cCustGroup)
                                 .build();
  return i;
}
const ClassInfo& CodeSide::staticClassInfo() {
  // The class holds nothing but the array; its elements are records as built by codeRecord.
  static const ClassInfo i =
      ClassBuilder<CodeSide>("ProductCodeSide").member("aProdCodes", &CodeSide::aProdCodes).build();
  return i;
}
const ClassInfo& ProductCodes::staticClassInfo() {
  // Codes are kept per side, so the right and the left lens can meet different rules.
  static const ClassInfo i = ClassBuilder<ProductCodes>("ProductCodes")
                                 .member("oSideR", &ProductCodes::oSideR)
                                 .member("oSideL", &ProductCodes::oSideL)
                                 .build();
  return i;
}

platform::Value codeRecord(const std::string& kind, const std::string& code) {
  // kind goes to index 0 and code to index 4, with three empty texts between them. The position
  // carries the meaning: codeRecord("WARE", "B2") gives {WARE, , , , B2}, and a shorter array
  // would have no code.
  return platform::Value::newArray({kind, "", "", "", code});
}

}  // namespace orv::print::selection_test

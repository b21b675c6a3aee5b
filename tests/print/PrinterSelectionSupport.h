/*
 * Declares plain data classes whose public fields the tests set directly and the selection reads
 * through their class tables. Parents create their sides, form and code lists themselves, so a
 * fresh object can be used without null checks. Their defaults describe an order with nothing
 * ordered and no errors.
 */
#pragma once
// Small order, production, customer and product code objects with the
// members the printer rules read by name.
#include <memory>
#include <string>

#include "platform/Date.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Value.h"

namespace orv::print::selection_test {

struct Side : platform::Object {
  ORV_OBJECT(Side)
 public:
  bool lOrder = false, lCTO = false;
  // R is a prescription lens and S a stock lens, so a test has to set S to get a stock category.
  std::string cRL, cStock = "R";
};
struct Form : platform::Object {
  ORV_OBJECT(Form)
 public:
  bool lForm = false;
};
struct Order : platform::Object {
  ORV_OBJECT(Order)
 public:
  // The blanks around 4711 are deliberate input: the log lines show the number trimmed.
  std::string cOrdNumbH = "  4711 ", cRemark, cRecType, cOrdCat, cOrdType, cPrntLocat;
  double nErrorNumb = 0;
  bool lForm = false;
  platform::Date dReqDelv;
  std::string oMemoSpecial;  // by name the memo is its text
  // Sides are held by shared_ptr, so a test can wrap one in a Value of its own while the order
  // keeps it too.
  std::shared_ptr<Side> oSideR = std::make_shared<Side>();
  std::shared_ptr<Side> oSideL = std::make_shared<Side>();
  std::shared_ptr<Form> oForm = std::make_shared<Form>();
};
struct ProdSide : platform::Object {
  ORV_OBJECT(ProdSide)
 public:
  // Negative numbers count as errors and positive ones as warnings; 0 is neither.
  double nErrorNumb = 0;
  std::string cConsumCode, cCalcType, cMaterial;
};
struct Production : platform::Object {
  ORV_OBJECT(Production)
 public:
  std::string cBranch, cOrdCat, cProdPlan;
  std::shared_ptr<ProdSide> oSideR = std::make_shared<ProdSide>();
  std::shared_ptr<ProdSide> oSideL = std::make_shared<ProdSide>();
};
struct Customer : platform::Object {
  ORV_OBJECT(Customer)
 public:
  std::string cCustNumb, cSubGroup, cCustGroup;
};
struct CodeSide : platform::Object {
  ORV_OBJECT(CodeSide)
 public:
  // Starts as an empty array and not as null, so tests can push records straight away.
  platform::ArrayPtr aProdCodes = std::make_shared<platform::Array>();
};
struct ProductCodes : platform::Object {
  ORV_OBJECT(ProductCodes)
 public:
  std::shared_ptr<CodeSide> oSideR = std::make_shared<CodeSide>();
  std::shared_ptr<CodeSide> oSideL = std::make_shared<CodeSide>();
};

// A product code record {kind, , , , code}.
platform::Value codeRecord(const std::string& kind, const std::string& code);

}  // namespace orv::print::selection_test

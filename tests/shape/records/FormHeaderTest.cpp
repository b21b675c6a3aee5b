/*
 * Exercises the shape record Form_Header and its right and left Form_Side through the ShapeRecord
 * fixture. Most tests write the program settings first and then make records, because a record
 * takes values such as lFrontOnly from the settings in force. One helper fills a side with nonzero
 * values, so that a kept, emptied or copied member can be told apart afterwards. Pointer
 * comparisons run through the tests: they tell whether sides, boxes, products and drill lists are
 * shared between records, replaced or filled in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>

#include "ShapeRecordFixture.h"
#include "catalogue/LensProduct.h"
#include "data/sql/SQL_Connection.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "util/Arrays.h"

namespace orv::test {
namespace {

using catalogue::LensProduct;
using platform::Value;
using shape::records::Form_Header;
using shape::records::Form_Side;

// The window that hands its lens products to a shape record.
class ProductOwner : public platform::Object {
  ORV_OBJECT(ProductOwner)
 public:
  std::shared_ptr<LensProduct> oProductR = std::make_shared<LensProduct>("R");
  std::shared_ptr<LensProduct> oProductL = std::make_shared<LensProduct>("L");
};
// The members are registered under their text names, so code that holds just a platform::Object
// can reach the two products. The static local is built on the first call and the same ClassInfo
// is returned afterwards.
const platform::ClassInfo& ProductOwner::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<ProductOwner>("ProductOwner")
                                              .member("oProductR", &ProductOwner::oProductR)
                                              .member("oProductL", &ProductOwner::oProductL)
                                              .build();
  return info;
}

// Gives null when the side has no product or holds an object of another class, so a caller must be
// sure of the product before dereferencing the result.
std::shared_ptr<LensProduct> productOf(const Form_Side& s) {
  return std::dynamic_pointer_cast<LensProduct>(s.oProduct);
}

// A side with something in every member clear and the copies care about.
void fill(Form_Side& s) {
  s.nPD = 32;
  s.nHeight = 22;
  s.nSegDHT = 18;
  s.nDecX = 2;
  s.nDecY = 1;
  s.lDecX = s.lDecY = true;
  s.aTrc = circle(25);
  s.aBox = pair(50, 50);
  s.nCirc = 157;
  s.nMinDM = 55;
  s.nCorr = 0.5;
  s.cBevP = "-2";
  s.nBevM = 30;
  s.nGDepth = 0.6;
  s.lFront = true;
  s.nSafetyMargin = 1.5;
  // The drill list is an array of holes, and each hole is itself an array of numbers. The two
  // levels matter to the copy test, which changes a number inside the hole.
  s.aDrillhole = Value::newArray({Value::newArray({10, 5, 10, 5, 1.4, 0, 2})}).array();
  // The group lives in the product, a separate object, so this one value shows whether clear
  // reaches through the side into its product. The side must already hold a LensProduct here.
  productOf(s)->cGroup = "3";
}

// The class is found although its name is given in lower case. Settings and connection are put in
// place before create, since the record picks both up while it is being made.
TEST_F(ShapeRecord, RecordsMadeByNameAreCompleteAndTakeTheProgramsConnection) {
  settings("[SHAPE]\nPERCFRONTONLY=YES\nSAFETY_MARGIN_STD=1.5\n");
  pubValues->oSQLConnection = std::make_shared<data::SQL_Connection>();
  platform::FunctionRegistry registry;
  shape::records::registerShapeRecordFunctions(registry);
  auto made = std::dynamic_pointer_cast<Form_Header>(platform::classes().create("form_header"));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->oConnection, pub().oSQLConnection);
  EXPECT_TRUE(made->lFrontOnly);
  EXPECT_EQ(made->nSafetyMargin, 1.5);
  for (const auto& [side, code] : {std::pair{made->oSideR, "R"}, std::pair{made->oSideL, "L"}}) {
    ASSERT_TRUE(side);
    EXPECT_EQ(side->cSide, code);
    EXPECT_EQ(side->owner(), made);
    ASSERT_TRUE(productOf(*side));
    EXPECT_EQ(productOf(*side)->cSide, code);
  }
  // init by name keeps the sides.
  const auto right = made->oSideR;
  // Running init again on a finished record must not build new sides: anyone holding the old right
  // side would be left with one that no longer belongs to the record.
  ASSERT_TRUE(platform::callMethod(Value(made), "init", {}).ok());
  EXPECT_EQ(made->oSideR, right);
  // A side made by name and linked to its header.
  auto side = std::dynamic_pointer_cast<Form_Side>(platform::classes().create("Form_Side"));
  ASSERT_TRUE(side);
  ASSERT_TRUE(platform::callMethod(Value(side), "init", {Value(made), Value("L")}).ok());
  EXPECT_EQ(side->owner(), made);
  EXPECT_EQ(side->cSide, "L");
  EXPECT_EQ(productOf(*side)->cSide, "L");
}

// clear(2) comes first because it leaves the data that the later clear() must remove. Were the
// order reversed, the checks for kept values would have nothing to find.
TEST_F(ShapeRecord, ClearKeepsTheSidesAndForgetsMeasuresOnlyInModeOne) {
  settings("");
  auto f = record();
  const auto right = f->oSideR;
  const auto product = productOf(*right);
  fill(*right);
  f->cTracerHex = "0A0B";
  f->clear(2);
  EXPECT_EQ(f->oSideR, right);
  EXPECT_FALSE(f->lForm);
  EXPECT_EQ(f->cTracerHex, "");
  EXPECT_EQ(right->owner(), f);
  // Mode 2 keeps PD, heights and the product's data.
  EXPECT_EQ(right->nPD, 32);
  EXPECT_EQ(right->nHeight, 22);
  EXPECT_EQ(right->nSegDHT, 18);
  EXPECT_EQ(productOf(*right)->cGroup, "3");
  // ... and empties the rest.
  EXPECT_TRUE(right->aTrc->empty());
  // The list is dereferenced without a null check, so clear has to leave an empty array in place
  // and not a null pointer.
  EXPECT_TRUE(right->aDrillhole->empty());
  EXPECT_EQ(number(right->aBox, 0), 0);
  EXPECT_EQ(right->nDecX, 0);
  EXPECT_FALSE(right->lDecX || right->lFront);
  EXPECT_EQ(right->cBevP, "");
  EXPECT_EQ(right->nCorr, 0);
  EXPECT_EQ(right->nSafetyMargin, 0);

  // Without an argument the measures go too. The product is emptied but not replaced, so whoever
  // shares the pointer sees the emptied data.
  f->clear();
  EXPECT_EQ(right->nPD, 0);
  EXPECT_EQ(right->nSegDHT, 0);
  EXPECT_EQ(productOf(*right), product);  // the same product, emptied
  EXPECT_EQ(product->cGroup, "");
}

// The source is made under PERCFRONTONLY=YES and the target under empty settings, so lFrontOnly
// differs between them and a copied flag would show.
TEST_F(ShapeRecord, SetVarSharesTraceBoxAndProductButCopiesDrillHoles) {
  settings("[SHAPE]\nPERCFRONTONLY=YES\n");
  auto source = record();
  fill(*source->oSideR);
  source->nDbl = 18;
  settings("");
  auto target = Form_Header::create(std::make_shared<data::SQL_Connection>());
  const auto connection = target->oConnection;
  const auto right = target->oSideR;
  target->setVar(*source);

  EXPECT_EQ(target->oSideR, right);  // a copied record keeps its own sides
  EXPECT_EQ(right->owner(), target);
  EXPECT_EQ(target->oConnection, connection);
  EXPECT_FALSE(target->lFrontOnly);
  EXPECT_EQ(target->nDbl, 18);
  EXPECT_EQ(right->nPD, 32);
  EXPECT_TRUE(right->lDecX);
  EXPECT_EQ(right->nMinDM, 55);
  // fill set lFront to true and nSafetyMargin to 1.5 in the source. Finding false and 0 here shows
  // that setVar leaves both out.
  EXPECT_FALSE(right->lFront);
  EXPECT_EQ(right->nSafetyMargin, 0);

  EXPECT_EQ(right->oProduct, source->oSideR->oProduct);
  (*right->aTrc)[0] = Value::newArray({0, 30});
  // The write went through the target and the read goes through the source: seeing 30 proves that
  // both records hold one trace array.
  EXPECT_EQ(number((*source->oSideR->aTrc)[0].array(), 1), 30);
  (*right->aBox)[0] = Value(51);
  EXPECT_EQ(number(source->oSideR->aBox, 0), 51);
  (*(*right->aDrillhole)[0].array())[0] = Value(12);
  // The target's hole now starts with 12 while the source still reads 10. Copying just the outer
  // list would not be enough, as the inner hole arrays would still be shared.
  EXPECT_EQ(number((*source->oSideR->aDrillhole)[0].array(), 0), 10);
}

// OCLONE gives a new header whose side pointers refer to the source's sides. A plain number such
// as nDbl is separate afterwards, but a PD written through the copy changes the source as well.
// setVar is the call that leaves the target with its own sides.
TEST_F(ShapeRecord, ClonedHeaderSharesItsSides) {
  settings("");
  auto source = record();
  const Value clone = util::OCLONE(Value(source));
  auto copy = std::dynamic_pointer_cast<Form_Header>(clone.object());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, source);
  EXPECT_EQ(copy->oSideR, source->oSideR);
  EXPECT_EQ(copy->oSideL, source->oSideL);
  copy->nDbl = 20;
  EXPECT_EQ(source->nDbl, 0);
  copy->oSideR->nPD = 31;
  EXPECT_EQ(source->oSideR->nPD, 31);
}

TEST_F(ShapeRecord, SetFormDataTakesCentrationOnlyWithTheFlagAndKeepsTracesItHasNoneFor) {
  settings("");
  for (bool all : {false, true}) {
    SCOPED_TRACE(all);
    auto source = record(), target = record();
    fill(*source->oSideR);
    // An empty array, not null, stands for a source without a trace; the target must then keep its
    // own 25-independent circle of radius 20.
    source->oSideR->aTrc = std::make_shared<platform::Array>();
    source->oSideR->cCorrMode = "C";
    source->nDbl = 18;
    source->lPolish = true;
    Form_Side& t = *target->oSideR;
    t.aTrc = circle(20);
    const auto box = t.aBox;
    t.nPD = 30;
    target->setFormData(*source, all);

    EXPECT_EQ(target->nDbl, 18);
    EXPECT_TRUE(target->lPolish);
    EXPECT_EQ(t.aBox, box);  // filled element by element
    EXPECT_EQ(number(t.aBox, 0), 50);
    EXPECT_EQ(t.nCirc, 157);
    EXPECT_EQ(t.cBevP, "-2");
    EXPECT_EQ(t.cCorrMode, "C");
    EXPECT_EQ(t.aTrc->size(), 360u);  // the source had no trace
    EXPECT_EQ(number((*t.aTrc)[0].array(), 1), 20);
    ASSERT_EQ(t.aDrillhole->size(), 1u);
    // The hole is taken over, but into a list of the target's own, unlike the product and trace
    // that setVar shares.
    EXPECT_NE(t.aDrillhole, source->oSideR->aDrillhole);
    // The source has PD 32 and the target 30, so the result names the record it came from: 32 with
    // the flag, 30 without.
    EXPECT_EQ(t.nPD, all ? 32 : 30);
    EXPECT_EQ(t.nDecX, all ? 2 : 0);
    EXPECT_EQ(t.lDecY, all);
  }
}

TEST_F(ShapeRecord, BoxingAndCircumferenceWithTheSizeCorrection) {
  settings("");
  struct Case {
    const char* mode;
    double width, height, corr, circ;
    Value expectedWidth, expectedHeight;
    double expectedCirc;
  } cases[] = {
      {"D", 50, 0, 0.5, 0, Value(), Value(), 0},
      {"D", 50, 40, 0.5, 150, Value(50.5), Value(40.5), 150 + std::numbers::pi},
      {"C", 50, 40, std::numbers::pi, 150, Value(51), Value(41), 150 + std::numbers::pi},
      {"D", 50, 40, 1, 150, Value(51), Value(41), 150 + 2 * std::numbers::pi},
      {"X", 50, 40, 1, 150, Value(50), Value(40), 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.height));
    auto f = record();
    // The mode is set on the header while the correction, box and circumference sit on the side,
    // so the side has to reach its header to work out the result.
    f->cCorrMode = c.mode;
    Form_Side& s = *f->oSideR;
    s.aBox = pair(c.width, c.height);
    s.nCorr = c.corr;
    s.nCirc = c.circ;
    // In mode C the correction is a length along the circumference: with pi, the width 50 grows by
    // pi / pi to 51 and the circumference by pi. Mode X applies nothing. A height of 0 gives two
    // nil entries, so the array still has two elements.
    const auto box = s.getBoxing().array();
    ASSERT_EQ(box->size(), 2u);
    for (int i : {0, 1}) {
      const Value& want = i == 0 ? c.expectedWidth : c.expectedHeight;
      if (want.isNil())
        EXPECT_TRUE((*box)[i].isNil());
      else
        EXPECT_NEAR((*box)[i].number(), want.number(), 1e-9);
    }
    EXPECT_NEAR(s.getCircumference(), c.expectedCirc, 1e-9);
    // The corrected size is returned and not stored; otherwise each further call would add the
    // correction again.
    EXPECT_EQ(number(s.aBox, 0), c.width);  // the box itself stays
  }
}

// Turning flips the sign of code 2 and takes the value from the other face: "-2" with 30 becomes
// "2" with 100 - 30 = 70. Code 7, or a record without a shape, stays as it was. D2B needs lFront
// from an earlier turn, unless lFrontOnly is set, and then "2" with 30 becomes "-2" with 70.
TEST_F(ShapeRecord, BevelTurnsToTheFrontAndBack) {
  settings("");
  struct Case {
    const char* name;
    bool shape, frontOnly;
    std::string bevel, direction;
    std::string expectedBevel;
    double expectedValue;
    bool expectedFront;
  } cases[] = {
      {"from the back", true, false, "-2", "D2F", "2", 70, true},
      {"no shape", false, false, "-2", "D2F", "-2", 30, false},
      {"other code", true, false, "7", "D2F", "7", 30, false},
      {"back again only when turned", true, false, "2", "D2B", "2", 30, false},
      {"always counted from the front", true, true, "2", "D2B", "-2", 70, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = record();
    f->lForm = c.shape;
    f->lFrontOnly = c.frontOnly;
    Form_Side& s = *f->oSideL;
    s.cBevP = c.bevel;
    s.nBevM = 30;
    s.convBevFrontBack(c.direction);
    EXPECT_EQ(s.cBevP, c.expectedBevel);
    EXPECT_EQ(s.nBevM, c.expectedValue);
    EXPECT_EQ(s.lFront, c.expectedFront);
  }
  // The way there and back, by name as the order readers and the pages call it.
  auto f = record();
  Form_Side& s = *f->oSideR;
  s.cBevP = "-2";
  s.nBevM = 30;
  ASSERT_TRUE(platform::callMethod(Value(f->oSideR), "convBevFrontBack", {}).ok());
  ASSERT_TRUE(platform::callMethod(Value(f->oSideR), "convBevFrontBack", {Value("D2B")}).ok());
  EXPECT_EQ(s.cBevP, "-2");
  EXPECT_EQ(s.nBevM, 30);
}

// The sides take the owner's product pointers themselves, so a later change made in the window is
// seen by the record too.
TEST_F(ShapeRecord, SetProductHandsTheWindowsProductsToTheSides) {
  settings("");
  auto f = record();
  auto owner = std::make_shared<ProductOwner>();
  ASSERT_TRUE(platform::callMethod(Value(f), "setProduct", {Value(owner)}).ok());
  EXPECT_EQ(f->oSideR->oProduct, owner->oProductR);
  EXPECT_EQ(f->oSideL->oProduct, owner->oProductL);
}

}  // namespace
}  // namespace orv::test

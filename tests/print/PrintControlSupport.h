/*
 * Builds whole object trees by default: a new order already owns both sides, and each side its
 * form and individual data, so a test can set a deep field without creating anything on the way.
 * The objects are held by shared pointers, and a change made after they were handed to the print
 * control is seen at the next tag replacement. Empty strings, zeros and false flags are the
 * starting state, and several tags print nothing for them. The recording device stands in for a
 * printer and gives out one drawing space for its whole life.
 */
#pragma once
// Small objects for the layout print control's tags: an order with its
// sides, customers, price, production and VCA records, each with the
// members the tags read by name. A printer that records its page starts.
#include <memory>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Value.h"
#include "print/PrintDevice.h"
#include "uisupport/RecordingSpace.h"

namespace orv::print::test {

struct FormSide : platform::Object {
  ORV_OBJECT(FormSide)
 public:
  double nPD = 0, nHeight = 0;
};
struct IndividSide : platform::Object {
  ORV_OBJECT(IndividSide)
 public:
  double nInset = 0;
  std::string cString;
};
struct Individual : platform::Object {
  ORV_OBJECT(Individual)
 public:
  std::string cType;
};
struct OrderSide : platform::Object {
  ORV_OBJECT(OrderSide)
 public:
  // Off by default, and a side that isn't ordered prints empty values. A test that forgets to set
  // it gets "" for #SPHERE# whatever nSphere holds.
  bool lOrder = false;
  double nSphere = 0, nCylinder = 0, nPD = 0, nPrism1 = 0;
  std::string cAxis, cForm;
  // Runs parallel to aProdText: element n here, a pair such as LX1 and 01, belongs to text n
  // there. Fill both in the same order.
  platform::ArrayPtr aCode = std::make_shared<platform::Array>();
  platform::ArrayPtr aProdText = std::make_shared<platform::Array>();
  std::shared_ptr<IndividSide> oIndividSide = std::make_shared<IndividSide>();
  std::shared_ptr<FormSide> oFormSide = std::make_shared<FormSide>();
};
struct Order : platform::Object {
  ORV_OBJECT(Order)
 public:
  std::string cOrdNumbH, cReference;
  platform::Date dEntryDate;
  platform::Value cCustNumb;  // never set
  std::shared_ptr<OrderSide> oSideR = std::make_shared<OrderSide>();
  std::shared_ptr<OrderSide> oSideL = std::make_shared<OrderSide>();
  std::shared_ptr<Individual> oIndividual = std::make_shared<Individual>();
};
struct Customer : platform::Object {
  ORV_OBJECT(Customer)
 public:
  std::string cCustName, cCity;
};
struct PriceComp : platform::Object {
  ORV_OBJECT(PriceComp)
 public:
  platform::ArrayPtr aProd = std::make_shared<platform::Array>();
  platform::ArrayPtr aCode = std::make_shared<platform::Array>();
};
struct PriceSide : platform::Object {
  ORV_OBJECT(PriceSide)
 public:
  std::shared_ptr<PriceComp> oPriceComp = std::make_shared<PriceComp>();
};
struct Price : platform::Object {
  ORV_OBJECT(Price)
 public:
  // Must be set for the price's components to be used in place of the order's.
  std::string cOrdNumb;
  std::shared_ptr<PriceSide> oSideR = std::make_shared<PriceSide>();
  std::shared_ptr<PriceSide> oSideL = std::make_shared<PriceSide>();
};
struct ProductionSide : platform::Object {
  ORV_OBJECT(ProductionSide)
 public:
  double nInsSph = 0, nInsPrvM = 0;
  std::string cOPC;
};
struct Production : platform::Object {
  ORV_OBJECT(Production)
 public:
  std::string cBranch;
  std::shared_ptr<ProductionSide> oSideR = std::make_shared<ProductionSide>();
  std::shared_ptr<ProductionSide> oSideL = std::make_shared<ProductionSide>();
};
struct VcaSide : platform::Object {
  ORV_OBJECT(VcaSide)
 public:
  std::string SPH;
};
struct Vca : platform::Object {
  ORV_OBJECT(Vca)
 public:
  std::string VQ_JOBX, JOB;
  std::shared_ptr<VcaSide> oSideR = std::make_shared<VcaSide>();
  std::shared_ptr<VcaSide> oSideL = std::make_shared<VcaSide>();
};

// A printer whose page starts go into its recording space's calls.
class RecordingDevice : public PrintDevice {
 public:
  // The size is the printable area given by paperSize: 2100 - 2 * 50 = 2000 wide and 2970 - 2 * 50
  // = 2870 high. Change the two together.
  RecordingDevice() : space(std::make_shared<orv::test::RecordingSpace>(2000, 2870)) {}
  std::vector<double> paperSize() const override { return {2100, 2970, 50, 50, 2050, 2920}; }
  bool startDoc(std::string_view name) override {
    space->note("startDoc " + std::string(name));
    open = true;
    return true;
  }
  // The call is noted even when no document is open, but then returns false, so a page start at
  // the wrong time still shows in the record.
  bool newPage() override {
    space->note("newPage");
    return open;
  }
  // Leaves no note, unlike the start of a document; the end shows only through isPrinting.
  bool endDoc() override {
    open = false;
    return true;
  }
  bool isPrinting() const override { return open; }
  // Hands out the same space on every call, so the notes of the device and the drawing calls of
  // all pages end up in one sequence.
  std::shared_ptr<ui::PresentationSpace> openSpace() override { return space; }

  std::shared_ptr<orv::test::RecordingSpace> space;
  bool open = false;
};

}  // namespace orv::print::test

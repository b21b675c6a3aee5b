#pragma once
// What the shape tool tests share: an order window that holds only a shape
// record, and a shape as the VCA record hex text an order keeps.
#include <memory>
#include <string>

#include "platform/runtime/Value.h"
#include "shape/geometry/PolarShape.h"
#include "shape/records/Form_Header.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "util/StrToHex.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape::fakes {

class ShapeHost : public ShapeOrderHost {
 public:
  ShapeHost() : record(std::make_shared<orv::shape::records::Form_Header>()) { record->clear(); }
  std::shared_ptr<orv::shape::records::Form_Header> shapeRecord() override { return record; }
  std::string windowType() const override { return "ENTRY"; }
  bool checkForm() override { return true; }
  void setOptimized(bool) override {}
  orv::shape::device::VQ_TracerThread* tracer() override { return nullptr; }
  bool replaceTracer(std::unique_ptr<orv::shape::device::VQ_TracerThread>, bool) override { return true; }
  bool hasFramePage() const override { return false; }
  bool hasDrillPage() const override { return true; }
  std::shared_ptr<orv::order::Order_Header>& orderTree() override { return order; }
  std::shared_ptr<orv::catalogue::LensProduct>& lensProduct(bool right) override {
    return right ? productR : productL;
  }
  std::shared_ptr<orv::individual::Individual_Header>& individualRecord() override { return individual; }
  QWidget* shapeLensPage() override { return nullptr; }
  bool lensMinDM(const std::string&, double) override { return true; }
  QWidget* drillTab() override { return nullptr; }
  void lensCentration(bool) override {}
  void lensCtoChanged(const std::string&) override {}
  std::shared_ptr<orv::shape::records::Form_Header> record;
  std::shared_ptr<orv::order::Order_Header> order;
  std::shared_ptr<orv::catalogue::LensProduct> productR, productL;
  std::shared_ptr<orv::individual::Individual_Header> individual;
};

// The shape (both sides) as a VCA record of that many radii, in hex; empty
// when no record was made (the VCA classes must be registered).
inline std::string vcaHex(const orv::shape::geometry::PolarShape& shape) {
  using platform::Array;
  using platform::Value;
  orv::shape::tracer::VQ_TracerConvert c;
  const int points = static_cast<int>(shape.size());
  c.SetTracerString(orv::shape::geometry::shapeValue(shape), "ARRNAT", std::string("R"));
  Array r, l;
  const Array record = c.Convert("VCA", "0", points, r, l, Array{Value(1), Value(points), Value("B")});
  return record.empty() || !record[0].isText() ? std::string() : util::STRTOHEX(record[0].text());
}

}  // namespace orv::windows::shape::fakes

#pragma once
// What the frame page's tests share: a fake order window with a shape page
// that notes its calls, a lens page when asked, and catalogue shapes.
#include <QWidget>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "order/Order_Header.h"
#include "ui/VQ_Controlbar.h"
#include "windows/shape/OrderPage.h"
#include "windows/shape/ShapeFakes.h"

namespace orv::windows::shape::fakes {

using platform::Value;

// An ellipse of the half axes as the tracer text the catalogue stores.
inline std::string ellipse(double a, double b) {
  std::string text = "{";
  for (int i = 0; i < 360; ++i) {
    const double t = i * M_PI / 180;
    const double r = a * b / std::hypot(b * std::cos(t), a * std::sin(t));
    text += (i ? ",{" : "{") + std::to_string(i) + "," + std::to_string(r) + "}";
  }
  return text + "}";
}

inline std::shared_ptr<orv::order::Order_Header> newOrder() {
  auto order = orv::order::Order_Header::create();
  order->clear();
  return order;
}

// The shape page as the frame page sees it: its bar, its flag and its calls.
class FakeShapePage : public QWidget, public PageOperations {
 public:
  void makeBar() { oControl = new ui::VQ_Controlbar(this, {0, 0}, {100, 700}, "FORM"); }
  QWidget* widget() override { return this; }
  void createPage() override {}
  void LoadData(const Value& = {}, bool = false) override { calls.push_back("LoadData"); }
  void DeleteShape(const std::string& = "") override { calls.push_back("DeleteShape"); }
  bool loadFrame() const { return property("lLoadFrame").toBool(); }
  std::vector<std::string> calls;
};

class FrameHost : public ShapeHost {
 public:
  FrameHost() { order = newOrder(); }
  std::string windowType() const override { return type; }
  bool hasFramePage() const override { return true; }
  bool takesSpectacles() const override { return true; }
  QWidget* shapeLensPage() override { return withLens ? &lensPage : nullptr; }
  PageOperations* shapePage() override { return &shape; }
  void showPage(const std::string& page) override { calls.push_back("show " + page); }
  std::string lensProductCheck() const override { return check; }
  void lensShowCompPrice(const std::string& kinds) override { calls.push_back("price " + kinds); }
  void lensSetSpectacle() override { calls.push_back("spectacle"); }
  void lens(bool right, const std::string& code, double index, const std::string& indType = "") {
    auto p = std::make_shared<catalogue::LensProduct>(right ? "R" : "L");
    p->cLensCode = code, p->nLIndex = index, p->cIndType = indType;
    lensProduct(right) = p;
  }

  std::string type = "ENTRY", check;
  bool withLens = false;
  QWidget lensPage;
  FakeShapePage shape;
  std::vector<std::string> calls;
};

}  // namespace orv::windows::shape::fakes

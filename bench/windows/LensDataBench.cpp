// The lens page's save of a full two-sided order into a cleared order (part
// of every order save and price display).
#include <benchmark/benchmark.h>

#include <QWidget>

#include "catalogue/LensProduct.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Value.h"
#include "ui/Controls.h"
#include "windows/order/Order.h"
#include "windows/order/lens/Lens.h"

namespace {

using orv::platform::Value;
using orv::windows::order::Lens;

void fill(orv::ui::XG_DesignComboBox* box, const char* key) {
  box->FillArray(Value::newArray({Value::newArray({Value(key), Value("entry")})}), true);
  box->setKey(Value(key));
}

void BM_LensSaveTwoSides(benchmark::State& state) {
  orv::windows::order::Order window(nullptr, nullptr, {0, 0}, {919, 719});
  Lens page(nullptr, nullptr, {0, 0}, {919, 719});
  page.oOrderDlg = &window;
  page.create();
  page.lRight->setData(true);
  page.lLeft->setData(true);
  page.aAddOn1 = Value::newArray({Value("OPT"), Value("Text"), Value("31"), Value("5")});
  for (auto* p : {window.oProductR.get(), window.oProductL.get()}) {
    p->lAddOn1 = true;
    p->cAddCode1 = "A1";
    p->cCTOCode = "CTO";
  }
  for (const char* side : {"R", "L"}) {
    const std::string s(side);
    for (const char* f : {"Sphere", "Cylinder", "Addition", "PD", "Height", "EdgeTh"})
      orv::ui::findControl<orv::ui::XG_DesignSLE>(&page, f + s)->setData("2.25");
    orv::ui::findControl<orv::ui::XG_DesignSLE>(&page, "Axis" + s)->setData("90");
    fill(orv::ui::findControl<orv::ui::XG_DesignComboBox>(&page, "LensType" + s), "LENS01");
    fill(orv::ui::findControl<orv::ui::XG_DesignComboBox>(&page, "Tint" + s), "T1");
    fill(orv::ui::findControl<orv::ui::XG_DesignComboBox>(&page, "Coat" + s), "C1");
    fill(orv::ui::findControl<orv::ui::XG_DesignComboBox>(&page, "Diam" + s), "7065  ");
    for (const char* b : {"lCTO", "lAddOn1", "lBalance"})
      orv::ui::findControl<orv::ui::XG_DesignCheckBox>(&page, b + s)->setData(true);
  }
  for (auto _ : state) {
    auto order = orv::order::Order_Header::create();
    order->clear();
    page.SaveData(*order);
    benchmark::DoNotOptimize(order->oSideL->aCode);
  }
}
BENCHMARK(BM_LensSaveTwoSides)->Unit(benchmark::kMillisecond);

}  // namespace

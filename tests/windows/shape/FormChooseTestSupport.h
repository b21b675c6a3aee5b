#pragma once
// The shape page with the bars of the choose window and the frame search,
// over a fake order window whose order tree holds the shape record, and a
// stored order with a shape to take over.
#include <memory>
#include <string>

#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"
#include "windows/shape/BoxShape.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormFixture.h"
#include "windows/shape/_CHOOSEORDER.h"

namespace orv::windows::shape {
namespace {

const std::string kChooseBars =
    formBar({1, 2, 3, 4, 5, 6, 8, 13}) +
    "[CHOOSEORDERBUTTON]\r\nBUTTON=3\r\nBUTTON01={28,29,30};Load;97011;220;\r\n"
    "BUTTON02={13,14,15};Search;7031;168;\r\nBUTTON03={52,53,54};Close;7172;20;\r\n"
    "[FRAMESEARCHBUTTON]\r\nBUTTON=2\r\nBUTTON01={28,29,30};Load;0;620;"
    "\r\nBUTTON02={52,53,54};Close;0;30;\r\n";
const std::string kChooseLists =
    "[MATERIAL]\r\nCONTROL01=1;1\r\nCONTROL02=2;1\r\n"
    "[BEVEL]\r\nCONTROL01=7;0\r\nCONTROL02=4;1\r\nCONTROL03=4;0;33\r\n";

inline ui::XG_DesignButton* chooseBar(int n) {
  return ui::publicControl<ui::XG_DesignButton>(ui::VQ_Controlbar::buttonName("CHOOSEORDER", n));
}
inline ui::XG_DesignButton* searchBar(int n) {
  return ui::publicControl<ui::XG_DesignButton>(ui::VQ_Controlbar::buttonName("FRAMESEARCH", n));
}

struct ChooseEnv : PageEnv {
  explicit ChooseEnv(const std::string& lens = "") : PageEnv(lens, "", kChooseBars, kChooseLists) {
    host.order = orv::order::Order_Header::create();
    host.order->clear();
    // As in the order window, the page's record is the order tree's.
    host.record = host.order->oForm;
  }
  // A traced box on the page's record.
  void traced(const char* width = "45", const char* height = "25") {
    host.record->lForm = true;
    host.record->cTracerHex = boxShapeHex(width, height);
    host.record->cTracerTyp = "GENVCA";
  }
  // The choose window as ChooseOrder makes it, shown, without its loop.
  _CHOOSEORDER& openChoose(Form& page) {
    auto* choose = new _CHOOSEORDER();
    choose->create();
    page.oChoose = choose;
    test::showActive(choose);
    owned.reset(choose);
    return *choose;
  }
  std::unique_ptr<_CHOOSEORDER> owned;
};

// A stored order with a 50 x 30 box shape, bevel "4" at 33.4 and a PD of
// its own.
inline std::shared_ptr<orv::order::Order_Header> storedShapeOrder(const std::string& number) {
  auto o = orv::order::Order_Header::create();
  o->clear();
  o->cOrdNumb = platform::padL(number, 10);
  o->cSupplier = "ABC";
  o->cReference = "stored";
  auto& form = *o->oForm;
  form.lForm = true;
  form.cTracerHex = boxShapeHex("50", "30");
  form.cTracerTyp = "GENVCA";
  form.nDbl = 18;
  for (orv::order::Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
    s->lOrder = true;
    s->oFormSide->nPD = 33;
    s->oFormSide->aBox = platform::Value::newArray({50.0, 30.0}).array();
    s->oFormSide->cBevP = "4";
    s->oFormSide->nBevM = 33.4;
  }
  return o;
}

}  // namespace
}  // namespace orv::windows::shape

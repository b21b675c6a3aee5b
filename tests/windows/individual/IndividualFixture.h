/*
 * Lets the individual window run in a test without the real order window or order list.
 * IndividualEnv comes first, since it writes the settings and loads them into pub(); then a
 * FakeOrderWindow is made and passed to the window as its host. The host hands out references to
 * its own public members, so a test can prepare them beforehand and read afterwards what the
 * window left there. FakeList notes the status calls it receives, and confirmQevWith() arranges
 * the input for a page that is yet to open.
 */
#pragma once
// The individual window over a fake order window: a lens page with the side
// boxes and the PD and height fields, a shape page with its PD and height
// fields, an order with its individual record and a shape record.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "catalogue/LensProduct.h"
#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "uisupport/UiHarness.h"
#include "windows/individual/IndividualHosts.h"

namespace orv::windows::individual {

// The pages and controls are Qt children and are deleted with this window; the records are shared
// pointers. The record and both products start out null, so a test that needs them sets them
// first.
class FakeOrderWindow : public QWidget, public IndividualOrderHost {
 public:
  FakeOrderWindow() {
    lensPage = new QWidget(this);
    shapePage = new QWidget(this);
    right = named(new ui::XG_DesignCheckBox(lensPage, {0, 0}, {20, 20}), "lRight");
    left = named(new ui::XG_DesignCheckBox(lensPage, {0, 0}, {20, 20}), "lLeft");
    // The names are the lookup keys of lensField() and shapeField(). The shape page uses the same
    // four with a leading o, so PDR and oPDR are different fields.
    for (const char* n : {"PDR", "PDL", "HeightR", "HeightL"})
      named(new ui::XG_DesignSLE(lensPage, {0, 0}, {50, 20}), n);
    for (const char* n : {"oPDR", "oPDL", "oHeightR", "oHeightL"})
      named(new ui::XG_DesignSLE(shapePage, {0, 0}, {50, 20}), n);
    order = ::orv::order::Order_Header::create();
    order->clear();
    form = std::make_shared<orv::shape::records::Form_Header>();
    // Fills in only a side that is missing, so both sides can be used without a null check
    // whatever the Form_Header constructor does.
    if (!form->oSideR) form->oSideR = std::make_shared<orv::shape::records::Form_Side>();
    if (!form->oSideL) form->oSideL = std::make_shared<orv::shape::records::Form_Side>();
    // Both eyes count as ordered by default; a test for a single eye unticks the other box.
    right->setData(true);
    left->setData(true);
  }

  // Returns the control with its own type, so it can be made, named and assigned in one
  // expression.
  template <class T>
  static T* named(T* control, const char* name) {
    control->setObjectName(name);
    return control;
  }

  // Refers to the pointer itself, not just the order, so the window may put another order in its
  // place and the test sees it in the member.
  std::shared_ptr<::orv::order::Order_Header>& orderTree() override { return order; }
  std::shared_ptr<::orv::individual::Individual_Header>& individualRecord() override { return record; }
  std::shared_ptr<catalogue::LensProduct>& lensProduct(bool r) override { return r ? productR : productL; }
  // Returned by value, unlike the records above: the caller can change the shape's contents but
  // not which shape this host holds.
  std::shared_ptr<orv::shape::records::Form_Header> shapeRecord() override { return form; }
  QWidget* individualLensPage() override { return lensPage; }
  QWidget* individualShapePage() override { return shapePage; }
  bool& individualChecked() override { return lIndCheck; }
  // Fixed here; tests that need eye-code mode pass it to the Individual constructor.
  bool eyeCodeMode() override { return false; }

  ui::XG_DesignSLE* lensField(const char* name) const {
    return ui::findControl<ui::XG_DesignSLE>(lensPage, name);
  }
  ui::XG_DesignSLE* shapeField(const char* name) const {
    return ui::findControl<ui::XG_DesignSLE>(shapePage, name);
  }

  QWidget* lensPage = nullptr;
  QWidget* shapePage = nullptr;
  ui::XG_DesignCheckBox* right = nullptr;
  ui::XG_DesignCheckBox* left = nullptr;
  std::shared_ptr<::orv::order::Order_Header> order;
  std::shared_ptr<::orv::individual::Individual_Header> record;
  std::shared_ptr<catalogue::LensProduct> productR, productL;
  std::shared_ptr<orv::shape::records::Form_Header> form;
  bool lIndCheck = false;
};

// The order list as the window for a stored order sees it: the status cells
// it was asked to show.
struct FakeList : QWidget, IndividualListHost {
  struct Cells {
    std::string ordNumb, status, dateCell, dateKey;
  };
  // One entry for each call, in call order and with repeats kept, so a test can also check how
  // often a status was shown.
  std::vector<Cells> shown;
  QWidget* individualListWindow() override { return this; }
  bool showOrderStatus(const std::string& ordNumb, const std::string& status, const std::string& dateCell,
                       const std::string& dateKey) override {
    shown.push_back({ordNumb, status, dateCell, dateKey});
    return true;
  }
};

// The next QEV window confirmed with these right PD and CVD values.
inline void confirmQevWith(const char* pd, const char* cvd) {
  // Must be called before the page opens. Only the pointers are captured, so the texts have to
  // live until then, as string literals do.
  test::whenShown("_INDIVIDUALQEV", [pd, cvd](QWidget* page) {
    ui::findControl<ui::XG_DesignSLE>(page, "PDR")->setData(pd);
    ui::findControl<ui::XG_DesignSLE>(page, "HSAK")->setData(cvd);
    // Comes last, since the click confirms the values entered above.
    test::click(ui::findControl(page, ui::VQ_Controlbar::buttonName("INDWIN", 1)));
  });
}

// The shipped settings with an edition and extra INDIVIDUAL.INI lines.
struct IndividualEnv : PageEnv {
  explicit IndividualEnv(const std::string& edition = "", const std::string& individualIni = "") {
    // The files have to be written before the TIniFile objects below are made from them. With
    // edition "KWE" the line reads TYPE=KWE; the default leaves the code empty.
    fixture.dir.write("MEROVANT.INI", "[CONFIGURATION]\r\nTYPE=" + edition + "\r\n");
    fixture.dir.write("INDIVIDUAL.INI", individualIni);
    fixture.writeShell(
        "[COLOR]\r\nBACKGROUND=220;220;220\r\n[INDWINBUTTON]\r\nBUTTON=2\r\n"
        "BUTTON01={49,50,51};OK;6021;105;\r\nBUTTON02={52,53,54};Cancel;7136;55;\r\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oIndIni = std::make_shared<config::TIniFile>("INDIVIDUAL.INI");
  }
};

// The type decides which individual page applies, as in individualProduct("ZUW"); the lens code is
// the same L1 that tests pass to the Individual constructor.
inline std::shared_ptr<catalogue::LensProduct> individualProduct(const std::string& type,
                                                                 bool individual = true) {
  auto p = std::make_shared<catalogue::LensProduct>();
  p->cIndType = type;
  p->lIndividual = individual;
  p->cLensCode = "L1";
  return p;
}

}  // namespace orv::windows::individual

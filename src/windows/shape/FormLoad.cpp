// The order's shape record and centration values onto the page, and the
// state of the modification button.
#include <cmath>
#include <memory>
#include <string>

#include "catalogue/LensProduct.h"
#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/shape/Form.h"
#include "windows/shape/ShapeEditions.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {
namespace {

using orv::shape::records::Form_Side;

// at counts from 0. A missing or short box reads as 0, which LoadData takes as "no box".
double boxValue(const Form_Side& side, size_t at) {
  return side.aBox && side.aBox->size() > at ? (*side.aBox)[at].number() : 0;
}

std::string fixed(double value, int width, int decimals) {
  return platform::numberToText(value, width, decimals);
}

// For parts of list keys, which are compared as text: the padding of the fixed width would keep "
// 1.5" from matching "1.5".
std::string trimmedFixed(double value, int width, int decimals) {
  return platform::allTrim(fixed(value, width, decimals));
}

// The first key of the list that begins with the code and ";"; empty without.
std::string firstKeyOf(const platform::Value& list, const std::string& code) {
  if (!list.isArray()) return {};
  for (const platform::Value& entry : *list.array()) {
    if (!entry.isArray() || entry.array()->empty() || !(*entry.array())[0].isText()) continue;
    const std::string& key = (*entry.array())[0].text();
    // The ";" belongs to the comparison, so code "1" does not match the key "10;0".
    if (key.rfind(code + ";", 0) == 0) return key;
  }
  return {};
}

// The tracer's display name from the page's tracer list; the code itself
// when the list lacks it.
std::string tracerName(const platform::Value& tracers, const std::string& code) {
  if (tracers.isArray())
    for (const platform::Value& entry : *tracers.array()) {
      if (!entry.isArray() || entry.array()->size() < 2) continue;
      const platform::Array& row = *entry.array();
      if (row[0].isText() && row[0].text() == code && row[1].isText()) return row[1].text();
    }
  return code;
}

void setButton(const char* name, bool on) {
  if (auto* button = ui::publicControl<ui::XG_DesignButton>(name)) on ? button->enable() : button->disable();
}

}  // namespace

// Fills the page in order of rising priority: the decoded shape or the frame defaults first, then
// the record's centration, then the order's own values. Without a host or without both sides of
// the record nothing is touched.
void Form::LoadData(const platform::Value& fromShape, bool lFromOrder) {
  if (!oOrderDlg) return;
  const auto record = oOrderDlg->shapeRecord();
  if (!record || !record->oSideR || !record->oSideL) return;
  const config::Settings lens = config::lensSettings();
  // Anything but a logical value, such as a call without the argument, counts as true.
  const bool lFromShape = fromShape.isLogical() ? fromShape.logical() : true;
  const bool frameRules = lens.text("CONFIGURATION", "FRAME") == "YES";
  Form_Side& right = *record->oSideR;
  Form_Side& left = *record->oSideL;

  right.oProduct = oOrderDlg->lensProduct(true);
  left.oProduct = oOrderDlg->lensProduct(false);

  if (record->lForm) {
    // 4: a polling thread holds its port or socket, so the host ends it
    // (bounded, serving the GUI) before the next one may start.
    if (orv::shape::device::VQ_TracerThread* thread = oOrderDlg->tracer();
        thread && record->cTracerTyp != thread->GetTracerTyp()) {
      const bool library = thread->lExtDll;
      const bool oldPolls = threadPollsTracer(library, thread->GetTracerTyp());
      const bool newPolls = threadPollsTracer(library, record->cTracerTyp);
      // A new thread object is needed when the old or the new type polls; between two types that
      // do not poll it is enough to change the type.
      if (oldPolls || newPolls) {
        auto fresh = std::make_unique<orv::shape::device::VQ_TracerThread>(pub().oUserIni);
        fresh->SetTracerTyp(record->cTracerTyp);
        // The host takes over the new object and is told to start it only if its type polls. A
        // refusal is logged only in that case.
        if (!oOrderDlg->replaceTracer(std::move(fresh), newPolls) && newPolls)
          platform::runtimeLog(
              "Shape page: the new tracer thread was not started, the old one is still running");
      } else {
        thread->SetTracerTyp(record->cTracerTyp);
      }
    }
    // 5, 6
    right.convBevFrontBack("D2B");
    left.convBevFrontBack("D2B");
    // Fetched again, because the host may have replaced the tracer above and the earlier pointer
    // would then be stale.
    if (orv::shape::device::VQ_TracerThread* thread = oOrderDlg->tracer())
      thread->SetTracerString(record->cTracerHex);

    // 7 to 15
    platform::Array shapeR, shapeL;
    // The string and its type must be set before Convert, which decodes them into shapeR and
    // shapeL and returns the boxing in its first row.
    oTracerConvert->SetTracerString(platform::Value(record->cTracerHex), record->cTracerTyp);
    const platform::Array result = oTracerConvert->Convert("ARR", "0", 360, shapeR, shapeL);
    // Data that decode to no box would wipe the stored boxing.
    const auto boxWidth = [&result](size_t at) {
      return !result.empty() && result[0].isArray() && result[0].array()->size() > at
                 ? (*result[0].array())[at].number()
                 : 0.0;
    };
    // One box width other than 0 is enough, so a shape of a single side is taken too. When both
    // are 0, takeOverShape is not called, and the fields below are filled from the stored record.
    if ((boxWidth(0) != 0 || boxWidth(1) != 0) && takeOverShape(result, shapeR, shapeL, record->nDbl == 0)) {
      if (lens.logical("SHAPE", "SETOPTIMIZED", false) && oOrderDlg->windowType() != "RETRACE" &&
          !keepsOptimizedOnShape(oEdition))
        oOrderDlg->setOptimized(false);
      ShowShape();
      if (oOrderDlg->shapeLensPage()) oOrderDlg->lensCentration(false);
      ui::setCaption(cTracer, config::text(67) + ": " + tracerName(aTracer, record->cTracerTyp));
      // The right side's holes win over the left's.
      for (const Form_Side* side : {&left, &right}) {
        if (!side->aDrillhole || side->aDrillhole->empty()) continue;
        const platform::Value& hole = side->aDrillhole->front();
        // Only the first hole of a side is read, and it needs seven values because the thickness
        // is the seventh.
        if (!hole.isArray() || hole.array()->size() < 7) continue;
        const double thickness = (*hole.array())[6].number();
        oMinThk->setData(fixed(thickness, 4, 1));
        // The record keeps the full value, while the field shows it with one decimal.
        record->nDrMinThk = thickness;
      }
    }

    oDBL->setData(fixed(record->nDbl, 5, 1));
    for (const bool r : {true, false}) {
      Form_Side& side = r ? right : left;
      // A side without a box width leaves its decentration, box and circumference fields as they
      // were; the correction is written in either case.
      if (boxValue(side, 0) != 0) {
        (r ? oDecXR : oDecXL)->setData(fixed(side.nDecX, 5, 1));
        (r ? oDecYR : oDecYL)->setData(fixed(side.nDecY, 5, 1));
        (r ? oBoxR : oBoxL)->setData(fixed(boxValue(side, 0), 4, 1) + " / " + fixed(boxValue(side, 1), 4, 1));
        (r ? oCircR : oCircL)->setData(fixed(side.nCirc, 6, 2));
      }
      (r ? oCorrR : oCorrL)->setData(fixed(side.nCorr, 6, 3));
    }
    FillObjects();

    // The right side supplies the edging values for the whole page. The bevel value is read before
    // the keys are set and the handlers run, and is put back after them if the list has no entry
    // for it.
    const double bevelValue = right.nBevM;
    const std::string frame = platform::allTrim(record->cFTyp);
    const std::string edge = platform::allTrim(record->cETyp);
    bool found = false;
    // The most exact key is tried first: frame 2, edge 1, width 1.5 and depth 2.5 give
    // "2;1;1.5;2.5". If the list lacks it, "2;1" is used.
    oEFTyp->setKey(platform::Value(frame + ";" + edge + ";" + trimmedFixed(right.nGWidth, 5, 1) + ";" +
                                   trimmedFixed(right.nGDepth, 5, 1)),
                   &found);
    if (!found) oEFTyp->setKey(platform::Value(frame + ";" + edge));

    const std::string firstBevel = firstKeyOf(aBevel, right.cBevP);
    bool bevelFound = false;
    // The bevel value is rounded to a whole number for the key, so code 7 with 2.6 gives "7;0;3".
    // Without that entry the first key of the same code is taken, and failing that "7;0".
    oBevP->setKey(platform::Value(right.cBevP + ";0;" + trimmedFixed(std::round(right.nBevM), 2, 0)),
                  &bevelFound);
    if (!bevelFound) oBevP->setKey(platform::Value(firstBevel.empty() ? std::string("7;0") : firstBevel));
    // A stored 0 means no value, so the field keeps its content instead of showing 0.00.
    if (right.nFPinB > 0) oFPinB->setData(fixed(right.nFPinB, 5, 2));
    if (right.nPinB > 0) oPinB->setData(fixed(right.nPinB, 5, 2));
    if (right.nFCrv > 0) oFCrv->setData(fixed(right.nFCrv, 5, 2));
    if (right.nFTilt > 0) oFTilt->setData(fixed(right.nFTilt, 5, 1));
    lPinB->setData(right.nFPinB > 0 || right.nPinB > 0);
    if (right.nGDepth > 0) oGDepth->setData(fixed(right.nGDepth, 5, 2));
    if (right.nGWidth > 0) oGWidth->setData(fixed(right.nGWidth, 5, 2));
    oPolish->setData(record->lPolish);
    if (frameRules) {
      HandleEFTyp(false);
      HandleBevP();
    } else {
      // The stored edging stays as it is, but a drilled order's holes must
      // stay reachable: its edge type opens the drill-hole tab.
      drillTabFollowsEdgeType(false);
    }
    // Done after the handlers, so that the stored value is what remains in the field when no list
    // entry stands for it.
    if (bevelValue > 0 && !bevelFound) {
      oBevM->setData(fixed(bevelValue, 5, 2));
      CheckValue(oBevM);
    }

    // 20, 21 (the buttons in setButtons)
    if (lLoadFrame && oOrderDlg->windowType() != "RETRACE") HandleFrame(true);
  } else {
    // 22, 23
    const auto& order = oOrderDlg->orderTree();
    // Without a shape the material comes from the order's memo, and without one there from the
    // frame settings. Memo code "3" selects the key "3;3"; an unknown code leaves the edge type as
    // it is but still sets the bevel.
    const auto memo = order ? order->oMemoSpecial : nullptr;
    const std::string material = memo ? memo->getString("FRAMEMAT") : std::string();
    if (!material.empty()) {
      static const std::pair<const char*, const char*> kMaterialKeys[] = {
          {"1", "2;1"}, {"2", "1;1"}, {"3", "3;3"}, {"4", "3;2"}};
      for (const auto& [code, key] : kMaterialKeys)
        if (material == code) oEFTyp->setKey(platform::Value(key));
      oBevP->setKey(platform::Value("7;0"));
      if (frameRules) {
        HandleEFTyp(false);
        HandleBevP();
      }
    } else if (const std::string standard = config::frameSettings().text("MATERIAL", "DEFAULT");
               !standard.empty()) {
      oEFTyp->setKey(platform::Value(standard));
      oBevP->setKey(platform::Value("7;0"));
      HandleEFTyp(false);
      HandleBevP();
    }
    // An empty entry leaves the polish box alone; "1" ticks it and any other text clears it.
    if (const std::string polish = memo ? memo->getString("FRAMEPOL") : std::string(); !polish.empty()) {
      oPolish->setData(polish == "1");
      CheckValue(oPolish);
    }
  }
  CheckValue(lPinB);

  // Values of 0 or less do not replace what is shown. With a PD of 31.5 in the record and 0 in the
  // order, 31.5 stays.
  const auto put = [this](ui::XG_DesignSLE* field, double value) {
    if (value <= 0) return;
    field->setData(fixed(value, 5, 1));
    CheckValue(field);
  };
  if (lFromShape) {
    put(oPDR, right.nPD);
    put(oHeightR, lSegDHT ? right.nSegDHT : right.nHeight);
    put(oPDL, left.nPD);
    put(oHeightL, lSegDHT ? left.nSegDHT : left.nHeight);
    if (QWidget* lensPage = oOrderDlg->shapeLensPage()) {
      const std::pair<ui::XG_DesignSLE*, const char*> roles[] = {
          {oPDR, "PDR"}, {oPDL, "PDL"}, {oHeightR, "HeightR"}, {oHeightL, "HeightL"}};
      for (const auto& [field, name] : roles) {
        // An empty field is not copied, so it cannot wipe a value already on the lens page.
        if (platform::allTrim(field->getData()).empty()) continue;
        if (auto* target = ui::findControl<ui::XG_DesignSLE>(lensPage, name))
          target->setData(field->getData());
      }
    }
  }
  // 26: the order's own values last; the lens page has them already.
  const auto& order = oOrderDlg->orderTree();
  // Runs after the record's values so that the order's win. With lSegDHT the height is still the
  // record's segment height, not the order's nDH.
  if (lFromOrder && order) {
    if (order->oSideR) {
      put(oPDR, order->oSideR->nPD);
      put(oHeightR, lSegDHT ? right.nSegDHT : order->oSideR->nDH);
    }
    if (order->oSideL) {
      put(oPDL, order->oSideL->nPD);
      put(oHeightL, lSegDHT ? left.nSegDHT : order->oSideL->nDH);
    }
  }
  // The eighth flag of the order. The length is checked first, so a short or missing string clears
  // the box.
  CBStopControl->setData(order && order->cControl.size() >= 8 && order->cControl[7] == '1');

  setButtons();
}

// Apart from view windows and oB_Form06 this mostly switches buttons on; DeleteShape switches
// oB_Form04 off again.
void Form::setButtons() {
  if (!oOrderDlg) return;
  const auto record = oOrderDlg->shapeRecord();
  // A window opened to look at an order changes nothing.
  if (oOrderDlg->windowType() == "VIEW") {
    for (const char* name : {"oB_Form01", "oB_Form02", "oB_Form03", "oB_Form04", "oB_Form05", "oB_Form06",
                             "oB_Form08", "oB_Form13"})
      setButton(name, false);
    return;
  }
  if (record && record->lForm) setButton("oB_Form04", true);
  HandleModButton();
  setButton("oB_Form01", true);
  setButton("oB_Form03", true);
  const config::Settings lens = config::lensSettings();
  // Without a configured tracer the button is enabled only in editions that do not need one for
  // it.
  if (!config::userSettings().text("TRACER", "TRACER").empty() ||
      !shapeButtonNeedsTracer(config::edition(lens)))
    setButton("oB_Form02", true);
  const auto isStock = [this](bool r) {
    const auto& product = oOrderDlg->lensProduct(r);
    return product && product->lStock;
  };
  // With STOCK switched off, one stock lens on either side is enough to disable the button.
  setButton("oB_Form06", lens.logical("CALCULATION", "STOCK", true) || !(isStock(true) || isStock(false)));
  // With a frame page the choose button stays hidden.
  if (!oOrderDlg->hasFramePage()) setButton("oB_Form08", true);
  setButton("oB_Form13", true);
}

void Form::HandleModButton() {
  const config::Settings lens = config::lensSettings();
  const config::Edition edition = config::edition(lens);
  auto* button = ui::publicControl<ui::XG_DesignButton>("oB_Form05");
  if (!button) return;
  // Off first, so that each early return below leaves the button disabled.
  button->disable();
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  if (!record || oOrderDlg->windowType() == "VIEW" || record->cTracerHex.empty()) return;
  bool enable = false;
  // The order of the cases matters: the lock for a loaded frame comes before all others, even for
  // "TBLNAT". "TBLNAT" in turn does not need lModification, which the last two cases require.
  if (lModification && lLoadFrame && loadedFrameLocksModification(edition))
    enable = false;
  else if (record->cTracerTyp == "TBLNAT")
    enable = true;
  else if (lModification && lTechnical)
    enable = true;
  else if (lModification && record->cFTyp == "3")
    enable = true;
  if (enable) button->enable();
}

}  // namespace orv::windows::shape

// The shape drawings and their scale, and the shape reset that brings the
// page and the order back to a state without shape.
#include <QApplication>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/ControlFlags.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/drawing/Graphic.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormGroups.h"
#include "windows/shape/ShapeEditions.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {
namespace {

using orv::shape::records::Form_Side;

// A missing page or a missing check box counts as not ticked, so callers may pass a null page.
bool ticked(QWidget* page, const char* name) {
  auto* box = page ? ui::findControl<ui::XG_DesignCheckBox>(page, name) : nullptr;
  return box && box->getData();
}

// element counts from 1, so element 19 is written at index 18, and it must not be 0. A detail that
// is no array, or is shorter than element, stays as it is; it is not extended.
void setElement(platform::Value& detail, size_t element, platform::Value value) {
  if (!detail.isArray() || detail.array()->size() < element) return;
  (*detail.array())[element - 1] = std::move(value);
}

// Counts from 1 like setElement; an element that does not exist reads as 0.
double elementNumber(const platform::Value& detail, size_t element) {
  if (!detail.isArray() || detail.array()->size() < element) return 0;
  return (*detail.array())[element - 1].number();
}

// Turns the stored holes into plain rows of numbers for the drawing. An entry that is no array is
// dropped, so there may be fewer rows than stored entries, and each row keeps the length of its
// entry.
std::vector<std::vector<double>> holesOf(const Form_Side& side) {
  std::vector<std::vector<double>> holes;
  if (!side.aDrillhole) return holes;
  for (const platform::Value& hole : *side.aDrillhole) {
    if (!hole.isArray()) continue;
    std::vector<double> values;
    for (const platform::Value& v : *hole.array()) values.push_back(v.number());
    holes.push_back(std::move(values));
  }
  return holes;
}

}  // namespace

// The factor at which 80 units fill the width less a margin of 2: a width of 242 gives 240 / 80 =
// 3.
double standardScale(int areaWidth) { return (areaWidth - 2) / 80.0; }

// How far a radius moves for a correction. In mode "C" the correction is spread over the
// circumference, so 6.28 moves the radius by about 1; in other modes it is halved like a diameter,
// so 1.0 gives 0.5.
double cribOffset(double correction, const std::string& corrMode) {
  return corrMode == "C" ? correction / (2 * std::numbers::pi) : correction / 2;
}

// Redraws both sides from the order's shape record. An empty mode means "S", which draws outline
// and drill holes; with another mode these are left out, while the crib and the detail are still
// drawn.
void Form::ShowShape(const std::string& mode) {
  const config::Settings lens = config::lensSettings();
  const config::Edition edition = config::edition(lens);
  const bool coordinates = lens.logical("SHAPE", "SHOWCOORSYS", false);
  const std::string cMode = mode.empty() ? "S" : mode;
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  // Both sides and both graphics are used below without a further check, so a redraw that comes
  // too early ends here and leaves the old picture standing.
  if (!record || !record->lForm || !record->oSideR || !record->oSideL || !oGraphicR || !oGraphicL) return;

  // A copy of the order for the details, so the window's own stays as it is.
  const auto& order = oOrderDlg->orderTree();
  auto temporary = orv::order::Order_Header::create();
  if (order) temporary->setVar(*order);
  temporary->oForm = orv::shape::records::Form_Header::create();
  temporary->oForm->setVar(*record);
  // The order sides of the copy are linked to the copied form, so PrepareDetail meets the same
  // shape through the order side and through oForm.
  if (temporary->oSideR) temporary->oSideR->oFormSide = temporary->oForm->oSideR;
  if (temporary->oSideL) temporary->oSideL->oFormSide = temporary->oForm->oSideL;
  temporary->lForm = temporary->oForm->lForm;

  QWidget* lensPage = oOrderDlg->shapeLensPage();
  const auto& productR = oOrderDlg->lensProduct(true);
  const auto& productL = oOrderDlg->lensProduct(false);
  std::shared_ptr<catalogue::LensProduct> products[2] = {productR, productL};
  // With a lens page its check boxes count, not the flags copied from the order, so choices that
  // are not yet stored show in the drawing.
  if (lensPage) {
    if (temporary->oSideR) temporary->oSideR->lCTO = ticked(lensPage, "lCTOR");
    if (temporary->oSideL) temporary->oSideL->lCTO = ticked(lensPage, "lCTOL");
    // A side that is not ticked takes the other side's product: with lRight alone ticked, both
    // drawings use productR.
    products[0] = ticked(lensPage, "lRight") ? productR : productL;
    products[1] = ticked(lensPage, "lLeft") ? productL : productR;
  }
  // Both sides of the copy count as ordered, so a detail can be prepared for each even when the
  // order is for one eye.
  for (const auto& side : {temporary->oSideR, temporary->oSideL})
    if (side) side->lOrder = true;

  // Where neither the edition nor SHOWOVAL allows ovals, a ticked elliptic box has no effect and
  // element 29 stays "R".
  const bool ovalAllowed = ovalShapesAllowed(edition) || lens.logical("SHAPE", "SHOWOVAL", false);
  const auto& individual = oOrderDlg->individualRecord();

  struct Drawing {
    ui::drawing::Graphic* graphic;
    QWidget* area;
    Form_Side* side;
    const char* letter;
    const char* elliptic;
    const char* cto;
  };
  const Drawing drawings[2] = {{oGraphicR.get(), cShapeR, record->oSideR.get(), "R", "lEllipticR", "lCTOR"},
                               {oGraphicL.get(), cShapeL, record->oSideL.get(), "L", "lEllipticL", "lCTOL"}};
  for (int i = 0; i < 2; ++i) {
    const Drawing& d = drawings[i];
    ui::drawing::Graphic& g = *d.graphic;
    // The real scale needs a known factor; while nConvReal is 0 the drawing falls back to fitting
    // the width of its own area.
    g.nConv = cScaleType == "REAL" && nConvReal != 0 ? nConvReal : standardScale(d.area->width());

    platform::Value detail =
        g.PrepareDetail(platform::Value(temporary), platform::Value(products[i]), d.letter);
    // These elements replace what PrepareDetail filled in, so they must be set after it and before
    // DrawDetail.
    setElement(detail, 19, platform::Value(d.side->nMinDM));
    setElement(detail, 24, platform::Value("NBR"));
    setElement(detail, 29,
               platform::Value(lensPage && ticked(lensPage, d.elliptic) && ovalAllowed ? "O" : "R"));
    const auto& parameters = individual ? (i == 0 ? individual->oSideR : individual->oSideL) : nullptr;
    // Products of group "3" with a progression length get their own element 10. With 20 in element
    // 8 and a length of 14 it becomes 6 when the correction starts from the progression length,
    // and otherwise -14. Without individual parameters or with a length of 0 the prepared values
    // stay.
    if (products[i] && products[i]->cGroup == "3" && parameters && parameters->nProgLen > 0) {
      const double length = parameters->nProgLen;
      const std::string corrMode =
          config::individualSettings().text(individual->cType, "CORRMODE", "CORRLEN");
      setElement(detail, 10,
                 platform::Value(correctsFromProgressionLength(edition) || corrMode == "PROGLEN"
                                     ? elementNumber(detail, 8) - length
                                     : -length));
      for (size_t element : {47, 48, 49, 50}) setElement(detail, element, platform::Value(0.0));
    }

    g.DrawBackground();
    if (cMode == "S") {
      g.SetShape(platform::Value(d.side->aTrc), d.letter);
      g.clear("B");
      if (coordinates) g.DrawCoorSys();
      g.DrawShape();
      if (d.side->aDrillhole && !d.side->aDrillhole->empty()) g.DrawAllDrillHoles(holesOf(*d.side));
    }
    // The crib is the outline with the second value of each point, its radius, moved by the
    // offset: 25.0 becomes 25.5 for a correction of 1.0 outside mode "C". A negative correction
    // draws it inside the outline. Points with fewer than two values are skipped.
    if (lShowCrib && d.side->aTrc) {
      const double offset = cribOffset(d.side->nCorr, record->cCorrMode);
      auto crib = std::make_shared<platform::Array>();
      for (const platform::Value& point : *d.side->aTrc) {
        if (!point.isArray() || point.array()->size() < 2) continue;
        crib->push_back(platform::Value::newArray(
            {(*point.array())[0], platform::Value((*point.array())[1].number() + offset)}));
      }
      g.SetCrib(platform::Value(crib), d.letter);
      g.DrawCrib(ui::clr::DarkGreen);
    }
    // The lens page decides when there is one, then the order's own side; without either the
    // detail is drawn as not CTO.
    bool cto = false;
    if (lensPage)
      cto = ticked(lensPage, d.cto);
    else if (order && (i == 0 ? order->oSideR : order->oSideL))
      cto = (i == 0 ? order->oSideR : order->oSideL)->lCTO;
    g.DrawDetail(detail, "S", cto);
  }
}

// With lSwitch the scale is toggled and remembered in the user's settings; without it only the
// caption is brought in line with cScaleType. The caption names the scale the button leads to, so
// STANDARD shows "1:1 >>".
void Form::switchScale(bool lRedraw, bool lSwitch) {
  const std::string standardCaption = config::text(10310) + " 1:1 >>";
  const std::string realCaption = "<< " + config::text(10310) + " " + config::text(199);
  config::TIniFile* user = pub().oUserIni.get();
  if (lSwitch) {
    if (cScaleType == "STANDARD") {
      // A measurement that gives no positive factor does not overwrite one found earlier.
      if (const double real = realSizeFactor(config::userSettings().text("MONITOR", "MEASUREMENT")); real > 0)
        nConvReal = real;
      // Without any factor the switch is given up before scale, caption, setting or drawing has
      // changed.
      if (nConvReal == 0) {
        ui::VQ_MSGBOX(config::text(10311));
        return;
      }
      cScaleType = "REAL";
      ui::setCaption(PBSwitchScale, realCaption);
      if (user) user->SetString("SHAPE", "SCALETYPEFORM", "REAL");
    } else {
      cScaleType = "STANDARD";
      ui::setCaption(PBSwitchScale, standardCaption);
      if (user) user->SetString("SHAPE", "SCALETYPEFORM", "STANDARD");
    }
  } else {
    ui::setCaption(PBSwitchScale, cScaleType == "STANDARD" ? standardCaption : realCaption);
  }
  if (lRedraw) ShowShape();
}

// "FULL" resets the centration and edging fields even when DELSHAPEONLY is set, "LOAD" leaves the
// order's flags and frame data alone, and any other mode follows the settings. The page's controls
// must exist, as they are used without a check.
void Form::DeleteShape(const std::string& mode) {
  const bool full = mode == "FULL";
  // Before an order is loaded its own flags and frame are not the old shape's.
  const bool orderLoad = mode == "LOAD";
  orv::shape::device::VQ_TracerThread* tracer = oOrderDlg ? oOrderDlg->tracer() : nullptr;
  // Remembered now because the type may be replaced further down, where the old one decides
  // whether a thread has to be stopped.
  const std::string oldType = tracer ? tracer->GetTracerTyp() : std::string();
  const bool library = tracer && tracer->lExtDll;
  const config::Settings lens = config::lensSettings();
  const config::Settings user = config::userSettings();
  const config::Edition edition = config::edition(lens);
  const bool shapeOnly = lens.logical("SHAPE", "DELSHAPEONLY", false);
  const std::string active = user.text("TRACER", "ACTTRC");
  const bool coordinates = lens.logical("SHAPE", "SHOWCOORSYS", false);
  const bool frameProperties = lens.logical("SHAPE", "DELFRAMEPROP", false);
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  const auto order = oOrderDlg ? oOrderDlg->orderTree() : nullptr;

  // 2, 3
  if (order && !orderLoad) {
    // The flags are fitted to the header's layout before the traced flag is blanked, so its place
    // exists even in a short string.
    order->cControl = orv::order::fittedFlags(order->cControl, orv::order::kHeaderFlags);
    orv::order::setFlag(order->cControl, orv::order::kHeaderFlags, orv::order::kTracedFlag, ' ');
  }
  if (record) record->clear(2);
  // 4: a shape received before the reset is not taken afterwards.
  if (tracer) {
    tracer->SetTracerString("");
    tracer->resetSignal();
  }
  // 5 to 7
  lTraced = false;
  for (ui::drawing::Graphic* g : {oGraphicR.get(), oGraphicL.get()})
    if (g) g->clear("B");
  // Clearing takes the axes away with the shape, so they are drawn again afterwards.
  if (coordinates)
    for (ui::drawing::Graphic* g : {oGraphicR.get(), oGraphicL.get()})
      if (g) g->DrawCoorSys();
  for (ui::XG_DesignSLE* field : {oBoxR, oCircR, oDiaR, oCorrR, oBoxL, oCircL, oDiaL, oCorrL, oDBL})
    field->setData("");
  cShapeId.clear();
  oMinThk->setData("");
  if (frameProperties && order && !orderLoad) {
    order->cFrameCat.clear();
    order->cFrameNo.clear();
    order->cFSupplier.clear();
    order->cFrame.clear();
  }

  // Skipped only when DELSHAPEONLY is set and the mode is not "FULL".
  if (!shapeOnly || full) {
    // The four fields of the centration in use are emptied; the other four are not touched here.
    if (cCentering == "uv")
      for (ui::XG_DesignSLE* field : {oPDR, oHeightR, oPDL, oHeightL}) field->setData("");
    else
      for (ui::XG_DesignSLE* field : {oDecXR, oDecYR, oDecXL, oDecYL}) field->setData("");
    if (clearsFrameMaterial(edition)) {
      oEFTyp->setKey(platform::Value(""));
    } else {
      const std::string material = config::frameSettings().text("MATERIAL", "DEFAULT");
      oEFTyp->setKey(platform::Value(material.empty() ? std::string("2;1") : material));
    }
    oBevP->setKey(platform::Value("7;0"));
    // The handlers follow the keys, so that they work on the new edge type and bevel and not on
    // the old shape's.
    if (lens.text("CONFIGURATION", "FRAME") == "YES") {
      HandleEFTyp(false);
      HandleBevP();
    }
    for (ui::XG_DesignSLE* field : {oFPinB, oPinB, oFCrv, oFTilt}) field->setData("");
    // The tick returns to the user's default instead of off, and CheckValue then takes it over.
    lPinB->setData(user.logical("ORDER", "EDGEPINBEVEL", false));
    CheckValue(lPinB);
    if (!keepsPolishOnClear(edition)) oPolish->setData(false);
    QWidget* lensPage = oOrderDlg ? oOrderDlg->shapeLensPage() : nullptr;
    if (lensPage && user.text("ORDER", "ORDERTYPE") == "REMEDGE")
      if (auto* remEdge = ui::findControl<ui::XG_DesignCheckBox>(lensPage, "lRemEdge"))
        remEdge->setData(true);
    if (lensPage) oOrderDlg->lensCentration(true);
  } else {
    // 10: the edging values stay and are stored again.
    HandleEFTyp(false);
    HandleBevP();
    for (QWidget* control : std::initializer_list<QWidget*>{oBevM, oGWidth, oGDepth, oFPinB, oPinB, oFTilt,
                                                            oMinThk, oPolish, lPinB})
      CheckValue(control);
  }

  // 11: the old polling thread ends before the type changes, within a bound.
  const std::string configured = user.text("TRACER", "TRACER");
  if (tracer && oldType != configured) {
    // A type whose thread does not poll needs no stop. If a polling thread does not end in time,
    // the tracer keeps its old type, so the type never changes under a running thread.
    const bool ended = !threadPollsTracer(library, oldType) || stopTracer(*tracer);
    if (ended) {
      tracer->SetTracerTyp(configured);
      // Asked again after the change, since the new type may need a thread where the old one had
      // none, or the reverse.
      if (threadPollsTracer(library, tracer->GetTracerTyp())) tracer->start();
    } else {
      platform::runtimeLog("Shape page: the tracer thread did not end; the tracer stays " + oldType);
    }
  }
  // 12 to 14
  HandleFrame();
  // Comes after HandleFrame so that the bevel choice ends up enabled, except in a view window or
  // with frame output switched off.
  if (user.logical("OUTPUT", "FRAME", true) && (!oOrderDlg || oOrderDlg->windowType() != "VIEW"))
    oBevP->enable();
  setTracerCaption(active);
  // 15 to 17
  for (const char* name : {"oB_Form04", "oB_Form05"})
    if (auto* button = ui::publicControl<ui::XG_DesignButton>(name)) button->disable();
  // The two buttons switched off above come back through setButtons and HandleModButton once a
  // shape is there.
  if (auto* button = ui::publicControl<ui::XG_DesignButton>("oB_Form11")) button->enable();
  if (oOrderDlg && oOrderDlg->hasDrillPage())
    if (QWidget* tab = oOrderDlg->drillTab()) enableControl(tab, false);
  // Each side gets an empty array of its own, so holes added to one side later do not appear on
  // the other.
  if (record)
    for (const auto& side : {record->oSideR, record->oSideL})
      if (side) side->aDrillhole = std::make_shared<platform::Array>();
  // Without a shape a ticked CTO box is taken back. The host is told per side, and only for a box
  // that was really changed; disabled boxes keep their tick.
  if (lens.logical("SHAPE", "SETOPTIMIZED", false) && oOrderDlg && oOrderDlg->windowType() != "RETRACE") {
    QWidget* lensPage = oOrderDlg->shapeLensPage();
    for (const char* side : {"R", "L"}) {
      auto* cto = lensPage
                      ? ui::findControl<ui::XG_DesignCheckBox>(lensPage, side[0] == 'R' ? "lCTOR" : "lCTOL")
                      : nullptr;
      if (cto && cto->isenabled() && cto->getData()) {
        cto->setData(false);
        oOrderDlg->lensCtoChanged(side);
      }
    }
  }
  oPDR->setFocus();
}

}  // namespace orv::windows::shape

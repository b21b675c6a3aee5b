// The page's construction: the layout's windows, the drawing objects, the
// frame-type and bevel lists, the button bar and its actions, and the
// installation's adaptation of the edging block.
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/records/FrameLists.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ScreenSpace.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowValue.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/drawing/Graphic.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormGroups.h"
#include "windows/shape/ShapeEditions.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {
namespace {

using G = GroupAction;

const platform::ClassInfo& shapePageClass() {
  static const platform::ClassInfo info = ui::WindowClass<Form>("Form")
                                              .method("SwitchTracer",
                                                      [](Form& f, platform::CallArgs&) {
                                                        f.SwitchTracer();
                                                        return platform::Value();
                                                      })
                                              .build();
  return info;
}

ui::XG_DesignButton* bar(const char* name) { return ui::publicControl<ui::XG_DesignButton>(name); }

// Buttons 02 to 06 are needed; a configuration without one is logged.
ui::XG_DesignButton* neededButton(const char* name) {
  ui::XG_DesignButton* button = bar(name);
  if (!button) platform::runtimeLog(std::string("Shape page: the button bar has no ") + name);
  return button;
}

void makeGraphic(std::unique_ptr<ui::drawing::Graphic>& graphic, std::shared_ptr<ui::ScreenSpace>& space,
                 QWidget* area, const orv::shape::records::Form_Side* side, const char* letter) {
  const config::Settings shell = config::shellSettings();
  graphic = std::make_unique<ui::drawing::Graphic>();
  graphic->oPS = space;
  graphic->useShapeColours();
  graphic->lFill = true;
  const ui::Size size = ui::currentSize(area);
  graphic->aSize = {static_cast<double>(size.w - 2), static_cast<double>(size.h - 2)};
  graphic->aCenter = ui::PagePoint{size.w / 2.0, size.h / 2.0};
  graphic->create();
  graphic->SetShape(side ? platform::Value(side->aTrc) : platform::Value(), letter);
}

}  // namespace

Form& Form::create() {
  const config::Settings lens = config::lensSettings();
  const config::Settings user = config::userSettings();
  const std::string correction = lens.text("SHAPE", "CORRECTION");
  _FORM::create();

  if (!lens.logical("FORM", "SHOWSIDEINDICATION", false)) applyGroup(this, G::Hide, {"cRight", "cLeft"});
  if (!lens.logical("FORM", "SHOWSTOPCONTROL", false))
    applyGroup(this, G::Hide, {"StopControlGrp", "CBStopControl", "CCBSTOPCONTROL"});

  if (lens.logical("SHAPE", "SCALESHAPEONSCREEN", false)) {
    cScaleType = lens.text("SHAPE", "SCALETYPEFORM", "STANDARD");
    PBSwitchScale->setCodeBlock([this] { switchScale(); });
    switchScale(false, false);
  } else {
    PBSwitchScale->hide();
    cScaleType = "STANDARD";
  }

  oPSR = std::make_shared<ui::ScreenSpace>(cShapeR);
  oPSL = std::make_shared<ui::ScreenSpace>(cShapeL);

  orv::shape::device::VQ_TracerThread* tracer = oOrderDlg ? oOrderDlg->tracer() : nullptr;
  aTracer = tracer ? tracer->GetAllTracer() : platform::Value::newArray();

  const bool circumference = correction == "CIRC";
  ui::setCaption(cCorrR, config::text(circumference ? 65 : 66));
  ui::setCaption(cCorrL, config::text(circumference ? 65 : 66));
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  if (record) record->cCorrMode = circumference ? "C" : "D";

  makeGraphic(oGraphicR, oPSR, cShapeR, record ? record->oSideR.get() : nullptr, "R");
  makeGraphic(oGraphicL, oPSL, cShapeL, record ? record->oSideL.get() : nullptr, "L");
  // A redraw of the centration values leaves the outline to this repaint.
  ui::onPaint(cShapeR, [this] {
    if (oGraphicR) oGraphicR->repaint();
  });
  ui::onPaint(cShapeL, [this] {
    if (oGraphicL) oGraphicL->repaint();
  });

  ui::setBackground(this, nBGCol);

  applyGroup(this, G::Disable,
             {"oDecXR", "oDecYR", "oBoxR", "oCircR", "oDiaR", "oDecXL", "oDecYL", "oBoxL", "oCircL", "oDiaL",
              "oMinThk"});
  if (!lEditGroove) applyGroup(this, G::Disable, {"oGDepth", "oGWidth"});

  aFrame = platform::Value::newArray(orv::shape::records::frameList("MATERIAL"));
  std::vector<platform::Value> defaults;
  for (const std::vector<std::string>& entry : config::frameSettings().components("MATERIAL", "DEFAULT")) {
    std::vector<platform::Value> parts(entry.begin(), entry.end());
    defaults.push_back(platform::Value::newArray(std::move(parts)));
  }
  aFrameDef = platform::Value::newArray(std::move(defaults));
  aBevel = platform::Value::newArray(orv::shape::records::frameList("BEVEL"));
  const std::string frameDefault = config::frameSettings().text("MATERIAL", "DEFAULT");
  if (!frameDefault.empty())
    oEFTyp->FillArray(aFrame, false, platform::Value(frameDefault));
  else if (frameMaterialListStartsEmpty(oEdition))
    oEFTyp->FillArray(aFrame, true);
  else
    oEFTyp->FillArray(aFrame, false, platform::Value("2;1"));
  oBevP->FillArray(aBevel, false, platform::Value("7;0"));

  const ui::Size area = ui::currentSize(this);
  oControl = new ui::VQ_Controlbar(this, {area.w - 100 + 1, -1}, {100, area.h + 2}, "FORM");
  oControl->setObjectName("oControl");

  const bool retrace = oOrderDlg && oOrderDlg->windowType() == "RETRACE";
  if (retrace) {
    if (ui::XG_DesignButton* calc = bar("oB_Form06")) {
      calc->changeGraphic(29, 30, 31);
      calc->cText = "Cancel";
      if (calc->oText) ui::setCaption(calc->oText, "Cancel");
    }
  } else if (ui::XG_DesignButton* nine = bar("oB_Form09")) {
    nine->hide();
    nine->disable();
  }
  if (ui::XG_DesignButton* choose = bar("oB_Form08")) {
    if (oOrderDlg && !oOrderDlg->hasFramePage()) {
      choose->setCodeBlock([this] { ChooseOrder(); });
    } else {
      choose->disable();
      choose->hide();
    }
  }
  if (ui::XG_DesignButton* generate = bar("oB_Form13")) generate->setCodeBlock([this] { GenerateShape(); });

  if (runsEdgeRulesOnCreate(config::edition(lens))) {
    HandleEFTyp(false);
    HandleBevP();
  }

  if (ui::XG_DesignButton* get = neededButton("oB_Form02")) get->setCodeBlock([this] { GetShape(); });
  if (ui::XG_DesignButton* library = neededButton("oB_Form03"))
    library->setCodeBlock([this] {
      if (platform::functions().exists("FORMMANAGEMENT"))
        platform::functions().call("FORMMANAGEMENT", {ui::windowValue(this, shapePageClass())});
      oDBL->setFocus();
    });
  if (ui::XG_DesignButton* remove = neededButton("oB_Form04")) {
    remove->setCodeBlock([this] { DeleteShape(); });
    remove->disable();
  }
  if (ui::XG_DesignButton* modify = neededButton("oB_Form05")) {
    if (lModification)
      modify->setCodeBlock([this] { ModifyShape(); });
    else
      modify->setCodeBlock([this] { GetShape(); });
    modify->disable();
  }
  // 01 (save) and 06 (calculation) are the order window's, bound after this.
  if (user.text("TRACER", "TRACER").empty() && !lens.logical("FILEIMPORT", "IMPORT", false))
    if (ui::XG_DesignButton* get = bar("oB_Form02")) get->disable();

  oPDR->setFocus();

  // The installation's edging block.
  if (lens.text("CONFIGURATION", "FRAME") == "NO") {
    applyGroup(this, G::Hide,
               {"cEFTyp", "cBevP", "cUnit", "cGDepth", "cGWidth", "cFPinB", "cPinB", "cPolish", "cFCrv",
                "cFTilt", "cMinThk", "cSpacer2", "cPinBCBox"});
    applyGroup(this, G::HideDisable,
               {"oEFTyp", "oBevP", "oBevM", "oGWidth", "oGDepth", "oFPinB", "oPinB", "oPolish", "oFCrv",
                "oFTilt", "oMinThk", "lPinB"});
    moveAllControls(this, {0, -30}, oControl);
  }
  const config::Edition edition = config::edition(lens);
  if (hidesPinBevel(edition) && cDataAccess != "SQL") {
    if (pub().oUserIni) pub().oUserIni->setLogical("ORDER", "EDGEPINBEVEL", false);
    applyGroup(this, G::Hide, {"cPinBCBox", "lPinB"});
    lPinB->setData(false);
    if (lens.logical("SHAPE", "GETFCRV", false) && cFrameMode == "SIMPLE")
      applyGroup(this, G::Move, {"cFCrv", "oFCrv"}, {0, 30});
  }
  if (hidesMinimumThickness(edition)) applyGroup(this, G::Hide, {"oMinThk", "cMinThk"});
  if (!oOrderDlg || !oOrderDlg->hasDrillPage()) applyGroup(this, G::Hide, {"oMinThk", "cMinThk"});
  if (lens.text("CONFIGURATION", "CORRECTION") == "NO") {
    applyGroup(this, G::Hide, {"cCorrR", "cCorrL"});
    applyGroup(this, G::HideDisable, {"oCorrR", "oCorrL"});
  }

  if (cFrameMode == "NOEDGING") {
    applyGroup(this, G::Hide,
               {"cMinThk", "cUnit", "cGWidth", "cGDepth", "cFPinB", "cPinB", "cPolish", "cFCrv", "cFTilt",
                "cBevP", "cPinBCBox"});
    applyGroup(this, G::HideDisable,
               {"oBevM", "oMinThk", "oGWidth", "oGDepth", "oFPinB", "oPinB", "oPolish", "oFCrv", "oFTilt",
                "oBevP", "lPinB"});
  } else if (cFrameMode == "SIMPLE") {
    if (lens.logical("SHAPE", "GETFCRV", false)) {
      applyGroup(this, G::Hide, {"cFPinB", "cPinB", "cFTilt"});
      applyGroup(this, G::HideDisable, {"oFPinB", "oPinB", "oFTilt"});
      applyGroup(this, G::Move, {"cFCrv", "oFCrv"}, {0, -30});
    } else {
      applyGroup(this, G::Hide, {"cFPinB", "cPinB", "cFCrv", "cFTilt"});
      applyGroup(this, G::HideDisable, {"oFPinB", "oPinB", "oFCrv", "oFTilt"});
    }
    const ui::Pos tracerAt = ui::currentPos(cTracer);
    ui::setPos(cOrder, {tracerAt.x, tracerAt.y + 30});
    moveAllControls(this, {0, -30}, oControl);
    ui::setPos(cPinBCBox, {ui::currentPos(cPolish).x, ui::currentPos(cPinBCBox).y});
    ui::setPos(lPinB, {ui::currentPos(oPolish).x, ui::currentPos(lPinB).y});
    applyGroup(this, G::Move, {"cMinThk", "oMinThk"}, {0, 30});
    ui::setSize(cPolish, {200, 22});
    ui::setSize(cPinBCBox, {200, 22});
    lPinB->setData(user.logical("ORDER", "EDGEPINBEVEL", false));
  } else {
    applyGroup(this, G::Hide, {"cPinBCBox", "lPinB"});
    applyGroup(this, G::Disable, {"lPinB"});
  }

  if (lens.logical("SHAPE", "SHOWMESSAGE", false)) {
    for (QLabel* message : {cMessageR, cMessageL}) {
      ui::setCaption(message, config::text(10322));
      message->raise();
    }
  } else {
    applyGroup(this, G::Hide, {"cMessageR", "cMessageL"});
  }
  return *this;
}

}  // namespace orv::windows::shape

#include "windows/tracer/TableauDlg.h"

#include <cmath>
#include <functional>
#include <vector>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/device/VQ_TracerThread.h"
#include "ui/Actions.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/NumberTemplate.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"

namespace orv::windows::tracer {

namespace {

using orv::shape::device::ScreenPoint;

constexpr const char* kFirstPointPrompt = "Click on the left point of the outer red circle !";
constexpr const char* kSecondPointPrompt = "Click on lower part of outer red circle !";

// The edition code is a piece of the list ("QOD#XUH" holds "QOD"); an empty
// code is in no list.
bool codeIn(std::string_view code, std::string_view list) {
  return !code.empty() && list.find(code) != std::string_view::npos;
}

ui::XG_DesignButton* barButton(ui::VQ_Controlbar* bar, int n) {
  return bar ? ui::findControl<ui::XG_DesignButton>(bar, ui::VQ_Controlbar::buttonName("TABLEAU", n))
             : nullptr;
}

// The stretch rule: positions and sizes are rounded half away from zero.
int stretch(int v, double f) { return static_cast<int>(std::lround(v * f)); }

// Moves a control by dy keeping its size; a size change keeping its lower-left corner.
void moveDown(QWidget* w, int dy) {
  const ui::Pos p = ui::currentPos(w);
  ui::setPos(w, {p.x, p.y - dy});
}
void lowerBy(QWidget* w, int dh) {
  const ui::Size s = ui::currentSize(w);
  ui::setSize(w, {s.w, s.h - dh});
}

// The entry fields are placed by their rim.
QWidget* placed(QWidget* w) {
  if (auto* f = qobject_cast<ui::XG_DesignSLE*>(w)) return f->oStatic;
  return w;
}

}  // namespace

TableauDlg::TableauDlg(orv::shape::device::VQ_TracerThread& tracer, QWidget* owner,
                       std::optional<ui::Pos> pos, std::optional<ui::Size> size)
    : _TableauDlg(owner ? owner : ui::mainWindow(), pos.value_or(ui::Pos{0, 0}),
                  size.value_or(ui::desktopSize())) {
  setWindowFlag(Qt::FramelessWindowHint, true);
  const PubValues& p = pub();
  const bool multiUser = p.oUserIni && p.oUserIni->getLogical("USER", "MULTIUSER", false);
  oScaleIni = multiUser && p.oUserAdd ? p.oUserAdd : p.oUserIni;
  if (!oScaleIni) oScaleIni = std::make_shared<config::TIniFile>("USER.INI");
  const config::Settings lens = config::lensSettings();
  cProgType =
      lens.has("CONFIGURATION", "TYPE") ? lens.text("CONFIGURATION", "TYPE") : lens.text("MEROVANT", "TYPE");
  const std::string mode = platform::allTrim(oScaleIni->GetString("TRACER", "TBLMODE", "0"));
  const std::optional<double> modeNumber = ui::typedNumber(mode);
  nTblMode = modeNumber ? static_cast<int>(*modeNumber) : 0;
  if (!modeNumber && !mode.empty())
    ui::logLine("digitiser window: [TRACER] TBLMODE=" + mode + " is no number, mode 0 is used");

  for (int i = 0; i < 360; ++i)
    aTrc.push_back(platform::Value::newArray({platform::Value(i), platform::Value(0)}));
  aTrcR = aTrcL = aSmoothTrc = aTrc;
  nMaxHole = static_cast<int>(lens.number("DRILL", "MAXHOLES", 6));
  lRotKeepShape = lens.logical("TRACER", "ROTKEEPSHAPE", true);
  for (ui::XG_DesignRadioButton* r : {lRight, lLeft, lSmoothNone, lSmoothSmall, lSmoothMedium, lSmoothLarge,
                                      lModeStd, lModeDrh, lModeRot}) {
    if (!r) continue;
    r->nRadioTEn = 114;
    r->nRadioTDis = 115;
    r->nRadioFEn = 116;
    r->nRadioFDis = 117;
    r->enable();
  }

  if (const auto problem = orv::shape::device::takeOverScaleIni(*oScaleIni)) ui::logLine(*problem);
  cTracertype = tracer.GetTracerTyp();
  oTracer = &tracer;

  ui::onLeftClickAt(oWin, [this](QPoint at) {
    // A click a control passed on (a bar button, a label) is that control's.
    if (oWin->childAt(at.x(), oWin->height() - 1 - at.y())) return;
    SetScalePositions({at.x(), at.y()});
  });
  ui::onHelpRequest(lRight, [this] { SetSide("R"); });
  ui::onHelpRequest(lLeft, [this] { SetSide("L"); });

  cTracerStr = tracer.GetTracerString();
  lForm = !cTracerStr.empty();
  // A received shape is shown at once: without any calibration the
  // desktop's default one is stored first.
  if (lForm && !orv::shape::device::hasDeskSize(*oScaleIni)) ScaleDialog(std::nullopt, false);
  nShapeColor = ui::shellColor("COLOR", "SHAPE");
  ui::onClose(this, [this] { CloseDlg(); });
}

TableauDlg& TableauDlg::create() {
  const ui::Size desk = ui::desktopSize();
  const long background = ui::layoutBackground();
  _TableauDlg::create();
  ui::setModal(this, true);
  ui::setBackground(oWin, background);

  // The edition layout, one rule per decision.
  enum class Test { In, Is, NotIn };
  const struct {
    Test test;
    std::string_view codes;
    std::function<void()> apply;
  } editions[] = {
      {Test::In, "KWE#YOB",
       [this] {
         oOptionsFrame->setEnabled(false);
         oOptionsFrame->hide();
       }},
      {Test::Is, "XAF",
       [this] {
         oSideFrame->setEnabled(false);
         oSideFrame->hide();
         lowerBy(oOptionsFrame, 70);
         lowerBy(oOptions, 70);
         for (QWidget* w :
              std::initializer_list<QWidget*>{cSmooth, cSmoothNone, cSmoothSmall, lSmoothNone, lSmoothSmall})
           moveDown(w, 70);
         for (ui::XG_DesignRadioButton* r : {lSmoothMedium, lSmoothLarge}) {
           r->disable();
           r->hide();
         }
         cSmoothMedium->hide();
         cSmoothLarge->hide();
       }},
      {Test::NotIn, "XAF#VQR",
       [this] {
         oModeFrame->setEnabled(false);
         oModeFrame->hide();
       }},
  };
  for (const auto& e : editions) {
    const bool applies = e.test == Test::In   ? codeIn(cProgType, e.codes)
                         : e.test == Test::Is ? cProgType == e.codes
                                              : !codeIn(cProgType, e.codes);
    if (applies) e.apply();
  }
  for (QWidget* inner : std::initializer_list<QWidget*>{oOptions, oBoxing, oSide, oMode})
    ui::setBackground(inner, ui::clr::Background);

  const struct {
    std::initializer_list<QWidget*> controls;
    std::string_view font;
  } fonts[] = {
      {{cSmooth, cBoxing, cSide, cModeTxt}, "10.Arial Fett Kursiv"},
      {{oStatic}, "12.Arial Fett"},
      {{cMarkRight, cMarkLeft}, "20.Arial"},
      {{this}, "10.Arial"},
  };
  for (const auto& f : fonts)
    for (QWidget* c : f.controls)
      if (!(pub().nPubCodePage > 0 && ui::SETPUBFONT(c, f.font)))
        c->setFont(ui::fontFromCompoundName(f.font));

  const ui::Size area = ui::drawingArea(oWin);
  oControl = new ui::VQ_Controlbar(oWin, {area.w - 200 + 1, -1}, {200, area.h + 2}, "TABLEAU");
  oControl->setObjectName("oControl");
  oControl->createButtons();
  const std::function<void()> actions[] = {
      [this] { StartScaling(); },
      [this] { SetForm(); },
      [this] { notBuilt("DeleteForm"); },
      [this] { notBuilt("SaveForm"); },
      [this] { ui::post(this, ui::ev::Close); },
  };
  for (int n = 1; n <= 5; ++n)
    if (auto* b = barButton(oControl, n)) b->setCodeBlock(actions[n - 1]);

  ResizeDlg();

  for (int n = 1; n <= 4; ++n)
    if (auto* b = barButton(oControl, n)) b->disable();
  oWidth->disable();
  oHeight->disable();
  for (ui::XG_DesignRadioButton* r :
       {lRight, lLeft, lSmoothNone, lSmoothSmall, lSmoothMedium, lSmoothLarge, lModeDrh, lModeRot})
    r->disable();

  if (const auto stored = orv::shape::device::readScreenScale(*oScaleIni, {desk.w, desk.h})) {
    aCenterPos = ui::Pos{stored->center.x, stored->center.y};
    nScaleShape = stored->scaleShape;
    nScaleHori = stored->scaleHori;
    lScale = true;
    if (auto* b = barButton(oControl, 1)) b->enable();
    DrawShapeArea({stored->shapePos.x, stored->shapePos.y}, {stored->side, stored->side});
  } else {
    lScale = false;
  }

  lRight->setData(true);
  lSmoothNone->setData(true);
  lModeStd->setData(true);
  SetSide("R");

  if (!lScale) {
    ui::setCaption(oStatic, nTblMode == 0 ? ui::langText(7152) : kFirstPointPrompt);
  } else {
    for (ui::XG_DesignRadioButton* r :
         {lRight, lLeft, lSmoothNone, lSmoothSmall, lSmoothMedium, lSmoothLarge})
      r->enable();
    if (lForm) {
      decodeTracerData();
      SetForm();
    }
  }
  show();

  if (cProgType == "XAF" && nTblMode == 2) {
    for (auto [frame, up] : {std::pair<QWidget*, int>{oOptionsFrame, 200}, {oBoxingFrame, 220}}) {
      const ui::Pos at = ui::currentPos(frame);
      frame->setParent(oControl);
      ui::setPos(frame, {at.x, at.y + up});
      frame->show();
    }
  }
  return *this;
}

void TableauDlg::CloseDlg() {
  ui::setModal(this, false);
  ended();
  hide();
  deleteLater();
}

void TableauDlg::ResizeDlg() {
  const ui::Size desk = ui::desktopSize();
  const double fx = desk.w / 1024.0;
  const double fy = desk.h / 768.0;
  if (fx == 1.0 && fy == 1.0) return;
  for (auto [frame, inner] : {std::pair<QWidget*, QWidget*>{oOptionsFrame, oOptions},
                              {oBoxingFrame, oBoxing},
                              {oSideFrame, oSide},
                              {oModeFrame, oMode}}) {
    const ui::Pos p = ui::currentPos(frame);
    const ui::Size s = ui::currentSize(frame);
    ui::place(frame, {stretch(p.x, fx), stretch(p.y, fy)}, {stretch(s.w, fx), stretch(s.h, fy)});
    // Rounded once, so the inner panel stays exactly 2 pixels smaller.
    const ui::Size now = ui::currentSize(frame);
    ui::setSize(inner, {now.w - 2, now.h - 2});
  }
  std::vector<QWidget*> stretched = {oStatic,      oWidth,      cWidth,       oHeight,  cHeight,  lRight,
                                     cRight,       lLeft,       cLeft,        cSide,    cSmooth,  lSmoothNone,
                                     lSmoothSmall, cSmoothNone, cSmoothSmall, cBoxing,  lModeStd, cModeStd,
                                     lModeDrh,     cModeDrh,    lModeRot,     cModeRot, cModeTxt};
  if (cProgType != "XAF")
    stretched.insert(stretched.end(), {lSmoothMedium, lSmoothLarge, cSmoothMedium, cSmoothLarge});
  for (QWidget* c : stretched) {
    QWidget* w = placed(c);
    const ui::Pos p = ui::currentPos(w);
    const ui::Size s = ui::currentSize(w);
    const ui::Pos to{stretch(p.x, fx), stretch(p.y, fy)};
    const ui::Size size{stretch(s.w, fx), stretch(s.h, fy)};
    if (auto* f = qobject_cast<ui::XG_DesignSLE*>(c)) {
      f->setPos(to);
      f->setSize(size);
    } else if (auto* r = qobject_cast<ui::XG_DesignRadioButton*>(c)) {
      ui::setPos(r, to);
      r->setSize(size);
    } else {
      ui::place(c, to, size);
    }
  }
  // The bar's buttons keep their x and size.
  for (int n = 1; n <= 5; ++n) {
    if (auto* b = barButton(oControl, n)) {
      const ui::Pos p = ui::currentPos(b);
      b->setPos({p.x, stretch(p.y, fy)});
    }
  }
}

void TableauDlg::SetForm() {
  oWidth->enable();
  oHeight->enable();
  for (ui::XG_DesignRadioButton* r :
       {lRight, lLeft, lSmoothNone, lSmoothSmall, lSmoothMedium, lSmoothLarge, lModeDrh, lModeRot})
    r->enable();
  if (auto* b = barButton(oControl, 2)) b->disable();
  for (int n : {3, 4})
    if (auto* b = barButton(oControl, n)) b->enable();
  notBuilt("ShowForm");
  lForm = true;
}

void TableauDlg::StartScaling() {
  if (ui::VQ_CONFIRMBOX(nullptr, ui::langText(7154), ui::langText(6019), 4, 32) != 6) return;
  cShape->hide();
  cMarkLeft->hide();
  cMarkRight->hide();
  oWidth->clear();
  oHeight->clear();
  oWidth->disable();
  oHeight->disable();
  lModeDrh->disable();
  lModeRot->disable();
  lModeStd->setData(true);
  lRight->disable();
  lLeft->disable();
  for (int n = 1; n <= 4; ++n)
    if (auto* b = barButton(oControl, n)) b->disable();
  promptFirstPoint();
  lScale = false;
}

void TableauDlg::SetScalePositions(ui::Pos aPos) {
  if (lScale) return;
  if (cScale.empty()) {
    cScale = "S";
    aPos1 = aPos;
    ui::setCaption(oStatic, nTblMode == 0 ? ui::langText(7156) : kSecondPointPrompt);
    return;
  }
  cScale.clear();
  aPos2 = aPos;
  if (!orv::shape::device::scalePointsInOrder({aPos1->x, aPos1->y}, {aPos2->x, aPos2->y}, nTblMode)) {
    promptFirstPoint();
    return;
  }
  ScaleDialog(std::array<ui::Pos, 2>{*aPos1, *aPos2}, true);
  if (!lScale) return;
  if (lForm) {
    if (!cTracerStr.empty()) decodeTracerData();
    if (!aTrcR.empty()) SetForm();
  }
  if (auto* b = barButton(oControl, 1)) b->enable();
  for (ui::XG_DesignRadioButton* r : {lLeft, lRight, lSmoothNone, lSmoothSmall, lSmoothMedium, lSmoothLarge})
    r->enable();
  ui::setCaption(oStatic, "");
}

void TableauDlg::SetSide(std::string_view side) {
  const bool left = side == "L";
  ui::setCaption(cMarkLeft, left ? "N" : "T");
  ui::setCaption(cMarkRight, left ? "T" : "N");
}

TableauDlg& TableauDlg::ScaleDialog(const std::optional<std::array<ui::Pos, 2>>& points, bool draw) {
  const ui::Size desk = ui::desktopSize();
  std::optional<std::array<ScreenPoint, 2>> at;
  if (points)
    at = std::array{ScreenPoint{(*points)[0].x, (*points)[0].y}, ScreenPoint{(*points)[1].x, (*points)[1].y}};
  const auto scale = orv::shape::device::ScaleDialog(at, {desk.w, desk.h}, nTblMode);
  if (!scale) {
    // Points with equal x or without an area: the calibration in force stays.
    ui::logLine("digitiser window: calibration points refused, the calibration in force is kept");
    if (!lScale) promptFirstPoint();
    return *this;
  }
  aPosScale1 = ui::Pos{scale->posScale1.x, scale->posScale1.y};
  aPosScale2 = ui::Pos{scale->posScale2.x, scale->posScale2.y};
  lScale = true;
  nScaleShape = scale->scaleShape;
  aCenterPos = ui::Pos{scale->center.x, scale->center.y};
  nScaleHori = scale->scaleHori;
  if (!orv::shape::device::writeScreenScale(*oScaleIni, *scale))
    ui::logLine("digitiser window: the calibration could not be stored in section SCREEN");
  if (draw) DrawShapeArea({scale->shapePos.x, scale->shapePos.y}, {scale->side, scale->side});
  if (!codeIn(cProgType, "KWE#YOB")) oOptionsFrame->show();
  return *this;
}

TableauDlg& TableauDlg::DrawShapeArea(ui::Pos pos, ui::Size size) {
  cShape->setParent(oWin);
  ui::place(cShape, pos, size);
  cShape->Resize();
  ui::setBackground(cShape, ui::clr::Background);
  cShape->show();
  ui::setPos(cMarkLeft, {pos.x - 30, pos.y + size.h / 2 - 12});
  ui::setPos(cMarkRight, {pos.x + size.w + 10, pos.y + size.h / 2 - 12});
  cMarkLeft->show();
  cMarkRight->show();
  SetSide(lRight->getData() ? "R" : "L");
  notBuilt("drawing the coordinate system");
  return *this;
}

platform::Array TableauDlg::getDrillhole(std::string_view cSide) const {
  platform::Array out;
  const bool mirrored =
      (cSide == "R" && lLeft && lLeft->getData()) || (cSide == "L" && lRight && lRight->getData());
  for (const platform::Value& hole : aDrillhole) {
    if (!hole.isArray()) continue;
    platform::Array record(hole.array()->begin(),
                           hole.array()->begin() + std::min<size_t>(7, hole.array()->size()));
    if (mirrored)
      for (size_t i : {size_t{0}, size_t{2}})
        if (i < record.size()) record[i] = platform::Value(-record[i].number());
    out.push_back(platform::Value::newArray(std::move(record)));
  }
  return out;
}

void TableauDlg::promptFirstPoint() {
  ui::setCaption(oStatic, nTblMode == 0 ? ui::langText(7155) : kFirstPointPrompt);
}

void TableauDlg::decodeTracerData() {
  oTrcConvert.SetTracerString(platform::Value(cTracerStr), cTracertype);
  oTrcConvert.Convert("ARR", "0", 360, aTrcR, aTrcL);
}

void TableauDlg::notBuilt(std::string_view operation) {
  if (notBuiltSaid_.insert(std::string(operation)).second)
    ui::logLine("digitiser window: " + std::string(operation) + " is not built yet");
}

void installTableauWindow() {
  installDigitiserWindow([](orv::shape::device::VQ_TracerThread& thread, int outSize) -> DigitiserWindow* {
    auto* w = new TableauDlg(thread);
    if (outSize > 0) w->nOutSize = outSize;
    w->create();
    return w;
  });
}

}  // namespace orv::windows::tracer

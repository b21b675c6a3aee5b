/*
 * Lets the user calibrate the screen with two clicks, draw or take over an outline, smooth, resize
 * and turn it, place drill holes and hand the shape to the tracer thread. A stroke runs from
 * StartDrawing through DrawShape into aTrcR, one radius per degree; SetForm then finishes the
 * outline and sets lForm. From there ScaleShape derives aSmoothTrc and aDrillhole afresh from
 * aTrcR and aDrillholeOrg, and drawing, box fields and saving use the derived data. Drawing needs
 * the centre and scales that a calibration sets, marked by lScale. The constructor reads settings
 * and connects events, create() lays out and shows the window, and CloseDlg ends it.
 */
#include "windows/tracer/TableauDlg.h"

#include <cmath>
#include <functional>
#include <vector>

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/geometry/ShapeOperations.h"
#include "ui/Actions.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/NumberTemplate.h"
#include "ui/ScreenSpace.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/drawing/Graphic.h"
#include "windows/tracer/TracerEditions.h"

namespace orv::windows::tracer {

namespace {

using orv::shape::device::PolarShape;
using orv::shape::device::ScreenPoint;
using orv::shape::device::TableauHole;

// Palette colour 1 of the runtime: the live strokes.
constexpr long kStrokeColour = 1;

// Turns each hole into seven numbers in a fixed order. getDrillhole mirrors a hole by the
// positions 0 and 2, startX and endX, so a change of order here must be made there too.
std::vector<std::vector<double>> holeRecords(const std::vector<TableauHole>& holes) {
  std::vector<std::vector<double>> out;
  out.reserve(holes.size());
  for (const TableauHole& h : holes)
    out.push_back({h.startX, h.startY, h.endX, h.endY, h.diameter, h.depth, h.thickness});
  return out;
}

// Right-aligned in 4 characters with 1 decimal.
std::string boxText(double v) { return platform::numberToText(v, 4, 1); }

// These prompts serve the modes other than 0; mode 0 takes its prompts from the language texts.
constexpr const char* kFirstPointPrompt = "Click on the left point of the outer red circle !";
constexpr const char* kSecondPointPrompt = "Click on lower part of outer red circle !";

// Gives null when the bar is not there yet or has no such button, which is why callers test the
// result before using it.
ui::XG_DesignButton* barButton(ui::VQ_Controlbar* bar, int n) {
  return bar ? ui::findControl<ui::XG_DesignButton>(bar, ui::VQ_Controlbar::buttonName("TABLEAU", n))
             : nullptr;
}

// The stretch rule: positions and sizes are rounded half away from zero.
int stretch(int v, double f) { return static_cast<int>(std::lround(v * f)); }

// Moves a control by dy keeping its size; a size change keeping its lower-left corner.
void moveDown(QWidget* w, int dy) {
  // y counts upwards from the lower edge, so moving down means subtracting.
  const ui::Pos p = ui::currentPos(w);
  ui::setPos(w, {p.x, p.y - dy});
}
void lowerBy(QWidget* w, int dh) {
  const ui::Size s = ui::currentSize(w);
  ui::setSize(w, {s.w, s.h - dh});
}

// The entry fields are placed by their rim.
QWidget* placed(QWidget* w) {
  // ResizeDlg reads position and size from the rim but sets them through the field itself.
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
  // The calibration lives in oUserAdd when [USER] MULTIUSER is on and that file exists, otherwise
  // in the user's own file. With neither loaded, USER.INI is opened here, so oScaleIni is not null
  // from this point on.
  const bool multiUser = p.oUserIni && p.oUserIni->getLogical("USER", "MULTIUSER", false);
  oScaleIni = multiUser && p.oUserAdd ? p.oUserAdd : p.oUserIni;
  if (!oScaleIni) oScaleIni = std::make_shared<config::TIniFile>("USER.INI");
  const config::Settings lens = config::lensSettings();
  cProgType = config::edition(lens).configurationOrTypeIfMissing();
  const std::string mode = platform::allTrim(oScaleIni->GetString("TRACER", "TBLMODE", "0"));
  // Text that is no number gives mode 0 and a log line; an empty entry is not logged. The cast
  // drops decimals.
  const std::optional<double> modeNumber = ui::typedNumber(mode);
  nTblMode = modeNumber ? static_cast<int>(*modeNumber) : 0;
  if (!modeNumber && !mode.empty())
    ui::logLine("digitiser window: [TRACER] TBLMODE=" + mode + " is no number, mode 0 is used");

  // aTrc stays the blank outline: DeleteForm copies it back over the three others.
  aTrc = orv::shape::device::emptyOutline();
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

  // Has to come before the stored calibration is first looked at, by hasDeskSize below and by
  // readScreenScale in create().
  if (const auto problem = orv::shape::device::takeOverScaleIni(*oScaleIni)) ui::logLine(*problem);
  cTracertype = tracer.GetTracerTyp();
  oTracer = &tracer;

  // The click position counts y from the bottom while childAt counts from the top, so y is turned
  // over first: in a window 768 high, y 0 becomes row 767.
  ui::onLeftClickAt(oWin, [this](QPoint at) {
    // A click a control passed on (a bar button, a label) is that control's.
    if (oWin->childAt(at.x(), oWin->height() - 1 - at.y())) return;
    SetScalePositions({at.x(), at.y()});
  });
  ui::onHelpRequest(lRight, [this] { SetSide("R"); });
  ui::onHelpRequest(lLeft, [this] { SetSide("L"); });
  // A stroke can start on cShape alone, but movement and release are also taken from the window,
  // so it goes on and ends properly when the mouse leaves the drawing area. The "D" tells
  // DrawShape that the position is relative to the window.
  ui::onLeftDown(cShape, [this](QPoint at) { StartDrawing({at.x(), at.y()}); });
  ui::onMotion(cShape, [this](QPoint at) { DrawShape({at.x(), at.y()}, false); });
  ui::onLeftUp(cShape, [this](QPoint at) { DrawShape({at.x(), at.y()}, true); });
  ui::onMotion(oWin, [this](QPoint at) { DrawShape({at.x(), at.y()}, false, "D"); });
  ui::onLeftUp(oWin, [this](QPoint at) { DrawShape({at.x(), at.y()}, true, "D"); });
  ui::onPaint(cShape, [this] {
    if (oGraphic) oGraphic->repaint();
  });
  // Changing the smoothing level rebuilds the shown outline from the raw one, so going back to a
  // weaker level brings the detail back.
  for (ui::XG_DesignRadioButton* r : {lSmoothNone, lSmoothSmall, lSmoothMedium, lSmoothLarge})
    ui::onHelpRequest(r, [this] { ScaleShape(); });
  // SetBoxing does not rescale anything. When it accepts an entry it moves the focus to the other
  // field, and losing the focus is what runs ScaleShape.
  for (ui::XG_DesignSLE* field : {oWidth, oHeight}) {
    // The key reaches the field after its callback: the filter looks at the text it made.
    ui::onKeyboard(
        field, [this, field](int key) { ui::queue(this, [this, field, key] { SetBoxing(key, field); }); });
    ui::onSetInputFocus(field, [field](QWidget*) { field->selectAll(); });
    ui::onKillInputFocus(field, [this](QWidget*) { ScaleShape(); });
  }

  cTracerStr = tracer.GetTracerString();
  // Data already held by the tracer thread counts as a finished outline; create() decodes and
  // shows it once a calibration has been read.
  lForm = !cTracerStr.empty();
  // A received shape is shown at once: without any calibration the
  // desktop's default one is stored first.
  if (lForm && !orv::shape::device::hasDeskSize(*oScaleIni)) ScaleDialog(std::nullopt, false);
  nShapeColor = ui::shellColor("COLOR", "SHAPE");
  // The exit button and SaveForm both post a close event, so they end up in CloseDlg.
  ui::onClose(this, [this] { CloseDlg(); });
}

// The edition rules shift controls by design pixels and so must run before ResizeDlg: on a desktop
// 1536 high, a shift of 70 then becomes 140 like the rest of the layout.
TableauDlg& TableauDlg::create() {
  const ui::Size desk = ui::desktopSize();
  const long background = ui::layoutBackground();
  _TableauDlg::create();
  ui::setModal(this, true);
  ui::setBackground(oWin, background);

  // The edition layout, one rule per decision.
  if (hidesTableauOptions(cProgType)) {
    oOptionsFrame->setEnabled(false);
    oOptionsFrame->hide();
  }
  // Without sides the two stronger smoothing levels go as well. They take up two rows of 35
  // pixels, hence the 70: the panel shrinks from 175 to 105, and the row for small smoothing drops
  // from 85 to 15, the place of the large one.
  if (tableauWithoutSides(cProgType)) {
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
  }
  if (!offersTableauModes(cProgType)) {
    oModeFrame->setEnabled(false);
    oModeFrame->hide();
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
    for (QWidget* c : f.controls) ui::setFontByName(c, f.font);

  const ui::Size area = ui::drawingArea(oWin);
  // The bar reaches one pixel past the right, upper and lower edges of the area: with 1024 x 768
  // it starts at x 825 and y -1 and measures 200 x 770.
  oControl = new ui::VQ_Controlbar(oWin, {area.w - 200 + 1, -1}, {200, area.h + 2}, "TABLEAU");
  oControl->setObjectName("oControl");
  oControl->createButtons();
  // The order is that of the bar's buttons 1 to 5. Button 4 runs ScaleShape before saving so that
  // a size still standing in the fields goes into aSmoothTrc; button 5 closes without handing over
  // a shape.
  const std::function<void()> actions[] = {
      [this] { StartScaling(); },
      [this] { SetForm(); },
      [this] { DeleteForm(); },
      [this] {
        ScaleShape();
        SaveForm();
      },
      [this] { ui::post(this, ui::ev::Close); },
  };
  for (int n = 1; n <= 5; ++n)
    if (auto* b = barButton(oControl, n)) b->setCodeBlock(actions[n - 1]);

  // Comes after the bar's buttons are made, because their y is stretched here too.
  ResizeDlg();

  // Until a calibration is known just the exit button stays usable. The two mode buttons for holes
  // and rotation wait even longer, for SetForm, as they need a finished outline.
  for (int n = 1; n <= 4; ++n)
    if (auto* b = barButton(oControl, n)) b->disable();
  oWidth->disable();
  oHeight->disable();
  for (ui::XG_DesignRadioButton* r :
       {lRight, lLeft, lSmoothNone, lSmoothSmall, lSmoothMedium, lSmoothLarge, lModeDrh, lModeRot})
    r->disable();

  // The read depends on the present desktop size. On success the drawing area appears at once and
  // button 1 offers a new calibration.
  if (const auto stored = orv::shape::device::readScreenScale(*oScaleIni, {desk.w, desk.h})) {
    aCenterPos = ui::Pos{stored->center.x, stored->center.y};
    nScaleShape = stored->scaleShape;
    nScaleHori = stored->scaleHori;
    lScale = true;
    if (auto* b = barButton(oControl, 1)) b->enable();
    DrawShapeArea({stored->shapePos.x, stored->shapePos.y}, {stored->side, stored->side});
  } else {
    // This also takes back an lScale that ScaleDialog set in the constructor, if its calibration
    // cannot be read here.
    lScale = false;
  }

  // DrawShapeArea may already have lettered the marks from the state of lRight before these
  // defaults were set, so SetSide brings marks and buttons into line.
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

  // In this layout the two panels move onto the control bar. Their position is read before
  // setParent, which changes what it refers to, and show() is needed because Qt hides a widget
  // when its parent changes.
  if (tableauWithoutSides(cProgType) && nTblMode == 2) {
    for (auto [frame, up] : {std::pair<QWidget*, int>{oOptionsFrame, 200}, {oBoxingFrame, 220}}) {
      const ui::Pos at = ui::currentPos(frame);
      frame->setParent(oControl);
      ui::setPos(frame, {at.x, at.y + up});
      frame->show();
    }
  }
  return *this;
}

// ended() comes before the window goes because the host's callback reads the drill holes from it
// and then releases the waiting thread. deleteLater lets the running event handler return before
// the object is destroyed.
void TableauDlg::CloseDlg() {
  ui::setModal(this, false);
  ended();
  hide();
  deleteLater();
}

// Stretches the 1024 x 768 design to the desktop, and leaves it alone when both factors are 1. On
// 1280 x 1024 the factors are 1.25 and 1.333: oOptionsFrame of 137 x 177 becomes 171 x 236 and its
// panel 169 x 234. Stretched by itself, the panel would be 233 high and the blue line uneven.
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
  // cShape and its two marks are missing on purpose: DrawShapeArea places them from the
  // calibration.
  std::vector<QWidget*> stretched = {oStatic,      oWidth,      cWidth,       oHeight,  cHeight,  lRight,
                                     cRight,       lLeft,       cLeft,        cSide,    cSmooth,  lSmoothNone,
                                     lSmoothSmall, cSmoothNone, cSmoothSmall, cBoxing,  lModeStd, cModeStd,
                                     lModeDrh,     cModeDrh,    lModeRot,     cModeRot, cModeTxt};
  // In the edition without sides these four are hidden, so their place does not matter.
  if (!tableauWithoutSides(cProgType))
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

// Turns the strokes, or decoded data, into a finished outline. Once lForm is set, StartDrawing
// refuses strokes in standard mode, and ScaleShape, which returns at once without it, begins to
// work.
void TableauDlg::SetForm() {
  oWidth->enable();
  oHeight->enable();
  for (ui::XG_DesignRadioButton* r :
       {lRight, lLeft, lSmoothNone, lSmoothSmall, lSmoothMedium, lSmoothLarge, lModeDrh, lModeRot})
    r->enable();
  if (auto* b = barButton(oControl, 2)) b->disable();
  for (int n : {3, 4})
    if (auto* b = barButton(oControl, n)) b->enable();
  ShowForm();
  if (oPS) oPS->setColor(kStrokeColour);
  lForm = true;
}

// Works in two steps: drill holes go in any mode, the outline too unless the hole mode is on.
void TableauDlg::DeleteForm() {
  if (oGraphic) {
    oGraphic->clear("DRH");
    oGraphic->DrawCoorSys();
  }
  aDrillhole.clear();
  aDrillholeOrg.clear();
  // ShowForm replaces aXYDiff when it runs with lCreate, and the outline has been centred before.
  // New holes still need the earlier offset, so it is put back.
  const auto offset = aXYDiff;
  ShowForm();
  aXYDiff = offset;
  // In hole mode the outline and lForm stay, so new holes can be placed at once.
  if (lModeDrh->getData()) return;
  if (oGraphic) {
    oGraphic->clear("B");
    oGraphic->DrawCoorSys();
  }
  // With lForm cleared below, standard mode accepts strokes again; the next one enables buttons 2
  // and 3.
  aTrcR = aTrcL = aSmoothTrc = aTrc;
  lForm = false;
  cTracerStr.clear();
  nRotation = nRotDiff = 0;
  ui::setCaption(oStatic, "");
  oWidth->setData("");
  oHeight->setData("");
  oWidth->disable();
  oHeight->disable();
  lModeDrh->disable();
  lModeRot->disable();
  lModeStd->setData(true);
  for (int n = 2; n <= 4; ++n)
    if (auto* b = barButton(oControl, n)) b->disable();
}

// The text goes to the tracer before the close event is posted, so it is in place when the closing
// window wakes the waiting thread. The side comes from lLeft; nOutSize is the point count for
// resampling.
void TableauDlg::SaveForm() {
  const auto text = orv::shape::device::tableauTracerText(aSmoothTrc, nOutSize, lLeft->getData());
  if (!text) {
    // Empty data would wipe what the tracer thread holds: the window stays.
    ui::logLine("digitiser window: the shape could not be resampled, nothing handed over");
    ui::VQ_MSGBOX("The shape could not be prepared for the tracer; nothing was handed over.");
    return;
  }
  cTracerStr = *text;
  oTracer->SetTracerString(cTracerStr);
  ui::post(this, ui::ev::Close);
}

// Refuses a press while a stroke is running, before a calibration, and on a finished outline in
// standard mode. Hole and rotation mode work on the finished outline and are let through.
void TableauDlg::StartDrawing(ui::Pos aPos) {
  if ((lForm && lModeStd->getData()) || cStatus == "DRAW" || !aCenterPos) return;
  // x is corrected for the horizontal scale about the centre; y is taken as it is. DrawShape draws
  // its first line from this point.
  aStartPos = ui::Pos{orv::shape::device::correctedScreenX(aPos.x, aCenterPos->x, nScaleHori), aPos.y};
  if (lModeStd->getData()) {
    // The first stroke makes finishing and deleting possible. Side and smoothing stay locked until
    // SetForm, as they act on a finished outline.
    for (int n : {2, 3})
      if (auto* b = barButton(oControl, n)) b->enable();
    for (ui::XG_DesignRadioButton* r :
         {lRight, lLeft, lSmoothNone, lSmoothSmall, lSmoothMedium, lSmoothLarge})
      r->disable();
  }
  cStatus = "DRAW";
}

// Handles movement and release for the three modes: drawing stores a radius, hole mode places a
// hole on release, rotation mode turns the shape. Calls without a running stroke are ignored, so
// plain mouse movement has no effect.
void TableauDlg::DrawShape(ui::Pos aPos, bool lEnd, std::string_view cOrigin) {
  if (cStatus != "DRAW" || !aCenterPos || !aStartPos) return;
  // Window positions become positions within cShape, which the centre and the scales refer to.
  if (cOrigin == "D") {
    const ui::Pos at = ui::currentPos(cShape);
    aPos = {aPos.x - at.x, aPos.y - at.y};
  }
  const auto pen =
      orv::shape::device::penPoint({aPos.x, aPos.y}, {aCenterPos->x, aCenterPos->y}, nScaleShape, nScaleHori);
  double x = pen.x, y = pen.y, radius = 0, angle = 0;
  orv::shape::geometry::TRANSFORMCOORDINATES(x, y, radius, angle, "K2P");
  // Cleared before the radius test, so that a release beyond the largest radius still ends the
  // stroke.
  if (lEnd) cStatus.clear();
  if (radius > orv::shape::device::kTableauMaxRadius) return;
  const ui::Pos screen{pen.screenX, aPos.y};
  if (lModeStd->getData() && !lForm) {
    // Passing a degree again overwrites its radius, so the user can correct a line by drawing over
    // it. Degrees skipped by a quick movement keep their old value.
    aTrcR[static_cast<size_t>(orv::shape::device::degreeIndex(angle))].radius = radius;
    if (oPS) {
      oPS->setColor(kStrokeColour);
      oPS->line({double(aStartPos->x), double(aStartPos->y)}, {double(screen.x), double(screen.y)});
      cShape->update();
    }
    aStartPos = screen;
  } else if (lModeDrh->getData()) {
    // The max() turns a negative MAXHOLES into 0; converted directly to size_t, -1 would become a
    // huge limit and allow any number of holes.
    if (!lEnd || aDrillholeOrg.size() >= static_cast<size_t>(std::max(nMaxHole, 0))) return;
    TableauHole h;
    // Pixels from the centre become shape units with 2 decimals: 101 pixels at a scale of 8 give
    // 12.625, stored as 12.63.
    h.startX = platform::roundHalfAway((aStartPos->x - aCenterPos->x) / nScaleShape, 2);
    h.startY = platform::roundHalfAway((aStartPos->y - aCenterPos->y) / nScaleShape, 2);
    h.endX = h.startX;
    h.endY = h.startY;
    // Without SLOT the end equals the start, a round hole. With it, each axis ignores a shift
    // below 0.5: a start at x 10 and an end at 10.3 keep endX at 10, so a slightly unsteady hand
    // does not make a slot.
    if (config::lensSettings().logical("DRILL", "SLOT", false)) {
      h.endX = std::fabs(h.startX - x) < 0.5 ? h.startX : x;
      h.endY = std::fabs(h.startY - y) < 0.5 ? h.startY : y;
    }
    // Start and end are shifted alike by the offset from centreOutline, so a slot keeps its length
    // and direction.
    h.startX -= aXYDiff.x;
    h.endX -= aXYDiff.x;
    h.startY -= aXYDiff.y;
    h.endY -= aXYDiff.y;
    // aDrillholeOrg keeps the hole as placed and feeds later scaling; aDrillhole is what gets
    // drawn and returned.
    aDrillholeOrg.push_back(h);
    aDrillhole.push_back(h);
    if (oGraphic) oGraphic->DrawAllDrillHoles(holeRecords(aDrillhole));
  } else if (lModeRot->getData()) {
    double sx = aStartPos->x, sy = aStartPos->y, r0 = 0, a0 = 0;
    orv::shape::geometry::TRANSFORMCOORDINATES(sx, sy, r0, a0, "K2P");
    double ex = screen.x, ey = screen.y, r1 = 0, a1 = 0;
    orv::shape::geometry::TRANSFORMCOORDINATES(ex, ey, r1, a1, "K2P");
    rotateShape(a1 - a0);
    aStartPos = screen;
  }
}

// With lCreate the raw outline itself is completed and centred, in place, and the offset kept for
// the holes. In either case the result is true.
bool TableauDlg::ShowForm(bool lCreate) {
  if (lCreate) {
    orv::shape::device::completeOutline(aTrcR);
    aXYDiff = orv::shape::device::centreOutline(aTrcR);
  }
  // Smoothing works on a fresh copy, so repeated calls do not smooth an already smoothed outline.
  aSmoothTrc = aTrcR;
  SmoothShape(aSmoothTrc, true);
  drawAll();
  fillBox();
  oWidth->setFocus();
  return true;
}

void TableauDlg::SmoothShape(PolarShape& shape, bool lDraw) {
  const auto level = smoothLevel();
  if (level.cutOff == 0 && level.neighbours == 0) return;
  orv::shape::device::smoothOutline(shape, level);
  if (lDraw && oGraphic) {
    oGraphic->DrawShape(nShapeColor);
    if (!aDrillhole.empty()) oGraphic->DrawAllDrillHoles(holeRecords(aDrillhole));
  }
}

// Starts from the raw outline and holes with the absolute rotation, not from what is shown, so
// many small changes add up no rounding or smoothing losses. Both fields must hold usable numbers,
// otherwise nothing is scaled.
void TableauDlg::ScaleShape() {
  if (!lForm) return;
  const auto w = orv::shape::device::boxEntry(oWidth->getData());
  const auto h = orv::shape::device::boxEntry(oHeight->getData());
  auto scaled = w && h ? orv::shape::device::scaleOutline(aTrcR, *w, *h, smoothLevel(), nRotation,
                                                          lRotKeepShape, aDrillholeOrg)
                       : std::nullopt;
  if (!scaled) {
    // Refused: the shown shape stays and the fields show its box again.
    fillBox();
    return;
  }
  aSmoothTrc = std::move(scaled->outline);
  aDrillhole = std::move(scaled->holes);
  drawAll();
}

// Called after the key has changed the field. A leaving key checks and formats the entry, any
// other key is checked against the allowed characters; false means the entry was refused.
bool TableauDlg::SetBoxing(int nKey, ui::XG_DesignSLE* oField) {
  static constexpr int kLeave[] = {13, 9, 131081, 65573, 65574, 65575, 65576};
  if (std::find(std::begin(kLeave), std::end(kLeave), nKey) != std::end(kLeave)) {
    std::string text = platform::allTrim(oField->getData());
    std::replace(text.begin(), text.end(), ',', '.');
    if (!text.empty()) {
      // The entry must lie between VBOX, 20 unless set, and 80. With that default "45,5" is read
      // as 45.5 and accepted, while "90" is replaced by the size of the shown outline and the
      // focus stays. An empty field skips the check.
      const double low = config::lensSettings().number("PLAUSIBILITY", "VBOX", 20);
      const auto v = orv::shape::device::boxEntry(text);
      if (!v || *v < low || *v > 80) {
        const double box = oField == oWidth ? orv::shape::device::boxWidth(aSmoothTrc)
                                            : orv::shape::device::boxHeight(aSmoothTrc);
        oField->setData(platform::allTrim(boxText(box)));
        oField->setFocus();
        return false;
      }
      oField->setData(boxText(*v));
    }
    (oField == oWidth ? oHeight : oWidth)->setFocus();
    return true;
  }
  const std::string_view allowed = ".,+-1234567890";
  // A wrong character empties the whole field, since it is already part of the text. The range
  // test precedes the cast because a code above 255 could otherwise pass as a character: 304 would
  // turn into 48, the digit 0.
  if (nKey <= 0 || nKey > 255 || allowed.find(static_cast<char>(nKey)) == std::string_view::npos) {
    oField->setData("");
    return false;
  }
  return true;
}

// turnRotation updates both rotation members. When it returns false, caption and outline stay as
// they are; otherwise ScaleShape turns the raw outline by the whole of nRotation, not the shown
// one by nDelta.
void TableauDlg::rotateShape(double nDelta) {
  if (!orv::shape::device::turnRotation(nRotation, nRotDiff, nDelta)) return;
  ui::setCaption(oStatic, "ROTATION: " + platform::allTrim(platform::numberToText(nRotation, 6, 0)));
  ScaleShape();
}

// Picks the row of aSmooth by the strongest button set; with none set it is row 0.
orv::shape::device::SmoothLevel TableauDlg::smoothLevel() const {
  const size_t level = lSmoothLarge->getData()    ? 3
                       : lSmoothMedium->getData() ? 2
                       : lSmoothSmall->getData()  ? 1
                                                  : 0;
  return {aSmooth[level][0], aSmooth[level][1]};
}

// Does nothing before the drawing area exists. The order matters: the old picture is cleared
// first, and the holes come last so that they lie on top of the outline.
void TableauDlg::drawAll() {
  if (!oGraphic) return;
  oGraphic->SetShape(orv::shape::geometry::shapeValue(aSmoothTrc), "R");
  oGraphic->clear("B");
  oGraphic->DrawCoorSys();
  oGraphic->DrawShape(nShapeColor);
  if (!aDrillhole.empty()) oGraphic->DrawAllDrillHoles(holeRecords(aDrillhole));
  cShape->update();
}

// Measures the outline as shown, after smoothing and scaling, not the raw one.
void TableauDlg::fillBox() {
  oWidth->setData(boxText(orv::shape::device::boxWidth(aSmoothTrc)));
  oHeight->setData(boxText(orv::shape::device::boxHeight(aSmoothTrc)));
}

// Any answer but 6 keeps the calibration. Otherwise the window is locked down to the exit button
// and the two clicks; the outline and lForm are kept, so the shape returns after the new
// calibration. The stored values stay until ScaleDialog writes new ones.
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
  // Opens SetScalePositions, which ignores clicks while a calibration is in force.
  lScale = false;
}

// cScale tells the two clicks apart: empty means the first point is awaited, "S" the second.
void TableauDlg::SetScalePositions(ui::Pos aPos) {
  if (lScale) return;
  if (cScale.empty()) {
    cScale = "S";
    aPos1 = aPos;
    ui::setCaption(oStatic, nTblMode == 0 ? ui::langText(7156) : kSecondPointPrompt);
    return;
  }
  // Cleared before the points are checked, so that after a refused pair the next click counts as a
  // first point again.
  cScale.clear();
  aPos2 = aPos;
  if (!orv::shape::device::scalePointsInOrder({aPos1->x, aPos1->y}, {aPos2->x, aPos2->y}, nTblMode)) {
    promptFirstPoint();
    return;
  }
  ScaleDialog(std::array<ui::Pos, 2>{*aPos1, *aPos2}, true);
  // lScale was false on entry, so it is still false if ScaleDialog refused the points; the prompt
  // for the first point is then already shown.
  if (!lScale) return;
  // Received data is decoded afresh, while an outline drawn by hand has no text and is taken from
  // aTrcR. If decoding fails aTrcR is empty and no shape is shown.
  if (lForm) {
    if (!cTracerStr.empty()) decodeTracerData();
    if (!aTrcR.empty()) SetForm();
  }
  if (auto* b = barButton(oControl, 1)) b->enable();
  for (ui::XG_DesignRadioButton* r : {lLeft, lRight, lSmoothNone, lSmoothSmall, lSmoothMedium, lSmoothLarge})
    r->enable();
  ui::setCaption(oStatic, "");
}

// Swaps the letters beside the drawing area and leaves the outline alone. Any side other than "L"
// counts as right.
void TableauDlg::SetSide(std::string_view side) {
  const bool left = side == "L";
  ui::setCaption(cMarkLeft, left ? "N" : "T");
  ui::setCaption(cMarkRight, left ? "T" : "N");
}

// Works out, applies and stores a calibration from two points, or a default one for the desktop
// when points is empty. The constructor passes draw as false, since create() sets up the drawing
// area itself.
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
  // A failed write is logged and no more: the calibration still holds for this window, but the
  // next one will not find it.
  if (!orv::shape::device::writeScreenScale(*oScaleIni, *scale))
    ui::logLine("digitiser window: the calibration could not be stored in section SCREEN");
  if (draw) DrawShapeArea({scale->shapePos.x, scale->shapePos.y}, {scale->side, scale->side});
  if (!hidesTableauOptions(cProgType)) oOptionsFrame->show();
  return *this;
}

// Runs for each calibration that is shown and builds screen space and graphic anew, as both depend
// on the size of cShape. The new graphic holds no shape yet; SetForm draws it again.
TableauDlg& TableauDlg::DrawShapeArea(ui::Pos pos, ui::Size size) {
  cShape->setParent(oWin);
  ui::place(cShape, pos, size);
  cShape->Resize();
  ui::setBackground(cShape, ui::clr::Background);
  cShape->show();
  // The marks are 20 x 24, so -30 and +10 leave 10 pixels beside the area and -12 centres them:
  // for y 100 and height 400, a mark spans 288 to 312 around 300.
  ui::setPos(cMarkLeft, {pos.x - 30, pos.y + size.h / 2 - 12});
  ui::setPos(cMarkRight, {pos.x + size.w + 10, pos.y + size.h / 2 - 12});
  cMarkLeft->show();
  cMarkRight->show();
  SetSide(lRight->getData() ? "R" : "L");
  oPS = std::make_shared<ui::ScreenSpace>(cShape);
  oGraphic = std::make_unique<ui::drawing::Graphic>();
  oGraphic->oPS = oPS;
  oGraphic->lFill = true;
  oGraphic->lOverlay = true;
  const ui::Size now = ui::currentSize(cShape);
  oGraphic->aSize = {double(now.w - 2), double(now.h - 2)};
  oGraphic->create();
  oGraphic->clear("B");
  oGraphic->DrawCoorSys();
  return *this;
}

TableauDlg::~TableauDlg() = default;

// Holes are mirrored when the side asked for is not the one chosen in the window: with lRight set,
// "L" turns a startX of 12.5 into -12.5, while y values, diameter, depth and thickness stay.
// Without holes the array is empty.
platform::Array TableauDlg::getDrillhole(std::string_view cSide) const {
  platform::Array out;
  const bool mirrored =
      (cSide == "R" && lLeft && lLeft->getData()) || (cSide == "L" && lRight && lRight->getData());
  for (const std::vector<double>& record : holeRecords(aDrillhole)) {
    platform::Array fields;
    for (size_t i = 0; i < record.size(); ++i)
      fields.push_back(platform::Value(mirrored && (i == 0 || i == 2) ? -record[i] : record[i]));
    out.push_back(platform::Value::newArray(std::move(fields)));
  }
  return out;
}

void TableauDlg::promptFirstPoint() {
  ui::setCaption(oStatic, nTblMode == 0 ? ui::langText(7155) : kFirstPointPrompt);
}

// Converts the tracer text into 360 points for each side. A side that cannot be read becomes an
// empty shape instead of keeping its earlier one.
void TableauDlg::decodeTracerData() {
  oTrcConvert.SetTracerString(platform::Value(cTracerStr), cTracertype);
  platform::Array right, left;
  oTrcConvert.Convert("ARR", "0", 360, right, left);
  const auto r = orv::shape::geometry::shapeFrom(platform::Value::newArray(std::move(right)));
  const auto l = orv::shape::geometry::shapeFrom(platform::Value::newArray(std::move(left)));
  aTrcR = r ? *r : PolarShape{};
  aTrcL = l ? *l : PolarShape{};
}

// Registers how the window is made for a tracer thread. nOutSize is set just for a positive
// outSize, else the window's own count stays. The pointer handed out does not pass ownership: the
// window deletes itself in CloseDlg.
void installTableauWindow() {
  installDigitiserWindow([](orv::shape::device::VQ_TracerThread& thread, int outSize) -> DigitiserWindow* {
    auto* w = new TableauDlg(thread);
    if (outSize > 0) w->nOutSize = outSize;
    w->create();
    return w;
  });
}

}  // namespace orv::windows::tracer

/*
 * Lets the user resize or rotate the outline of an order's shape in a modal window. The working
 * data sits in state: create() fills it from the record, the field and rotation handlers change
 * it, and showFields() and ShowShape() bring it to the screen. readFields() goes the other way and
 * must run before a handler computes with the typed texts. The record is not written before
 * SaveShape(), so closing without it drops the changes. runFormMod() sets oOrderDlg before
 * create(), which reads the record through it.
 */
#include "windows/shape/FormMod.h"

#include <QApplication>
#include <vector>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/ScreenSpace.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/drawing/Graphic.h"
#include "windows/shape/Form.h"
#include "windows/shape/ShapeEditions.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {

namespace geo = orv::shape::geometry;
using platform::Array;
using platform::Value;

namespace {

constexpr const char* kBar = "FORMMOD";
constexpr ui::Size kSize{765, 589};

// The window grows from 589 to 610 under the same setting that makes create() keep PBSwitchScale
// visible.
ui::Size windowSize() {
  ui::Size size = kSize;
  if (config::lensSettings().logical("SHAPE", "SCALESHAPEONSCREEN", false)) size.h += 21;
  return size;
}

ui::XG_DesignButton* barButton(const QWidget* window, int n) {
  return ui::findControl<ui::XG_DesignButton>(window, ui::VQ_Controlbar::buttonName(kBar, n));
}

// Works on a copy, so that changes to the holes do not reach the record before SaveShape(). A
// missing side or a side without holes gives an empty list.
Array holesOf(const orv::shape::records::Form_Side* side) {
  return side && side->aDrillhole ? copyHoles(*side->aDrillhole) : Array();
}

// The first seven values of each hole, as the drawing takes them.
std::vector<std::vector<double>> drawnHoles(const Array& holes) {
  std::vector<std::vector<double>> out;
  for (const Value& h : holes) {
    // The first four values are the start and end points, so a shorter entry cannot be drawn and
    // is left out. Further on, a value that is no number becomes 0 instead of being dropped, which
    // keeps the later ones in their places.
    if (!h.isArray() || h.array()->size() < 4) continue;
    std::vector<double> values;
    for (size_t i = 0; i < std::min<size_t>(7, h.array()->size()); ++i) {
      const Value& v = (*h.array())[i];
      values.push_back(v.isNumber() ? v.number() : 0.0);
    }
    out.push_back(std::move(values));
  }
  return out;
}

}  // namespace

FormMod::FormMod(QWidget* owner) : _FORMMOD(owner, ui::VQ_CENTERWINDOW(windowSize()), windowSize(), false) {
  setObjectName("FormMod");
  setWindowIcon(ui::icon(ui::kIconProgram));
  ui::setCaption(this, "Shape modification");
  ui::onClose(this, [this] { CloseForm(); });
  ui::onPaint(oShape, [this] {
    if (oGraphic) oGraphic->repaint();
  });

  const std::vector<ui::XG_DesignSLE*> fields{oX, oY, oX1, oX2, oY1, oY2};
  ui::XG_DesignSLE::chain(fields);
  // The fields, kSizeCodes and state.fields share one index from 0 to 5. CreateCodeblock() counts
  // positions from 1, hence n + 1.
  for (int n = 0; n < 6; ++n) {
    ui::XG_DesignSLE* field = fields[n];
    // The key reaches the window after the field took it, so the step's
    // text replaces the typed "+" or "-".
    field->Keyboard = CreateCodeblock("K", kSizeCodes[n], n + 1);
    // Leaving a field applies its value to the shape. The 0 only fills the key argument, which the
    // "F" action ignores.
    ui::onKillInputFocus(field,
                         [handler = CreateCodeblock("F", kSizeCodes[n], n + 1)](QWidget*) { handler(0); });
  }

  oTracerConvert = std::make_unique<orv::shape::tracer::VQ_TracerConvert>();
  const config::Settings lens = config::lensSettings();
  // The screen factor; 0 when MEASUREMENT is empty, 0 or no positive number.
  nConvReal = realSizeFactor(config::userSettings().text("MONITOR", "MEASUREMENT"));
  const config::Edition edition = config::edition(lens);
  lTechnical = lens.logical("CONFIGURATION", "TECHNICAL", false);
  lRotation = lens.logical("FORMMOD", "ROTATION", false) || alwaysRotatesShape(edition);
  lScaleOnScreen = lens.logical("SHAPE", "SCALESHAPEONSCREEN", false);
  int nRound = static_cast<int>(lens.number("FORMMOD", "ROUNDING", 0));
  // A missing, zero or negative ROUNDING falls back to the edition's choice of 1 or 2.
  if (nRound <= 0) nRound = roundsModificationToOneDecimal(edition) ? 1 : 2;
  state.nRound = nRound;
  if (nRound == 1)
    for (ui::XG_DesignSLE* field : fields) field->numberTemplate = ui::NumberTemplate{5, 1, false, false};
}

FormMod::~FormMod() = default;

// Must list the fields in the same order as the constructor, because both use the index of
// state.fields.
ui::XG_DesignSLE* FormMod::sizeField(int n) const {
  ui::XG_DesignSLE* const fields[6] = {oX, oY, oX1, oX2, oY1, oY2};
  return n >= 0 && n < 6 ? fields[n] : nullptr;
}

void FormMod::showFields() {
  for (int n = 0; n < 6; ++n) {
    ui::XG_DesignSLE* field = sizeField(n);
    const std::string& text = state.fields[n];
    // A value wider than five characters is shown whole, never cut.
    if (static_cast<int>(text.size()) > field->maxLength())
      field->bufferLength(static_cast<int>(text.size()));
    field->setData(text);
  }
}

// Takes over all six fields, not just the edited one, because showFields() later writes all six
// back.
void FormMod::readFields() {
  for (int n = 0; n < 6; ++n) state.fields[n] = sizeField(n)->getData();
}

FormMod& FormMod::create() {
  _FORMMOD::create();
  ui::setModal(this, true);
  if (!lRotation) {
    cRotation->hide();
    cDegree->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{oDegree, oACWBttn, oCWBttn}) {
      w->setEnabled(false);
      w->hide();
    }
  }
  oPS = std::make_shared<ui::ScreenSpace>(oShape);
  if (lScaleOnScreen) {
    cScaleType = config::lensSettings().text("SHAPE", "SCALETYPEFORM", "STANDARD");
    PBSwitchScale->setCodeBlock([this] { switchScale(); });
    // Sets the caption only: nothing is switched, and there is no drawing yet to show.
    switchScale(false, false);
  } else {
    PBSwitchScale->hide();
    cScaleType = "STANDARD";
  }

  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  Array right, left;
  double width = 0, height = 0;
  // Without a record the shapes and sizes stay empty and the window still opens.
  if (record) {
    oTracerConvert->SetTracerString(Value(record->cTracerHex), record->cTracerTyp);
    cFTyp = record->cFTyp;
    cETyp = record->cETyp;
    oTracerConvert->Convert("ARR", "0", 720, right, left);
    if (const Array* data = oTracerConvert->aTrcData.get(); data && data->size() >= 2) {
      // Takes the first number of a pair, the right side's: {{50, 49}, {30, 31}} gives width 50
      // and height 30. Anything else counts as 0.
      const auto rightOf = [](const Value& pair) {
        return pair.isArray() && !pair.array()->empty() && (*pair.array())[0].isNumber()
                   ? (*pair.array())[0].number()
                   : 0.0;
      };
      width = rightOf((*data)[0]);
      height = rightOf((*data)[1]);
    }
  }
  const geo::PolarShape shapeR = geo::shapeFrom(Value::newArray(right)).value_or(geo::PolarShape());
  aTrcL = geo::shapeFrom(Value::newArray(left)).value_or(geo::PolarShape());
  // The old state's nRound is read as an argument before the assignment replaces state, which
  // carries the rounding chosen in the constructor over.
  state = startShapeMod(shapeR, holesOf(record ? record->oSideR.get() : nullptr),
                        holesOf(record ? record->oSideL.get() : nullptr), width, height, state.nRound);

  const config::Settings shell = config::shellSettings();
  oGraphic = std::make_unique<ui::drawing::Graphic>();
  oGraphic->oPS = oPS;
  oGraphic->lFill = true;
  oGraphic->useShapeColours();
  const ui::Size area = ui::currentSize(oShape);
  oGraphic->aSize = {static_cast<double>(area.w - 2), static_cast<double>(area.h - 2)};
  oGraphic->aCenter = ui::PagePoint{area.w / 2.0, area.h / 2.0};
  oGraphic->create();
  oGraphic->SetShape(geo::shapeValue(state.aTrcR), "R");

  const ui::Size drawing = ui::drawingArea(oWin);
  oControl = new ui::VQ_Controlbar(oWin, {drawing.w - 99, -1}, {100, drawing.h + 2}, kBar);
  oControl->show();
  oACWBttn->setCodeBlock([this] { HandleRotate("ACW"); });
  oCWBttn->setCodeBlock([this] { HandleRotate("CW"); });
  if (ui::XG_DesignButton* store = barButton(this, 1))
    store->setCodeBlock([this] {
      SaveShape();
      ui::post(this, ui::ev::Close);
    });
  if (ui::XG_DesignButton* reset = barButton(this, 2)) reset->setCodeBlock([this] { ResetShape(); });
  if (ui::XG_DesignButton* cancel = barButton(this, 3))
    cancel->setCodeBlock([this] { ui::post(this, ui::ev::Close); });

  showFields();
  HandleFrame();
  ShowShape();
  // Read before show() and setFocus() move the focus, so that CloseForm() can give it back.
  oOldFocus = QApplication::focusWidget();
  show();
  activateWindow();
  oX->setFocus();
  return *this;
}

// deleteLater() destroys the window only once control is back in the event loop, so the handler
// that called this can still return through it.
bool FormMod::CloseForm() {
  ui::setModal(this, false);
  hide();
  if (oOldFocus) oOldFocus->setFocus();
  deleteLater();
  return true;
}

std::function<void(int)> FormMod::CreateCodeblock(std::string_view kind, std::string_view code,
                                                  int position) {
  const int n = position - 1;
  if (kind == "K")
    return [this, n](int keyCode) {
      // 43 is "+" and 45 is "-"; other keys are left to the field. The step changes the text, and
      // the picture follows when the field loses the focus.
      if (keyCode != 43 && keyCode != 45) return;
      readFields();
      stepSize(state, n, keyCode);
      sizeField(n)->setData(state.fields[n]);
    };
  // The code is copied into a string because the action is kept longer than the view passed in may
  // last.
  if (kind == "F") return [this, n, name = std::string(code)](int) { HandleScale(sizeField(n), name); };
  // An unknown kind gives an action that does nothing, so the result can be called without a test.
  return [](int) {};
}

// Finds the field's index through its code, then recomputes the shape from the typed texts. An
// unknown code or a null field changes nothing, and the result is true in each case.
bool FormMod::HandleScale(ui::XG_DesignSLE* field, std::string_view code) {
  int n = 0;
  while (n < 6 && kSizeCodes[n] != code) ++n;
  if (n == 6 || !field) return true;
  readFields();
  if (!scaleShape(state, n)) {
    // Refused: the last accepted value, and the field keeps the focus.
    field->setData(state.fields[n]);
    field->setFocus();
    field->selectAll();
    return true;
  }
  // All six texts are shown again, since scaling by one size can alter the others.
  showFields();
  if (state.disableX)
    oX->disable();
  else
    HandleFrame();
  if (state.disableY)
    oY->disable();
  else
    HandleFrame();
  ShowShape();
  return true;
}

// Only disables, never enables. Unless TECHNICAL is set or the type is "3", the six sizes and the
// store and reset buttons are locked, while cancel stays usable.
void FormMod::HandleFrame() {
  if (lTechnical || cFTyp == "3") return;
  for (int n = 0; n < 6; ++n) sizeField(n)->disable();
  for (int b : {1, 2})
    if (ui::XG_DesignButton* button = barButton(this, b)) button->disable();
}

bool FormMod::HandleRotate(std::string_view direction) {
  const Value key = oDegree->getKey();
  // A text key counts with the number it starts with, a numeric key with its value, and anything
  // else turns by a step of 1.
  const double step = key.isText() ? platform::leadingNumber(key.text()) : key.isNumber() ? key.number() : 1;
  rotateShape(state, direction, step);
  showFields();
  ShowShape();
  return true;
}

void FormMod::ShowShape() {
  if (!oGraphic) return;
  // Fits 80 units into the width of the drawing: an area 322 wide gives (322 - 2) / 80 = 4 pixels
  // a unit. The real-size factor replaces this only in "REAL" mode and when it is above 0.
  const double fitted = (ui::currentSize(oShape).w - 2) / 80.0;
  oGraphic->nConv = cScaleType == "REAL" && nConvReal > 0 ? nConvReal : fitted;
  oGraphic->SetShape(geo::shapeValue(state.aScaleTrc), "R");
  oGraphic->clear("B");
  oGraphic->DrawCoorSys("S1");
  oGraphic->DrawShape();
  oGraphic->DrawBoxing();
  if (!state.aDrillholeR.empty()) oGraphic->DrawAllDrillHoles(drawnHoles(state.aDrillholeR));
}

// With lSwitch false only the caption is brought in line with cScaleType. The standard mode
// carries the 1:1 caption, so the button names the scale that the next press leads to.
void FormMod::switchScale(bool lShow, bool lSwitch) {
  const auto standardCaption = [] { return ui::langText(10310) + " 1:1 >>"; };
  const auto realCaption = [] { return "<< " + ui::langText(10310) + " " + ui::langText(199); };
  if (lSwitch && cScaleType == "STANDARD") {
    // Read again at each switch, so a MEASUREMENT entered since the window opened counts. Without
    // a usable factor the mode, the caption and the stored setting stay as they are.
    nConvReal = realSizeFactor(config::userSettings().text("MONITOR", "MEASUREMENT"));
    if (nConvReal == 0) {
      ui::VQ_MSGBOX(ui::langText(10311));
      return;
    }
    cScaleType = "REAL";
    ui::setCaption(PBSwitchScale, realCaption());
    if (config::TIniFile* user = pub().oUserIni.get()) user->SetString("SHAPE", "SCALETYPEFORM", "REAL");
  } else if (lSwitch) {
    cScaleType = "STANDARD";
    ui::setCaption(PBSwitchScale, standardCaption());
    if (config::TIniFile* user = pub().oUserIni.get()) user->SetString("SHAPE", "SCALETYPEFORM", "STANDARD");
  } else {
    ui::setCaption(PBSwitchScale, cScaleType == "REAL" ? realCaption() : standardCaption());
  }
  if (lShow) ShowShape();
}

void FormMod::ResetShape() {
  // Moving the focus can run the handler of the field being left, which scales state from the
  // typed text. Done first, that result is overwritten by resetShape(); done later, it would
  // change the restored shape.
  oX->setFocus();
  resetShape(state);
  showFields();
  HandleFrame();
  ShowShape();
}

void FormMod::SaveShape() {
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  if (!record) return;
  const std::optional<StoredShape> stored = storeShape(state, record->cTracerTyp);
  // Nothing has been written to the record up to here, so a failed conversion leaves it as it was.
  if (!stored) return;
  record->cTracerHex = stored->tracerHex;
  record->cTracerTyp = stored->tracerType;
  // Each side gets a new array instead of a change to the old one, so other holders of the old
  // array keep their values. A missing side is skipped.
  if (record->oSideR) record->oSideR->aDrillhole = std::make_shared<Array>(stored->holesR);
  if (record->oSideL) record->oSideL->aDrillhole = std::make_shared<Array>(stored->holesL);
}

void runFormMod(ShapeOrderHost* host, QWidget* owner) {
  auto* dlg = new FormMod(owner);
  QPointer<FormMod> alive(dlg);
  dlg->oOrderDlg = host;
  dlg->create();
  // When the loop returns false and the window still exists, it is closed here. The window
  // destroys itself, and the QPointer turns null when that happens, so one that is already gone is
  // not touched.
  if (!ui::runModalLoop(dlg, ui::PubExit::Ends) && alive) dlg->CloseForm();
}

}  // namespace orv::windows::shape

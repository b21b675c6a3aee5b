/*
 * Shows both lens sides as a shape or as a horizontal or vertical section, with the result figures
 * of the ordered and the comparison lens in two columns. create() builds the drawings and the
 * button bar, so it must run before an order is loaded. LoadOrder then hands each drawing its
 * contour, and ShowResult fills the fields and prepares the section lists and the contour that
 * ChangeForm draws later. Order, contours and thicknesses are read from the owning oCalcDlg, while
 * cShowMode ties the chosen view to the pointer readout.
 */
#include "windows/calculation/CalcForm.h"

#include <cmath>

#include "catalogue/LensProduct.h"
#include "config/Edition.h"
#include "config/Settings.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/ScreenSpace.h"
#include "ui/Settings.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/drawing/Graphic.h"
#include "windows/calculation/CalcAnswer.h"
#include "windows/calculation/CalcEditions.h"
#include "windows/calculation/CalcFormGeo.h"

namespace orv::windows::calculation {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;
using shape::geometry::PolarShape;

namespace {

// The figures of one side and column, each of them emptied by a clear.
constexpr const char* kValueRows[] = {"oCTgeo",    "oCTopt",   "oETMin",  "oETMax", "oETTop",
                                      "oETBottom", "oETNasal", "oETTemp", "oBase",  "oWeight"};

// Gives null for a button that the bar's settings did not make, so callers test the result before
// using it.
ui::XG_DesignButton* bar(const std::string& name) { return ui::publicControl<ui::XG_DesignButton>(name); }
// The geometry panel exists only if both switch buttons do; create() and LoadOrder go by this same
// test.
bool geometryButtons() { return bar("oB_CalcForm06") && bar("oB_CalcForm07"); }

// Reference marks of the design details: some editions draw them their own way.
std::string markStyle() { return ownReferenceMarks(config::edition()) ? "HBR" : "NBR"; }

std::vector<std::vector<double>> holeRecords(const ArrayPtr& holes) {
  std::vector<std::vector<double>> out;
  if (!holes) return out;
  for (const Value& h : *holes) out.push_back(ui::drawing::numbersOf(h));
  return out;
}

bool nonEmptyArray(const Value& v) { return v.isArray() && v.array() && !v.array()->empty(); }

// Point n (from 1) of a shape array as {angle, radius}; nothing when missing.
std::optional<Array> shapePoint(const ArrayPtr& shape, size_t n) {
  // n is tested before n - 1 is used as an index, since an unsigned 0 would wrap around to a huge
  // one.
  if (!shape || n < 1 || n > shape->size() || !(*shape)[n - 1].isArray()) return std::nullopt;
  const Array& p = *(*shape)[n - 1].array();
  if (p.size() < 2 || !p[0].isNumber() || !p[1].isNumber()) return std::nullopt;
  return Array{p[0], p[1]};
}

// Each missing step, from the header to the side, the label and its value, gives an empty text, so
// callers need only one test for "not given". An eye other than 1 reads the left side.
std::string vcaLabel(const Value& vca, int eye, std::string_view label) {
  const auto header =
      vca.isObject() ? std::dynamic_pointer_cast<formats::vca::VCA_Header>(vca.object()) : nullptr;
  if (!header) return {};
  const auto& side = eye == 1 ? header->oSideR : header->oSideL;
  if (!side || !side->labels.has(label)) return {};
  const auto& v = side->labels[label];
  return v ? platform::allTrim(*v) : std::string();
}

// Positions count from the lower edge, so moving down means subtracting from y. An XG_DesignSLE is
// moved through its own position methods, any other widget through the ui functions.
void moveDown(QWidget* w, int dy) {
  if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(w)) {
    const ui::Pos p = sle->currentPos();
    sle->setPos({p.x, p.y - dy});
    return;
  }
  const ui::Pos p = ui::currentPos(w);
  ui::setPos(w, {p.x, p.y - dy});
}

}  // namespace

CalcForm::CalcForm(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size)
    : _CalcForm(parent, owner, pos, size) {
  ui::onClose(this, [this] { CloseForm(); });
  ui::onMotion(cShapeR, [this](QPoint at) { SetShapeCoordinates("R", at); });
  ui::onMotion(cShapeL, [this](QPoint at) { SetShapeCoordinates("L", at); });
  // The paint and motion handlers are set before create() has made the drawings, so they test for
  // them first.
  ui::onPaint(cShapeR, [this] {
    if (oGraR) oGraR->repaint();
  });
  ui::onPaint(cShapeL, [this] {
    if (oGraL) oGraL->repaint();
  });
  ui::onPaint(oDraw1, [this] {
    if (oPS1 && aSegment[0]) oPS1->drawSegment(aSegment[0]);
  });
  ui::onPaint(oDraw2, [this] {
    if (oPS2 && aSegment[1]) oPS2->drawSegment(aSegment[1]);
  });
  // The lists start empty, not null, because cutList dereferences them and takes an empty list as
  // the sign to build its points.
  for (ArrayPtr* a : {&aCutHoriR, &aCutHoriL, &aCutVertR, &aCutVertL}) *a = std::make_shared<Array>();
  lShowMinDM = config::lensSettings().logical("CALCULATION", "SHOWMINDM", true);
}

CalcForm::~CalcForm() = default;

// Null until create() has run; any eye other than 1 means the left.
ui::drawing::Graphic* CalcForm::graphic(int eye) const { return eye == 1 ? oGraR.get() : oGraL.get(); }

// nBGCol must be set before this call, as the page and the geometry panel take their background
// from it here.
CalcForm& CalcForm::create() {
  _CalcForm::create();
  auto shapeR = std::make_shared<ui::ScreenSpace>(cShapeR);
  auto shapeL = std::make_shared<ui::ScreenSpace>(cShapeL);
  oPS1 = std::make_shared<ui::ScreenSpace>(oDraw1);
  oPS2 = std::make_shared<ui::ScreenSpace>(oDraw2);

  ui::setBackground(this, nBGCol);
  ui::setBackground(cSelection, ui::shellColor("COLOR", "CONTROLBAR"));
  const long captionColour = ui::shellColorOr("COLOR", "BUTTONTEXT", ui::rgbColor(0, 0, 0));
  for (QWidget* w : {cPosition, cRadius, cAngle, cX, cY, cThickness, cThkOrg, cThkCmp})
    ui::setForeground(w, captionColour);
  ui::setBackground(cShapeR, ui::clr::Background);
  ui::setBackground(cShapeL, ui::clr::Background);

  const long original = ui::shellColor("COLOR", "SHAPE_ORIGINAL");
  const long compare = ui::shellColor("COLOR", "SHAPE_COMPARE");
  // Puts the control names together from row, side and digit, such as "oCTgeo" + "R" + "1". Digit
  // 1 is the ordered lens, 2 the comparison; each column has ten rows for two sides, so 20 fields.
  const auto column = [this](const char* digit) {
    std::vector<QWidget*> out;
    for (const char* side : {"R", "L"})
      for (const char* row : kValueRows) out.push_back(layout().control(std::string(row) + side + digit));
    return out;
  };
  const std::vector<QWidget*> column1 = column("1"), column2 = column("2");
  ui::setForeground(cLegend1, original);
  ui::setForeground(oThkOrg, original);
  for (QWidget* w : column1) ui::setForeground(w, original);
  // Records a filled circle as a segment and returns its id; the paint handlers replay the legend
  // sample by that id.
  const auto sample = [](ui::PresentationSpace& ps, long colour) {
    const int id = ps.openSegment();
    ps.setColor(colour);
    ps.circle({11, 11}, 6, ui::kOutlineFill);
    ps.closeSegment();
    return id;
  };
  aSegment[0] = sample(*oPS1, original);
  ui::setForeground(cLegend2, compare);
  ui::setForeground(oThkCmp, compare);
  for (QWidget* w : column2) ui::setForeground(w, compare);

  // In SINGLE mode the selection, the drawings, the legend and the figures all move down by 5, so
  // their layout relative to each other is kept.
  if (platform::allTrim(config::shellSettings().text("CONFIGURATION", "WINDOWMODE")) == "SINGLE") {
    std::vector<QWidget*> moved{cSelection, cShapeR, cShapeL, oLegend, cSpacer1};
    for (const char* side : {"R", "L"})
      for (const char* name :
           {"cCT",       "cCTgeo",    "oCTgeo1", "oCTgeo2",   "cCTopt",     "oCTopt1",    "oCTopt2",
            "cET",       "cETMin",    "oETMin1", "oETMin2",   "cETMax",     "oETMax1",    "oETMax2",
            "cETTop",    "oETTop1",   "oETTop2", "cETBottom", "oETBottom1", "oETBottom2", "cETNasal",
            "oETNasal1", "oETNasal2", "cETTemp", "oETTemp1",  "oETTemp2",   "cGeometry",  "cBase",
            "oBase1",    "oBase2",    "cWeight", "oWeight1",  "oWeight2"}) {
        // The digit of a value field follows the side letter.
        std::string n(name);
        // The side letter goes before a final 1 or 2: "oCTgeo1" becomes "oCTgeoR1", while "cCT"
        // becomes "cCTR".
        const char last = n.back();
        if (last == '1' || last == '2')
          n = n.substr(0, n.size() - 1) + side + last;
        else
          n += side;
        moved.push_back(layout().control(n));
      }
    for (QWidget* w : moved)
      if (w) moveDown(w, 5);
  }
  // The comparison fields are only hidden, not removed; showSide still fills them by name.
  if (config::lensSettings().logical("CALCULATION", "HIDECOMPARE", false)) {
    for (QWidget* w : column2)
      if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(w)) sle->hide();
    oDraw2->hide();
    cLegend2->hide();
  }
  aSegment[1] = sample(*oPS2, compare);

  for (QWidget* w :
       {cRight, cLeft, cPosition, cThickness, cCTR, cETR, cGeometryR, cCTL, cETL, cGeometryL, cLegend})
    ui::SETPUBFONT(w, "9.Arial Fett");

  const config::Settings shell = config::shellSettings();
  // Colours, side, size and centre are all set before the drawing's own create() is called. The
  // drawn size is 2 less than the area each way, but the centre is the middle of the full area.
  const auto makeGraphic = [&](std::shared_ptr<ui::ScreenSpace> space, QWidget* area, const char* side) {
    auto g = std::make_unique<ui::drawing::Graphic>();
    g->oPS = std::move(space);
    g->nColorFG = ui::shellColor("COLOR", "SHAPE");
    g->nColorBG = ui::shellColor("COLOR", "SHAPE_BACKGROUND");
    g->nColorDetail = ui::shellColor("COLOR", "SHAPE_GEOMETRY");
    g->nColorDrill = ui::shellColor("COLOR", "SHAPE_DRILLHOLE");
    g->nColorOriginal = original;
    g->nColorCompare = compare;
    g->cSide = side;
    g->lFill = true;
    const ui::Size size = ui::currentSize(area);
    g->aSize = {static_cast<double>(size.w - 2), static_cast<double>(size.h - 2)};
    g->aCenter = ui::PagePoint{size.w / 2.0, size.h / 2.0};
    g->create();
    return g;
  };
  oGraR = makeGraphic(shapeR, cShapeR, "R");
  oGraL = makeGraphic(shapeL, cShapeL, "L");

  // The readouts and figures are output only, so they are disabled for input.
  for (ui::XG_DesignSLE* f : {oRadius, oAngle, oX, oY, oThkOrg, oThkCmp}) f->disable();
  for (const std::vector<QWidget*>* c : {&column1, &column2})
    for (QWidget* w : *c)
      if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(w)) sle->disable();

  const ui::Size area = ui::currentSize(this);
  // The bar must exist before the lookups below, which find its buttons by name. It is 100 wide
  // and reaches one unit past the page at the right, top and bottom: on a page 900 wide it starts
  // at 801 and ends at 901.
  oControl = new ui::VQ_Controlbar(this, {area.w - 100 + 1, -1}, {100, area.h + 2}, "CALCFORM");
  // Only the buttons the bar's settings made.
  for (auto [name, mode] :
       {std::pair{"oB_CalcForm01", "SHAPE"}, {"oB_CalcForm02", "HORI"}, {"oB_CalcForm03", "VERT"}})
    if (ui::XG_DesignButton* b = bar(name)) b->setCodeBlock([this, m = std::string(mode)] { ChangeForm(m); });

  // The panel lies in a label of its own that starts hidden, so changeShowMode switches the whole
  // panel by showing or hiding that label.
  if (geometryButtons()) {
    oTabGeo = new QLabel(this);
    oTabGeo->setObjectName("oTabGeo");
    ui::place(oTabGeo, {166, 0}, {730, 280});
    ui::setBackground(oTabGeo, nBGCol);
    oTabGeo->hide();
    oGeoDlg = new CalcFormGeo(oTabGeo, nullptr, {0, 0}, {730, 280});
    oGeoDlg->create();
    ui::setBackground(oGeoDlg, nBGCol);
    oGeoDlg->show();
    bar("oB_CalcForm06")->setCodeBlock([this] { changeShowMode("T"); });
    bar("oB_CalcForm07")->setCodeBlock([this] { changeShowMode("G"); });
  }
  return *this;
}

// deleteLater() leaves the deletion to the event loop, so the page still exists while the close
// handler that called this is running.
void CalcForm::CloseForm() {
  hide();
  deleteLater();
}

// Mode "G" lays the geometry panel over the page; any other mode uncovers the page again. raise()
// is needed because the panel shares its place with other controls.
void CalcForm::changeShowMode(const std::string& mode) {
  if (cTabMode == mode) return;
  if (cTabMode == "G" && oTabGeo) oTabGeo->hide();
  if (mode == "G" && oTabGeo) {
    oTabGeo->show();
    oTabGeo->raise();
  }
  cTabMode = mode;
}

void CalcForm::LoadOrder(bool) {
  if (!oCalcDlg || !oCalcDlg->oOrderOrg || !oGraR || !oGraL) return;
  const order::Order_Header& o = *oCalcDlg->oOrderOrg;
  if (geometryButtons() && !o.lForm) {
    bar("oB_CalcForm06")->disable();
    bar("oB_CalcForm07")->disable();
  }
  oGraR->clear();
  oGraL->clear();
  const std::string style = markStyle();
  for (int eye = 1; eye <= 2; ++eye) {
    const order::Order_Side* side = eye == 1 ? o.oSideR.get() : o.oSideL.get();
    ui::drawing::Graphic& g = *graphic(eye);
    const char* letter = eye == 1 ? "R" : "L";
    // A side that is not ordered loses its contours, so nothing from an earlier order can be drawn
    // for it.
    if (!side || !side->lOrder) {
      g.aTrcR.clear();
      g.aTrcL.clear();
      continue;
    }
    // The contour must be set before it is drawn. It stays in the drawing, and drawShapeSide later
    // redraws it without setting it again.
    g.SetShape(Value(eye == 1 ? oCalcDlg->aTrcR : oCalcDlg->aTrcL), letter);
    g.DrawShape();
    Value detail = g.PrepareDetail(Value(oCalcDlg->oOrderOrg),
                                   Value(eye == 1 ? oCalcDlg->oProductR : oCalcDlg->oProductL), letter);
    const shape::records::Form_Side* fs =
        o.oForm ? (eye == 1 ? o.oForm->oSideR : o.oForm->oSideL).get() : nullptr;
    // The size test covers the highest index written, 23. Index 18 takes the side's nMinDM if
    // SHOWMINDM is on, and index 23 the style of the reference marks.
    if (nonEmptyArray(detail) && detail.array()->size() >= 24) {
      if (lShowMinDM && fs) (*detail.array())[18] = Value(fs->nMinDM);
      (*detail.array())[23] = Value(style);
    }
    g.DrawDetail(detail, "S", side->lCTO);
  }
  // The holes are drawn after the contour and the details, so they lie on top; they need a form
  // with lForm set and an ordered side.
  if (o.oForm && o.oForm->lForm) {
    for (int eye = 1; eye <= 2; ++eye) {
      const order::Order_Side* side = eye == 1 ? o.oSideR.get() : o.oSideL.get();
      const auto& fs = eye == 1 ? o.oForm->oSideR : o.oForm->oSideL;
      if (fs && fs->aDrillhole && !fs->aDrillhole->empty() && side && side->lOrder)
        graphic(eye)->DrawAllDrillHoles(holeRecords(fs->aDrillhole));
    }
  }
}

// "O" and "C" empty one column of figures each; "B" empties both and also drops what was derived
// from the order.
void CalcForm::clear(const std::string& lens) {
  const auto empty = [this](const char* digit) {
    for (const char* side : {"R", "L"})
      for (const char* row : kValueRows)
        if (auto* f = layout().get<ui::XG_DesignSLE>(std::string(row) + side + digit)) f->setData("");
  };
  if (lens == "O" || lens == "B") empty("1");
  if (lens == "C" || lens == "B") empty("2");
  if (lens != "B") return;
  // New lists make the next cutList take its points from the current contour; a list that is kept
  // would only get new heights at the old points.
  for (ArrayPtr* a : {&aCutHoriR, &aCutHoriL, &aCutVertR, &aCutVertL}) *a = std::make_shared<Array>();
  oThkOrg->setData("");
  oThkCmp->setData("");
  // The panel's figures belong to the order they were computed for.
  if (oGeoDlg) oGeoDlg->clearFields();
}

// Rebuilds one side in layers, each over the one before. Callers must have checked oCalcDlg, its
// order and the drawings, since none of them is tested here; a null side is allowed.
void CalcForm::drawShapeSide(int eye) {
  ui::drawing::Graphic& g = *graphic(eye);
  const order::Order_Header& o = *oCalcDlg->oOrderOrg;
  const order::Order_Side* side = eye == 1 ? o.oSideR.get() : o.oSideL.get();
  const shape::records::Form_Side* fs =
      o.oForm ? (eye == 1 ? o.oForm->oSideR : o.oForm->oSideL).get() : nullptr;
  const char* letter = eye == 1 ? "R" : "L";
  g.clear("B");
  g.DrawShape();
  Value detail = g.PrepareDetail(Value(oCalcDlg->oOrderOrg),
                                 Value(eye == 1 ? oCalcDlg->oProductR : oCalcDlg->oProductL), letter);
  if (nonEmptyArray(detail) && detail.array()->size() >= 24) {
    if (lShowMinDM && fs) (*detail.array())[18] = Value(fs->nMinDM);
    (*detail.array())[23] = Value(markStyle());
  }
  g.DrawDetail(detail, "S", side && side->lCTO);

  if (config::lensSettings().logical("CONFIGURATION", "SHOWEDGE", false)) {
    // The order's lens is drawn last so it lies over the comparison lens.
    const ArrayPtr& cmp = eye == 1 ? oCalcDlg->aEdgeThkCmpR : oCalcDlg->aEdgeThkCmpL;
    const long compare = ui::shellColor("COLOR", "SHAPE_COMPARE");
    if (cmp && !cmp->empty()) g.DrawEdge(letter, Value(cmp), compare);
    const ArrayPtr& org = eye == 1 ? oCalcDlg->aEdgeThkOrgR : oCalcDlg->aEdgeThkOrgL;
    const long original = ui::shellColor("COLOR", "SHAPE_ORIGINAL");
    if (org && !org->empty()) g.DrawEdge(letter, Value(org), original);
  }
  // The edge markers do not depend on SHOWEDGE; they are drawn whenever the list has entries.
  const ArrayPtr& markers = eye == 1 ? oCalcDlg->aEdgeMarkerR : oCalcDlg->aEdgeMarkerL;
  if (markers && !markers->empty()) g.DrawEdgeMarker(letter, Value(markers));
  if (o.oForm && o.oForm->lForm && fs && fs->aDrillhole && !fs->aDrillhole->empty())
    g.DrawAllDrillHoles(holeRecords(fs->aDrillhole));
  const PolarShape& lenti = eye == 1 ? aLentiR : aLentiL;
  // Empty until showSide has stored a contour for this eye, so before a result nothing is drawn
  // here.
  if (!lenti.empty()) {
    g.SetLentiContour(shape::geometry::shapeValue(lenti), letter);
    g.DrawLentiContour();
  }
}

void CalcForm::ChangeForm(const std::string& mode) {
  if (oCalcDlg && oCalcDlg->oOrderOrg && oGraR && oGraL) {
    if (mode == "SHAPE") {
      drawShapeSide(1);
      drawShapeSide(2);
    } else if (mode == "HORI" || mode == "VERT") {
      const bool hori = mode == "HORI";
      for (int eye = 1; eye <= 2; ++eye) {
        ui::drawing::Graphic& g = *graphic(eye);
        // Sections are drawn from the lists that CreateSectionalView fills, so before the first
        // result the lists are empty.
        g.clear("B");
        g.DrawCoorSys();
        g.DrawSection(mode,
                      Value(hori ? (eye == 1 ? aCutHoriR : aCutHoriL) : (eye == 1 ? aCutVertR : aCutVertL)));
      }
    }
  }
  // The mode is kept even if there was nothing to draw, because SetShapeCoordinates reads it to
  // lock one axis.
  cShowMode = mode;
}

// An unknown lens name, an empty record or a missing order changes nothing. Otherwise only ordered
// sides are filled, as showSide relies on the side being there.
void CalcForm::ShowResult(const ArrayPtr& record, const std::string& lens) {
  if ((lens != "ORG" && lens != "CMP") || !record || record->empty() || !oCalcDlg || !oCalcDlg->oOrderOrg)
    return;
  const order::Order_Header& o = *oCalcDlg->oOrderOrg;
  const Value status = element(*record, rec::Status);
  // A failed record's figures are unset: nothing of it is shown, and the
  // panel keeps no figure of the lens from before.
  if (!status.isNumber() || status.number() != 0) {
    if (oGeoDlg) oGeoDlg->clearFields(lens == "CMP" ? "2" : "1");
    return;
  }
  for (int eye = 1; eye <= 2; ++eye) {
    const order::Order_Side* side = eye == 1 ? o.oSideR.get() : o.oSideL.get();
    if (side && side->lOrder) showSide(*record, lens, eye);
  }
}

void CalcForm::showSide(const Array& r, const std::string& lens, int eye) {
  const bool cmp = lens == "CMP";
  const std::string s = eye == 1 ? "R" : "L";
  // The suffix picks the column: "R1" is the ordered right lens, "L2" the comparison lens on the
  // left.
  const std::string suffix = s + (cmp ? "2" : "1");
  const auto put = [this, &suffix](const char* row, const std::string& text) {
    if (auto* f = layout().get<ui::XG_DesignSLE>(row + suffix)) f->setData(text);
  };
  // A value that is unset or not a number leaves the field as it was, rather than showing a 0.
  const auto putNumber = [&](const char* row, const Value& v, int width, int decimals) {
    if (v.isNumber()) put(row, platform::numberToText(v.number(), width, decimals));
  };
  putNumber("oCTgeo", element(r, rec::CentreThk, eye), 4, 1);
  putNumber("oCTopt", element(r, rec::OpticalThk, eye), 4, 1);
  putNumber("oETMin", element(r, rec::MinEdge, eye), 4, 1);
  putNumber("oETMax", element(r, rec::MaxEdge, eye), 4, 1);

  // Top, bottom, 0 and 180 degrees: nasal is 0 on the right lens, 180 on the left.
  std::optional<double> at[4];  // 90, 270, 0, 180
  const ArrayPtr& shape = eye == 1 ? oCalcDlg->aTrcR : oCalcDlg->aTrcL;
  const Value grid = element(r, rec::Grid, eye);
  const Value list = element(r, rec::EdgeList, eye);
  const double angles[4] = {90, 270, 0, 180};
  // The height grid comes first: the thickness is taken at the contour point of each angle. The
  // contour has one point per degree from 0, so 90 degrees is point 91. The edge list is used only
  // if there is no grid.
  if (nonEmptyArray(grid)) {
    for (int i = 0; i < 4; ++i)
      if (const auto p = shapePoint(shape, static_cast<size_t>(angles[i]) + 1))
        at[i] = oCalcDlg->GetThickness(s, *p, lens);
  } else if (nonEmptyArray(list)) {
    const Array& values = *list.array();
    // The list is taken as evenly spread over 360 degrees. With 36 values each stands for 10
    // degrees, so 90, 270 and 180 degrees read values 10, 28 and 19.
    const double n = static_cast<double>(values.size());
    for (int i = 0; i < 4; ++i) {
      size_t index =
          angles[i] == 0 ? 1 : static_cast<size_t>(platform::roundHalfAway(angles[i] / (360 / n), 0)) + 1;
      // Rounding can pass the end of a short list, which is a full turn back to the first value:
      // with 2 values, 270 / 180 = 1.5 rounds to 2 and gives index 3.
      if (index > values.size()) index = 1;
      if (values[index - 1].isNumber()) at[i] = values[index - 1].number();
    }
  }
  const auto direction = [&](const char* row, const std::optional<double>& v) {
    if (v) put(row, platform::numberToText(*v, 4, 1));
  };
  direction("oETTop", at[0]);
  direction("oETBottom", at[1]);
  direction("oETNasal", eye == 1 ? at[2] : at[3]);
  direction("oETTemp", eye == 1 ? at[3] : at[2]);
  putNumber("oBase", element(r, rec::Base, eye), 5, 2);
  putNumber("oWeight", element(r, rec::Weight, eye), 5, 1);

  const order::Order_Header& o = *oCalcDlg->oOrderOrg;
  const order::Order_Side* side = eye == 1 ? o.oSideR.get() : o.oSideL.get();
  // The panel's figures need a shape; without one its fields are left alone.
  if (oGeoDlg && o.lForm) {
    const std::string geo = s + (cmp ? "2" : "1");
    if (side->oFormSide) {
      shape::records::Form_Side& fs = *side->oFormSide;
      // A blank must cover the need, so a part of a millimetre counts as a whole one.
      const auto blank = [](double need) { return platform::numberToText(std::ceil(need), 2, 0); };
      oGeoDlg->setField("oDiaBC" + geo, blank(fs.CalcMinDM("R", "FC")));
      oGeoDlg->setField("oDiaOC" + geo, blank(fs.CalcMinDM("R", "OC")));
      // Leaves nMinDM at the blank centre the product's centring gives: the drawn circle.
      fs.CalcMinDM("R", "BC");
    }
    const std::string crib =
        element(r, rec::CribForm, eye).isText() ? element(r, rec::CribForm, eye).text() : "";
    const double width =
        element(r, rec::CribSize, eye).isNumber() ? element(r, rec::CribSize, eye).number() : 0;
    const double height =
        element(r, rec::CribHeight, eye).isNumber() ? element(r, rec::CribHeight, eye).number() : 0;
    // A width of 70 shows as "R 70", and with a height of 65 in form "O" as "O 70/65". Any other
    // form leaves the field as it was.
    if (crib == "R")
      oGeoDlg->setField("oCrib" + geo, "R " + platform::numberToText(width, 2, 0));
    else if (crib == "O")
      oGeoDlg->setField("oCrib" + geo, "O " + platform::numberToText(width, 2, 0) + "/" +
                                           platform::numberToText(height, 2, 0));
    // These elements hold the answer's text, not numbers, so they are converted here; a missing
    // one counts as 0.
    const auto number = [&r, eye](int n) {
      const Value v = element(r, n, eye);
      return v.isText() ? platform::leadingNumber(platform::allTrim(v.text())) : 0.0;
    };
    // The inward value points the other way on the left eye: 2.5 is shown as 2.5 on the right and
    // -2.5 on the left.
    const double dx = number(rec::FcocIn) * (eye == 2 ? -1 : 1);
    oGeoDlg->setField("oDezX" + geo, platform::numberToText(dx, 5, 1));
    oGeoDlg->setField("oDezY" + geo, platform::numberToText(number(rec::FcocUp), 5, 1));
  }
  // Runs before the return below, so that the comparison lens gets its sections too.
  CreateSectionalView(lens, s);

  // The contour is taken from the ordered lens alone; a comparison result leaves the one shown
  // untouched.
  if (cmp) return;
  PolarShape& converted = eye == 1 ? lentiR_ : lentiL_;
  const Value text = element(r, rec::Lenti, eye);
  if (text.isText() && !text.text().empty()) {
    shape::tracer::VQ_TracerConvert converter;
    converter.SetTracerString(Value(text.text()), "TBL360");
    Array first, second;
    converter.Convert("ARR", "0", 360, first, second);
    // A text that gives no shape empties the kept contour, so the one from an earlier result is
    // not shown for it.
    converted = shape::geometry::shapeFrom(Value(std::make_shared<Array>(first))).value_or(PolarShape{});
  }
  // Moved from the contour as converted, so a result without a contour of
  // its own does not move the kept one again.
  PolarShape shown = converted;
  if (o.lForm && !shown.empty()) {
    double dx = 0, dy = 0;
    const Value& vca = oCalcDlg->oVCA;
    const auto n = [&vca, eye](std::string_view label) {
      return platform::leadingNumber(vcaLabel(vca, eye, label));
    };
    // The first pair of labels given decides the shift, and without either it is 0. FCOCIN 3 and
    // SBOCIN 1 give dx 2, so the contour moves by -2 on the right eye and by 2 on the left, where
    // dx changes sign.
    if (!vcaLabel(vca, eye, "FCOCIN").empty()) {
      dx = n("FCOCIN") - n("SBOCIN");
      dy = n("FCOCUP") - n("SBOCUP");
    } else if (!vcaLabel(vca, eye, "FCSGIN").empty()) {
      dx = n("FCSGIN") - n("SBSGIN");
      dy = n("FCSGUP") - n("SBSGUP");
    }
    if (eye == 2) dx = -dx;
    shape::geometry::DecenterShape(shown, -dx, -dy);
  }
  (eye == 1 ? aLentiR : aLentiL) = std::move(shown);
}

// Converts a pointer position to millimetres from the drawing's centre and returns them. The
// fields change only while the pointer is inside the contour; outside it they keep their last
// values.
std::optional<std::array<double, 2>> CalcForm::SetShapeCoordinates(const std::string& side, QPoint pos) {
  if (!oCalcDlg || !oCalcDlg->oOrderOrg) return std::nullopt;
  const order::Order_Header& o = *oCalcDlg->oOrderOrg;
  const order::Order_Side* s = side == "R" ? o.oSideR.get() : o.oSideL.get();
  if (!s || !s->lOrder || (side != "R" && side != "L")) return std::nullopt;
  const ui::drawing::Graphic* g = side == "R" ? oGraR.get() : oGraL.get();
  if (!g) return std::nullopt;
  const double scale = g->GetConv();
  // A drawing without a scale has no millimetres to show.
  if (!(scale > 0)) return std::nullopt;
  const ui::PagePoint c = g->centreOf("");
  double x = (pos.x() - c.x) / scale, y = (pos.y() - c.y) / scale;
  // A view the readout does not know is read as the shape view.
  if (cShowMode == "HORI") y = 0;
  if (cShowMode == "VERT") x = 0;
  double radius = 0, angle = 0;
  shape::geometry::TRANSFORMCOORDINATES(x, y, radius, angle, "K2P");
  angle = platform::roundHalfAway(angle, 0);
  // An angle of 359.6 rounds to 360, which is the direction of 0 and has to read the first contour
  // point.
  if (angle >= 360) angle -= 360;
  const auto point =
      shapePoint(side == "R" ? oCalcDlg->aTrcR : oCalcDlg->aTrcL, static_cast<size_t>(angle) + 1);
  if (!point || (*point)[1].number() < radius) return std::array<double, 2>{x, y};
  oRadius->setData(platform::numberToText(radius, 5, 1));
  oAngle->setData(platform::numberToText(angle, 3, 0));
  oX->setData(platform::numberToText(x, 5, 1));
  oY->setData(platform::numberToText(y, 5, 1));
  const Array at{Value(angle), Value(radius)};
  for (auto [lens, field] : {std::pair{"ORG", oThkOrg}, {"CMP", oThkCmp}}) {
    const double t = oCalcDlg->GetThickness(side, at, lens);
    // A thickness of 0 or less empties the field instead of being shown as a figure.
    field->setData(t > 0 ? platform::numberToText(t, 5, 1) : std::string());
  }
  return std::array<double, 2>{x, y};
}

// Each row is {angle, distance, ordered front, ordered back, comparison front, comparison back}.
// The lens that comes first builds the points and leaves the other lens's columns at 0; a later
// call only fills its own two columns, so both lenses are cut at the same points.
void CalcForm::cutList(ArrayPtr& list, const std::string& side, size_t a, size_t b, bool cmp) {
  const std::string lens = cmp ? "CMP" : "ORG";
  const size_t front = cmp ? 4 : 2;
  Array work;
  const auto surfaces = [&](double angle, double distance) {
    // GetThickness returns the heights through this list, so it is emptied before each call;
    // entries that are missing or not numbers count as 0.
    work.clear();
    oCalcDlg->GetThickness(side, {Value(angle), Value(distance)}, lens, &work);
    const auto at = [&work](size_t i) {
      return i < work.size() && work[i].isNumber() ? work[i].number() : 0.0;
    };
    return std::pair{at(2), at(3)};
  };
  if (!list->empty()) {
    for (Value& p : *list) {
      if (!p.isArray() || p.array()->size() < 6) continue;
      Array& row = *p.array();
      const auto [f, k] = surfaces(row[0].number(), row[1].number());
      row[front] = Value(f);
      row[front + 1] = Value(k);
    }
    return;
  }
  const ArrayPtr& shape = side == "R" ? oCalcDlg->aTrcR : oCalcDlg->aTrcL;
  const auto first = shapePoint(shape, a), second = shapePoint(shape, b);
  // Without both contour points the list stays empty, and a later call tries again.
  if (!first || !second) return;
  const auto append = [&](double angle, double distance) {
    const auto [f, k] = surfaces(angle, distance);
    Array row(6, Value(0.0));
    row[0] = Value(angle);
    row[1] = Value(distance);
    row[front] = Value(f);
    row[front + 1] = Value(k);
    list->push_back(Value(std::make_shared<Array>(std::move(row))));
  };
  const double alpha = (*first)[0].number(), r = (*first)[1].number();
  const double beta = (*second)[0].number(), limit = std::floor((*second)[1].number() / 2.5) * 2.5;
  // Runs from one edge through the centre to the other in steps of 2.5, with the exact edge at
  // both ends. Radii of 31 and 28 give 31, 30, 27.5 and so on down to 0, then 2.5 up to 27.5, and
  // last 28. The second loop starts at 2.5 because the centre is already in the list.
  append(alpha, r);
  for (double d = std::floor(r / 2.5) * 2.5; d >= 0; d -= 2.5) append(alpha, d);
  for (double d = 2.5; d <= limit; d += 2.5) append(beta, d);
  append(beta, (*second)[1].number());
}

void CalcForm::CreateSectionalView(const std::string& lens, const std::string& side) {
  if (!oCalcDlg) return;
  const bool cmp = lens == "CMP";
  // An empty side means both. "B" is contained in "BR" and in "BL", while "R" and "L" are found
  // only in their own.
  const std::string s = side.empty() ? "B" : side;
  const bool right = platform::containsText("BR", s, platform::EmptyNeedle::Contained),
             left = platform::containsText("BL", s, platform::EmptyNeedle::Contained);
  // Points 1 and 181 are 0 and 180 degrees, the horizontal cut; 91 and 271 are 90 and 270 degrees,
  // the vertical one.
  if (right) cutList(aCutHoriR, "R", 1, 181, cmp);
  if (left) cutList(aCutHoriL, "L", 1, 181, cmp);
  if (right) cutList(aCutVertR, "R", 91, 271, cmp);
  if (left) cutList(aCutVertL, "L", 91, 271, cmp);
}

}  // namespace orv::windows::calculation

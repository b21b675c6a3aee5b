// The values the page derives from the shape: default fitting heights,
// PD and height or the decentration, safety margins, the minimum blank
// diameter the lens page checks, box and circumference texts.
#include <QPalette>
#include <memory>
#include <string>

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "windows/shape/Form.h"
#include "windows/shape/ShapeEditions.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {
namespace {

using orv::shape::records::Form_Side;

// The index counts from zero. Anything that is no list, or a list too short, reads as 0, so a
// failed calculation and a missing entry look alike, and most callers below take 0 as having
// nothing to show.
double element(const platform::Value& list, size_t index) {
  if (!list.isArray() || list.array()->size() <= index) return 0;
  return (*list.array())[index].number();
}

// The height is the second entry of aBox. A side without a box gives 0, on which FillObjects
// leaves its height alone.
double boxHeight(const Form_Side& side) {
  return side.aBox && side.aBox->size() > 1 ? (*side.aBox)[1].number() : 0;
}

std::string shown(double value, int width, int decimals) {
  return platform::numberToText(value, width, decimals);
}

// A diameter the lens is not made in shows dark red and bold.
void markDiameter(ui::XG_DesignSLE* field, bool available) {
  QPalette palette = field->palette();
  // Only the Disabled colour group is changed, so the colour shows while the field is disabled;
  // the colours of the other states stay as they were.
  palette.setColor(QPalette::Disabled, QPalette::Text,
                   ui::toQColor(available ? ui::clr::Blue : ui::clr::DarkRed));
  field->setPalette(palette);
  if (pub().nPubCodePage > 0)
    field->setFont(ui::pubFont(available ? ui::PubFont::Arial8 : ui::PubFont::Arial8Fett));
  else
    field->setFont(ui::fontFromCompoundName(available ? "8.Arial" : "8.Arial Fett"));
}

// One eye's values for the power margin. The zeros stand when there is neither a lens page nor an
// order side to read.
struct Refraction {
  double sphere = 0, cylinder = 0, axis = 0;
  bool cto = false;
};

}  // namespace

// The order of the steps matters: the default heights come first, then the centration, then the
// diameters. It returns without touching a field when the record or one of its sides is missing.
void Form::FillObjects() {
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  if (!record || !record->oSideR || !record->oSideL) return;
  const config::Settings lens = config::lensSettings();
  const config::Edition edition = config::edition(lens);
  const double offset = lens.decimal("SHAPE", "SEGHTOFFSET", 0.0);
  const bool setHeight = lens.logical("SHAPE", "SETHEIGHT", false);
  const bool forced = lens.logical("SHAPE", "SETHEIGHTFORCED", false);
  const double marginCto = lens.decimal("SHAPE", "SAFETY_MARGIN_CTO", 0);
  const double marginStd = lens.decimal("SHAPE", "SAFETY_MARGIN_STD", 0);
  const bool ovalAllowed = ovalShapesAllowed(edition) || lens.logical("SHAPE", "SHOWOVAL", false);

  // Index 0 is the right eye and 1 the left in all the paired arrays of this method.
  Form_Side* sides[2] = {record->oSideR.get(), record->oSideL.get()};
  const catalogue::LensProduct* products[2] = {oOrderDlg->lensProduct(true).get(),
                                               oOrderDlg->lensProduct(false).get()};
  ui::XG_DesignSLE* heights[2] = {oHeightR, oHeightL};

  // With "uv" centring the height comes from CalcPDHeight further down, so no default is set here.
  if (cCentering != "uv") {
    for (int i = 0; i < 2; ++i) {
      Form_Side& side = *sides[i];
      // A default is set only while both heights are 0, that is, nothing is entered yet.
      // SETHEIGHTFORCED lifts this, and an entered height is then overwritten on each call.
      if (!((side.nHeight == 0 && side.nSegDHT == 0) || forced)) continue;
      const double box = boxHeight(side);
      if (box == 0) continue;
      const catalogue::LensProduct* p = products[i];
      const bool single = p && p->cGroup == "0";
      bool changed = false;
      // For a box height of 40 and an offset of 2 this gives 22. The edition branch below halves
      // the box without the offset and gives 20.
      if (setHeight || (single && p->cAsphere == "0")) {
        side.nHeight = box / 2 + offset;
        changed = true;
      } else if (halvesSingleVisionBox(edition) && single) {
        side.nHeight = box / 2;
        changed = true;
      }
      if (!changed) continue;
      // This has to follow the new nHeight, and the field below then shows nSegDHT in place of
      // nHeight.
      if (lSegDHT) side.CalcSegDHT();
      heights[i]->setData(shown(lSegDHT ? side.nSegDHT : side.nHeight, 5, 1));
    }
  }

  // The default heights above need just a box height; everything from here on needs a shape.
  if (!record->lForm) return;

  if (cCentering == "uv") {
    ui::XG_DesignSLE* pds[2] = {oPDR, oPDL};
    for (int i = 0; i < 2; ++i) {
      // The list holds the PD first and the height second. It is calculated before the next lines
      // read nSegDHT.
      const platform::Value pdHeight = sides[i]->CalcPDHeight();
      pds[i]->setData(shown(element(pdHeight, 0), 5, 1));
      heights[i]->setData(shown(lSegDHT ? sides[i]->nSegDHT : element(pdHeight, 1), 5, 1));
    }
  } else {
    // One of the two heights leads. With lSegDHT the plain height is zeroed, otherwise nSegDHT is
    // worked out anew. Both sides are settled before CalcDecentration is called.
    for (Form_Side* side : sides) {
      if (lSegDHT)
        side->nHeight = 0;
      else
        side->CalcSegDHT();
    }
    ui::XG_DesignSLE* decentration[2][2] = {{oDecXR, oDecYR}, {oDecXL, oDecYL}};
    for (int i = 0; i < 2; ++i) {
      const platform::Value dec = sides[i]->CalcDecentration();
      decentration[i][0]->setData(shown(element(dec, 0), 5, 1));
      decentration[i][1]->setData(shown(element(dec, 1), 5, 1));
    }
  }

  // 5, 6
  QWidget* lensPage = oOrderDlg->shapeLensPage();
  const auto& order = oOrderDlg->orderTree();
  // A field the page does not have counts as 0. This is called only when there is a lens page,
  // while ticked below checks for the page itself.
  const auto fieldNumber = [lensPage](const char* name) {
    auto* field = ui::findControl<ui::XG_DesignSLE>(lensPage, name);
    return field ? enteredNumber(field->getData()) : 0.0;
  };
  const auto ticked = [lensPage](const char* name) {
    auto* box = lensPage ? ui::findControl<ui::XG_DesignCheckBox>(lensPage, name) : nullptr;
    return box && box->getData();
  };
  Refraction refraction[2];
  for (int i = 0; i < 2; ++i) {
    const bool right = i == 0;
    // What stands on the lens page wins over the order's values, which are read only when there is
    // no such page.
    if (lensPage) {
      refraction[i] = {fieldNumber(right ? "SphereR" : "SphereL"),
                       fieldNumber(right ? "CylinderR" : "CylinderL"), fieldNumber(right ? "AxisR" : "AxisL"),
                       ticked(right ? "lCTOR" : "lCTOL")};
    } else if (order && (right ? order->oSideR : order->oSideL)) {
      const auto& s = right ? *order->oSideR : *order->oSideL;
      refraction[i] = {s.nSphere, s.nCylinder, platform::leadingNumber(s.cAxis), s.lCTO};
    }
  }
  const auto powerMargin = [&](int i) {
    const Refraction& r = refraction[i];
    sides[i]->setSafetyMarginPow(r.sphere, r.cylinder, r.axis, r.cto, products[i] && products[i]->lStock);
  };
  ui::XG_DesignSLE* diameters[2] = {oDiaR, oDiaL};
  for (int i = 0; i < 2; ++i) {
    const bool right = i == 0;
    // The header has one margin for both eyes, so it is set just before each eye's diameter is
    // calculated. With a CTO lens on the right and a standard one on the left, the right diameter
    // uses marginCto and the left marginStd, which is also what stays in the record afterwards.
    record->setSafetyMargin(refraction[i].cto ? marginCto : marginStd);
    // The header's margin reached both sides: set both power margins again.
    if (!right) powerMargin(0);
    powerMargin(i);
    // A ticked box alone is not enough: the edition or the SHOWOVAL setting must allow oval lenses
    // too.
    const bool oval = lensPage && ticked(right ? "lEllipticR" : "lEllipticL") && ovalAllowed;
    const double diameter =
        oval ? sides[i]->CalcMinDM("O", "BC", false) : sides[i]->CalcMinDM("R", "BC", refraction[i].cto);
    // Without a usable diameter the field keeps its text and its colour.
    if (diameter <= 0) continue;
    diameters[i]->setData(shown(diameter, 5, 1));
    if (lensPage) markDiameter(diameters[i], oOrderDlg->lensMinDM(right ? "R" : "L", diameter));
  }

  // 7, 8
  ui::XG_DesignSLE* boxes[2] = {oBoxR, oBoxL};
  ui::XG_DesignSLE* circumferences[2] = {oCircR, oCircL};
  for (int i = 0; i < 2; ++i) {
    const platform::Value box = sides[i]->getBoxing();
    const double w = element(box, 0), h = element(box, 1);
    // Both measures must be known, or the old text stays. A box of 52.5 by 38 shows as "52.5 /
    // 38.0".
    if (w != 0 && h != 0) boxes[i]->setData(shown(w, 4, 1) + " / " + shown(h, 4, 1));
    const double circumference = sides[i]->getCircumference();
    if (circumference != 0) circumferences[i]->setData(shown(circumference, 6, 2));
  }

  // 9: only a catalogue frame brings its drilling thickness.
  const std::string thickness = oMinThk->getData();
  if (lLoadFrame && !platform::allTrim(thickness).empty()) {
    const double depth = enteredNumber(thickness);
    for (Form_Side* side : {sides[1], sides[0]}) {
      if (!side->aDrillhole || side->aDrillhole->empty()) continue;
      // The header takes the thickness only when at least one side has drill holes.
      record->nDrMinThk = depth;
      // The thickness goes into the seventh entry of each hole, in place, so whoever shares these
      // arrays sees the change. Shorter entries are left as they are.
      for (platform::Value& hole : *side->aDrillhole)
        if (hole.isArray() && hole.array()->size() > 6) (*hole.array())[6] = platform::Value(depth);
    }
  }

  ShowShape("D");
  // The areas' paint handlers replay the retained outline over the new
  // background.
  ui::post(cShapeR, ui::ev::Paint);
  // Both paint events are posted, not sent, so they are handled after this method has returned to
  // the event loop.
  ui::post(cShapeL, ui::ev::Paint);
}

}  // namespace orv::windows::shape

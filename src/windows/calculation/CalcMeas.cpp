/*
 * Fills the inspection-values page from the window's order and from the records of a calculation.
 * LoadOrder writes the order block and marks the boxes, ShowResult writes one lens block per
 * record, and the clear methods empty them again. Fields are found by a name put together from a
 * row, a side letter and, in the lens blocks, a digit, so this code and the control table depend
 * on the same names. A value that does not meet its condition is not written, so an earlier
 * order's values stay until ClearOrder.
 */
#include "windows/calculation/CalcMeas.h"

#include "catalogue/LensProduct.h"
#include "optics/Primitives.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "windows/calculation/CalcAnswer.h"
#include "windows/calculation/CalcPages.h"

namespace orv::windows::calculation {

using platform::Value;

namespace {

// Beginnings of field names: "oSph" becomes "oSphR" in the order block and "oSphR1" in the first
// lens block. The lens blocks have no fields for the last two rows, hence the shorter list below.
constexpr const char* kOrderRows[] = {"oSph", "oCyl", "oAxis", "oAdd", "oPrs", "oBas", "oPD", "oHeight"};
constexpr const char* kLensRows[] = {"oSph", "oCyl", "oAxis", "oAdd", "oPrs", "oBas"};

std::string trimmed(double v, int width, int decimals) {
  return platform::allTrim(platform::numberToText(v, width, decimals));
}
// "+" before a value that is not below the limit.
std::string signedText(double v, bool plusAtZero) {
  // With plusAtZero a zero gets the sign as well: 1.25 gives "+1.25" either way, 0 gives "+0.00"
  // or "0.00". A negative value brings its own minus.
  return (v > 0 || (plusAtZero && v == 0) ? "+" : "") + trimmed(v, 6, 2);
}
// Rounds to a whole number first, half away from zero, so 7.5 is written as 8.
std::string axisText(double v) { return platform::numberToTextZero(platform::roundHalfAway(v, 0), 3); }

// A group member is marked whatever it is told; as a single option it takes the value.
void unmark(ui::XG_DesignRadioBox* box) {
  // The box is a single option just for this one call; the old setting is put back so that it
  // stays in its group.
  const bool single = box->lSingle;
  box->lSingle = true;
  box->setData(false);
  box->lSingle = single;
}

}  // namespace

CalcMeas::CalcMeas(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size)
    : _CALCMEAS(parent, owner, pos, size) {
  ui::onClose(this, [this] { CloseForm(); });
}

CalcMeas& CalcMeas::create() {
  _CALCMEAS::create();
  // These are the first boxes of the four radio groups in the control table. As group members they
  // are marked by setData, which is why unmark has to switch lSingle for a moment.
  for (ui::XG_DesignRadioBox* first : {lPlastic1, lPlastic2, lSingle1, lSingle2}) first->lSingle = false;
  ui::setBackground(this, nBGCol);
  const long panel = ui::shellColor("COLOR", "CONTROLBAR");
  ui::setBackground(cSelection1, panel);
  ui::setBackground(cSelection2, panel);
  for (QWidget* w :
       {static_cast<QWidget*>(cSelection1), static_cast<QWidget*>(cSelection2),
        static_cast<QWidget*>(cRefraction), static_cast<QWidget*>(cRefraction1),
        static_cast<QWidget*>(cRefraction2), static_cast<QWidget*>(cPrismHead),
        static_cast<QWidget*>(cPrismHead1), static_cast<QWidget*>(cPrismHead2),
        static_cast<QWidget*>(cCentering), static_cast<QWidget*>(cLens1), static_cast<QWidget*>(cLens2)})
    ui::SETPUBFONT(w, "9.Arial Fett");
  // Entry fields and check boxes are disabled here; the radio boxes follow at the end of
  // LoadOrder.
  for (const auto& made : layout().controls()) {
    if (auto* f = qobject_cast<ui::XG_DesignSLE*>(made.control)) f->disable();
    if (auto* b = qobject_cast<ui::XG_DesignCheckBox*>(made.control)) b->disable();
  }
  // The bar overlaps the page by one pixel at the top, right and bottom: on 897 by 698 it starts
  // at 798, -1 and measures 100 by 700.
  const ui::Size area = ui::currentSize(this);
  oControl = new ui::VQ_Controlbar(this, {area.w - 99, -1}, {100, area.h + 2}, "CALCMEAS");
  return *this;
}

void CalcMeas::CloseForm() {
  // deleteLater leaves the object alive until control is back in the event loop, so the close
  // handler that calls this can still finish.
  hide();
  deleteLater();
}

void CalcMeas::LoadOrder(bool) {
  if (!oCalcDlg || !oCalcDlg->oOrderOrg) return;
  const order::Order_Header& o = *oCalcDlg->oOrderOrg;
  // The callers use the result without a null test, so each row and side named below must have its
  // field in the control table.
  const auto fieldOf = [this](const char* row, const std::string& suffix) {
    return layout().get<ui::XG_DesignSLE>(row + suffix);
  };
  for (int eye = 1; eye <= 2; ++eye) {
    const order::Order_Side* s = eye == 1 ? o.oSideR.get() : o.oSideL.get();
    const catalogue::LensProduct* p = (eye == 1 ? oCalcDlg->oProductR : oCalcDlg->oProductL).get();
    // A side that is not ordered keeps its fields and its check boxes as they are.
    if (!s || !s->lOrder) continue;
    const std::string side = eye == 1 ? "R" : "L";
    for (const char* block : {"", "1", "2"})
      if (auto* b = layout().get<ui::XG_DesignCheckBox>(std::string(eye == 1 ? "lRight" : "lLeft") + block))
        b->setData(true);
    fieldOf("oSph", side)->setData(signedText(s->nSphere, true));
    // An axis means nothing without a cylinder, so both fields are written together or not at all.
    if (s->nCylinder != 0) {
      fieldOf("oCyl", side)->setData(signedText(s->nCylinder, true));
      fieldOf("oAxis", side)->setData(axisText(platform::leadingNumber(platform::allTrim(s->cAxis))));
    }
    if (s->nAddition > 0) fieldOf("oAdd", side)->setData(trimmed(s->nAddition, 5, 2));
    double amount = 0, base = 0;
    // The two prisms of a side are combined into one amount and one base. When they cancel out,
    // the amount is 0 and neither field is written.
    optics::CALCCOMBPRISM(s->nPrism1, platform::leadingNumber(platform::allTrim(s->cBase1)), s->nPrism2,
                          platform::leadingNumber(platform::allTrim(s->cBase2)), &amount, &base);
    if (amount > 0) {
      fieldOf("oPrs", side)->setData(trimmed(amount, 5, 2));
      fieldOf("oBas", side)->setData(trimmed(base, 3, 0));
    }
    if (s->nPD > 0) fieldOf("oPD", side)->setData(platform::numberToText(s->nPD, 5, 1));
    if (s->nDH > 0) fieldOf("oHeight", side)->setData(platform::numberToText(s->nDH, 5, 1));
    // Material and lens group come from the product; without one the refraction above is still
    // shown.
    if (!p) continue;
    if (p->cMaterial == "1") {
      lGlass1->setData(true);
      lGlass2->setData(true);
    } else if (p->cMaterial == "2") {
      // Both panels take the order's material, the one beside the comparison lens too.
      lPlastic1->setData(true);
      lPlastic2->setData(true);
    } else if (p->cMaterial == "3") {
      lPolycarb1->setData(true);
      lPolycarb2->setData(true);
    }
    tickLensGroup(p->cGroup, {lSingle1, lSingle2}, {lMulti1, lMulti2}, {lProgressiv1, lProgressiv2},
                  {lOffice1, lOffice2});
    // Text 139 stays as the caption until ClearOrder sets text 3 again, the one the control table
    // starts with.
    if (p->lDegressiv) ui::setCaption(cAddition, ui::langText(139));
  }
  if (o.oForm && o.oForm->lForm) oDbl->setData(platform::numberToText(o.oForm->nDbl, 5, 1));
  for (ui::XG_DesignRadioBox* b : {lPlastic1, lGlass1, lPolycarb1, lSingle1, lMulti1, lProgressiv1, lOffice1,
                                   lPlastic2, lGlass2, lPolycarb2, lSingle2, lMulti2, lProgressiv2, lOffice2})
    b->disable();
}

void CalcMeas::ShowResult(const platform::ArrayPtr& record, const std::string& lens) {
  if ((lens != "ORG" && lens != "CMP") || !record || record->empty()) return;
  const char* digit = lens == "ORG" ? "1" : "2";
  // The status is checked before anything is written, since only a record of status 0 has values
  // to show.
  const Value status = element(*record, rec::Status);
  // A failed record's elements are unset: its block shows nothing.
  if (!status.isNumber() || status.number() != 0) {
    clearBlock(digit);
    return;
  }
  for (int eye = 1; eye <= 2; ++eye) {
    const std::string suffix = std::string(eye == 1 ? "R" : "L") + digit;
    const auto put = [this, &suffix](const char* row, const std::string& text) {
      if (auto* f = layout().get<ui::XG_DesignSLE>(row + suffix)) f->setData(text);
    };
    // An element that is no number comes back empty, so a missing value is kept apart from a zero:
    // a sphere of 0 is shown, a missing one is not.
    const auto v = [&record, eye](int n) -> std::optional<double> {
      const Value e = element(*record, n, eye);
      return e.isNumber() ? std::optional<double>(e.number()) : std::nullopt;
    };
    if (const auto sph = v(rec::InsSph)) put("oSph", signedText(*sph, false));
    // In the form the answer gives it, plus or minus, so the focimeter's reading matches.
    if (v(rec::InsCyl).value_or(0) != 0) {
      put("oCyl", platform::numberToText(*v(rec::InsCyl), 5, 2));
      put("oAxis", axisText(v(rec::InsAx).value_or(0)));
    }
    if (v(rec::InsAdd).value_or(0) > 0) put("oAdd", platform::numberToText(*v(rec::InsAdd), 4, 2));
    if (v(rec::InsPrism).value_or(0) > 0) {
      put("oPrs", platform::numberToText(*v(rec::InsPrism), 5, 2));
      put("oBas", axisText(v(rec::InsBase).value_or(0)));
    }
  }
}

void CalcMeas::clearBlock(const char* digit) {
  for (const char* side : {"R", "L"})
    for (const char* row : kLensRows)
      if (auto* f = layout().get<ui::XG_DesignSLE>(std::string(row) + side + digit)) f->setData("");
}

void CalcMeas::ClearResult() {
  clearBlock("1");
  clearBlock("2");
}

void CalcMeas::clear(const std::string& lens) {
  // "B" meets both conditions, "O" and "C" one each; other text clears nothing.
  if (lens == "O" || lens == "B") clearBlock("1");
  if (lens == "C" || lens == "B") clearBlock("2");
}

void CalcMeas::ClearOrder() {
  for (const char* side : {"R", "L"})
    for (const char* row : kOrderRows)
      if (auto* f = layout().get<ui::XG_DesignSLE>(std::string(row) + side)) f->setData("");
  oDbl->setData("");
  for (ui::XG_DesignCheckBox* b : {lRight, lLeft, lRight1, lLeft1, lRight2, lLeft2}) b->setData(false);
  // A plain setData(false) would mark a box of a group, so each one goes through unmark.
  for (ui::XG_DesignRadioBox* b : {lPlastic1, lGlass1, lPolycarb1, lSingle1, lMulti1, lProgressiv1, lOffice1,
                                   lPlastic2, lGlass2, lPolycarb2, lSingle2, lMulti2, lProgressiv2, lOffice2})
    unmark(b);
  ui::setCaption(cAddition, ui::langText(3));
}

// Only the parent is used. The page stays hidden, and the other arguments are there so that it can
// be built like CalcMeas.
CalcProd::CalcProd(QWidget* parent, QWidget*, ui::Pos, ui::Size) : QWidget(parent) {
  setObjectName("CalcProd");
  hide();
}

void CalcProd::CloseForm() {
  hide();
  deleteLater();
}

}  // namespace orv::windows::calculation

// The QOD family page: what its set-up adds to the action table, and its
// load and save.
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "config/Settings.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "ui/Controls.h"
#include "ui/Geometry.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/IndividualActions.h"
#include "windows/individual/IndividualFamilies.h"
#include "windows/individual/layouts/PageRows.h"

namespace orv::windows::individual {

using ::orv::individual::Individual_Side;
using namespace family;

namespace {

ui::XG_DesignRadioButton* radio(const Individual& w, std::string_view name) {
  return qobject_cast<ui::XG_DesignRadioButton*>(w.control(name));
}
// A missing control, or one of another class, counts as not selected, so saveQOD can ask for
// buttons that the current layout may lack.
bool selected(const Individual& w, std::string_view name) {
  auto* r = radio(w, name);
  return r && r->getData();
}
void select(const Individual& w, std::string_view name) {
  if (auto* r = radio(w, name)) r->setData(true);
}
bool ticked(const Individual& w, std::string_view name) {
  auto* b = qobject_cast<ui::XG_DesignCheckBox*>(w.control(name));
  return b && b->getData();
}
void hide(Individual& w, std::initializer_list<std::string_view> names) {
  applyAction(w, {ActionKind::Hide, std::vector<std::string_view>(names), {}, {}});
}
// Empty text yields the null character, which matches no code letter, so the callers' comparisons
// fall through to their default.
char first(const std::string& text) { return text.empty() ? '\0' : text.front(); }

constexpr std::string_view kHeightTypes = "QO1 QO2 QO3 QO4 QO5 QO6 QO7 QO8 ZU0";

}  // namespace

// Completes the page by type in independent steps: field lengths and formats, the progression
// lengths, and the base-curve list. For QO5 it then settles by product type which controls remain
// usable. The choices agree with loadQOD, which skips the values of groups locked here.
void finishQodPage(Individual& w) {
  const std::string& t = w.cIndType;
  if (typeIs(t, "QO4") || typeIs(t, "QO5"))
    if (auto* initial = field(w, "Initial")) initial->bufferLength(5);
  if (occursIn(t, "QOD DO5 ZU0 QOS QOT DU0 ZU1 VU0 RU1 ZIZ VOD")) {
    // The lengths on offer come from the type's settings. loadQOD selects one of them by key and
    // saveQOD reads the key back as a number.
    w.aProgLen = config::individualSettings().list(t, "PROGRESSIONLENGTH");
    fillList(list(w, "CBProgLength"), w.aProgLen, w.aProgLen);
  }
  if (typeIs(t, "QO3") || typeIs(t, "QO5"))
    if (auto* distance = field(w, "ObjectDist")) distance->numberTemplate = rows::trimmed(5, 1);

  if (typeIs(t, "ZA6") || typeIs(t, "ZO8")) {
    // The base-curve list takes the face-form row's former place.
    if (auto* base = list(w, "CBBaseCurve")) {
      ui::setSize(base, {60, 140});
      ui::setPos(base, {204, 194});
      base->show();
    }
    if (QWidget* label = w.control("cBasiskurve")) {
      ui::setPos(label, {32, 314});
      label->show();
    }
    w.setBaseCurve(true);
  }

  if (!typeIs(t, "QO5")) return;
  // No product (a stored order from the list) counts as another type.
  const std::string type5 = productType5(w);
  const auto is = [&type5](const char* code) { return platform::equalsExact(type5, code); };
  // The fictive boxes belong to product type P alone, and P in turn gives up MID. For S the blocks
  // add up: the boxes go here, then MID goes and the curve buttons are locked further down.
  if (!is("P")) {
    disable(w, {"CHBFictR", "CHBFictL"});
    hide(w, {"CHBFictR", "CHBFictL"});
    if (is("S")) hide(w, {"cScheinglas"});
  } else {
    disable(w, {"MID"});
    hide(w, {"MID"});
  }
  if (is("S")) {
    disable(w, {"RBFlat", "RBSteep", "RBStandard", "MID"});
    hide(w, {"MID"});
  }
  // Type O reuses the cScheinglas label as the caption of MID, which is why that label is hidden
  // above for S only.
  if (is("O")) {
    if (QWidget* unit = w.control("cmm4")) {
      ui::setCaption(unit, "cm");
      ui::SHIFTFIELD(unit, {0, -72});
      unit->show();
    }
    ui::setCaption(w.control("cScheinglas"), "M.I.D.");
    disable(w, {"RBNear", "RBIntermediate", "RBBalanced"});
    if (auto* mid = field(w, "MID"); mid && w.aEntry) {
      // The chain is copied, extended and set again as a whole, with MID as its last field.
      // Without an existing chain MID is not added to one.
      std::vector<ui::XG_DesignSLE*> fields = *w.aEntry;
      fields.push_back(mid);
      setEntryChain(w, std::move(fields));
    }
  }
}

// Fills the page from three sources: the sides' stored values, the texts of the lens page for PD
// and heights, and the frame's tilt. In the stored numbers zero means not given, so such a field
// is left as it is. Later steps may overwrite earlier ones, so their order matters.
void loadQOD(Individual& w, const Individual::Frame& f) {
  const std::string& t = w.cIndType;
  const Individual_Side* s = f.current;
  const Individual_Side* r = w.oIndividual->oSideR.get();
  const Individual_Side* l = w.oIndividual->oSideL.get();
  // The vertex distance is read from each eye's own record and only for an ordered side, while the
  // shared fields below come from the current side.
  if (l && l->nCVD != 0 && f.left) w.setFieldText("HSAKL", num(l->nCVD, 5, 1));
  if (r && r->nCVD != 0 && f.right) w.setFieldText("HSAKR", num(r->nCVD, 5, 1));
  if (s) {
    if (s->nPanto != 0) w.setFieldText("Panto", num(s->nPanto, 5, 1));
    if (s->nObjectDist != 0)
      w.setFieldText("ObjectDist",
                     occursIn(t, "QOD DO5 ZU0") ? num(s->nObjectDist, 2, 0) : num(s->nObjectDist, 5, 1));
    if (s->nFaceForm != 0) w.setFieldText("FaceForm", num(s->nFaceForm, 5, 1));
    if (auto* p = list(w, "CBProgLength"); p && s->nProgLen != 0)
      p->setKey(platform::Value(num(s->nProgLen, 2, 0)));
    // The fit needs both its flag and a number other than zero; saveQOD derives the flag from the
    // field's text.
    if (s->lFrameFit && s->nFrameFit != 0) w.setFieldText("FrameFit", num(s->nFrameFit, 3, 1));
    if (!s->cInitial.empty()) w.setFieldText("Initial", platform::allTrim(s->cInitial));
  }
  w.setFieldText("PDR", w.lensText("PDR"));
  w.setFieldText("PDL", w.lensText("PDL"));
  // Must follow the stored face form, because a positive frame tilt replaces it: stored 5.0 with a
  // tilt of 7.5 shows 7.5, while a tilt of 0 keeps 5.0.
  if (const double tilt = frameTilt(w); tilt > 0) w.setFieldText("FaceForm", num(tilt, 5, 1));
  const bool heights = occursIn(t, kHeightTypes);
  if (heights) {
    w.setFieldText("HeightR", w.lensText("HeightR"));
    w.setFieldText("HeightL", w.lensText("HeightL"));
  }
  // With a frame shape the PD and height fields keep the texts just loaded but are locked against
  // entry.
  if (f.shape) {
    disable(w, {"PDR", "PDL"});
    if (heights) disable(w, {"HeightR", "HeightL"});
  }
  // Everything above copes without a current side; everything below reads from it.
  if (!s) return;

  if ((typeIs(t, "ZA6") || typeIs(t, "ZO8")) && s->nBaseCur > 0 && !w.aBase.empty()) {
    auto* base = list(w, "CBBaseCurve");
    // Compared with a tolerance, since a stored decimal need not equal the configured one bit for
    // bit. A curve that is not in the list leaves the selection alone.
    const auto at = std::find_if(w.aBase.begin(), w.aBase.end(),
                                 [s](double b) { return std::abs(b - s->nBaseCur) < 1e-9; });
    if (base && at != w.aBase.end()) {
      // List positions count from 1. With curves 2, 4, 6 and a stored 4, n is 2; if the list
      // currently reads 0 although its first curve is 2, it has an extra leading entry and n
      // becomes 3.
      int n = static_cast<int>(at - w.aBase.begin()) + 1;
      // A list whose first entry is the empty one.
      if (platform::leadingNumber(ui::fromQString(base->currentText())) == 0 && w.aBase.front() != 0) ++n;
      base->setData(n);
    }
  }

  if (!typeIs(t, "QO5")) return;
  const std::string type5 = productType5(w);
  if (!platform::equalsExact(type5, "O") && !s->cNearType.empty()) {
    const char c = first(s->cNearType);
    // Reverses the letters written by saveQOD. Letters other than A and C, B among them, select
    // RBBalanced. C stands for RBIntermediate here but for RBSteep in the base-curve code below.
    select(w, c == 'A' ? "RBNear" : c == 'C' ? "RBIntermediate" : "RBBalanced");
  }
  if (!platform::equalsExact(type5, "S") && !s->cBasecurve.empty()) {
    const char c = first(s->cBasecurve);
    select(w, c == 'F' ? "RBFlat" : c == 'C' ? "RBSteep" : "RBStandard");
  }
  if (platform::equalsExact(type5, "P")) {
    // Each box follows its own eye's record. A missing side, an empty code or the blank that
    // saveQOD writes leaves it unticked.
    for (const auto& [box, side] : {std::pair{"CHBFictR", r}, std::pair{"CHBFictL", l}})
      if (auto* b = qobject_cast<ui::XG_DesignCheckBox*>(w.control(box)))
        b->setData(side && first(side->cFictiv) == '1');
  }
  if (s->nMID != 0 && platform::equalsExact(type5, "O")) w.setFieldText("MID", num(s->nMID, 5, 1));
}

// Writes the page into both sides through one lambda that runs once per eye. Shared fields such as
// Panto and FaceForm therefore end up identical on both sides, while PD, vertex distance and
// height differ by eye.
void saveQOD(Individual& w, const Individual::Frame&) {
  const std::string& t = w.cIndType;
  w.oIndividual->cType = t;
  // Both sides carry the base curve before either builds its string.
  const bool baseList = typeIs(t, "ZA6") || typeIs(t, "ZO8");
  const double base = baseList ? platform::leadingNumber(keyText(list(w, "CBBaseCurve"))) : 0;
  const auto side = [&](Individual_Side& s, const char eye) {
    // Builds the name of a per-eye control: PD with eye L becomes PDL, and CHBFict becomes
    // CHBFictL.
    const auto own = [eye](const char* name) { return std::string(name) + eye; };
    s.nPD = number(w, own("PD"));
    s.nCVD = number(w, own("HSAK"));
    s.nPanto = number(w, "Panto");
    s.nFaceForm = number(w, "FaceForm");
    s.nObjectDist = number(w, "ObjectDist");
    s.nProgLen = platform::leadingNumber(keyText(list(w, "CBProgLength")));
    s.nFrameFit = number(w, "FrameFit");
    s.cInitial = w.fieldText("Initial");
    s.lFrameFit = given(w.fieldText("FrameFit"));
    // The right height belongs to QO1 to QO8 only; the left one to all.
    if (eye == 'L' || occursIn(t, "QO1 QO2 QO3 QO4 QO5 QO6 QO7 QO8")) s.nHeight = number(w, own("Height"));
    if (baseList) s.nBaseCur = base;
    if (typeIs(t, "QO5")) {
      // With no button selected the code stays empty, and loadQOD then leaves the buttons as they
      // are.
      s.cNearType = std::string(selected(w, "RBNear") ? "A" : "") + (selected(w, "RBBalanced") ? "B" : "") +
                    (selected(w, "RBIntermediate") ? "C" : "");
      s.cBasecurve = std::string(selected(w, "RBStandard") ? "S" : "") + (selected(w, "RBFlat") ? "F" : "") +
                     (selected(w, "RBSteep") ? "C" : "");
      s.cFictiv = ticked(w, own("CHBFict")) ? "1" : " ";
      s.nMID = number(w, "MID");
    }
    s.lFaceForm = given(w.fieldText("FaceForm"));
    s.lPanto = given(w.fieldText("Panto"));
    // Comes last, after the values and flags above have been set, because the side builds its
    // string here.
    s.setParameter();
  };
  side(*w.oIndividual->oSideR, 'R');
  side(*w.oIndividual->oSideL, 'L');
}

}  // namespace orv::windows::individual

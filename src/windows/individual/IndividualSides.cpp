// The per-eye fields of the page follow the ordered sides: a side that is
// not ordered has its fields disabled (and mostly emptied); the PD and
// height fields of an ordered side open unless a frame shape supplies them.
#include <QComboBox>
#include <algorithm>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "individual/Individual_Header.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualActions.h"
#include "windows/individual/IndividualEditions.h"

namespace orv::windows::individual {

namespace {

struct Eye {
  std::string_view type;
  bool shape = false, aravore = false, cvdSingle = false, left = false;
  bool pdInUse = true;  // a KWV type's configured parameters may leave PD out
};

enum class Op { Enable, Disable, DisableClear };

// One step for one eye: run when the eye's ordered state is `ordered` and
// `when` holds, on the controls named by base name plus the side letter.
struct Step {
  bool ordered;
  bool (*when)(const Eye&);
  Op op;
  std::vector<std::string_view> bases;
};

struct Rule {
  bool (*test)(std::string_view type, std::string_view edition);
  std::vector<Step> steps;
  bool dummyLenses = false;  // a missing side unticks and locks both dummy-lens boxes
  bool baseCurve = false;    // the lens page's base curve carried over
  bool configured = false;   // the configured page's own eye lists
};

bool always(const Eye&) { return true; }
bool noShape(const Eye& e) { return !e.shape; }

const std::vector<Rule>& rules() {
  using T = std::string_view;
  static const std::vector<Rule> table = {
      {[](T t, T e) {
         return (occursIn(t, "WUF WU2 QEV KY2 KY3 KYB ") && byConfiguration(e).individualTypesOnKwvPage()) ||
                typeContains(t, "KWV");
       },
       {{true,
         [](const Eye& e) { return !e.shape && e.pdInUse && !occursIn(e.type, "KY3 WUF WU2"); },
         Op::Enable,
         {"PD"}},
        {true,
         [](const Eye& e) { return !e.shape && occursIn(e.type, "KY2 WU2"); },
         Op::Enable,
         {"HeightNull"}},
        {false, always, Op::DisableClear, {"PD"}},
        {false, always, Op::Disable, {"HeightNull"}}}},
      {[](T t, T) { return occursIn(t, "QE2#QE3"); },
       {{true, noShape, Op::Enable, {"PD", "Height"}},
        {false, always, Op::Disable, {"PD", "Height", "Inset"}}}},
      {[](T t, T) { return occursIn(t, "KI2 KI3 KI4 KI5 KI6 KI7"); },
       {{true,
         [](const Eye& e) { return !e.shape && (!occursIn(e.type, "KI5#KI7") || e.aravore); },
         Op::Enable,
         {"PD", "Height"}},
        {false, always, Op::DisableClear, {"PD", "Inset", "Height", "HSA", "DERC"}}}},
      {[](T t, T) { return typeIs(t, "KYB"); },
       {{true, noShape, Op::Enable, {"PD"}}, {false, always, Op::DisableClear, {"PD"}}}},
      {[](T t, T) { return typeIs(t, "KY2"); },
       {{true, noShape, Op::Enable, {"PD", "HeightNull"}},
        {false, always, Op::DisableClear, {"HeightNull", "PD"}}}},
      {[](T t, T) { return typeIs(t, "QEV"); },
       {{true, noShape, Op::Enable, {"PD"}}, {false, always, Op::DisableClear, {"PD"}}}},
      {[](T t, T) { return occursIn(t, "WUF WU2"); }, {}},
      {[](T t, T) {
         return occursIn(t, "QOD QOS QOT QO1 QO2 QO3 QO4 QO5 QO6 QO7 QO8 ZU1 RU1 VOD DO5 ZU0 ZOD ZA6 ZO8");
       },
       {{true,
         [](const Eye& e) { return occursIn(e.type, "QOD QO2 QO3 QO4 QO5 ZU0 ZOD ZA6 ZO8"); },
         Op::Enable,
         {"HSAK"}},
        {true, noShape, Op::Enable, {"PD"}},
        {true,
         [](const Eye& e) { return !e.shape && occursIn(e.type, "QO1 QO2 QO3 QO4 QO5 QO6 QO7 QO8 ZU0"); },
         Op::Enable,
         {"Height"}},
        {false, always, Op::DisableClear, {"HSAK", "PD", "Height"}}},
       true},
      {[](T t, T) { return typeIs(t, "YUZ"); },
       {{true, always, Op::Enable, {"HSAK"}}, {false, always, Op::DisableClear, {"HSAK"}}}},
      {[](T t, T) { return typeIs(t, "JOW"); },
       {{true, noShape, Op::Enable, {"PD"}}, {false, always, Op::DisableClear, {"PD"}}}},
      {[](T t, T) { return typeIs(t, "ZUV"); }, {}},
      // The fixed ZUW page; one vertex-distance field serves both eyes when
      // lCVDSingle is set.
      {[](T t, T) {
         return typeContains(t, "ZUW") && config::individualSettings().text(t, "PARAMETER").empty();
       },
       {{true, [](const Eye& e) { return !e.left || !e.cvdSingle; }, Op::Enable, {"HSAK"}},
        {true, always, Op::Enable, {"Inset", "Add2"}},
        {true, noShape, Op::Enable, {"PD", "Height"}},
        {false, [](const Eye& e) { return e.left || !e.cvdSingle; }, Op::DisableClear, {"HSAK"}},
        {false, always, Op::DisableClear, {"Inset", "Add2"}},
        {false, always, Op::Disable, {"PD", "Height"}}}},
      {[](T t, T) { return typeContains(t, "ZUW"); }, {}, false, false, true},
      {[](T t, T) { return typeIs(t, "XAJ"); },
       {{true, noShape, Op::Enable, {"PD"}}, {false, always, Op::DisableClear, {"PD"}}}},
      {[](T t, T) { return typeIs(t, "XIQ"); },
       {{true, noShape, Op::Enable, {"PD"}}, {false, always, Op::DisableClear, {"PD"}}}},
      {[](T t, T) { return occursIn(t, "ZIT"); },
       {{true, always, Op::Enable, {"HSAK"}},
        {true, noShape, Op::Enable, {"PD", "Height"}},
        {false, always, Op::DisableClear, {"HSAK"}},
        {false, always, Op::Disable, {"PD", "Height"}}}},
      {[](T t, T) { return typeContains(t, "ZOR"); },
       {{true, noShape, Op::Enable, {"PD"}}, {false, always, Op::DisableClear, {"PD"}}},
       false,
       true},
  };
  return table;
}

// A copy target: a field of the lens or the shape page, or a number of the
// shape record's side.
enum class Target { Lens, Shape, FormPD, FormHeight };

void copyField(Individual& w, const ui::XG_DesignSLE& field, std::string_view side,
               std::initializer_list<std::pair<Target, std::string_view>> targets) {
  if (w.lSAL || !w.oOrderDlg || (side != "R" && side != "L")) return;
  const bool right = side == "R";
  const auto form = w.oOrderDlg->shapeRecord();
  const auto formSide = form ? (right ? form->oSideR : form->oSideL) : nullptr;
  for (const auto& [target, base] : targets) {
    const std::string text = field.getData();
    if (target == Target::FormPD || target == Target::FormHeight) {
      if (formSide)
        (target == Target::FormPD ? formSide->nPD : formSide->nHeight) = platform::leadingNumber(text);
      continue;
    }
    QWidget* page =
        target == Target::Lens ? w.oOrderDlg->individualLensPage() : w.oOrderDlg->individualShapePage();
    if (auto* sle =
            page ? ui::findControl<ui::XG_DesignSLE>(page, std::string(base) + std::string(side)) : nullptr)
      sle->setData(text);
  }
}

double leadingNumberOf(QWidget* page, std::string_view list) {
  auto* box = page ? ui::findControl<QComboBox>(page, list) : nullptr;
  return box ? platform::leadingNumber(ui::fromQString(box->currentText())) : 0;
}

// The sport page takes the base curve chosen on the lens page; the list's
// extra first entry shows when it reads 0.
void takeBaseCurve(Individual& w, bool right) {
  if (w.lSAL || !w.oOrderDlg) return;
  if (config::lensSettings().text("CONFIGURATION", "BASECURVE").rfind("NO", 0) == 0) return;
  QWidget* lens = w.oOrderDlg->individualLensPage();
  if (w.lBaseFree) {
    auto* from = lens ? ui::findControl<ui::XG_DesignSLE>(lens, right ? "BaseCurR" : "BaseCurL") : nullptr;
    if (from) w.setFieldText("BaseCur", from->getData());
    return;
  }
  double base = leadingNumberOf(lens, "CBBaseCurveR");
  if (base <= 0) base = leadingNumberOf(lens, "CBBaseCurveL");
  if (base <= 0) return;
  const auto at = std::find(w.aBase.begin(), w.aBase.end(), base);
  auto* list = qobject_cast<ui::XG_DesignComboBox*>(w.control("CBBaseCurve"));
  if (at == w.aBase.end() || !list) return;
  const int n = static_cast<int>(at - w.aBase.begin()) + 1;
  list->setData(platform::leadingNumber(ui::fromQString(list->currentText())) == 0 ? n + 1 : n);
}

// The configured page: the rows' controls of a side that is not ordered are
// locked and emptied, but PD and height (and the one vertex distance of
// both eyes) keep their values; a shape locks PD and heights of both.
void configuredSides(Individual& w, const Individual::Frame& f) {
  const auto lock = [](const std::vector<QWidget*>& controls, std::initializer_list<std::string_view> keep) {
    for (QWidget* c : controls) {
      if (!c) continue;
      switchControl(c, false);
      // Names as the layouts spell them, in any letter case.
      const std::string name = platform::upper(c->objectName().toStdString());
      if (std::any_of(keep.begin(), keep.end(),
                      [&](std::string_view k) { return name == platform::upper(k); }))
        continue;
      if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(c))
        sle->setData("");
      else if (auto* list = qobject_cast<QComboBox*>(c))
        list->setCurrentIndex(-1);
    }
  };
  if (!f.right) {
    if (w.lCVDSingle)
      lock(w.aRight, {"PDR", "HeightR", "HSAKR"});
    else
      lock(w.aRight, {"PDR", "HeightR"});
  }
  if (!f.left) lock(w.aLeft, {"PDL", "HeightL"});
  if (f.shape)
    for (const char* n : {"PDR", "PDL", "HeightR", "HeightL"}) switchControl(w.control(n), false);
}

}  // namespace

Individual& Individual::clear() {
  if (oIndividual) oIndividual->Clear();
  return *this;
}

Individual& Individual::setPD(const ui::XG_DesignSLE& field, std::string_view side) {
  copyField(*this, field, side, {{Target::Shape, "OPD"}, {Target::Lens, "PD"}, {Target::FormPD, ""}});
  return *this;
}

Individual& Individual::setHeight(const ui::XG_DesignSLE& field, std::string_view side) {
  copyField(*this, field, side,
            {{Target::Lens, "HEIGHT"}, {Target::Shape, "OHEIGHT"}, {Target::FormHeight, ""}});
  return *this;
}

Individual& Individual::setHSA(const ui::XG_DesignSLE& field, std::string_view side) {
  copyField(*this, field, side, {{Target::Lens, "BASECUR"}});
  return *this;
}

Individual& Individual::setRightLeft() {
  if (!oIndDlg) return *this;
  const Frame f = frame();
  for (const Rule& rule : rules()) {
    if (!rule.test(cIndType, cProgType)) continue;
    for (const bool left : {false, true}) {
      const bool pdInUse = !typeContains(cIndType, "KWV") || typeContains(cParameter, "PD");
      const Eye eye{cIndType, f.shape, lSolvane, lCVDSingle, left, pdInUse};
      const bool ordered = left ? f.left : f.right;
      for (const Step& step : rule.steps) {
        if (step.ordered != ordered || !step.when(eye)) continue;
        for (std::string_view base : step.bases) {
          QWidget* c = control(std::string(base) + (left ? "L" : "R"));
          if (!c) continue;
          switchControl(c, step.op == Op::Enable);
          if (step.op == Op::DisableClear)
            if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(c)) sle->setData("");
        }
      }
    }
    if (rule.dummyLenses && !(f.right && f.left))
      for (const char* name : {"CHBFictL", "CHBFictR"})
        if (auto* box = qobject_cast<ui::XG_DesignCheckBox*>(control(name))) {
          box->setData(false);
          switchControl(box, false);
        }
    if (rule.baseCurve) takeBaseCurve(*this, f.right);
    if (rule.configured) configuredSides(*this, f);
    break;
  }
  return *this;
}

}  // namespace orv::windows::individual

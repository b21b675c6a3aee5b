// The small actions the window attaches to its page: one-time disable, hide
// and shift over lists of controls, and event actions on single controls,
// written per type group as one table.
#include "windows/individual/IndividualActions.h"

#include <QComboBox>
#include <QPointer>
#include <initializer_list>

#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Settings.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualInfoText.h"

namespace orv::windows::individual {

using Names = std::vector<std::string_view>;

void applyAction(Individual& w, const Action& a) {
  const auto each = [&](auto&& f) {
    for (std::string_view name : a.controls)
      if (QWidget* c = w.control(name)) f(c);
  };
  QWidget* first = a.controls.empty() ? nullptr : w.control(a.controls.front());
  switch (a.kind) {
    case ActionKind::Disable:
      each([](QWidget* c) { c->setEnabled(false); });
      break;
    case ActionKind::Hide:
      each([](QWidget* c) { c->hide(); });
      break;
    case ActionKind::Shift:
      each([&](QWidget* c) { ui::SHIFTFIELD(c, a.offset); });
      break;
    case ActionKind::Exclusive:
    case ActionKind::UncheckPartner: {
      auto* box = qobject_cast<ui::XG_DesignCheckBox*>(first);
      if (!box) break;
      std::vector<ui::XG_DesignCheckBox*> partners;
      for (size_t i = 1; i < a.controls.size(); ++i)
        if (auto* p = ui::findControl<ui::XG_DesignCheckBox>(w.oIndDlg.data(), a.controls[i]))
          partners.push_back(p);
      const bool always = a.kind == ActionKind::UncheckPartner;
      ui::onHelpRequest(box, [box, partners, always] {
        if (!always && !box->getData()) return;
        for (auto* p : partners) p->setData(false);
      });
      break;
    }
    case ActionKind::FocusColour:
      if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(first))
        ui::onSetInputFocus(sle, [sle](QWidget*) { sle->setColorBG(0); });
      break;
    case ActionKind::ValueNotice:
      if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(first)) {
        const std::string code(a.code);
        ui::onKillInputFocus(sle, [&w, sle, code](QWidget*) {
          w.setPelumoMio(code, !platform::allTrim(sle->getData()).empty());
        });
      }
      break;
    case ActionKind::ClassNotice:
      if (auto* box = qobject_cast<ui::XG_DesignCheckBox*>(first)) {
        const std::string code(a.code);
        ui::onHelpRequest(box, [&w, box, code] { w.setPelumoMio(code, box->getData()); });
      }
      break;
    case ActionKind::InfoText:
      if (first) {
        auto* button = new ui::XG_DesignButton(first, {0, 0}, {20, 20});
        button->setObjectName(first->objectName() + "Button");
        button->setGraphic(6, 7, 7);
        QPointer<IndividualPage> page = w.oIndDlg;
        const std::string key(a.code);
        button->setCodeBlock([page, key, first] { showIndText(page.data(), key, first); });
      }
      break;
  }
}

namespace {

// The rows of one type group: rows of a first-match chain are tried in
// order and only the first whose test holds runs; the other rows run when
// their own test holds.
struct Row {
  bool chain;
  bool (*test)(std::string_view type, std::string_view edition);
  std::vector<Action> actions;
};
struct Group {
  bool (*test)(std::string_view type, std::string_view edition);
  std::vector<Row> rows;
};

using K = ActionKind;
Action dis(Names n) { return {K::Disable, std::move(n), {}, {}}; }
Action hide(Names n) { return {K::Hide, std::move(n), {}, {}}; }
Action shift(Names n, int dx, int dy) { return {K::Shift, std::move(n), {dx, dy}, {}}; }
Action excl(Names n) { return {K::Exclusive, std::move(n), {}, {}}; }
Action partner(std::string_view box, std::string_view other) {
  return {K::UncheckPartner, {box, other}, {}, {}};
}
Action focusColour(std::string_view f) { return {K::FocusColour, {f}, {}, {}}; }
Action valueNotice(std::string_view f, std::string_view code) { return {K::ValueNotice, {f}, {}, code}; }
Action classNotice(std::string_view f, std::string_view code) { return {K::ClassNotice, {f}, {}, code}; }
Action info(std::string_view holder, std::string_view key) { return {K::InfoText, {holder}, {}, key}; }

bool always(std::string_view, std::string_view) { return true; }
bool kwe(std::string_view e) { return platform::equalsExact(e, "KWE"); }

const Names kNearBase = {"GrpBase", "GrpNear", "CHBFictR", "CHBFictL", "MID"};
const Names kNearBaseCaptions = {"GrpBase",     "GrpNear",  "cNahbereichstyp", "cBasiskurve",
                                 "cScheinglas", "CHBFictR", "CHBFictL",        "MID"};
const Names kHandedness = {"cHaendigKeit", "CHBRight", "CHBLeft", "cRechts2", "cLinks2"};
const Names kQe2Fields = {"PDR",         "HeightR",      "PDL",        "HeightL",     "HSAK",
                          "FaceForm",    "Panto",        "ObjectDist", "InsetR",      "InsetL",
                          "CHBHSASHORT", "CHBHSANORMAL", "CHBHSALONG", "CHBPTNORMAL", "CHBPTSTRONG",
                          "CHBFFNORMAL", "CHBFFSTRONG",  "CHBH160",    "CHBH160180",  "CHBH180"};

std::vector<Action> near3(std::string_view a, std::string_view b, std::string_view c) {
  return {excl({a, b, c}), excl({b, a, c}), excl({c, b, a})};
}

const std::vector<Group>& groups() {
  static const std::vector<Group> table = {
      {[](std::string_view t, std::string_view e) {
         return (occursIn(t, "WUF WU2 QEV KY2 KY3 KYB") && kwe(e)) || typeContains(t, "KWV");
       },
       {{true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KYB"); },
         {dis({"HeightNullR", "HeightNullL", "Panto", "FaceForm", "ReadDist", "CBProgLen", "RotR", "RotL",
               "CHBRightHand", "CHBLeftHand"})}},
        {true, [](std::string_view t, std::string_view) { return typeIs(t, "KY2"); },
         [] {
           auto a = near3("CHBNear", "CHBFar", "CHBMid");
           a.push_back(dis({"Head", "Panto", "FaceForm", "ReadDist", "CBProgLen", "RotR", "RotL",
                            "CHBRightHand", "CHBLeftHand"}));
           return a;
         }()},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KY3"); },
         {dis({"PDR", "PDL", "HeightNullR", "HeightNullL", "Panto", "CBProgLen", "RotR", "RotL",
               "CHBRightHand", "CHBLeftHand"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "QEV"); },
         {dis({"CHBNear", "CHBMid", "CHBFar", "HeightNullR", "HeightNullL", "Head", "ReadDist", "CBProgLen",
               "RotR", "RotL", "CHBRightHand", "CHBLeftHand"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "WUF"); },
         {dis({"PDR", "PDL", "CHBNear", "CHBMid", "CHBFar", "HeightNullR", "HeightNullL", "Head", "CBProgLen",
               "RotR", "RotL", "CHBRightHand", "CHBLeftHand"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "WU2"); },
         {dis({"CHBNear", "CHBMid", "CHBFar", "Panto", "ReadDist", "HSAK", "CBProgLen", "Head", "RotR",
               "RotL", "CHBRightHand", "CHBLeftHand"})}},
        {true, [](std::string_view t, std::string_view) { return typeContains(t, "KWV"); },
         [] {
           auto a = near3("CHBNear", "CHBFar", "CHBMid");
           a.push_back(excl({"CHBRightHand", "CHBLeftHand"}));
           a.push_back(excl({"CHBLeftHand", "CHBRightHand"}));
           return a;
         }()},
        // KWV and KWV1: the measured-value block one row lower.
        {false,
         [](std::string_view t, std::string_view) {
           return typeContains(t, "KWV") && !t.empty() && std::string_view("KWV1").rfind(t, 0) == 0;
         },
         {info("Info1", "INFO_07"), shift({"cGemessen", "Info1"}, 0, -120),
          shift({"CHBNear", "CHBMid", "CHBFar", "FaceForm", "Panto", "HSAK", "Head", "ReadDist", "CBProgLen"},
                0, -36),
          shift({"cKopfneigung", "cPraeferenz", "cNah", "cMitte", "cFern", "cLeseDistanz",
                 "cFassungsvorneigung", "cFassungsscheibenwinkel", "cGrad2", "cGrad1", "ccm1", "cmm3", "cHSA",
                 "cGrad3", "cmm6", "cProgLen"},
                0, -36)}}}},
      {[](std::string_view t, std::string_view) { return occursIn(t, "QE2#QE3#QE4"); },
       {{false,
         [](std::string_view t, std::string_view) { return platform::equalsExact(t, "QE4"); },
         {hide(kQe2Fields)}},
        {false,
         [](std::string_view t, std::string_view e) { return platform::equalsExact(t, "QE4") && kwe(e); },
         {hide({"CKURZ",        "CNORMAL1",  "CLANG",         "CNORMAL2", "CSTARK1",     "CNORMAL3",
                "CSTARK2",      "cGemessen", "cAngenaeherte", "CL",       "CR",          "CODER2",
                "CODER1",       "cGroesse",  "H180",          "H160",     "H160180",     "cInset",
                "cLeseDistanz", "cPD",       "CINKLINATION",  "cHoehe",   "cFassungSch", "cHSA"}),
          shift(kHandedness, -300, -300)}},
        {false,
         [](std::string_view t, std::string_view e) { return platform::equalsExact(t, "QE4") && !kwe(e); },
         {hide({"cFassungsvorneigung",
                "cHoehe",
                "cRechts",
                "cLinks",
                "cFassungSch",
                "cLeseDistanz",
                "cHSA",
                "cInset",
                "CKURZ",
                "CNORMAL1",
                "CLANG",
                "CNORMAL2",
                "CSTARK1",
                "CNORMAL3",
                "CSTARK2",
                "H160",
                "H160180",
                "H180",
                "CODER1",
                "cGroesse",
                "CODER2",
                "CRECHTS1",
                "CLINKS1",
                "CKURZMM",
                "CNORMALMM",
                "CLUNGAMM",
                "CKURZMM2",
                "CKURZMM3",
                "CKURZMM4",
                "CODER3",
                "cmm3",
                "cGrad1",
                "cGrad2",
                "CWERT",
                "ccm1",
                "CMM5",
                "cMM1",
                "cmm2",
                "CODER11",
                "cCondizione",
                "cMorfologia",
                "cCalzata",
                "cPosizion",
                "CODER31",
                "cPD",
                "CKURZMM1"}),
          shift(kHandedness, -300, -360)}},
        {false, [](std::string_view t, std::string_view) { return typeIs(t, "QE2"); }, {hide(kHandedness)}},
        {false,
         always,
         {focusColour("HSAK"),
          focusColour("FaceForm"),
          focusColour("Panto"),
          focusColour("ObjectDist"),
          focusColour("InsetR"),
          focusColour("InsetL"),
          valueNotice("HSAK", "HSAV"),
          valueNotice("FaceForm", "FSWV"),
          valueNotice("Panto", "PANV"),
          valueNotice("ObjectDist", "SIZV"),
          valueNotice("InsetR", "INSR"),
          valueNotice("InsetL", "INSL"),
          classNotice("CHBHSASHORT", "HSAS"),
          classNotice("CHBHSANORMAL", "HSAN"),
          classNotice("CHBHSALONG", "HSAL"),
          classNotice("CHBPTNORMAL", "PANN"),
          classNotice("CHBPTSTRONG", "PANS"),
          classNotice("CHBFFNORMAL", "FSWN"),
          classNotice("CHBFFSTRONG", "FSWS"),
          classNotice("CHBH160", "SIZS"),
          classNotice("CHBH160180", "SIZM"),
          classNotice("CHBH180", "SIZL"),
          partner("CHBRight", "CHBLeft"),
          partner("CHBLeft", "CHBRight")}},
        {false,
         [](std::string_view t, std::string_view e) { return kwe(e) && !platform::equalsExact(t, "QE4"); },
         {info("Info1", "INFO_01"), info("Info2", "INFO_02"), info("Info3", "INFO_03"),
          info("Info4", "INFO_04"), info("Info5", "INFO_05"), info("Info6", "INFO_06")}}}},
      {[](std::string_view t, std::string_view) { return occursIn(t, "KIW KI2 KI3 KI4 KI5 KI6 KI7"); },
       {{true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KIW"); },
         {dis({"HSAL", "HSAR", "Panto", "FaceForm", "ReadDist", "DominateEye", "InsetR", "InsetL", "PDR",
               "PDL", "HeightR", "HeightL"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KI2"); },
         {dis({"Initial", "HeadEye", "Coeff", "PDR", "PDL", "DominateEye"})}},
        {true, [](std::string_view t, std::string_view) { return typeIs(t, "KI3"); }, {}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KI4"); },
         {dis({"Initial", "HeadEye", "Coeff", "ReadDist", "ProgLength", "InsetR", "InsetL", "PDR", "PDL",
               "DominateEye"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KI5") || typeIs(t, "KI7"); },
         {dis({"HSAL", "HSAR", "Panto", "FaceForm", "ReadDist", "Initial", "HeadEye", "Coeff", "InsetR",
               "InsetL", "ProgLength", "DominateEye"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KI6"); },
         {dis({"HeadEye", "Coeff", "ProgLength", "DominateEye", "InsetL", "InsetR"})}}}},
      {[](std::string_view t, std::string_view) { return typeIs(t, "KYB"); }, {}},
      {[](std::string_view t, std::string_view) { return typeIs(t, "KY2"); },
       {{false, always, near3("CHBNear", "CHBFar", "CHBNo")}}},
      {[](std::string_view t, std::string_view) { return typeIs(t, "QEV"); }, {}},
      {[](std::string_view t, std::string_view) { return occursIn(t, "WUF WU2"); }, {}},
      {[](std::string_view t, std::string_view) {
         return occursIn(
             t, "QOD QOS QOT QO1 QO2 QO3 QO4 QO5 QO6 QO7 QO8 DU0 ZU1 VU0 RU1 ZIZ VOD DO5 ZU0 ZOD ZA6 ZO8");
       },
       {{true,
         [](std::string_view t, std::string_view) { return occursIn(t, "QOD DO5"); },
         {hide({"FrameFit", "HeightR", "HeightL", "cHoehe"}), dis(kNearBase), hide(kNearBaseCaptions)}},
        {true,
         [](std::string_view t, std::string_view) { return occursIn(t, "ZU0"); },
         {hide({"FrameFit", "Initial", "cInitial"}), dis(kNearBase), hide(kNearBaseCaptions)}},
        {true,
         [](std::string_view t, std::string_view) { return occursIn(t, "ZOD ZA6 ZO8"); },
         {hide({"FrameFit", "Initial", "cInitial", "CBProgLength", "CPROGRESSIONSLAENGE", "COBJEKTABSTAND",
                "ObjectDist", "cmm2", "cmm4"}),
          dis(kNearBase),
          hide({"GrpBase", "GrpNear", "cNahbereichstyp", "cBasiskurve", "cHoehe", "cmm3", "cScheinglas",
                "CHBFictR", "CHBFictL", "MID", "HeightR", "HeightL"}),
          shift({"FaceForm", "cFassungSch", "cGrad2"}, 0, 36),
          shift({"PDR", "PDL", "cPD", "cMM1", "cRechts", "cLinks"}, 0, -36)}},
        {true,
         [](std::string_view t, std::string_view) { return occursIn(t, "QOS QOT DU0 ZU1 VU0 RU1 ZIZ VOD"); },
         {hide({"cFassungsvorneigung",
                "cHSA",
                "cFassungSch",
                "HSAKL",
                "HSAKR",
                "Panto",
                "FaceForm",
                "COBJEKTABSTAND",
                "ObjectDist",
                "cGrad1",
                "cGrad2",
                "cmm2",
                "CMM21",
                "cInitial",
                "Initial",
                "FrameFit",
                "cHoehe",
                "cmm3",
                "HeightR",
                "HeightL"}),
          dis({"HSAKL", "HSAKR", "Panto", "FaceForm", "ObjectDist", "Initial", "FrameFit"}), dis(kNearBase),
          hide(kNearBaseCaptions)}},
        {true,
         [](std::string_view t, std::string_view) { return occursIn(t, "QO1 QO7 QO6 QO8"); },
         {hide({"cFassungsvorneigung", "cHSA", "HSAKL", "HSAKR", "CBProgLength", "Panto", "COBJEKTABSTAND",
                "ObjectDist", "cGrad1", "cInitial", "cmm2", "CMM21", "Initial", "cmm4"}),
          dis({"HSAKL", "HSAKR", "Panto", "ObjectDist", "Initial", "CBProgLength"}), dis(kNearBase),
          hide(kNearBaseCaptions)}},
        {true,
         [](std::string_view t, std::string_view) { return occursIn(t, "QO2#QO4"); },
         {hide({"CBProgLength", "COBJEKTABSTAND", "ObjectDist", "CPROGRESSIONSLAENGE", "cmm2", "FrameFit",
                "cmm4"}),
          dis({"FrameFit", "ObjectDist", "CBProgLength"}), dis(kNearBase), hide(kNearBaseCaptions)}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "QO3"); },
         {hide({"CBProgLength", "cFassungSch", "FaceForm", "CPROGRESSIONSLAENGE", "cGrad2", "Initial",
                "cInitial", "FrameFit", "cmm4"}),
          dis(kNearBase), hide(kNearBaseCaptions), dis({"FrameFit", "FaceForm", "Initial", "CBProgLength"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "QO5"); },
         {excl({"CHBFictR", "CHBFictL"}), excl({"CHBFictL", "CHBFictR"})}},
        // Inside the chain's first two rows: DO5 also drops the initials,
        // QO6 and QO8 the face form.
        {false,
         [](std::string_view t, std::string_view) { return typeIs(t, "DO5"); },
         {hide({"Initial", "cInitial"})}},
        {false,
         [](std::string_view t, std::string_view) { return typeIs(t, "QO6") || typeIs(t, "QO8"); },
         {hide({"cFassungSch", "FaceForm", "cGrad2"})}}}},
      {[](std::string_view t, std::string_view) { return typeIs(t, "ZIT"); },
       {{false, always, {excl({"CHBDrive", "CHBSpontan"}), excl({"CHBSpontan", "CHBDrive"})}}}},
  };
  return table;
}

}  // namespace

void Individual::attachActions() {
  for (const Group& g : groups()) {
    if (!g.test(cIndType, cProgType)) continue;
    bool chainDone = false;
    for (const Row& row : g.rows) {
      if (row.chain && chainDone) continue;
      if (!row.test(cIndType, cProgType)) continue;
      if (row.chain) chainDone = true;
      for (const Action& a : row.actions) applyAction(*this, a);
    }
    break;
  }
  // The configurable page's lenticular controls.
  if (typeContains(cIndType, "ZUW")) {
    if (auto* frame = ui::findControl<ui::XG_DesignCheckBox>(oIndDlg.data(), "lLTFrame"))
      ui::onHelpRequest(frame, [this] { handleLTFrame(); });
    if (auto* level = ui::findControl<QComboBox>(oIndDlg.data(), "CBLTLvl"))
      ui::on(level, ui::ev::ItemSelected, [this](const ui::EventArgs&) { handleLTLvl(); });
  }
  setEntryChain(*this, entryOrder(*this));
}

// ---- the entry chain ----

std::vector<ui::XG_DesignSLE*> entryOrder(const Individual& w) {
  std::vector<ui::XG_DesignSLE*> fields;
  if (!w.oIndDlg) return fields;
  // The QEV page's focus order differs from its creation order.
  if (platform::equalsExact(w.page.className, "_INDIVIDUALQEV")) {
    for (std::string_view n : {"PDR", "PDL", "HSAK", "Panto", "FaceForm"})
      if (auto* f = qobject_cast<ui::XG_DesignSLE*>(w.control(n))) fields.push_back(f);
    return fields;
  }
  // The QE2 group's focus order; QE4 takes handedness only.
  if (occursIn(w.cIndType, "QE2#QE3#QE4")) {
    if (platform::equalsExact(w.cIndType, "QE4")) return fields;
    for (std::string_view n :
         {"PDR", "HeightR", "PDL", "HeightL", "HSAK", "FaceForm", "Panto", "ObjectDist", "InsetR", "InsetL"})
      if (auto* f = qobject_cast<ui::XG_DesignSLE*>(w.control(n))) fields.push_back(f);
    return fields;
  }
  for (QWidget* c : w.oIndDlg->oWin->findChildren<QWidget*>())
    if (auto* f = qobject_cast<ui::XG_DesignSLE*>(c)) fields.push_back(f);
  return fields;
}

void setEntryChain(Individual& w, std::vector<ui::XG_DesignSLE*> fields) {
  w.aEntry = std::make_shared<std::vector<ui::XG_DesignSLE*>>(std::move(fields));
  for (ui::XG_DesignSLE* f : *w.aEntry) f->aEntryFields = w.aEntry;
}

}  // namespace orv::windows::individual

// The small actions the window attaches to its page: one-time disable, hide
// and shift over lists of controls, and event actions on single controls,
// written per type group as one table.
#include "windows/individual/IndividualActions.h"

#include <QComboBox>
#include <QPointer>
#include <initializer_list>

#include "config/Settings.h"
#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/controls/ControlSwitch.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualEditions.h"
#include "windows/individual/IndividualInfoText.h"
#include "windows/individual/IndividualOtherPages.h"

namespace orv::windows::individual {

using Names = std::vector<std::string_view>;

// Moves by an offset relative to the current place, so applying it twice moves the control twice.
// A null control is ignored.
void shiftControl(QWidget* c, ui::Pos offset) {
  // An entry field moves with its rim, not inside it.
  if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(c)) {
    // The new place is worked out from the field's own position: at (172, 96) an offset of (0,
    // -36) gives (172, 60).
    const ui::Pos p = sle->currentPos();
    sle->setPos({p.x + offset.x, p.y + offset.y});
  } else if (c) {
    ui::SHIFTFIELD(c, offset);
  }
}

// A null control is ignored. Hiding does not disable: rows that want a field out of use as well
// list it under both actions.
void hideControl(QWidget* c) {
  // An entry field's rim is a sibling of the field and hides with it.
  if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(c))
    sle->hide();
  else if (c)
    c->hide();
}

// Sets the state twice, once through the toolkit's own switch and once in Qt, so that both agree.
void switchControl(QWidget* c, bool on) {
  if (!c) return;
  ui::switchControl(c, on);
  // The page's rules read Qt's state of every control, the boxes' too.
  c->setEnabled(on);
}

// The one-argument form that applyAction() can pass on for a whole list of controls.
void disableControl(QWidget* c) { switchControl(c, false); }

// Carries out one action of the table. Most kinds change the page at once and are then finished;
// the exclusive, notice, colour and info kinds install a handler that runs later. Names the page
// does not have are skipped, so one row can serve pages that hold just part of its controls.
void applyAction(Individual& w, const Action& a) {
  // Looks the names up one by one in the order of the row, which the entry order below depends on.
  const auto each = [&](auto&& f) {
    for (std::string_view name : a.controls)
      if (QWidget* c = w.control(name)) f(c);
  };
  // The handler kinds work on the first name. It is null when the list is empty or the page lacks
  // that control, so these cases test it before use.
  QWidget* first = a.controls.empty() ? nullptr : w.control(a.controls.front());
  switch (a.kind) {
    case ActionKind::Disable:
      each(disableControl);
      break;
    case ActionKind::Hide:
      each(hideControl);
      break;
    case ActionKind::Show:
      each([](QWidget* c) { c->show(); });
      break;
    case ActionKind::TitleFont:
      each([](QWidget* c) { c->setFont(ui::pubFont(ui::PubFont::Arial9FettKurs)); });
      break;
    case ActionKind::FieldsKwv:
      // Names no controls: the window works out the fields from the type's configured parameters.
      w.setFieldsKWV();
      break;
    case ActionKind::Shift:
      each([&](QWidget* c) { shiftControl(c, a.offset); });
      break;
    case ActionKind::Place:
      // The place is absolute, so several names in one action would land on top of each other; the
      // place() helper therefore takes a single one.
      each([&](QWidget* c) {
        if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(c))
          sle->setPos(a.offset);
        else
          ui::setPos(c, a.offset);
      });
      break;
    case ActionKind::Caption:
      // A text number other than 0 wins over the literal text. captionText() fills the number and
      // caption() the literal, such as "cm", which stays the same in every language.
      each([&](QWidget* c) { ui::setCaption(c, a.number ? ui::langText(a.number) : std::string(a.code)); });
      break;
    case ActionKind::EntryOrder: {
      // The focus order is the order of the names in the row, not that of the controls on the
      // page. Names that are no entry fields are left out, and a later action of this kind
      // replaces the chain set by an earlier one.
      std::vector<ui::XG_DesignSLE*> fields;
      each([&](QWidget* c) {
        if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(c)) fields.push_back(sle);
      });
      setEntryChain(w, std::move(fields));
      break;
    }
    case ActionKind::Exclusive:
    case ActionKind::UncheckPartner: {
      // The first name is the box that is listened to, the rest are the boxes it clears. This
      // works one way only, so a pair needs two actions, one for each direction.
      auto* box = qobject_cast<ui::XG_DesignCheckBox*>(first);
      if (!box) break;
      std::vector<ui::XG_DesignCheckBox*> partners;
      // Starts at 1 because index 0 is the box itself, which must not be cleared by its own tick.
      for (size_t i = 1; i < a.controls.size(); ++i)
        if (auto* p = ui::findControl<ui::XG_DesignCheckBox>(w.oIndDlg.data(), a.controls[i]))
          partners.push_back(p);
      // The two kinds differ when the box is unticked. Exclusive then leaves the partners alone;
      // UncheckPartner clears them too, so after either change of CHBRight the box CHBLeft is off.
      const bool always = a.kind == ActionKind::UncheckPartner;
      // The handler keeps copies of the pointers and of the flag, as the local list is gone by the
      // time it runs.
      ui::onHelpRequest(box, [box, partners, always] {
        if (!always && !box->getData()) return;
        for (auto* p : partners) p->setData(false);
      });
      break;
    }
    case ActionKind::FocusColour:
      // Sets the background to 0 whenever the field gets the focus, whatever colour it had before.
      if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(first))
        ui::onSetInputFocus(sle, [sle](QWidget*) { sle->setColorBG(0); });
      break;
    case ActionKind::ValueNotice:
      if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(first)) {
        // The code is copied into the handler, which then does not depend on the action it was
        // made from.
        const std::string code(a.code);
        // Reports when the field is left, not at each key: text other than blanks counts as a
        // value, an empty or blank field as none. The window is captured by reference; its
        // destructor deletes the page, so the handler does not outlive it.
        ui::onKillInputFocus(sle, [&w, sle, code](QWidget*) {
          w.setPelumoMio(code, !platform::allTrim(sle->getData()).empty());
        });
      }
      break;
    case ActionKind::ClassNotice:
      if (auto* box = qobject_cast<ui::XG_DesignCheckBox*>(first)) {
        const std::string code(a.code);
        // Passes on the state of the box at the time of the event, so unticking is reported as
        // well, with false.
        ui::onHelpRequest(box, [&w, box, code] { w.setPelumoMio(code, box->getData()); });
      }
      break;
    case ActionKind::InfoText:
      if (first) {
        // The button is a child of the named control and sits in its upper corner area at (0, 0)
        // with 20 by 20. Its name is derived from the holder: "Info1" gives "Info1Button".
        auto* button = new ui::XG_DesignButton(first, {0, 0}, {20, 20});
        button->setObjectName(first->objectName() + "Button");
        button->setGraphic(6, 7, 7);
        // The page is held by a guarded pointer and so reads as null once destroyed. The holder
        // can be kept as a plain pointer because the button is its child and goes with it.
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
  // True makes the row one of several alternatives, false lets it run on its own test. Both sorts
  // can be mixed in one group and still run in the order of the table.
  bool chain;
  bool (*test)(std::string_view type, std::string_view edition);
  std::vector<Action> actions;
};
// The group's test picks the page, the tests of its rows then tell apart the types that share this
// page.
struct Group {
  bool (*test)(std::string_view type, std::string_view edition);
  std::vector<Row> rows;
};

using K = ActionKind;
// These helpers keep the table short. They fill an action in the order kind, controls, offset,
// code and number, and leave empty what the kind does not read.
Action dis(Names n) { return {K::Disable, std::move(n), {}, {}}; }
Action hide(Names n) { return {K::Hide, std::move(n), {}, {}}; }
Action show(Names n) { return {K::Show, std::move(n), {}, {}}; }
Action titleFont(Names n) { return {K::TitleFont, std::move(n), {}, {}}; }
// The vertical axis counts upwards here, so a negative dy moves a control down: the -30 of KWV1
// puts its values one row lower.
Action shift(Names n, int dx, int dy) { return {K::Shift, std::move(n), {dx, dy}, {}}; }
// The first name is the box that triggers, so the order of the names matters.
Action excl(Names n) { return {K::Exclusive, std::move(n), {}, {}}; }
// For exactly two boxes; in contrast to excl() the other box is also cleared when the first one is
// unticked.
Action partner(std::string_view box, std::string_view other) {
  return {K::UncheckPartner, {box, other}, {}, {}};
}
Action focusColour(std::string_view f) { return {K::FocusColour, {f}, {}, {}}; }
Action valueNotice(std::string_view f, std::string_view code) { return {K::ValueNotice, {f}, {}, code}; }
Action classNotice(std::string_view f, std::string_view code) { return {K::ClassNotice, {f}, {}, code}; }
Action info(std::string_view holder, std::string_view key) { return {K::InfoText, {holder}, {}, key}; }
Action caption(Names n, std::string_view text) { return {K::Caption, std::move(n), {}, text}; }
// Takes the number of a language text, where caption() takes the text itself. A number of 0 would
// fall back to the empty literal.
Action captionText(Names n, int number) { return {K::Caption, std::move(n), {}, {}, number}; }
Action place(std::string_view c, int x, int y) { return {K::Place, {c}, {x, y}, {}}; }
Action order(Names n) { return {K::EntryOrder, std::move(n), {}, {}}; }

bool always(std::string_view, std::string_view) { return true; }
// The same edition rule that chooses between the two QE2 page classes, so the rows hide and move
// controls of the design that was opened.
bool kweQe2(std::string_view e) { return opensOwnQe2Design(byConfiguration(e)); }
// Asks the running edition and ignores both arguments; they are there to fit the type of a row's
// test.
bool pantoscopicTilt(std::string_view, std::string_view) {
  return config::edition().captionsPantoscopicTilt();
}

// The groups and boxes to disable. The QOD rows use this list together with the next one: the
// first takes the controls out of use, the second takes them and their captions off the page.
const Names kNearBase = {"GrpBase", "GrpNear", "CHBFictR", "CHBFictL", "MID"};
const Names kNearBaseCaptions = {"GrpBase",     "GrpNear",  "cNahbereichstyp", "cBasiskurve",
                                 "cScheinglas", "CHBFictR", "CHBFictL",        "MID"};
// The boxes for right and left with their captions. QE2 hides them, while QE4 hides the fields
// around them and moves them by (-300, -300) or (-300, -360), depending on the design.
const Names kHandedness = {"cHaendigKeit", "CHBRight", "CHBLeft", "cRechts2", "cLinks2"};
// The entry fields and estimate boxes of the QE2 group. QE4 hides them under both designs; the
// captions differ by design and are listed in the rows themselves.
const Names kQe2Fields = {"PDR",         "HeightR",      "PDL",        "HeightL",     "HSAK",
                          "FaceForm",    "Panto",        "ObjectDist", "InsetR",      "InsetL",
                          "CHBHSASHORT", "CHBHSANORMAL", "CHBHSALONG", "CHBPTNORMAL", "CHBPTSTRONG",
                          "CHBFFNORMAL", "CHBFFSTRONG",  "CHBH160",    "CHBH160180",  "CHBH180"};

// Each box has to appear once in first place, since an exclusive action listens to that box alone.
// With near, far and mid, a tick on far clears near and mid, and unticking it clears nothing.
std::vector<Action> near3(std::string_view a, std::string_view b, std::string_view c) {
  return {excl({a, b, c}), excl({b, a, c}), excl({c, b, a})};
}

// The whole rule table, built once at the first call and kept. The order of the groups counts,
// because attachActions() uses the first that matches: the KWV group must stand before the groups
// of KYB, KY2, QEV and WUF, which are meant for these types' own pages. Within a group the rows
// run from top to bottom, so a later row can override what an earlier one has set.
const std::vector<Group>& groups() {
  static const std::vector<Group> table = {
      {[](std::string_view t, std::string_view e) {
         // Has to agree with the first row of pageRows(), so that these actions meet the page they
         // were written for. This list leaves out nothing that is in kKwiGroup.
         return (occursIn(t, "WUF WU2 QEV KY2 KY3 KYB") && byConfiguration(e).individualTypesOnKwvPage()) ||
                typeContains(t, "KWV");
       },
       {{false, always, {titleFont({"cIndividual", "cPraeferenz", "cLaterality"}), captionText({"cFassungsvorneigung"}, 127),
          captionText({"CHOEHENULL"}, 20), hide({"cGemessen", "Info1"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KYB"); },
         {order({"PDR", "PDL", "HSAK", "Head"}), dis({"HeightNullR", "HeightNullL", "Panto", "FaceForm", "ReadDist", "CBProgLen", "RotR", "RotL",
               "CHBRightHand", "CHBLeftHand"})}},
        {true, [](std::string_view t, std::string_view) { return typeIs(t, "KY2"); },
         [] {
           // Built in a function because near3() returns a whole list, to which the remaining
           // actions are then added.
           auto a = near3("CHBNear", "CHBFar", "CHBMid");
           // Near the measured pupil and height fields the chain also takes HSAK; the other entry
           // fields of the page are disabled below and so must not be in it.
           a.push_back(order({"PDR", "PDL", "HeightNullR", "HeightNullL", "HSAK"}));
           a.push_back(captionText({"cPD"}, 88));
           // Gives the third choice its own wording on this type. The two rows it shares with the
           // far choice are then swapped, with far at height 32 and this one at 8.
           a.push_back(captionText({"cMitte"}, 7057));
           // Near, far, then the relabelled third choice.
           for (const Action& p : {place("CHBMid", 101, 8), place("cMitte", 17, 8), place("CHBFar", 101, 32),
                            place("cFern", 17, 32)})
             a.push_back(p);
           // The three choice boxes are missing from this list on purpose of the type: KY2 is the
           // one that uses them, while QEV, WUF and WU2 disable them.
           a.push_back(dis({"Head", "Panto", "FaceForm", "ReadDist", "CBProgLen", "RotR", "RotL",
                            "CHBRightHand", "CHBLeftHand"}));
           return a;
         }()},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KY3"); },
         {order({"ReadDist", "HSAK", "FaceForm", "Head"}), dis({"PDR", "PDL", "HeightNullR", "HeightNullL", "Panto", "CBProgLen", "RotR", "RotL",
               "CHBRightHand", "CHBLeftHand"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "QEV"); },
         {order({"PDR", "PDL", "HSAK", "Panto", "FaceForm"}), dis({"CHBNear", "CHBMid", "CHBFar", "HeightNullR", "HeightNullL", "Head", "ReadDist", "CBProgLen",
               "RotR", "RotL", "CHBRightHand", "CHBLeftHand"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "WUF"); },
         {order({"ReadDist", "HSAK", "Panto", "FaceForm"}), dis({"PDR", "PDL", "CHBNear", "CHBMid", "CHBFar", "HeightNullR", "HeightNullL", "Head", "CBProgLen",
               "RotR", "RotL", "CHBRightHand", "CHBLeftHand"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "WU2"); },
         {order({"PDR", "PDL", "HeightNullR", "HeightNullL", "FaceForm"}), dis({"CHBNear", "CHBMid", "CHBFar", "Panto", "ReadDist", "HSAK", "CBProgLen", "Head", "RotR",
               "RotL", "CHBRightHand", "CHBLeftHand"})}},
        {true, [](std::string_view t, std::string_view) { return typeContains(t, "KWV"); },
         [] {
           // The configured parameters decide which fields are in use, so this row has no fixed
           // entry order or list of disabled fields as the other types have.
           std::vector<Action> a = {{K::FieldsKwv, {}, {}, {}}};
           for (const Action& p : near3("CHBNear", "CHBFar", "CHBMid")) a.push_back(p);
           // Right and left hand exclude each other, which takes one action for each direction.
           // Unticking leaves both boxes off, so no choice at all remains possible.
           a.push_back(excl({"CHBRightHand", "CHBLeftHand"}));
           a.push_back(excl({"CHBLeftHand", "CHBRightHand"}));
           return a;
         }()},
        // Only KWV1's window is taller: the measured-value block one row lower.
        {false,
         [](std::string_view t, std::string_view) { return platform::equalsExact(t, "KWV1"); },
         // The heading sits between the rotation row and the moved values,
         // not on the rotation row; the preference and laterality boxes
         // move with their groups, which would clip them and let the
         // progression list cover the laterality heading. The values move
         // by the 30 the window grows, so the last row stays inside.
         {info("Info1", "INFO_07"), titleFont({"cGemessen"}), show({"cGemessen", "Info1"}), shift({"cGemessen", "Info1"}, 0, -144),
          shift({"FaceForm", "Panto", "HSAK", "Head", "ReadDist", "CBProgLen", "PreferenceGrp", "LateralityGrp"},
                0, -30),
          shift({"cKopfneigung", "cLeseDistanz", "cFassungsvorneigung", "cFassungsscheibenwinkel", "cGrad2",
                 "cGrad1", "ccm1", "cmm3", "cHSA", "cGrad3", "cmm6", "cProgLen"},
                0, -30)}}}},
      {[](std::string_view t, std::string_view) { return occursIn(t, "QE2#QE3#QE4"); },
       {{false,
         [](std::string_view t, std::string_view) { return platform::equalsExact(t, "QE4"); },
         {hide(kQe2Fields)}},
        {false,
         [](std::string_view t, std::string_view e) { return platform::equalsExact(t, "QE4") && kweQe2(e); },
         {hide({"CKURZ",        "CNORMAL1",  "CLANG",         "CNORMAL2", "CSTARK1",     "CNORMAL3",
                "CSTARK2",      "cGemessen", "cAngenaeherte", "CL",       "CR",          "CODER2",
                "CODER1",       "cGroesse",  "H180",          "H160",     "H160180",     "cInset",
                "cLeseDistanz", "cPD",       "CINKLINATION",  "cHoehe",   "cFassungSch", "cHSA"}),
          shift(kHandedness, -300, -300)}},
        {false,
         [](std::string_view t, std::string_view e) { return platform::equalsExact(t, "QE4") && !kweQe2(e); },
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
         [](std::string_view t, std::string_view e) { return kweQe2(e) && !platform::equalsExact(t, "QE4"); },
         {info("Info1", "INFO_01"), info("Info2", "INFO_02"), info("Info3", "INFO_03"),
          info("Info4", "INFO_04"), info("Info5", "INFO_05"), info("Info6", "INFO_06")}}}},
      {[](std::string_view t, std::string_view) { return occursIn(t, "KIW KI2 KI3 KI4 KI5 KI6 KI7"); },
       {{true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KIW"); },
         {order({"Initial", "HeadEye", "Coeff"}),
          dis({"HSAL", "HSAR", "Panto", "FaceForm", "ReadDist", "DominateEye", "InsetR", "InsetL", "PDR",
               "PDL", "HeightR", "HeightL"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KI2"); },
         {order({"FaceForm", "Panto", "Cap", "ReadDist", "DERCR", "HSAR", "InsetR", "PDR", "HeightR", "DERCL",
                 "HSAL", "InsetL", "PDL", "HeightL"}),
          dis({"Initial", "HeadEye", "Coeff", "PDR", "PDL", "DominateEye"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KI3"); },
         {order({"Initial", "HeadEye", "Coeff", "Cap", "ReadDist", "FaceForm", "Panto", "DERCR", "HSAR", "InsetR",
                 "PDR", "HeightR", "DERCL", "HSAL", "InsetL", "PDL", "HeightL"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KI4"); },
         {order({"FaceForm", "Panto", "Cap", "DERCR", "HSAR", "PDR", "HeightR", "DERCL", "HSAL", "PDL",
                 "HeightL"}),
          dis({"Initial", "HeadEye", "Coeff", "ReadDist", "ProgLength", "InsetR", "InsetL", "PDR", "PDL",
               "DominateEye"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KI5") || typeIs(t, "KI7"); },
         {order({"Cap", "DERCR", "DERCL", "PDR", "PDL", "HeightR", "HeightL"}),
          dis({"HSAL", "HSAR", "Panto", "FaceForm", "ReadDist", "Initial", "HeadEye", "Coeff", "InsetR",
               "InsetL", "ProgLength", "DominateEye"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "KI6"); },
         {order({"Initial", "Cap", "ReadDist", "FaceForm", "Panto", "DERCR", "HSAR", "PDR", "HeightR", "DERCL",
                 "HSAL", "PDL", "HeightL"}),
          dis({"HeadEye", "Coeff", "ProgLength", "DominateEye", "InsetL", "InsetR"}),
          captionText({"cLeseDistanz"}, 94)}}}},
      {[](std::string_view t, std::string_view) { return typeIs(t, "KYB"); },
       {{false, always, {titleFont({"cIndividual", "cPraeferenz"}), order({"PDR", "PDL", "HSAK", "Head"})}}}},
      {[](std::string_view t, std::string_view) { return typeIs(t, "KY2"); },
       {{false, always, [] {
           // On its own page KY2 has CHBNo as the third choice, where the KWV page uses CHBMid.
           // The entry order is the same on both pages.
           auto a = near3("CHBNear", "CHBFar", "CHBNo");
           a.push_back(titleFont({"cIndividual", "cPraeferenz"}));
           a.push_back(order({"PDR", "PDL", "HeightNullR", "HeightNullL", "HSAK"}));
           return a;
         }()}}},
      {[](std::string_view t, std::string_view) { return typeIs(t, "QEV"); },
       {{false, always, {titleFont({"cIndividual"}), order({"PDR", "PDL", "HSAK", "Panto", "FaceForm"})}},
        {false, pantoscopicTilt, {captionText({"cFassungsvorneigung"}, 127)}}}},
      {[](std::string_view t, std::string_view) { return occursIn(t, "WUF WU2"); },
       {{false, always, {titleFont({"cIndividual"}), hide({"cRechts", "cLinks"}), order({"ReadDist", "HSAK", "Panto", "FaceForm"})}},
        {false, [](std::string_view t, std::string_view) { return typeIs(t, "WU2"); }, {dis({"ReadDist"})}},
        {false, pantoscopicTilt, {captionText({"cFassungsvorneigung"}, 127)}}}},
      {[](std::string_view t, std::string_view) {
         // The same codes as in kQodGroup, which selects the page. A new code has to go into both
         // lists, or the page would open without its rows.
         return occursIn(
             t, "QOD QOS QOT QO1 QO2 QO3 QO4 QO5 QO6 QO7 QO8 DU0 ZU1 VU0 RU1 ZIZ VOD DO5 ZU0 ZOD ZA6 ZO8");
       },
       {// Before the groups, which may set the unit again or hide it.
        {false,
         [](std::string_view, std::string_view) {
           // Applies to every type of the group when the edition asks for it. The later rows for
           // QOD, DO5 and ZU0 set the same caption to "cm" and win, as they run afterwards.
           return qodUnitFromLanguage(config::edition());
         },
         {captionText({"CMM2"}, 7196)}},
        {true,
         [](std::string_view t, std::string_view) { return occursIn(t, "QOD DO5"); },
         {hide({"FrameFit", "HeightR", "HeightL", "cHoehe"}),
          order({"PDR", "HSAKR", "PDL", "HSAKL", "Panto", "ObjectDist", "FaceForm"}), dis(kNearBase),
          hide(kNearBaseCaptions), caption({"CMM2"}, "cm"),
          // The PD row takes the height row's place.
          shift({"cRechts", "cLinks", "cPD", "cMM1", "PDR", "PDL"}, 0, -36)}},
        {true,
         [](std::string_view t, std::string_view) { return occursIn(t, "ZU0"); },
         {hide({"FrameFit", "Initial", "cInitial"}),
          order({"PDR", "HSAKR", "HeightR", "PDL", "HSAKL", "HeightL", "Panto", "ObjectDist", "FaceForm"}),
          dis(kNearBase), hide(kNearBaseCaptions), caption({"CMM2"}, "cm")}},
        {true,
         [](std::string_view t, std::string_view) { return occursIn(t, "ZOD ZA6 ZO8"); },
         {order({"PDR", "HSAKR", "PDL", "HSAKL", "Panto", "FaceForm"}),
          hide({"FrameFit", "Initial", "cInitial", "CBProgLength", "CPROGRESSIONSLAENGE", "COBJEKTABSTAND",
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
          hide(kNearBaseCaptions),
          // The PD row in the object-distance row's place.
          place("cRechts", 172, 380), place("cLinks", 236, 380), place("cPD", 32, 348), place("cMM1", 292, 348),
          place("PDR", 172, 348), place("PDL", 236, 348), order({"PDR", "PDL"}),
          shift({"CBProgLength", "CPROGRESSIONSLAENGE", "cmm4"}, 0, 30)}},
        {true,
         [](std::string_view t, std::string_view) { return occursIn(t, "QO1 QO7 QO6 QO8"); },
         {hide({"cFassungsvorneigung", "cHSA", "HSAKL", "HSAKR", "CBProgLength", "Panto", "COBJEKTABSTAND",
                "ObjectDist", "cGrad1", "cInitial", "cmm2", "CMM21", "Initial", "cmm4"}),
          dis({"HSAKL", "HSAKR", "Panto", "ObjectDist", "Initial", "CBProgLength"}), dis(kNearBase),
          hide(kNearBaseCaptions)}},
        // QO4 takes the QO2 arrangement.
        {true,
         [](std::string_view t, std::string_view) { return occursIn(t, "QO2#QO4"); },
         {hide({"CBProgLength", "COBJEKTABSTAND", "ObjectDist", "CPROGRESSIONSLAENGE", "cmm2", "FrameFit",
                "cmm4"}),
          dis({"FrameFit", "ObjectDist", "CBProgLength"}), dis(kNearBase), hide(kNearBaseCaptions),
          order({"PDR", "HeightR", "HSAKR", "PDL", "HeightL", "HSAKL", "Panto", "FaceForm", "Initial"}),
          shift({"cFassungSch", "FaceForm", "cGrad2"}, 0, 36), shift({"Initial", "cInitial"}, 0, 72)}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "QO3"); },
         {hide({"CBProgLength", "cFassungSch", "FaceForm", "CPROGRESSIONSLAENGE", "cGrad2", "Initial",
                "cInitial", "FrameFit", "cmm4"}),
          dis(kNearBase), hide(kNearBaseCaptions), dis({"FrameFit", "FaceForm", "Initial", "CBProgLength"}),
          order({"PDR", "HeightR", "HSAKR", "PDL", "HeightL", "HSAKL", "Panto", "ObjectDist"})}},
        {true,
         [](std::string_view t, std::string_view) { return typeIs(t, "QO5"); },
         {hide({"CBProgLength", "cmm4"}), caption({"CPROGRESSIONSLAENGE"}, "Frame Fit"),
          order({"PDR", "HeightR", "HSAKR", "PDL", "HeightL", "HSAKL", "Panto", "ObjectDist", "FaceForm",
                 "FrameFit", "Initial"}),
          excl({"CHBFictR", "CHBFictL"}), excl({"CHBFictL", "CHBFictR"})}},
        // Inside the chain's rows: DO5 also drops the initials; the frame
        // fit of QO7 and QO6 and the face form of QO1 to QO8 by code.
        {false, [](std::string_view t, std::string_view) { return typeIs(t, "DO5"); }, {hide({"Initial", "cInitial"})}},
        {false,
         [](std::string_view t, std::string_view) { return typeIs(t, "QO7"); },
         {caption({"CPROGRESSIONSLAENGE"}, "Frame Fit"), shift({"CPROGRESSIONSLAENGE", "FrameFit"}, 0, 100),
          order({"PDR", "HeightR", "PDL", "HeightL", "FaceForm", "FrameFit"})}},
        {false,
         [](std::string_view t, std::string_view) { return typeIs(t, "QO6"); },
         {caption({"CPROGRESSIONSLAENGE"}, "Frame Fit"), shift({"CPROGRESSIONSLAENGE", "FrameFit"}, 0, 132),
          hide({"cFassungSch", "FaceForm", "cGrad2"}), dis({"FaceForm"}),
          order({"PDR", "HeightR", "PDL", "HeightL", "FrameFit"})}},
        {false,
         [](std::string_view t, std::string_view) { return typeIs(t, "QO8"); },
         {hide({"CPROGRESSIONSLAENGE", "FrameFit"}), dis({"FrameFit", "FaceForm"}),
          hide({"cFassungSch", "FaceForm", "cGrad2"}), order({"PDR", "HeightR", "PDL", "HeightL"})}},
        {false,
         [](std::string_view t, std::string_view) { return typeIs(t, "QO1"); },
         {hide({"CPROGRESSIONSLAENGE", "FrameFit"}), dis({"FrameFit"}),
          order({"PDR", "HeightR", "PDL", "HeightL", "FaceForm"})}},
        {false,
         [](std::string_view t, std::string_view) { return occursIn(t, "QO1 QO7 QO6 QO8"); },
         {shift({"cFassungSch", "FaceForm", "cGrad2"}, 0, 100)}},
        // DU0, VU0 and ZIZ show the progression-length list alone.
        {false,
         [](std::string_view t, std::string_view) { return occursIn(t, "DU0 VU0 ZIZ"); },
         {hide({"PDR", "PDL", "cMM1", "cRechts", "cLinks", "cPD"}), dis({"PDR", "PDL"})}}}},
      {[](std::string_view t, std::string_view) { return typeIs(t, "ZIT"); },
       {{false, always, {excl({"CHBDrive", "CHBSpontan"}), excl({"CHBSpontan", "CHBDrive"})}}}},
  };
  // QO7 shows how the rows of the QOD group add up: the alternative for QO1, QO7, QO6 and QO8
  // hides and disables the shared fields, the QO7 row renames the progression caption, moves it up
  // by 100 with its field and sets the entry order, and the last shared row moves the face form up
  // by 100 too.
  return table;
}

}  // namespace

// Runs the rows for this type and then makes sure the page has an entry chain. It needs the
// finished page and, for a ZUW type, the list of fields from setUpZuw(). KY3 on the KWV page, for
// example, runs the common row and its own alternative, and passes over the rest.
void Individual::attachActions() {
  for (const Group& g : groups()) {
    if (!g.test(cIndType, cProgType)) continue;
    // Kept for the whole group and not reset by rows that stand outside the chain, so alternatives
    // need not be neighbours.
    bool chainDone = false;
    for (const Row& row : g.rows) {
      // Skips just the remaining alternatives; the rows with their own test still get their turn.
      if (row.chain && chainDone) continue;
      if (!row.test(cIndType, cProgType)) continue;
      if (row.chain) chainDone = true;
      // Applied at once and in the order written, which matters where two actions touch the same
      // control: two shifts add up, while a second caption or entry order replaces the first.
      for (const Action& a : row.actions) applyAction(*this, a);
    }
    // Stops even if no row of the group has run. Without this a KY2 shown on the KWV page would
    // also get the actions of its own page, with a second set of handlers and another entry order.
    break;
  }
  // The configurable page's lenticular controls.
  if (typeContains(cIndType, "ZUW")) {
    // Both controls are optional: a page without them gets no handler. The handlers use this
    // object, whose destructor deletes the page.
    if (auto* frame = ui::findControl<ui::XG_DesignCheckBox>(oIndDlg.data(), "lLTFrame"))
      ui::onHelpRequest(frame, [this] { handleLTFrame(); });
    if (auto* level = ui::findControl<QComboBox>(oIndDlg.data(), "CBLTLvl"))
      ui::on(level, ui::ev::ItemSelected, [this](const ui::EventArgs&) { handleLTLvl(); });
  }
  // Pages without an entry-order row take their fields in creation order.
  if (typeContains(cIndType, "ZUW"))
    setEntryChain(*this, aEntryZUW);
  else if (!aEntry)
    setEntryChain(*this, entryOrder(*this));
}

// ---- the entry chain ----

std::vector<ui::XG_DesignSLE*> entryOrder(const Individual& w) {
  // Works out the default focus order for a page. The first case that applies returns its own
  // list, and the walk over all controls is the last resort. Names without an entry field on the
  // page are left out.
  std::vector<ui::XG_DesignSLE*> fields;
  // Without a page there is nothing to look through, and the result is an empty chain rather than
  // a null one.
  if (!w.oIndDlg) return fields;
  // The QEV page's focus order differs from its creation order.
  if (platform::equalsExact(w.page.className, "_INDIVIDUALQEV")) {
    for (std::string_view n : {"PDR", "PDL", "HSAK", "Panto", "FaceForm"})
      if (auto* f = qobject_cast<ui::XG_DesignSLE*>(w.control(n))) fields.push_back(f);
    return fields;
  }
  // An empty answer means that the page has no special order, so the search goes on.
  if (const auto names = otherPageEntryOrder(w); !names.empty()) {
    for (std::string_view n : names)
      if (auto* f = qobject_cast<ui::XG_DesignSLE*>(w.control(n))) fields.push_back(f);
    return fields;
  }
  // The QE2 group's focus order; QE4 takes handedness only.
  if (occursIn(w.cIndType, "QE2#QE3#QE4")) {
    // Returns the empty list on purpose: the QE2 fields are hidden on QE4 and must not get the
    // focus through the chain.
    if (platform::equalsExact(w.cIndType, "QE4")) return fields;
    for (std::string_view n :
         {"PDR", "HeightR", "PDL", "HeightL", "HSAK", "FaceForm", "Panto", "ObjectDist", "InsetR", "InsetL"})
      if (auto* f = qobject_cast<ui::XG_DesignSLE*>(w.control(n))) fields.push_back(f);
    return fields;
  }
  // The search goes through all levels below the window, so fields inside group boxes are found
  // too. Hidden and disabled fields are not filtered out.
  for (QWidget* c : w.oIndDlg->oWin->findChildren<QWidget*>())
    if (auto* f = qobject_cast<ui::XG_DesignSLE*>(c)) fields.push_back(f);
  return fields;
}

// Makes a new shared list at each call, also for an empty one, so aEntry is set afterwards and
// attachActions() can tell that an order exists.
void setEntryChain(Individual& w, std::vector<ui::XG_DesignSLE*> fields) {
  w.aEntry = std::make_shared<std::vector<ui::XG_DesignSLE*>>(std::move(fields));
  // The fields hold the same list as the window, so a change made in place is seen by all of them.
  // A field that is missing from a newer list keeps the one it was given before.
  for (ui::XG_DesignSLE* f : *w.aEntry) f->aEntryFields = w.aEntry;
}

}  // namespace orv::windows::individual

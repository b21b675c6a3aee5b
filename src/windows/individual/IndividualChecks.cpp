// The entry checks of the window, run by its save before anything is taken
// over: the first broken rule shows its message (or asks its question) and
// puts the focus on its control.
#include <QComboBox>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "config/VQ_Language.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/AppFocus.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualEditions.h"

namespace orv::windows::individual {

namespace {

// What a rule hands back when it isn't kept. With question set, checkEntryData puts the message as
// a confirmation the user may accept; without it the check ends there with false.
struct Broken {
  std::string message;
  std::string focus;  // the control that gets the focus; none when empty
  bool question = false;
};

// What a rule may look at, built afresh for each check. It holds the window by reference, so it
// must not outlive it. checkEntryData fills it by position, so a new or moved member has to be
// matched there.
struct Page {
  const Individual& w;
  bool right = false, left = false, eyeCode = false;
  std::string type5;

  // Trimmed first, so a field holding nothing but spaces counts as blank.
  bool blank(std::string_view name) const { return platform::allTrim(w.fieldText(name)).empty(); }
  bool filled(std::string_view name) const { return !blank(name); }
  // A name the page lacks, or a control that isn't this kind of box, counts as not ticked.
  bool ticked(std::string_view name) const {
    auto* box = qobject_cast<ui::XG_DesignCheckBox*>(w.control(name));
    return box && box->getData();
  }
  // Also true when none of the boxes exists on the page, so a rule must first narrow itself to the
  // types that have them.
  bool noneTicked(std::initializer_list<std::string_view> names) const {
    for (std::string_view n : names)
      if (ticked(n)) return false;
    return true;
  }
  // Nothing chosen, or the list's first entry.
  bool unselected(std::string_view name) const {
    // A missing list counts as unselected and would block the save, which is why the callers test
    // the type or the filled value array first.
    auto* list = qobject_cast<QComboBox*>(w.control(name));
    return !list || list->currentIndex() <= 0;
  }
};

std::string text(long n) { return ui::langText(static_cast<int>(n)); }
// Without a language object the bare number serves as the message, so 8044 would show as "8044".
// The side goes in for messages about one eye.
std::string errorText(long n, const std::string& label, std::string_view side = {}) {
  return pub().oLang ? pub().oLang->getErrorText(n, side, label) : std::to_string(n);
}
std::string required(long labelText) { return errorText(8044, text(labelText)); }
std::string chooseOne(long labelText) { return errorText(8025, text(labelText)); }

using Rule = std::function<std::optional<Broken>(const Page&)>;

// An empty focus leaves the focus alone; used for rules that concern a group of boxes rather than
// one control.
std::optional<Broken> fail(std::string message, std::string focus = {}) {
  return Broken{std::move(message), std::move(focus)};
}
std::optional<Broken> ask(std::string message) { return Broken{std::move(message), {}, true}; }

// The window's type is what is looked for and the list is what is searched, so one literal can
// name several types.
bool in(const Page& p, std::string_view list) { return occursIn(p.w.cIndType, list); }

// Built once, on the first call, and shared by all windows: the rules capture nothing and get
// everything through the Page. Their order is the order in which the user meets the messages, as
// the first refusal ends the check.
const std::vector<Rule>& rules() {
  static const std::vector<Rule> table = {
      [](const Page& p) -> std::optional<Broken> {
        if (in(p, "KIW") && p.unselected("PROGLENGTH")) return fail(chooseOne(77), "PROGLENGTH");
        return std::nullopt;
      },
      [](const Page& p) -> std::optional<Broken> {
        if (in(p, "QOD QOS QOT DU0 ZU1 VU0 RU1 ZIZ VOD DO5 ZU0") && p.unselected("CBPROGLENGTH"))
          return fail(chooseOne(77), "CBPROGLENGTH");
        return std::nullopt;
      },
      [](const Page& p) -> std::optional<Broken> {
        // A question, not a refusal: the user may go on without any of the three boxes.
        if (in(p, "KYB KY3") && p.noneTicked({"CHBNEAR", "CHBMID", "CHBFAR"})) return ask(text(10134));
        return std::nullopt;
      },
      // The combined page of KWE has a middle box; the KY2 page a box for
      // no preference.
      [](const Page& p) -> std::optional<Broken> {
        if (!in(p, "KY2")) return std::nullopt;
        const bool kwvPage = byConfiguration(p.w.cProgType).individualTypesOnKwvPage();
        // Each page variant is asked only for boxes of its own; a name it lacks would merely count
        // as unticked. One ticked box is enough.
        if (kwvPage ? p.noneTicked({"CHBNEAR", "CHBFAR", "CHBMID"})
                    : p.noneTicked({"CHBNEAR", "CHBFAR", "CHBNO"}))
          return fail(chooseOne(96));
        return std::nullopt;
      },
      [](const Page& p) -> std::optional<Broken> {
        // The literal is ANSI, with \xe4 for the umlaut, and is converted to OEM before it is
        // shown. The escape ends at the "h", which is no hex digit.
        if (in(p, "ZIT") && p.type5 == "L" && p.noneTicked({"CHBDRIVE", "CHBSPONTAN"}))
          return fail(platform::ansiToOem("Bitte Lifestyle ausw\xe4hlen"));
        return std::nullopt;
      },
      [](const Page& p) -> std::optional<Broken> {
        if (!in(p, "QE2#QE3")) return std::nullopt;
        // Four groups, each settled by a ticked box or a typed value, the last one also by either
        // inset. One unsettled group raises the question: with HSAK, PANTO and INSETR filled but
        // no face form box or value, it is asked.
        const bool unset = (p.noneTicked({"CHBHSASHORT", "CHBHSANORMAL", "CHBHSALONG"}) && p.blank("HSAK")) ||
                           (p.noneTicked({"CHBPTNORMAL", "CHBPTSTRONG"}) && p.blank("PANTO")) ||
                           (p.noneTicked({"CHBFFNORMAL", "CHBFFSTRONG"}) && p.blank("FACEFORM")) ||
                           (p.noneTicked({"CHBH160", "CHBH160180", "CHBH180"}) && p.blank("OBJECTDIST") &&
                            p.blank("INSETR") && p.blank("INSETL"));
        if (unset) return ask(text(10265) + ".\r\n" + text(10266));
        return std::nullopt;
      },
      [](const Page& p) -> std::optional<Broken> {
        const std::string& t = p.w.cIndType;
        // QEV and WUF need the value in any case; a type containing ZOR needs it only if its
        // settings switch PANTO on, the default being off.
        const bool applies = in(p, "QEV WUF") || (typeContains(t, "ZOR") &&
                                                  config::individualSettings().logical(t, "PANTO", false));
        if (!applies || !p.blank("PANTO")) return std::nullopt;
        const bool kweLabel = namesMissingTiltPantoscopic(config::edition());
        return fail(required(kweLabel ? 127 : 92), "PANTO");
      },
      [](const Page& p) -> std::optional<Broken> {
        // With the eye code in force the value may stay blank for these types.
        if (in(p, "KI2 KI3 KI4 KI6") && p.blank("PANTO") && !p.eyeCode) return fail(required(127), "PANTO");
        return std::nullopt;
      },
      [](const Page& p) -> std::optional<Broken> {
        // QO5 is kept out of the list because it needs the value only for products whose cType5 is
        // "S".
        const bool applies =
            in(p, "ZOR QEV QOD WUF WU2 QO1 QO4 QO7 KI2 KI3 KI4 KI6 DO5 ZU0 ZOD ZA6 ZO8 KY3") ||
            typeContains(p.w.cIndType, "ZOR") ||
            (platform::equalsExact(p.w.cIndType, "QO5") && p.type5 == "S");
        if (applies && p.blank("FACEFORM")) return fail(required(91), "FACEFORM");
        return std::nullopt;
      },
      [](const Page& p) -> std::optional<Broken> {
        const std::string& t = p.w.cIndType;
        // A type without a configured base curve list has nothing to choose from, so the rule
        // doesn't apply.
        if (!typeContains(t, "ZOR") || config::individualSettings().text(t, "BASECURVELIST").empty())
          return std::nullopt;
        auto* list = qobject_cast<QComboBox*>(p.w.control("CBBASECURVE"));
        // The choice is judged by the number its text starts with, not by its index; a missing
        // list gives 0 and is refused as well.
        const double base = list ? platform::leadingNumber(ui::fromQString(list->currentText())) : 0;
        if (base == 0) return fail(chooseOne(6));
        return std::nullopt;
      },
      [](const Page& p) -> std::optional<Broken> {
        if (in(p, "QO5 QO6 QO7") && p.blank("FRAMEFIT"))
          return fail(errorText(8044, "Frame Fit"), "FRAMEFIT");
        return std::nullopt;
      },
      [](const Page& p) -> std::optional<Broken> {
        if (in(p, "QO5") && p.type5 == "O" && p.blank("MID")) return fail(errorText(8044, "M.I.D."), "MID");
        return std::nullopt;
      },
      // KI3: reading distance or inset, exactly one of them.
      [](const Page& p) -> std::optional<Broken> {
        if (!in(p, "KI3")) return std::nullopt;
        // With both eyes ordered, no READDIST and only INSETR filled, this is true: a single
        // missing inset counts as none given. An eye that isn't ordered is ignored.
        const bool noneGiven =
            p.blank("READDIST") && ((p.right && p.blank("INSETR")) || (p.left && p.blank("INSETL")));
        // One filled inset of an ordered eye beside READDIST is enough for the clash.
        const bool bothGiven =
            p.filled("READDIST") && ((p.right && p.filled("INSETR")) || (p.left && p.filled("INSETL")));
        if (noneGiven || bothGiven) return fail(text(10165), "READDIST");
        return std::nullopt;
      },
      [](const Page& p) -> std::optional<Broken> {
        // Unlike KI3, this type may leave both the reading distance and the insets blank; only
        // giving both is refused.
        if (in(p, "KI2") && p.filled("READDIST") &&
            ((p.right && p.filled("INSETR")) || (p.left && p.filled("INSETL"))))
          return fail(text(10165), "READDIST");
        return std::nullopt;
      },
      [](const Page& p) -> std::optional<Broken> {
        if (!in(p, "KI2 KI3 KI4 KI6")) return std::nullopt;
        // HSA and DERC exclude each other per eye. HSAR together with DERCL passes, and the fields
        // of an eye that isn't ordered don't count.
        if (p.right && p.filled("HSAR") && p.filled("DERCR")) return fail(text(10211), "HSAR");
        if (p.left && p.filled("HSAL") && p.filled("DERCL")) return fail(text(10211), "HSAL");
        return std::nullopt;
      },
      [](const Page& p) -> std::optional<Broken> {
        if (in(p, "KI3") && p.type5 == "4" && p.unselected("DOMINATEEYE"))
          return fail(chooseOne(10252), "DOMINATEEYE");
        return std::nullopt;
      },
      [](const Page& p) -> std::optional<Broken> {
        // CAP becomes required as soon as DERC is filled for an ordered eye.
        if (in(p, "KI2 KI3 KI4 KI5 KI6 KI7") && p.blank("CAP") &&
            ((p.right && p.filled("DERCR")) || (p.left && p.filled("DERCL"))))
          return fail(required(201), "CAP");
        return std::nullopt;
      },
      [](const Page& p) -> std::optional<Broken> {
        if (!in(p, "ZUV")) return std::nullopt;
        // The settings can replace the permitted set. With the default, "A.B 1" passes and "a" is
        // refused, since lower case isn't in it.
        const std::string allowed =
            config::individualSettings().text("ZUV", "CHARACTERS", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789. ");
        // A blank field passes, as there is no character to test; outer spaces are trimmed off,
        // inner ones are tested.
        for (char c : platform::allTrim(p.w.fieldText("INITIAL")))
          if (allowed.find(c) == std::string::npos) return fail("Invalid characters", "INITIAL");
        return std::nullopt;
      },
  };
  return table;
}

// ---- the configured parameters of a ZUW page ----

enum class Need {
  Field,      // the field filled (8044)
  EyeFields,  // the field of each ordered eye filled, right first (8044)
  List,       // an entry chosen in the list (8025)
  EyeLists,   // an entry chosen in the list of each ordered eye (8044)
  Key,        // the chosen entry has a key (8044)
};

// How one configured parameter is checked. The applies member is a plain function pointer, so the
// lambdas in the table can't capture; they have to work from the window and the Page.
struct Parameter {
  std::vector<std::string_view> names;
  bool (*applies)(const Individual& w, const Page& p);
  Need need;
  std::string_view control;  // the base name for the eye kinds
  long label;                // text number of the default label; 0: the literal name
};

bool always(const Individual&, const Page&) { return true; }
bool eyeCode(const Individual&, const Page& p) { return p.eyeCode; }
bool noEyeCode(const Individual&, const Page& p) { return !p.eyeCode; }

// Several rows may share a name, and the first one that applies decides. So the row for a list,
// bound to its values being present, must stand before the "always" row for the typed field; the
// other way round the list would never be checked.
const std::vector<Parameter>& parameters() {
  using W = const Individual&;
  using P = const Page&;
  static const std::vector<Parameter> table = {
      {{"CVD"}, noEyeCode, Need::EyeFields, "HSAK", 93},
      {{"CAP"}, eyeCode, Need::Field, "CAP", 201},
      {{"DERC"}, eyeCode, Need::EyeFields, "DERC", 202},
      {{"HEADEYE"}, always, Need::Field, "HEADEYE", 10128},
      {{"STABLE"}, always, Need::Field, "STABLE", 79},
      {{"NVB"}, always, Need::Field, "NVB", 0},
      {{"DOMEYE"}, always, Need::Key, "CBDOMEYE", 213},
      {{"PANTOSCOPIC"}, always, Need::Field, "PANTO", 92},
      {{"OBJECTDIST"}, [](W w, P) { return !w.aObjectDist.empty(); }, Need::List, "CBOBJECTDIST", 94},
      {{"OBJECTDIST"}, always, Need::Field, "OBJECTDIST", 94},
      {{"FWD"}, always, Need::Field, "FWD", 224},
      {{"FACEFORMANGLE"}, always, Need::Field, "FACEFORM", 91},
      {{"PROGRESSIONLENGTH"}, [](W w, P) { return !w.aProgLen.empty(); }, Need::List, "CBPROGLEN", 77},
      {{"PROGRESSIONLENGTH"}, always, Need::Field, "PROGLEN", 77},
      {{"FRAMEFIT"}, always, Need::Field, "FRAMEFIT", 227},
      {{"DESIGNCODE"}, [](W w, P) { return !w.aDesignCode.empty(); }, Need::List, "CBDESIGNCODE", 212},
      // The page and the parameter strings call it CORRIDORCODE.
      {{"CORRCODE", "CORRIDORCODE"},
       [](W w, P) { return !w.aCorrCode.empty(); },
       Need::List,
       "CBCORRCODE",
       211},
      {{"LENTICODE"}, [](W w, P) { return !w.aLentiCode.empty(); }, Need::List, "CBLENTICODE", 223},
      {{"LENTIDIA"}, always, Need::Field, "LENTIDIA", 205},
      {{"INSET"}, [](W w, P) { return !w.aInset.empty(); }, Need::EyeLists, "CBINSET", 155},
      {{"INSET"}, always, Need::EyeFields, "INSET", 155},
      {{"INITIAL"}, always, Need::Field, "INITIAL", 78},
      {{"LENTIADIA"}, always, Need::Field, "BL_DA", 217},
      {{"LENTIANG"}, always, Need::Field, "BL_ANG", 218},
      {{"BIFODIA"}, always, Need::Field, "BF_DIA", 219},
      {{"BIFOPOS"}, always, Need::Field, "BF_UP", 220},
      {{"DEGRESSION"}, [](W w, P) { return !w.aAdd2.empty(); }, Need::List, "CBADD2", 139},
      {{"DEGRESSION"}, always, Need::EyeFields, "ADD2", 139},
  };
  return table;
}

// Tests one row against the page and gives nothing back when the entry is there. The label is
// already resolved by configuredParameters.
std::optional<Broken> missing(const Parameter& row, const Page& p, const std::string& label) {
  const std::string control(row.control);
  switch (row.need) {
    case Need::Field:
      if (p.blank(control)) return fail(errorText(8044, label), control);
      break;
    case Need::List:
      if (p.unselected(control)) return fail(errorText(8025, label), control);
      break;
    case Need::Key: {
      auto* list = qobject_cast<ui::XG_DesignComboBox*>(p.w.control(control));
      // Goes by the key of the chosen entry, so an entry with a text but a blank key is still
      // refused.
      if (!list || platform::allTrim(list->getKey().text()).empty())
        return fail(errorText(8044, label), control);
      break;
    }
    case Need::EyeFields:
    case Need::EyeLists:
      // The side is appended to the base name: "HSAK" becomes HSAKR, then HSAKL. With only the
      // left eye ordered, HSAKR may be blank and HSAKL is what counts.
      for (const auto& [ordered, side] : {std::pair{p.right, "R"}, std::pair{p.left, "L"}}) {
        const std::string c = control + side;
        const bool empty = row.need == Need::EyeFields ? p.blank(c) : p.unselected(c);
        if (ordered && empty) return fail(errorText(8044, label, side), c);
      }
      break;
  }
  return std::nullopt;
}

// Walks the parameters in their configured order, so that order, not the table's, decides which
// message comes first.
std::optional<Broken> configuredParameters(const Individual& w, const Page& p) {
  // aCheck, aParameter and aParText run in parallel by index; the loop stops at the shorter of the
  // first two.
  for (size_t i = 0; i < w.aCheck.size() && i < w.aParameter.size(); ++i) {
    const std::vector<std::string>& values = w.aCheck[i];
    // An entry without values isn't checked, nor is one whose third value is "OPT".
    if (values.empty() || (values.size() > 2 && values[2] == "OPT")) continue;
    for (const Parameter& row : parameters()) {
      if (std::find(row.names.begin(), row.names.end(), w.aParameter[i]) == row.names.end()) continue;
      // If no row of that name applies, the parameter passes unchecked: CVD with an eye code, or
      // DESIGNCODE without any values to choose from.
      if (!row.applies(w, p)) continue;
      // The conditional yields a temporary string, which the const reference keeps alive to the
      // end of the loop body.
      const std::string& configured = i < w.aParText.size() ? w.aParText[i] : std::string();
      // The configured text wins, then the row's language text, then the name itself: NVB has
      // label 0 and shows as "NVB" unless a text is configured.
      const std::string label = !platform::allTrim(configured).empty() ? configured
                                : row.label > 0                        ? text(row.label)
                                                                       : std::string(row.names.front());
      if (auto broken = missing(row, p, label)) return broken;
      // The deciding row is satisfied; later rows of the same name must not be tried, or the typed
      // field would be demanded besides the list.
      break;
    }
  }
  // Only the inset of an ordered eye can be entered.
  if (config::individualSettings().logical(w.cIndType, "INSETOROBJECTDIST", false) &&
      ((p.right && p.blank("INSETR")) || (p.left && p.blank("INSETL"))) && p.blank("OBJECTDIST"))
    return fail(text(10298), "OBJECTDIST");
  return std::nullopt;
}

}  // namespace

namespace {
// The broken rule's message and the focus on its control; false.
bool refused(const Individual& w, const Broken& broken) {
  ui::VQ_MSGBOX(broken.message);
  // A control the page doesn't have leaves the focus where it is; the message has been shown all
  // the same.
  if (QWidget* c = broken.focus.empty() ? nullptr : w.control(broken.focus)) ui::SETAPPFOCUS(c);
  return false;
}
}  // namespace

// Runs in three stages, each reached only if the one before passed: forbidden characters, the
// rules by type, then the configured parameters. True means the save may go on.
bool Individual::checkEntryData() {
  // A ";" would shift every later value of the parameter string.
  if (aEntry)
    for (ui::XG_DesignSLE* field : *aEntry) {
      if (field->getData().find(';') == std::string::npos) continue;
      ui::VQ_MSGBOX("Invalid characters");
      ui::SETAPPFOCUS(field);
      return false;
    }

  const Frame f = frame();
  // Without a product type5 is empty, so the rules that compare it with a letter or digit don't
  // apply.
  Page page{*this, f.right, f.left, !lSAL && lSolvane, oProduct ? oProduct->cType5 : std::string()};
  for (const Rule& rule : rules()) {
    const std::optional<Broken> broken = rule(page);
    if (!broken) continue;
    if (broken->question) {
      // The answer 7 stops the save, without a further message or a change of focus; any other
      // answer goes on to the next rule.
      if (ui::VQ_CONFIRMBOX(nullptr, broken->message, text(7106), 4, 32, 0) == 7) return false;
      continue;
    }
    return refused(*this, *broken);
  }
  // Only a configured page has parameters to check; for the others the rules above are the whole
  // test.
  if (!configuredPage()) return true;
  if (const auto broken = configuredParameters(*this, page)) return refused(*this, *broken);
  return true;
}

}  // namespace orv::windows::individual

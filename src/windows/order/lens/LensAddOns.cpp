// The phase " LENS: set add on " of create: the three add-on groups with
// their captions and actions, the multiple add-on fields and "+" buttons,
// then the rows moved for an add-on row, OXU's frame text and ZEQ's add-on
// row. The phase " LENS: set CTO UV hard ": the captions of the
// cut-to-order, hard, UV and clean options from the settings.
#include <QLabel>
#include <array>
#include <cctype>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Actions.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/order/AddOption.h"
#include "windows/order/DialogSupport.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/LensSteps.h"

namespace orv::windows::order {

using lens::Case;
using lens::codeIs;
using lens::codeIsIn;
using lens::Do;
using lens::Step;
using platform::Value;

namespace {

constexpr int kFictive = 10252;
constexpr int kAddOnsZEQ = 10151;
constexpr int kAddOnRowZEQ = 10404;

// Keeps the order and number of the elements; an empty list gives an empty array. aAddOn1 to
// aAddOn3 hold their groups' lists in this form.
Value asValue(const std::vector<std::string>& list) {
  std::vector<Value> items;
  items.reserve(list.size());
  for (const std::string& s : list) items.emplace_back(s);
  return Value::newArray(std::move(items));
}

// The caption of an add-on list is its fifth element; a shorter list shows
// none and says so once.
std::string addOnCaption(const std::vector<std::string>& list, const std::string& key) {
  if (list.size() >= 5) return list[4];
  ui::logLine("LENS: [PRODUCT] " + key + " has " + std::to_string(list.size()) +
              " elements, the caption is the fifth: none shown");
  return {};
}

QLabel* pageStatic(QWidget* page, ui::Pos pos, ui::Size size, const std::string& caption) {
  auto* s = new QLabel(page);
  ui::place(s, pos, size);
  s->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ui::setCaption(s, caption);
  // Qt shows a child created after its window became visible only when asked, so the label shows
  // itself. The page is its parent and deletes it.
  s->show();
  return s;
}

}  // namespace

// ---- the add-on groups, " LENS: set add on " -----------------------------------

void Lens::phaseAddOn() {
  const config::Settings ini = config::lensSettings();
  const long background = ui::rgbColor(config::Settings(oShellPrivate).colour("COLOR", "BACKGROUND"));
  bool addOnRow = false;
  const std::array<ui::XG_DesignCheckBox*, 3> rights = {lAddOn1R, lAddOn2R, lAddOn3R};
  const std::array<ui::XG_DesignCheckBox*, 3> lefts = {lAddOn1L, lAddOn2L, lAddOn3L};
  // Hooks the box of one eye only, yet hands setUVHardCleanL both boxes of the group. The handler
  // outlives this method, so it holds copies of the pointers and of the side. The side must be "R"
  // for the right box; other text picks the left one.
  const auto uvHardClean = [this, rights, lefts](int g, const char* side) {
    ui::XG_DesignCheckBox* r = rights[g];
    ui::XG_DesignCheckBox* l = lefts[g];
    const std::string s = side;
    ui::onHelpRequest(s == "R" ? r : l, [this, r, l, s] { setUVHardCleanL(r, l, s); });
  };
  // Checking a group's box unchecks the other groups' boxes of the same eye;
  // only the right box also asks setUVHardCleanL.
  const auto exclusive = [this, rights, lefts](int g) {
    // The arrays are captured by value because the handler runs long after this method has
    // returned. With g = 1, checking the right box clears right boxes 0 and 2; unchecking it
    // changes no other box, so an eye may have none checked. Boxes of unused groups are hidden,
    // not removed, so the loop can still reach them.
    ui::onHelpRequest(rights[g], [this, rights, lefts, g] {
      setUVHardCleanL(rights[g], lefts[g], "R");
      if (rights[g]->getData())
        for (int o = 0; o < 3; ++o)
          if (o != g) rights[o]->setData(false);
    });
    ui::onHelpRequest(lefts[g], [lefts, g] {
      if (lefts[g]->getData())
        for (int o = 0; o < 3; ++o)
          if (o != g) lefts[o]->setData(false);
    });
  };
  // A group is in use as soon as its key has text. The number of its elements matters only for the
  // caption.
  const auto inUse = [&ini](const char* key) { return !ini.text("PRODUCT", key).empty(); };

  // Group 1; its caption is converted to the OEM code page, those of groups 2 and 3 are not.
  std::vector<std::string> list1;
  // Fills both forms of the list: list1 for the caption below and the member aAddOn1, which stays
  // after this phase. It must run before list1 is read.
  const auto read1 = [&] {
    list1 = config::lensSettings().list("PRODUCT", "ADDON_1");
    aAddOn1 = asValue(list1);
  };
  // One box for the whole order: the left box and its caption are hidden and only the right box
  // gets a handler. It leaves addOnRow false, so group 1 in this form does not move the rows
  // further down.
  const auto single1 = [&] {
    read1();
    ui::setCaption(cAddOn1R, platform::ansiToOem(addOnCaption(list1, "ADDON_1")));
    lens::run({{Do::Hide, {lAddOn1L, cAddOn1L}}});
    uvHardClean(0, "R");
  };
  // The conditions run from narrow to wide, so their order matters: the general case would also
  // match the two special ones. The last one always holds and hides group 1 when ADDON_1 is empty.
  lens::runFirst({
      // One box up in the order header, whose status texts go below.
      {[&] { return inUse("ADDON_1") && lens::addOn1InOrderHeader(edition()); },
       {},
       [&] {
         single1();
         // Heights count upwards here: +340 lifts the box into the header, while the negative
         // shifts further down lower a row.
         lens::run({{Do::Shift, {lAddOn1R}, 388, 340}, {Do::Shift, {cAddOn1R}, 298, 338}});
       }},
      {[&] { return inUse("ADDON_1") && edition().addOn1GivesWayToSecondPair(); }, {}, single1},
      {[&] { return inUse("ADDON_1"); },
       {},
       [&] {
         read1();
         addOnRow = true;
         const std::string caption = platform::ansiToOem(addOnCaption(list1, "ADDON_1"));
         lens::run({{Do::Caption, {cAddOn1R, cAddOn1L}, 0, 0, caption}});
         // Combining add-ons leave the other groups' boxes alone. Otherwise a check in group 1
         // clears groups 2 and 3 of that eye.
         if (lens::addOn1CombinesWithOthers(edition())) {
           uvHardClean(0, "R");
           uvHardClean(0, "L");
         } else {
           exclusive(0);
         }
       }},
      {[] { return true; }, {{Do::Hide, {lAddOn1R, lAddOn1L, cAddOn1R, cAddOn1L}}}},
  });

  // Group 2.
  if (inUse("ADDON_2")) {
    const std::vector<std::string> list = config::lensSettings().list("PRODUCT", "ADDON_2");
    aAddOn2 = asValue(list);
    addOnRow = true;
    lens::run({{Do::Caption, {cAddOn2R, cAddOn2L}, 0, 0, addOnCaption(list, "ADDON_2")}});
    // The fictive-lens edition is asked first, so it wins over combining add-ons. Its fixed text
    // has to be set after the caption from the settings, which it replaces.
    if (edition().addOn2OrdersFictiveLens()) {
      uvHardClean(1, "R");
      uvHardClean(1, "L");
      lens::run({{Do::Caption, {cAddOn2R, cAddOn2L}, 0, 0, ui::langText(kFictive)}});
    } else if (lens::addOnsCombine(edition())) {
      uvHardClean(1, "R");
    } else {
      exclusive(1);
    }
    if (edition().addOn2OrdersFictiveLens()) lens::run({{Do::Size, {cAddOn2R, cAddOn2L}, 100, 24}});
  } else {
    lens::run({{Do::Hide, {lAddOn2R, lAddOn2L, cAddOn2R, cAddOn2L}}});
  }

  // Group 3.
  if (inUse("ADDON_3")) {
    const std::vector<std::string> list = config::lensSettings().list("PRODUCT", "ADDON_3");
    aAddOn3 = asValue(list);
    addOnRow = true;
    lens::run({{Do::Caption, {cAddOn3R, cAddOn3L}, 0, 0, addOnCaption(list, "ADDON_3")}});
    // Group 3 is exclusive in each edition: checking it clears groups 1 and 2 of that eye even
    // where those two combine with each other.
    exclusive(2);
  } else {
    lens::run({{Do::Hide, {lAddOn3R, lAddOn3L, cAddOn3R, cAddOn3L}}});
  }

  // Multiple add-ons per eye, chosen in the option window.
  if (lAddOnMulti) {
    addOnRow = true;
    // The narrow width leaves room for a "+" button of 17: 282 + 255 = 537 and 598 + 255 = 853 are
    // the buttons' x positions. Field and button together are as wide as the full field, 255 + 17
    // = 272. A change to one of these numbers needs the others changed too.
    const int width = lens::narrowAddOnFields(edition()) ? 255 : 272;
    const auto field = [&](const char* name, int x) {
      auto* f = new ui::XG_DesignSLE(this, {x, 278}, {width, 22});
      f->setObjectName(name);
      f->nColBG = background;
      return f;
    };
    AddOnMultR = field("AddOnMultR", 282);
    AddOnMultL = field("AddOnMultL", 598);
    lens::show(cSonder);
    // Entering the field opens the option window at once, so the text is chosen there and not
    // typed. chooseAddOns ignores a call that comes while a choice is still running.
    ui::onSetInputFocus(AddOnMultR, [this](QWidget*) { chooseAddOns("R"); });
    ui::onSetInputFocus(AddOnMultL, [this](QWidget*) { chooseAddOns("L"); });
    if (lAddOnMultiButton) {
      const auto button = [this](const char* name, int x, const char* side) {
        auto* b = new ui::XG_DesignTextButton(this, {x, 278}, {17, 22});
        b->setObjectName(name);
        b->setFont(ui::fontFromCompoundName("12.Arial Fett"));
        ui::setCaption(b, "+");
        const std::string s = side;
        b->setCodeBlock([this, s] { chooseAddOns(s); });
        return b;
      };
      PBaddOnMultR = button("PBaddOnMultR", 537, "R");
      PBaddOnMultL = button("PBaddOnMultL", 853, "L");
    }
    // Lowers the hard, UV and clean options by 24 to free the height for the new fields.
    lens::run({{Do::Shift,
                {lCleanR, cClean1, lHardR, cHart1, lUVR, cUV1, lCleanL, cClean2, lHardL, cHart2, lUVL, cUV2,
                 cUVClean},
                0,
                -24}});
    // cUVClean has just been lowered with the options; the +24 brings it back to its old height,
    // level with the fields, where it serves as their caption. In the other editions cSonder is
    // raised to that level instead.
    if (lens::addOnsSharedOnRight(edition()))
      lens::run({{Do::Caption, {cUVClean}, 0, 0, ui::langText(kAddOnsZEQ)},
                 {Do::Show, {cUVClean}},
                 {Do::Shift, {cUVClean}, 0, 24}});
    else
      lens::run({{Do::Shift, {cSonder}, 0, 24}});
  }

  // ---- the rows below an add-on row ----
  if (addOnRow) {
    // One shift of 20 serves however many groups are in use, since they share a row. addOnRow must
    // therefore be final before this point.
    lens::run({{Do::Shift,
                {cGeometrie, cForm, Strich9, Strich2, cDurchmesser, cEllipse1, cCTOR, cAndere1, cEllipse2,
                 cCTOL, cAndere2, lEllipticR, lCTOR, lOtherR, lEllipticL, lCTOL, lOtherL, DiamGrR, DiamGrL},
                0,
                -20}});
    // Only this branch creates FReference, so it takes both an edition with plain lens entry and
    // an add-on row.
    if (lens::plainLensEntry(edition())) {
      // A frame text in place of the thickness and base-curve rows.
      lens::run(
          {{Do::Size, {Strich3}, 1, 140},
           {Do::Size, {Strich10}, 700, 1},
           {Do::Shift, {Strich10}, -108, 0},
           {Do::Shift, {Strich10, Strich3}, 0, -20},
           {Do::Hide,
            {cRanddicke1, cMittendicke1, cBasiskurve1, cRanddicke2, cMittendicke2, cBasiskurve2, Strich1,
             EdgeThR, MidThR, CBBaseCurveR, BaseCurR, EdgeThL, MidThL, CBBaseCurveL, BaseCurL}}});
      pageStatic(this, {183, 104}, {110, 24}, "Fassung")
          ->setFont(ui::fontFromCompoundName("9.Arial Fett Kursiv"));
      pageStatic(this, {178, 80}, {82, 22}, "Fassungstext");
      FReference = new ui::XG_DesignSLE(this, {282, 80}, {272, 22});
      FReference->setObjectName("FReference");
      FReference->nColBG = background;
      FReference->bufferLength(30);
    } else {
      // The blocks move by 20, 16 and 12, each 4 less than the one before, so the room for the
      // add-on row is taken partly from the gaps between them.
      lens::run(
          {{Do::Shift,
            {cRanddicke1, cMittendicke1, cBasiskurve1, cRanddicke2, cMittendicke2, cBasiskurve2, Strich10,
             Strich1, EdgeThR, MidThR, CBBaseCurveR, BaseCurR, EdgeThL, MidThL, CBBaseCurveL, BaseCurL},
            0,
            -16},
           {Do::Shift, {Reference, Remark, cBemerkung, cReferenz, Strich11}, 0, -12}});
    }
    // Right-eye add-ons only.
    if (lens::addOnsSharedOnRight(edition())) {
      // Runs after the groups were set up and overrides them: the left boxes of groups 1 and 2
      // vanish even when their keys are in use. Group 3 is left as set above.
      lens::run({{Do::Hide, {lAddOn1L, lAddOn2L, cAddOn1L, cAddOn2L}},
                 {Do::Caption, {cSonder}, 0, 0, ui::langText(kAddOnRowZEQ)},
                 {Do::Shift, {cSonder}, 0, -2}});
      // Size and place belong together, as the line must keep its upper end at 400: 276 + 124 and
      // 300 + 100. With the multiple fields it reaches 24 further down. Both replace the height of
      // 140 that plain lens entry may have set.
      if (lAddOnMulti)
        lens::run({{Do::Size, {Strich3}, 1, 124}, {Do::Place, {Strich3}, 576, 276}});
      else
        lens::run({{Do::Size, {Strich3}, 1, 100}, {Do::Place, {Strich3}, 576, 300}});
    }
  } else {
    // Without an add-on row the caption cSonder has nothing to label.
    lens::hide(cSonder);
  }
  // Done on every path, whether or not an add-on is in use.
  lens::run({{Do::Hide, {EntryDate, NumbStat, cErfasst, cUebertragen, cNummerStatus, cStatus}}});
}

// Used by the fields on focus and by the "+" buttons. AddOptions returns only when the choice is
// made, and meanwhile a focus event may call this again; the flag turns such a nested call away,
// so a second window does not open over the first.
void Lens::chooseAddOns(const std::string& side) {
  if (lChoosingAddOns) return;
  lChoosingAddOns = true;
  const bool right = side != "L";
  // A reference, so the assignment below changes the member of the chosen eye itself.
  Value& chosen = right ? aAddOnProdR : aAddOnProdL;
  ui::XG_DesignSLE* field = right ? AddOnMultR : AddOnMultL;
  const catalogue::LensProduct* product =
      oOrderDlg ? (right ? oOrderDlg->lensProduct(true) : oOrderDlg->lensProduct(false)).get() : nullptr;
  std::string text;
  // The former choice goes in as the starting point, or null if there is none yet, and the result
  // replaces it. AddOptions also fills text, which the field then shows. The product is null
  // without an order dialog.
  chosen = Value(AddOptions(this, product, chosen.isArray() ? chosen.array() : nullptr, text));
  if (field) field->setData(text);
  // Both eyes of the same lens type take the same add-ons.
  if (right && LensTypeR && LensTypeL && LensTypeR->currentText() == LensTypeL->currentText()) {
    // The copy goes from right to left only; a choice for the left eye leaves the right one alone.
    // It is a deep copy, so a later change for one eye does not reach the other. Types are
    // compared by their shown text, and two empty ones count as equal.
    aAddOnProdL = deepCopy(aAddOnProdR);
    if (AddOnMultL) AddOnMultL->setData(text);
  }
  lChoosingAddOns = false;
}

// ---- the option captions, " LENS: set CTO UV hard " ----------------------------

void Lens::phaseCtoUvHard() {
  const config::Settings ini = config::lensSettings();
  // Ties the two keys of an option to its captions for both eyes, so a further option needs only
  // one more row in the table.
  struct Option {
    const char* textKey;
    const char* numberKey;
    QWidget* right;
    QWidget* left;
  };
  const Option options[] = {{"TEXT_CTO", "LANG_CTO", cCTOR, cCTOL},
                            {"TEXT_HARD", "LANG_HARD", cHart1, cHart2},
                            {"TEXT_UV", "LANG_UV", cUV1, cUV2},
                            {"TEXT_CLEAN", "LANG_CLEAN", cClean1, cClean2}};
  for (const Option& o : options) {
    const std::string text = ini.text("PRODUCT", o.textKey);
    // An empty text key leaves the caption as it was and also switches off the number: LANG_UV has
    // no effect while TEXT_UV is empty.
    if (text.empty()) continue;
    const std::string number = ini.text("PRODUCT", o.numberKey);
    std::string caption;
    // The number wins over the text. With TEXT_UV = "Filter" and no LANG_UV the caption is
    // "Filter"; with LANG_UV = 120 it is language text 120, and "Filter" serves only to switch the
    // option on.
    if (number.empty()) {
      caption = platform::ansiToOem(text);
    } else {
      const std::string digits = platform::allTrim(number);
      // Only the first character is tested, and a failed test is logged without stopping the
      // option. The cast is needed because std::isdigit is undefined for negative char values,
      // which umlauts can give.
      if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits[0])))
        ui::logLine(std::string("LENS: [PRODUCT] ") + o.numberKey + " is no text number: text 0 is shown");
      caption = ui::langText(static_cast<int>(platform::leadingNumber(number)));
    }
    lens::run({{Do::Caption, {o.right, o.left}, 0, 0, caption}});
  }
}

}  // namespace orv::windows::order

// The pages of YUZ, XAJ, XIQ, ZIT, JOW, ZUV and the sport types: set-up,
// focus orders, the base-curve choice, and the load and save steps.
#include "windows/individual/IndividualOtherPages.h"

#include <QLabel>
#include <algorithm>
#include <tuple>

#include "catalogue/BaseCurveList.h"
#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/IndividualActions.h"
#include "windows/individual/IndividualEditions.h"

namespace orv::windows::individual {

using ::orv::individual::Individual_Side;
using platform::Value;

namespace {

// ALLTRIM(STR(n, width, decimals)).
std::string num(double n, int width, int decimals = 0) {
  return platform::allTrim(platform::numberToText(n, width, decimals));
}
// Every typed number on these pages passes through here, so a save step gets the number at the
// start of the text and the rest of the entry is dropped.
double numberOf(const std::string& text) { return platform::leadingNumber(text); }
bool filled(const std::string& text) { return !platform::allTrim(text).empty(); }

// qobject_cast gives null both for a missing control and for one of another class, so callers test
// the result before using it.
ui::XG_DesignSLE* field(const Individual& w, std::string_view name) {
  return qobject_cast<ui::XG_DesignSLE*>(w.control(name));
}
ui::XG_DesignComboBox* list(const Individual& w, std::string_view name) {
  return qobject_cast<ui::XG_DesignComboBox*>(w.control(name));
}
ui::XG_DesignCheckBox* box(const Individual& w, std::string_view name) {
  return qobject_cast<ui::XG_DesignCheckBox*>(w.control(name));
}

// Text keys come back as they stand and numeric keys as text with two decimals, so a key of 14
// returns "14.00". A missing list or a key of another kind gives empty text.
std::string keyOf(const Individual& w, std::string_view name) {
  const ui::XG_DesignComboBox* l = list(w, name);
  const Value k = l ? l->getKey() : Value(std::string());
  if (k.isText()) return k.text();
  return k.isNumber() ? num(k.number(), 10, 2) : std::string();
}
// The key goes in as text, so a caller holding a number has to format it the way the list's
// entries are written: a progression length of 14 becomes "14" through num(14, 2).
void chooseKey(const Individual& w, std::string_view name, const std::string& key) {
  if (ui::XG_DesignComboBox* l = list(w, name)) l->setKey(Value(key));
}
// The entries serve as keys and as shown texts at once, so what keyOf later reads back is the same
// text the user saw.
void fillList(const Individual& w, std::string_view name, const std::vector<std::string>& entries) {
  if (ui::XG_DesignComboBox* l = list(w, name))
    l->Fill(std::vector<Value>(entries.begin(), entries.end()), entries);
}

void disableFields(const Individual& w, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) disableControl(w.control(n));
}

// Takes the lens page's PD texts as they stand; a shape locks them.
void loadPD(Individual& w, const Individual::Frame& f) {
  w.setFieldText("PDR", w.lensText("PDR"));
  w.setFieldText("PDL", w.lensText("PDL"));
  // The lock follows the filling. Locked fields keep their text, and the save steps still read
  // them through pdOf, so the lens page's value reaches the side records in this case too.
  if (f.shape) disableFields(w, {"PDR", "PDL"});
}

// The right tilt of the order's shape record.
double frameTilt(const Individual& w) {
  // In list mode the shape hangs on the stored order, otherwise the order window supplies it. Any
  // missing link in that chain gives 0, which is why callers act only on a tilt above 0.
  std::shared_ptr<orv::shape::records::Form_Header> form;
  if (w.lSAL)
    form = w.oOrder ? w.oOrder->oForm : nullptr;
  else if (w.oOrderDlg)
    form = w.oOrderDlg->shapeRecord();
  return form && form->oSideR ? form->oSideR->nFTilt : 0;
}

// The product's one-letter type; a stored order of the list has no product.
std::string type5(const Individual& w) { return !w.lSAL && w.oProduct ? w.oProduct->cType5 : std::string(); }

// Writes the members both sides share, then each side's own, and builds
// the parameter strings.
template <class Both, class Own>
void saveSides(Individual& w, std::string type, Both both, Own own) {
  // The window must have its record with both sides, as they are dereferenced untested. For each
  // side the shared members go in first and the side's own second, and setParameter comes last
  // because it has to see the finished values.
  w.oIndividual->cType = std::move(type);
  for (const bool right : {true, false}) {
    Individual_Side& s = right ? *w.oIndividual->oSideR : *w.oIndividual->oSideL;
    both(s);
    own(s, right ? 'R' : 'L');
    s.setParameter();
  }
}
// Control names end in the side's letter: eye("HSAK", 'R') gives "HSAKR".
std::string eye(const char* name, char side) { return std::string(name) + side; }
double pdOf(const Individual& w, char side) { return numberOf(w.fieldText(eye("PD", side))); }

void setTitleFont(Individual& w) {
  if (QWidget* title = w.control("cIndividual")) title->setFont(ui::pubFont(ui::PubFont::Arial9FettKurs));
}

void setUpSport(Individual& w) {
  // The dialogue is dereferenced untested here; setUpOtherPage has already returned when there is
  // none.
  QWidget* area = w.oIndDlg->oWin;
  if (sportPageHasFootLines(config::edition())) {
    const std::pair<const char*, int> lines[] = {{"cEditionLine1", 10296}, {"cEditionLine2", 10297}};
    // The lines are stacked by counting y down: cEditionLine1 sits at 570 and cEditionLine2 at
    // 546.
    int y = 570;
    for (const auto& [name, text] : lines) {
      // The window is the label's Qt parent and deletes it, so no pointer needs keeping.
      auto* label = new QLabel(area);
      label->setObjectName(name);
      label->setFont(ui::pubFont(ui::PubFont::Arial9Fett));
      ui::setCaption(label, ui::langText(text));
      ui::place(label, {30, y}, {360, 20});
      // Qt does not show a child by itself when it is added to a window that is already visible.
      label->show();
      y -= 24;
    }
  }
  // otherPageEntryOrder reads the same switch to decide whether Panto is in the focus chain. Both
  // places must ask the same question, or focus could go to a hidden row.
  if (config::individualSettings().logical(w.cIndType, "PANTO", false)) {
    const auto move = [&w](std::initializer_list<std::string_view> names, int dy) {
      for (std::string_view n : names) shiftControl(w.control(n), {0, dy});
    };
    // Each row moves as a whole, its captions together with its field: the tilt row by 68, the
    // face form row by -34 and the base curve row by -32. Without the tilt row all of them stay
    // where the page put them.
    move({"cFassungVor", "Panto", "cGrad2"}, 68);
    move({"cFassungsch", "cGrad", "FaceForm"}, -34);
    move({"cBasiskurve", "CBBaseCurve", "BaseCur"}, -32);
  } else {
    for (std::string_view n : {"cFassungVor", "Panto", "cGrad2"}) hideControl(w.control(n));
    disableFields(w, {"Panto"});
  }
  // The list starts out hidden; setBaseCurve, which runs next, decides whether it or the typed
  // field is shown.
  if (QWidget* l = w.control("CBBaseCurve")) l->hide();
}

// One row per page class: the exact class name, the entry fields in focus order, and an optional
// set-up step, null where the page needs none beyond the title font. The step is a plain function
// pointer, so a lambda used here cannot capture anything and gets its state from the window.
struct PageSetUp {
  std::string_view className;
  std::vector<std::string_view> entries;
  void (*setUp)(Individual& w);
};

const std::vector<PageSetUp>& pageSetUps() {
  // The table is built once and lives until the program ends, so the pointers setUpOf hands out
  // stay valid. The set-up steps run for each page, which is why the lists are read inside them
  // and not when the table is built.
  static const std::vector<PageSetUp> table = {
      {"_INDIVIDUALYUZ",
       {"VMAP", "HSAKR", "HSAKL", "Panto", "ObjectDist", "FrameCurve", "FWD", "NWD"},
       nullptr},
      {"_INDIVIDUALXAJ",
       {"PDR", "PDL"},
       [](Individual& w) {
         const config::Settings ini = config::individualSettings();
         // Both lists are kept on the window as well as in the controls, because loadXAJ may
         // replace them with those of the lens type.
         w.aProgLen = ini.list("XAJ", "PROGRESSIONLENGTH");
         w.aReadDist = ini.list("XAJ", "READINGDISTANCE");
         const CodedList base = codedList(ini, "XAJ", "BASECURVE");
         if (ui::XG_DesignComboBox* l = list(w, "BaseCurve")) l->Fill(base.keys, base.texts);
         fillList(w, "ProgLength", w.aProgLen);
         fillList(w, "ReadDist", w.aReadDist);
       }},
      {"_INDIVIDUALXIQ",
       {"PDR", "PDL", "InsetR", "InsetL"},
       [](Individual& w) {
         const config::Settings ini = config::individualSettings();
         w.aProgLen = ini.list("XIQ", "PROGRESSIONLENGTH");
         w.aReadDist = ini.list("XIQ", "READINGDISTANCE");
         const CodedList method = codedList(ini, "XIQ", "ADDMEAS");
         if (ui::XG_DesignComboBox* l = list(w, "AddMeas")) l->Fill(method.keys, method.texts);
         fillList(w, "ProgLength", w.aProgLen);
         fillList(w, "ReadDist", w.aReadDist);
         for (std::string_view n : {"RBReadDist", "RBInset"}) hideControl(w.control(n));
       }},
      {"_INDIVIDUALZIT",
       {"PDR", "HeightR", "HSAKR", "PDL", "HeightL", "HSAKL", "Panto", "FaceForm", "ObjectDist"},
       [](Individual& w) {
         // For type "O" the two boxes are locked, and saveZIT stores an empty code to match. A
         // stored order of the list yields an empty type here, so its boxes stay usable.
         if (type5(w) != "O") return;
         for (std::string_view n : {"CHBDrive", "CHBSpontan"}) disableControl(w.control(n));
       }},
      {"_INDIVIDUALJOW",
       {"PDR", "PDL", "Initial"},
       [](Individual& w) {
         const config::Settings ini = config::individualSettings();
         w.aProgLen = ini.list("JOW", "PROGRESSIONLENGTH");
         const CodedList design = codedList(ini, "JOW", "DESIGN");
         if (ui::XG_DesignComboBox* l = list(w, "Design")) l->Fill(design.keys, design.texts);
         fillList(w, "ProgLength", w.aProgLen);
       }},
      {"_INDIVIDUALZUV", {"Initial", "FreeText1", "FreeText2"}, nullptr},
      {"_INDIVIDUALSPORT",
       {"PDR", "PDL", "Panto", "FaceForm", "BaseCur"},
       [](Individual& w) {
         // The order matters: setUpSport ends by hiding the base curve list, so running it after
         // setBaseCurve would hide a list that had just been offered.
         setUpSport(w);
         w.setBaseCurve();
       }},
  };
  return table;
}

// Null means the page is not one of this table's; both callers then leave the window alone.
const PageSetUp* setUpOf(const Individual& w) {
  for (const PageSetUp& p : pageSetUps())
    if (platform::equalsExact(w.page.className, p.className)) return &p;
  return nullptr;
}

}  // namespace

CodedList codedList(const config::Settings& ini, std::string_view section, std::string_view key) {
  CodedList out;
  // With the key "DESIGN" the codes come from DESIGNKEY, and the texts from DESIGNLANG if that is
  // set, otherwise from DESIGN. Three codes with two texts end as three texts, the last one empty.
  const std::string k(key);
  for (const std::string& code : ini.list(section, k + "KEY")) out.keys.emplace_back(code);
  if (ini.text(section, k + "LANG").empty()) {
    out.texts = ini.list(section, k);
  } else {
    for (const std::string& entry : ini.list(section, k + "LANG"))
      out.texts.push_back(ui::langText(static_cast<int>(platform::leadingNumber(entry))));
  }
  // The list makes one entry per text: a code without a text still gets one.
  if (out.texts.size() < out.keys.size()) out.texts.resize(out.keys.size());
  return out;
}

void setUpOtherPage(Individual& w) {
  const PageSetUp* p = setUpOf(w);
  // The steps reach into the dialogue's window, so nothing happens before the dialogue exists.
  if (!p || !w.oIndDlg) return;
  if (!platform::equalsExact(p->className, "_INDIVIDUALZIT")) setTitleFont(w);
  if (p->setUp) p->setUp(w);
}

std::vector<std::string_view> otherPageEntryOrder(const Individual& w) {
  const PageSetUp* p = setUpOf(w);
  if (!p) return {};
  // This is a copy, because the erase below must not change the shared table for later pages.
  std::vector<std::string_view> names = p->entries;
  // The tilt row of the sport page is in the chain only where it is shown.
  if (platform::equalsExact(p->className, "_INDIVIDUALSPORT") &&
      !config::individualSettings().logical(w.cIndType, "PANTO", false))
    names.erase(std::remove(names.begin(), names.end(), std::string_view("Panto")), names.end());
  return names;
}

// ---- the base-curve choice ----

Individual& Individual::setBaseCurve(bool comboOnly) {
  // The curves come from the first source that applies: the product, then the type's own section
  // of the settings, then the SPORT section. With comboOnly the product's curves are taken even
  // without its lBaseCurve mark, the settings are not consulted, and the list is shown even if it
  // ends up empty.
  const Frame f = frame();
  // A stored order of the list has no order window and so no product.
  const catalogue::LensProduct* product =
      !lSAL && oOrderDlg ? oOrderDlg->lensProduct(f.right).get() : nullptr;
  // Cleared before the sources are tried, so the free entry path leaves no texts of an earlier
  // list behind.
  aBaseArr.clear();
  if (product && (product->lBaseCurve || comboOnly)) {
    aBase = catalogue::baseCurveValues(product->aBase);
    nBaseDefault = product->nBaseDefault;
  } else if (comboOnly) {
    aBase.clear();
    nBaseDefault = 0;
  } else {
    const config::Settings ini = config::individualSettings();
    aBase = ini.numbers(cIndType, "BASECURVELIST");
    nBaseDefault = ini.decimal(cIndType, "BASECURVEDEFAULT", 0);
    // The SPORT list comes with its own default; with no list there either
    // the type's default stays for the free entry.
    if (aBase.empty()) {
      // Example: a type with no list and a default of 6 takes the SPORT list together with the
      // SPORT default. If SPORT has no list either, 6 remains and is written into the typed field
      // further down.
      aBase = ini.numbers("SPORT", "BASECURVELIST");
      if (!aBase.empty()) nBaseDefault = ini.decimal("SPORT", "BASECURVEDEFAULT", 0);
    }
  }
  ui::XG_DesignComboBox* combo = list(*this, "CBBaseCurve");
  // With comboOnly the typed field is left as it is, neither hidden nor shown, because a null
  // entry skips both branches that touch it.
  ui::XG_DesignSLE* entry = comboOnly ? nullptr : field(*this, "BaseCur");
  if (!aBase.empty() || comboOnly) {
    if (combo) combo->show();
    if (entry) {
      entry->hide();
      entry->disable();
    }
    // The offer brings the texts and the position to preselect. Its texts can begin with an empty
    // entry that aBase does not have, so a position in one is not always the position in the
    // other; loadSport allows for this.
    const catalogue::BaseCurveList offered = catalogue::baseCurveList(aBase, nBaseDefault);
    aBaseArr = offered.texts;
    if (combo) {
      combo->Fill(std::vector<Value>(aBaseArr.begin(), aBaseArr.end()), aBaseArr);
      combo->setData(offered.position);
    }
    // loadSport and saveSport rely on this mark to know which of the two controls holds the curve,
    // so it has to change together with what is shown.
    lBaseFree = false;
    return *this;
  }
  if (combo) combo->hide();
  if (entry) {
    entry->show();
    entry->enable();
    // A default of 0 means none, and the field then keeps its content. Otherwise the default is
    // written with two decimals, 6 as 6.00.
    if (nBaseDefault > 0) entry->setData(platform::numberToText(nBaseDefault, 5, 2));
  }
  lBaseFree = true;
  return *this;
}

// ---- load and save ----

void loadYUZ(Individual& w, const Individual::Frame& f) {
  const Individual_Side* s = f.current;
  const Individual_Side& r = *w.oIndividual->oSideR;
  const Individual_Side& l = *w.oIndividual->oSideL;
  if (s && !s->cVMAP.empty()) w.setFieldText("VMAP", platform::allTrim(s->cVMAP));
  // These two read their own side directly and each needs its eye marked in the frame. They stand
  // before the return below because they do not depend on a current side.
  if (l.nCVD != 0 && f.left) w.setFieldText("HSAKL", num(l.nCVD, 5, 1));
  if (r.nCVD != 0 && f.right) w.setFieldText("HSAKR", num(r.nCVD, 5, 1));
  if (!s) return;
  // A tilt entered as 0 shows empty again.
  if (s->nPanto != 0) w.setFieldText("Panto", num(s->nPanto, 5, 1));
  if (s->nObjectDist != 0) w.setFieldText("ObjectDist", num(s->nObjectDist, 5, 1));
  if (s->nFrameCurve != 0) w.setFieldText("FrameCurve", num(s->nFrameCurve, 5, 2));
  if (s->nFWD != 0) w.setFieldText("FWD", num(s->nFWD, 5, 1));
  if (s->nNWD != 0) w.setFieldText("NWD", num(s->nNWD, 5, 1));
}

void saveYUZ(Individual& w, const Individual::Frame&) {
  // The shared texts are read once, so both sides are sure to get the same values; only HSAKR and
  // HSAKL are read per side.
  const std::string vmap = w.fieldText("VMAP"), panto = w.fieldText("Panto");
  const double object = numberOf(w.fieldText("ObjectDist")), curve = numberOf(w.fieldText("FrameCurve"));
  const double far = numberOf(w.fieldText("FWD")), near = numberOf(w.fieldText("NWD"));
  saveSides(
      w, w.cIndType,
      [&](Individual_Side& s) {
        s.cVMAP = vmap;
        s.nPanto = numberOf(panto);
        // The flag separates an entered 0 from an empty field: "0" stores 0 with the flag true,
        // while blank text stores it false.
        s.lPanto = filled(panto);
        s.nObjectDist = object;
        s.nFrameCurve = curve;
        s.nFWD = far;
        s.nNWD = near;
      },
      [&](Individual_Side& s, char side) { s.nCVD = numberOf(w.fieldText(eye("HSAK", side))); });
}

void loadJOW(Individual& w, const Individual::Frame& f) {
  if (const Individual_Side* s = f.current) {
    chooseKey(w, "Design", s->cDesign);
    chooseKey(w, "ProgLength", num(s->nProgLen, 2));
    w.setFieldText("Initial", platform::allTrim(s->cInitial));
  }
  // The PD texts come from the lens page and not from the stored side, so they are filled even
  // when there is no current side.
  loadPD(w, f);
}

void saveJOW(Individual& w, const Individual::Frame&) {
  const std::string design = keyOf(w, "Design"), initial = w.fieldText("Initial");
  // The list's key is text, so it goes through numberOf before it can be stored as a length.
  const double length = numberOf(keyOf(w, "ProgLength"));
  saveSides(
      w, "JOW",
      [&](Individual_Side& s) {
        s.cDesign = design;
        s.nProgLen = length;
        s.cInitial = initial;
      },
      [&](Individual_Side& s, char side) { s.nPD = pdOf(w, side); });
}

void loadZUV(Individual& w, const Individual::Frame& f) {
  if (const Individual_Side* s = f.current) {
    w.setFieldText("Initial", platform::allTrim(s->cInitial));
    w.setFieldText("FreeText1", platform::allTrim(s->cFreeText1));
    w.setFieldText("FreeText2", platform::allTrim(s->cFreeText2));
  }
}

void saveZUV(Individual& w, const Individual::Frame&) {
  const std::string initial = w.fieldText("Initial"), one = w.fieldText("FreeText1"),
                    two = w.fieldText("FreeText2");
  // This page has no value that differs by eye, so the side step is empty. The call still matters,
  // since it sets the type and has both sides build their parameters.
  saveSides(
      w, "ZUV",
      [&](Individual_Side& s) {
        s.cInitial = initial;
        s.cFreeText1 = one;
        s.cFreeText2 = two;
      },
      [](Individual_Side&, char) {});
}

void loadXAJ(Individual& w, const Individual::Frame& f) {
  const config::Settings ini = config::individualSettings();
  // The type becomes part of a settings key, as in "READINGDISTANCE_" followed by the code, so
  // padding around it would make the lookup miss.
  const std::string lensType = platform::allTrim(w.cLensType);
  // A lens type may bring lists of its own.
  const std::tuple<const char*, std::vector<std::string>*, const char*> own[] = {
      {"READINGDISTANCE_", &w.aReadDist, "ReadDist"}, {"PROGRESSIONLENGTH_", &w.aProgLen, "ProgLength"}};
  for (const auto& [key, entries, name] : own) {
    // With no entry for this lens type, the general list filled during set-up stays in place.
    if (ini.text("XAJ", key + lensType).empty()) continue;
    *entries = ini.list("XAJ", key + lensType);
    // The lists must be refilled before the stored keys are chosen below, since a choice made
    // earlier would refer to the entries being replaced.
    fillList(w, name, *entries);
  }
  if (const Individual_Side* s = f.current) {
    chooseKey(w, "BaseCurve", s->cBasecurve);
    chooseKey(w, "ProgLength", num(s->nProgLen, 2));
    // The reading distance is kept in nObjectDist, the member saveXAJ writes; both must keep using
    // the same one.
    chooseKey(w, "ReadDist", num(s->nObjectDist, 2));
  }
  loadPD(w, f);
}

void saveXAJ(Individual& w, const Individual::Frame&) {
  const double distance = numberOf(keyOf(w, "ReadDist")), length = numberOf(keyOf(w, "ProgLength"));
  const std::string base = keyOf(w, "BaseCurve");
  saveSides(
      w, "XAJ",
      [&](Individual_Side& s) {
        s.nObjectDist = distance;
        s.nProgLen = length;
        s.cBasecurve = base;
      },
      [&](Individual_Side& s, char side) { s.nPD = pdOf(w, side); });
}

void loadXIQ(Individual& w, const Individual::Frame& f) {
  if (const Individual_Side* s = f.current) {
    chooseKey(w, "AddMeas", s->cAddMeas);
    chooseKey(w, "ProgLength", num(s->nProgLen, 2));
    chooseKey(w, "ReadDist", num(s->nObjectDist, 2));
  }
  w.setFieldText("PDR", w.lensText("PDR"));
  w.setFieldText("PDL", w.lensText("PDL"));
  const Individual_Side& r = *w.oIndividual->oSideR;
  const Individual_Side& l = *w.oIndividual->oSideL;
  // An inset of 0 or less leaves the field as it is; 2.5 shows as "2.5".
  if (r.nInset > 0 && f.right) w.setFieldText("InsetR", num(r.nInset, 4, 1));
  if (l.nInset > 0 && f.left) w.setFieldText("InsetL", num(l.nInset, 4, 1));
  if (f.shape) disableFields(w, {"PDR", "PDL"});
}

void saveXIQ(Individual& w, const Individual::Frame&) {
  const std::string method = keyOf(w, "AddMeas");
  const double length = numberOf(keyOf(w, "ProgLength")), distance = numberOf(keyOf(w, "ReadDist"));
  saveSides(
      w, "XIQ",
      [&](Individual_Side& s) {
        s.cAddMeas = method;
        s.nProgLen = length;
        s.nObjectDist = distance;
      },
      [&](Individual_Side& s, char side) {
        s.nPD = pdOf(w, side);
        // Inset and PD are the two values read per eye; the method, length and distance are common
        // to both sides.
        s.nInset = numberOf(w.fieldText(eye("Inset", side)));
      });
}

void loadZIT(Individual& w, const Individual::Frame& f) {
  const Individual_Side& r = *w.oIndividual->oSideR;
  const Individual_Side& l = *w.oIndividual->oSideL;
  if (r.nCVD != 0) w.setFieldText("HSAKR", num(r.nCVD, 5, 1));
  if (l.nCVD != 0) w.setFieldText("HSAKL", num(l.nCVD, 5, 1));
  if (const Individual_Side* s = f.current) {
    // The flag decides here and not the value, so an entered 0 comes back as "0.0" and a blank
    // entry stays blank.
    if (s->lPanto) w.setFieldText("Panto", num(s->nPanto, 5, 1));
    if (s->lFaceForm) w.setFieldText("FaceForm", num(s->nFaceForm, 5, 1));
    if (s->nObjectDist != 0) w.setFieldText("ObjectDist", num(s->nObjectDist, 5, 1));
    // An empty code leaves both boxes as the page was made.
    if (type5(w) == "L" && !s->cLifeStyle.empty()) {
      // "D" ticks the first box and clears the second, "S" does the reverse, and any other code
      // clears both.
      if (ui::XG_DesignCheckBox* b = box(w, "CHBDrive")) b->setData(s->cLifeStyle == "D");
      if (ui::XG_DesignCheckBox* b = box(w, "CHBSpontan")) b->setData(s->cLifeStyle == "S");
    }
  }
  w.setFieldText("PDR", w.lensText("PDR"));
  w.setFieldText("PDL", w.lensText("PDL"));
  // This follows the stored face form on purpose: a shape with a tilt above 0 overrides it, while
  // a tilt of 0 leaves the stored value showing.
  if (const double tilt = frameTilt(w); tilt > 0) w.setFieldText("FaceForm", num(tilt, 5, 1));
  // The lens page's heights are taken only when above 0, so an empty or zero height there does not
  // overwrite the field.
  for (const char* n : {"HeightR", "HeightL"})
    if (const std::string h = w.lensText(n); numberOf(h) > 0) w.setFieldText(n, h);
  if (f.shape) disableFields(w, {"PDR", "PDL", "HeightR", "HeightL"});
}

void saveZIT(Individual& w, const Individual::Frame&) {
  const std::string panto = w.fieldText("Panto"), face = w.fieldText("FaceForm");
  const double object = numberOf(w.fieldText("ObjectDist"));
  const ui::XG_DesignCheckBox* drive = box(w, "CHBDrive");
  // CHBDrive alone decides: ticked gives "D", unticked or missing gives "S". Type "O" gets an
  // empty code, which loadZIT skips.
  const std::string lifestyle = type5(w) == "O" ? "" : drive && drive->getData() ? "D" : "S";
  saveSides(
      w, "ZIT",
      [&](Individual_Side& s) {
        s.nPanto = numberOf(panto);
        s.lPanto = filled(panto);
        s.nFaceForm = numberOf(face);
        s.lFaceForm = filled(face);
        s.nObjectDist = object;
        s.cLifeStyle = lifestyle;
      },
      [&](Individual_Side& s, char side) {
        s.nCVD = numberOf(w.fieldText(eye("HSAK", side)));
        s.nPD = pdOf(w, side);
        s.nHeight = numberOf(w.fieldText(eye("Height", side)));
      });
}

void loadSport(Individual& w, const Individual::Frame& f) {
  const Individual_Side* s = f.current;
  const Individual_Side& r = *w.oIndividual->oSideR;
  if (s && s->nBaseCur > 0 && !w.aBase.empty() && !w.lBaseFree) {
    // The match is exact, so a stored curve that differs even slightly from an offered one counts
    // as not in the list.
    const auto at = std::find(w.aBase.begin(), w.aBase.end(), s->nBaseCur);
    ui::XG_DesignComboBox* combo = list(w, "CBBaseCurve");
    if (at != w.aBase.end() && combo) {
      // setData takes a position counted from 1. With curves 4, 6 and 8 and a stored 6 the index
      // is 1 and the position 2, or 3 when an empty entry leads the list. A list whose first curve
      // is itself 0 gets no such shift.
      int n = static_cast<int>(at - w.aBase.begin()) + 1;
      // A list without a default begins with its empty entry.
      if (numberOf(ui::fromQString(combo->currentText())) == 0 && w.aBase.front() != 0) ++n;
      combo->setData(n);
    } else if (at == w.aBase.end()) {
      w.setFieldText("BaseCur", platform::numberToText(s->nBaseCur, 5, 2));
    }
  }
  if (s && (r.nFaceForm != 0 || r.lFaceForm)) w.setFieldText("FaceForm", num(s->nFaceForm, 5, 1));
  if (s && (r.nPanto != 0 || r.lPanto)) w.setFieldText("Panto", num(s->nPanto, 5, 1));
  w.setFieldText("PDR", w.lensText("PDR"));
  w.setFieldText("PDL", w.lensText("PDL"));
  const QWidget* face = w.control("FaceForm");
  // The shape's tilt replaces the stored face form, but only in a field that is enabled; a locked
  // field keeps what it shows.
  if (const double tilt = frameTilt(w); tilt > 0 && face && face->isEnabled())
    w.setFieldText("FaceForm", num(tilt, 5, 1));
  if (f.shape) disableFields(w, {"PDR", "PDL"});
}

void saveSport(Individual& w, const Individual::Frame&) {
  const std::string panto = w.fieldText("Panto"), face = w.fieldText("FaceForm");
  // The list's choice while it is offered; the hidden field may hold a
  // stored curve the list lacks.
  const bool listInUse = !w.aBase.empty() && !w.lBaseFree;
  const double base = numberOf(listInUse ? keyOf(w, "CBBaseCurve") : w.fieldText("BaseCur"));
  saveSides(
      w, w.cIndType,
      [&](Individual_Side& s) {
        s.nFaceForm = numberOf(face);
        // The flags keep an entered 0 apart from a blank field, and loadSport uses them to show
        // that 0 again.
        s.lFaceForm = filled(face);
        s.nPanto = numberOf(panto);
        s.lPanto = filled(panto);
        s.nBaseCur = base;
      },
      [&](Individual_Side& s, char side) { s.nPD = pdOf(w, side); });
}

}  // namespace orv::windows::individual

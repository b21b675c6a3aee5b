// Load and save of the configurable ZUW page: the record's sides into the
// page's controls and back.
#include "windows/individual/IndividualZuw.h"

#include <QWidget>
#include <initializer_list>
#include <vector>

#include "config/Settings.h"
#include "individual/ConfiguredParameters.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/Geometry.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualActions.h"

namespace orv::windows::individual {

using ::orv::individual::Individual_Side;

namespace {

// STR(n, width, decimals), trimmed unless asked otherwise.
std::string num(double n, int width, int decimals = 0, bool trim = true) {
  const std::string text = platform::numberToText(n, width, decimals);
  return trim ? platform::allTrim(text) : text;
}

// Blanks alone count as no entry. This tells a typed "0" from an empty field where the number read
// from the field cannot.
bool given(const std::string& text) { return !platform::allTrim(text).empty(); }

// Object distance and far distance are kept in centimetres; these keys let
// the page take millimetres.
bool inMillimetres(std::string_view type, std::string_view key) {
  // Callers multiply by 10 when loading and divide by 10 when saving, so the record itself stays
  // in centimetres.
  return config::individualSettings().logical(type, key, false);
}

// A list key may be held as text or as a number. Any other kind of value gives an empty string,
// which callers read as "nothing chosen".
std::string keyText(const platform::Value& key) {
  if (key.isText()) return key.text();
  if (key.isNumber()) return platform::allTrim(platform::numberToText(key.number()));
  return {};
}

// The page's controls by name; a missing control reads empty and takes
// nothing.
struct Page {
  // Borrowed, not owned: a Page is a short-lived helper inside one call and must not outlive its
  // window.
  const Individual& w;

  // qobject_cast gives null for a null pointer as well as for a control of another class, so one
  // null check in the callers covers both cases.
  ui::XG_DesignSLE* sle(std::string_view n) const { return qobject_cast<ui::XG_DesignSLE*>(w.control(n)); }
  ui::XG_DesignComboBox* list(std::string_view n) const {
    return qobject_cast<ui::XG_DesignComboBox*>(w.control(n));
  }
  ui::XG_DesignCheckBox* box(std::string_view n) const {
    return qobject_cast<ui::XG_DesignCheckBox*>(w.control(n));
  }
  bool enabled(std::string_view n) const {
    QWidget* c = w.control(n);
    return c && c->isEnabled();
  }
  // Fills an enabled field (or any field when `always`).
  void put(std::string_view n, const std::string& text, bool always = false) const {
    // A disabled field is passed over, which keeps values out of rows that the type does not
    // configure and out of fields replaced by a list. `always` lifts that test, but the field must
    // still exist.
    if (auto* f = sle(n); f && (always || f->isEnabled())) f->setData(text);
  }
  void key(std::string_view n, const std::string& k) const {
    // The key is set as text, matching fill(), which also enters its keys as text. Numbers
    // therefore have to be formatted before they come here.
    if (auto* l = list(n); l && l->isEnabled()) l->setKey(platform::Value(k));
  }
  std::string text(std::string_view n) const {
    auto* f = sle(n);
    return f ? f->getData() : std::string();
  }
  double number(std::string_view n) const { return platform::leadingNumber(text(n)); }
  std::string chosen(std::string_view n) const {
    auto* l = list(n);
    // An empty result stands for a missing list as well as for a list without a chosen entry.
    return l ? keyText(l->getKey()) : std::string();
  }
  bool ticked(std::string_view n) const {
    auto* b = box(n);
    return b && b->getData();
  }
};

}  // namespace

namespace {

// Keys and texts of equal length: a missing text is empty.
std::vector<std::string> textsFor(const std::vector<std::string>& keys, std::vector<std::string> texts) {
  // Surplus texts are cut off too: three keys with five texts keep the first three, and three keys
  // with one text get two empty ones.
  texts.resize(keys.size());
  return texts;
}

void fill(ui::XG_DesignComboBox* list, const std::vector<std::string>& keys,
          const std::vector<std::string>& texts) {
  if (!list) return;
  std::vector<platform::Value> values(keys.begin(), keys.end());
  list->Fill(values, textsFor(keys, texts));
}

void hide(const Individual& w, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) setShown(w.control(n), false);
}

// Takes entry fields out of use where a list stands in for them.
void replaceFields(const Individual& w, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (QWidget* c = w.control(n)) {
      setShown(c, false);
      // Hiding alone would not do: Page::put tests whether a field is enabled, so a field that was
      // merely hidden would still be filled on load.
      switchControl(c, false);
    }
}

}  // namespace

void setShown(QWidget* control, bool shown) {
  // An entry field goes through its own show and hide so that its rim follows. Other controls use
  // the plain Qt call, and null is ignored.
  if (auto* field = qobject_cast<ui::XG_DesignSLE*>(control))
    shown ? field->show() : field->hide();
  else if (control)
    control->setVisible(shown);
}

// Needs cIndType to be set. The key lists stored in the window here are more than display data:
// saveZUW tests whether they are empty to decide if a value comes from the list or from the entry
// field.
void setUpZuwLists(Individual& w) {
  const config::Settings ini = config::individualSettings();
  const std::string& t = w.cIndType;
  const Page p{w};

  // Number lists that replace an entry field.
  struct NumberList {
    // Pointer to the window's member that receives the keys, so one loop can serve all three
    // lists.
    std::vector<std::string> Individual::*keys;
    const char *keyName, *textName, *combo, *unit;
    std::initializer_list<std::string_view> fields;
  };
  const NumberList numbers[] = {
      {&Individual::aProgLen, "PROGLENLIST", "PROGLENTEXT", "CBProgLen", "cmm4", {"ProgLen"}},
      {&Individual::aObjectDist, "OBJECTDISTLIST", "OBJECTDISTTEXT", "CBObjectDist", "ccm", {"ObjectDist"}},
      {&Individual::aAdd2, "DEGRESSIONLIST", "DEGRESSIONTEXT", "CBAdd2", "cdpt", {"Add2R", "Add2L"}},
  };
  for (const NumberList& n : numbers) {
    std::vector<std::string>& keys = w.*n.keys;
    // Stored even when empty, so that keys of a previously set type do not linger and mislead
    // saveZUW.
    keys = ini.list(t, n.keyName);
    std::vector<std::string> texts = ini.list(t, n.textName);
    auto* list = p.list(n.combo);
    if (texts.empty()) {
      // Without texts the keys are shown themselves and the unit label stays: keys 12 and 14 read
      // as 12 and 14 beside their unit. With texts the list is set to a width of 80 and the unit
      // label is hidden.
      texts = keys;
    } else {
      if (list) ui::setSize(list, {80, ui::currentSize(list).h});
      hide(w, {n.unit});
    }
    if (keys.empty()) {
      // No keys means no list, and the entry field stays in use.
      hide(w, {n.combo});
      continue;
    }
    if (list) list->show();
    // For the degression this takes out both eyes' fields, since the single list CBAdd2 serves
    // both.
    replaceFields(w, n.fields);
    fill(list, keys, texts);
  }

  // Code lists with language texts or plain texts; dominant eye and fine
  // edge translate only entries above 0.
  struct CodeList {
    // Points either into the window or at a local list, depending on whether the keys are needed
    // after this function.
    std::vector<std::string>* keys;
    const char *prefix, *combo, *caption;
    bool positiveOnly;
  };
  // Local because saveZUW reads CBDomEye without first asking whether keys were configured.
  std::vector<std::string> domEye;
  const CodeList codes[] = {
      {&w.aDesignCode, "DESIGNCODE", "CBDesignCode", "cDesignCode", false},
      {&w.aCorrCode, "CORRIDORCODE", "CBCorrCode", "cCorridorCode", false},
      {&w.aLentiCode, "LENTICODE", "CBLentiCode", "cLentiCode", false},
      {&domEye, "DOMEYE", "CBDomEye", "cDomEye", true},
      {&w.aFineEdge, "FINEEDGE", "CBFineEdge", "cFineEdge", true},
  };
  for (const CodeList& c : codes) {
    // The key's name is built from the prefix, for example DESIGNCODEKEY.
    const std::string prefix = c.prefix;
    *c.keys = ini.list(t, prefix + "KEY");
    if (c.keys->empty()) {
      hide(w, {c.combo, c.caption});
      continue;
    }
    std::vector<std::string> texts = ::orv::individual::codeTexts(t, prefix, c.positiveOnly);
    // Fine edge alone falls back on showing its keys when no texts are found.
    if (texts.empty() && prefix == "FINEEDGE") texts = *c.keys;
    // Without any texts the list stays empty.
    if (texts.empty()) continue;
    fill(p.list(c.combo), *c.keys, texts);
  }

  const std::vector<std::string> levels = ini.list(t, "EDGEBLENDKEY");
  if (levels.empty()) {
    // Without levels the whole edge blend group goes: diameter, list, caption and unit.
    hide(w, {"LTDia", "CBLTLvl", "cEdgeBlend", "cmm12"});
  } else {
    std::vector<std::string> texts = ini.list(t, "EDGEBLENDTEXT");
    fill(p.list("CBLTLvl"), levels, texts.empty() ? levels : texts);
  }

  w.aInset = ini.list(t, "INSETLIST");
  if (w.aInset.empty()) {
    // Shown and switched on explicitly, which reverses an earlier replaceFields on the same two
    // fields.
    for (const char* n : {"InsetR", "InsetL"})
      if (QWidget* c = w.control(n)) {
        setShown(c, true);
        switchControl(c, true);
      }
    hide(w, {"CBInsetR", "CBInsetL"});
  } else {
    replaceFields(w, {"InsetR", "InsetL"});
    for (const char* n : {"CBInsetR", "CBInsetL"}) {
      if (QWidget* c = w.control(n)) c->show();
      // Both eyes get the same entries, but each list keeps its own choice.
      fill(p.list(n), w.aInset, w.aInset);
    }
  }
}

// Ties the width field to its check box: it can be edited while the box is ticked and is emptied
// otherwise. A missing box counts as not ticked.
void Individual::handleLTFrame() {
  auto* width = qobject_cast<ui::XG_DesignSLE*>(control("LTWidth"));
  if (!width) return;
  auto* frame = qobject_cast<ui::XG_DesignCheckBox*>(control("lLTFrame"));
  if (frame && frame->getData()) {
    width->setEnabled(true);
    return;
  }
  width->setData("");
  width->setEnabled(false);
}

// The same coupling for the edge blend diameter, which is open while a level with a non-empty key
// is chosen.
void Individual::handleLTLvl() {
  auto* dia = qobject_cast<ui::XG_DesignSLE*>(control("LTDia"));
  if (!dia) return;
  auto* level = qobject_cast<ui::XG_DesignComboBox*>(control("CBLTLvl"));
  if (level && !keyText(level->getKey()).empty()) {
    dia->setEnabled(true);
    return;
  }
  dia->setData("");
  dia->setEnabled(false);
}

// Shows the type's default values in brackets beside the fields, or hides all these labels and
// their heading when the setting is off. The result is true either way.
bool Individual::showDefault() {
  static constexpr std::pair<std::string_view, std::string_view> rows[] = {
      {"FACEFORMANGLE", "cDefFaceForm"},
      {"PANTOSCOPIC", "cDefPanto"},
      {"OBJECTDIST", "cDefObjectDist"},
      {"FWD", "cDefFWD"},
      {"PROGRESSIONLENGTH", "cDefProgLen"},
      {"FRAMEFIT", "cDefFrameFit"},
      {"LENTIDIA", "cDefLentiDia"},
      {"LENTIADIA", "cDefBL_DA"},
      {"LENTIANG", "cDefBL_Ang"},
      {"BIFODIA", "cDefBF_Dia"},
      {"BIFOPOS", "cDefBF_Up"},
      {"CVD", "cDefHSAK"},
      {"INSET", "cDefInset"},
      {"BIFOBLEND", "cDefBlend"},
      {"HEADEYE", "cDefHeadEye"},
      {"STABLE", "cDefStable"},
      {"CAP", "cDefCap"},
      {"DERC", "cDefDerc"},
      {"DESIGNTYPE", "cDefDesignType"},
      {"FVS", "cDefFVS"},
      {"NVS", "cDefNVS"},
  };
  const config::Settings ini = config::individualSettings();
  if (!ini.logical("INDIVIDUAL", "SHOWDEFAULT", false)) {
    if (QWidget* heading = control("cDefault")) heading->hide();
    for (const auto& [name, label] : rows)
      if (QWidget* c = control(label)) c->hide();
    return true;
  }
  for (const auto& [name, label] : rows) {
    // For example, DEF_PANTOSCOPIC with the value 8 puts "(8)" into cDefPanto.
    const std::string value = ini.text(cIndType, "DEF_" + std::string(name));
    // A parameter without a default leaves its label's caption untouched.
    if (value.empty()) continue;
    if (QWidget* c = control(label)) ui::setCaption(c, "(" + value + ")");
  }
  return true;
}

// Both sides of oIndividual must exist. Most values that are zero, empty or not flagged as given
// are skipped, so their fields keep what they held. The layout and the lists have to be set up
// first, because disabled controls are mostly passed over.
void loadZUW(Individual& w, const Individual::Frame& f) {
  const Page p{w};
  const Individual_Side& R = *w.oIndividual->oSideR;
  const Individual_Side& L = *w.oIndividual->oSideL;
  // The side that feeds the controls shared by both eyes; without a current side it is the right
  // one.
  const Individual_Side& S = f.current ? *f.current : R;
  const std::string& type = w.cIndType;

  // With a single field for both eyes the left one is hidden but still carries the left value,
  // hence the forced write.
  if (L.nCVD != 0 && f.left && (p.enabled("HSAKL") || w.lCVDSingle)) p.put("HSAKL", num(L.nCVD, 5, 1), true);
  // With a left lens only, the visible single field is the right one, so it shows the left value:
  // 12.5 on the left appears in both fields.
  if (L.nCVD != 0 && !f.right && w.lCVDSingle)
    p.put("HSAKR", num(L.nCVD, 5, 1), true);
  else if (R.nCVD != 0 && f.right && (p.enabled("HSAKR") || w.lCVDSingle))
    p.put("HSAKR", num(R.nCVD, 5, 1), true);

  // Values with a flag of their own can show a stored 0. Those tested against 0, like the object
  // distance below, treat 0 as not given.
  if (S.lPanto) p.put("Panto", num(S.nPanto, 5, 1));
  if (S.nObjectDist != 0) {
    p.put("ObjectDist",
          inMillimetres(type, "OBJECTDISTMM") ? num(S.nObjectDist * 10, 3) : num(S.nObjectDist, 5, 1));
    // The list's keys are in centimetres whatever unit the field takes: a stored 40 may show as
    // 400 in the field but selects key 40.
    p.key("CBObjectDist", num(S.nObjectDist, 5));
  }
  if (S.nFWD != 0) p.put("FWD", inMillimetres(type, "FARMM") ? num(S.nFWD * 10, 3) : num(S.nFWD, 5, 1));
  if (S.lFaceForm) p.put("FaceForm", num(S.nFaceForm, 5, 1));
  if (S.nProgLen != 0) {
    p.put("ProgLen", num(S.nProgLen, 2));
    // Field and list are both addressed. Where the list has replaced the field, the field is
    // disabled and put passes it over.
    p.key("CBProgLen", num(S.nProgLen, 2));
  }
  if (S.lFrameFit) p.put("FrameFit", num(S.nFrameFit, 5, 1));
  if (S.nLentiDia != 0) p.put("LentiDia", num(S.nLentiDia, 2));
  if (R.lInset && f.right) {
    p.put("InsetR", num(R.nInset, 3, 1));
    // Written with one decimal, so an inset of 2 looks for the key 2.0.
    p.key("CBInsetR", num(R.nInset, 3, 1));
  }
  if (L.lInset && f.left) {
    p.put("InsetL", num(L.nInset, 3, 1));
    p.key("CBInsetL", num(L.nInset, 3, 1));
  }
  if (!S.cInitial.empty()) p.put("Initial", platform::allTrim(S.cInitial));
  if (!S.cDesignCode.empty() && !w.aDesignCode.empty()) p.key("CBDesignCode", S.cDesignCode);
  if (!S.cCorrCode.empty()) p.key("CBCorrCode", S.cCorrCode);
  if (!S.cLentiCode.empty()) p.key("CBLentiCode", S.cLentiCode);
  const auto textOf = [&p](std::string_view n, const std::string& v) {
    if (!v.empty()) p.put(n, v);
  };
  textOf("BL_DA", S.cBlendDA);
  textOf("BL_Ang", S.cBlendAng);
  textOf("BF_Dia", S.cBlBfDia);
  textOf("BF_Up", S.cBlBfUp);
  if (R.nDegression > 0 && f.right) p.put("Add2R", num(R.nDegression, 6, 2));
  if (L.nDegression > 0 && f.left) p.put("Add2L", num(L.nDegression, 6, 2));
  // One list for both eyes, so the shared side decides. The key has two decimals: 1.5 becomes
  // 1.50.
  if (S.nDegression > 0) p.key("CBAdd2", num(S.nDegression, 7, 2));
  if (auto* b = p.box("lAtoric"); b && !S.cAtoric.empty() && b->isEnabled()) b->setData(S.cAtoric == "1");
  textOf("VMAP", S.cVMAP);
  textOf("VarioD", S.cVarioD);
  textOf("VarioI", S.cVarioI);
  textOf("VarioN", S.cVarioN);
  textOf("CLAGE", S.cCLAGE);
  if (S.nBifoBlend > 0) p.put("Blend", num(S.nBifoBlend, 10));
  if (auto* l = p.list("CBLTLvl"); l && !S.cBlendType.empty() && l->isEnabled()) {
    l->setKey(platform::Value(S.cBlendType));
    // Must run between choosing the level and writing the diameter: it opens LTDia for a chosen
    // level and would clear it for an empty one. The diameter comes from nLentiDia, where saveZUW
    // puts it.
    w.handleLTLvl();
    p.put("LTDia", num(S.nLentiDia, 2), true);
  }
  if (auto* b = p.box("lLTFrame"); b && !S.cLTFrame.empty() && b->isEnabled()) {
    b->setData(S.cLTFrame == "1");
    // Same order as above: the tick decides whether the width is opened or cleared, and the stored
    // width is written afterwards.
    w.handleLTFrame();
    p.put("LTWidth", num(S.nLTWidth, 10, 2), true);
  }
  if (S.nHeadEye != 0) p.put("HeadEye", num(S.nHeadEye, 5, 2));
  if (S.nStable != 0) p.put("Stable", num(S.nStable, 5, 2));
  if (S.lCap) p.put("Cap", num(S.nCap, 10, 1));
  if (R.nDERC != 0) p.put("DercR", num(R.nDERC, 10, 1));
  if (L.nDERC != 0) p.put("DercL", num(L.nDERC, 10, 1));
  if (!S.cDomEye.empty()) p.key("CBDomEye", S.cDomEye);
  textOf("NVB", S.cNVB);
  if (!R.cPhoria.empty() && f.right) p.put("PhoriaR", R.cPhoria);
  if (!L.cPhoria.empty() && f.left) p.put("PhoriaL", L.cPhoria);
  // Left untrimmed at a width of two, as are FVS and NVS below.
  if (S.nDesignType > 0) p.put("DesignType", num(S.nDesignType, 2, 0, false));
  if (S.lFVS) p.put("FVS", num(S.nFVS, 2, 0, false));
  if (S.lNVS) p.put("NVS", num(S.nNVS, 2, 0, false));
  for (const auto& [side, eye] : {std::pair{&R, "R"}, std::pair{&L, "L"}}) {
    const std::string e = eye;
    if (side->nNPD > 0) p.put("NPD" + e, num(side->nNPD, 10, 1), true);
  }
  for (const auto& [side, eye] : {std::pair{&R, "R"}, std::pair{&L, "L"}}) {
    // saveZUW sets lAdjust when at least one of the three adjustments is not 0.
    if (!side->lAdjust) continue;
    const std::string e = eye;
    if (side->nAdjSph != 0) p.put("ADJSPH" + e, num(side->nAdjSph, 10, 2), true);
    if (side->nAdjCyl != 0) p.put("ADJCYL" + e, num(side->nAdjCyl, 10, 2), true);
    if (side->nAdjAdd != 0) p.put("ADJADD" + e, num(side->nAdjAdd, 10, 2), true);
  }
  if (!S.cFineEdge.empty() && !w.aFineEdge.empty()) p.key("CBFineEdge", S.cFineEdge);

  // The PD and height come from the order, not the individual record; the
  // frame tilt of the right frame side replaces the face-form angle.
  double tilt = 0;
  if (w.lSAL) {
    const auto& o = w.oOrder;
    // A missing order side counts as 0 for both its PD and its height.
    const auto value = [](const auto& side, bool pd) { return side ? (pd ? side->nPD : side->nDH) : 0.0; };
    p.put("PDR", num(o ? value(o->oSideR, true) : 0, 5, 2), true);
    p.put("PDL", num(o ? value(o->oSideL, true) : 0, 5, 2), true);
    p.put("HeightR", num(o ? value(o->oSideR, false) : 0, 5, 2), true);
    p.put("HeightL", num(o ? value(o->oSideL, false) : 0, 5, 2), true);
    if (o && o->oForm && o->oForm->oSideR) tilt = o->oForm->oSideR->nFTilt;
  } else {
    // Outside the SQL order the texts are taken over from the lens page's controls of the same
    // names.
    for (const char* n : {"PDR", "PDL", "HeightR", "HeightL"}) p.put(n, w.lensText(n), true);
    const auto form = w.oOrderDlg ? w.oOrderDlg->shapeRecord() : nullptr;
    if (form && form->oSideR) tilt = form->oSideR->nFTilt;
  }
  // Comes after the stored face-form angle was loaded, so a positive tilt wins; 0 leaves the
  // stored angle in place. A disabled field still takes nothing.
  if (tilt > 0) p.put("FaceForm", num(tilt, 5, 1));
  // With a shape the four values stay visible but are switched off for entry. They were written
  // with `always`, so this does not depend on their earlier state.
  if (f.shape)
    for (const char* n : {"PDR", "PDL", "HeightR", "HeightL"}) switchControl(w.control(n), false);
}

// Writes both sides whatever the frame says. Fields without an eye suffix go into both records
// alike, the others by their R or L.
void saveZUW(Individual& w, const Individual::Frame&) {
  const Page p{w};
  w.oIndividual->cType = w.cIndType;
  const auto side = [&](Individual_Side& s, const std::string& e) {
    s.nPD = p.number("PD" + e);
    s.nHeight = p.number("Height" + e);
    s.nCVD = p.number("HSAK" + e);
    s.nPanto = p.number("Panto");
    s.nFaceForm = p.number("FaceForm");
    s.nProgLen = p.number("ProgLen");
    s.nInset = p.number("Inset" + e);
    s.nLentiDia = p.number("LentiDia");
    s.nDegression = p.number("Add2" + e);
    s.cInitial = p.text("Initial");
    s.cBlendDA = p.text("BL_DA");
    s.cBlendAng = p.text("BL_Ang");
    s.cBlBfDia = p.text("BF_Dia");
    s.cBlBfUp = p.text("BF_Up");
    s.cAtoric = p.ticked("lAtoric") ? "1" : "";
    s.cVMAP = p.text("VMAP");
    s.cVarioD = p.text("VarioD");
    s.cVarioI = p.text("VarioI");
    s.cVarioN = p.text("VarioN");
    s.cCLAGE = p.text("CLAGE");
    s.nBifoBlend = p.number("Blend");
    s.cBlendType = p.chosen("CBLTLvl");
    s.nHeadEye = p.number("HeadEye");
    s.nStable = p.number("Stable");
    s.cDomEye = p.chosen("CBDomEye");
    s.nCap = p.number("Cap");
    // Keeps an entered 0 apart from an empty field, since nCap alone cannot tell them apart;
    // loadZUW tests this flag.
    s.lCap = given(p.text("Cap"));
    s.nDERC = p.number("Derc" + e);
    s.cNVB = p.text("NVB");
    s.dAravore = w.lSolvane;
    s.nNPD = p.number("NPD" + e);
    s.nAdjSph = p.number("ADJSPH" + e);
    s.nAdjCyl = p.number("ADJCYL" + e);
    s.nAdjAdd = p.number("ADJADD" + e);
    s.nDesignType = p.number("DesignType");
    s.nFVS = p.number("FVS");
    s.nNVS = p.number("NVS");

    // The edge blend diameter shares nLentiDia with the lenticular diameter, so a chosen level
    // makes LTDia replace the value read above.
    if (!s.cBlendType.empty()) s.nLentiDia = p.number("LTDia");
    if (p.ticked("lLTFrame")) {
      s.cLTFrame = "1";
      s.nLTWidth = p.number("LTWidth");
    }
    if (given(p.text("FrameFit"))) {
      s.lFrameFit = true;
      s.nFrameFit = p.number("FrameFit");
    }
    // Placed after the LTDia step on purpose: a type "2" derived here from the two blend entries
    // must not pull the diameter from LTDia.
    if (s.cBlendType.empty() && given(s.cBlendDA) && given(s.cBlendAng)) s.cBlendType = "2";
    if (given(s.cBlBfDia) && given(s.cBlBfUp)) s.cBlBf = "1";
    s.nObjectDist = p.number("ObjectDist");
    // An entry of 400 is stored as 40.
    if (inMillimetres(w.cIndType, "OBJECTDISTMM")) s.nObjectDist /= 10;
    s.nFWD = p.number("FWD");
    if (inMillimetres(w.cIndType, "FARMM")) s.nFWD /= 10;

    // A value chosen from a configured list is stored as its key reads.
    if (!w.aObjectDist.empty()) s.nObjectDist = platform::leadingNumber(p.chosen("CBObjectDist"));
    // These list choices come after the field reads and unit conversions because they overwrite
    // them; the key is taken as it stands, without dividing by 10.
    if (!w.aProgLen.empty()) s.nProgLen = platform::leadingNumber(p.chosen("CBProgLen"));
    // The single degression list gives both eyes the same value.
    if (!w.aAdd2.empty()) s.nDegression = platform::leadingNumber(p.chosen("CBAdd2"));
    // Without configured keys the record's code is left as it is, here and for the next three
    // codes.
    if (!w.aDesignCode.empty()) s.cDesignCode = p.chosen("CBDesignCode");
    if (!w.aCorrCode.empty()) s.cCorrCode = p.chosen("CBCorrCode");
    if (!w.aLentiCode.empty()) s.cLentiCode = p.chosen("CBLentiCode");
    if (!w.aFineEdge.empty()) s.cFineEdge = p.chosen("CBFineEdge");
    if (!w.aInset.empty()) s.nInset = platform::leadingNumber(p.chosen("CBInset" + e));

    // Stored as text with two decimals, so an entry of 1.5 becomes 1.50.
    if (given(p.text("Phoria" + e))) s.cPhoria = num(p.number("Phoria" + e), 10, 2);
    s.lFaceForm = given(p.text("FaceForm"));
    s.lPanto = given(p.text("Panto"));
    // The inset may come from the field or from the list, so either one counts as given.
    s.lInset = given(p.text("Inset" + e)) || (!w.aInset.empty() && !p.chosen("CBInset" + e).empty());
    s.lFVS = given(p.text("FVS"));
    s.lNVS = given(p.text("NVS"));
    s.lAdjust = s.nAdjSph != 0 || s.nAdjCyl != 0 || s.nAdjAdd != 0;
    // Called last, once the fields above hold their final values, because list choices and derived
    // types may have replaced what was first read.
    s.setParameter();
  };
  side(*w.oIndividual->oSideR, "R");
  side(*w.oIndividual->oSideL, "L");
}

}  // namespace orv::windows::individual

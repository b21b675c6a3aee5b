// The combined KWI page and the small KYB, KY2, QEV and WUF pages: the
// configured fields of the KWV types, the progression list, and the load and
// save of the pages.
#include <QWidget>

#include "config/Settings.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/IndividualActions.h"
#include "windows/individual/IndividualFamilies.h"

namespace orv::windows::individual {

using ::orv::individual::Individual_Side;
using namespace family;

namespace {

ui::XG_DesignCheckBox* box(const Individual& w, std::string_view name) {
  return qobject_cast<ui::XG_DesignCheckBox*>(w.control(name));
}
// A box the page does not have counts as not ticked, which lets pages with different boxes share
// these helpers.
bool ticked(const Individual& w, std::string_view name) {
  auto* b = box(w, name);
  return b && b->getData();
}
void tick(const Individual& w, std::string_view name, bool on) {
  if (auto* b = box(w, name)) b->setData(on);
}
// A missing control counts as disabled, so put and saveKWI pass over it.
bool enabled(const Individual& w, std::string_view name) {
  QWidget* c = w.control(name);
  return c && c->isEnabled();
}
// Fills an enabled field when the value is given.
void put(const Individual& w, std::string_view name, bool given, const std::string& text) {
  if (given && enabled(w, name)) w.setFieldText(name, text);
}

bool kwv(const Individual& w) { return typeContains(w.cIndType, "KWV"); }
// The preference has two stored forms: KYB and KY3 keep three fixed positions, while KY2 and the
// KWV types keep letters. Loading and saving must choose the same form for a type.
bool flagged(const Individual& w) { return occursIn(w.cIndType, "KYB KY3"); }
bool lettered(const Individual& w) { return typeIs(w.cIndType, "KY2") || kwv(w); }

// Near, intermediate and far by position: "1" as this page writes it, or
// the letter the imports store.
void loadFlags(const Individual& w, std::string& preference) {
  // Padding to three characters makes the index access valid for short or empty values, and the
  // caller's string keeps the padded form. "1 1" ticks near and far, and so does "N F"; a lone "F"
  // ticks nothing, because it stands in the near position.
  preference = platform::padR(preference, 3).substr(0, 3);
  const char* boxes[] = {"CHBNear", "CHBMid", "CHBFar"};
  for (int i = 0; i < 3; ++i) tick(w, boxes[i], preference[i] == '1' || preference[i] == "NMF"[i]);
}
// Unticked boxes leave a blank, so the text is three characters long and each box keeps its
// position: near and far give "1 1".
std::string flags(const Individual& w) {
  std::string p;
  for (const char* b : {"CHBNear", "CHBMid", "CHBFar"}) p += ticked(w, b) ? '1' : ' ';
  return p;
}
// One letter is read back; the third box is "X".
void loadLetter(const Individual& w, const std::string& preference, std::string_view third) {
  // An empty preference is read as a blank, which clears all three boxes.
  const char first = preference.empty() ? ' ' : preference.front();
  tick(w, "CHBNear", first == 'N');
  tick(w, "CHBFar", first == 'F');
  tick(w, third, first == 'X');
}
// Unticked boxes add nothing, unlike in flags; with no box ticked the result is empty, and
// loadLetter reads that as no choice.
std::string letters(const Individual& w, std::string_view third) {
  return std::string(ticked(w, "CHBNear") ? "N" : "") + (ticked(w, "CHBFar") ? "F" : "") +
         (ticked(w, third) ? "X" : "");
}

// The PDs are taken from the lens page and not from the stored side. With a shape they are locked
// after filling.
void lensPds(Individual& w, const Individual::Frame& f) {
  w.setFieldText("PDR", w.lensText("PDR"));
  w.setFieldText("PDL", w.lensText("PDL"));
  if (f.shape) disable(w, {"PDR", "PDL"});
}

}  // namespace

// Opens the page's fields according to the PARAMETER setting of the type. Fields in use are
// collected for the entry chain and the eye lists, and the rest are disabled, which later makes
// put skip them.
void Individual::setFieldsKWV() {
  const config::Settings ini = config::individualSettings();
  cParameter = ini.text(cIndType, "PARAMETER");
  aParameter = ini.list(cIndType, "PARAMETER");
  // The lists are rebuilt from empty, so a second call does not add the same controls twice.
  aRight.clear();
  aLeft.clear();
  aCheck.clear();
  // A part-of-text test on the whole value: "NPD" puts PD in use.
  const auto inUse = [this](std::string_view name) { return typeContains(cParameter, name); };
  std::vector<ui::XG_DesignSLE*> entry;
  // eye names the list that collects the control; null marks a value shared by both eyes.
  struct Field {
    std::string_view parameter, control;
    std::vector<QWidget*>* eye;
  };
  // The order of the rows is the order of the entry chain: right eye, left eye, then the common
  // fields. One parameter can govern two controls, as PD does with PDR and PDL.
  const Field fields[] = {{"PD", "PDR", &aRight},
                          {"HEIGHT", "HeightNullR", &aRight},
                          {"DERC", "RotR", &aRight},
                          {"PD", "PDL", &aLeft},
                          {"HEIGHT", "HeightNullL", &aLeft},
                          {"DERC", "RotL", &aLeft},
                          {"READDIST", "ReadDist", nullptr},
                          {"CVD", "HSAK", nullptr},
                          {"PANTOSCOPIC", "Panto", nullptr},
                          {"FACEFORMANGLE", "FaceForm", nullptr},
                          {"HEADTILT", "Head", nullptr}};
  for (const Field& f : fields) {
    auto* sle = field(*this, f.control);
    if (!sle) continue;
    // A field not in use is disabled and stays out of both the entry chain and the eye lists.
    if (!inUse(f.parameter)) {
      sle->setEnabled(false);
      continue;
    }
    entry.push_back(sle);
    if (f.eye) f.eye->push_back(sle);
  }
  if (!inUse("PROGLEN")) disable(*this, {"CBProgLen"});
  if (!inUse("LATERALITY")) disable(*this, {"CHBRightHand", "CHBLeftHand"});
  // Only near and far are offered.
  if (inUse("PREFERENCE"))
    disable(*this, {"CHBMid"});
  else
    disable(*this, {"CHBNear", "CHBMid", "CHBFar"});
  // aCheck runs parallel to aParameter: the entry at an index holds the settings list of the
  // parameter at the same index, so the order must not change.
  for (const std::string& p : aParameter) aCheck.push_back(ini.list(cIndType, p));
  setEntryChain(*this, std::move(entry));
}

void finishKwiPage(Individual& w) {
  // The list is read for all types, but the box is filled for KWV types only; saveKWI looks at
  // aProgLen to decide whether there is a length to store.
  w.aProgLen = config::individualSettings().list(w.cIndType, "PROGLENLIST");
  if (!kwv(w)) return;
  // The texts are a copy, so the first entry can read "Auto" while its key stays as configured.
  // For "0", "12", "14" the box shows Auto, 12 and 14, and choosing Auto returns the key "0".
  std::vector<std::string> texts = w.aProgLen;
  if (!texts.empty()) texts.front() = "Auto";
  if (w.aProgLen.empty())
    fillList(list(w, "CBProgLen"), {""}, {""});
  else
    fillList(list(w, "CBProgLen"), w.aProgLen, texts);
}

// Fills the page from the lens page, the current side and, for KWV types, both sides. The shape's
// tilt and locks come last, because they override what was filled before.
void loadKWI(Individual& w, const Individual::Frame& f) {
  for (const char* eye : {"R", "L"}) {
    const std::string height = w.lensText(std::string("Height") + eye);
    // A height that is blank or not positive leaves the field as it is.
    if (platform::leadingNumber(height) > 0) w.setFieldText(std::string("HeightNull") + eye, height);
  }
  if (Individual_Side* s = f.current) {
    put(w, "HSAK", s->nCVD != 0, num(s->nCVD, 5, 1));
    put(w, "Head", s->nHeadIncl != 0, num(s->nHeadIncl, 2, 0));
    put(w, "Panto", s->nPanto != 0, num(s->nPanto, 5, 1));
    put(w, "FaceForm", s->nFaceForm != 0, num(s->nFaceForm, 5, 1));
    put(w, "ReadDist", s->nObjectDist != 0, num(s->nObjectDist, 4, 1));
    // The key is built as a whole number without decimals and must match an entry of PROGLENLIST;
    // a zero length keeps the box's present choice.
    if (auto* p = list(w, "CBProgLen"); p && p->isEnabled() && s->nProgLen != 0)
      p->setKey(platform::Value(num(s->nProgLen, 2, 0)));
    // The side is the window's working copy: cutting it leaves the order.
    if (flagged(w)) {
      loadFlags(w, s->cPreference);
    } else if (lettered(w)) {
      // Padding before the cut gives exactly one character even for an empty preference, so the
      // side then holds a blank.
      s->cPreference = platform::padR(s->cPreference, 1).substr(0, 1);
      loadLetter(w, s->cPreference, "CHBMid");
    } else {
      // Types with neither form start with all three boxes cleared, and saveKWI leaves their
      // preference alone.
      for (const char* b : {"CHBNear", "CHBMid", "CHBFar"}) tick(w, b, false);
    }
    if (kwv(w)) {
      // Any other value of cHand, including an empty one, clears both boxes.
      tick(w, "CHBRightHand", s->cHand == "R");
      tick(w, "CHBLeftHand", s->cHand == "L");
    }
  }
  if (kwv(w)) {
    const Individual_Side* r = w.oIndividual->oSideR.get();
    const Individual_Side* l = w.oIndividual->oSideL.get();
    // Each eye's rotation comes from its own side and is shown only when positive. put also skips
    // it when DERC is not in use.
    if (r) put(w, "RotR", r->nDERC > 0, num(r->nDERC, 5, 1));
    if (l) put(w, "RotL", l->nDERC > 0, num(l->nDERC, 5, 1));
  }
  w.setFieldText("PDR", w.lensText("PDR"));
  w.setFieldText("PDL", w.lensText("PDL"));
  // Replaces the face form loaded from the side above; saveKWI then stores the shape's tilt as the
  // side's face form.
  if (const double tilt = frameTilt(w); tilt > 0) w.setFieldText("FaceForm", num(tilt, 5, 1));
  if (f.shape) disable(w, {"PDR", "PDL", "HeightNullR", "HeightNullL"});
}

// Stores the page in both sides, which must exist. Common values go into each side, while PD,
// height and rotation are read from the fields with the eye's letter.
void saveKWI(Individual& w, const Individual::Frame&) {
  w.oIndividual->cType = w.cIndType;
  const auto side = [&w](Individual_Side& s, const char eye) {
    const auto own = [eye](const char* base) { return std::string(base) + eye; };
    s.nPD = number(w, own("PD"));
    s.nHeightNull = s.nHeight = number(w, own("HeightNull"));
    s.nCVD = number(w, "HSAK");
    s.nObjectDist = number(w, "ReadDist");
    s.nPanto = number(w, "Panto");
    s.nFaceForm = number(w, "FaceForm");
    s.nHeadIncl = number(w, "Head");
    // The flags tell an entered zero from a blank field, as both give the number 0.
    s.lFaceForm = given(w.fieldText("FaceForm"));
    s.lPanto = given(w.fieldText("Panto"));
    // Without a configured list, or with a key that is not a positive number, the side keeps the
    // length it had.
    if (!w.aProgLen.empty())
      if (const double len = platform::leadingNumber(keyText(list(w, "CBProgLen"))); len > 0)
        s.nProgLen = len;
    if (flagged(w)) s.cPreference = flags(w);
    if (lettered(w)) s.cPreference = letters(w, "CHBMid");
    // The zero height lies 2 mm below the fitting height.
    if (typeIs(w.cIndType, "KY2")) s.nHeightNull = number(w, own("HeightNull")) + 2;
    if (kwv(w)) {
      // Right is tested first and wins if both boxes are ticked; with neither ticked the stored
      // hand stays.
      if (ticked(w, "CHBRightHand"))
        s.cHand = "R";
      else if (ticked(w, "CHBLeftHand"))
        s.cHand = "L";
      // A locked rotation field is not read, so its missing entry cannot overwrite the stored
      // value with zero.
      if (enabled(w, own("Rot"))) s.nDERC = number(w, own("Rot"));
    }
    s.setParameter();
  };
  side(*w.oIndividual->oSideR, 'R');
  side(*w.oIndividual->oSideL, 'L');
}

// Fills the fields without testing whether they are enabled, unlike loadKWI. Zero counts as not
// given, and the PDs come from the lens page even when there is no current side.
void loadKYB(Individual& w, const Individual::Frame& f) {
  if (Individual_Side* s = f.current) {
    if (s->nCVD != 0) w.setFieldText("HSAK", num(s->nCVD, 5, 1));
    if (s->nHeadIncl != 0) w.setFieldText("Head", num(s->nHeadIncl, 2, 0));
    loadFlags(w, s->cPreference);
  }
  lensPds(w, f);
}

// The type is written as a fixed "KYB", whatever cIndType holds. Only the PD differs between the
// eyes; the other values are stored alike in both sides.
void saveKYB(Individual& w, const Individual::Frame&) {
  w.oIndividual->cType = "KYB";
  const auto side = [&w](Individual_Side& s, const char* pd) {
    s.nPD = number(w, pd);
    s.nCVD = number(w, "HSAK");
    s.nHeadIncl = number(w, "Head");
    s.cPreference = flags(w);
    s.setParameter();
  };
  side(*w.oIndividual->oSideR, "PDR");
  side(*w.oIndividual->oSideL, "PDL");
}

void loadKY2(Individual& w, const Individual::Frame& f) {
  if (const Individual_Side* s = f.current) {
    if (s->nCVD != 0) w.setFieldText("HSAK", num(s->nCVD, 5, 1));
    // On this page the third letter X belongs to CHBNo, where loadKWI uses CHBMid; saveKY2 has to
    // name the same box.
    loadLetter(w, s->cPreference, "CHBNo");
  }
  w.setFieldText("PDR", w.lensText("PDR"));
  w.setFieldText("PDL", w.lensText("PDL"));
  // The lens page's fitting height, never the stored zero height.
  for (const char* eye : {"R", "L"}) {
    const std::string height = w.lensText(std::string("Height") + eye);
    // The text is copied as it stands first, so a blank or zero also reaches the field; a positive
    // height is then rewritten with one decimal, 21 as "21.0".
    w.setFieldText(std::string("HeightNull") + eye, height);
    if (const double n = platform::leadingNumber(height); n > 0)
      w.setFieldText(std::string("HeightNull") + eye, platform::numberToText(n, 4, 1));
  }
  if (f.shape) disable(w, {"PDR", "PDL", "HeightNullR", "HeightNullL"});
}

void saveKY2(Individual& w, const Individual::Frame&) {
  w.oIndividual->cType = "KY2";
  const auto side = [&w](Individual_Side& s, const char eye) {
    const auto own = [eye](const char* base) { return std::string(base) + eye; };
    s.nPD = number(w, own("PD"));
    s.nHeightNull = number(w, own("HeightNull"));
    s.nCVD = number(w, "HSAK");
    s.cPreference = letters(w, "CHBNo");
    s.setParameter();
  };
  side(*w.oIndividual->oSideR, 'R');
  side(*w.oIndividual->oSideL, 'L');
}

// Everything here comes from the current side, so without one the page stays as it was.
void loadWUF(Individual& w, const Individual::Frame& f) {
  const Individual_Side* s = f.current;
  if (!s) return;
  if (typeIs(w.cIndType, "WUF") && s->nObjectDist != 0) w.setFieldText("ReadDist", num(s->nObjectDist, 4, 1));
  if (s->nCVD != 0) w.setFieldText("HSAK", num(s->nCVD, 5, 1));
  // A zero is shown when its flag says it was entered: nPanto 0 with lPanto set gives "0.0",
  // without the flag the field is not touched.
  if (s->nPanto != 0 || s->lPanto) w.setFieldText("Panto", num(s->nPanto, 5, 1));
  if (s->nFaceForm != 0 || s->lFaceForm) w.setFieldText("FaceForm", num(s->nFaceForm, 5, 1));
}

void saveWUF(Individual& w, const Individual::Frame&) {
  w.oIndividual->cType = w.cIndType;
  // The reading distance belongs to WUF alone; for another type saved here the side's nObjectDist
  // stays as stored.
  const bool distance = typeIs(w.cIndType, "WUF");
  const auto side = [&](Individual_Side& s) {
    if (distance) s.nObjectDist = number(w, "ReadDist");
    s.nCVD = number(w, "HSAK");
    s.nPanto = number(w, "Panto");
    s.lPanto = given(w.fieldText("Panto"));
    s.nFaceForm = number(w, "FaceForm");
    s.lFaceForm = given(w.fieldText("FaceForm"));
    s.setParameter();
  };
  // Both eyes receive the same values, since no field on this page is read by eye.
  side(*w.oIndividual->oSideR);
  side(*w.oIndividual->oSideL);
}

}  // namespace orv::windows::individual

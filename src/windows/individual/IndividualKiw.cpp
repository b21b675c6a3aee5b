// The KIW family page: its lists and rules, and its load and save.
#include <initializer_list>

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Settings.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/IndividualActions.h"
#include "windows/individual/IndividualFamilies.h"

namespace orv::windows::individual {

using ::orv::individual::Individual_Side;

namespace family {

// Without a product the type is empty, which finishKiwPage treats as different from "4".
std::string productType5(const Individual& w) { return w.oProduct ? w.oProduct->cType5 : std::string(); }

void fillList(ui::XG_DesignComboBox* box, const std::vector<std::string>& keys,
              std::vector<std::string> texts) {
  if (!box) return;
  // Keys and texts reach the box in equal numbers: missing texts become blank and surplus ones are
  // dropped. texts is a copy, so the caller's list keeps its length.
  texts.resize(keys.size());
  box->Fill(std::vector<platform::Value>(keys.begin(), keys.end()), texts);
}

// Brings text and number keys to one trimmed text form, so the save methods can read either. A
// missing box or a key of another kind gives an empty text.
std::string keyText(const ui::XG_DesignComboBox* box) {
  if (!box) return {};
  const platform::Value key = box->getKey();
  if (key.isText()) return key.text();
  if (key.isNumber()) return platform::allTrim(platform::numberToText(key.number()));
  return {};
}

// The width only limits the formatting; the padding it adds is trimmed off again, so 2.5 with
// width 5 and one decimal appears as "2.5".
std::string num(double n, int width, int decimals) {
  return platform::allTrim(platform::numberToText(n, width, decimals));
}

bool given(const std::string& text) { return !platform::allTrim(text).empty(); }

// Zero means that there is no tilt to apply, and the load methods act only on a positive value.
// The right side's tilt is used for the whole frame.
double frameTilt(const Individual& w) {
  if (w.lSAL || !w.oOrderDlg) return 0;
  const auto form = w.oOrderDlg->shapeRecord();
  return form && form->oSideR ? form->oSideR->nFTilt : 0;
}

// Null when the page has no such control or it is of another class, so callers test the result
// before using it.
ui::XG_DesignSLE* field(const Individual& w, std::string_view name) {
  return qobject_cast<ui::XG_DesignSLE*>(w.control(name));
}
ui::XG_DesignComboBox* list(const Individual& w, std::string_view name) {
  return qobject_cast<ui::XG_DesignComboBox*>(w.control(name));
}
void disable(const Individual& w, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) switchControl(w.control(n), false);
}
double number(const Individual& w, std::string_view name) {
  return platform::leadingNumber(w.fieldText(name));
}

}  // namespace family

namespace {

using namespace family;

// Fills an enabled field when its condition holds.
void put(const Individual& w, std::string_view name, bool when, const std::string& text) {
  // A disabled field is left alone, so the rules of finishKiwPage have to be applied before
  // loadKIW fills the page.
  if (auto* f = field(w, name); f && when && f->isEnabled()) f->setData(text);
}
}  // namespace

void finishKiwPage(Individual& w) {
  const config::Settings ini = config::individualSettings();
  const std::string& t = w.cIndType;

  w.aProgLen = ini.list(t, "PROGRESSIONLENGTH");
  const std::vector<std::string> eyeKeys = ini.list(t, "DOMINATEEYEKEY");
  std::vector<std::string> eyes = ini.list(t, "DOMINATEEYE");
  // With language entries, numbers are replaced by texts in the active language: "*", "210", "211"
  // shows "*" followed by language texts 210 and 211. The loop starts at 1 for that reason.
  if (!ini.text(t, "DOMINATEEYELANG").empty()) {
    eyes = ini.list(t, "DOMINATEEYELANG");
    // The first entry is shown as written.
    for (size_t i = 1; i < eyes.size(); ++i)
      eyes[i] = ui::langText(static_cast<int>(platform::leadingNumber(eyes[i])));
  }
  // The lengths serve as both keys and texts. loadKIW selects by a whole number without decimals,
  // so a stored 14 looks for the key "14".
  fillList(list(w, "ProgLength"), w.aProgLen, w.aProgLen);
  fillList(list(w, "DominateEye"), eyeKeys, eyes);

  // Initial is opened only for these types and only when the setting asks for it. It goes to the
  // front of the entry chain, with the existing fields following in their old order.
  if (occursIn(t, "KI2 KI4 KI5") && ini.logical(t, "INITIALS", false)) {
    if (auto* initial = field(w, "Initial")) {
      initial->setEnabled(true);
      std::vector<ui::XG_DesignSLE*> fields{initial};
      if (w.aEntry) fields.insert(fields.end(), w.aEntry->begin(), w.aEntry->end());
      setEntryChain(w, std::move(fields));
    }
  }
  // No product (a stored order from the list) counts as another type.
  if (typeIs(t, "KI3") && !platform::equalsExact(productType5(w), "4")) disable(w, {"DominateEye"});

  // The two modes use opposite fields: Solvane closes the HSA pair and leaves Cap and DERC, the
  // other mode closes Cap and DERC, and for KI5 and KI7 also PD and height.
  if (w.lSolvane) {
    disable(w, {"HSAR", "HSAL"});
  } else {
    disable(w, {"Cap", "DERCR", "DERCL"});
    if (occursIn(t, "KI5 KI7")) disable(w, {"PDR", "PDL", "HeightR", "HeightL"});
  }
}

// Values common to both eyes come from the current side, eye values from the side they belong to,
// and PD and height from the lens page. Each side may be null and is then skipped.
void loadKIW(Individual& w, const Individual::Frame& f) {
  const Individual_Side* s = f.current;
  const Individual_Side* r = w.oIndividual->oSideR.get();
  const Individual_Side* l = w.oIndividual->oSideL.get();
  if (s) {
    put(w, "Initial", true, s->cInitial);
    put(w, "HeadEye", s->nHeadEye != 0, num(s->nHeadEye, 5, 2));
    put(w, "Coeff", s->nStable != 0, num(s->nStable, 5, 2));
    // Cap is shown by its flag and not by its value, so an entered zero appears as "0.0" while a
    // field left blank stays blank.
    put(w, "Cap", s->lCap, num(s->nCap, 5, 1));
    if (auto* p = list(w, "ProgLength"); p && p->isEnabled())
      p->setKey(platform::Value(num(s->nProgLen, 2, 0)));
    if (auto* d = list(w, "DominateEye"); d && d->isEnabled()) d->setKey(platform::Value(s->cDomEye));
    put(w, "ReadDist", s->nObjectDist != 0, num(s->nObjectDist, 2, 0));
    put(w, "FaceForm", s->nFaceForm != 0, num(s->nFaceForm, 4, 1));
    put(w, "Panto", s->nPanto != 0, num(s->nPanto, 4, 1));
  }
  if (l) {
    put(w, "DERCL", l->nDERC != 0 && f.left, num(l->nDERC, 4, 1));
    put(w, "HSAL", l->nCVD != 0 && f.left, num(l->nCVD, 4, 1));
    // A zero inset counts as entered when lInset is set; without the flag it reads as not given.
    // The eye must also be in use in this frame.
    put(w, "InsetL", (l->nInset != 0 || l->lInset) && f.left, num(l->nInset, 3, 1));
  }
  if (r) {
    put(w, "DERCR", r->nDERC != 0 && f.right, num(r->nDERC, 4, 1));
    put(w, "HSAR", r->nCVD != 0 && f.right, num(r->nCVD, 4, 1));
    put(w, "InsetR", (r->nInset != 0 || r->lInset) && f.right, num(r->nInset, 3, 1));
  }
  // These go in without the enabled test of put, so PD and heights are filled even where the
  // type's rules have locked the fields.
  w.setFieldText("PDR", w.lensText("PDR"));
  w.setFieldText("PDL", w.lensText("PDL"));
  for (const char* n : {"HeightR", "HeightL"}) {
    const std::string height = w.lensText(n);
    if (platform::leadingNumber(height) > 0) w.setFieldText(n, height);
  }
  // The tilt of the shape record takes precedence over the stored face form, so this has to follow
  // the filling from the side.
  if (const double tilt = frameTilt(w); tilt > 0) w.setFieldText("FaceForm", num(tilt, 5, 1));
  // With a shape, PD and height can be seen but not edited here; saveKIW still reads them from the
  // locked fields.
  if (f.shape) disable(w, {"PDR", "PDL", "HeightR", "HeightL"});
}

// Writes the page into both sides, which must exist. Common fields are stored twice, once for each
// eye, and the others are found by adding the eye letter: "HSA" and 'R' read HSAR.
void saveKIW(Individual& w, const Individual::Frame&) {
  w.oIndividual->cType = w.cIndType;
  const auto side = [&w](Individual_Side& s, const char eye) {
    const auto own = [eye](const char* base) { return std::string(base) + eye; };
    s.cInitial = platform::allTrim(w.fieldText("Initial"));
    s.nHeadEye = number(w, "HeadEye");
    s.nStable = number(w, "Coeff");
    s.nProgLen = platform::leadingNumber(keyText(list(w, "ProgLength")));
    s.cDomEye = keyText(list(w, "DominateEye"));
    s.nObjectDist = number(w, "ReadDist");
    s.nPanto = number(w, "Panto");
    s.nFaceForm = number(w, "FaceForm");
    s.nCVD = number(w, own("HSA"));
    s.nInset = number(w, own("Inset"));
    s.nPD = number(w, own("PD"));
    s.nHeight = number(w, own("Height"));
    s.nCap = number(w, "Cap");
    s.nDERC = number(w, own("DERC"));
    // number alone cannot tell a blank field from a typed zero, so the flags record whether there
    // was any text. loadKIW relies on them to show the zero again.
    s.lCap = given(w.fieldText("Cap"));
    s.lInset = given(w.fieldText(own("Inset")));
    s.dAravore = w.lSolvane;
    // Comes last, so that it works on the side's new values.
    s.setParameter();
  };
  side(*w.oIndividual->oSideR, 'R');
  side(*w.oIndividual->oSideL, 'L');
}

}  // namespace orv::windows::individual

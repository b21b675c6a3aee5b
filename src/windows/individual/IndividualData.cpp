// Load and save of the window: the frame shared by every type, the dispatch
// to the type steps and the take-over into the order.
#include <QComboBox>
#include <cstdio>

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/check/Order_Check.h"
#include "order/check/Order_Check_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/AppFocus.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "util/Arrays.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualActions.h"
#include "windows/individual/IndividualEditions.h"
#include "windows/individual/IndividualFamilies.h"
#include "windows/individual/IndividualOtherPages.h"
#include "windows/individual/IndividualQe2.h"
#include "windows/individual/IndividualZuw.h"

namespace orv::windows::individual {

using ::orv::individual::Individual_Header;
using ::orv::individual::Individual_Side;

namespace {

// ALLTRIM(STR(n, width, decimals)).
std::string numberText(double n, int width, int decimals) {
  // The width is a minimum, padded with blanks on the left that allTrim removes again, so it never
  // shortens a number: 12.34 at width 5 with 1 decimal is printed as " 12.3" and returned as
  // "12.3", while 1234.56 comes back as "1234.6".
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, n);
  return platform::allTrim(buffer);
}

double numberOf(const std::string& text) { return platform::leadingNumber(text); }

// A type step: what the page shows of the record and writes back.
struct Step {
  bool (*load)(std::string_view type, std::string_view edition);
  // May be null; saveData() then decides with the load test, so a row needs a test of its own here
  // just when saving has to match differently.
  bool (*save)(std::string_view type, std::string_view edition);
  void (*loadStep)(Individual& w, const Individual::Frame& f);
  void (*saveStep)(Individual& w, const Individual::Frame& f);
};

// Load, save and copyBack() ask this same question. If one of them answered it differently, a type
// could be loaded by one page's step and written back by another's.
bool kwvPage(std::string_view e) { return byConfiguration(e).individualTypesOnKwvPage(); }

// A stored 0 counts as "not entered": the field is left as it is rather than filled with "0.0".
// The two PDs do not come from the individual record but from lensText(), that is from the lens
// page or, in list mode, from the order's sides.
void loadQEV(Individual& w, const Individual::Frame& f) {
  if (const Individual_Side* s = f.current) {
    if (s->nCVD != 0) w.setFieldText("HSAK", numberText(s->nCVD, 5, 1));
    if (s->nPanto != 0) w.setFieldText("Panto", numberText(s->nPanto, 5, 1));
    if (s->nFaceForm != 0) w.setFieldText("FaceForm", numberText(s->nFaceForm, 5, 1));
  }
  w.setFieldText("PDR", w.lensText("PDR"));
  w.setFieldText("PDL", w.lensText("PDL"));
  // With a shape the PD fields are switched off, which is why the opening focus of this type then
  // goes to HSAK and not to a PD field.
  if (f.shape)
    for (const char* n : {"PDR", "PDL"}) switchControl(w.control(n), false);
}

void saveQEV(Individual& w, const Individual::Frame&) {
  w.oIndividual->cType = "QEV";
  // The page has one HSAK, Panto and FaceForm for both eyes, so each side gets the same three
  // numbers and differs in its PD alone. setParameter() comes last, once the side's numbers are in
  // place.
  const auto side = [&w](Individual_Side& s, const char* pd) {
    s.nPD = numberOf(w.fieldText(pd));
    s.nCVD = numberOf(w.fieldText("HSAK"));
    s.nPanto = numberOf(w.fieldText("Panto"));
    s.nFaceForm = numberOf(w.fieldText("FaceForm"));
    s.setParameter();
  };
  side(*w.oIndividual->oSideR, "PDR");
  side(*w.oIndividual->oSideL, "PDL");
}

// The dispatch rows in load order; save tries them in its own order. A row
// without a step of its own loads nothing and saves the type with the
// sides' parameter strings.
const std::vector<Step>& steps() {
  using T = std::string_view;
  // The first matching row wins on load, so the order decides between overlapping tests. WU2 on
  // the KWV page is taken by the first row and handled by loadKWI; in other editions it falls
  // through to the WUF row further down.
  static const std::vector<Step> rows = {
      {[](T t, T e) {
         return (occursIn(t, "WUF WU2 QEV KY2 KY3 KYB") && kwvPage(e)) || typeContains(t, "KWV");
       },
       [](T t, T e) {
         return (occursIn(t, "WUF QEV KY2 KY3 KYB WU2") && kwvPage(e)) || typeContains(t, "KWV");
       },
       loadKWI, saveKWI},
      {[](T t, T) { return occursIn(t, "QE2#QE3"); }, nullptr, loadQE2, saveQE2},
      {[](T t, T) { return occursIn(t, "QE4"); }, nullptr, loadQE4, saveQE4},
      {[](T t, T) { return typeIs(t, "QEV"); }, nullptr, loadQEV, saveQEV},
      {[](T t, T) { return occursIn(t, "KIW KI2 KI3 KI4 KI5 KI6 KI7"); }, nullptr, loadKIW, saveKIW},
      {[](T t, T) { return typeIs(t, "KYB"); }, nullptr, loadKYB, saveKYB},
      {[](T t, T) { return typeIs(t, "KY2"); }, nullptr, loadKY2, saveKY2},
      {[](T t, T) { return occursIn(t, "WUF WU2"); }, nullptr, loadWUF, saveWUF},
      {[](T t, T) {
         return occursIn(
             t, "QOD QOS QOT QO1 QO2 QO3 QO4 QO5 QO6 QO7 QO8 DU0 ZU1 VU0 RU1 ZIZ VOD DO5 ZU0 ZOD ZA6 ZO8");
       },
       nullptr, loadQOD, saveQOD},
      {[](T t, T) { return occursIn(t, "YUZ"); }, nullptr, loadYUZ, saveYUZ},
      {[](T t, T) { return typeIs(t, "JOW"); }, nullptr, loadJOW, saveJOW},
      {[](T t, T) { return typeIs(t, "ZUV"); }, nullptr, loadZUV, saveZUV},
      {[](T t, T) { return typeContains(t, "ZUW"); }, nullptr, loadZUW, saveZUW},
      {[](T t, T) { return typeIs(t, "XAJ"); }, nullptr, loadXAJ, saveXAJ},
      {[](T t, T) { return typeIs(t, "XIQ"); }, nullptr, loadXIQ, saveXIQ},
      {[](T t, T) { return typeIs(t, "ZIT"); }, nullptr, loadZIT, saveZIT},
      {[](T t, T) { return typeContains(t, "ZOR"); }, nullptr, loadSport, saveSport},
  };
  return rows;
}

// Positions in steps() counted from 1: the entry 5 means steps()[4], the KIW row. Compared with
// the load order, QEV (4) is tried after KY2 (7), 14 to 16 come before 11, and 13 before 12. Each
// of the 17 rows must appear here once; a row added to the table but not here is never saved, and
// inserting one in the middle shifts the numbers after it.
constexpr int kSaveOrder[] = {1, 2, 3, 5, 6, 7, 4, 8, 9, 10, 14, 15, 16, 11, 13, 12, 17};

QWidget* pageField(QWidget* page, std::string_view name) {
  return page ? ui::findControl(page, name) : nullptr;
}

// A null page, an unknown name or a control of another class ends in a null cast and is skipped
// silently. copyBack() relies on this when it names fields that a page may lack.
void setText(QWidget* page, std::string_view name, const std::string& text) {
  if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(pageField(page, name))) sle->setData(text);
}

}  // namespace

// Gathers the side and shape flags from one of two sources: the order itself in list mode (lSAL),
// otherwise the tick boxes and shape record of the order window. A missing order, page, box or
// record counts as "not set" instead of failing.
Individual::Frame Individual::frame() const {
  Frame f;
  if (lSAL) {
    if (oOrder) {
      f.right = oOrder->oSideR && oOrder->oSideR->lOrder;
      f.left = oOrder->oSideL && oOrder->oSideL->lOrder;
      f.shape = oOrder->oForm && oOrder->oForm->lForm;
    }
  } else if (oOrderDlg) {
    QWidget* lens = oOrderDlg->individualLensPage();
    const auto ticked = [lens](const char* n) {
      auto* box = lens ? ui::findControl<ui::XG_DesignCheckBox>(lens, n) : nullptr;
      return box && box->getData();
    };
    f.right = ticked("lRight");
    f.left = ticked("lLeft");
    const auto form = oOrderDlg->shapeRecord();
    f.shape = form && form->lForm;
  }
  // The right side is the current one whenever it is ordered; the left is used otherwise, even if
  // neither is ordered. The pointer is not owning and holds only as long as oIndividual keeps that
  // side.
  if (oIndividual) f.current = (f.right ? oIndividual->oSideR : oIndividual->oSideL).get();
  return f;
}

std::string Individual::lensText(std::string_view name) const {
  if (!lSAL) {
    QWidget* lens = oOrderDlg ? oOrderDlg->individualLensPage() : nullptr;
    auto* sle = qobject_cast<ui::XG_DesignSLE*>(pageField(lens, name));
    return sle ? sle->getData() : std::string();
  }
  // List mode has no lens page: the stored order's sides stand in for it.
  if (!oOrder) return {};
  // The last letter picks the side and the first two the value: "PDR" reads nPD of the right side,
  // "HeightL" reads nDH of the left. A name that does not end in R counts as left.
  const bool right = !name.empty() && (name.back() == 'R' || name.back() == 'r');
  const auto& side = right ? oOrder->oSideR : oOrder->oSideL;
  if (!side) return {};
  const bool pd = platform::equalsPlain(name.substr(0, 2), "PD");
  const double n = pd ? side->nPD : side->nDH;
  // Zero means no value and gives an empty text, as an empty field on the lens page would; 31.5
  // gives "31.5".
  return n != 0 ? numberText(n, 5, 1) : std::string();
}

Individual& Individual::loadData(bool) {
  // The page edits a copy: the order keeps its record until a save passes
  // its check.
  const std::shared_ptr<Individual_Header> stored =
      lSAL ? (oOrder ? oOrder->oIndividual : nullptr)
           : (oOrderDlg && oOrderDlg->orderTree() ? oOrderDlg->orderTree()->oIndividual : nullptr);
  // Without a stored record the window keeps the oIndividual it already has, and the load step
  // works on that.
  if (stored) {
    const platform::Value copy = util::OCLONE(platform::Value(stored));
    if (auto header = std::dynamic_pointer_cast<Individual_Header>(copy.object())) {
      // The clone shares the order's sides: the load steps cut them.
      for (auto* side : {&header->oSideR, &header->oSideL})
        if (*side)
          if (auto own =
                  std::dynamic_pointer_cast<Individual_Side>(util::OCLONE(platform::Value(*side)).object()))
            *side = own;
      oIndividual = header;
    }
  }
  // Must follow the replacement of oIndividual: f.current points into its sides, and taken any
  // earlier it would refer to the previous record.
  const Frame f = frame();
  for (const Step& s : steps()) {
    if (!s.load(cIndType, cProgType)) continue;
    if (s.loadStep) s.loadStep(*this, f);
    break;
  }
  return *this;
}

bool Individual::saveData() {
  const Frame f = frame();
  // Asked before Clear(), so that a refused entry returns before this method has changed the
  // record.
  if (!checkEntryData()) return false;
  // The code has to be read before Clear() and put back after it. The right side's code then goes
  // to both sides, replacing whatever the left one had.
  const bool keepDesign = keepsDesignCodeOnSave(byConfiguration(cProgType));
  const std::string designCode = keepDesign && oIndividual->oSideR ? oIndividual->oSideR->cDesignCode : "";
  oIndividual->Clear();
  if (keepDesign) oIndividual->oSideR->cDesignCode = oIndividual->oSideL->cDesignCode = designCode;
  for (int row : kSaveOrder) {
    // kSaveOrder counts from 1, the vector from 0.
    const Step& s = steps()[row - 1];
    const bool match = s.save ? s.save(cIndType, cProgType) : s.load(cIndType, cProgType);
    if (!match) continue;
    if (s.saveStep) {
      s.saveStep(*this, f);
    } else {
      oIndividual->cType = cIndType;
      oIndividual->oSideR->setParameter();
      oIndividual->oSideL->setParameter();
    }
    break;
  }

  const auto check = ::orv::order::Order_Check::create();
  check->setObject(nullptr, nullptr, oIndividual);
  // The check is told which sides are ordered, using the flags taken at the start of the save. The
  // lens products can be supplied only when there is an order window to ask.
  check->oCheckSideR->lCheck = f.right;
  check->oCheckSideL->lCheck = f.left;
  if (!lSAL && oOrderDlg) {
    check->oCheckSideR->oProduct = oOrderDlg->lensProduct(true);
    check->oCheckSideL->oProduct = oOrderDlg->lensProduct(false);
  }
  // On failure the page's copy already holds the new entries, but the order still has its former
  // record, so the user can correct the field that HandleFocus() selects and save again.
  if (!check->CheckIndividual()) {
    ui::VQ_MSGBOX(check->cError);
    HandleFocus(*check);
    return false;
  }

  // Only a record that passed is linked into the order.
  const auto order = lSAL ? oOrder : (oOrderDlg ? oOrderDlg->orderTree() : nullptr);
  // From here on the order and the window share one record and its sides. The side links must be
  // set together with the header, or the order's sides would go on pointing at the previous
  // individual sides. The next loadData() separates them again by cloning.
  if (order) {
    order->oIndividual = oIndividual;
    if (order->oSideR) order->oSideR->oIndividSide = oIndividual->oSideR;
    if (order->oSideL) order->oSideL->oIndividSide = oIndividual->oSideL;
  }
  // In list mode there is no order window whose pages need updating, so linking the record
  // completes the save.
  if (lSAL) return true;
  if (order && typeContains(cIndType, "ZOR")) {
    // The saved record's base curve; the page's hidden field may be stale.
    const double base = oIndividual->oSideR->nBaseCur;
    if (order->oSideR) order->oSideR->nBasCurv = base;
    if (order->oSideL) order->oSideL->nBasCurv = base;
  }
  copyBack();
  if (oOrderDlg) oOrderDlg->individualRecord() = oIndividual;
  return true;
}

// Carries PD, heights and base curve from this page to the order window, so that its lens page,
// shape page and shape record agree with what was just saved. It reads the page's fields, not the
// record.
void Individual::copyBack() {
  if (!oOrderDlg) return;
  const std::string& t = cIndType;
  // Types not named here leave the order window's fields untouched; a KIW or YUZ save, for
  // example, returns just below. A type that needs one of the later blocks must be listed here as
  // well.
  const bool any =
      occursIn(t,
               "QEV KYB QOD QOS QOT QO1 QO2 QO3 QO4 QO5 QO6 QO7 QO8 ZOR JOW KY2 XAJ XIQ KI2 KI3 KI4 KI5 "
               "KI6 KI7 ZUW ZU1 RU1 VOD DO5 QE2 QE3 ZIT ZU0 ZOD ZA6 ZO8") ||
      typeContains(t, "ZUW") || typeContains(t, "ZOR") || typeContains(t, "KWV") ||
      (typeIs(t, "WU2") && kwvPage(cProgType));
  if (!any) return;
  QWidget* lens = oOrderDlg->individualLensPage();
  QWidget* shape = oOrderDlg->individualShapePage();
  const auto form = oOrderDlg->shapeRecord();
  const auto both = [&](const char* lensR, const char* lensL, const char* shapeR, const char* shapeL,
                        const std::string& r, const std::string& l) {
    setText(lens, lensR, r);
    setText(lens, lensL, l);
    setText(shape, shapeR, r);
    setText(shape, shapeL, l);
  };
  const std::string pdR = fieldText("PDR"), pdL = fieldText("PDL");
  both("PDR", "PDL", "oPDR", "oPDL", pdR, pdL);
  // The shape record holds its own numbers beside the texts on the page, so both are set;
  // otherwise the record would keep the former PD.
  if (form && form->oSideR) form->oSideR->nPD = numberOf(pdR);
  if (form && form->oSideL) form->oSideL->nPD = numberOf(pdL);
  if (typeContains(t, "ZOR")) {
    if (lBaseFree) {
      setText(lens, "BaseCurR", fieldText("BaseCur"));
      setText(lens, "BaseCurL", fieldText("BaseCur"));
    } else {
      // The base curve comes from a list here, and one text serves both eyes. Without the list the
      // text is empty, and that empty text is what gets written.
      auto* list = ui::findControl<QComboBox>(oIndDlg.data(), "CBBaseCurve");
      const std::string text = list ? list->currentText().toStdString() : std::string();
      if (platform::equalsPlain(config::lensSettings().text("CONFIGURATION", "BASECURVE"), "FREEENTRY")) {
        setText(lens, "BaseCurR", text);
        setText(lens, "BaseCurL", text);
      } else {
        // setEditText() changes the text shown in an editable combo box without choosing an entry,
        // so a curve that is not in the lens page's list can be shown too.
        for (const char* n : {"CBBaseCurveR", "CBBaseCurveL"})
          if (auto* c = lens ? ui::findControl<QComboBox>(lens, n) : nullptr)
            c->setEditText(QString::fromStdString(text));
      }
    }
  }
  // These types enter their heights in the HeightNull fields, while the order window knows them as
  // Height, hence the change of name. WU2 belongs here only on the KWV page, matching the first
  // dispatch row.
  if (occursIn(t, "KY2") || typeContains(t, "KWV") || (typeIs(t, "WU2") && kwvPage(cProgType)))
    both("HeightR", "HeightL", "oHeightR", "oHeightL", fieldText("HeightNullR"), fieldText("HeightNullL"));
  if (occursIn(t, "KI2 KI3 KI4 KI5 KI6 KI7 QO1 QO2 QO3 QO4 QO5 QO6 QO7 QO8 ZUW QE2 QE3 ZIT ZU0") ||
      typeContains(t, "ZUW")) {
    const std::string hR = fieldText("HeightR"), hL = fieldText("HeightL");
    both("HeightR", "HeightL", "oHeightR", "oHeightL", hR, hL);
    if (form && form->oSideR) form->oSideR->nHeight = numberOf(hR);
    if (form && form->oSideL) form->oSideL->nHeight = numberOf(hL);
  }
  // The names differ on purpose of the call: the text of HSAKR goes to BaseCurR and that of HSAKL
  // to BaseCurL, on the lens page alone.
  if (occursIn(t, "QO2 QO3 QO4 QO5")) {
    setText(lens, "BaseCurR", fieldText("HSAKR"));
    setText(lens, "BaseCurL", fieldText("HSAKL"));
  }
}

}  // namespace orv::windows::individual

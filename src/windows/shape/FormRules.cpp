// The page's value carrying and its product, edge-type, bevel and frame
// rules: what an entered value changes in the order window's shape record,
// and which edging controls the chosen products and types allow.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormGroups.h"
#include "windows/shape/ShapeEditions.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {

using orv::shape::records::Form_Side;

// Turns every comma into a point before parsing, so "2,5" and "2.5" both give 2.5. Field texts and
// the texts of tables and keys are read through here, which keeps both spellings equal throughout
// the page.
double enteredNumber(std::string_view text) {
  std::string point(text);
  std::replace(point.begin(), point.end(), ',', '.');
  return platform::leadingNumber(point);
}

namespace {

// This is a substring search, not a lookup of separated entries: in "KY2" the codes "K", "Y" and
// "2" are found, and so would "KY" be. An empty code counts as not contained, so a product without
// a type never matches.
bool inList(std::string_view list, std::string_view code) {
  return platform::containsText(list, code, platform::EmptyNeedle::NotContained);
}

// List keys may be stored as text or as numbers; both come back as text so that callers can split
// and compare them in one way. With any other kind of key, such as none at all, the result is
// empty.
std::string keyOf(const ui::XG_DesignComboBox* box) {
  const platform::Value key = box->getKey();
  if (key.isText()) return key.text();
  if (key.isNumber()) return platform::numberToText(key.number());
  return {};
}

// A key's parts, padded with empty texts to at least the given count.
std::vector<std::string> keyParts(std::string_view key, size_t minimum) {
  // The padding lets callers index up to the minimum without a check: an empty key with minimum 2
  // still has parts[0] and parts[1], both empty. Further parts are kept, so a size above the
  // minimum tells that the key really had them.
  std::vector<std::string> parts = config::SPLITTEXT(key, ";", true);
  if (parts.size() < minimum) parts.resize(minimum);
  return parts;
}

// A field holding only blanks counts as empty, so defaults may still fill it.
bool hasText(const ui::XG_DesignSLE* field) { return !platform::allTrim(field->getData()).empty(); }

std::string grooveText(double value) { return platform::numberToText(value, 4, 1); }

// How a row of the value table carries its control into the record.
enum class Carry { Number, Height, Box, Bridge, PinBevel, Polish, PinBevelBox };
// Right and Left rows reach one record side, Both rows reach the two. Rows whose value belongs to
// the whole shape, such as oDBL and oPolish, are also Both, but their carry writes to the header
// and ignores the sides.
enum class Sides { Right, Left, Both };

// The member pointer says which number of a side is written. Number and PinBevel rows dereference
// it and must have one; the other carries choose their targets themselves and leave it null.
struct ValueRow {
  const char* control;
  Carry carry;
  Sides sides;
  double Form_Side::*field;
  bool refill;  // FillObjects afterwards
};

// The first matching row acts; the right side is written before the left.
const ValueRow kValueRows[] = {
    {"oPDR", Carry::Number, Sides::Right, &Form_Side::nPD, true},
    {"oHeightR", Carry::Height, Sides::Right, nullptr, true},
    {"oDecXR", Carry::Number, Sides::Right, &Form_Side::nDecX, true},
    {"oDecYR", Carry::Number, Sides::Right, &Form_Side::nDecY, true},
    {"oBoxR", Carry::Box, Sides::Right, nullptr, false},
    {"oCircR", Carry::Number, Sides::Right, &Form_Side::nCirc, false},
    {"oDiaR", Carry::Number, Sides::Right, &Form_Side::nMinDM, false},
    {"oCorrR", Carry::Number, Sides::Right, &Form_Side::nCorr, true},
    {"oPDL", Carry::Number, Sides::Left, &Form_Side::nPD, true},
    {"oHeightL", Carry::Height, Sides::Left, nullptr, true},
    {"oDecXL", Carry::Number, Sides::Left, &Form_Side::nDecX, true},
    {"oDecYL", Carry::Number, Sides::Left, &Form_Side::nDecY, true},
    {"oBoxL", Carry::Box, Sides::Left, nullptr, false},
    {"oCircL", Carry::Number, Sides::Left, &Form_Side::nCirc, false},
    {"oDiaL", Carry::Number, Sides::Left, &Form_Side::nMinDM, false},
    {"oCorrL", Carry::Number, Sides::Left, &Form_Side::nCorr, true},
    {"oDBL", Carry::Bridge, Sides::Both, nullptr, true},
    {"oBevM", Carry::Number, Sides::Both, &Form_Side::nBevM, false},
    {"oGWidth", Carry::Number, Sides::Both, &Form_Side::nGWidth, false},
    {"oGDepth", Carry::Number, Sides::Both, &Form_Side::nGDepth, false},
    {"oFPinB", Carry::PinBevel, Sides::Both, &Form_Side::nFPinB, false},
    {"oPinB", Carry::PinBevel, Sides::Both, &Form_Side::nPinB, false},
    {"oPolish", Carry::Polish, Sides::Both, nullptr, false},
    {"oFCrv", Carry::Number, Sides::Both, &Form_Side::nFCrv, false},
    {"oFTilt", Carry::Number, Sides::Both, &Form_Side::nFTilt, false},
    {"lPinB", Carry::PinBevelBox, Sides::Both, nullptr, false},
};

}  // namespace

// Carries a control's present content into the record. The control is recognised by comparing it
// with the one found under each row's name, so a renamed control needs its row renamed too. The
// rules in this file call it right after setData, because that is the step that brings a value set
// by the program into the record.
void Form::CheckValue(QWidget* control) {
  if (!control) return;
  const auto row = std::find_if(std::begin(kValueRows), std::end(kValueRows), [&](const ValueRow& r) {
    return ui::findControl(this, r.control) == control;
  });
  if (row == std::end(kValueRows)) return;
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  // Both sides must exist even for a row that writes only one of them; otherwise nothing is
  // carried.
  if (!record || !record->oSideR || !record->oSideL) return;

  const config::Settings lens = config::lensSettings();
  const double frontPin = lens.decimal("DEFAULTS", "FPINB", 0.4);
  const double backPin = lens.decimal("DEFAULTS", "PINB", 0.4);
  // One handler serves entry fields and check boxes, so either pointer may be null. The branches
  // for check boxes test box before reading it, and a control that is no entry field has an empty
  // text.
  auto* field = qobject_cast<ui::XG_DesignSLE*>(control);
  auto* box = qobject_cast<ui::XG_DesignCheckBox*>(control);
  const std::string text = field ? field->getData() : std::string();
  const double number = enteredNumber(text);

  // The right side is pushed first. A Right or Left row leaves exactly one entry, which is what
  // allows the Height and Box branches to use sides.front().
  std::vector<Form_Side*> sides;
  if (row->sides != Sides::Left) sides.push_back(record->oSideR.get());
  if (row->sides != Sides::Right) sides.push_back(record->oSideL.get());

  switch (row->carry) {
    case Carry::Number:
      for (Form_Side* side : sides) side->*row->field = number;
      break;
    case Carry::Height: {
      Form_Side& side = *sides.front();
      const bool right = row->sides == Sides::Right;
      // The entered height has two possible meanings, and lSegDHT decides which one is stored. The
      // other number is set to zero, so a side never keeps an old value of the meaning no longer
      // in use.
      if (lSegDHT) {
        side.nSegDHT = number;
        side.nHeight = 0;
        break;
      }
      side.nHeight = number;
      side.nSegDHT = 0;
      const auto& product = oOrderDlg->lensProduct(right);
      const auto& individual = oOrderDlg->individualRecord();
      // Only products whose type is found in "KY2" pass the height on to the individual record,
      // and only when that record exists and has this side.
      if (product && inList("KY2", product->cIndType) && individual) {
        if (const auto& parameters = right ? individual->oSideR : individual->oSideL) {
          // The individual side gets the height plus 2, so an entry of 20 is stored there as 22.
          // The assignment comes before setParameter, so that the call already finds the new
          // height.
          parameters->nHeightNull = number + 2;
          parameters->setParameter();
        }
      }
      break;
    }
    case Carry::Box:
      // A text without "/" is not a box; the record keeps its own.
      if (text.find('/') != std::string::npos) {
        // "50/30" becomes an array of two numbers. A fresh array is stored instead of changing the
        // old one, so another holder of the old array is not affected.
        std::vector<platform::Value> values;
        for (double v : config::SPLITTEXT_N(text, "/")) values.emplace_back(v);
        sides.front()->aBox = std::make_shared<platform::Array>(std::move(values));
      }
      break;
    case Carry::Bridge:
      // The bridge width is a single number of the shape header, not one per side.
      record->nDbl = number;
      break;
    case Carry::PinBevel:
      // In COMPLEX mode the two number fields own the pin bevels, in SIMPLE mode the check box
      // lPinB does. Each carry tests the mode, so callers may pass all three controls and only the
      // matching ones write.
      if (cFrameMode == "COMPLEX")
        for (Form_Side* side : sides) side->*row->field = number;
      break;
    case Carry::Polish:
      record->lPolish = box && box->getData();
      break;
    case Carry::PinBevelBox:
      if (cFrameMode == "SIMPLE") {
        // The box stands for the configured widths: with the fallback settings, ticked writes 0.4
        // for front and back, unticked writes 0 for both. An edition that does not carry the pin
        // bevel gets 0 even when the box is ticked.
        const bool on = box && box->getData() && carriesPinBevel(config::edition(lens));
        for (Form_Side* side : sides) {
          side->nFPinB = on ? frontPin : 0.0;
          side->nPinB = on ? backPin : 0.0;
        }
      }
      break;
  }
  // Comes after the switch so that the refill happens with the new value already in the record. It
  // is also reached by the Height branch, whose early break leaves only the switch.
  if (row->refill) FillObjects();
}

// Each side's product decides which pair of fields is typed in and which pair is shown as a
// result. Afterwards, in editions where polish follows the lens material, the products also lock
// or open polish and pin bevels. Calls to CheckValue keep the record in step with what is cleared
// here.
void Form::HandleProduct() {
  const config::Settings lens = config::lensSettings();
  const config::Edition edition = config::edition(lens);
  // Without an order window the page counts as editable; only a window of type "VIEW" locks it.
  const bool editable = !oOrderDlg || oOrderDlg->windowType() != "VIEW";
  const catalogue::LensProduct* products[2] = {nullptr, nullptr};
  if (oOrderDlg) {
    products[0] = oOrderDlg->lensProduct(true).get();
    products[1] = oOrderDlg->lensProduct(false).get();
  }

  struct Eye {
    QLabel* pdLabel;
    QLabel* heightLabel;
    ui::XG_DesignSLE *pd, *height, *decX, *decY;
  };
  // The order must match products above: index 0 is the right side, index 1 the left.
  const Eye eyes[2] = {{cPDR, cHeightR, oPDR, oHeightR, oDecXR, oDecYR},
                       {cPDL, cHeightL, oPDL, oHeightL, oDecXL, oDecYL}};
  // cCentering is a member overwritten in each pass, so after the loop it holds the code of the
  // left side.
  for (int i = 0; i < 2; ++i) {
    // A side without product centres as a reset product does.
    cCentering = products[i] ? products[i]->cCentering : std::string("py");
    const Eye& eye = eyes[i];
    // The two letters are judged separately, and a missing one is read as a blank. For "py"
    // neither special case applies, which gives caption 27 (or 88 by edition) for the first field
    // and 20 for the second; a leading "q" gives 64 and a second "h" gives 63.
    const char first = cCentering.size() > 0 ? cCentering[0] : ' ';
    const char second = cCentering.size() > 1 ? cCentering[1] : ' ';
    ui::setCaption(eye.pdLabel, config::text(first == 'q' ? 64 : captionsPdByText88(edition) ? 88 : 27));
    ui::setCaption(eye.heightLabel, config::text(second == 'h' ? 63 : 20));
    const bool byDecentration = cCentering == "uv";
    // With "uv" the decentrations are entered and the other two fields show results; with every
    // other code it is the reverse.
    ui::XG_DesignSLE* inputs[2] = {byDecentration ? eye.decX : eye.pd,
                                   byDecentration ? eye.decY : eye.height};
    ui::XG_DesignSLE* results[2] = {byDecentration ? eye.pd : eye.decX,
                                    byDecentration ? eye.height : eye.decY};
    // Result fields are locked in every window type. Input fields are only ever opened here, so in
    // a read-only order they stay as they were.
    for (ui::XG_DesignSLE* f : results) f->disable();
    if (editable)
      for (ui::XG_DesignSLE* f : inputs) f->enable();
  }

  if (!polishFollowsLensMaterial(edition)) return;
  // Polish and pin bevels are entered once for both eyes, so one side of material "1" is enough to
  // switch them off.
  const bool material1 =
      (products[1] && products[1]->cMaterial == "1") || (products[0] && products[0]->cMaterial == "1");
  if (material1) {
    oPolish->disable();
    oPolish->setData(false);
    // Brings the cleared tick into the record; CheckValue reads the control, so it has to follow
    // setData.
    CheckValue(oPolish);
    oFPinB->setData("");
    oPinB->setData("");
    lPinB->setData(false);
    oFPinB->disable();
    oPinB->disable();
    lPinB->disable();
    // All three controls are passed because the frame mode decides which of them writes: the two
    // fields in COMPLEX mode, the box in SIMPLE mode.
    for (QWidget* c : std::initializer_list<QWidget*>{oFPinB, oPinB, lPinB}) CheckValue(c);
  } else if (editable) {
    // A read-only order stays read-only.
    oPolish->enable();
    oFPinB->enable();
    oPinB->enable();
    lPinB->enable();
  }
}

// Whether the edge type allows drill holes on this shape opens or closes
// the drill-hole tab; a type picked without holes takes the holes away.
void Form::drillTabFollowsEdgeType(bool chosen) {
  // Two parts are guaranteed, so an empty selection yields the key ";", which matches none of the
  // types below.
  const std::vector<std::string> parts = keyParts(keyOf(oEFTyp), 2);
  const std::string& frame = parts[0];
  const std::string& edge = parts[1];
  const std::string key = frame + ";" + edge;
  const bool frame3 = frame == "3";
  const bool readOnly = oOrderDlg && oOrderDlg->windowType() == "VIEW";
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  // Edge "34" allows holes with every frame type, "40" only with frame "3". Even then the record
  // must hold a shape: "3;2" with lForm unset keeps the tab closed, so this must run again after a
  // shape is taken over.
  const bool holesAllowed =
      (key == "3;2" || key == "3;33" || (frame3 && edge == "40") || edge == "34") && record && record->lForm;
  QWidget* drillTab = oOrderDlg && oOrderDlg->hasDrillPage() ? oOrderDlg->drillTab() : nullptr;
  if (holesAllowed) {
    // While lLoadFrame is set the tab is not opened; closing it below has no such condition.
    if (drillTab && !lLoadFrame) enableControl(drillTab, true);
  } else {
    if (drillTab) enableControl(drillTab, false);
    // Holes go only when someone picked a type without them; deriving the
    // rules again (loading, reset, settings) or a read-only order keeps
    // what the order holds.
    const auto holds = [](const std::shared_ptr<Form_Side>& s) {
      return s && s->aDrillhole && !s->aDrillhole->empty();
    };
    // At least one side must hold holes, so a shape without any is neither rewritten nor redrawn.
    if (chosen && !readOnly && record && (holds(record->oSideR) || holds(record->oSideL))) {
      // Each side gets its own empty array; a shared one would make later holes of one side appear
      // on the other.
      for (const auto& side : {record->oSideR, record->oSideL})
        if (side) side->aDrillhole = std::make_shared<platform::Array>();
      ShowShape();
    }
  }
}

// Applies everything that follows from the edge type, in an order that matters: bevel locks and
// polish first, then grooves, then the default row of the material, then HandleBevP, and the
// record last, so that it receives the final bevel. chosen is true only for a pick by the user and
// matters for the drill holes alone.
void Form::HandleEFTyp(bool chosen) {
  const config::Settings lens = config::lensSettings();
  const config::Settings user = config::userSettings();
  // Zero means that no standard groove is configured, since the filling below skips values that
  // are not above zero.
  const double grooveWidth = lens.decimal("DEFAULTS", "GWIDTH", 0);
  const double grooveDepth = lens.decimal("DEFAULTS", "GDEPTH", 0);
  const double grooveWidthMtl = lens.decimal("DEFAULTS", "GWIDTHMTL", 0);
  const double grooveDepthMtl = lens.decimal("DEFAULTS", "GDEPTHMTL", 0);
  const bool autoPolishSetting = lens.logical("SHAPE", "AUTOPOLISH", false);
  const config::Edition edition = config::edition(lens);
  const std::string type = oOrderDlg ? oOrderDlg->windowType() : std::string();
  const bool readOnly = type == "VIEW";
  const bool edgeEditable = !readOnly && user.logical("OUTPUT", "FRAME", true);
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;

  const std::vector<std::string> parts = keyParts(keyOf(oEFTyp), 2);
  const std::string& frame = parts[0];
  const std::string& edge = parts[1];
  const std::string key = frame + ";" + edge;
  const bool frame3 = frame == "3";
  const int position = oEFTyp->currentIndex() + 1;
  // The list may begin with an empty entry, which has no material.
  const platform::Array& materials = *aFrame.array();
  // More keys in the list than entries in aFrame means that the list starts with the empty entry,
  // which shifts the materials by one.
  const int offset = static_cast<int>(oEFTyp->aKey.size()) > static_cast<int>(materials.size()) ? 1 : 0;
  // With the empty entry, list index 3 is position 4 and material 4 - 1 - 1 = 2; without it, the
  // material is 3. The empty entry itself, or no selection, gives a negative number, which
  // hasMaterial rejects.
  const int material = position - 1 - offset;
  const bool hasMaterial = material >= 0 && material < static_cast<int>(materials.size());

  // 2, 3
  oMinThk->disable();
  // The field was locked just before, so it ends up open only for the types that call this, and
  // only while lLoadFrame is set and the edge may be edited.
  const auto minimumThickness = [&] {
    if (lLoadFrame && edgeEditable) oMinThk->enable();
  };
  if (key == "3;2" || (frame3 && edge == "40")) {
    // These types permit no choice of bevel, so the key is forced and both bevel controls are
    // locked, also in a window that can be edited.
    oBevP->setKey(platform::Value("7;0"));
    oBevP->disable();
    oBevM->disable();
    minimumThickness();
  } else if (key == "3;33") {
    if (edgeEditable) {
      oBevP->enable();
      oBevM->enable();
    }
    minimumThickness();
  } else if (key == "0;0") {
    oBevP->setKey(platform::Value("0;0"));
    oBevP->disable();
    oBevM->disable();
  } else if (edgeEditable) {
    oBevP->enable();
    oBevM->enable();
  }

  const bool autoPolish = autoPolishSetting || polishesAutomatically(edition);
  // The search finds a "3" anywhere in the edge part, so "3", "33" and "35" all polish. A disabled
  // box is left alone, which preserves the lock HandleProduct sets for material "1".
  if (autoPolish && frame3 && (edge == "2" || edge.find('3') != std::string::npos) && oPolish->isenabled()) {
    oPolish->setData(true);
    CheckValue(oPolish);
  }

  if (addOnsFollowEdgeType(edition) && oOrderDlg && oOrderDlg->shapeLensPage()) {
    // The first add-on of each eye follows drilling, the second follows the groove. "3;33"
    // therefore ticks only the second, and every other type clears the boxes it does not call for.
    const bool grooved = key == "3;3" || key == "3;33";
    const bool drilled = key == "3;2";
    const bool values[4] = {drilled, grooved, drilled, grooved};
    const char* boxes[4] = {"lAddOn1R", "lAddOn2R", "lAddOn1L", "lAddOn2L"};
    for (int i = 0; i < 4; ++i)
      if (auto* addOn = ui::findControl<ui::XG_DesignCheckBox>(oOrderDlg->shapeLensPage(), boxes[i]))
        addOn->setData(values[i]);
  }

  if (edgeTypeClearsOptimized(edition) && oOrderDlg) oOrderDlg->setOptimized(false);

  drillTabFollowsEdgeType(chosen);

  // Fills only an empty field, so an entered groove survives. For edge "35" a special value above
  // zero goes first: with standard 0.5 and special 0.6 the field gets 0.6, with special 0 it gets
  // 0.5. If neither is above zero, the field stays empty.
  const auto fillGroove = [&](ui::XG_DesignSLE* field, double standard, double forEdge35, bool useMtl) {
    if (hasText(field)) return;
    const double value = useMtl && edge == "35" && forEdge35 > 0 ? forEdge35 : standard;
    if (value > 0) {
      field->setData(grooveText(value));
      CheckValue(field);
    }
  };
  // Under frame "3" any edge containing a "3" is grooved; "36" and "37" are grooved under other
  // frames as well.
  const bool grooveFrame = frame3 && edge.find('3') != std::string::npos;
  if (grooveFrame || edge == "36" || edge == "37") {
    if (edgeEditable) {
      // lEditGroove governs only whether the user may type here; the values are filled in either
      // way.
      if (lEditGroove) {
        oGDepth->enable();
        oGWidth->enable();
      }
      fillGroove(oGDepth, grooveDepth, grooveDepthMtl, grooveFrame);
      fillGroove(oGWidth, grooveWidth, grooveWidthMtl, grooveFrame);
      if (hasMaterial) {
        const platform::Value& entry = materials[material];
        const std::string materialKey =
            entry.isArray() && !entry.array()->empty() && (*entry.array())[0].isText()
                ? (*entry.array())[0].text()
                : std::string();
        // No padding here, since the count is the test: only a key with at least four parts
        // carries a width (third) and a depth (fourth).
        const std::vector<std::string> mparts = keyParts(materialKey, 0);
        if (mparts.size() >= 4) {
          // The standards were filled in just before, so the material's width normally counts only
          // where no standard exists. Editions with grooveFromMaterial let it replace any width,
          // including an entered one.
          if (!hasText(oGWidth) || grooveFromMaterial(edition)) {
            oGWidth->setData(mparts[2]);
            CheckValue(oGWidth);
          }
          if (!hasText(oGDepth) || grooveFromMaterial(edition)) {
            oGDepth->setData(mparts[3]);
            CheckValue(oGDepth);
          }
        }
      }
    }
  } else {
    oGDepth->setData("");
    oGWidth->setData("");
    oGDepth->disable();
    oGWidth->disable();
    // Without a groove the emptied fields are carried too; otherwise the record would keep the
    // groove of the previous type.
    CheckValue(oGDepth);
    CheckValue(oGWidth);
  }

  const platform::Array& defaults = *aFrameDef.array();
  // The default rows run parallel to the materials, so the same index serves both; a shorter
  // default list simply gives no defaults.
  if (hasMaterial && material < static_cast<int>(defaults.size()) && defaults[material].isArray() &&
      !defaults[material].array()->empty()) {
    std::vector<std::string> def;
    // Entries that are not text become empty texts instead of being skipped, so the later ones
    // keep their positions. The resize then makes def[4] readable in a short row.
    for (const platform::Value& v : *defaults[material].array()) def.push_back(v.isText() ? v.text() : "");
    def.resize(std::max<size_t>(def.size(), 5));
    // The separator belongs to the prefix, so bevel "1" finds "1;2" but not "10;2".
    const std::string prefix = def[0] + ";";
    std::string bevelKey;
    bool found = false;
    for (const platform::Value& entry : *aBevel.array()) {
      if (!entry.isArray() || entry.array()->empty() || !(*entry.array())[0].isText()) continue;
      const std::string& k = (*entry.array())[0].text();
      if (k.rfind(prefix, 0) == 0) {
        bevelKey = k;
        found = true;
        break;
      }
    }
    // If no bevel key fits, the whole row is ignored, including its pin bevel and polish values.
    if (found) {
      oBevP->setKey(platform::Value(bevelKey));
      oBevM->setData(def[1]);
      if (cFrameMode == "SIMPLE") {
        // The box can only say yes or no, so a row value above zero ticks it, and CheckValue then
        // stores the configured widths, not the row's numbers.
        lPinB->setData(enteredNumber(def[2]) > 0 || enteredNumber(def[3]) > 0);
        CheckValue(lPinB);
      } else {
        oFPinB->setData(def[2]);
        oPinB->setData(def[3]);
        CheckValue(oFPinB);
        CheckValue(oPinB);
      }
      if (oPolish->isenabled()) {
        oPolish->setData(def[4] == "1");
        CheckValue(oPolish);
      }
    }
  }

  // Must follow the last change of oBevP, because it sets the unit and may clear oBevM, and must
  // precede the record update below, which reads both.
  HandleBevP();

  if (record) {
    record->cFTyp = frame;
    record->cETyp = edge;
    const std::vector<std::string> bevel = keyParts(keyOf(oBevP), 1);
    // A third key part is a fixed bevel value and goes before the field: "7;0;1.5" stores 1.5,
    // while "1;2" stores what oBevM holds.
    const double value = bevel.size() > 2 ? enteredNumber(bevel[2]) : enteredNumber(oBevM->getData());
    for (const auto& side : {record->oSideR, record->oSideL})
      if (side) {
        side->cBevP = bevel[0];
        side->nBevM = value;
      }
  }

  // 12: a read-only order gets no editable correction.
  if (correctionOnlyForFrame5(edition)) {
    const bool on = frame == "5" && !readOnly;
    enableControl(oCorrR, on);
    enableControl(oCorrL, on);
  }

  // Placed near the end because HandleFrame enables the list before calling here; the lock has to
  // win. Only a "RETRACE" window leaves the type open while lLoadFrame is set.
  if (lLoadFrame && type != "RETRACE") oEFTyp->disable();

  HandleModButton();
}

// The second part of the bevel key decides how the value is given. "2" means percent without
// decimals, "1" the unit of text 7022 with one decimal; otherwise nothing is typed and the key
// itself supplies the value.
void Form::HandleBevP() {
  const config::Settings lens = config::lensSettings();
  const config::Edition edition = config::edition(lens);
  const double grooveWidth = lens.decimal("DEFAULTS", "GWIDTH", 0);
  const double grooveDepth = lens.decimal("DEFAULTS", "GDEPTH", 0);
  const bool edgeEditable = (!oOrderDlg || oOrderDlg->windowType() != "VIEW") &&
                            config::userSettings().logical("OUTPUT", "FRAME", true);
  const std::vector<std::string> edgeParts = keyParts(keyOf(oEFTyp), 2);
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;

  const std::vector<std::string> parts = keyParts(keyOf(oBevP), 2);
  const std::string& unit = parts[1];
  if (unit == "2" || unit == "1") {
    const bool percent = unit == "2";
    ui::setCaption(cUnit, percent ? std::string("%") : config::text(7022));
    ui::NumberTemplate format;
    format.width = 3;
    format.decimals = percent ? 0 : 1;
    format.notANumber = ui::NotANumber::LeadingNumber;
    oBevM->numberTemplate = format;
    if (edgeEditable) oBevM->enable();
  } else {
    ui::setCaption(cUnit, "");
    oBevM->setData("");
    oBevM->disable();
    // For a key such as "7;0" there is no third part and the value is 0. It is written to the
    // sides directly, since the field has just been emptied and could not deliver it.
    const double value = parts.size() > 2 ? enteredNumber(parts[2]) : 0.0;
    if (record)
      for (const auto& side : {record->oSideR, record->oSideL})
        if (side) side->nBevM = value;
  }

  if (grooveFollowsBevel(edition) && edgeParts[0] == "3" && edgeParts[1].find('3') != std::string::npos &&
      edgeEditable) {
    // Bevel "7" locks the groove to what it is, after empty fields have received the standards;
    // another bevel opens the fields again.
    if (parts[0] == "7") {
      for (auto [field, value] : {std::pair{oGDepth, grooveDepth}, std::pair{oGWidth, grooveWidth}})
        if (value > 0 && !hasText(field)) {
          field->setData(grooveText(value));
          CheckValue(field);
        }
      oGDepth->disable();
      oGWidth->disable();
    } else {
      oGDepth->enable();
      oGWidth->enable();
    }
  }

  if (record)
    for (const auto& side : {record->oSideR, record->oSideL})
      if (side) side->cBevP = parts[0];
}

// Either locks all edge controls or opens them and derives the rules of the current type. When
// locking it returns early, so the values shown and recorded stay untouched.
void Form::HandleFrame(bool lFrame) {
  const config::Settings lens = config::lensSettings();
  const config::Edition edition = config::edition(lens);
  if (config::userSettings().text("OUTPUT", "FRAME") == "NO" || lFrame) {
    applyGroup(
        this, GroupAction::Disable,
        {"oEFTyp", "oBevP", "oBevM", "oGWidth", "oGDepth", "oFPinB", "oPinB", "oFCrv", "oFTilt", "lPinB"});
    // Polish is handled apart because some editions keep it available when the other edge controls
    // are locked.
    if (!polishStaysWithoutFrame(edition)) applyGroup(this, GroupAction::Disable, {"oPolish"});
    return;
  }
  // A read-only order stays read-only; the rules still follow the type.
  if (!oOrderDlg || oOrderDlg->windowType() != "VIEW")
    applyGroup(this, GroupAction::Enable,
               {"oEFTyp", "oBevP", "oFPinB", "oPinB", "oPolish", "oFCrv", "oFTilt", "lPinB"});
  // Runs after the general enabling so that it can lock again what the type forbids. oBevM and the
  // groove fields are not in the list above, because their state depends on the type and is
  // settled in this call. With false, existing drill holes are kept.
  HandleEFTyp(false);
}

}  // namespace orv::windows::shape

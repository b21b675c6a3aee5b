// Shapes that reach the page without a tracer: the generated box shape,
// and the take-over of a converted shape into the order's shape record.
#include <QPointer>
#include <memory>
#include <string>

#include "config/CipherKey.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "formats/vca/VCA_Header.h"
#include "order/ControlFlags.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormGen.h"
#include "windows/shape/FormMod.h"
#include "windows/shape/ShapeEditions.h"
#include "windows/shape/ShapeOrderHost.h"
#include "windows/shape/ShapeToolWindows.h"

namespace orv::windows::shape {
namespace {

// The message when tracer data the page made or took cannot be decoded.
constexpr long kShapeNotDecoded = 12990;

// element counts from 1, so 3 reads result[2]; it must not be 0. Each element is a pair with the
// right value first. A missing element, one that is not an array, or a pair too short for the side
// gives 0.
double pairValue(const platform::Array& result, size_t element, bool right) {
  if (result.size() < element || !result[element - 1].isArray()) return 0;
  const platform::Array& pair = *result[element - 1].array();
  const size_t at = right ? 0 : 1;
  return pair.size() > at ? pair[at].number() : 0;
}

// Copies the list and each point's own array, so that later changes to the converter's output or
// to the other side do not reach the record. Entries that are not arrays are taken as they are.
platform::ArrayPtr deepCopy(const platform::Array& points) {
  auto copy = std::make_shared<platform::Array>();
  for (const platform::Value& p : points)
    copy->push_back(p.isArray() ? platform::Value::newArray(*p.array()) : p);
  return copy;
}

// A missing member, one that is not text and a blank one all give an empty text, so callers need
// only one test for "not given".
std::string label(const platform::Value& object, std::string_view name) {
  const platform::EvalResult r = platform::getMember(object, name);
  return r.ok() && r.value.isText() ? platform::allTrim(r.value.text()) : std::string();
}

// An edge value as the fields show it: two decimals in five characters.
std::string edgeText(double value) { return platform::numberToText(value, 5, 2); }

}  // namespace

// The reference gives access to one maker for the whole program. While none is assigned,
// GenerateShape runs its own window through runFormGen.
BoxShapeWindowMaker& boxShapeWindowMaker() {
  static BoxShapeWindowMaker maker;
  return maker;
}

// The counterpart for ModifyShape, which falls back to runFormMod while no maker is assigned.
ShapeModificationWindowMaker& shapeModificationWindowMaker() {
  static ShapeModificationWindowMaker maker;
  return maker;
}

// Puts a conversion result into the record: elements 1 and 2 are the box, 3 goes to nCirc, 4 is
// the bridge width. Only data and the bridge field are set; redrawing and refilling are left to
// the caller.
bool Form::takeOverShape(const platform::Array& result, const platform::Array& right,
                         const platform::Array& left, bool bridge) {
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  // Everything is tested before the first write, so false means that the record is unchanged.
  // GenerateShape relies on this when it restores the tracer data.
  if (result.empty() || !record || !record->oSideR || !record->oSideL) return false;
  record->lForm = true;
  for (const bool r : {true, false}) {
    orv::shape::records::Form_Side& side = r ? *record->oSideR : *record->oSideL;
    side.aTrc = deepCopy(r ? right : left);
    // From the pairs {50, 51} and {30, 31} the right side gets the box 50/30 and the left 51/31.
    side.aBox = platform::Value::newArray(
                    {platform::Value(pairValue(result, 1, r)), platform::Value(pairValue(result, 2, r))})
                    .array();
    side.nCirc = pairValue(result, 3, r);
  }
  // Only the first value of the pair is used, and a width of 0 leaves the present one standing.
  // ModifyShape passes false, so changing the shape does not touch the bridge.
  if (const double width = pairValue(result, 4, true); bridge && width > 0) {
    record->nDbl = width;
    oDBL->setData(platform::numberToText(width, 5, 1));
  }
  return true;
}

// The common end of a successful take-over. It uses oOrderDlg without a test, so it may be called
// only when an order window exists.
void Form::shapeTaken() {
  if (config::lensSettings().logical("SHAPE", "SETOPTIMIZED", false)) {
    // With SETOPTIMIZED on, a "RETRACE" window marks both order sides through lCTO; the other
    // window types instead lose the optimized state, unless the edition keeps it.
    if (oOrderDlg->windowType() == "RETRACE") {
      if (const auto& order = oOrderDlg->orderTree())
        for (const auto& side : {order->oSideR, order->oSideL})
          if (side) side->lCTO = true;
    } else if (!keepsOptimizedOnShape(oEdition)) {
      oOrderDlg->setOptimized(false);
    }
  }
  FillObjects();
  ShowShape();
  if (oOrderDlg->shapeLensPage()) oOrderDlg->lensCentration(false);
  if (oOrderDlg->windowType() != "VIEW")
    if (auto* remove = ui::publicControl<ui::XG_DesignButton>("oB_Form04")) remove->enable();
}

// Lets the user enter box sizes, has them turned into a shape and sends that shape through the
// same converter as stored tracer data. The encoded form is kept in the record, so the shape can
// be decoded again later.
void Form::GenerateShape() {
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  if (!record) return;
  auto vca = formats::vca::VCA_Header::create();
  if (boxShapeWindowMaker()) {
    // The window's close (OK, Cancel or the close box) or its destruction
    // ends the wait.
    QPointer<QWidget> window = boxShapeWindowMaker()(*vca, this);
    // Without a window there is nothing to wait for, and the record has not been touched yet.
    if (!window) return;
    ui::runModalLoop(window);
  } else {
    runFormGen(vca, this);
  }

  if (platform::functions().exists("GENERATESHAPEDATA"))
    platform::functions().call("GENERATESHAPEDATA", {platform::Value(vca), platform::Value("BOX")});
  // Cancelled, or sizes the geometry refuses: nothing changes.
  if (!vca->lForm) return;

  // The old values are kept because the record is overwritten before it is known whether the new
  // data can be decoded; the failure branch puts all three back.
  const std::string previousHex = record->cTracerHex;
  const std::string previousType = record->cTracerTyp;
  const auto& order = oOrderDlg->orderTree();
  const std::string previousControl = order ? order->cControl : std::string();
  record->cTracerHex = config::bytesToHex(vca->GenerateVCA(nullptr, "SHAPE"));
  record->cTracerTyp = "GENVCA";
  if (!record->cTracerHex.empty()) {
    if (order) {
      // The flag text is fitted before one of its flags is set, and both happen before decoding,
      // which is why cControl is among the saved values.
      order->cControl = orv::order::fittedFlags(order->cControl, orv::order::kHeaderFlags);
      orv::order::setFlag(order->cControl, orv::order::kHeaderFlags, orv::order::kTracedFlag, '1');
    }
    platform::Array right, left;
    oTracerConvert->SetTracerString(platform::Value(record->cTracerHex), record->cTracerTyp);
    const platform::Array result = oTracerConvert->Convert("ARR", "0", 360, right, left);
    if (takeOverShape(result, right, left, true)) {
      // Holes of the previous shape do not belong to the new one. The sides need no test here,
      // because takeOverShape succeeds only when both exist.
      for (const auto& side : {record->oSideR, record->oSideL})
        side->aDrillhole = std::make_shared<platform::Array>();
      shapeTaken();
      HandleModButton();
      // The drill tab depends on lForm, which the take-over has just set, so the edge rules are
      // applied once more.
      HandleEFTyp(false);
    } else {
      // Data nothing can decode are no shape: the order keeps what it had.
      record->cTracerHex = previousHex;
      record->cTracerTyp = previousType;
      if (order) order->cControl = previousControl;
      ui::VQ_MSGBOX(config::text(kShapeNotDecoded));
    }
  }
  if (auto* eleven = ui::publicControl<ui::XG_DesignButton>("oB_Form11")) eleven->disable();
  oDBL->setFocus();
}

// Reads the edge data back from the stored tracer text and sets the page's controls from them,
// sending each value through CheckValue into the record. Labels that are missing leave their
// controls alone, except the pin bevel box, which is always set.
void Form::LoadFrameProperties() {
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  if (!record) return;
  auto vca = formats::vca::VCA_Header::create();
  std::string text;
  if (config::hexToBytes(record->cTracerHex, text)) vca->AnalyseVCA(text);
  const platform::Value header(vca);
  const platform::Value right = platform::getMember(header, "oSideR").value;
  const platform::Value left = platform::getMember(header, "oSideL").value;
  // The right side's label goes first; the left is asked only when the right has none. The
  // controls hold one value for both eyes.
  const auto either = [&](std::string_view name) {
    const std::string r = label(right, name);
    return r.empty() ? label(left, name) : r;
  };

  const std::string frame = label(header, "FTYP");
  const std::string edge = label(header, "ETYP");
  const bool groove = !label(right, "GWIDTH").empty() || !label(left, "GWIDTH").empty();
  const auto holds = [](const std::shared_ptr<orv::shape::records::Form_Side>& s) {
    return s && s->aDrillhole && !s->aDrillhole->empty();
  };
  // The key is built from the best evidence available. Frame and edge together are used as given;
  // frame "1", "2" or "4" alone becomes for example "1;1"; otherwise drill holes give "3;2", or
  // "3;33" with a groove, and a groove alone gives "3;3". Without any of these the current
  // selection stays.
  std::string key;
  if (!frame.empty() && !edge.empty())
    key = frame + ";" + edge;
  else if (!frame.empty() && platform::containsText("1#2#4", frame, platform::EmptyNeedle::NotContained))
    key = frame + ";1";
  else if (holds(record->oSideR) || holds(record->oSideL))
    key = groove ? "3;33" : "3;2";
  else if (groove)
    key = "3;3";
  if (!key.empty()) oEFTyp->setKey(platform::Value(key));

  // 3, 4
  const std::string bevel = either("BEVP");
  const double bevelValue = enteredNumber(either("BEVM"));
  const double frontPin = enteredNumber(either("FPINB"));
  const double backPin = enteredNumber(either("PINB"));
  const double depth = enteredNumber(either("GDEPTH"));
  const double width = enteredNumber(either("GWIDTH"));
  if (!bevel.empty()) {
    // A bevel code that the list does not know falls back to "7;0".
    std::string bevelKey = "7;0";
    for (const platform::Value& entry : *aBevel.array()) {
      if (!entry.isArray() || entry.array()->empty() || !(*entry.array())[0].isText()) continue;
      if ((*entry.array())[0].text().rfind(bevel + ";", 0) == 0) {
        bevelKey = (*entry.array())[0].text();
        break;
      }
    }
    oBevP->setKey(platform::Value(bevelKey));
  }
  // 5 to 10
  const auto put = [this](ui::XG_DesignSLE* field, double value) {
    // A missing label reads as 0, so this keeps the field's present content instead of overwriting
    // it with zero.
    if (value <= 0) return;
    field->setData(edgeText(value));
    CheckValue(field);
  };
  put(oFPinB, frontPin);
  put(oPinB, backPin);
  // Set directly, because the box must also be cleared when both values are absent. In SIMPLE mode
  // CheckValue then stores the configured widths, not the loaded ones.
  lPinB->setData(frontPin > 0 || backPin > 0);
  CheckValue(lPinB);
  // The grooves are entered before HandleEFTyp runs, whose standards fill only empty fields.
  put(oGDepth, depth);
  put(oGWidth, width);
  if (const std::string polish = label(header, "POLISH"); !polish.empty()) {
    oPolish->setData(polish == "1");
    CheckValue(oPolish);
  }
  // 11, 12: the bevel value after the rules, which may clear it.
  if (config::lensSettings().text("CONFIGURATION", "FRAME") == "YES") {
    HandleEFTyp(false);
    HandleBevP();
  }
  // Carried through CheckValue, so a value above zero also replaces the nBevM that the rules have
  // just written to both sides.
  put(oBevM, bevelValue);
}

// Opens the modification window and then decodes the record's tracer data anew, whether or not the
// window stored anything. Unlike after GenerateShape, the drill holes and the optimized state are
// left as they are.
void Form::ModifyShape() {
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  if (!record) return;
  // A shape drawn on the tableau is drawn again.
  if (record->cTracerTyp == "TBLNAT") {
    // GetShape takes over completely here; none of the steps below run for such a shape.
    GetShape(true);
    return;
  }
  if (shapeModificationWindowMaker()) {
    QPointer<QWidget> window = shapeModificationWindowMaker()(*oOrderDlg, this);
    if (!window) return;
    ui::runModalLoop(window);
  } else {
    runFormMod(oOrderDlg, this);
  }

  if (!record->cTracerHex.empty()) {
    platform::Array right, left;
    oTracerConvert->SetTracerString(platform::Value(record->cTracerHex), record->cTracerTyp);
    const platform::Array result = oTracerConvert->Convert("ARR", "0", 360, right, left);
    // The bridge argument is false, so the recorded width outlives the modification. On failure
    // the sides keep what they held and only the caption below is renewed.
    if (takeOverShape(result, right, left, false)) {
      FillObjects();
      ShowShape();
      if (oOrderDlg->shapeLensPage()) oOrderDlg->lensCentration(false);
      if (oOrderDlg->windowType() != "VIEW")
        if (auto* remove = ui::publicControl<ui::XG_DesignButton>("oB_Form04")) remove->enable();
      HandleEFTyp(false);
    }
    ui::setCaption(cTracer, config::text(67) + ": " + record->cTracerTyp);
  }
}

}  // namespace orv::windows::shape

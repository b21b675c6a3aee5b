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
#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/shape/BoxShapeWindow.h"
#include "windows/shape/Form.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {
namespace {

// The message when tracer data the page made or took cannot be decoded.
constexpr long kShapeNotDecoded = 12990;

double pairValue(const platform::Array& result, size_t element, bool right) {
  if (result.size() < element || !result[element - 1].isArray()) return 0;
  const platform::Array& pair = *result[element - 1].array();
  const size_t at = right ? 0 : 1;
  return pair.size() > at ? pair[at].number() : 0;
}

platform::ArrayPtr deepCopy(const platform::Array& points) {
  auto copy = std::make_shared<platform::Array>();
  for (const platform::Value& p : points)
    copy->push_back(p.isArray() ? platform::Value::newArray(*p.array()) : p);
  return copy;
}

}  // namespace

BoxShapeWindowMaker& boxShapeWindowMaker() {
  static BoxShapeWindowMaker maker;
  return maker;
}

bool Form::takeOverShape(const platform::Array& result, const platform::Array& right,
                         const platform::Array& left) {
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  if (result.empty() || !record || !record->oSideR || !record->oSideL) return false;
  record->lForm = true;
  for (const bool r : {true, false}) {
    orv::shape::records::Form_Side& side = r ? *record->oSideR : *record->oSideL;
    side.aTrc = deepCopy(r ? right : left);
    side.aBox = platform::Value::newArray(
                    {platform::Value(pairValue(result, 1, r)), platform::Value(pairValue(result, 2, r))})
                    .array();
    side.nCirc = pairValue(result, 3, r);
  }
  if (const double bridge = pairValue(result, 4, true); bridge > 0) {
    record->nDbl = bridge;
    oDBL->setData(platform::numberToText(bridge, 5, 1));
  }
  return true;
}

void Form::GenerateShape() {
  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  if (!record) return;
  auto vca = formats::vca::VCA_Header::create();
  if (!boxShapeWindowMaker()) {
    platform::runtimeLog("Shape page: no box-shape window is installed");
    return;
  }
  // The window's close (OK, Cancel or the close box) or its destruction
  // ends the wait.
  QPointer<QWidget> window = boxShapeWindowMaker()(*vca, this);
  if (!window) return;
  ui::runModalLoop(window);

  if (platform::functions().exists("GENERATESHAPEDATA"))
    platform::functions().call("GENERATESHAPEDATA", {platform::Value(vca), platform::Value("BOX")});
  // Cancelled, or sizes the geometry refuses: nothing changes.
  if (!vca->lForm) return;

  const std::string previousHex = record->cTracerHex;
  const std::string previousType = record->cTracerTyp;
  const auto& order = oOrderDlg->orderTree();
  const std::string previousControl = order ? order->cControl : std::string();
  record->cTracerHex = config::bytesToHex(vca->GenerateVCA(nullptr, "SHAPE"));
  record->cTracerTyp = "GENVCA";
  if (!record->cTracerHex.empty()) {
    if (order) {
      order->cControl = orv::order::fittedFlags(order->cControl, orv::order::kHeaderFlags);
      orv::order::setFlag(order->cControl, orv::order::kHeaderFlags, orv::order::kTracedFlag, '1');
    }
    platform::Array right, left;
    oTracerConvert->SetTracerString(platform::Value(record->cTracerHex), record->cTracerTyp);
    const platform::Array result = oTracerConvert->Convert("ARR", "0", 360, right, left);
    if (takeOverShape(result, right, left)) {
      for (const auto& side : {record->oSideR, record->oSideL})
        side->aDrillhole = std::make_shared<platform::Array>();
      if (config::lensSettings().logical("SHAPE", "SETOPTIMIZED", false)) {
        if (oOrderDlg->windowType() == "RETRACE") {
          if (order)
            for (const auto& side : {order->oSideR, order->oSideL})
              if (side) side->lCTO = true;
        } else if (cProgType != "WUB") {
          oOrderDlg->setOptimized(false);
        }
      }
      FillObjects();
      ShowShape();
      if (oOrderDlg->shapeLensPage()) oOrderDlg->lensCentration(false);
      if (oOrderDlg->windowType() != "VIEW")
        if (auto* remove = ui::publicControl<ui::XG_DesignButton>("oB_Form04")) remove->enable();
      HandleModButton();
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

}  // namespace orv::windows::shape

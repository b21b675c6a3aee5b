// The base-curve document of the order's lens type and the marking of the
// fictive side.
#include <filesystem>
#include <string>

#include "catalogue/LensProduct.h"
#include "platform/Paths.h"
#include "platform/ProgramLauncher.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "ui/MessageBoxes.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensOrderHost.h"

namespace orv::windows::order {

void Lens::showBaseCurveInfo() {
  const std::shared_ptr<catalogue::LensProduct> right = oOrderDlg ? oOrderDlg->lensProduct(true) : nullptr;
  // The right lens type counts only if its side is checked and its product has base curves. In all
  // other cases the left type is taken, without the same test.
  const bool rightSide = lRight->getData() && right && right->aBase && !right->aBase->empty();
  const platform::Value key = (rightSide ? LensTypeR : LensTypeL)->getKey();
  // A key "A1" leads to Documentation\A1.PDF under the current directory. A key that is not text
  // leaves just ".PDF".
  const std::string name = platform::allTrim(key.isText() ? key.text() : std::string()) + ".PDF";
  const std::string path = "Documentation\\" + name;
  // The key names one document of the folder: a key that would leave it
  // counts as a missing file.
  const std::filesystem::path file = platform::resolveIn(std::filesystem::current_path(), path);
  // The colon is refused separately because on Windows it can name a drive or a stream within a
  // file.
  if (!platform::isPlainFileName(name) || name.find(':') != std::string::npos ||
      !std::filesystem::is_regular_file(file)) {
    ui::VQ_MSGBOX("File not found: " + path);
    return;
  }
  // The user is told about a missing document, but a failed launch goes only to the log.
  const platform::LaunchResult r = platform::currentLauncher()->openDocument(platform::programPath(file));
  if (!r.ok()) platform::runtimeLog("Base-curve document " + path + ": " + r.error);
}

// Marks one side as fictive or takes the mark away. "R" resets the left side and paints the right;
// "R" with lUnmark only resets the right; "L" mirrors this. lBothSides resets both sides first and
// still paints the marked one unless lUnmark is set.
void Lens::setFictivColor(const std::string& cMarkSide, bool lUnmark, bool lBothSides) {
  struct Side {
    // Filled by position below, and the fields share a type, so two swapped entries would compile
    // and colour the wrong field.
    ui::XG_DesignSLE *sphere, *cylinder, *axis, *addition, *prism1, *base1, *prism2, *base2, *pd, *height;
    ui::XG_DesignComboBox *type, *tint, *coat;
  };
  const Side right{SphereR, CylinderR, AxisR,   AdditionR, Prism1R, Base1R, Prism2R,
                   Base2R,  PDR,       HeightR, LensTypeR, TintR,   CoatR};
  const Side left{SphereL, CylinderL, AxisL,   AdditionL, Prism1L, Base1L, Prism2L,
                  Base2L,  PDL,       HeightL, LensTypeL, TintL,   CoatL};
  // A reset leaves disabled fields as they are; a paint colours them too,
  // but for PD and height, which follow their own enabling.
  const auto reset = [](const Side& s) {
    // These seven fields are reset without asking whether they are enabled. The addition depends
    // on itself, tint and coat on the lens type, and the height on PD.
    for (ui::XG_DesignSLE* f : {s.sphere, s.cylinder, s.axis, s.prism1, s.base1, s.prism2, s.base2})
      f->setColorBG(0);
    if (s.addition->isEnabled()) s.addition->setColorBG(0);
    if (s.type->isEnabled())
      for (ui::XG_DesignComboBox* c : {s.type, s.tint, s.coat}) c->setColorBG(0);
    if (s.pd->isEnabled())
      for (ui::XG_DesignSLE* f : {s.pd, s.height}) f->setColorBG(0);
  };
  // Unlike the reset, this colours the addition and the three combo boxes even when they are
  // disabled.
  const auto paint = [this](const Side& s) {
    for (ui::XG_DesignSLE* f :
         {s.sphere, s.cylinder, s.addition, s.axis, s.prism1, s.base1, s.prism2, s.base2})
      f->setColorBG(nColFic);
    for (ui::XG_DesignComboBox* c : {s.type, s.tint, s.coat}) c->setColorBG(nColFic);
    if (s.pd->isEnabled())
      for (ui::XG_DesignSLE* f : {s.pd, s.height}) f->setColorBG(nColFic);
  };
  // The resets must come before the painting: with lBothSides they also cover the marked side and
  // would wipe its new colour.
  if (lBothSides || (cMarkSide == "L" && !lUnmark) || (lUnmark && cMarkSide == "R")) reset(right);
  if (lBothSides || (cMarkSide == "R" && !lUnmark) || (lUnmark && cMarkSide == "L")) reset(left);
  if (cMarkSide == "R" && !lUnmark) paint(right);
  if (cMarkSide == "L" && !lUnmark) paint(left);
}

}  // namespace orv::windows::order

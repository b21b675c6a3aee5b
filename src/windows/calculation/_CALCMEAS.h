/*
 * Declares the widget that carries the inspection page's controls, with one macro list as the
 * source for both the member declarations and the binding in the constructor. The constructor
 * builds the controls from the table, keeps the result and binds the members; create() then takes
 * up the kept result, so it relies on the constructor's work. The class holds no order data and
 * reacts to no input itself: code that uses the page fills and reads the public members.
 */
#pragma once
// Layout of the calculation window's inspection-values page: its 109
// controls, made from one control table (CalcMeasTable.cpp) and bound to the
// members below by name. The order's refraction on top, the inspection
// values of the order's lens and of the comparison lens below, each lens
// block with its material and lens-group panel.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignSLE.h"

// The members in creation order: type and name.
#define ORV_CALCMEAS_CONTROLS(X)         \
  X(QLabel, cRefraction)                 \
  X(QLabel, cSphere)                     \
  X(QLabel, cCylinder)                   \
  X(QLabel, cAxis)                       \
  X(QLabel, cAddition)                   \
  X(QLabel, cRight)                      \
  X(QLabel, cLeft)                       \
  X(QLabel, cPrismHead)                  \
  X(QLabel, cPrism)                      \
  X(QLabel, cBase)                       \
  X(QLabel, cCentering)                  \
  X(QLabel, cPD)                         \
  X(QLabel, cHeight)                     \
  X(QLabel, cLens1)                      \
  X(QLabel, cLens2)                      \
  X(QLabel, cSpacer5)                    \
  X(QLabel, cSpacer1)                    \
  X(QLabel, cSpacer2)                    \
  X(QLabel, cSpacer3)                    \
  X(ui::XG_DesignSLE, oSphR)             \
  X(ui::XG_DesignSLE, oCylR)             \
  X(ui::XG_DesignSLE, oAxisR)            \
  X(ui::XG_DesignSLE, oAddR)             \
  X(ui::XG_DesignSLE, oPrsR)             \
  X(ui::XG_DesignSLE, oBasR)             \
  X(ui::XG_DesignSLE, oPDR)              \
  X(ui::XG_DesignSLE, oHeightR)          \
  X(ui::XG_DesignSLE, oSphL)             \
  X(ui::XG_DesignSLE, oCylL)             \
  X(ui::XG_DesignSLE, oAxisL)            \
  X(ui::XG_DesignSLE, oAddL)             \
  X(ui::XG_DesignSLE, oPrsL)             \
  X(ui::XG_DesignSLE, oBasL)             \
  X(ui::XG_DesignSLE, oPDL)              \
  X(ui::XG_DesignSLE, oHeightL)          \
  X(ui::XG_DesignCheckBox, lLeft)        \
  X(ui::XG_DesignCheckBox, lRight)       \
  X(ui::XG_DesignLineFrame, cSelection1) \
  X(QLabel, cMaterial1)                  \
  X(ui::XG_DesignRadioBox, lPlastic1)    \
  X(ui::XG_DesignRadioBox, lGlass1)      \
  X(ui::XG_DesignRadioBox, lPolycarb1)   \
  X(QLabel, cGroup1)                     \
  X(ui::XG_DesignRadioBox, lSingle1)     \
  X(ui::XG_DesignRadioBox, lMulti1)      \
  X(ui::XG_DesignRadioBox, lProgressiv1) \
  X(ui::XG_DesignRadioBox, lOffice1)     \
  X(ui::XG_DesignLineFrame, cSelection2) \
  X(QLabel, cMaterial2)                  \
  X(ui::XG_DesignRadioBox, lPlastic2)    \
  X(ui::XG_DesignRadioBox, lGlass2)      \
  X(ui::XG_DesignRadioBox, lPolycarb2)   \
  X(QLabel, cGroup2)                     \
  X(ui::XG_DesignRadioBox, lSingle2)     \
  X(ui::XG_DesignRadioBox, lMulti2)      \
  X(ui::XG_DesignRadioBox, lProgressiv2) \
  X(ui::XG_DesignRadioBox, lOffice2)     \
  X(QLabel, cDbl)                        \
  X(ui::XG_DesignSLE, oDbl)              \
  X(QLabel, cRefraction1)                \
  X(QLabel, cSphere1)                    \
  X(QLabel, cCylinder1)                  \
  X(QLabel, cAxis1)                      \
  X(QLabel, cAddition1)                  \
  X(QLabel, cRight1)                     \
  X(QLabel, cLeft1)                      \
  X(QLabel, cPrismHead1)                 \
  X(QLabel, cPrism1)                     \
  X(QLabel, cBase1)                      \
  X(QLabel, cSpacer4)                    \
  X(ui::XG_DesignSLE, oSphR1)            \
  X(ui::XG_DesignSLE, oCylR1)            \
  X(ui::XG_DesignSLE, oAxisR1)           \
  X(ui::XG_DesignSLE, oAddR1)            \
  X(ui::XG_DesignSLE, oPrsR1)            \
  X(ui::XG_DesignSLE, oBasR1)            \
  X(ui::XG_DesignSLE, oSphL1)            \
  X(ui::XG_DesignSLE, oCylL1)            \
  X(ui::XG_DesignSLE, oAxisL1)           \
  X(ui::XG_DesignSLE, oAddL1)            \
  X(ui::XG_DesignSLE, oPrsL1)            \
  X(ui::XG_DesignSLE, oBasL1)            \
  X(ui::XG_DesignCheckBox, lLeft1)       \
  X(ui::XG_DesignCheckBox, lRight1)      \
  X(QLabel, cRefraction2)                \
  X(QLabel, cSphere2)                    \
  X(QLabel, cCylinder2)                  \
  X(QLabel, cAxis2)                      \
  X(QLabel, cAddition2)                  \
  X(QLabel, cRight2)                     \
  X(QLabel, cLeft2)                      \
  X(QLabel, cPrismHead2)                 \
  X(QLabel, cPrism2)                     \
  X(QLabel, cBase2)                      \
  X(QLabel, cSpacer51)                   \
  X(ui::XG_DesignSLE, oSphR2)            \
  X(ui::XG_DesignSLE, oCylR2)            \
  X(ui::XG_DesignSLE, oAxisR2)           \
  X(ui::XG_DesignSLE, oAddR2)            \
  X(ui::XG_DesignSLE, oPrsR2)            \
  X(ui::XG_DesignSLE, oBasR2)            \
  X(ui::XG_DesignSLE, oSphL2)            \
  X(ui::XG_DesignSLE, oCylL2)            \
  X(ui::XG_DesignSLE, oAxisL2)           \
  X(ui::XG_DesignSLE, oAddL2)            \
  X(ui::XG_DesignSLE, oPrsL2)            \
  X(ui::XG_DesignSLE, oBasL2)            \
  X(ui::XG_DesignCheckBox, lLeft2)       \
  X(ui::XG_DesignCheckBox, lRight2)

namespace orv::windows::calculation {

// A plain widget and not a CalculationPage, so the window's page calls such as LoadOrder or
// ShowResult reach it only through a class that adds that interface. The names follow three
// blocks: oSphR, oSphR1 and oSphR2 are the same quantity in each. Only the block without a number
// has centering fields (oPDR, oHeightR and their left partners) and oDbl, which gives it 8 fields
// per lens plus one, 17 in all; the other two have 6 per lens, 12 each. Together that is 17 + 12 +
// 12 = 41 entry fields.
class _CALCMEAS : public QWidget {
 public:
  // Without a parent a window on the desktop at {291, 158}, 897 x 698.
  explicit _CALCMEAS(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {291, 158},
                     ui::Size size = {897, 698});
  // Works on the layout kept by the constructor and returns the page itself, so it can be chained
  // onto construction. It does not bind the members again; they are already bound when it runs.
  _CALCMEAS& create();

  // Static, so the constructor can call it without relying on any member. Renaming a control means
  // changing its name in the table and in the macro list together, since the binding goes by name.
  static ui::LayoutTable controlTable();
  // Gives read access without a copy; the reference must not outlive the page.
  const ui::BuiltLayout& layout() const { return layout_; }

  // Declares one public member per list entry, in list order. The numbering has exceptions to
  // watch when looping over names: the spacer of the first repeated block is cSpacer4 and that of
  // the second cSpacer51, and the check boxes come left before right while the entry fields come
  // right before left.
  ORV_CALCMEAS_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  // Declared after the controls, so it is destroyed before those members. It is assigned in the
  // constructor body, once the page has its place and size.
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::calculation

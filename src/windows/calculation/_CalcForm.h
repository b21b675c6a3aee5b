/*
 * Ties the controls' declarations and their binding to a single macro list, which the class
 * expands for its members and the constructor expands once the controls are made. The list follows
 * creation order rather than meaning: oCTgeoR1 and oBaseR1 come after the fields ending in L1 and
 * L2. By default Qt also takes the focus order and the stacking of sibling widgets from the order
 * of creation, so regrouping controls in the table for looks can change how the page behaves.
 */
#pragma once
// Layout of the calculation window's thickness-over-shape page: its 92
// controls, made from one control table (CalcFormTable.cpp) and bound to the
// members below by name. No behaviour: CalcForm fills, colours and draws.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignSLE.h"

// The members in creation order: type and name.
#define ORV_CALCFORM_CONTROLS(X)        \
  X(ui::XG_DesignLineFrame, cShapeR)    \
  X(ui::XG_DesignLineFrame, cShapeL)    \
  X(QLabel, cCTR)                       \
  X(QLabel, cCTgeoR)                    \
  X(QLabel, cCToptR)                    \
  X(QLabel, cETR)                       \
  X(QLabel, cETMinR)                    \
  X(QLabel, cETMaxR)                    \
  X(QLabel, cETTopR)                    \
  X(QLabel, cETBottomR)                 \
  X(QLabel, cETNasalR)                  \
  X(QLabel, cETTempR)                   \
  X(QLabel, cGeometryR)                 \
  X(QLabel, cBaseR)                     \
  X(QLabel, cCTL)                       \
  X(QLabel, cCTgeoL)                    \
  X(QLabel, cCToptL)                    \
  X(QLabel, cETL)                       \
  X(QLabel, cETMinL)                    \
  X(QLabel, cETMaxL)                    \
  X(QLabel, cETTopL)                    \
  X(QLabel, cETBottomL)                 \
  X(QLabel, cETNasalL)                  \
  X(QLabel, cETTempL)                   \
  X(QLabel, cGeometryL)                 \
  X(QLabel, cBaseL)                     \
  X(QLabel, cSpacer1)                   \
  X(ui::XG_DesignSLE, oCTgeoR2)         \
  X(ui::XG_DesignSLE, oCToptR1)         \
  X(ui::XG_DesignSLE, oCToptR2)         \
  X(ui::XG_DesignSLE, oETMinR1)         \
  X(ui::XG_DesignSLE, oETMinR2)         \
  X(ui::XG_DesignSLE, oETMaxR1)         \
  X(ui::XG_DesignSLE, oETMaxR2)         \
  X(ui::XG_DesignSLE, oETTopR1)         \
  X(ui::XG_DesignSLE, oETTopR2)         \
  X(ui::XG_DesignSLE, oETBottomR1)      \
  X(ui::XG_DesignSLE, oETBottomR2)      \
  X(ui::XG_DesignSLE, oETNasalR1)       \
  X(ui::XG_DesignSLE, oETNasalR2)       \
  X(ui::XG_DesignSLE, oETTempR1)        \
  X(ui::XG_DesignSLE, oETTempR2)        \
  X(ui::XG_DesignSLE, oBaseR2)          \
  X(ui::XG_DesignSLE, oCTgeoL1)         \
  X(ui::XG_DesignSLE, oCTgeoL2)         \
  X(ui::XG_DesignSLE, oCToptL1)         \
  X(ui::XG_DesignSLE, oCToptL2)         \
  X(ui::XG_DesignSLE, oETMinL1)         \
  X(ui::XG_DesignSLE, oETMinL2)         \
  X(ui::XG_DesignSLE, oETMaxL1)         \
  X(ui::XG_DesignSLE, oETMaxL2)         \
  X(ui::XG_DesignSLE, oETTopL1)         \
  X(ui::XG_DesignSLE, oETTopL2)         \
  X(ui::XG_DesignSLE, oETBottomL1)      \
  X(ui::XG_DesignSLE, oETBottomL2)      \
  X(ui::XG_DesignSLE, oETNasalL1)       \
  X(ui::XG_DesignSLE, oETNasalL2)       \
  X(ui::XG_DesignSLE, oETTempL1)        \
  X(ui::XG_DesignSLE, oETTempL2)        \
  X(ui::XG_DesignSLE, oBaseL1)          \
  X(ui::XG_DesignSLE, oBaseL2)          \
  X(ui::XG_DesignSLE, oCTgeoR1)         \
  X(ui::XG_DesignSLE, oBaseR1)          \
  X(ui::XG_DesignLineFrame, cSelection) \
  X(QLabel, cPosition)                  \
  X(QLabel, cRadius)                    \
  X(QLabel, cAngle)                     \
  X(QLabel, cX)                         \
  X(QLabel, cY)                         \
  X(QLabel, cThickness)                 \
  X(QLabel, cThkOrg)                    \
  X(QLabel, cThkCmp)                    \
  X(ui::XG_DesignSLE, oRadius)          \
  X(ui::XG_DesignSLE, oAngle)           \
  X(ui::XG_DesignSLE, oX)               \
  X(ui::XG_DesignSLE, oY)               \
  X(ui::XG_DesignSLE, oThkOrg)          \
  X(ui::XG_DesignSLE, oThkCmp)          \
  X(ui::XG_DesignLineFrame, oLegend)    \
  X(QLabel, cLegend)                    \
  X(QLabel, oDraw1)                     \
  X(QLabel, oDraw2)                     \
  X(QLabel, cLegend1)                   \
  X(QLabel, cLegend2)                   \
  X(QLabel, cWeightR)                   \
  X(ui::XG_DesignSLE, oWeightR1)        \
  X(ui::XG_DesignSLE, oWeightR2)        \
  X(QLabel, cWeightL)                   \
  X(ui::XG_DesignSLE, oWeightL1)        \
  X(ui::XG_DesignSLE, oWeightL2)        \
  X(QLabel, cRight)                     \
  X(QLabel, cLeft)

namespace orv::windows::calculation {

// Like any QWidget with a parent, the page is deleted by that parent; without one its creator has
// to see to it. The owner argument is unused and gives no ownership. The defaults cover x 293 to
// 1196 and y 168 to 852.
class _CalcForm : public QWidget {
 public:
  // Without a parent a window on the desktop at {293, 168}, 903 x 684; hidden.
  explicit _CalcForm(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {293, 168},
                     ui::Size size = {903, 684});
  // Runs after construction, since it needs the layout_ made there, and returns the page for
  // chaining. It takes no part in the binding: the members are bound before it can be called.
  _CalcForm& create();

  // The control table, in the order the controls are made.
  static ui::LayoutTable controlTable();
  // The reference stays valid while the page lives and shows the same object that create() works
  // on.
  const ui::BuiltLayout& layout() const { return layout_; }

  // Each entry's second argument names a member, so a name may occur only once in the list. The
  // type must contain no comma outside parentheses, because the preprocessor would take what
  // follows as a further argument.
  ORV_CALCFORM_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  // Kept as a member because both build steps need it: the constructor stores the result of
  // building here and create() uses it in a later call.
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::calculation

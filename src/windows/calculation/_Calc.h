/*
 * Keeps the page's controls in one macro list, so that each control's type and member name is
 * written once and used twice: the class body expands the list with ORV_LAYOUT_MEMBER to declare
 * the members, and the constructor expands it with ORV_LAYOUT_BIND after the controls exist. An
 * object goes through construction first and create() second, and both work on the same layout_. A
 * control that is added, renamed or removed has to change here and in what controlTable() returns,
 * because the name is the link between the two.
 */
#pragma once
// Layout of the calculation window's lens comparison page: its 133 controls,
// made from one control table (CalcTable.cpp) and bound to the members below
// by name. The order's refraction on top, the comparison lens group below it
// and the ordered lens group in the middle, each with its material and
// lens-group panel and per side the type, diameter, thicknesses and a shape.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignUnderScoreButton.h"

// The members in creation order: type and name.
#define ORV_CALC_CONTROLS(X)                \
  X(QLabel, cRefraction)                    \
  X(QLabel, CSPHERE)                        \
  X(QLabel, CCYLINDER)                      \
  X(QLabel, CAXIS)                          \
  X(QLabel, CADDITION)                      \
  X(QLabel, CRIGHT)                         \
  X(QLabel, CLEFT)                          \
  X(QLabel, cPrismHead)                     \
  X(QLabel, CPRISM)                         \
  X(QLabel, CBASE)                          \
  X(QLabel, cCentering)                     \
  X(QLabel, CPD)                            \
  X(QLabel, CHEIGHT)                        \
  X(QLabel, CSPACER1)                       \
  X(QLabel, CSPACER2)                       \
  X(QLabel, CSPACER3)                       \
  X(ui::XG_DesignSLE, oSphR)                \
  X(ui::XG_DesignSLE, oCylR)                \
  X(ui::XG_DesignSLE, oAxisR)               \
  X(ui::XG_DesignSLE, oAddR)                \
  X(ui::XG_DesignSLE, oPrsR)                \
  X(ui::XG_DesignSLE, oBasR)                \
  X(ui::XG_DesignSLE, oPDR)                 \
  X(ui::XG_DesignSLE, oHeightR)             \
  X(ui::XG_DesignSLE, oSphL)                \
  X(ui::XG_DesignSLE, oCylL)                \
  X(ui::XG_DesignSLE, oAxisL)               \
  X(ui::XG_DesignSLE, oAddL)                \
  X(ui::XG_DesignSLE, oPrsL)                \
  X(ui::XG_DesignSLE, oBasL)                \
  X(ui::XG_DesignSLE, oPDL)                 \
  X(ui::XG_DesignSLE, oHeightL)             \
  X(ui::XG_DesignCheckBox, lLeft)           \
  X(ui::XG_DesignCheckBox, lRight)          \
  X(QLabel, CDBL)                           \
  X(ui::XG_DesignSLE, oDbl)                 \
  X(QLabel, CmpGrp)                         \
  X(QLabel, CSPACER5)                       \
  X(ui::XG_DesignLineFrame, cSelection2)    \
  X(QLabel, CMATERIAL2)                     \
  X(ui::XG_DesignRadioBox, lPlastic2)       \
  X(ui::XG_DesignRadioBox, lGlass2)         \
  X(ui::XG_DesignRadioBox, lPolycarb2)      \
  X(QLabel, CGROUP2)                        \
  X(ui::XG_DesignRadioBox, lSingle2)        \
  X(ui::XG_DesignRadioBox, lMulti2)         \
  X(ui::XG_DesignRadioBox, lProgressiv2)    \
  X(ui::XG_DesignRadioBox, lOffice2)        \
  X(QLabel, cLens2)                         \
  X(ui::XG_DesignUnderScoreButton, oRight2) \
  X(QLabel, CLENSTYPR2)                     \
  X(QLabel, CDIAMETERR2)                    \
  X(QLabel, cCTOR2)                         \
  X(QLabel, CCTR2)                          \
  X(QLabel, CETMINR2)                       \
  X(QLabel, CETMAXR2)                       \
  X(QLabel, CBASER2)                        \
  X(ui::XG_DesignUnderScoreButton, oLeft2)  \
  X(QLabel, CLENSTYPL2)                     \
  X(QLabel, CDIAMETERL2)                    \
  X(QLabel, cCTOL2)                         \
  X(QLabel, CCTL2)                          \
  X(QLabel, CETMINL2)                       \
  X(QLabel, CETMAXL2)                       \
  X(QLabel, CBASEL2)                        \
  X(QLabel, cSpacer6)                       \
  X(ui::XG_DesignCheckBox, lLens2)          \
  X(ui::XG_DesignComboBox, oLensTypR2)      \
  X(ui::XG_DesignComboBox, oDiameterR2)     \
  X(ui::XG_DesignSLE, oCTR2)                \
  X(ui::XG_DesignSLE, oETMinR2)             \
  X(ui::XG_DesignSLE, oETMaxR2)             \
  X(ui::XG_DesignSLE, oBaseR2)              \
  X(ui::XG_DesignSLE, oMsgR2)               \
  X(ui::XG_DesignComboBox, oLensTypL2)      \
  X(ui::XG_DesignComboBox, oDiameterL2)     \
  X(ui::XG_DesignCheckBox, lCTOL2)          \
  X(ui::XG_DesignSLE, oCTL2)                \
  X(ui::XG_DesignSLE, oETMinL2)             \
  X(ui::XG_DesignSLE, oETMaxL2)             \
  X(ui::XG_DesignSLE, oBaseL2)              \
  X(ui::XG_DesignSLE, oMsgL2)               \
  X(ui::XG_DesignCheckBox, lCTOR2)          \
  X(ui::XG_DesignLineFrame, cShape2R)       \
  X(ui::XG_DesignLineFrame, cShape2L)       \
  X(QLabel, ORGGRP)                         \
  X(QLabel, cLens1)                         \
  X(QLabel, cRight1)                        \
  X(QLabel, CLENSTYPR1)                     \
  X(QLabel, CDIAMETERR1)                    \
  X(QLabel, cCTOR1)                         \
  X(QLabel, CCTR1)                          \
  X(QLabel, CETMINR1)                       \
  X(QLabel, CETMAXR1)                       \
  X(QLabel, CBASER1)                        \
  X(QLabel, cSpacer4)                       \
  X(QLabel, cLeft1)                         \
  X(QLabel, CLENSTYPL1)                     \
  X(QLabel, CDIAMETERL1)                    \
  X(QLabel, cCTOL1)                         \
  X(QLabel, CCTL1)                          \
  X(QLabel, CETMINL1)                       \
  X(QLabel, CETMAXL1)                       \
  X(QLabel, CBASEL1)                        \
  X(ui::XG_DesignLineFrame, cShape1R)       \
  X(ui::XG_DesignLineFrame, cShape1L)       \
  X(ui::XG_DesignLineFrame, cSelection1)    \
  X(QLabel, CMATERIAL1)                     \
  X(ui::XG_DesignRadioBox, lPlastic1)       \
  X(ui::XG_DesignRadioBox, lGlass1)         \
  X(ui::XG_DesignRadioBox, lPolycarb1)      \
  X(QLabel, CGROUP1)                        \
  X(ui::XG_DesignRadioBox, lSingle1)        \
  X(ui::XG_DesignRadioBox, lMulti1)         \
  X(ui::XG_DesignRadioBox, lProgressiv1)    \
  X(ui::XG_DesignRadioBox, lOffice1)        \
  X(ui::XG_DesignSLE, oLensTypR1)           \
  X(ui::XG_DesignSLE, oDiameterR1)          \
  X(ui::XG_DesignCheckBox, lCTOR1)          \
  X(ui::XG_DesignSLE, oCTR1)                \
  X(ui::XG_DesignSLE, oETMinR1)             \
  X(ui::XG_DesignSLE, oETMaxR1)             \
  X(ui::XG_DesignSLE, oBaseR1)              \
  X(ui::XG_DesignSLE, oMsgR1)               \
  X(ui::XG_DesignSLE, oLensTypL1)           \
  X(ui::XG_DesignSLE, oDiameterL1)          \
  X(ui::XG_DesignCheckBox, lCTOL1)          \
  X(ui::XG_DesignSLE, oCTL1)                \
  X(ui::XG_DesignSLE, oETMinL1)             \
  X(ui::XG_DesignSLE, oETMaxL1)             \
  X(ui::XG_DesignSLE, oBaseL1)              \
  X(ui::XG_DesignSLE, oMsgL1)               \
  X(QLabel, Logo)

namespace orv::windows::calculation {

// The constructor ignores owner and leaves the page hidden whether or not it has a parent; only
// without one does it set the Qt::Window flag. The position and size are plain default arguments,
// so they hold for a child too unless the caller passes others. At the defaults the page covers x
// 291 to 1188 and y 68 to 766. There is no Q_OBJECT, so the class can't declare signals or slots
// of its own.
class _Calc : public QWidget {
 public:
  // Without a parent a window on the desktop at {291, 68}, 897 x 698.
  explicit _Calc(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {291, 68},
                 ui::Size size = {897, 698});
  // Second build step, run on the layout_ that the constructor has filled. It returns the page
  // itself, so the call can be chained to the construction. It isn't virtual: a derived class with
  // its own create() hides this one and has to call it by its qualified name.
  _Calc& create();

  // Static, because the table belongs to the class and not to one page: the constructor reads it
  // to make the controls, and other code can read it without building a window.
  static ui::LayoutTable controlTable();
  // Hands out a reference to the page's own layout_, not a copy, so it must not be used after the
  // page is destroyed. The const keeps callers from replacing the layout that create() works on.
  const ui::BuiltLayout& layout() const { return layout_; }

  // One member for each list entry, in list order, all public so that code outside can reach the
  // controls. They are bound at the end of the constructor, so nothing may use them earlier, such
  // as a member initializer. A comment written with two slashes inside the list would swallow the
  // entries after it, because the backslashes join the lines before comments are removed.
  ORV_CALC_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  // Assigned in the constructor body, not in an initializer, so its place after the control
  // members doesn't matter to the binding.
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::calculation

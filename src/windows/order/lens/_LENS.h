/*
 * One macro list is expanded twice: in the class it declares a typed pointer for each entry, and
 * in the constructor it looks that entry up in the built layout and records the pair in members().
 * The list and the control table therefore have to agree on names, as a table row without an entry
 * here gets no member. Building and binding are over when the constructor returns, while fonts and
 * the layout's last step wait for create(). Code that only needs the pointers can run between the
 * two; code that needs the finished page runs after create().
 */
#pragma once
// Layout of the lens page, the first page of the order window: its 224
// controls at fixed places with fixed settings, made from one control table
// (LensControlTable.cpp) and bound to the members below by name. No
// behaviour: the lens page logic derives from it, the order window reads
// some of the controls directly.
#include <QLabel>
#include <QWidget>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/Geometry.h"
#include "ui/LayoutTable.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignSearchSLE.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/controls/XG_DesignUnderScoreButton.h"

// The members in creation order: type and name. Names are as the page logic
// spells them; code finds them by any letter case through ui::findControl.
#define ORV_LENS_CONTROLS(X)                \
  X(QLabel, CR)                             \
  X(QLabel, CL)                             \
  X(QLabel, CSPHAERE)                       \
  X(QLabel, cZylinder)                      \
  X(QLabel, cAchse)                         \
  X(QLabel, cAddtition)                     \
  X(ui::XG_DesignSLE, AdditionR)            \
  X(ui::XG_DesignSLE, CylinderL)            \
  X(ui::XG_DesignSLE, AxisL)                \
  X(ui::XG_DesignSLE, AdditionL)            \
  X(ui::XG_DesignSLE, CylinderR)            \
  X(ui::XG_DesignSLE, AxisR)                \
  X(QLabel, cGlastyp)                       \
  X(QLabel, cDurchmesser)                   \
  X(QLabel, cFarbe)                         \
  X(QLabel, cEntspiegelung)                 \
  X(ui::XG_DesignComboBox, CoatR)           \
  X(ui::XG_DesignComboBox, CoatL)           \
  X(ui::XG_DesignComboBox, TintL)           \
  X(ui::XG_DesignComboBox, LensTypeL)       \
  X(QLabel, cReferenz)                      \
  X(QLabel, cBemerkung)                     \
  X(ui::XG_DesignSLE, Remark)               \
  X(QLabel, cForm)                          \
  X(QLabel, cRefraktion)                    \
  X(QLabel, cProdukt)                       \
  X(QLabel, cBasiskurve1)                   \
  X(QLabel, cRanddicke1)                    \
  X(QLabel, cMittendicke1)                  \
  X(ui::XG_DesignCheckBox, lCTOR)           \
  X(QLabel, cCTOR)                          \
  X(ui::XG_DesignCheckBox, lBalanceL)       \
  X(QLabel, cAusgleich2)                    \
  X(QLabel, Strich4)                        \
  X(QLabel, cEllipse1)                      \
  X(QLabel, cEllipse2)                      \
  X(ui::XG_DesignCheckBox, lEllipticL)      \
  X(QLabel, cCTOL)                          \
  X(ui::XG_DesignCheckBox, lCTOL)           \
  X(ui::XG_DesignCheckBox, lBalanceR)       \
  X(QLabel, cAusgleich1)                    \
  X(ui::XG_DesignComboBox, LensTypeR)       \
  X(ui::XG_DesignSLE, SphereR)              \
  X(ui::XG_DesignSLE, SphereL)              \
  X(QLabel, cPD)                            \
  X(QLabel, cHoehe)                         \
  X(ui::XG_DesignSLE, HeightR)              \
  X(ui::XG_DesignSLE, HeightL)              \
  X(QLabel, cKunde)                         \
  X(ui::XG_DesignSLE, CustNumb)             \
  X(QLabel, cZentrierung)                   \
  X(QLabel, cUVClean)                       \
  X(QLabel, cUV1)                           \
  X(ui::XG_DesignCheckBox, lUVR)            \
  X(QLabel, cClean1)                        \
  X(ui::XG_DesignCheckBox, lCleanR)         \
  X(QLabel, cUV2)                           \
  X(ui::XG_DesignCheckBox, lUVL)            \
  X(QLabel, cClean2)                        \
  X(ui::XG_DesignCheckBox, lCleanL)         \
  X(QLabel, cGeometrie)                     \
  X(ui::XG_DesignCheckBox, lEllipticR)      \
  X(QLabel, cRanddicke2)                    \
  X(QLabel, cMittendicke2)                  \
  X(QLabel, cBasiskurve2)                   \
  X(ui::XG_DesignUnderScoreButton, cRechts) \
  X(ui::XG_DesignUnderScoreButton, cLinks)  \
  X(QLabel, Strich6)                        \
  X(QLabel, Strich7)                        \
  X(QLabel, Strich8)                        \
  X(QLabel, Strich9)                        \
  X(QLabel, Strich10)                       \
  X(QLabel, Strich11)                       \
  X(QLabel, OrderInfo)                      \
  X(ui::XG_DesignCheckBox, lHardR)          \
  X(QLabel, cHart1)                         \
  X(ui::XG_DesignCheckBox, lHardL)          \
  X(QLabel, cHart2)                         \
  X(ui::XG_DesignCheckBox, lRight)          \
  X(ui::XG_DesignCheckBox, lLeft)           \
  X(ui::XG_DesignSLE, BaseCurL)             \
  X(ui::XG_DesignSLE, BaseCurR)             \
  X(ui::XG_DesignComboBox, TintR)           \
  X(QLabel, Strich3)                        \
  X(QLabel, Strich2)                        \
  X(QLabel, Strich1)                        \
  X(QLabel, DiamGrR)                        \
  X(ui::XG_DesignRadioButton, RBDMListR)    \
  X(QLabel, cListe1)                        \
  X(ui::XG_DesignRadioButton, RBDMDevR)     \
  X(QLabel, cAbweichend1)                   \
  X(ui::XG_DesignComboBox, DiamR)           \
  X(ui::XG_DesignSLE, DM1R)                 \
  X(QLabel, cStrichR)                       \
  X(ui::XG_DesignSLE, DM2R)                 \
  X(ui::XG_DesignSLE, DMGR)                 \
  X(QLabel, DiamGrL)                        \
  X(ui::XG_DesignRadioButton, RBDMListL)    \
  X(QLabel, cListe2)                        \
  X(ui::XG_DesignRadioButton, RBDMDevL)     \
  X(QLabel, cAbweichend2)                   \
  X(ui::XG_DesignSLE, DM1L)                 \
  X(QLabel, cStrichL)                       \
  X(ui::XG_DesignSLE, DM2L)                 \
  X(ui::XG_DesignComboBox, DiamL)           \
  X(ui::XG_DesignSLE, DMGL)                 \
  X(ui::XG_DesignCheckBox, lStockR)         \
  X(QLabel, cLager1)                        \
  X(ui::XG_DesignCheckBox, lStockL)         \
  X(QLabel, cLager2)                        \
  X(ui::XG_DesignCheckBox, lStockRXR)       \
  X(QLabel, cLagerRX1)                      \
  X(ui::XG_DesignCheckBox, lStockRXL)       \
  X(QLabel, cLagerRX2)                      \
  X(ui::XG_DesignSLE, PDR)                  \
  X(ui::XG_DesignSLE, PDL)                  \
  X(ui::XG_DesignSLE, EdgeThR)              \
  X(ui::XG_DesignSLE, MidThR)               \
  X(ui::XG_DesignSLE, EdgeThL)              \
  X(ui::XG_DesignSLE, MidThL)               \
  X(ui::XG_DesignSLE, Reference)            \
  X(QLabel, cErfasst)                       \
  X(QLabel, cUebertragen)                   \
  X(QLabel, EntryDate)                      \
  X(QLabel, SendDate)                       \
  X(ui::XG_DesignSearchSLE, CustName)       \
  X(QLabel, cStatus)                        \
  X(QLabel, cNummer)                        \
  X(QLabel, cName)                          \
  X(QLabel, cNummerStatus)                  \
  X(QLabel, NumbStat)                       \
  X(QLabel, StCustNumb)                     \
  X(QLabel, StCustName)                     \
  X(QLabel, Strich99)                       \
  X(ui::XG_DesignComboBox, CBBaseCurveR)    \
  X(ui::XG_DesignComboBox, CBBaseCurveL)    \
  X(ui::XG_DesignCheckBox, lOtherR)         \
  X(QLabel, cAndere1)                       \
  X(ui::XG_DesignCheckBox, lOtherL)         \
  X(QLabel, cAndere2)                       \
  X(QLabel, DUMMY)                          \
  X(QLabel, SelectionFrame)                 \
  X(QLabel, cAddOn1R)                       \
  X(ui::XG_DesignCheckBox, lAddOn1R)        \
  X(QLabel, cSonder)                        \
  X(ui::XG_DesignCheckBox, lAddOn2R)        \
  X(QLabel, cAddOn2R)                       \
  X(ui::XG_DesignCheckBox, lAddOn3R)        \
  X(QLabel, cAddOn3R)                       \
  X(ui::XG_DesignCheckBox, lAddOn1L)        \
  X(ui::XG_DesignCheckBox, lAddOn2L)        \
  X(ui::XG_DesignCheckBox, lAddOn3L)        \
  X(QLabel, cAddOn1L)                       \
  X(QLabel, cAddOn2L)                       \
  X(QLabel, cAddOn3L)                       \
  X(ui::XG_DesignCheckBox, lRXR)            \
  X(ui::XG_DesignCheckBox, lRXL)            \
  X(QLabel, cRX1)                           \
  X(QLabel, cRX2)                           \
  X(ui::XG_DesignTextButton, PBCustList)    \
  X(ui::XG_DesignSearchSLE, CustNumbS)      \
  X(ui::XG_DesignCheckBox, lAchtel)         \
  X(QLabel, cSphaereZyl)                    \
  X(QLabel, cBemerkungInt)                  \
  X(ui::XG_DesignSLE, RemarkInt)            \
  X(ui::XG_DesignSLE, DecXR)                \
  X(ui::XG_DesignSLE, DecXL)                \
  X(ui::XG_DesignSLE, DecYR)                \
  X(ui::XG_DesignSLE, DecYL)                \
  X(QLabel, cReduktionsprisma)              \
  X(ui::XG_DesignCheckBox, lReductionprism) \
  X(ui::XG_DesignSLE, OrdNumb)              \
  X(QLabel, cAuftragsnummer)                \
  X(QLabel, cLieferDatum)                   \
  X(ui::XG_DesignSLE, ReqDelv)              \
  X(ui::XG_DesignSLE, Reference1)           \
  X(ui::XG_DesignCheckBox, lStoreAsDraft)   \
  X(QLabel, cAlsEntwurf)                    \
  X(ui::XG_DesignSLE, AbsoTopL)             \
  X(ui::XG_DesignSLE, AbsoBotL)             \
  X(ui::XG_DesignSLE, AbsoTopR)             \
  X(ui::XG_DesignSLE, AbsoBotR)             \
  X(QLabel, cSecond)                        \
  X(ui::XG_DesignCheckBox, lSecond)         \
  X(QLabel, cFirst)                         \
  X(ui::XG_DesignSLE, RefFirst)             \
  X(QLabel, PRVGRP)                         \
  X(QLabel, cPrismen)                       \
  X(QLabel, CPRISMA)                        \
  X(QLabel, CBASIS)                         \
  X(QLabel, CPRISMA2)                       \
  X(QLabel, CBASIS2)                        \
  X(ui::XG_DesignSLE, Prism1R)              \
  X(ui::XG_DesignSLE, Base1R)               \
  X(ui::XG_DesignSLE, Prism2R)              \
  X(ui::XG_DesignSLE, Base2R)               \
  X(ui::XG_DesignSLE, Prism1L)              \
  X(ui::XG_DesignSLE, Base1L)               \
  X(ui::XG_DesignSLE, Prism2L)              \
  X(ui::XG_DesignSLE, Base2L)               \
  X(ui::XG_DesignComboBox, CBBase1R)        \
  X(ui::XG_DesignComboBox, CBBase2R)        \
  X(ui::XG_DesignComboBox, CBBase1L)        \
  X(ui::XG_DesignComboBox, CBBase2L)        \
  X(ui::XG_DesignCheckBox, chPMZ)           \
  X(QLabel, cPMZ)                           \
  X(QLabel, PriceGrp)                       \
  X(QLabel, CPRGLAS)                        \
  X(QLabel, PriceLens)                      \
  X(QLabel, CPRZUSCH)                       \
  X(QLabel, PriceOpt)                       \
  X(QLabel, CPRFASS)                        \
  X(QLabel, PriceFrame)                     \
  X(QLabel, CGESAMTPREIS)                   \
  X(QLabel, PriceTot)                       \
  X(QLabel, CALSENTWURF1)                   \
  X(ui::XG_DesignCheckBox, LSTOREASDRAFT1)  \
  X(QLabel, cPrintLocal)                    \
  X(ui::XG_DesignCheckBox, lPrintLocal)     \
  X(ui::XG_DesignCheckBox, lDoFBlk)         \
  X(QLabel, cDoFBlk)                        \
  X(ui::XG_DesignCheckBox, CHBPriority)     \
  X(QLabel, cPriority)                      \
  X(QLabel, Logo)

namespace orv::windows::order {

// Use takes two calls, the constructor and then create(). create() is not virtual: a derived page
// with a create() of its own has to call this one, and a call through a _LENS reference runs only
// this one. Qt deletes a page that has a parent together with that parent; a page made without one
// has to be deleted by whoever made it. The control pointers are public and plain, so deleting a
// control early leaves both its member and its entry in members() dangling unless both are
// updated.
class _LENS : public QWidget {
  Q_OBJECT
 public:
  // Horizontal place first, then vertical. It is a compile-time constant so that it can serve as
  // the constructor's default argument. A caller that passes only a parent gets this position too,
  // so an embedded page normally needs a position of its own. The constructor applies it through
  // ui::place after the window flags are set.
  static constexpr ui::Pos kDefaultPos{386, 337};
  // Width first, then height. controlTable() takes no arguments and so is not told the size: a
  // caller that passes another size still gets the same table rows. Change this together with the
  // rows if the page needs more room.
  static constexpr ui::Size kDefaultSize{919, 719};

  // init: without a parent a window of its own on the desktop (shown in the
  // task list); the font "8.Arial"; the page background colour read once;
  // the controls made in creation order, each with its settings before the
  // next. Hidden until create, and after it unless visible is asked for.
  // An embedded page has no owner of its own: its parent holds it.
  explicit _LENS(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = kDefaultPos,
                 ui::Size size = kDefaultSize, bool visible = false);

  // The runtime's create: the program-wide 8-point font on the drawing area
  // when an interface code page is configured (nPubCodePage > 0), then the
  // controls in creation order (separator lines turn blue). Shows the page
  // only when init was asked to.
  _LENS& create();

  // The control table, in creation order.
  static ui::LayoutTable controlTable();
  // The members in declaration order with their controls.
  const std::vector<std::pair<std::string_view, QWidget*>>& members() const { return members_; }
  // A control that took a member's place after create.
  void replaceMember(std::string_view name, QWidget* control);

// X(QLabel, CR) becomes QLabel* CR = nullptr; here, and the constructor's own macro turns the same
// entry into a lookup of the text "CR". A name must therefore be a valid identifier, occur once in
// the list and match its table row. The semicolon belongs to the macro because the list puts
// nothing between its entries. The null start value matters after construction too: a control that
// is not found is logged and the constructor carries on, so that member stays null and using it
// unchecked would crash.
#define ORV_LENS_MEMBER(Type, name) Type* name = nullptr;
  // To add a control, add one entry to the list and one row to the table; the declaration and the
  // binding then follow by themselves. The order of the entries sets the order of these members
  // and of members(), but the controls are created from the table, so moving an entry alone does
  // not change the creation order. The type in an entry has to derive from QWidget, since the
  // constructor stores each pointer as a QWidget* as well.
  ORV_LENS_CONTROLS(ORV_LENS_MEMBER)
#undef ORV_LENS_MEMBER

 private:
  // The result of building the table. The constructor assigns it before the binding, because every
  // lookup by name reads from it, and create() later calls create() on this same object to finish
  // the controls. It is private, so a derived page reaches the controls through the typed members
  // or members() and cannot repeat the lookup itself.
  ui::BuiltLayout layout_;
  // Each name is a view of a string literal made by the macro, which lives as long as the program;
  // a view of a temporary string put here would dangle. The control may be null if its lookup
  // failed, so code that walks the list has to check. replaceMember changes only the pair: after
  // replacing "TintR" the list gives the new control while the member TintR still points to the
  // old one until the caller assigns it. members() returns a reference, so its holders see such a
  // change at once.
  std::vector<std::pair<std::string_view, QWidget*>> members_;
  // Keeps the constructor's request until create(), because the constructor itself hides the page
  // while it is being built. It is read once per create() and does not follow later show or hide
  // calls. False means only that create() does not show the page: a page already made visible by
  // other code is not hidden again.
  bool visible_ = false;
};

}  // namespace orv::windows::order

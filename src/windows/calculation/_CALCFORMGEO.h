/*
 * Declares a widget whose controls come from one macro list, expanded here to declare the members
 * and again in the constructor to bind them, so the two cannot drift apart. Construction builds
 * the controls and keeps the built layout; create() then works on that kept layout. The panel
 * itself reads no order and calculates nothing, so its values have to be set from outside through
 * the public members.
 */
#pragma once
// Layout of the thickness-over-shape page's geometry panel: its 69
// controls, made from one control table (CalcFormGeoTable.cpp) and bound to
// the members below by name. The right lens's half on the left, the left
// lens's half the same moved 362 pixels.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignSLE.h"

// The members in creation order: type and name.
#define ORV_CALCFORMGEO_CONTROLS(X) \
  X(QLabel, cRight)                 \
  X(QLabel, cDiaR)                  \
  X(QLabel, cDiaBCR)                \
  X(ui::XG_DesignSLE, oDiaBCR1)     \
  X(QLabel, cDiaOCR)                \
  X(ui::XG_DesignSLE, oDiaOCR1)     \
  X(QLabel, cDezR)                  \
  X(QLabel, cDezXR)                 \
  X(ui::XG_DesignSLE, oDezXR1)      \
  X(QLabel, cDezYR)                 \
  X(ui::XG_DesignSLE, oDezYR1)      \
  X(QLabel, cSpacer1)               \
  X(QLabel, cLeft)                  \
  X(QLabel, cDiaL)                  \
  X(QLabel, cDiaBCL)                \
  X(ui::XG_DesignSLE, oDiaBCL1)     \
  X(QLabel, cDiaOCL)                \
  X(ui::XG_DesignSLE, oDiaOCL1)     \
  X(QLabel, cDezL)                  \
  X(QLabel, cDezXL)                 \
  X(QLabel, cDezYL)                 \
  X(ui::XG_DesignSLE, oDezYL1)      \
  X(QLabel, cInspR)                 \
  X(QLabel, cSphR)                  \
  X(ui::XG_DesignSLE, oSphR1)       \
  X(QLabel, cCylR)                  \
  X(ui::XG_DesignSLE, oCylR1)       \
  X(QLabel, cAxeR)                  \
  X(ui::XG_DesignSLE, oAxeR1)       \
  X(QLabel, cPrvmR)                 \
  X(ui::XG_DesignSLE, oPrvmR1)      \
  X(QLabel, cPrvaR)                 \
  X(ui::XG_DesignSLE, oPrvaR1)      \
  X(ui::XG_DesignSLE, oDezXL1)      \
  X(QLabel, cInspL)                 \
  X(QLabel, cSphL)                  \
  X(ui::XG_DesignSLE, oSphL1)       \
  X(QLabel, cCylL)                  \
  X(ui::XG_DesignSLE, oCylL1)       \
  X(QLabel, cAxeL)                  \
  X(ui::XG_DesignSLE, oAxeL1)       \
  X(QLabel, cPrvmL)                 \
  X(ui::XG_DesignSLE, oPrvmL1)      \
  X(QLabel, cPrvaL)                 \
  X(ui::XG_DesignSLE, oPrvaL1)      \
  X(ui::XG_DesignSLE, oDiaBCR2)     \
  X(ui::XG_DesignSLE, oDiaOCR2)     \
  X(ui::XG_DesignSLE, oDezXR2)      \
  X(ui::XG_DesignSLE, oDezYR2)      \
  X(ui::XG_DesignSLE, oSphR2)       \
  X(ui::XG_DesignSLE, oCylR2)       \
  X(ui::XG_DesignSLE, oPrvmR2)      \
  X(ui::XG_DesignSLE, oAxeR2)       \
  X(ui::XG_DesignSLE, oPrvaR2)      \
  X(ui::XG_DesignSLE, oDiaBCL2)     \
  X(ui::XG_DesignSLE, oDezXL2)      \
  X(ui::XG_DesignSLE, oSphL2)       \
  X(ui::XG_DesignSLE, oCylL2)       \
  X(ui::XG_DesignSLE, oPrvmL2)      \
  X(ui::XG_DesignSLE, oPrvaL2)      \
  X(ui::XG_DesignSLE, oAxeL2)       \
  X(ui::XG_DesignSLE, oDezYL2)      \
  X(ui::XG_DesignSLE, oDiaOCL2)     \
  X(QLabel, cCribR)                 \
  X(ui::XG_DesignSLE, oCribR1)      \
  X(QLabel, cCribL)                 \
  X(ui::XG_DesignSLE, oCribL1)      \
  X(ui::XG_DesignSLE, oCribR2)      \
  X(ui::XG_DesignSLE, oCribL2)

namespace orv::windows::calculation {

// Ten quantities per lens, each with one field ending in 1 and one ending in 2: 10 x 2 lenses x 2
// = 40 entry fields, beside 29 labels. The list is not grouped strictly by lens: oDezXL1 stands
// after the right lens's oPrvaR1, so look a control up by name and not by its position.
class _CALCFORMGEO : public QWidget {
 public:
  // Without a parent a window on the desktop at {326, 257}, 763 x 328.
  explicit _CALCFORMGEO(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {326, 257},
                        ui::Size size = {763, 328});
  // Returns the panel itself, so the call can be chained onto construction.
  _CALCFORMGEO& create();

  // Static, so it depends on no member while the constructor is still running. A name added to the
  // macro list needs a control of that name in this table to be bound to.
  static ui::LayoutTable controlTable();
  // Refers to the panel's own layout and is valid only while the panel lives.
  const ui::BuiltLayout& layout() const { return layout_; }

  ORV_CALCFORMGEO_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  // Filled in the constructor body and read again by create().
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::calculation

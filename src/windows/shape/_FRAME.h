#pragma once
// Layout of the frame catalogue page "FRAME" of the order window: the
// property column, the filter bar, the container of the frame list, the
// detail area and the corner picture, 54 controls made from one control
// table (FrameControlTable.cpp) and bound to the members below by name. The
// page logic derives from it and fills, moves and hides the controls.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTextButton.h"

// The members in creation order: type and name.
#define ORV_FRAME_CONTROLS(X)            \
  X(ui::XG_DesignComboBox, CBMaterial)   \
  X(QLabel, cHersteller)                 \
  X(ui::XG_DesignComboBox, CBSupplier)   \
  X(ui::XG_DesignSLE, ModelNumber)       \
  X(QLabel, cMaterial)                   \
  X(QLabel, CMODELL)                     \
  X(QLabel, Browser)                     \
  X(QLabel, cFarbe)                      \
  X(ui::XG_DesignComboBox, CBColor)      \
  X(ui::XG_DesignLineFrame, Form)        \
  X(QLabel, Model)                       \
  X(QLabel, Material)                    \
  X(QLabel, Colour)                      \
  X(QLabel, cModell2)                    \
  X(QLabel, cMaterial2)                  \
  X(QLabel, cFarbe1)                     \
  X(QLabel, cFassung)                    \
  X(QLabel, InfoText)                    \
  X(QLabel, Count)                       \
  X(QLabel, cCategorie)                  \
  X(ui::XG_DesignComboBox, CBCategorie)  \
  X(ui::XG_DesignTextButton, PBFirst)    \
  X(ui::XG_DesignTextButton, PBPrev)     \
  X(ui::XG_DesignTextButton, PBNext)     \
  X(ui::XG_DesignTextButton, PBLast)     \
  X(ui::XG_DesignTextButton, PBAll)      \
  X(ui::XG_DesignTextButton, PBSearch)   \
  X(ui::XG_DesignTextButton, PBClear)    \
  X(QLabel, cForm)                       \
  X(QLabel, FormText)                    \
  X(QLabel, SelectionFrame)              \
  X(QLabel, Selection)                   \
  X(ui::XG_DesignRadioBox, lRefraction)  \
  X(ui::XG_DesignRadioBox, lSport)       \
  X(ui::XG_DesignRadioBox, lSun)         \
  X(ui::XG_DesignRadioBox, lMale)        \
  X(ui::XG_DesignRadioBox, lFemale)      \
  X(ui::XG_DesignRadioBox, lChild)       \
  X(ui::XG_DesignRadioBox, lMetal)       \
  X(ui::XG_DesignRadioBox, lTitan)       \
  X(QLabel, LDUMMY)                      \
  X(ui::XG_DesignRadioBox, lOptyl)       \
  X(ui::XG_DesignRadioBox, lRimless)     \
  X(ui::XG_DesignRadioBox, lDrilled)     \
  X(ui::XG_DesignRadioBox, lGrooved)     \
  X(ui::XG_DesignRadioBox, lDrillGroove) \
  X(ui::XG_DesignRadioBox, lCell)        \
  X(ui::XG_DesignRadioBox, lReader)      \
  X(ui::XG_DesignRadioBox, lOffice)      \
  X(QLabel, cFormenAuswahl)              \
  X(ui::XG_DesignLineFrame, FormBrow)    \
  X(QLabel, cCollection)                 \
  X(QLabel, CollectionText)              \
  X(QLabel, Logo)

namespace orv::windows::shape {

class _FRAME : public QWidget {
  Q_OBJECT
 public:
  // Without a parent a window on the desktop; hidden until shown.
  explicit _FRAME(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {584, 80},
                  ui::Size size = {1034, 691}, bool visible = false);
  _FRAME& create();

  static ui::LayoutTable controlTable();
  const ui::BuiltLayout& layout() const { return layout_; }

  ORV_FRAME_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
  bool visible_ = false;
};

}  // namespace orv::windows::shape

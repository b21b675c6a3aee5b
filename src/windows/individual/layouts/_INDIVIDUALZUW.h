/*
 * Declares a page whose controls are written down once, in a macro list that is expanded twice:
 * with ORV_LAYOUT_MEMBER inside the class to declare the members, and with ORV_LAYOUT_BIND in the
 * constructor body to connect them. The constructor first passes the result of controlTable() to
 * IndividualPage and binds afterwards, so the members are ready once construction has finished.
 * The table holds what the list does not: position, size, caption, number template and row key. A
 * new control therefore needs an entry in both places under one name. The macro stays defined
 * after the class because the source file still needs it.
 */
#pragma once
// Layout of the entry page of the individual type ZUW: its 157 controls, made
// from the table in _INDIVIDUALZUW.cpp and bound to the members below by name.
#include <QLabel>

#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/layouts/IndividualPage.h"

// The members in creation order: type and name.
#define ORV_INDIVIDUALZUW_CONTROLS(X)    \
  X(QLabel, CINDIVIDUAL)                 \
  X(QLabel, CPD)                         \
  X(QLabel, CFASSUNGSVORNEIGUNG)         \
  X(QLabel, CHOEHE)                      \
  X(QLabel, CRECHTS)                     \
  X(QLabel, CLINKS)                      \
  X(QLabel, CMM1)                        \
  X(QLabel, CMM3)                        \
  X(QLabel, CGRAD1)                      \
  X(QLabel, CFASSUNGSCH)                 \
  X(QLabel, CGRAD2)                      \
  X(ui::XG_DesignSLE, PDR)               \
  X(ui::XG_DesignSLE, HEIGHTR)           \
  X(ui::XG_DesignSLE, PANTO)             \
  X(ui::XG_DesignSLE, FACEFORM)          \
  X(ui::XG_DesignSLE, PDL)               \
  X(QLabel, COBJEKTABSTAND)              \
  X(QLabel, CCM)                         \
  X(ui::XG_DesignSLE, OBJECTDIST)        \
  X(QLabel, CPROGRESSIONSLAENGE)         \
  X(QLabel, CMM4)                        \
  X(ui::XG_DesignSLE, HEIGHTL)           \
  X(QLabel, CINITIAL)                    \
  X(QLabel, CHSA)                        \
  X(QLabel, CMM2)                        \
  X(ui::XG_DesignSLE, HSAKR)             \
  X(ui::XG_DesignSLE, HSAKL)             \
  X(QLabel, CINSET)                      \
  X(QLabel, CMM21)                       \
  X(ui::XG_DesignSLE, PROGLEN)           \
  X(ui::XG_DesignSLE, INSETR)            \
  X(ui::XG_DesignSLE, INSETL)            \
  X(ui::XG_DesignSLE, INITIAL)           \
  X(QLabel, CLENTIDIA)                   \
  X(QLabel, CMM5)                        \
  X(ui::XG_DesignSLE, LENTIDIA)          \
  X(ui::XG_DesignComboBox, CBPROGLEN)    \
  X(ui::XG_DesignComboBox, CBDESIGNCODE) \
  X(QLabel, CDESIGNCODE)                 \
  X(QLabel, CCORRIDORCODE)               \
  X(ui::XG_DesignComboBox, CBCORRCODE)   \
  X(QLabel, CBL_DA)                      \
  X(ui::XG_DesignSLE, BL_DA)             \
  X(QLabel, CMM6)                        \
  X(QLabel, CBL_ANG)                     \
  X(QLabel, CGRAD3)                      \
  X(ui::XG_DesignSLE, BL_ANG)            \
  X(QLabel, CBF_DIA)                     \
  X(QLabel, CMM7)                        \
  X(ui::XG_DesignSLE, BF_DIA)            \
  X(QLabel, CBF_UP)                      \
  X(QLabel, CMM8)                        \
  X(ui::XG_DesignSLE, BF_UP)             \
  X(QLabel, CADD2)                       \
  X(ui::XG_DesignSLE, ADD2R)             \
  X(QLabel, CDPT)                        \
  X(QLabel, CATORIC)                     \
  X(ui::XG_DesignSLE, ADD2L)             \
  X(ui::XG_DesignCheckBox, LATORIC)      \
  X(QLabel, CLENTICODE)                  \
  X(ui::XG_DesignComboBox, CBLENTICODE)  \
  X(QLabel, CFWD)                        \
  X(ui::XG_DesignSLE, FWD)               \
  X(QLabel, CCM2)                        \
  X(QLabel, CVARIO)                      \
  X(QLabel, CVMAP)                       \
  X(ui::XG_DesignSLE, VMAP)              \
  X(ui::XG_DesignSLE, VARIOD)            \
  X(ui::XG_DesignSLE, VARIOI)            \
  X(ui::XG_DesignSLE, VARION)            \
  X(QLabel, CCLAGE)                      \
  X(ui::XG_DesignSLE, CLAGE)             \
  X(QLabel, CDEFAULT)                    \
  X(QLabel, CDEFFACEFORM)                \
  X(QLabel, CDEFPANTO)                   \
  X(QLabel, CDEFOBJECTDIST)              \
  X(QLabel, CDEFFWD)                     \
  X(QLabel, CDEFPROGLEN)                 \
  X(QLabel, CDEFLENTIDIA)                \
  X(QLabel, CDEFBL_DA)                   \
  X(QLabel, CDEFBL_ANG)                  \
  X(QLabel, CDEFBF_DIA)                  \
  X(QLabel, CDEFBF_UP)                   \
  X(QLabel, CDEFHSAK)                    \
  X(QLabel, CDEFINSET)                   \
  X(QLabel, CFRAMEFIT)                   \
  X(QLabel, CMM10)                       \
  X(QLabel, CDEFFRAMEFIT)                \
  X(ui::XG_DesignSLE, FRAMEFIT)          \
  X(QLabel, CBLEND)                      \
  X(QLabel, CMM9)                        \
  X(ui::XG_DesignSLE, BLEND)             \
  X(QLabel, CDEFBLEND)                   \
  X(QLabel, CFRAMEBLEND)                 \
  X(ui::XG_DesignCheckBox, LLTFRAME)     \
  X(ui::XG_DesignSLE, LTWIDTH)           \
  X(QLabel, CMM11)                       \
  X(QLabel, CEDGEBLEND)                  \
  X(ui::XG_DesignSLE, LTDIA)             \
  X(QLabel, CMM12)                       \
  X(ui::XG_DesignComboBox, CBLTLVL)      \
  X(QLabel, CHEADEYE)                    \
  X(ui::XG_DesignSLE, HEADEYE)           \
  X(QLabel, CSTABLE)                     \
  X(ui::XG_DesignSLE, STABLE)            \
  X(QLabel, CCAP)                        \
  X(QLabel, CGRAD4)                      \
  X(QLabel, CDOMEYE)                     \
  X(ui::XG_DesignComboBox, CBDOMEYE)     \
  X(QLabel, CNVB)                        \
  X(ui::XG_DesignSLE, NVB)               \
  X(QLabel, CDERC)                       \
  X(QLabel, CMM14)                       \
  X(ui::XG_DesignSLE, DERCR)             \
  X(ui::XG_DesignSLE, DERCL)             \
  X(QLabel, CDEFHEADEYE)                 \
  X(QLabel, CDEFSTABLE)                  \
  X(QLabel, CDEFCAP)                     \
  X(QLabel, CDEFDERC)                    \
  X(ui::XG_DesignSLE, CAP)               \
  X(QLabel, CPHORIA)                     \
  X(QLabel, CDPT2)                       \
  X(QLabel, CDEFPHORIA)                  \
  X(ui::XG_DesignSLE, PHORIAR)           \
  X(ui::XG_DesignSLE, PHORIAL)           \
  X(ui::XG_DesignComboBox, CBADD2)       \
  X(QLabel, CNPD)                        \
  X(QLabel, CADJSPH)                     \
  X(QLabel, CMM15)                       \
  X(QLabel, CDPT3)                       \
  X(ui::XG_DesignSLE, NPDR)              \
  X(ui::XG_DesignSLE, ADJSPHR)           \
  X(ui::XG_DesignSLE, NPDL)              \
  X(ui::XG_DesignSLE, ADJSPHL)           \
  X(QLabel, CADJCYL)                     \
  X(QLabel, CDPT4)                       \
  X(ui::XG_DesignSLE, ADJCYLR)           \
  X(ui::XG_DesignSLE, ADJCYLL)           \
  X(QLabel, CADJADD)                     \
  X(QLabel, CDPT5)                       \
  X(ui::XG_DesignSLE, ADJADDR)           \
  X(ui::XG_DesignSLE, ADJADDL)           \
  X(QLabel, CDESIGNTYPE)                 \
  X(ui::XG_DesignSLE, DESIGNTYPE)        \
  X(QLabel, CNVS)                        \
  X(ui::XG_DesignSLE, NVS)               \
  X(QLabel, CFVS)                        \
  X(ui::XG_DesignSLE, FVS)               \
  X(QLabel, CDEFDESIGNTYPE)              \
  X(QLabel, CDEFNVS)                     \
  X(QLabel, CDEFFVS)                     \
  X(QLabel, CFINEEDGE)                   \
  X(ui::XG_DesignComboBox, CBFINEEDGE)   \
  X(ui::XG_DesignComboBox, CBOBJECTDIST) \
  X(QLabel, CREQFIELD)                   \
  X(ui::XG_DesignComboBox, CBINSETR)     \
  X(ui::XG_DesignComboBox, CBINSETL)

namespace orv::windows::individual {

// Holds the rows of a whole family of types at once, so several controls can share one spot:
// OBJECTDIST and CBOBJECTDIST both start at x 205 and carry the key "OBJECTDIST", one for typing
// and one for choosing. The rows stand 25 apart and are 22 high, which leaves a gap of 3; the left
// panel fills 33 such places from y 830 down to 30, the right panel 9 from 830 down to 630. A
// further row on the left needs a free place or a taller page. The CDEF labels with a row key
// start without a caption.
class _INDIVIDUALZUW : public IndividualPage {
 public:
  // Without a position {480, 37}, without a size 931 x 951; hidden.
  explicit _INDIVIDUALZUW(QWidget* owner = nullptr, ui::Pos pos = {480, 37}, ui::Size size = {931, 951},
                          bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  // Expanded in the public section, so code that holds the page can reach its controls directly as
  // members. The type in the list has to suit the helper that makes the row: label goes with
  // QLabel, entry with XG_DesignSLE, list with XG_DesignComboBox and check with XG_DesignCheckBox.
  // BL_DA, for example, is an entry row and an XG_DesignSLE here, while its caption CBL_DA is a
  // label and a QLabel; the leading CB does not make it a combo box. Keep the list in the order of
  // the table, so that the two can be compared line by line.
  ORV_INDIVIDUALZUW_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::individual

/*
 * Declares a widget whose controls come from one macro list, so that member declarations and any
 * later binding code share the same types and names. The class expands the list once with
 * ORV_LAYOUT_MEMBER to declare its members. The list stays defined after the class, so a source
 * file that includes this header can expand it again with another macro. Beside the members the
 * widget keeps layout_, which layout() hands out read only, while controlTable() is static and can
 * be called without a widget.
 */
#pragma once
// Layout of the sample page of the retail price calculation: its 74
// controls at their design places (nothing re-laid out for another size),
// made from one control table and bound to the members below by name.
// Controls only; PricCalcCHSample runs it.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignSLE.h"

// The members in creation order: type and name.
#define ORV_PRICCALCCHSAMPLE_CONTROLS(X) \
  X(QLabel, BONUSG)                      \
  X(QLabel, CEINKAUFSPREIS)              \
  X(QLabel, CBONUS)                      \
  X(QLabel, CINDEX)                      \
  X(ui::XG_DesignLineFrame, FRAME)       \
  X(QLabel, SELECTION)                   \
  X(QLabel, TYPE1)                       \
  X(ui::XG_DesignRadioBox, LMARKE)       \
  X(ui::XG_DesignRadioBox, LNETTO)       \
  X(QLabel, TYPE2)                       \
  X(ui::XG_DesignRadioBox, LES)          \
  X(ui::XG_DesignRadioBox, LMS)          \
  X(QLabel, CRISIKO)                     \
  X(QLabel, CKKK)                        \
  X(QLabel, CMWST)                       \
  X(QLabel, CMATERIALKOSTEN)             \
  X(QLabel, CCHF)                        \
  X(ui::XG_DesignSLE, EK)                \
  X(QLabel, INDEXG)                      \
  X(QLabel, RISIKOG)                     \
  X(QLabel, KKKG)                        \
  X(QLabel, MWSTG)                       \
  X(QLabel, CBONUSV)                     \
  X(QLabel, CINDEXV)                     \
  X(QLabel, CRISIKOV)                    \
  X(QLabel, CKKKV)                       \
  X(QLabel, CMWSTV)                      \
  X(QLabel, MATERIAL)                    \
  X(QLabel, MATERIALG)                   \
  X(QLabel, STRICH2)                     \
  X(QLabel, STRICH3)                     \
  X(QLabel, CBERZEITPSK)                 \
  X(QLabel, CKKK1)                       \
  X(QLabel, CMWST1)                      \
  X(QLabel, CBERATUNGSKOSTEN)            \
  X(QLabel, BERKOSG)                     \
  X(QLabel, BERKKKG)                     \
  X(QLabel, BERMWSTG)                    \
  X(QLabel, CBERZEITPSKV)                \
  X(QLabel, CKKKV1)                      \
  X(QLabel, CMWSTV1)                     \
  X(QLabel, BERATUNG)                    \
  X(QLabel, BERATUNGG)                   \
  X(QLabel, STRICH4)                     \
  X(QLabel, STRICH5)                     \
  X(QLabel, CRISIKO2)                    \
  X(QLabel, CKKK2)                       \
  X(QLabel, CMWST2)                      \
  X(QLabel, CMONTAGEKOSTEN)              \
  X(QLabel, MONRISIKOG)                  \
  X(QLabel, MONKKKG)                     \
  X(QLabel, MONMWSTG)                    \
  X(QLabel, CRISIKOV2)                   \
  X(QLabel, CKKKV2)                      \
  X(QLabel, CMWSTV2)                     \
  X(QLabel, MONTAGE)                     \
  X(QLabel, MONTAGEG)                    \
  X(QLabel, STRICH6)                     \
  X(QLabel, STRICH7)                     \
  X(QLabel, CMONZEITPSK)                 \
  X(QLabel, CMONZEITPSKV)                \
  X(QLabel, MONKOSG)                     \
  X(QLabel, STRICH1)                     \
  X(QLabel, SUM1G)                       \
  X(QLabel, SUMME)                       \
  X(QLabel, GESAMT)                      \
  X(QLabel, GESAMTAKTION)                \
  X(QLabel, STRICH8)                     \
  X(QLabel, CSUMME)                      \
  X(QLabel, CVERKAUFSPREIS)              \
  X(QLabel, CVERKAUFSPREIS1)             \
  X(QLabel, CAKTION)                     \
  X(QLabel, CAUFSCHLAG)                  \
  X(QLabel, AUFSCHLAG)

namespace orv::windows::retail {

// A control's name has to agree in two places, the macro list above and the table from
// controlTable(), because the members are matched to the controls by name. Q_OBJECT also means
// that this header has to go through Qt's moc, or the class does not link.
class _PricCalcCHSample : public QWidget {
  Q_OBJECT
 public:
  // Alone: on the desktop at {368, 209}, 806 x 550, hidden.
  explicit _PricCalcCHSample(QWidget* parent = nullptr, ui::Pos pos = {368, 209}, ui::Size size = {806, 550},
                             bool visible = false);
  // The result is a reference because a QWidget cannot be copied; it lets a caller chain a further
  // call.
  _PricCalcCHSample& create();

  // The control table, in the order the controls are made.
  static ui::LayoutTable controlTable();
  // Hands out a reference to the member, not a copy, so it must not be used after the widget is
  // destroyed.
  const ui::BuiltLayout& layout() const { return layout_; }

  // The list's first entry, X(QLabel, BONUSG), becomes ORV_LAYOUT_MEMBER(QLabel, BONUSG) here, and
  // the others follow in list order. The preprocessor splits arguments at commas, so a template
  // type with two arguments would need an alias before it could be listed.
  ORV_PRICCALCCHSAMPLE_CONTROLS(ORV_LAYOUT_MEMBER)

 protected:
  // Protected, so a derived page can work on it directly while other code is limited to the const
  // view of layout().
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::retail

#pragma once
// Layout of the tracer page of the settings window: the tracer type with
// its VCA box, the connection mode and port, the serial line values, the
// handshake and the two LAN filters. No behaviour: ConfigTracer fits,
// loads and saves them.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"

#define ORV_CONFIGTRACER_CONTROLS(X)    \
  X(QLabel, cTracer)                    \
  X(QLabel, cTrcTyp)                    \
  X(QLabel, cOMA)                       \
  X(QLabel, cTrcMode)                   \
  X(QLabel, cTrcPort)                   \
  X(QLabel, cTrcBaud)                   \
  X(QLabel, cTrcParity)                 \
  X(QLabel, cTrcDatabit)                \
  X(QLabel, cTrcStopbit)                \
  X(QLabel, cIP)                        \
  X(QLabel, cSN)                        \
  X(ui::XG_DesignComboBox, oTrcTyp)     \
  X(ui::XG_DesignCheckBox, oOMA)        \
  X(ui::XG_DesignComboBox, oTrcMode)    \
  X(ui::XG_DesignComboBox, oTrcPort)    \
  X(ui::XG_DesignComboBox, oTrcBaud)    \
  X(ui::XG_DesignComboBox, oTrcParity)  \
  X(ui::XG_DesignComboBox, oTrcDatabit) \
  X(ui::XG_DesignComboBox, oTrcStopbit) \
  X(ui::XG_DesignSLE, oIP)              \
  X(ui::XG_DesignSLE, oSN)              \
  X(ui::XG_DesignSLE, oTrcPortSLE)      \
  X(QLabel, cHandshake)                 \
  X(ui::XG_DesignComboBox, CBHandshake)

namespace orv::windows::tracer {

class _ConfigTracer : public QWidget {
 public:
  // A hidden plain panel in parent (the settings window's drawing area).
  _ConfigTracer(QWidget* parent, ui::Pos pos = {586, 296}, ui::Size size = {417, 454});
  _ConfigTracer& create();

  static ui::LayoutTable controlTable();

  ORV_CONFIGTRACER_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::tracer

#pragma once
// Layout of the server page of the settings window: protocol, FTP user name
// and password, the service and its up to four servers, then the SQL
// database (server and port, database, ODBC driver, user, password). No
// behaviour: ConfigServer keeps the services and saves them.
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTextButton.h"

#define ORV_CONFIGSERVER_CONTROLS(X)  \
  X(QLabel, CSERVER)                  \
  X(QLabel, CPROTOCOL)                \
  X(QLabel, CSERVICE)                 \
  X(QLabel, CUSERNAME)                \
  X(QLabel, CPASSWORD)                \
  X(ui::XG_DesignSLE, OUSERNAME)      \
  X(ui::XG_DesignComboBox, OSERVICE)  \
  X(ui::XG_DesignComboBox, OPROTOCOL) \
  X(ui::XG_DesignSLE, SERVER1)        \
  X(ui::XG_DesignSLE, SERVER2)        \
  X(ui::XG_DesignSLE, SERVER3)        \
  X(ui::XG_DesignSLE, SERVER4)        \
  X(ui::XG_DesignTextButton, PBALL)   \
  X(QLabel, CSERVER1)                 \
  X(QLabel, CSERVER2)                 \
  X(QLabel, CSERVER3)                 \
  X(QLabel, CSERVER4)                 \
  X(ui::XG_DesignCheckBox, LACTIV)    \
  X(QLabel, CAKTIV)                   \
  X(ui::XG_DesignSLE, OPASSWORD)      \
  X(QLabel, CSQL)                     \
  X(QLabel, CSQLSERVER)               \
  X(ui::XG_DesignSLE, OSQLSERVER)     \
  X(ui::XG_DesignSLE, OSQLPORT)       \
  X(QLabel, CSQLDATABASE)             \
  X(ui::XG_DesignSLE, OSQLDATABASE)   \
  X(QLabel, CSQLDRIVER)               \
  X(ui::XG_DesignSLE, OSQLDRIVER)     \
  X(QLabel, CSQLUSER)                 \
  X(ui::XG_DesignSLE, OSQLUSER)       \
  X(QLabel, CSQLPASS)                 \
  X(ui::XG_DesignSLE, OSQLPASS)

namespace orv::windows::settings {

class _ConfigServer : public QWidget {
 public:
  // A hidden plain panel in parent (the settings window's drawing area).
  _ConfigServer(QWidget* parent, ui::Pos pos = {341, 332}, ui::Size size = {417, 454});
  _ConfigServer& create();

  static ui::LayoutTable controlTable();

  ORV_CONFIGSERVER_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::settings

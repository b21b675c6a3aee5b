#pragma once
// Layout of the end-customer window: title and language lists, name,
// address, birthday, phone, e-mail and the advertising consent, made from
// one control table. Controls only; Consumer_2 gives them their behaviour.
#include <QLabel>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/dialogs/VQ_DesignDlg.h"

// The members in creation order: type and name.
#define ORV_CONSUMER_2_CONTROLS(X)        \
  X(QLabel, CNAME)                        \
  X(QLabel, CADRESSE)                     \
  X(QLabel, CPLZ)                         \
  X(QLabel, CORT)                         \
  X(ui::XG_DesignSLE, ZIPCODE)            \
  X(QLabel, CVORNAME)                     \
  X(ui::XG_DesignSLE, STREET)             \
  X(ui::XG_DesignSLE, CITY)               \
  X(QLabel, CSPRACHE)                     \
  X(QLabel, CANRED)                       \
  X(ui::XG_DesignComboBox, CBLANGUAGE)    \
  X(ui::XG_DesignComboBox, CBTITLE)       \
  X(QLabel, CGEBURTSDATUM)                \
  X(QLabel, CTELEFONNUMMER)               \
  X(ui::XG_DesignSLE, BIRTHDAY)           \
  X(ui::XG_DesignSLE, FORENAME)           \
  X(ui::XG_DesignSLE, NAME)               \
  X(ui::XG_DesignSLE, PHONENUMBER)        \
  X(QLabel, CMAIL)                        \
  X(QLabel, CWERBUNG)                     \
  X(ui::XG_DesignCheckBox, CHBCOMMERCIAL) \
  X(ui::XG_DesignSLE, MAIL)

namespace orv::windows::order {

class _Consumer_2 : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  explicit _Consumer_2(QWidget* owner, ui::Pos pos = {375, 199}, ui::Size size = {691, 350},
                       bool visible = false);
  _Consumer_2& create();

  static ui::LayoutTable controlTable();

  ORV_CONSUMER_2_CONTROLS(ORV_LAYOUT_MEMBER)

 protected:
  ui::BuiltLayout layout_;

 private:
  bool visible_;
};

}  // namespace orv::windows::order

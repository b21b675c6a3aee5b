#pragma once
// Layout of the end-customer information page: its 18 controls, made from the
// table in _INFOCONSUMER.cpp and bound to the members below by name.
#include <QLabel>

#include "windows/information/layouts/InformationPage.h"

// The members in creation order: type and name.
#define ORV_INFOCONSUMER_CONTROLS(X) \
  X(QLabel, LANGUAGE)                \
  X(QLabel, CSPRACHE)                \
  X(QLabel, TITLE)                   \
  X(QLabel, CANREDE)                 \
  X(QLabel, CNAME)                   \
  X(QLabel, CSTRASSE)                \
  X(QLabel, CORT)                    \
  X(QLabel, NAME)                    \
  X(QLabel, STREET)                  \
  X(QLabel, CITY)                    \
  X(QLabel, CGEBURTSDATUM)           \
  X(QLabel, CTELEFON)                \
  X(QLabel, BIRTHDAY)                \
  X(QLabel, PHONE)                   \
  X(QLabel, CMAIL)                   \
  X(QLabel, CWERBUNG)                \
  X(QLabel, MAIL)                    \
  X(QLabel, COMMERCIAL)

namespace orv::windows::information {

class _INFOCONSUMER : public InformationPage {
 public:
  // Without a position {456, 405}, without a size 653 x 211; hidden.
  explicit _INFOCONSUMER(QWidget* parent = nullptr, ui::Pos pos = {456, 405}, ui::Size size = {653, 211},
                         bool visible = false);

  // The control table, in creation order.
  static ui::LayoutTable controlTable();

  ORV_INFOCONSUMER_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information

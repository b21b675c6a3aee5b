#pragma once
// A control with a designed control's class name, as CHANGEPOINTER
// recognises the designed controls (by class name only).
#include <QPushButton>

namespace orv::test {

class XG_DesignButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;
};

}  // namespace orv::test

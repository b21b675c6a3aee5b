#pragma once
// The box shape generator: the box width A, height B and effective diameter
// ED typed in, written into both sides of a VCA record that the caller
// builds the shape from. The record belongs to the caller.
#include <memory>

#include "windows/shape/_FORMGEN.h"

namespace orv::formats::vca {
class VCA_Header;
}

namespace orv::windows::shape {

class FormGen : public _FORMGEN {
  Q_OBJECT
 public:
  // Centred on the desktop; title, icon and close action.
  explicit FormGen(QWidget* owner = nullptr);
  // Application-modal, OK and Cancel bound, the three fields one ring,
  // focus on A, shown.
  FormGen& create();
  // Modeless again and destroyed.
  void CloseForm();
  void setVCA(std::shared_ptr<formats::vca::VCA_Header> vca) { oVCA = std::move(vca); }
  // HBOX, VBOX and FED of both sides from the three fields. An entry the
  // shape builder would refuse (A or B not above 10 and below 100, ED not
  // empty or above 0) is not stored: the focus goes to it and false is
  // returned.
  bool SaveData();

  std::shared_ptr<formats::vca::VCA_Header> oVCA;
};

// The generator over vca as the shape page runs it: made, shown and served
// until it closes. True when OK stored the values into vca.
bool runFormGen(const std::shared_ptr<formats::vca::VCA_Header>& vca, QWidget* owner = nullptr);

}  // namespace orv::windows::shape

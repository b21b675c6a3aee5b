#pragma once
// The configurable selection panel of the lens page: order type, lens type,
// material, photo option and progression length as lists, and the lens
// groups of section SELECTION of "SHELL.INI" (keys ITEM01 ...). The page
// sets oLensDlg before create and only attaches actions to the lists; the
// panel lays itself out, colours and shows itself.
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/Geometry.h"

namespace orv::ui {
class XG_DesignComboBox;
}

namespace orv::windows::selection {

class SelectionVAR : public QWidget {
  Q_OBJECT
 public:
  SelectionVAR(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size);

  SelectionVAR& create();
  // Selects the order-type entry of the key ("N", "E", "G", "S").
  void setOrderType(const std::string& code);
  // The material, photo, main and sub group as the page presets them.
  void setData(const std::string& material, double index, bool tinted, bool photo, bool polar,
               const std::string& group, const std::string& type, bool second = false);
  void enableFields();
  void disableFields();

  QPointer<QWidget> oLensDlg;
  ui::XG_DesignComboBox* cType = nullptr;
  ui::XG_DesignComboBox* cOrder = nullptr;
  ui::XG_DesignComboBox* cMaterial = nullptr;
  ui::XG_DesignComboBox* cPhoto = nullptr;
  ui::XG_DesignComboBox* CBProgLen = nullptr;

  // The filter setData chose: main group and sub group (the second choice
  // apart), and the material and photo keys.
  std::string cGroup, cTypeCode, cGroup2, cTypeCode2, cMaterialKey, cPhotoKey;
};

}  // namespace orv::windows::selection

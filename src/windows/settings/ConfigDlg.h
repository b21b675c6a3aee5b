#pragma once
// The settings window. It opens on the page its caller names (cType:
// "CUSTOMER", "ARCHIVE" or the usual first page); its bar "CONFIG" holds the
// buttons oB_Config01 and oB_Config02, whose actions the caller sets.
// SaveConfiguration saves every page, sets lRet and closes the window.
#include <string>

#include "ui/VQ_Controlbar.h"
#include "ui/VQ_DesignDlg.h"

namespace orv::windows::settings {

class ConfigDlg : public ui::VQ_DesignDlg {
 public:
  ConfigDlg(QWidget* parent, QWidget* owner);

  // Builds the bar and opens the first page; makes the window application-modal.
  ConfigDlg& create();
  void SaveConfiguration();
  void setModalState(bool modal);
  void destroy();

  // The page shown first: "CUSTOMER", "ARCHIVE" or "GENERAL".
  const std::string& openPage() const { return cOpenPage; }

  std::string cType;
  bool lRet = false;
  ui::VQ_Controlbar* oBar = nullptr;

 private:
  std::string cOpenPage;
};

}  // namespace orv::windows::settings

#pragma once
// The settings window. It opens on the page its caller names (cType:
// "CUSTOMER", "ARCHIVE" or the usual first page); its bar "CONFIG" holds the
// buttons oB_Config01 and oB_Config02, whose actions the caller sets. The
// page tree oConfigMenu at the left lists the pages the window has; the
// customer page is there unless the data lie in SQL tables.
// SaveConfiguration saves every page, sets lRet and closes the window.
#include <string>

#include "ui/VQ_Controlbar.h"
#include "ui/dialogs/VQ_DesignDlg.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace orv::windows::settings {

class ConfigCustomer;

class ConfigDlg : public ui::VQ_DesignDlg {
 public:
  ConfigDlg(QWidget* parent, QWidget* owner);

  // Builds the tree, the pages and the bar and opens the first page; makes
  // the window application-modal.
  ConfigDlg& create();
  // Shows the page of a tree item (its data: the page key).
  void HandleSelection(QTreeWidgetItem* item);
  // False when a page refused its entries (the window stays open).
  bool SaveConfiguration();
  void setModalState(bool modal);
  void destroy();

  // The page shown first: "CUSTOMER", "ARCHIVE" or "GENERAL".
  const std::string& openPage() const { return cOpenPage; }

  std::string cType;
  bool lRet = false;
  ui::VQ_Controlbar* oBar = nullptr;
  QTreeWidget* oConfigMenu = nullptr;
  ConfigCustomer* oCustomer = nullptr;

 private:
  void showPage(const std::string& key);
  bool sqlData() const;
  std::string cOpenPage;
};

}  // namespace orv::windows::settings

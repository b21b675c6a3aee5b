#pragma once
// The settings window. It makes every page at once, lists in the page tree
// oConfigMenu the pages the installation offers, shows the page of the
// marked item and saves all pages together. It opens on the page its caller
// names (cType "CUSTOMER", "ARCHIVE" or "SERVER"; otherwise the general
// page). Its bar "CONFIG" holds oB_Config01 and oB_Config02, whose actions
// the caller sets. The expert-mode box (key EXPERTMODE) adds the server
// page; opened on it, the box is shown ticked.
#include <map>
#include <string>
#include <vector>

#include "ui/VQ_Controlbar.h"
#include "windows/settings/ConfigPage.h"
#include "windows/settings/_CONFIG.h"

class QTreeWidgetItem;

namespace orv::windows::settings {

class ConfigCustomer;

class ConfigDlg : public _CONFIG {
 public:
  ConfigDlg(QWidget* parent, QWidget* owner);

  // Builds the pages, the tree and the bar, shows the window application-
  // modal and opens the start page.
  ConfigDlg& create();
  // Shows the page of a tree item (its data: the page key); another key
  // hides every page.
  void HandleSelection(QTreeWidgetItem* item);
  void HandleExpertMode();
  // Saves the pages in their fixed order; false when the tracer, customer
  // or multi-user page refused (the window stays open). A changed
  // multi-user set-up ends the session thread and the program.
  bool SaveConfiguration();
  void setModalState(bool modal);
  void destroy();

  // The page shown first: "CUSTOMER", "ARCHIVE", "SERVER" or "GENERAL".
  const std::string& openPage() const { return cOpenPage; }
  // The page of a page key; null for another key (or the sales printer page
  // where the installation has none).
  ConfigPage* page(const std::string& key) const;

  std::string cType;
  bool lRet = false;
  bool lExpert = false;
  bool lPrinterSales = false;
  ui::VQ_Controlbar* oControl = nullptr;
  ConfigCustomer* oCustomer = nullptr;
  ConfigPage *oGeneral = nullptr, *oTracer = nullptr, *oPrice = nullptr, *oOrder = nullptr,
             *oDefault = nullptr, *oMulti = nullptr, *oInterface = nullptr, *oServer = nullptr,
             *oSalesPrint = nullptr, *oArchive = nullptr;
  // Every page made, in the order made.
  std::vector<ConfigPage*> aConfDlg;

 private:
  ConfigPage* makePage(const std::string& key, int width, int caption);
  void fillTree();
  QTreeWidgetItem* addItem(const std::string& text, const std::string& key);
  void showPage(ConfigPage* page);
  bool salesCondition() const;
  bool endForChangedMultiUser();
  bool refused(ConfigPage* refusing);
  std::string cOpenPage;
  std::map<std::string, ConfigPage*> pages_;
};

}  // namespace orv::windows::settings

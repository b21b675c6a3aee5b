#pragma once
// The import result window: counts of imported and faulty orders, the list
// of result lines (all orders or only the faulty ones), and the bar whose
// buttons delete the selected orders, print the faulty ones and close.
#include <string>
#include <string_view>
#include <vector>

#include "formats/exchange/ImportRun.h"
#include "platform/runtime/Value.h"
#include "windows/orderlist/ImportLogLayout.h"

namespace orv::ui {
class VQ_Controlbar;
}

namespace orv::windows::orderlist {

class ImportLog : public _IMPORTLOG, public formats::exchange::ImportRunWindow {
 public:
  explicit ImportLog(QWidget* owner, ui::Pos pos = {222, 176}, ui::Size size = {832, 534},
                     bool visible = false);

  // Refills the list from aError (box ticked) or aLog.
  ImportLog& setLogText();
  // Prints aErrPri, the last faulty order first, on the printer of key NAME
  // of section PRINTER of "USER.INI".
  void PrintImport();
  // Deletes the orders of the selected order lines from the DBF order
  // tables and their lines from both lists.
  void DeleteOrder();

  // The run's side (ImportRunWindow).
  void setMessage(std::string_view text) override;
  void addLine(std::string_view line) override;
  void setErrorMessage(std::string_view text) override;
  void takeLists(platform::Array log, platform::Array error, platform::Array errPri) override;
  void disableOnlyError() override;
  void runLoop() override;

  ui::VQ_Controlbar* oControl = nullptr;
  platform::Array aError;
  platform::Array aErrPri;
  platform::Array aLog;
  // Set by the third button: the loop ends.
  bool lExit = false;
};

}  // namespace orv::windows::orderlist

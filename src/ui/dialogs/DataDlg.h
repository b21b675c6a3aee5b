#pragma once
// The one-value input dialog: asks for one value in a modal window and
// returns it as text or as a number. With the check on, an empty value is
// refused with the caller's message and the dialog stays open.
#include <string>
#include <variant>

#include "ui/dialogs/_DataDlg.h"

namespace orv::ui {

class DataDlg : public _DataDlg {
  Q_OBJECT
 public:
  explicit DataDlg(QWidget* owner = nullptr);

  // 1: OK alone, at 113, 12; 3: as 1 with the typed characters masked; any
  // other number changes nothing.
  void SetLayout(int layout = 2);
  // Shows the dialog and runs its loop until it is closed. The type "N"
  // returns the number the text starts with (a decimal comma counts as a
  // point), any other type the text.
  std::variant<std::string, double> getData(const std::string& message = {}, const std::string& type = "C",
                                            bool check = false, const std::string& error = {},
                                            const std::string& errorTitle = {});
  bool checkData() const;
  void CloseForm();

  std::string cText;
  bool lCheck = false;
  std::string cError;
  std::string cErrTitle;

 private:
  void confirm();
};

}  // namespace orv::ui

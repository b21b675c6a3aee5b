#pragma once
// The sales catalogue (or one product list of it) exported as a zipped ZU6
// data set through the save-file dialog.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orv::data {
class SQL_Connection;
}

namespace orv::catalogue::zu6 {

struct Zu6ExportOptions {
  std::shared_ptr<data::SQL_Connection> oConnection;  // null: the program's connection
  std::string cListNumb;
  std::optional<std::string> cSupplier;  // name part 1; default PRODUCT/SUPPLIER
  std::string cName;                     // name part 2
  std::optional<bool> lProduct;          // restrict to the list; default EXPORTSF6/PRODUCT
  bool lFrame = false;
  std::string cScope = "ALL";  // "FRAME": no lens data; "LENS": no frames
};

// The proposed archive name (supplier-name-language-country[-date]-1.EXT).
std::string zu6ExportFileName(const Zu6ExportOptions& options);

// False when the user cancels the dialog (nothing written, no setting
// changed); true after an export, which ends with "Export complete". Work
// files are written in the current folder and removed at the end.
bool EXPORTSF6_MIN(const Zu6ExportOptions& options);

}  // namespace orv::catalogue::zu6

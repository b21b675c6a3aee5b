#pragma once
// The printer of a printer setting, chosen in the print-setup dialog and kept
// in the user's settings.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv::config {
class TIniFile;
}

namespace orv::ui {

// Reads DEVNAME of the section (through oLensIni), opens the print-setup
// dialog on that printer and writes the confirmed printer to DEVNAME in
// USER.INI. Without any installed printer: the message "No printer installed!"
// and DEVNAME cleared in USER.INI.
void VQ_PRINTERCONFIGURATION(std::string_view section = "PRINTER");

// The same with the settings object read from and the one written to (either
// may be null: nothing read, nothing written).
void VQ_PRINTERCONFIGURATION(std::string_view section, const config::TIniFile* readFrom,
                             config::TIniFile* writeTo);

// The print-setup dialog opened on a preselected printer: the confirmed
// printer's device name, nullopt when the user cancelled.
using PrintSetupDialog = std::function<std::optional<std::string>(const std::string& preselected)>;
// Replaces the dialog (tests; an empty one restores Qt's). Returns the previous.
PrintSetupDialog setPrintSetupDialog(PrintSetupDialog dialog);

}  // namespace orv::ui

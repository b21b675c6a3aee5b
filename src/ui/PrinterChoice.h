#pragma once
// The printer of a printer setting, chosen in the print-setup dialog and kept
// in the user's settings.
#include <string_view>

namespace orv::ui {

// Reads DEVNAME of the section (through oLensIni), opens the print-setup
// dialog on that printer and writes the confirmed printer to DEVNAME in
// USER.INI. Without any installed printer: the message "No printer installed!"
// and DEVNAME cleared in USER.INI.
void VQ_PRINTERCONFIGURATION(std::string_view section = "PRINTER");

}  // namespace orv::ui

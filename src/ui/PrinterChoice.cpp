/*
 * Lets the user pick the printer of a settings section and stores its name under DEVNAME. The list
 * of installed printers decides the route: an empty list gives an error message and clears the
 * entry, the PDF file printer alone is stored without asking and its folder shown, and any other
 * list opens the dialog. The dialog sits in a replaceable slot; while that is empty, Qt's own
 * runs.
 */
#include "ui/PrinterChoice.h"

#include <QPrintDialog>
#include <QPrinter>
#include <filesystem>

#include "config/LanguageText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "ui/PrinterList.h"
#include "ui/Text.h"

namespace orv::ui {
namespace {

// The dialog works on `printer` itself, so the accepted name is read back from there. Cancelling
// gives nullopt, and the caller then leaves the stored name as it was.
std::optional<std::string> systemDialog(const std::string& preselected) {
  QPrinter printer;
  if (!preselected.empty()) printer.setPrinterName(toQString(preselected));
  QPrintDialog dialog(&printer);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return fromQString(printer.printerName());
}

PrintSetupDialog& dialogSlot() {
  static PrintSetupDialog slot;
  return slot;
}

}  // namespace

PrintSetupDialog setPrintSetupDialog(PrintSetupDialog dialog) {
  PrintSetupDialog previous = std::move(dialogSlot());
  dialogSlot() = std::move(dialog);
  return previous;
}

void VQ_PRINTERCONFIGURATION(std::string_view sectionIn, const config::TIniFile* readFrom,
                             config::TIniFile* writeTo) {
  const std::string section(sectionIn.empty() ? "PRINTER" : sectionIn);
  const std::string device = readFrom ? readFrom->GetString(section, "DEVNAME") : std::string();
  const PrinterList installed = installedPrinters();
  if (installed.names.empty()) {
    platform::showMessage("No printer installed!", "ERROR", platform::MessageIcon::Hand);
    if (writeTo) writeTo->SetString(section, "DEVNAME", "");
    return;
  }
  // Only the PDF file printer: there is nothing a print dialog could offer.
  if (installed.names.size() == 1 && installed.names[0] == kPdfFilePrinter) {
    if (writeTo) writeTo->SetString(section, "DEVNAME", kPdfFilePrinter);
    std::string folder = readFrom ? readFrom->GetString("PATH", "PRINT") : std::string();
    if (folder.empty()) folder = "PRINT\\";
    std::error_code ec;
    std::filesystem::path shown =
        std::filesystem::absolute(platform::hostPath(folder), ec).lexically_normal();
    // A path that ends in a separator has an empty last part: /x/PRINT/ is shown as /x/PRINT.
    if (!shown.has_filename()) shown = shown.parent_path();
    const std::string told = config::text(12408, {platform::programText(shown)});
    // Without a text for 12408 the message is the bare folder.
    platform::showMessage(told.empty() ? platform::programText(shown) : told);
    return;
  }
  const PrintSetupDialog& dialog = dialogSlot();
  const std::optional<std::string> chosen = dialog ? dialog(device) : systemDialog(device);
  if (chosen && writeTo) writeTo->SetString(section, "DEVNAME", *chosen);
}

void VQ_PRINTERCONFIGURATION(std::string_view section) {
  const PubValues& p = pub();
  // The pointers are only borrowed for the call.
  VQ_PRINTERCONFIGURATION(section, p.oLensIni.get(), p.oUserIni.get());
}

}  // namespace orv::ui

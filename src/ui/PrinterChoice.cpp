#include "ui/PrinterChoice.h"

#include <QPrintDialog>
#include <QPrinter>

#include "config/TIniFile.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "ui/PrinterList.h"
#include "ui/Text.h"

namespace orv::ui {
namespace {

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
  if (installedPrinters().names.empty()) {
    platform::showMessage("No printer installed!", "ERROR", platform::MessageIcon::Hand);
    if (writeTo) writeTo->SetString(section, "DEVNAME", "");
    return;
  }
  const PrintSetupDialog& dialog = dialogSlot();
  const std::optional<std::string> chosen = dialog ? dialog(device) : systemDialog(device);
  if (chosen && writeTo) writeTo->SetString(section, "DEVNAME", *chosen);
}

void VQ_PRINTERCONFIGURATION(std::string_view section) {
  const PubValues& p = pub();
  VQ_PRINTERCONFIGURATION(section, p.oLensIni.get(), p.oUserIni.get());
}

}  // namespace orv::ui

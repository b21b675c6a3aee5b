#include "ui/PrinterChoice.h"

#include <QPrintDialog>
#include <QPrinter>

#include "config/TIniFile.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "ui/PrinterList.h"
#include "ui/Text.h"

namespace orv::ui {

void VQ_PRINTERCONFIGURATION(std::string_view sectionIn) {
  const std::string section(sectionIn.empty() ? "PRINTER" : sectionIn);
  const PubValues& p = pub();
  const std::string device = p.oLensIni ? p.oLensIni->GetString(section, "DEVNAME") : std::string();
  if (installedPrinters().names.empty()) {
    platform::showMessage("No printer installed!", "ERROR", platform::MessageIcon::Hand);
    if (p.oUserIni) p.oUserIni->SetString(section, "DEVNAME", "");
    return;
  }
  QPrinter printer;
  if (!device.empty()) printer.setPrinterName(toQString(device));
  QPrintDialog dialog(&printer);
  if (dialog.exec() == QDialog::Accepted && p.oUserIni)
    p.oUserIni->SetString(section, "DEVNAME", fromQString(printer.printerName()));
}

}  // namespace orv::ui

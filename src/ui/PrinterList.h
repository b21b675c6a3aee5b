#pragma once
// The installed printers as the program sees them. Every caller that needs
// the list (the printer for a device name, the print-setup dialog) asks here,
// so tests and machines without CUPS can put in a list of their own.
#include <functional>
#include <string>
#include <vector>

namespace orv::ui {

// The printer the system's list offers when the print system has none: it
// prints into a PDF file of the print folder (key PRINT of section PATH).
inline constexpr const char* kPdfFilePrinter = "PDF file";

struct PrinterList {
  std::vector<std::string> names;  // device names; empty: no printer installed
  std::string defaultName;         // empty only when names is empty
};

using PrinterListSource = std::function<PrinterList()>;

PrinterList installedPrinters();

// What the program offers of the print system's list: the list itself, or
// the PDF file printer when the print system has no printer.
PrinterList offeredPrinters(PrinterList system);

// Replaces where the list comes from; an empty source restores the system's
// (Qt's printer information). Returns the previous source.
PrinterListSource setPrinterListSource(PrinterListSource source);

// Puts a fixed list in place for a scope.
class ScopedPrinterList {
 public:
  explicit ScopedPrinterList(PrinterList list);
  ~ScopedPrinterList();
  ScopedPrinterList(const ScopedPrinterList&) = delete;
  ScopedPrinterList& operator=(const ScopedPrinterList&) = delete;

 private:
  PrinterListSource saved_;
};

}  // namespace orv::ui

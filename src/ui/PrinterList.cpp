/*
 * Supplies the printer list from a replaceable source or, while none is set, from Qt. The system's
 * list passes through offeredPrinters and so has at least one entry; a replaced source is not
 * topped up, so it can report that no printer is installed.
 */
#include "ui/PrinterList.h"

#include <QPrinterInfo>
#include <algorithm>
#include <mutex>

#include "ui/Text.h"

namespace orv::ui {
namespace {

PrinterList systemPrinters() {
  PrinterList list;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) list.names.push_back(fromQString(name));
  list.defaultName = fromQString(QPrinterInfo::defaultPrinterName());
  // CUPS may have printers but no default; the first one stands in.
  if (std::find(list.names.begin(), list.names.end(), list.defaultName) == list.names.end())
    list.defaultName = list.names.empty() ? std::string() : list.names.front();
  return offeredPrinters(std::move(list));
}

std::mutex gMutex;
PrinterListSource gSource;

}  // namespace

PrinterList offeredPrinters(PrinterList system) {
  // A machine without a print system can still print: into a file.
  if (system.names.empty()) system.names.push_back(system.defaultName = kPdfFilePrinter);
  return system;
}

PrinterList installedPrinters() {
  PrinterListSource source;
  {
    std::lock_guard lock(gMutex);
    // Copied so that the source runs without the lock; one that itself calls setPrinterListSource
    // would otherwise deadlock.
    source = gSource;
  }
  PrinterList list = source ? source() : systemPrinters();
  if (list.names.empty()) list.defaultName.clear();
  return list;
}

PrinterListSource setPrinterListSource(PrinterListSource source) {
  std::lock_guard lock(gMutex);
  // After the swap the parameter holds the previous source.
  std::swap(gSource, source);
  return source;
}

ScopedPrinterList::ScopedPrinterList(PrinterList list)
    : saved_(setPrinterListSource([list = std::move(list)] { return list; })) {}

// Nested scopes must end in reverse order, as each puts back the source it found.
ScopedPrinterList::~ScopedPrinterList() { setPrinterListSource(std::move(saved_)); }

}  // namespace orv::ui

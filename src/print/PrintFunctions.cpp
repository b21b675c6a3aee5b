/*
 * Enters the print layer's functions into the given registry and its classes through
 * platform::registerClass, which takes no registry, so that both can be found by name at run time;
 * it therefore has to run before the first such lookup.
 */
#include "print/PrintFunctions.h"

#include "platform/runtime/ClassRegistry.h"
#include "print/GetFont.h"
#include "print/PrintControl.h"
#include "print/PrintOrder.h"
#include "print/PrintOrderZox.h"
#include "print/PrinterSelection.h"
#include "print/SheetLogos.h"
#include "print/VQ_Barcode.h"
#include "print/XG_Print.h"
#include "print/XG_Table.h"
#include "print/sheets/PrintOrderVqr.h"

namespace orv::print {

void registerPrintFunctions(platform::FunctionRegistry& registry) {
  registerFontFunctions(registry);
  registerSheetLogoFunctions(registry);
  platform::registerClass<PrintControl>();
  registerPrintOrderFunctions(registry);
  registerOrderSheetZoxFunctions(registry);
  registerOrderSheetFunctions(registry);
  registerPrinterSelectionFunctions(registry);
  platform::registerClass<VQ_Barcode>();
  platform::registerClass<XG_Print>();
  platform::registerClass<XG_Table>();
}

}  // namespace orv::print

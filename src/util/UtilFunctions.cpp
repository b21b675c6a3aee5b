#include "util/UtilFunctions.h"

#include "platform/runtime/ClassRegistry.h"
#include "util/Arrays.h"
#include "util/Barcode.h"
#include "util/EngravingItems.h"
#include "util/FileArchive.h"
#include "util/FileNameTemplate.h"
#include "util/FixedWidthFile.h"
#include "util/Interpolation.h"
#include "util/ProductSort.h"
#include "util/SideCodePorts.h"
#include "util/StartupChecks.h"
#include "util/StrToHex.h"
#include "util/TextUtil.h"
#include "util/ValueDump.h"
#include "util/VersionText.h"
#include "util/WindowsCalls.h"
#include "util/XG_Queue.h"
#include "util/ZipArchive.h"

namespace orv::util {

void registerUtilFunctions(platform::FunctionRegistry& r) {
  platform::registerClass<XG_Queue>();
  registerArrayFunctions(r);
  registerProductSortFunctions(r);
  registerValueDumpFunctions(r);
  registerFixedWidthFileFunctions(r);
  registerWindowsCallFunctions(r);
  registerZipFunctions(r);
  registerStartupCheckFunctions(r);
  registerInterpolationFunctions(r);
  registerTextUtilFunctions(r);
  registerBarcodeFunctions(r);
  registerFileArchiveFunctions(r);
  registerFileNameTemplateFunctions(r);
  registerVersionTextFunctions(r);
  registerEngravingFunctions(r);
  registerSideCodePortFunctions(r);
  registerStrToHexFunctions(r);
}

}  // namespace orv::util

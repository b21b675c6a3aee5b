#include "platform/runtime/FunctionRegistry.h"
#include "shape/device/SerialPrimitives.h"
#include "shape/device/TracerLibrary.h"
#include "shape/device/VQ_TracerThread.h"

namespace orv::shape::device {

void registerTracerDeviceFunctions(platform::FunctionRegistry& r) {
  r.bind(
      "VQ_COMINIT", &VQ_COMINIT,
      {"nPort", "nBaud", "cParity", "nDataBits", "nStopBits", "lSoft", "lHard", "lDtr", "nError", "cError"});
  // By name there is no thread object to ask for a stop.
  r.bind("VQ_COMREAD",
         [](int nPort, const std::string& cStart, const std::string& cEnd, const std::string& cSkip,
            int nCount, int nTimeout,
            const platform::Value&) { return VQ_COMREAD(nPort, cStart, cEnd, cSkip, nCount, nTimeout); },
         {"nPort", "cStart", "cEnd", "cSkip", "nCount", "nTimeout", "oThread"});
  // A connection exists only inside a server's handler; by name there is none.
  r.bind("VQ_LANREAD",
         [](const platform::Value&, const std::string&, int, bool, int) { return std::string(); },
         {"oSocket", {"cMode", "STD"}, {"nLength", 0}, {"lFlag", false}, {"nTimeout", 10}});
  registerTracerLibraryFunctions(r);
}

}  // namespace orv::shape::device

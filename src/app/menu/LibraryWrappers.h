#pragma once
// One public function per export of the print library "QUINTARO.DLL" and the
// sales library "SALDRUNE.DLL". Each call loads its library (through the
// program's library loader, so only that one file of the program folder),
// calls its export with all of its declared arguments (a missing one goes as
// 0) and unloads the library again; the export's number is the result.
// A library or export that cannot be found gives 0 and a log line.
#include <string_view>
#include <vector>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::app {

struct LibraryWrapper {
  std::string_view function;    // the public name
  std::string_view library;     // the program's name of the library
  std::string_view exportName;  // exact, case matters
  int arguments;
};

inline constexpr std::string_view kPrintLibrary = "QUINTARO.DLL";
inline constexpr std::string_view kSalesLibrary = "SALDRUNE.DLL";

const std::vector<LibraryWrapper>& libraryWrappers();

// The buffer GETLASTMESSAGE hands the library: at least this many bytes.
inline constexpr std::size_t kMessageBufferSize = std::size_t{64} * 1024;

void registerLibraryWrappers(platform::FunctionRegistry& r);

}  // namespace orv::app

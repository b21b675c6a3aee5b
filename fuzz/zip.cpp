// Zip archives: tested, looked at as one whole archive, listed and
// extracted (into a folder that is emptied again), with and without their
// folders.
#include <unistd.h>

#include <string>

#include "FuzzSupport.h"
#include "util/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const bool inScratch = [] {
    // The unzip frame writes its message file into the working folder.
    fs::current_path(orv::fuzz::scratch());
    return true;
  }();
  (void)inScratch;
  orv::fuzz::writeFile("IN.ZIP", std::string_view(reinterpret_cast<const char*>(data), size));
  if (orv::util::TESTUNZIP("IN.ZIP")) orv::fuzz::passed();
  (void)orv::util::isOneWholeArchive("IN.ZIP");
  (void)orv::util::VIEWZIPDETAILS("IN.ZIP");
  std::error_code ec;
  fs::remove_all("OUT", ec);
  fs::create_directory("OUT", ec);
  (void)orv::util::UNZIPFILE("IN.ZIP", "OUT\\", size % 2 == 0, size % 3 == 0);
  fs::remove_all("OUT", ec);
  return 0;
}

#pragma once
// The stand-in tracer library in place of the maker's one, and its journal.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/OutsideLibrary.h"
#include "shape/device/TracerLibrary.h"

namespace orv::shape::device {

class StandInTracerLib {
 public:
  StandInTracerLib() : saved_(platform::libraryLoader().folder()) {
    const std::filesystem::path file = ORV_TRACERLIB_STANDIN;
    platform::libraryLoader().setFolder(file.parent_path());
    platform::libraryLoader().mapLibrary(kTracerLibrary, file.filename().string());
    // Held open so its settings stay with the library the binding loads.
    lib_ = platform::openLibrary(kTracerLibrary);
  }
  ~StandInTracerLib() {
    lib_ = platform::OutsideLibrary();
    platform::libraryLoader().clearMappings();
    platform::libraryLoader().setFolder(saved_);
  }
  void setup(int open, int read, int raw, const char* error = "") {
    lib_.function<void(std::int32_t, std::int32_t, std::int32_t, const char*)>("StandInSetup")(open, read,
                                                                                               raw, error);
  }
  std::string journal() const {
    const char* j = lib_.function<const char*()>("StandInJournal")();
    return j ? j : "";
  }
  bool ready() const { return lib_.ready(); }

 private:
  std::filesystem::path saved_;
  platform::OutsideLibrary lib_;
};

}  // namespace orv::shape::device

// Tracer strings as devices, shape files and stored orders deliver them.
// Input: the type code (up to a NUL byte), the rest the tracer string, taken
// as it is and as its hexadecimal text; each load is then resampled and
// written back in the device and text forms.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "config/CipherKey.h"
#include "shape/tracer/VQ_TracerConvert.h"

using orv::platform::Array;
using orv::shape::tracer::VQ_TracerConvert;

namespace {
char workDir[] = "/tmp/orv-fuzz-tracer-XXXXXX";
}

// Refused records write "T2A.log" into the working folder: one of its own,
// removed at the end.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!mkdtemp(workDir) || chdir(workDir) != 0) std::abort();
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(workDir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::fuzz::Input in(data, size);
  const std::string type(in.piece());
  const std::string text(in.rest());
  for (const std::string& string : {text, orv::config::bytesToHex(text)}) {
    VQ_TracerConvert t;
    if (t.SetTracerString(string, type, type.size() % 2 ? std::optional<std::string>("L") : std::nullopt))
      orv::fuzz::passed();
    Array r, l;
    t.Convert("ARR", "1", 90, r, l);
    t.Convert("ARRXY", "1", 90, r, l);
    t.Convert("NDK", type.size() % 2 ? "LAN" : "RS2", 0, r, l);
    t.Convert("TBL", "", 0, r, l);
    (void)t.CreateFral({});
    (void)t.TracerAnalyse(string);
  }
  return 0;
}

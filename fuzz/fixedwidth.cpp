// Fixed-width files read into rows. Input: field count (1 byte), then per
// field a type letter and a width (1 byte each), the rest the file.
#include <string>

#include "FuzzSupport.h"
#include "platform/runtime/Value.h"
#include "util/FixedWidthFile.h"

using namespace orv::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::fuzz::Input in(data, size);
  const int count = in.byte() % 12;
  Array fields;
  for (int i = 0; i < count; ++i) {
    const char type = "CNDML"[in.byte() % 5];
    const int width = in.byte() % 80;
    fields.push_back(
        Value::newArray({Value("F" + std::to_string(i)), Value(std::string(1, type)), Value(width)}));
  }
  const auto file = orv::fuzz::scratch() / "catalogue.txt";
  orv::fuzz::writeFile(file, in.rest());
  Array table;
  orv::util::FILETOARRAY(table, file.string(), fields);
  if (!table.empty()) orv::fuzz::passed();
  return 0;
}

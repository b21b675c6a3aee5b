// XML escapes, character entities and UTF-8 bytes, both ways.
#include <string>

#include "FuzzSupport.h"
#include "platform/Text2Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const orv::platform::Utf8Table table = orv::platform::GETARRAYUTF8();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char* mode : {"", "ENTITY", "DECIMAL"}) (void)orv::platform::TEXT2XML(text, mode, table);
  // An input with a reference the decoder takes apart reaches its tables.
  if (orv::platform::XML2TEXT(text) != text) orv::fuzz::passed();
  (void)orv::platform::XML2TEXT(text, true, table);
  (void)orv::platform::XML2TEXT(orv::platform::TEXT2XML(text, "ENTITY", table), true, table);
  (void)orv::platform::CONVUNICODETOXB(text);
  return 0;
}

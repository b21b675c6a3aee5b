// The INI engine: a file's bytes read, looked up in and changed.
// Input: section, key and value (each up to a NUL byte), the rest the file.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "config/IniDocument.h"

using orv::config::IniDocument;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::fuzz::Input in(data, size);
  const std::string section(in.piece());
  const std::string key(in.piece());
  const std::string value(in.piece());
  IniDocument doc(in.rest());
  if (doc.value(section, key)) orv::fuzz::passed();
  (void)doc.sectionLines(section);

  // Untouched, a file is written back byte for byte.
  const std::string original = doc.bytes();
  if (IniDocument(original).bytes() != original) std::abort();

  if (doc.setValue(section, key, value)) {
    // A stored value reads back (line breaks became blanks, blanks around it go).
    const std::optional<std::string> back = IniDocument(doc.bytes()).value(section, key);
    if (!back) std::abort();
  }
  doc.removeKey(section, key);
  doc.replaceSection(section, {key + "=" + value, value});
  doc.removeSection(key);
  (void)IniDocument(doc.bytes()).sectionLines(section);
  return 0;
}

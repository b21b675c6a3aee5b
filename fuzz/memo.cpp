// Memo texts and text splitting. Input: tag separator, entry separator, tag,
// value (each up to a NUL byte), the rest the memo text.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "config/Memofield.h"
#include "config/SplitText.h"
#include "util/FixedWidthFile.h"

using orv::config::Memofield;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::fuzz::Input in(data, size);
  const std::string sep(in.piece());
  const std::string split(in.piece());
  const std::string tag(in.piece());
  const std::string value(in.piece());
  const std::string text(in.rest());

  Memofield m(text, sep, split);
  if (!m.getString(tag).empty()) orv::fuzz::passed();
  (void)m.getArray(tag, sep);
  (void)m.getComponentArray(tag, sep, split, "N");
  m.setString(tag, value);
  // A change that was stored reads back as the same entries.
  if (m.nError == 0 && Memofield(m.getText(), sep, split).aField != m.aField) std::abort();
  m.deleteAllTags(value);

  (void)orv::config::SPLITTEXT(text, sep, true, value.size() % 8);
  (void)orv::config::SPLITTEXT_N(text, split, false);
  (void)orv::config::SPLITLARGETEXT(text, sep, tag.size());
  (void)orv::config::SPLITLARGETEXT_N(text, split);
  (void)orv::util::SPLIT(text, sep);
  return 0;
}

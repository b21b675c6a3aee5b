// Code page conversions between every pair of the program's pages.
#include "platform/CodePage.h"

#include <string>

#include "FuzzSupport.h"

using namespace orv::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr int kPages[] = {437,  737,  850,  852,  857,   866, 1250,
                                   1251, 1252, 1253, 1254, kUtf8, 0,   12345};
  orv::fuzz::Input in(data, size);
  const int from = kPages[in.byte() % std::size(kPages)];
  const int to = kPages[in.byte() % std::size(kPages)];
  const std::string_view text = in.rest();
  const std::string out = convertCodePage(text, from, to);
  if (!out.empty()) orv::fuzz::passed();
  (void)convertCodePage(out, to, from);
  setActiveCodePages(from == 0 ? 850 : from, to == 0 ? 1252 : to);
  (void)oemToUtf8(text);
  (void)utf8ToOem(text);
  (void)ansiToOem(oemToAnsi(text));
  (void)utf8ToAnsi(ansiToUtf8(text));
  return 0;
}

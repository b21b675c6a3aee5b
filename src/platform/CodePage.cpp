/*
 * Converts text between code pages with iconv, putting "?" for what cannot be converted, and holds
 * the active OEM and ANSI pages. The short functions at the end read the active pages at each
 * call, so a change applies from the next conversion on. Descriptors are opened once per thread
 * and pair of pages and then reused, which is why a conversion first resets the one it gets.
 */
#include "platform/CodePage.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <utility>

namespace orv::platform {
namespace {

std::atomic<int> gOem{850};
std::atomic<int> gAnsi{1252};

// Null means unknown, and isKnownCodePage rests on that: a page added here is accepted by the
// conversions and by setActiveCodePages.
const char* iconvName(int cp) {
  switch (cp) {
    case 437:
      return "CP437";
    case 737:
      return "CP737";
    case 850:
      return "CP850";
    case 852:
      return "CP852";
    case 857:
      return "CP857";
    case 866:
      return "CP866";
    case 1250:
      return "CP1250";
    case 1251:
      return "CP1251";
    case 1252:
      return "CP1252";
    case 1253:
      return "CP1253";
    case 1254:
      return "CP1254";
    case kUtf8:
      return "UTF-8";
    default:
      return nullptr;
  }
}

// iconv descriptors are not thread-safe; each thread keeps its own and
// closes them when it ends.
struct DescriptorCache {
  std::map<std::pair<int, int>, iconv_t> open;
  ~DescriptorCache() {
    for (auto& [key, cd] : open)
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

iconv_t descriptor(int from, int to) {
  thread_local DescriptorCache cache;
  auto key = std::make_pair(from, to);
  auto it = cache.open.find(key);
  if (it != cache.open.end()) return it->second;
  // Both pages must be known here, as iconv_open takes no null name; convertCodePage checks that.
  // A failed open is cached too, so it is not tried again in this thread.
  iconv_t cd = iconv_open(iconvName(to), iconvName(from));
  cache.open.emplace(key, cd);
  return cd;
}

}  // namespace

bool isKnownCodePage(int cp) { return iconvName(cp) != nullptr; }

std::string convertCodePage(std::string_view text, int from, int to) {
  if (from == to || text.empty() || !isKnownCodePage(from) || !isKnownCodePage(to)) return std::string(text);
  iconv_t cd = descriptor(from, to);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  // Clears any state an earlier text left in the reused descriptor.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);

  std::string out;
  out.reserve(text.size() * (to == kUtf8 ? 2 : 1));
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char buf[1024];
  while (inLeft > 0) {
    char* o = buf;
    size_t oLeft = sizeof buf;
    size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    // iconv may stop midway, so what it converted before the stop is kept first; in and inLeft
    // have already moved past it.
    out.append(buf, static_cast<size_t>(o - buf));
    if (r != static_cast<size_t>(-1)) continue;
    // Only buf was full: go on with it emptied.
    if (errno == E2BIG) continue;
    // Unmappable or invalid: one "?" for the offending character.
    out += '?';
    size_t skip = 1;
    if (from == kUtf8) {
      // Skip the lead byte and the continuation bytes that belong to it.
      unsigned char c = static_cast<unsigned char>(*in);
      // The length the lead byte announces. A euro sign (E2 82 AC) going to 850 is skipped as
      // three bytes and gives one "?", not three. A sequence cut short ends at the first byte that
      // is no continuation, which is then converted by itself.
      size_t want = (c & 0xF8) == 0xF0 ? 4 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xE0) == 0xC0 ? 2 : 1;
      while (skip < want && skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
    }
    in += skip;
    inLeft -= skip;
    // Starts afresh after the skipped character.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t n = c < 0x80                          ? 1
                          : (c & 0xE0) == 0xC0 && c >= 0xC2 ? 2
                          : (c & 0xF0) == 0xE0              ? 3
                          : (c & 0xF8) == 0xF0 && c <= 0xF4 ? 4
                                                            : 0;
    // A byte that can start no sequence, or a sequence running past the end. The two bytes C3 A9
    // pass, while a lone E9 at the end of the text announces three bytes and fails. Empty text
    // passes.
    if (n == 0 || i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

void setActiveCodePages(int oem, int ansi) {
  // Each page is judged by itself: an unknown one leaves the former value in place, and the other
  // is still set.
  if (isKnownCodePage(oem)) gOem = oem;
  if (isKnownCodePage(ansi)) gAnsi = ansi;
}
int activeOemCodePage() { return gOem; }
int activeAnsiCodePage() { return gAnsi; }

int ansiForOem(int oem) {
  switch (oem) {
    case 852:
      return 1250;
    case 866:
      return 1251;
    case 737:
      return 1253;
    case 857:
      return 1254;
    // 437 and 850 end here, and so does any number not listed.
    default:
      return 1252;
  }
}

std::string oemToAnsi(std::string_view t) { return convertCodePage(t, gOem, gAnsi); }
std::string ansiToOem(std::string_view t) { return convertCodePage(t, gAnsi, gOem); }
std::string oemToUtf8(std::string_view t) { return convertCodePage(t, gOem, kUtf8); }
std::string utf8ToOem(std::string_view t) { return convertCodePage(t, kUtf8, gOem); }
std::string ansiToUtf8(std::string_view t) { return convertCodePage(t, gAnsi, kUtf8); }
std::string utf8ToAnsi(std::string_view t) { return convertCodePage(t, kUtf8, gAnsi); }

}  // namespace orv::platform

/*
 * Builds the mailto link from an address and an archive name, encoding both byte by byte so that
 * separators in them stay data.
 */
#include "windows/support/SupportMail.h"

#include <cctype>

namespace orv::windows::support {

std::string percentEncode(std::string_view text, std::string_view keep) {
  static const char* const hex = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' ||
        keep.find(ch) != std::string_view::npos) {
      out += ch;
    } else {
      out += '%';
      // High half first, then the low half: a space, 0x20, becomes "%20" and a backslash, 0x5C,
      // "%5C". The unsigned copy keeps bytes above 127 from giving a negative index.
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string supportArchiveName(char drive, std::string_view folder) {
  while (!folder.empty() && (folder.front() == '\\' || folder.front() == '/')) folder.remove_prefix(1);
  return std::string(1, drive) + ":\\" + std::string(folder) + "\\Support.zip";
}

std::string supportMailLink(std::string_view address, std::string_view archive) {
  std::string link = "mailto:" + percentEncode(address, "@") + "?subject=Support";
  if (!archive.empty()) link += "&body=" + percentEncode("Please attach " + std::string(archive));
  return link;
}

}  // namespace orv::windows::support

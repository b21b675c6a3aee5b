/*
 * Builds an export file name from an order's reference: exportFileName() picks extension and
 * default name by format and uses the text cleaned by exportBaseName(), while numberedFileName()
 * works on a finished name.
 */
#include "windows/orderlist/ExportNames.h"

#include "platform/Paths.h"
#include "platform/Text.h"

namespace orv::windows::orderlist {

std::string exportBaseName(std::string_view reference) {
  std::string out;
  for (const char c : platform::allTrim(reference)) {
    // Where char is signed, bytes from 128 up are negative; without the cast they would count as
    // below 32 and be dropped.
    const auto u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '>' || c == '/' || c == '\\' || c == ':' || u < 32 || u == 127) continue;
    out += c;
  }
  // Dots are stripped after the loop because a dropped character can expose one: "/.A" becomes
  // ".A", then "A".
  const auto first = out.find_first_not_of('.');
  return first == std::string::npos ? std::string() : out.substr(first);
}

std::string exportFileName(std::string_view format, std::string_view reference) {
  std::string ext = ".dat";
  std::string fallback = "FRAL.DAT";
  if (format == "FRAL") {
    ext = ".ini";
    fallback = "FRAL.INI";
  } else if (format == "XML" || format == "XMLB2B") {
    ext = ".xml";
    fallback = "ORDER.XML";
  }
  const std::string base = exportBaseName(reference);
  if (base.empty()) return fallback;
  const std::string name = base + ext;
  return platform::isPlainFileName(name) ? name : fallback;
}

std::string numberedFileName(std::string_view name, int n) {
  // Only the last dot starts the extension: "A.1.ini" with 2 gives "A.1-2.ini".
  const std::size_t dot = name.rfind('.');
  const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
  return std::string(stem) + "-" + std::to_string(n) + std::string(ext);
}

}  // namespace orv::windows::orderlist

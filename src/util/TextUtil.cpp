#include "util/TextUtil.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>

#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::util {
namespace {

constexpr std::array<const char*, 32> kAsciiNames = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                                     "BS",  "TAB", "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                                     "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                                     "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

std::string nameOf(int code, std::string_view mode) {
  if (mode == "N") {
    char buf[8];
    std::snprintf(buf, sizeof buf, "<%02d>", code);
    return buf;
  }
  return "<" + std::string(kAsciiNames[static_cast<size_t>(code)]) + ">";
}

}  // namespace

std::string VQ_ESCAPE(std::string_view text, std::string_view mode) {
  if (platform::isEmptyText(text)) return {};
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (u < 32)
      out += nameOf(u, mode);
    else
      out += c;
  }
  return out;
}

std::string VQ_UNESCAPE(std::string_view text, std::string_view mode) {
  if (platform::isEmptyText(text)) return {};
  std::string out(text);
  for (int code = 0; code < 32; ++code)
    out = platform::strTran(out, nameOf(code, mode), std::string(1, static_cast<char>(code)));
  return out;
}

std::string GETDATAFROMFIELD(std::string_view text, std::string_view tag, std::string_view tagSep,
                             std::string_view entrySep) {
  if (platform::isEmptyText(text) || platform::isEmptyText(tag)) return {};
  std::string key = std::string(tag) + std::string(tagSep);
  for (size_t p = text.find(key); p != std::string_view::npos; p = text.find(key, p + 1)) {
    // A longer tag that merely ends in this one is another entry.
    bool entryStart = p == 0 || (!entrySep.empty() && p >= entrySep.size() &&
                                 text.substr(p - entrySep.size(), entrySep.size()) == entrySep);
    if (!entryStart) continue;
    size_t start = p + key.size();
    size_t end = entrySep.empty() ? std::string_view::npos : text.find(entrySep, start);
    return std::string(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  }
  return {};
}

double CONVERTCHECKDATE(std::string_view date, std::string_view layout) {
  if (date.empty()) return 0;
  std::string t = platform::allTrim(date);
  if (layout == "DDMMYY") {
    auto part = [&](size_t from, size_t n) { return from < t.size() ? t.substr(from, n) : std::string(); };
    std::string rebuilt = "20" + part(4, 2) + part(2, 2) + part(0, 2);
    rebuilt += t.size() > 6 ? t.substr(6) : std::string("0000");
    t = rebuilt;
  } else if (t.size() == 8) {
    t += "0000";
  }
  double value = 0;
  for (char c : t) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string CALLSTACK() {
  // Names come from the symbol table; line numbers are not known at run time
  // without debug information, so they read 0.
  void* frames[64];
  int n = backtrace(frames, 64);
  std::string out;
  for (int i = 1; i < n; ++i) {
    Dl_info info{};
    if (!dladdr(frames[i], &info) || !info.dli_sname) continue;
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : info.dli_sname;
    std::free(demangled);
    size_t paren = name.find('(');
    if (paren != std::string::npos) name.resize(paren);
    out += name + "(0)\r\n";
  }
  return out;
}

void registerTextUtilFunctions(platform::FunctionRegistry& r) {
  r.bind("VQ_ESCAPE", &VQ_ESCAPE, {"cText", {"cMode", "C"}});
  r.bind("VQ_UNESCAPE", &VQ_UNESCAPE, {"cText", {"cMode", "C"}});
  r.bind("GETDATAFROMFIELD", &GETDATAFROMFIELD, {"cText", "cTag", {"cTagSep", ";"}, {"cEntrySep", "#"}});
  r.bind("CONVERTCHECKDATE", &CONVERTCHECKDATE, {"cDate", "cLayout"});
  r.bind("CALLSTACK", &CALLSTACK);
}

}  // namespace orv::util

#include "support/DriverCalls.h"

#include <dlfcn.h>
#include <sql.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex& preparedMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& prepared() {
  static std::vector<std::string> texts;
  return texts;
}

}  // namespace

extern "C" SQLRETURN SQL_API SQLPrepare(SQLHSTMT st, SQLCHAR* text, SQLINTEGER length) {
  static const auto real =
      reinterpret_cast<SQLRETURN (*)(SQLHSTMT, SQLCHAR*, SQLINTEGER)>(dlsym(RTLD_NEXT, "SQLPrepare"));
  {
    const char* chars = reinterpret_cast<const char*>(text);
    const std::lock_guard guard(preparedMutex());
    prepared().emplace_back(
        chars ? (length == SQL_NTS ? std::string(chars) : std::string(chars, static_cast<size_t>(length)))
              : std::string());
  }
  return real(st, text, length);
}

namespace orv::test {

long driverPrepares(std::string_view start) {
  const std::lock_guard guard(preparedMutex());
  long n = 0;
  for (const std::string& t : prepared()) n += t.rfind(start, 0) == 0;
  return n;
}

}  // namespace orv::test

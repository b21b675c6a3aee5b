/*
 * Stands in front of the driver manager's SQLPrepare and SQLExecute, records the statement text
 * and passes the call on unchanged. An execution brings only a handle, so its text comes from the
 * last prepare noted for that handle. The counting functions read the same lists under the same
 * mutex.
 */
#include "support/DriverCalls.h"

#include <dlfcn.h>
#include <sql.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Calls {
  std::mutex mutex;
  std::vector<std::string> prepared, executed;
  std::map<SQLHSTMT, std::string> textOf;  // what each handle has prepared last
};
Calls& calls() {
  static Calls c;
  return c;
}

long startingWith(const std::vector<std::string>& texts, std::string_view start) {
  long n = 0;
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  for (const std::string& t : texts) n += t.rfind(start, 0) == 0;
  return n;
}

}  // namespace

extern "C" SQLRETURN SQL_API SQLPrepare(SQLHSTMT st, SQLCHAR* text, SQLINTEGER length) {
  static const auto real =
      reinterpret_cast<SQLRETURN (*)(SQLHSTMT, SQLCHAR*, SQLINTEGER)>(dlsym(RTLD_NEXT, "SQLPrepare"));
  {
    const char* chars = reinterpret_cast<const char*>(text);
    std::string sql =
        chars ? (length == SQL_NTS ? std::string(chars) : std::string(chars, static_cast<size_t>(length)))
              : std::string();
    Calls& c = calls();
    const std::lock_guard guard(c.mutex);
    c.prepared.push_back(sql);
    c.textOf[st] = std::move(sql);
  }
  // The lock is already released here, so a slow server does not hold up other threads.
  return real(st, text, length);
}

extern "C" SQLRETURN SQL_API SQLExecute(SQLHSTMT st) {
  static const auto real = reinterpret_cast<SQLRETURN (*)(SQLHSTMT)>(dlsym(RTLD_NEXT, "SQLExecute"));
  {
    Calls& c = calls();
    const std::lock_guard guard(c.mutex);
    const auto it = c.textOf.find(st);
    // A handle with no noted prepare counts as an empty text, which only an empty start matches.
    c.executed.push_back(it == c.textOf.end() ? std::string() : it->second);
  }
  return real(st);
}

namespace orv::test {

long driverPrepares(std::string_view start) {
  Calls& c = calls();
  const std::lock_guard guard(c.mutex);
  return startingWith(c.prepared, start);
}

long driverExecutes(std::string_view start) {
  Calls& c = calls();
  const std::lock_guard guard(c.mutex);
  return startingWith(c.executed, start);
}

}  // namespace orv::test

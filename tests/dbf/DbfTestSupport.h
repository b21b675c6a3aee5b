#pragma once
// Helpers shared by the dBase engine tests.
#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/Text.h"
#include "platform/dbf/WorkArea.h"
#include "platform/dbf/WorkAreas.h"
#include "support/TempDir.h"

namespace orv::test::dbf {

namespace fs = std::filesystem;
using platform::Date;
using platform::Value;
using namespace platform::dbf;

// Whether fd has something to read within timeoutMs: a peer process's word
// that it reached its step.
inline bool readable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) == 1;
}

// Copies the named files of tests/fixtures/dbase into dir.
inline void copyFixtures(const TempDir& dir, const std::vector<std::string>& names) {
  for (const auto& n : names)
    fs::copy_file(fixturePath("dbase/" + n), dir / n, fs::copy_options::overwrite_existing);
}

// Values of record n of the fixture orders.dbf (see its README).
struct OrderRecord {
  std::string ordno, cust, notes;
  double sph = 0;
  Date odate;
  bool rush = false;
};

inline OrderRecord expectedOrder(int n) {
  OrderRecord r;
  char buf[16];
  std::snprintf(buf, sizeof buf, "K%06d", int((long(n) * 7919) % 100003));
  r.ordno = buf;
  r.ordno.resize(10, ' ');
  r.cust = "Customer " + std::to_string(n % 97);
  r.cust.resize(30, ' ');
  r.sph = ((n % 41) - 20) * 0.25;
  r.odate = Date::fromYmd(2024, 1, 1) + (n % 365);
  r.rush = n % 3 == 0;
  if (n % 4 != 0) {
    r.notes = "Memo for record " + std::to_string(n);
    if (n % 10 == 0)
      for (int i = 0; i < 60; ++i) r.notes += " long text";
  }
  return r;
}

// Runs body in a child process; returns its exit code (-signal when killed).
inline int runChild(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    int rc = 99;
    try {
      rc = body();
    } catch (...) {
    }
    _exit(rc);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Opens a table in a fresh work-area set of its own (not the thread's).
inline std::unique_ptr<WorkArea> openTable(const fs::path& file, bool exclusive = false,
                                           bool readOnly = false, DbfStatus* status = nullptr,
                                           std::string* error = nullptr) {
  OpenOptions o;
  o.exclusive = exclusive;
  o.readOnly = readOnly;
  return WorkArea::open(file, "T", o, status, error);
}

// The table of the index lock tests: CODE "K1001", "K1002" ... with QTY,
// indexed on CODE in "code.ntx".
inline std::string codeOf(int n) { return "K" + std::to_string(1000 + n); }

inline bool makeCodeTable(const TempDir& dir, int records) {
  if (!createTable(dir / "t.dbf", {{"CODE", 'C', 10, 0}, {"QTY", 'N', 8, 0}}, nullptr)) return false;
  auto t = openTable(dir / "t.dbf", true);
  if (!t) return false;
  for (int n = 1; n <= records; ++n)
    if (t->appendBlank() != DbfStatus::Ok || !t->put("CODE", Value(codeOf(n))) ||
        !t->put("QTY", Value(double(n))))
      return false;
  return t->createIndex(dir / "code.ntx", "", "CODE");
}

// Which file a path names now: a rebuilt index is a new file.
inline ino_t inodeOf(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The table shared, with its index.
inline std::unique_ptr<WorkArea> openCodeTable(const TempDir& dir) {
  auto t = openTable(dir / "t.dbf");
  if (t && !t->openIndex(dir / "code.ntx", "", "CODE")) t.reset();
  return t;
}

}  // namespace orv::test::dbf

#pragma once
// A process of ours doing to code.ntx what another engine's shared INDEX ON
// does: it empties the file (heeding no lock), takes the index lock, reads
// the table, writes a freshly built index (counter 1) into the same file
// and lets go of the lock; then, as that engine's program goes on, it
// appends records keyed through the file it holds open.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dbf/DbfTestSupport.h"
#include "platform/FileLock.h"
#include "platform/dbf/NtxIndex.h"

namespace orv::test::dbf {

struct OtherEngineRebuild {
  std::string expression = "CODE";
  // The key of a record by its CODE.
  std::function<std::string(const std::string&)> keyOf = [](const std::string& code) { return code; };
  bool empty = true;                  // false: the caller emptied the file already
  int ready = -1;                     // told once the file is emptied and locked
  std::chrono::milliseconds hold{0};  // the lock held so long before the table is read
  int appends = 0;
};

// Runs in the calling process; 0 when all went well.
inline int rebuildAsAnotherEngine(const fs::path& dir, const OtherEngineRebuild& r) {
  using platform::FileLock;
  const int fd = ::open((dir / "code.ntx").c_str(), O_RDWR | (r.empty ? O_TRUNC : 0) | O_CLOEXEC);
  if (fd < 0) return 2;
  FileLock lock = FileLock::lockDescriptor(fd, platform::LockMode::Exclusive, std::chrono::seconds(30),
                                           platform::LockRange{1000000000, 1});
  if (!lock || (r.ready >= 0 && ::write(r.ready, "x", 1) != 1)) return 3;
  std::this_thread::sleep_for(r.hold);
  std::vector<std::pair<std::string, uint32_t>> keys;
  {
    auto t = openTable(dir / "t.dbf", false, true);
    if (!t) return 4;
    for (uint32_t n = 1; n <= t->recordCount(); ++n) {
      if (!t->gotoRecord(n)) return 4;
      keys.emplace_back(r.keyOf(t->get("CODE").text()), n);
    }
  }
  NtxHeader h;
  h.keyExpression = r.expression;
  h.keyLength = 10;
  const fs::path fresh = dir / ("fresh" + std::to_string(::getpid()) + ".ntx");
  std::string error;
  if (!NtxIndex::create(fresh, h, keys, &error)) return 5;
  std::string bytes;
  {
    std::ifstream in(fresh, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  fs::remove(fresh);
  if (::pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()) ||
      ::ftruncate(fd, off_t(bytes.size())) != 0)
    return 6;
  lock.unlock();
  if (r.appends == 0) return 0;
  auto t = openTable(dir / "t.dbf");
  if (!t || !t->openIndex("/proc/self/fd/" + std::to_string(fd), "CODE")) return 7;
  for (int i = 0; i < r.appends; ++i) {
    const int n = int(t->recordCount()) + 1;
    DbfStatus st;
    while ((st = t->appendRecord({{0, Value(codeOf(n))}, {1, Value(double(n))}})) == DbfStatus::Busy) {
    }
    if (st != DbfStatus::Ok || !t->commit()) return 8;
  }
  return 0;
}

// Another engine's updates after its rebuild, in the calling process, as
// many as `updates`: each takes the index lock, writes a page (the root,
// as it is) and the header with the counter one up, as that engine counts
// from its fresh 1; the tree stays as it is. 0 when all went well.
inline int countUpAsAnotherEngine(const fs::path& dir, int updates) {
  const int fd = ::open((dir / "code.ntx").c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return 2;
  uint8_t head[12], root[1024];
  for (int i = 0; i < updates; ++i) {
    platform::FileLock lock = platform::FileLock::lockDescriptor(
        fd, platform::LockMode::Exclusive, std::chrono::seconds(30), platform::LockRange{1000000000, 1});
    if (!lock || ::pread(fd, head, sizeof head, 0) != ssize_t(sizeof head)) return 3;
    const uint32_t at = uint32_t(head[4] | head[5] << 8 | head[6] << 16 | uint32_t(head[7]) << 24);
    const auto counter = uint16_t((head[2] | head[3] << 8) + 1);
    head[2] = uint8_t(counter);
    head[3] = uint8_t(counter >> 8);
    if (::pread(fd, root, sizeof root, at) != ssize_t(sizeof root) ||
        ::pwrite(fd, root, sizeof root, at) != ssize_t(sizeof root) ||
        ::pwrite(fd, head, sizeof head, 0) != ssize_t(sizeof head))
      return 4;
  }
  ::close(fd);
  return 0;
}

// Another engine's appender, in the calling process: it appends a record
// (CODE codeOf(appended)) without its key, holds it and the records
// `alsoLocked` with classic POSIX locks, as such programs take them, says
// so on `ready`, and once told on `go` adds the key, as that program does
// when it has the index lock. 0 when all went well.
inline int appendKeyedLater(const fs::path& dir, uint32_t appended, const std::vector<off_t>& alsoLocked,
                            int ready, int go) {
  {
    auto t = openTable(dir / "t.dbf");  // the record without its key
    if (!t || t->appendRecord({{0, Value(codeOf(int(appended)))}, {1, Value(1.0)}}) != DbfStatus::Ok ||
        !t->commit())
      return 2;
  }
  const int fd = ::open((dir / "t.dbf").c_str(), O_RDWR | O_CLOEXEC);
  std::vector<off_t> records{off_t(appended)};
  records.insert(records.end(), alsoLocked.begin(), alsoLocked.end());
  for (off_t record : records) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 1000000000 + record;
    fl.l_len = 1;
    if (fd < 0 || ::fcntl(fd, F_SETLK, &fl) != 0) return 3;
  }
  if (::write(ready, "x", 1) != 1 || !readable(go, 30000)) return 4;
  std::string error;
  auto ntx = NtxIndex::open(dir / "code.ntx", false, &error);
  if (!ntx || ntx->lockForUpdate() != platform::LockStatus::Locked) return 5;
  const bool added = ntx->insert(codeOf(int(appended)), appended);
  ntx->unlock();
  return added ? 0 : 6;
}

}  // namespace orv::test::dbf

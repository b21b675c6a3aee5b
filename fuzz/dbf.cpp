// The dBase engine on damaged files: a table, its memo file and an index are
// opened, read, walked, sought in and appended to.
// Input: dbf length (2 bytes, little-endian), dbt length (2 bytes), the dbf
// bytes, the dbt bytes, the rest the ntx bytes.
#include <chrono>
#include <string>

#include "FuzzSupport.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkArea.h"
#include "platform/runtime/Value.h"

using namespace orv::platform;
using namespace orv::platform::dbf;

// The inputs make emptied and cut index files on purpose: nobody else is
// rebuilding them, so none is waited for.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setEmptiedWait(std::chrono::milliseconds(0));
  return 0;
}

namespace {

// Bounds every walk: a damaged file may claim millions of records.
constexpr int kSteps = 300;

void readRecord(WorkArea& t) {
  for (int i = 0; i < static_cast<int>(t.fields().size()); ++i) (void)t.get(i);
  (void)t.deleted();
}

void walk(WorkArea& t) {
  t.goTop();
  for (int n = 0; n < kSteps && !t.eof(); ++n) {
    readRecord(t);
    t.skip(1);
  }
  t.goBottom();
  for (int n = 0; n < 3 && !t.bof(); ++n) {
    readRecord(t);
    t.skip(-1);
  }
}

Value sample(char type, std::string_view text) {
  switch (type) {
    case 'N':
      return Value(static_cast<double>(text.size()) - 2.5);
    case 'D':
      return Value(Date::fromYmd(2024, 2, 29));
    case 'L':
      return Value(text.size() % 2 == 0);
    default:
      return Value(std::string(text));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::fuzz::Input in(data, size);
  const uint16_t dbfLen = in.u16();
  const uint16_t dbtLen = in.u16();
  const std::string_view dbf = in.take(dbfLen);
  const std::string_view dbt = in.take(dbtLen);
  const std::string_view ntx = in.rest();

  const auto dir = orv::fuzz::scratch();
  std::error_code ec;
  for (const char* name : {"T.DBF", "T.DBT", "T.NTX", "T2.NTX"}) std::filesystem::remove(dir / name, ec);
  orv::fuzz::writeFile(dir / "T.DBF", dbf);
  orv::fuzz::writeFile(dir / "T.DBT", dbt);
  if (!ntx.empty()) orv::fuzz::writeFile(dir / "T.NTX", ntx);

  OpenOptions options;
  options.exclusive = true;
  DbfStatus status = DbfStatus::Ok;
  std::string error;
  std::unique_ptr<WorkArea> t = WorkArea::open(dir / "T.DBF", "T", options, &status, &error);
  if (!t) return 0;
  orv::fuzz::passed();
  (void)t->recordCount();
  walk(*t);
  t->gotoRecord(dbfLen % 7);
  readRecord(*t);

  if (!ntx.empty() && t->openIndex(dir / "T.NTX") && t->setOrder(1)) {
    walk(*t);
    const std::string key(dbt.substr(0, 8));
    t->seek(Value(key), true);
    readRecord(*t);
    t->seek(Value(key));
    t->seek(Value(static_cast<double>(dbtLen)));
  }

  if (t->appendBlank() == DbfStatus::Ok) {
    const std::string text(ntx.substr(0, 12));
    for (int i = 0; i < static_cast<int>(t->fields().size()); ++i)
      t->put(i, sample(t->fields()[static_cast<size_t>(i)].type, text));
    t->commit();
    readRecord(*t);
  }
  walk(*t);
  return 0;
}

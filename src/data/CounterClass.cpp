#include "data/CounterClass.h"

#include <chrono>
#include <thread>

#include "data/SQL_Connection.h"
#include "platform/Pub.h"

namespace orv {

CounterClass::CounterClass(std::shared_ptr<SQL_Connection> conn)
    : oConnection(conn ? std::move(conn) : pub().oSQLConnection),
      oSystemCounter(std::make_unique<SQL_Update>("system_counter", oConnection)) {}

bool CounterClass::getNextNumber(const std::string& key) {
  if (!oConnection) return false;
  for (int attempt = 1; attempt <= 10; ++attempt) {
    oConnection->BeginTransaction();
    bool ok = false;
    if (RecordPtr row = oSystemCounter->fetchRecord(SqlWhere::keys({key}))) {
      SqlValue old = row->get("CountAct");
      generateNumber(row);
      // Written back only while the row still holds the number read: another
      // workstation that advanced the range in between makes this change no row.
      ok = oSystemCounter->update(nullptr, SqlWhere::pairs({{"CountKey", key}, {"CountAct", old}}),
                                  "CountAct=" + numberText(nCountAct)) &&
           oSystemCounter->nError != -1;
    }
    if (ok) {
      oConnection->EndTransaction();
      return true;
    }
    oConnection->RollbackTransaction();
    oConnection->EndTransaction();
    if (attempt < 10) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

void CounterClass::generateNumber(const RecordPtr& row) {
  double act = row->get("CountAct").number();
  double step = row->get("Increment").number();
  double min = row->get("CountMin").number();
  double max = row->get("CountMax").number();
  double n = act + step;
  if (step > 0) {
    if (n > max) n = (min - 1) + n - max;
    if (n < min) n = min;
  } else {
    if (n < min) n = max;
    if (n > max) n = max;
  }
  nCountAct = n;
  size_t width = numberPlain(max).size();
  std::string digits = numberPlain(n);
  char pad = row->get("LeadingZeros").text() == "Y" ? '0' : ' ';
  if (digits.size() < width) digits.insert(0, width - digits.size(), pad);
  cCountAct = trim(row->get("Prefix").text()) + digits + trim(row->get("Postfix").text());
}

}  // namespace orv

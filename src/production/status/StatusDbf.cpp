// A status event in the DBF order tables: the order header's current status
// and the order's one record in the status table.
#include "config/Edition.h"
#include "data/dbf/DBF_Table.h"
#include "order/dbf/OrderDbfTables.h"
#include "platform/Text.h"
#include "production/status/Status_Single.h"
#include "tables/OrderJournal.h"

namespace orv::production {
using data::DBF_Table;
using data::RecordPtr;
namespace orderdbf = order::orderdbf;

namespace {

// Index orders of the header table.
constexpr int kByNumber = 1, kByReference = 2, kByHostNumber = 3;
// Numbers from outside are keyed in this width.
constexpr int kOutsideWidth = 10;

// A refused lock is the event's failure, never a message box.
class Quiet {
 public:
  explicit Quiet(DBF_Table& t) : t_(t), saved_(t.lMsg) { t.lMsg = false; }
  ~Quiet() { t_.lMsg = saved_; }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  DBF_Table& t_;
  bool saved_;
};

std::string folded(std::string_view s) { return platform::upper(platform::allTrim(s)); }

}  // namespace

bool Status_Single::write_DBF_Status() {
  resetError();
  DBF_Table* head = orderdbf::table(cHeader, false);
  DBF_Table* stat = orderdbf::table(cStat, false);
  if (!head || !stat) {
    fail(-1, "the order tables " + cHeader + " and " + cStat + " are not open");
    return false;
  }
  Quiet quietHead(*head), quietStat(*stat);
  // A dead writer's change taken back later would undo this booking.
  tables::settleOrderJournals(*head);

  const int statusWidth = orderdbf::fieldWidth(*stat, "STATUS", 4);
  if (platform::allTrim(cStatus).size() > static_cast<size_t>(statusWidth)) {
    fail(-1, "status code \"" + cStatus + "\" is longer than the status field");
    return false;
  }

  RecordPtr found;
  if (!cOrdNumb.empty()) {
    const int width = orderdbf::fieldWidth(*head, "ORDNUMB", 10);
    if (platform::allTrim(cOrdNumb).size() > static_cast<size_t>(width)) {
      fail(-1, "order number longer than " + std::to_string(width) + " characters");
      return false;
    }
    // Keyed as the order storage keys it, so an unpadded number still finds its order.
    found = head->fetchRecord(orderdbf::orderNumber(*head, cOrdNumb), kByNumber);
  } else if (!cOrdNumbX.empty() && (config::Edition({}, cProgType, {}).statusByOutsideNumber() || lStatNew)) {
    found = head->fetchRecord(platform::padL(platform::allTrim(cOrdNumbX), kOutsideWidth), kByNumber);
    if (found && (cProgType == "XAJ" || lCheckRef) &&
        folded(orderdbf::text(found, "REFERENCE")) != folded(cReference)) {
      fail(-1, "the order found by its outside number has another reference");
      return false;
    }
  } else if (!cOrdNumbH.empty() && cProgType == "QOD") {
    found = head->fetchRecord(platform::padL(cOrdNumbH, kOutsideWidth), kByHostNumber);
  } else if (!platform::allTrim(cReference).empty()) {
    found = head->fetchRecord(cReference, kByReference);
  } else {
    // An empty reference would match the first order of the index.
    fail(-1, "no order number, outside number or reference to find the order by");
    return false;
  }
  if (!found) {
    fail(-1, "order not found");
    return false;
  }
  const long headRecord = head->nRecNo;
  cOrdNumb = orderdbf::text(found, "ORDNUMB");

  // Both records are locked before either is written: the header never
  // moves without its status record, nor the other way round.
  if (!head->lock(headRecord)) {
    fail(-2, "the order header is locked by another user");
    return false;
  }
  long statRecord = 0;
  if (stat->seek(cOrdNumb, kByNumber)) {
    statRecord = stat->nRecNo;
    if (!stat->lock(statRecord)) {
      head->unlock(headRecord);
      fail(-2, "the order's status record is locked by another user");
      return false;
    }
  }

  RecordPtr status = stat->Record();
  orderdbf::put(status, "ORDNUMB", cOrdNumb);
  orderdbf::put(status, "STATUS", cStatus);
  if (!dStatDate.empty()) orderdbf::putDate(status, "STATDATE", dStatDate);
  if (!cStatTime.empty()) orderdbf::put(status, "STATTIME", cStatTime);
  if (!cStatText.empty()) orderdbf::put(status, "STATTEXT", cStatText);
  // The new record is the one an append gives, locked until it is written.
  // Journalled, so that a larger store of the order can take the event back.
  const bool statusWritten =
      statRecord ? orderdbf::updateRecord(*stat, status, statRecord) : orderdbf::appendRecord(*stat, status);
  if (!statusWritten) {
    if (statRecord) stat->unlock(statRecord);
    head->unlock(headRecord);
    fail(-1, "the status record was not written");
    return false;
  }

  RecordPtr header = head->Record();
  if (!dDelvDate.empty()) orderdbf::putDate(header, "DELVDATE", dDelvDate);
  if (!cOrdNumbH.empty()) orderdbf::put(header, "ORDNUMBX", cOrdNumbH);
  if (!dStatDate.empty()) orderdbf::putDate(header, "STATDATE", dStatDate);
  if (!cStatTime.empty()) orderdbf::put(header, "STATTIME", cStatTime);
  if (!cStatUser.empty()) orderdbf::put(header, "STATUSER", cStatUser);
  orderdbf::put(header, "STATUS", cStatus);
  // Held locked since before the status record was written, so only the
  // disk can refuse it now.
  const bool headerWritten = orderdbf::updateRecord(*head, header, headRecord);
  head->unlock(headRecord);
  if (!headerWritten) {
    fail(-1, "the order header was not written");
    return false;
  }
  return true;
}

}  // namespace orv::production

#include "order/dbf/OrderDbfTables.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "data/ValueConvert.h"
#include "platform/FieldCheck.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "tables/DbfTables.h"
#include "util/sql/OrderNumber.h"

namespace orv::order::orderdbf {
using data::DBF_Table;
using data::RecordPtr;
using data::RecordValue;

DBF_Table* table(const std::string& alias, bool archive) {
  DBF_Table* t = tables::dbfTable(archive ? alias + "ARCH" : alias);
  return t && t->aStruc ? t : nullptr;
}

std::string storeTablesFault(std::initializer_list<const std::string*> aliases, bool archive) {
  for (const std::string* alias : aliases) {
    DBF_Table* t = tables::dbfTable(archive ? *alias + "ARCH" : *alias);
    if (!t || (t->aStruc && t->cOpenError.empty()) || t->reopen()) continue;
    return t->cOpenError.empty() ? "the order table " + t->cAlias + " is not open" : t->cOpenError;
  }
  return {};
}

std::string text(const RecordPtr& rec, std::string_view field) {
  const RecordValue& v = rec->get(field);
  return v.isText() ? v.text() : std::string();
}

double number(const RecordPtr& rec, std::string_view field) {
  const RecordValue& v = rec->get(field);
  if (v.isNumber()) return v.number();
  if (v.isText()) return platform::leadingNumber(v.text());
  return 0;
}

platform::Date date(const RecordPtr& rec, std::string_view field) {
  const RecordValue& v = rec->get(field);
  return v.isDate() ? data::toDate(v.date()) : platform::Date();
}

void put(const RecordPtr& rec, std::string_view field, RecordValue value) {
  rec->set(field, std::move(value));  // a field the record lacks is left alone
}

void putDate(const RecordPtr& rec, std::string_view field, const platform::Date& d) {
  put(rec, field, RecordValue(data::toRecordDate(d)));
}

int fieldWidth(DBF_Table& t, std::string_view field, int dflt) {
  if (!t.aStruc) return dflt;
  for (const auto& f : *t.aStruc)
    if (platform::equalsExact(platform::upper(f.name), platform::upper(field))) return f.length;
  return dflt;
}

std::string orderNumber(DBF_Table& t, std::string_view ordNumb) {
  const int width = fieldWidth(t, "ORDNUMB", 10);
  const std::string trimmed = platform::allTrim(ordNumb);
  bool digits = !trimmed.empty();
  for (char c : trimmed) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  if (digits) return platform::padL(trimmed, std::max(width, static_cast<int>(trimmed.size())));
  return platform::padR(ordNumb, std::max(width, static_cast<int>(ordNumb.size())));
}

std::string twoDigits(std::string_view what, double n) { return platform::numberToField(what, n, 2); }

namespace {
thread_local WriteJournal* innermost = nullptr;
thread_local std::string lastFault;  // of the store the outermost journal spans
thread_local ReadCheck* innermostCheck = nullptr;
}  // namespace

ReadCheck::ReadCheck() : outer_(innermostCheck) { innermostCheck = this; }

ReadCheck::~ReadCheck() { innermostCheck = outer_; }

void ReadCheck::note(const DBF_Table& t) {
  if (innermostCheck && !t.cReadError.empty()) innermostCheck->damaged_ = true;
}

WriteJournal::WriteJournal() : outer_(innermost) {
  if (!outer_) lastFault.clear();
  innermost = this;
}

WriteJournal::~WriteJournal() {
  innermost = outer_;
  // A store inside a larger one: what it wrote is taken back with the rest.
  if (outer_) {
    outer_->steps_.insert(outer_->steps_.end(), steps_.begin(), steps_.end());
    outer_->touched_.insert(outer_->touched_.end(), touched_.begin(), touched_.end());
    for (tables::OrderJournal& j : onDisk_) outer_->onDisk_.push_back(std::move(j));
    return;
  }
  onDisk_.clear();
  // The records are in the files, seen by every workstation; the order
  // tables take no flush to disk per order, as dBase programs never did.
  // Their indexes were locked once for the whole store; now others may.
  for (DBF_Table* t : touched_) {
    t->lDurable = true;
    t->holdIndexLocks(false);
  }
}

void WriteJournal::touch(DBF_Table& t) {
  if (!t.lDurable) return;
  t.lDurable = false;
  t.holdIndexLocks(true);
  touched_.push_back(&t);
}

WriteJournal* WriteJournal::current() { return innermost; }

bool WriteJournal::finish() {
  bool ok = true;
  for (DBF_Table* t : touched_) ok = t->writeHeldIndexChanges() && ok;
  return ok;
}

bool WriteJournal::rollback(std::vector<Order_Header::DbfLeftover>* left, const std::string& ordNumb) {
  bool ok = true;
  for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
    switch (it->kind) {
      case Kind::Appended:
        if (!it->table->Delete(it->recno)) {
          ok = false;
          if (left) left->push_back({it->table->cAlias, it->recno, ordNumb});
        }
        break;
      case Kind::Deleted:
        ok = it->table->recall(it->recno) && ok;
        break;
      case Kind::Changed:
        ok = it->table->update(it->before, it->recno) && ok;
        break;
    }
  }
  steps_.clear();
  return ok;
}

namespace {
// Past Clipper's record, file and append locks and our share byte.
constexpr off_t kNumberLockByte = 0x7FFFFFFE;
// Another workstation holds the lock for one order's store.
constexpr std::chrono::seconds kNumberLockWait{10};
}  // namespace

NumberLock::NumberLock(DBF_Table& head) {
  lock_ = platform::FileLock::lock(platform::hostPath(head.cPath + head.cFileName),
                                   platform::LockMode::Exclusive, kNumberLockWait, {kNumberLockByte, 1});
  if (!lock_) error_ = "the order numbers stay locked by another workstation";
}

bool numberTaken(DBF_Table& head, const std::string& ordNumb) {
  return util::sql::orderNumberInUse(orderNumber(head, ordNumb));
}

bool removeLeftovers(std::vector<Order_Header::DbfLeftover>& left) {
  std::erase_if(left, [](const Order_Header::DbfLeftover& l) {
    DBF_Table* t = table(l.alias, false);
    if (!t) return false;
    if (t->isDeleted(l.recno)) return true;
    const RecordPtr rec = t->fetchRecord(l.recno);
    // Packed meanwhile: the record there is another one.
    if (!rec || platform::allTrim(text(rec, "ORDNUMB")) != platform::allTrim(l.ordNumb)) return true;
    return t->Delete(l.recno);
  });
  return left.empty();
}

namespace {
bool noted(DBF_Table& t, bool ok) {
  if (!ok) lastFault = "the order table " + t.cAlias + " refused a record: " + t.lastError();
  return ok;
}

// dBase cuts a text to its field and stores no number wider than it: such a
// value refuses the record before it is written, by the field's name, as
// does one refused while the record was made (a diameter in its two
// characters). Outside a check the engine's own rules stand.
bool fitsFields(const DBF_Table& t, const RecordPtr& rec) {
  if (!rec || !t.aStruc) return true;
  for (const platform::dbf::FieldInfo& f : *t.aStruc) {
    const data::RecordValue& v = rec->get(f.name);
    const std::string what = "the field " + f.name;
    if (f.type == 'C' && v.isText())
      platform::fieldText(what, v.text(), f.length);
    else if (f.type == 'N' && v.isNumber())
      platform::numberToField(what, v.number(), f.length, f.decimals);
  }
  return !platform::FieldCheck::anyRefused();
}

}  // namespace

std::string writeFault() { return lastFault; }

bool appendRecord(DBF_Table& t, const RecordPtr& rec) {
  if (!fitsFields(t, rec)) return false;
  if (WriteJournal* j = WriteJournal::current()) j->touch(t);
  if (!noted(t, t.insert(rec))) return false;
  if (WriteJournal* j = WriteJournal::current())
    j->steps_.push_back({WriteJournal::Kind::Appended, &t, t.nRecNo, {}});
  return true;
}

bool appendRecords(DBF_Table& t, const std::vector<RecordPtr>& recs) {
  if (recs.empty()) return true;
  for (const RecordPtr& rec : recs)
    if (!fitsFields(t, rec)) return false;
  WriteJournal* j = WriteJournal::current();
  if (j) j->touch(t);
  std::vector<long> stored;
  const bool ok = noted(t, t.insertAll(recs, &stored));
  if (j)
    for (long n : stored) j->steps_.push_back({WriteJournal::Kind::Appended, &t, n, {}});
  return ok;
}

// A write refused part-way may have reached the table already (the record
// written, its keys refused): it is taken back as well.
bool updateRecord(DBF_Table& t, const RecordPtr& rec, long recno) {
  if (!fitsFields(t, rec)) return false;
  WriteJournal* j = WriteJournal::current();
  if (j) j->touch(t);
  RecordPtr before = j ? t.fetchRecord(recno) : nullptr;
  const bool ok = noted(t, t.update(rec, recno));
  if (j && before) j->steps_.push_back({WriteJournal::Kind::Changed, &t, recno, before});
  return ok;
}

bool deleteRecord(DBF_Table& t, long recno) {
  WriteJournal* j = WriteJournal::current();
  if (j) j->touch(t);
  const bool ok = noted(t, t.Delete(recno));
  if (j) j->steps_.push_back({WriteJournal::Kind::Deleted, &t, recno, {}});
  return ok;
}

void RecordBatch::add(DBF_Table& t, const RecordPtr& rec) {
  auto it = std::find_if(tables_.begin(), tables_.end(), [&](const auto& e) { return e.first == &t; });
  if (it == tables_.end()) it = tables_.insert(tables_.end(), {&t, {}});
  it->second.push_back(rec);
}

bool RecordBatch::append() {
  const auto tables = std::move(tables_);
  tables_.clear();
  for (const auto& [t, recs] : tables)
    if (!appendRecords(*t, recs)) return false;
  return true;
}

}  // namespace orv::order::orderdbf

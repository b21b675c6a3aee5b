// The current record: field values to and from the record bytes and the
// memo file, and writing the record with its keys.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/Date.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/dbf/WorkArea.h"
#include "platform/dbf/WorkAreaImpl.h"

namespace orv::platform::dbf {

using namespace workarea;

Value WorkArea::Impl::BufferResolver::get(int slot) { return d_->decode(buffer_, slot); }

Value WorkArea::Impl::decode(const std::string& buffer, int field) {
  const FieldInfo& f = layout().fields[static_cast<size_t>(field)];
  std::string_view raw(buffer.data() + layout().offsets[static_cast<size_t>(field)],
                       static_cast<size_t>(f.length));
  switch (f.type) {
    case 'C':
      return Value(fromTable(raw));
    case 'N': {
      std::string t = platform::allTrim(raw);
      if (t.empty()) return Value(0.0);
      // Not strtod: the GUI's locale may want a decimal comma.
      double v = 0;
      const char* first = t.data() + (t[0] == '+' ? 1 : 0);
      auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
      return Value(ec == std::errc() && end == t.data() + t.size() ? v : 0.0);
    }
    case 'D':
      return Value(Date::fromDtos(raw));
    case 'L':
      return Value(raw[0] == 'T' || raw[0] == 't' || raw[0] == 'Y' || raw[0] == 'y');
    case 'M': {
      std::string t = platform::allTrim(raw);
      if (t.empty() || !dbt) return Value(std::string());
      uint64_t block = 0;
      for (char c : t) {
        if (c < '0' || c > '9' || block > DbtFile::kMaxBlock) {
          error = "field " + f.name + " holds no memo block number";
          return Value(std::string());
        }
        block = block * 10 + static_cast<uint64_t>(c - '0');
      }
      if (block == 0) return Value(std::string());
      std::string text;
      if (!dbt->read(block, &text, &error)) return Value(std::string());
      return Value(fromTable(text));
    }
    default:
      return Value();
  }
}

bool WorkArea::Impl::encode(int field, const Value& value) {
  const FieldInfo& f = layout().fields[static_cast<size_t>(field)];
  char* at = rec.data() + layout().offsets[static_cast<size_t>(field)];
  const size_t len = static_cast<size_t>(f.length);
  auto wrongKind = [&](const char* want) {
    return fail("field " + f.name + " takes " + want + ", not a value of type " + value.typeLetter());
  };
  switch (f.type) {
    case 'C': {
      if (!value.isText()) return wrongKind("a text");
      std::string t = toTable(value.text());
      t.resize(len, ' ');
      std::memcpy(at, t.data(), len);
      return true;
    }
    case 'N': {
      if (!value.isNumber()) return wrongKind("a number");
      std::string t = platform::numberToText(value.number(), f.length, f.decimals);
      if (t.find('*') != std::string::npos)
        return fail("the number " + platform::numberToText(value.number()) + " does not fit field " + f.name);
      std::memcpy(at, t.data(), len);
      return true;
    }
    case 'D': {
      if (!value.isDate()) return wrongKind("a date");
      std::string t = value.date().dtos();
      std::memcpy(at, t.data(), 8);
      return true;
    }
    case 'L':
      if (!value.isLogical()) return wrongKind("a logical");
      *at = value.logical() ? 'T' : 'F';
      return true;
    case 'M': {
      if (!value.isText()) return wrongKind("a text");
      if (!dbt) return fail("the table has no memo file");
      if (value.text().empty()) {
        std::memset(at, ' ', len);
        return true;
      }
      uint32_t block = 0;
      if (!dbt->append(toTable(value.text()), shared(), &block, &error)) return false;
      std::string t = platform::padL(std::to_string(block), 10);
      std::memcpy(at, t.data(), 10);
      return true;
    }
    default:
      return fail("field " + f.name + " cannot be written");
  }
}

// Writes the current record when changed and brings every index up to it.
bool WorkArea::Impl::flush() {
  if (!dirty) return true;
  dirty = false;
  const bool onDisk = written;
  written = false;
  dropAhead();
  if (pending) {
    // Record, end mark and count in two writes, before any index entry.
    pending = false;
    uint32_t n = 0;
    if (!dbf->appendRecord(rec.data(), &n, &error)) {
      isNew = false;
      phantom();
      return false;
    }
  } else if (!onDisk && !dbf->writeRecord(recno, rec.data(), &error)) {
    return false;
  }
  bool ok = true;
  for (auto& ie : indexes) {
    std::string newKey, oldKey;
    bool inNew = true, inOld = true;
    if (!included(ie, rec, &inNew) || (inNew && !keyOf(ie, rec, &newKey))) {
      ok = false;
      continue;
    }
    if (isNew) {
      if (inNew) {
        ok = updateIndex(ie, nullptr, &newKey) && ok;
        cursorSynced = false;
      }
    } else {
      if (!included(ie, orig, &inOld) || (inOld && !keyOf(ie, orig, &oldKey))) {
        ok = false;
        continue;
      }
      if (inOld != inNew || oldKey != newKey) {
        ok = updateIndex(ie, inOld ? &oldKey : nullptr, inNew ? &newKey : nullptr) && ok;
        cursorSynced = false;
      }
    }
  }
  isNew = false;
  orig = rec;
  return ok;
}

void WorkArea::Impl::phantom() {
  recno = dbf->count() + 1;
  rec = blank;
  orig = blank;
  eof = true;
  unread = false;
  cursorSynced = false;
}

// Reads record n (writing the current one first); outside the table it
// becomes the phantom record behind the last one.
bool WorkArea::Impl::load(uint32_t n) {
  if (!place(n)) return false;
  return ensureRead();
}

// Moves to record n without reading it: a walk that uses no field, nor the
// deleted flag, costs no record read.
bool WorkArea::Impl::place(uint32_t n) {
  flush();
  if (n > dbf->count() && shared()) dbf->rereadCount(&error);
  if (n == 0 || n > dbf->count()) {
    phantom();
    return false;
  }
  recno = n;
  eof = false;
  unread = true;
  return true;
}

bool WorkArea::Impl::ensureRead() {
  if (!unread) return !eof;
  unread = false;
  if (readAhead && (recno < aheadFirst || recno >= aheadFirst + aheadCount)) {
    constexpr uint32_t kAheadRecords = 16;
    const uint32_t n = std::min(kAheadRecords, dbf->count() - recno + 1);
    ahead.resize(size_t(n) * layout().recordLength);
    aheadCount = dbf->readRecords(recno, n, ahead.data(), &error) ? n : 0;
    aheadFirst = recno;
  }
  if (readAhead && recno >= aheadFirst && recno < aheadFirst + aheadCount) {
    rec.assign(ahead, size_t(recno - aheadFirst) * layout().recordLength, layout().recordLength);
  } else if (!dbf->readRecord(recno, rec.data(), &error)) {
    phantom();
    return false;
  }
  orig = rec;
  return true;
}

Value WorkArea::get(int field) {
  if (field < 0 || field >= static_cast<int>(fields().size())) {
    d_->error = "no field number " + std::to_string(field);
    return Value();
  }
  d_->ensureRead();
  return d_->decode(d_->rec, field);
}

Value WorkArea::get(std::string_view name) {
  int field = fieldIndex(name);
  if (field < 0) {
    d_->error = "no field " + std::string(name) + " in " + d_->alias;
    return Value();
  }
  return get(field);
}

bool WorkArea::put(int field, const Value& value) {
  if (d_->readOnly) return d_->fail(d_->alias + " is open read-only");
  if (d_->eof) return d_->fail("no current record in " + d_->alias);
  if (field < 0 || field >= static_cast<int>(fields().size()))
    return d_->fail("no field number " + std::to_string(field));
  if (!d_->ensureRead()) return false;
  if (!d_->encode(field, value)) return false;
  d_->dirty = true;
  d_->written = false;
  return true;
}

bool WorkArea::put(std::string_view name, const Value& value) {
  int field = fieldIndex(name);
  if (field < 0) return d_->fail("no field " + std::string(name) + " in " + d_->alias);
  return put(field, value);
}

DbfStatus WorkArea::appendBlank() { return appendRecord({}); }

DbfStatus WorkArea::appendRecord(const std::vector<std::pair<int, Value>>& values) {
  if (d_->readOnly) {
    d_->fail(d_->alias + " is open read-only");
    return DbfStatus::Failed;
  }
  d_->flush();
  // The values go into a record of their own first (memo texts into fresh
  // blocks), so a value that does not fit appends nothing.
  std::string filled = d_->blank;
  if (!values.empty()) {
    std::swap(filled, d_->rec);
    bool ok = true;
    for (const auto& [field, value] : values) {
      if (field < 0 || field >= static_cast<int>(fields().size())) {
        ok = d_->fail("no field number " + std::to_string(field));
        break;
      }
      if (!(ok = d_->encode(field, value))) break;
    }
    std::swap(filled, d_->rec);
    if (!ok) return DbfStatus::Failed;
  }
  FileLock appendLock;
  FileLock newRecordLock;
  if (d_->shared()) {
    appendLock =
        FileLock::lockDescriptor(d_->dbf->fd(), LockMode::Exclusive, kAppendLockWait, {kLockBase, 1});
    if (!appendLock) {
      d_->fail("APPEND not possible: " + d_->alias + " is locked by another user");
      return appendLock.status() == LockStatus::Failed ? DbfStatus::Failed : DbfStatus::Busy;
    }
    if (!d_->dbf->rereadCount(&d_->error)) return DbfStatus::Failed;
    // The new record's lock lies inside the file lock's range: another
    // holder of the file lock keeps the append off, as other engines expect.
    if (!d_->fileLock) {
      const uint32_t next = d_->dbf->count() + 1;
      newRecordLock =
          FileLock::tryLockDescriptor(d_->dbf->fd(), LockMode::Exclusive, {kLockBase + off_t(next), 1});
      if (!newRecordLock) {
        d_->fail("APPEND not possible: " + d_->alias + " is locked by another user");
        return newRecordLock.status() == LockStatus::Busy ? DbfStatus::Busy : DbfStatus::Failed;
      }
    }
  }
  uint32_t n = d_->dbf->count() + 1;
  if (d_->exclusive) {
    // Nobody else sees the table: the record goes to the file with its values.
    d_->pending = true;
  } else {
    // Shared: the number is taken now, under the append lock, and the
    // record goes to the file with its values.
    if (!d_->dbf->appendRecord(filled.data(), &n, &d_->error)) return DbfStatus::Failed;
    appendLock.unlock();
  }
  d_->recno = n;
  d_->rec = std::move(filled);
  d_->orig = d_->blank;
  d_->unread = false;
  d_->eof = d_->bof = d_->found = false;
  d_->cursorSynced = false;
  d_->isNew = true;
  d_->dirty = d_->pending || !d_->indexes.empty();
  d_->written = !d_->pending;  // only the keys are due
  if (newRecordLock) d_->recordLocks.emplace(n, std::move(newRecordLock));
  return DbfStatus::Ok;
}

bool WorkArea::deleteRecord() {
  if (d_->readOnly) return d_->fail(d_->alias + " is open read-only");
  if (d_->eof || !d_->ensureRead()) return d_->fail("no current record in " + d_->alias);
  d_->rec[0] = '*';
  d_->dirty = true;
  d_->written = false;
  return true;
}

bool WorkArea::recall() {
  if (d_->readOnly) return d_->fail(d_->alias + " is open read-only");
  if (d_->eof || !d_->ensureRead()) return d_->fail("no current record in " + d_->alias);
  d_->rec[0] = ' ';
  d_->dirty = true;
  d_->written = false;
  return true;
}

bool WorkArea::commit(bool durable) {
  bool ok = d_->flush();
  for (auto& ie : d_->indexes)
    if (!ie.ntx->writeChanges()) ok = d_->fail("index " + ie.tag + ": " + ie.ntx->error() + " (reindex)");
  if (!d_->readOnly && durable) {
    if (!d_->dbf->sync()) ok = d_->fail(sysError("cannot flush " + d_->path.filename().string()));
    if (d_->dbt && !d_->dbt->sync()) ok = d_->fail(sysError("cannot flush the memo file"));
  }
  return ok;
}

}  // namespace orv::platform::dbf

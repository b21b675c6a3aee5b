#include "platform/dbf/WorkArea.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <map>

#include "platform/CodePage.h"
#include "platform/Date.h"
#include "platform/FileLock.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbtFile.h"
#include "platform/dbf/NtxIndex.h"

namespace orv::platform::dbf {

using platform::EvalResult;
using platform::Expression;
using platform::FileLock;
using platform::LockMode;
using platform::LockStatus;
using platform::Value;

namespace {

std::atomic<bool> gHideDeleted{false};

// An appender holds the append lock for a moment only: wait that long for
// it before reporting a conflict, whose retries are the caller's. An index
// build holds appends off for longer.
constexpr std::chrono::milliseconds kAppendLockWait{100};
constexpr std::chrono::milliseconds kBuildLockWait{5000};

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The memo file beside a table: same stem, ".dbt" in the case of the
// table's extension, or whichever case exists.
std::filesystem::path memoPathFor(const std::filesystem::path& dbf) {
  std::string ext = dbf.extension().string();
  bool upper = !ext.empty() && std::isupper(static_cast<unsigned char>(ext.back()));
  std::filesystem::path first = dbf, second = dbf;
  first.replace_extension(upper ? ".DBT" : ".dbt");
  second.replace_extension(upper ? ".dbt" : ".DBT");
  std::error_code ec;
  if (!std::filesystem::exists(first, ec) && std::filesystem::exists(second, ec)) return second;
  return first;
}

std::string sysError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Writes bytes into a new file beside target and moves it into place, so
// the target is either the old file or the complete new one.
bool writeBeside(const std::filesystem::path& target, const std::string& bytes, bool replace,
                 std::string* error) {
  std::filesystem::path tmp = target;
  tmp += ".tmp" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    *error = sysError("cannot create " + tmp.filename().string());
    return false;
  }
  bool ok = pwriteAll(fd, bytes.data(), bytes.size(), 0) && ::fdatasync(fd) == 0;
  ::close(fd);
  if (ok) {
    ok = replace ? ::rename(tmp.c_str(), target.c_str()) == 0 : ::link(tmp.c_str(), target.c_str()) == 0;
    if (!ok) *error = sysError("cannot create " + target.filename().string());
  } else {
    *error = sysError("cannot write " + tmp.filename().string());
  }
  ::unlink(tmp.c_str());
  return ok;
}

}  // namespace

void setHideDeleted(bool on) { gHideDeleted.store(on, std::memory_order_relaxed); }
bool hideDeleted() { return gHideDeleted.load(std::memory_order_relaxed); }

bool createTable(const std::filesystem::path& dbf, const std::vector<FieldInfo>& fields, std::string* error) {
  std::string dummy;
  if (!error) error = &dummy;
  std::vector<FieldInfo> upperFields = fields;
  for (auto& f : upperFields) {
    f.name = upperAscii(f.name);
    if (f.type >= 'a' && f.type <= 'z') f.type = static_cast<char>(f.type - 'a' + 'A');
  }
  if (!validFields(upperFields, error)) return false;
  std::error_code ec;
  if (std::filesystem::exists(dbf, ec)) {
    *error = "the table " + dbf.string() + " exists already";
    return false;
  }
  bool memo = false;
  for (const auto& f : upperFields) memo = memo || f.type == 'M';
  if (memo && !writeBeside(memoPathFor(dbf), DbtFile::emptyFile(), true, error)) return false;
  return writeBeside(dbf, makeDbfHeader(upperFields, memo ? 0x83 : 0x03, 0) + '\x1A', false, error);
}

// ---------------------------------------------------------------------------

namespace {

struct IndexEntry {
  std::unique_ptr<NtxIndex> ntx;
  std::filesystem::path path;
  std::string tag;
  Expression key;
  char keyType = 'C';  // type of the key value: C, N, D, L
  int keyLength = 0;
  int keyDecimals = 0;
};

}  // namespace

struct WorkArea::Impl {
  WorkArea* self = nullptr;
  std::string alias;
  std::filesystem::path path;
  bool exclusive = false;
  bool readOnly = false;
  int codePage = 0;
  std::unique_ptr<DbfFile> dbf;
  std::unique_ptr<DbtFile> dbt;
  FileLock shareLock;
  std::map<uint32_t, FileLock> recordLocks;
  FileLock fileLock;
  std::string error;

  std::string blank;  // a blank record
  std::string rec;    // the current record as it will be written
  std::string orig;   // the current record as it is in the file (the keys the indexes hold)
  uint32_t recno = 0;
  bool eof = true;
  bool bof = true;
  bool found = false;
  bool dirty = false;
  bool isNew = false;    // appended; its keys are not in the indexes yet
  bool pending = false;  // appended in exclusive use: not in the file yet

  std::vector<IndexEntry> indexes;
  int order = 0;
  bool cursorSynced = false;

  std::string filterText;
  Expression filter;

  bool shared() const { return !exclusive; }
  // In exclusive use nobody else sees the index files: they skip their
  // locks and hold changed pages back until commit or close.
  void adoptIndex(IndexEntry& ie) const {
    if (exclusive && ie.ntx) ie.ntx->setExclusiveUse(true);
  }
  const DbfLayout& layout() const { return dbf->layout(); }
  bool fail(std::string text) {
    error = std::move(text);
    return false;
  }

  // Text between the table's code page and the program's.
  std::string fromTable(std::string_view s) const {
    int oem = platform::activeOemCodePage();
    return codePage == oem ? std::string(s) : platform::convertCodePage(s, codePage, oem);
  }
  std::string toTable(std::string_view s) const {
    int oem = platform::activeOemCodePage();
    return codePage == oem ? std::string(s) : platform::convertCodePage(s, oem, codePage);
  }

  Value decode(const std::string& buffer, int field);
  bool encode(int field, const Value& value);
  bool keyFromValue(const IndexEntry& ie, const Value& v, bool forSeek, std::string* key);
  bool keyOf(IndexEntry& ie, const std::string& buffer, std::string* key);
  bool setupKey(IndexEntry& ie, std::string_view expression, bool fromHeader);

  bool flush();
  bool load(uint32_t n);
  void phantom();
  bool visible();
  bool ensureCursor(IndexEntry& ie);
  bool updateIndex(IndexEntry& ie, const std::string* oldKey, const std::string* newKey);
  bool buildKeys(IndexEntry& ie, std::vector<std::pair<std::string, uint32_t>>* keys, bool unique);
  bool rebuild(IndexEntry& ie);
  bool rebuildAll();

  bool naturalSkip(long count);
  bool indexSkip(IndexEntry& ie, long count);

  class BufferResolver;

  // While shared, a reader walks an index under its read lock, so that no
  // writer changes pages under it; pages others changed are re-read.
  class ReadLock {
   public:
    ReadLock(Impl& d, IndexEntry& ie) {
      if (!d.shared()) return;
      if (ie.ntx->lockForRead() == LockStatus::Locked)
        ix_ = ie.ntx.get();
      else
        d.error = "index " + ie.tag + ": " + ie.ntx->error();
    }
    ~ReadLock() {
      if (ix_) ix_->unlock();
    }
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;

   private:
    NtxIndex* ix_ = nullptr;
  };
};

// A record other than the current one, for evaluating keys on it.
class WorkArea::Impl::BufferResolver final : public platform::NameResolver {
 public:
  BufferResolver(Impl* d, const std::string& buffer) : d_(d), buffer_(buffer) {}
  int bind(std::string_view, std::string_view) override { return -1; }
  Value get(int slot) override;

 private:
  Impl* d_;
  const std::string& buffer_;
};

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
      uint32_t block = 0;
      for (char c : t) {
        if (c < '0' || c > '9' || block > 400000000u) {
          error = "field " + f.name + " holds no memo block number";
          return Value(std::string());
        }
        block = block * 10 + static_cast<uint32_t>(c - '0');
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

bool WorkArea::Impl::keyFromValue(const IndexEntry& ie, const Value& v, bool forSeek, std::string* key) {
  switch (v.type()) {
    case platform::ValueType::Text:
      *key = toTable(v.text());
      break;
    case platform::ValueType::Number:
      *key = ntxNumericKey(v.number(), ie.keyLength, ie.keyDecimals);
      break;
    case platform::ValueType::Date:
      *key = v.date().dtos();
      break;
    case platform::ValueType::Logical:
      *key = v.logical() ? "T" : "F";
      break;
    default:
      return fail("an index key cannot be made of a value of type " + v.typeLetter());
  }
  if (key->size() > static_cast<size_t>(ie.keyLength)) key->resize(static_cast<size_t>(ie.keyLength));
  if (!forSeek) key->resize(static_cast<size_t>(ie.keyLength), ' ');
  return true;
}

bool WorkArea::Impl::keyOf(IndexEntry& ie, const std::string& buffer, std::string* key) {
  BufferResolver r(this, buffer);
  EvalResult res = ie.key.evaluate(r);
  if (!res.ok()) return fail("index " + ie.tag + ": " + res.error);
  return keyFromValue(ie, res.value, false, key);
}

// Compiles the key and finds the kind and size of its value from a blank
// record; the numeric size of a plain numeric field is the field's own.
bool WorkArea::Impl::setupKey(IndexEntry& ie, std::string_view expression, bool fromHeader) {
  ie.key = Expression::compile(expression, self);
  if (!ie.key.ok()) return fail("index key \"" + std::string(expression) + "\": " + ie.key.error());
  BufferResolver r(this, blank);
  EvalResult res = ie.key.evaluate(r);
  if (!res.ok()) return fail("index key \"" + std::string(expression) + "\": " + res.error);
  const Value& v = res.value;
  if (v.isText()) {
    ie.keyType = 'C';
    if (!fromHeader) ie.keyLength = static_cast<int>(v.text().size());
  } else if (v.isNumber()) {
    ie.keyType = 'N';
    if (!fromHeader) {
      int field = self->fieldIndex(platform::allTrim(expression));
      if (field >= 0) {
        ie.keyLength = layout().fields[static_cast<size_t>(field)].length;
        ie.keyDecimals = layout().fields[static_cast<size_t>(field)].decimals;
      } else {
        ie.keyLength = 10;
        ie.keyDecimals = 0;
      }
    }
  } else if (v.isDate()) {
    ie.keyType = 'D';
    if (!fromHeader) ie.keyLength = 8;
  } else if (v.isLogical()) {
    ie.keyType = 'L';
    if (!fromHeader) ie.keyLength = 1;
  } else {
    return fail("index key \"" + std::string(expression) + "\" gives a value of type " + v.typeLetter());
  }
  if (ie.keyLength <= 0) return fail("index key \"" + std::string(expression) + "\" is empty");
  return true;
}

bool WorkArea::Impl::updateIndex(IndexEntry& ie, const std::string* oldKey, const std::string* newKey) {
  if (shared()) {
    LockStatus st = ie.ntx->lockForUpdate();
    if (st != LockStatus::Locked) return fail("index " + ie.tag + " stays locked by another user");
  }
  bool ok = true;
  if (oldKey && !ie.ntx->remove(*oldKey, recno) && !ie.ntx->header().unique) {
    ok = fail("index " + ie.tag + " misses the key of record " + std::to_string(recno) + ": " +
              ie.ntx->error() + " (reindex)");
  }
  // A unique index leaves out a key another record holds (as Clipper does).
  if (newKey && !ie.ntx->insert(*newKey, recno)) ok = fail("index " + ie.tag + ": " + ie.ntx->error());
  if (shared()) ie.ntx->unlock();
  return ok;
}

// Writes the current record when changed and brings every index up to it.
bool WorkArea::Impl::flush() {
  if (!dirty) return true;
  dirty = false;
  if (pending) {
    // Record, end mark and count in two writes, before any index entry.
    pending = false;
    uint32_t n = 0;
    if (!dbf->appendRecord(rec.data(), &n, &error)) {
      isNew = false;
      phantom();
      return false;
    }
  } else if (!dbf->writeRecord(recno, rec.data(), &error)) {
    return false;
  }
  bool ok = true;
  for (auto& ie : indexes) {
    std::string newKey, oldKey;
    if (!keyOf(ie, rec, &newKey)) {
      ok = false;
      continue;
    }
    if (isNew) {
      ok = updateIndex(ie, nullptr, &newKey) && ok;
      cursorSynced = false;
    } else {
      if (!keyOf(ie, orig, &oldKey)) {
        ok = false;
        continue;
      }
      if (oldKey != newKey) {
        ok = updateIndex(ie, &oldKey, &newKey) && ok;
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
  cursorSynced = false;
}

// Reads record n (writing the current one first); outside the table it
// becomes the phantom record behind the last one.
bool WorkArea::Impl::load(uint32_t n) {
  flush();
  if (n > dbf->count() && shared()) dbf->rereadCount(&error);
  if (n == 0 || n > dbf->count()) {
    phantom();
    return false;
  }
  if (!dbf->readRecord(n, rec.data(), &error)) {
    phantom();
    return false;
  }
  orig = rec;
  recno = n;
  eof = false;
  return true;
}

bool WorkArea::Impl::visible() {
  if (eof) return false;
  if (hideDeleted() && rec[0] == '*') return false;
  if (!filterText.empty()) {
    EvalResult r = filter.evaluate();
    if (!r.ok()) {
      error = "filter: " + r.error;
      return false;
    }
    return r.value.isLogical() && r.value.logical();
  }
  return true;
}

// Puts the index cursor on the current record. A cursor placed by the
// navigation stays valid: when another process changed the index, the
// index finds the cursor's entry again (or the one after it, when it went).
bool WorkArea::Impl::ensureCursor(IndexEntry& ie) {
  if (eof) return false;
  if (cursorSynced) return true;
  std::string key;
  if (!keyOf(ie, orig, &key)) return false;
  if (ie.ntx->gotoEntry(key, recno)) {
    cursorSynced = true;
    return true;
  }
  return false;
}

bool WorkArea::Impl::naturalSkip(long count) {
  if (count > 0) {
    for (long i = 0; i < count && !eof; ++i) {
      uint32_t n = recno + 1;
      while (load(n) && !visible()) ++n;
    }
    bof = false;
    return !eof;
  }
  for (long i = 0; i < -count; ++i) {
    const uint32_t from = recno;
    const bool fromEof = eof;
    if (eof && shared()) dbf->rereadCount(&error);
    uint32_t n = eof ? dbf->count() : recno - 1;
    bool hit = false;
    for (; n >= 1; --n)
      if (load(n) && visible()) {
        hit = true;
        break;
      }
    if (!hit) {
      // Before the first record: stay on the record we came from.
      bof = true;
      if (fromEof || !load(from)) phantom();
      return false;
    }
  }
  bof = false;
  return true;
}

bool WorkArea::Impl::indexSkip(IndexEntry& ie, long count) {
  NtxIndex& ix = *ie.ntx;
  if (count > 0) {
    if (eof) return false;
    bool onCandidate = false;  // the cursor stands on the first entry to try
    if (!ensureCursor(ie)) {
      // The record is not in the index (yet): continue after its key.
      std::string key;
      if (!keyOf(ie, orig, &key)) return false;
      ix.seek(key, true);
      while (!ix.eof() && ix.key() == key && ix.recno() <= recno) ix.next();
      onCandidate = true;
    }
    for (long i = 0; i < count; ++i) {
      bool hit = false;
      for (;;) {
        if (!onCandidate && !ix.next()) break;
        onCandidate = false;
        if (ix.eof()) break;
        if (load(ix.recno()) && visible()) {
          hit = true;
          break;
        }
      }
      if (!hit) {
        phantom();
        bof = false;
        return false;
      }
      cursorSynced = true;
    }
    bof = false;
    return true;
  }
  for (long i = 0; i < -count; ++i) {
    const uint32_t from = recno;
    const bool fromEof = eof;
    bool hit = false;
    if (eof) {
      if (ix.last()) {
        do {
          if (load(ix.recno()) && visible()) {
            hit = true;
            break;
          }
        } while (ix.prev() && !ix.bof());
      }
    } else {
      if (!ensureCursor(ie)) {
        std::string key;
        if (!keyOf(ie, orig, &key)) return false;
        ix.seek(key, true);
        if (ix.eof())
          ix.last();
        else
          ix.prev();
        if (!ix.bof() && !ix.eof() && load(ix.recno()) && visible()) hit = true;
      }
      while (!hit && ix.prev() && !ix.bof()) {
        if (load(ix.recno()) && visible()) hit = true;
      }
    }
    if (!hit) {
      bof = true;
      if (fromEof || !load(from)) phantom();
      cursorSynced = false;
      return false;
    }
    cursorSynced = true;
  }
  bof = false;
  return true;
}

std::unique_ptr<WorkArea> WorkArea::open(const std::filesystem::path& file, std::string alias,
                                         const OpenOptions& options, DbfStatus* status, std::string* error) {
  DbfStatus dummyStatus;
  std::string dummyError;
  if (!status) status = &dummyStatus;
  if (!error) error = &dummyError;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    *status = DbfStatus::NotFound;
    *error = "Table " + file.string() + " does not exist!";
    return nullptr;
  }
  auto d = std::make_unique<Impl>();
  d->alias = upperAscii(alias);
  d->path = file;
  d->exclusive = options.exclusive;
  d->readOnly = options.readOnly;
  d->codePage = options.codePage > 0 ? options.codePage : platform::activeOemCodePage();
  // A pack elsewhere replaces the file by a rename; an open that raced with
  // it would lock the old file, so it checks and tries again.
  for (int attempt = 0;; ++attempt) {
    std::string why;
    bool write = !options.readOnly || options.exclusive;
    d->dbf = DbfFile::open(file, write, &why);
    if (!d->dbf && options.readOnly && write) d->dbf = DbfFile::open(file, false, &why);
    if (!d->dbf) {
      *status = DbfStatus::Failed;
      *error = file.filename().string() + ": " + why;
      return nullptr;
    }
    LockMode mode = options.exclusive && d->dbf->writable() ? LockMode::Exclusive : LockMode::Shared;
    d->shareLock = FileLock::tryLockDescriptor(d->dbf->fd(), mode, {kShareLockOffset, 1});
    if (d->shareLock.status() == LockStatus::Busy) {
      *status = DbfStatus::Busy;
      *error = "Can not open table " + file.string() + " (in use by another user)";
      return nullptr;
    }
    if (!d->shareLock) {
      *status = DbfStatus::Failed;
      *error = "Can not open table " + file.string() + ": " + std::strerror(d->shareLock.error());
      return nullptr;
    }
    struct stat a {
    }, b{};
    if (fstat(d->dbf->fd(), &a) == 0 && stat(file.c_str(), &b) == 0 && a.st_ino == b.st_ino &&
        a.st_dev == b.st_dev)
      break;
    d->shareLock.unlock();
    if (attempt >= 5) {
      *status = DbfStatus::Busy;
      *error = "Can not open table " + file.string() + " (being replaced)";
      return nullptr;
    }
  }
  if (!d->dbf->rereadCount(error)) {
    *status = DbfStatus::Failed;
    *error = file.filename().string() + ": " + *error;
    return nullptr;
  }
  if (d->dbf->layout().hasMemo()) {
    std::string why;
    d->dbt = DbtFile::open(memoPathFor(file), d->dbf->writable(), &why);
    if (!d->dbt) {
      *status = DbfStatus::Failed;
      *error = file.filename().string() + ": " + why;
      return nullptr;
    }
  }
  d->blank.assign(d->dbf->layout().recordLength, ' ');
  d->rec = d->orig = d->blank;
  std::unique_ptr<WorkArea> area(new WorkArea(std::move(d)));
  area->d_->self = area.get();
  area->goTop();
  *status = DbfStatus::Ok;
  return area;
}

WorkArea::WorkArea(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

WorkArea::~WorkArea() {
  if (d_ && d_->dbf) {
    d_->flush();
    d_->indexes.clear();
    d_->recordLocks.clear();
    d_->fileLock.unlock();
    d_->shareLock.unlock();
  }
}

const std::string& WorkArea::alias() const { return d_->alias; }
const std::filesystem::path& WorkArea::path() const { return d_->path; }
bool WorkArea::exclusive() const { return d_->exclusive; }
bool WorkArea::readOnly() const { return d_->readOnly; }
const std::string& WorkArea::error() const { return d_->error; }
const std::vector<FieldInfo>& WorkArea::fields() const { return d_->layout().fields; }

int WorkArea::fieldIndex(std::string_view name) const {
  const auto& fs = d_->layout().fields;
  for (size_t i = 0; i < fs.size(); ++i)
    if (platform::equalsExact(fs[i].name, upperAscii(name))) return static_cast<int>(i);
  return -1;
}

uint32_t WorkArea::recordCount() {
  d_->flush();
  if (d_->shared()) d_->dbf->rereadCount(&d_->error);
  return d_->dbf->count();
}

bool WorkArea::goTop() {
  d_->found = false;
  d_->flush();
  if (d_->order > 0) {
    IndexEntry& ie = d_->indexes[static_cast<size_t>(d_->order - 1)];
    Impl::ReadLock guard(*d_, ie);
    bool hit = false;
    if (ie.ntx->first()) {
      do {
        if (d_->load(ie.ntx->recno()) && d_->visible()) {
          hit = true;
          break;
        }
      } while (ie.ntx->next() && !ie.ntx->eof());
    }
    if (!hit) d_->phantom();
    d_->cursorSynced = hit;
    d_->bof = !hit;
    return hit;
  }
  uint32_t n = 1;
  while (d_->load(n) && !d_->visible()) ++n;
  d_->bof = d_->eof;
  return !d_->eof;
}

bool WorkArea::goBottom() {
  d_->found = false;
  d_->flush();
  if (d_->shared()) d_->dbf->rereadCount(&d_->error);
  if (d_->order > 0) {
    IndexEntry& ie = d_->indexes[static_cast<size_t>(d_->order - 1)];
    Impl::ReadLock guard(*d_, ie);
    bool hit = false;
    if (ie.ntx->last()) {
      do {
        if (d_->load(ie.ntx->recno()) && d_->visible()) {
          hit = true;
          break;
        }
      } while (ie.ntx->prev() && !ie.ntx->bof());
    }
    if (!hit) d_->phantom();
    d_->cursorSynced = hit;
    d_->bof = !hit;
    return hit;
  }
  for (uint32_t n = d_->dbf->count(); n >= 1; --n) {
    if (d_->load(n) && d_->visible()) {
      d_->bof = false;
      return true;
    }
  }
  d_->phantom();
  d_->bof = true;
  return false;
}

bool WorkArea::skip(long count) {
  d_->found = false;
  if (count == 0) {
    d_->flush();
    if (!d_->eof) d_->load(d_->recno);
    return !d_->eof;
  }
  d_->flush();
  if (d_->order > 0) {
    IndexEntry& ie = d_->indexes[static_cast<size_t>(d_->order - 1)];
    Impl::ReadLock guard(*d_, ie);
    return d_->indexSkip(ie, count);
  }
  return d_->naturalSkip(count);
}

bool WorkArea::gotoRecord(uint32_t recno) {
  d_->found = false;
  d_->bof = false;
  d_->cursorSynced = false;
  return d_->load(recno);
}

uint32_t WorkArea::recno() const { return d_->recno; }
bool WorkArea::eof() const { return d_->eof; }
bool WorkArea::bof() const { return d_->bof; }
bool WorkArea::found() const { return d_->found; }
bool WorkArea::deleted() const { return !d_->eof && d_->rec[0] == '*'; }

Value WorkArea::get(int field) {
  if (field < 0 || field >= static_cast<int>(fields().size())) {
    d_->error = "no field number " + std::to_string(field);
    return Value();
  }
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
  if (!d_->encode(field, value)) return false;
  d_->dirty = true;
  return true;
}

bool WorkArea::put(std::string_view name, const Value& value) {
  int field = fieldIndex(name);
  if (field < 0) return d_->fail("no field " + std::string(name) + " in " + d_->alias);
  return put(field, value);
}

DbfStatus WorkArea::appendBlank() {
  if (d_->readOnly) {
    d_->fail(d_->alias + " is open read-only");
    return DbfStatus::Failed;
  }
  d_->flush();
  FileLock appendLock;
  if (d_->shared() && !d_->fileLock) {
    appendLock =
        FileLock::lockDescriptor(d_->dbf->fd(), LockMode::Exclusive, kAppendLockWait, {kLockBase, 1});
    if (!appendLock) {
      d_->fail("APPEND not possible: " + d_->alias + " is locked by another user");
      return appendLock.status() == LockStatus::Failed ? DbfStatus::Failed : DbfStatus::Busy;
    }
    if (!d_->dbf->rereadCount(&d_->error)) return DbfStatus::Failed;
  }
  uint32_t n = d_->dbf->count() + 1;
  if (d_->exclusive) {
    // Nobody else sees the table: the record goes to the file with its values.
    d_->pending = true;
  } else {
    // Shared: the number is taken now, under the append lock.
    if (!d_->dbf->appendRecord(d_->blank.data(), &n, &d_->error)) return DbfStatus::Failed;
    appendLock.unlock();
  }
  d_->recno = n;
  d_->rec = d_->orig = d_->blank;
  d_->eof = d_->bof = d_->found = false;
  d_->cursorSynced = false;
  d_->isNew = true;
  d_->dirty = d_->pending || !d_->indexes.empty();
  if (d_->shared() && !d_->fileLock) lockRecord(n);
  return DbfStatus::Ok;
}

bool WorkArea::deleteRecord() {
  if (d_->readOnly) return d_->fail(d_->alias + " is open read-only");
  if (d_->eof) return d_->fail("no current record in " + d_->alias);
  d_->rec[0] = '*';
  d_->dirty = true;
  return true;
}

bool WorkArea::recall() {
  if (d_->readOnly) return d_->fail(d_->alias + " is open read-only");
  if (d_->eof) return d_->fail("no current record in " + d_->alias);
  d_->rec[0] = ' ';
  d_->dirty = true;
  return true;
}

bool WorkArea::commit() {
  bool ok = d_->flush();
  for (auto& ie : d_->indexes)
    if (!ie.ntx->writeChanges()) ok = d_->fail("index " + ie.tag + ": " + ie.ntx->error() + " (reindex)");
  if (!d_->readOnly) {
    if (!d_->dbf->sync()) ok = d_->fail(sysError("cannot flush " + d_->path.filename().string()));
    if (d_->dbt && !d_->dbt->sync()) ok = d_->fail(sysError("cannot flush the memo file"));
  }
  return ok;
}

bool WorkArea::zap() {
  if (!d_->exclusive || d_->readOnly) return d_->fail("ZAP needs exclusive, writable use of " + d_->alias);
  d_->dirty = false;
  d_->isNew = false;
  d_->pending = false;
  if (!d_->dbf->truncateTo(0, &d_->error)) return false;
  if (d_->dbt && !d_->dbt->zap(&d_->error)) return false;
  bool ok = d_->rebuildAll();
  goTop();
  return ok;
}

bool WorkArea::pack() {
  if (!d_->exclusive || d_->readOnly) return d_->fail("PACK needs exclusive, writable use of " + d_->alias);
  d_->flush();
  const DbfLayout layout = d_->layout();
  const size_t recLen = layout.recordLength;
  std::string header(layout.headerLength, '\0');
  if (!preadAll(d_->dbf->fd(), header.data(), header.size(), 0))
    return d_->fail(sysError("cannot read " + d_->path.filename().string()));

  // The packed table is written beside the old one and renamed over it,
  // holding the exclusive use on the new file from the start.
  std::filesystem::path tmp = d_->path;
  tmp += ".pack" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return d_->fail(sysError("cannot create " + tmp.filename().string()));
  FileLock newShare = FileLock::tryLockDescriptor(fd, LockMode::Exclusive, {kShareLockOffset, 1});
  auto abandon = [&](const std::string& why) {
    newShare.unlock();
    ::close(fd);
    ::unlink(tmp.c_str());
    return d_->fail(why);
  };
  if (!newShare) return abandon("cannot lock " + tmp.filename().string());
  const uint32_t total = d_->dbf->count();
  constexpr uint32_t kChunk = 1024;
  std::string in(size_t(kChunk) * recLen, '\0');
  std::string out;
  off_t at = static_cast<off_t>(header.size());
  uint32_t kept = 0;
  for (uint32_t first = 1; first <= total; first += kChunk) {
    uint32_t n = std::min(kChunk, total - first + 1);
    if (!preadAll(d_->dbf->fd(), in.data(), size_t(n) * recLen,
                  off_t(layout.headerLength) + off_t(first - 1) * recLen))
      return abandon(sysError("cannot read " + d_->path.filename().string()));
    out.clear();
    for (uint32_t i = 0; i < n; ++i) {
      const char* r = in.data() + size_t(i) * recLen;
      if (r[0] == '*') continue;
      out.append(r, recLen);
      ++kept;
    }
    if (!pwriteAll(fd, out.data(), out.size(), at))
      return abandon(sysError("cannot write " + tmp.filename().string()));
    at += static_cast<off_t>(out.size());
  }
  std::string fresh = makeDbfHeader(layout.fields, layout.version, kept);
  // Keep the old header's own length and trailing bytes; only date and count change.
  std::memcpy(header.data() + 1, fresh.data() + 1, 7);
  if (!pwriteAll(fd, header.data(), header.size(), 0) || !pwriteAll(fd, "\x1A", 1, at) ||
      ::fdatasync(fd) != 0)
    return abandon(sysError("cannot write " + tmp.filename().string()));
  if (::rename(tmp.c_str(), d_->path.c_str()) != 0)
    return abandon(sysError("cannot replace " + d_->path.filename().string()));
  d_->shareLock.unlock();
  DbfLayout packed = layout;
  packed.count = kept;
  d_->dbf->adopt(fd, packed);
  d_->shareLock = std::move(newShare);
  bool ok = d_->rebuildAll();
  goTop();
  return ok;
}

bool WorkArea::copyTo(const std::filesystem::path& target) {
  std::error_code ec;
  if (std::filesystem::equivalent(target, d_->path, ec))
    return d_->fail("cannot copy " + d_->alias + " onto itself");
  if (!d_->flush()) return false;
  const DbfLayout& layout = d_->layout();
  const bool memo = layout.hasMemo();
  const uint32_t savedRecno = d_->recno;
  std::string records;
  std::string memoBytes = DbtFile::emptyFile();
  uint32_t count = 0;
  bool ok = true;
  for (bool more = goTop(); more; more = skip(1)) {
    std::string r = d_->rec;
    if (memo) {
      for (size_t i = 0; i < layout.fields.size() && ok; ++i) {
        if (layout.fields[i].type != 'M') continue;
        char* at = r.data() + layout.offsets[i];
        std::string t = platform::allTrim(std::string_view(at, 10));
        std::memset(at, ' ', 10);
        if (t.empty()) continue;
        std::string text;
        if (!d_->dbt ||
            !d_->dbt->read(static_cast<uint32_t>(std::strtoul(t.c_str(), nullptr, 10)), &text, &d_->error)) {
          ok = false;
          break;
        }
        if (text.empty()) continue;
        uint32_t block = static_cast<uint32_t>(memoBytes.size() / DbtFile::kBlockSize);
        text += "\x1A\x1A";
        text.resize((text.size() + DbtFile::kBlockSize - 1) / DbtFile::kBlockSize * DbtFile::kBlockSize,
                    '\0');
        memoBytes += text;
        std::string num = platform::padL(std::to_string(block), 10);
        std::memcpy(at, num.data(), 10);
      }
    }
    if (!ok) break;
    records += r;
    ++count;
  }
  gotoRecord(savedRecno);
  if (!ok) return false;
  uint32_t nextFree = static_cast<uint32_t>(memoBytes.size() / DbtFile::kBlockSize);
  for (int i = 0; i < 4; ++i)
    memoBytes[static_cast<size_t>(i)] = static_cast<char>((nextFree >> (8 * i)) & 0xFF);
  if (memo && !writeBeside(memoPathFor(target), memoBytes, true, &d_->error)) return false;
  return writeBeside(target, makeDbfHeader(layout.fields, memo ? 0x83 : 0x03, count) + records + '\x1A', true,
                     &d_->error);
}

DbfStatus WorkArea::lockRecord(uint32_t recno) {
  if (d_->exclusive || d_->fileLock) return DbfStatus::Ok;
  if (d_->recordLocks.count(recno)) return DbfStatus::Ok;
  LockMode mode = d_->dbf->writable() ? LockMode::Exclusive : LockMode::Shared;
  FileLock lock = FileLock::tryLockDescriptor(d_->dbf->fd(), mode, {kLockBase + off_t(recno), 1});
  if (lock.status() == LockStatus::Busy) {
    d_->fail("record " + std::to_string(recno) + " of " + d_->alias + " is locked by another user");
    return DbfStatus::Busy;
  }
  if (!lock) {
    d_->fail("cannot lock record " + std::to_string(recno) + ": " + std::strerror(lock.error()));
    return DbfStatus::Failed;
  }
  d_->recordLocks.emplace(recno, std::move(lock));
  // What another user wrote before we had the lock.
  if (recno == d_->recno && !d_->dirty && !d_->eof) d_->load(recno);
  return DbfStatus::Ok;
}

void WorkArea::unlockRecord(uint32_t recno) {
  if (recno == d_->recno) d_->flush();
  d_->recordLocks.erase(recno);
}

void WorkArea::unlockAll() {
  d_->flush();
  d_->recordLocks.clear();
  d_->fileLock.unlock();
}

DbfStatus WorkArea::lockFile() {
  if (d_->exclusive || d_->fileLock) return DbfStatus::Ok;
  d_->flush();
  d_->recordLocks.clear();
  LockMode mode = d_->dbf->writable() ? LockMode::Exclusive : LockMode::Shared;
  d_->fileLock = FileLock::tryLockDescriptor(d_->dbf->fd(), mode, {kLockBase, kFileLockLength});
  if (d_->fileLock.status() == LockStatus::Busy) {
    d_->fail(d_->alias + " is locked by another user");
    return DbfStatus::Busy;
  }
  if (!d_->fileLock) {
    d_->fail("cannot lock " + d_->alias + ": " + std::strerror(d_->fileLock.error()));
    return DbfStatus::Failed;
  }
  if (!d_->eof) d_->load(d_->recno);
  return DbfStatus::Ok;
}

bool WorkArea::isRecordLocked(uint32_t recno) const {
  return d_->exclusive || d_->fileLock.locked() || d_->recordLocks.count(recno) > 0;
}

std::vector<uint32_t> WorkArea::lockedRecords() const {
  std::vector<uint32_t> out;
  for (const auto& [n, lock] : d_->recordLocks) out.push_back(n);
  return out;
}

bool WorkArea::setFilter(std::string_view expression) {
  if (platform::allTrim(expression).empty()) {
    d_->filterText.clear();
    d_->filter = Expression();
    return true;
  }
  Expression e = Expression::compile(expression, this);
  if (!e.ok()) return d_->fail("filter \"" + std::string(expression) + "\": " + e.error());
  d_->filter = std::move(e);
  d_->filterText = std::string(expression);
  return true;
}

const std::string& WorkArea::filter() const { return d_->filterText; }

bool WorkArea::Impl::buildKeys(IndexEntry& ie, std::vector<std::pair<std::string, uint32_t>>* keys,
                               bool unique) {
  const uint32_t total = dbf->count();
  const size_t recLen = layout().recordLength;
  constexpr uint32_t kChunk = 1024;
  std::string chunk(size_t(kChunk) * recLen, '\0');
  std::string one(recLen, ' ');
  keys->clear();
  keys->reserve(total);
  for (uint32_t first = 1; first <= total; first += kChunk) {
    uint32_t n = std::min(kChunk, total - first + 1);
    if (!preadAll(dbf->fd(), chunk.data(), size_t(n) * recLen,
                  off_t(layout().headerLength) + off_t(first - 1) * recLen))
      return fail(sysError("cannot read " + path.filename().string()));
    for (uint32_t i = 0; i < n; ++i) {
      one.assign(chunk.data() + size_t(i) * recLen, recLen);
      std::string key;
      if (!keyOf(ie, one, &key)) return false;
      keys->emplace_back(std::move(key), first + i);
    }
  }
  if (unique) {
    std::stable_sort(keys->begin(), keys->end());
    keys->erase(std::unique(keys->begin(), keys->end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                keys->end());
  }
  return true;
}

// Builds the index file anew from the table. When shared, appends wait
// meanwhile so that no record is missed.
bool WorkArea::Impl::rebuild(IndexEntry& ie) {
  FileLock appendLock;
  if (shared() && !fileLock) {
    appendLock = FileLock::lockDescriptor(dbf->fd(), dbf->writable() ? LockMode::Exclusive : LockMode::Shared,
                                          kBuildLockWait, {kLockBase, 1});
    if (!appendLock)
      return fail("cannot build index " + ie.tag + ": " + alias + " is locked by another user");
    if (!dbf->rereadCount(&error)) return false;
  }
  NtxHeader h;
  if (ie.ntx) {
    h = ie.ntx->header();
  } else {
    h.keyLength = static_cast<uint16_t>(ie.keyLength);
    h.keyDecimals = static_cast<uint16_t>(ie.keyDecimals);
  }
  std::vector<std::pair<std::string, uint32_t>> keys;
  if (!buildKeys(ie, &keys, h.unique)) return false;
  ie.ntx.reset();
  std::string why;
  ie.ntx = NtxIndex::create(ie.path, h, std::move(keys), &why);
  cursorSynced = false;
  if (!ie.ntx) return fail("cannot build index " + ie.path.filename().string() + ": " + why);
  adoptIndex(ie);
  return true;
}

bool WorkArea::Impl::rebuildAll() {
  bool ok = true;
  std::vector<size_t> failed;
  for (size_t i = 0; i < indexes.size(); ++i)
    if (!rebuild(indexes[i])) {
      ok = false;
      failed.push_back(i);
    }
  // An index that could not be built is no longer usable: drop it.
  for (auto it = failed.rbegin(); it != failed.rend(); ++it)
    indexes.erase(indexes.begin() + static_cast<long>(*it));
  if (order > static_cast<int>(indexes.size())) order = 0;
  return ok;
}

bool WorkArea::createIndex(const std::filesystem::path& ntx, std::string_view tag,
                           std::string_view keyExpression, bool unique) {
  if (!d_->flush()) return false;
  IndexEntry ie;
  ie.path = ntx;
  ie.tag = upperAscii(tag.empty() ? ntx.stem().string() : std::string(tag));
  if (!d_->setupKey(ie, keyExpression, false)) return false;
  NtxHeader h;
  h.keyExpression = std::string(keyExpression);
  h.keyLength = static_cast<uint16_t>(ie.keyLength);
  h.keyDecimals = static_cast<uint16_t>(ie.keyDecimals);
  h.unique = unique;
  h.tagName = ie.tag.substr(0, 11);
  FileLock appendLock;
  if (d_->shared() && !d_->fileLock) {
    appendLock =
        FileLock::lockDescriptor(d_->dbf->fd(), d_->dbf->writable() ? LockMode::Exclusive : LockMode::Shared,
                                 kBuildLockWait, {kLockBase, 1});
    if (!appendLock)
      return d_->fail("cannot build index " + ie.tag + ": " + d_->alias + " is locked by another user");
    if (!d_->dbf->rereadCount(&d_->error)) return false;
  }
  std::vector<std::pair<std::string, uint32_t>> keys;
  if (!d_->buildKeys(ie, &keys, unique)) return false;
  std::string why;
  ie.ntx = NtxIndex::create(ntx, h, std::move(keys), &why);
  if (!ie.ntx) return d_->fail("cannot build index " + ntx.filename().string() + ": " + why);
  d_->adoptIndex(ie);
  appendLock.unlock();
  std::error_code ec;
  for (auto it = d_->indexes.begin(); it != d_->indexes.end(); ++it) {
    if (std::filesystem::equivalent(it->path, ntx, ec)) {
      *it = std::move(ie);
      d_->cursorSynced = false;
      return true;
    }
  }
  d_->indexes.push_back(std::move(ie));
  if (d_->order == 0 && d_->indexes.size() == 1) d_->order = 1;
  d_->cursorSynced = false;
  return true;
}

bool WorkArea::openIndex(const std::filesystem::path& ntx, std::string_view tag, std::string_view repairKey) {
  if (!d_->flush()) return false;
  IndexEntry ie;
  ie.path = ntx;
  ie.tag = upperAscii(tag.empty() ? ntx.stem().string() : std::string(tag));
  std::string why;
  std::error_code ec;
  const bool exists = std::filesystem::exists(ntx, ec);
  ie.ntx = NtxIndex::open(ntx, d_->readOnly || !d_->dbf->writable(), &why);
  bool ok = ie.ntx != nullptr;
  if (ok) {
    ie.keyLength = ie.ntx->header().keyLength;
    ie.keyDecimals = ie.ntx->header().keyDecimals;
    ok = d_->setupKey(ie, ie.ntx->header().keyExpression, true);
    if (!ok) why = d_->error + " (corrupt)";
  }
  if (!ok) {
    // Only a damaged index is replaced; a file that is no index at all, or
    // cannot be opened, stays as it is.
    const bool damaged = why.find("corrupt") != std::string::npos;
    if (exists && damaged && !repairKey.empty() && !d_->readOnly && d_->dbf->writable()) {
      const bool unique = ie.ntx && ie.ntx->header().unique;
      ie.ntx.reset();
      return createIndex(ntx, ie.tag, repairKey, unique);
    }
    return d_->fail("index " + ntx.filename().string() + ": " + why);
  }
  d_->adoptIndex(ie);
  d_->indexes.push_back(std::move(ie));
  if (d_->order == 0 && d_->indexes.size() == 1) d_->order = 1;
  d_->cursorSynced = false;
  return true;
}

void WorkArea::closeIndexes() {
  d_->flush();
  d_->indexes.clear();
  d_->order = 0;
  d_->cursorSynced = false;
}

int WorkArea::indexCount() const { return static_cast<int>(d_->indexes.size()); }

std::vector<std::string> WorkArea::tagNames() const {
  std::vector<std::string> out;
  for (const auto& ie : d_->indexes) out.push_back(ie.tag);
  return out;
}

std::string WorkArea::indexKeyExpression(int order) const {
  if (order < 1 || order > indexCount()) return {};
  return d_->indexes[static_cast<size_t>(order - 1)].ntx->header().keyExpression;
}

bool WorkArea::setOrder(int order) {
  if (order < 0 || order > indexCount()) return d_->fail("no index number " + std::to_string(order));
  d_->flush();
  d_->order = order;
  d_->cursorSynced = false;
  return true;
}

bool WorkArea::setOrder(std::string_view tag) {
  const std::string want = upperAscii(platform::allTrim(tag));
  for (size_t i = 0; i < d_->indexes.size(); ++i)
    if (d_->indexes[i].tag == want) return setOrder(static_cast<int>(i + 1));
  // Also the index file's name, with or without its extension.
  for (size_t i = 0; i < d_->indexes.size(); ++i) {
    const auto& p = d_->indexes[i].path;
    if (upperAscii(p.filename().string()) == want || upperAscii(p.stem().string()) == want)
      return setOrder(static_cast<int>(i + 1));
  }
  setOrder(0);
  return d_->fail("no index with the tag " + want);
}

int WorkArea::order() const { return d_->order; }

bool WorkArea::reindex() {
  if (d_->readOnly) return d_->fail(d_->alias + " is open read-only");
  if (!d_->flush()) return false;
  bool ok = d_->rebuildAll();
  if (!d_->eof) d_->load(d_->recno);
  return ok;
}

bool WorkArea::seek(const Value& key, bool soft) {
  d_->found = false;
  if (!d_->flush()) return false;
  if (d_->order == 0) return d_->fail("seek needs a controlling index");
  IndexEntry& ie = d_->indexes[static_cast<size_t>(d_->order - 1)];
  std::string k;
  if (!d_->keyFromValue(ie, key, true, &k)) return false;
  NtxIndex& ix = *ie.ntx;
  Impl::ReadLock guard(*d_, ie);
  ix.seek(k, true);
  bool hit = false;
  while (!ix.eof()) {
    if (d_->load(ix.recno()) && d_->visible()) {
      hit = true;
      break;
    }
    if (!ix.next()) break;
  }
  d_->bof = false;
  if (!hit) {
    d_->phantom();
    return false;
  }
  d_->cursorSynced = true;
  d_->found = ix.key().substr(0, k.size()) == k;
  if (!d_->found && !soft) d_->phantom();
  return d_->found;
}

EvalResult WorkArea::evaluate(std::string_view expression) {
  Expression e = Expression::compile(expression, this);
  if (!e.ok()) {
    EvalResult r;
    r.error = e.error();
    return r;
  }
  return e.evaluate();
}

int WorkArea::bind(std::string_view alias, std::string_view name) {
  if (!alias.empty() && alias != "FIELD" && alias != d_->alias) return -1;
  return fieldIndex(name);
}

void WorkArea::set(int field, const Value& value) {
  if (!put(field, value)) throw platform::EvalError(d_->error);
}

}  // namespace orv::platform::dbf

#pragma once
// One dBase table with its NTX indexes as an object: opened in a work area of
// the calling thread when it is made; record objects with one member per
// field; reading by record number, by key in an index or by key range;
// insert, update and delete under record locks with retry; zap and pack.
//
// Operations carry the names of the SQL table object (Record, fetchRecord,
// fetchArray, insert, update, Delete) so code serving either storage calls
// them alike; here keys, orders and record numbers take the place of
// conditions. Work areas belong to a thread: an object is used only by the
// thread that made it.
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "data/RecordObject.h"
#include "data/RecordValue.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/Value.h"

namespace orv::platform {
class Expression;
}
namespace orv::platform::dbf {
class WorkArea;
}

namespace orv::data {

// One entry of a table's index list.
struct DbfIndexEntry {
  std::string cFile;  // relative to the table's folder; tested exactly as written
  std::string cTag;
  bool lRebuild = false;  // build the index at every open
  std::string cKey;       // key expression, e.g. "suppcode+lenscode"
};

// An index attached by the last open: its position in the index list and
// in the work area's order list, and its tag.
struct DbfOpenIndex {
  int nOrder = 0;
  std::string cTag;
};

// An index order: its number in the order list (from 1; 0 the natural
// order) or the tag of an open index (any case). Default: not given.
class DbfOrder {
 public:
  DbfOrder() = default;
  DbfOrder(int number) : v_(number) {}
  DbfOrder(std::string tag) : v_(std::move(tag)) {}
  DbfOrder(const char* tag) : v_(std::string(tag)) {}

  bool given() const { return v_.index() != 0; }

 private:
  friend class DBF_Table;
  std::variant<std::monostate, int, std::string> v_;
};

// The keys fetchArray reads: from the first key not less than the lower
// bound up to the last key whose leading part, as long as the upper bound,
// is not greater than it. A single value reads the keys that begin with it;
// an unset upper bound reads to the end. Default: no range (all records).
class DbfKeyRange {
 public:
  DbfKeyRange() = default;
  template <class T>
  // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): the constraint keeps copies out
  requires std::constructible_from<RecordValue, T> DbfKeyRange(T&& key)
      : given_(true), lower_(std::forward<T>(key)), upper_(lower_) {}
  DbfKeyRange(RecordValue lower, RecordValue upper)
      : given_(true), lower_(std::move(lower)), upper_(std::move(upper)) {}
  // From the lower bound to the end.
  static DbfKeyRange from(RecordValue lower) { return DbfKeyRange(std::move(lower), RecordValue()); }

  bool given() const { return given_; }
  const RecordValue& lower() const { return lower_; }
  const RecordValue& upper() const { return upper_; }

 private:
  bool given_ = false;
  RecordValue lower_;
  RecordValue upper_;
};

class DBF_Table {
 public:
  // Opens the table (cPath + cFileName) and its indexes; the object exists
  // also when that fails, without aStruc and not usable for reading or
  // writing.
  DBF_Table(std::string cPath, std::string cFileName, std::string cAlias,
            std::vector<DbfIndexEntry> aIndName = {}, bool lExcl = false, bool lRdOnly = false,
            int nRetry = 10, bool lMsg = true);
  // The work area stays open until close(), as work areas do; it belongs to
  // the thread, not to the object.
  ~DBF_Table() = default;
  DBF_Table(const DBF_Table&) = delete;
  DBF_Table& operator=(const DBF_Table&) = delete;

  // True when the table and every index of the list are open. The flags are
  // not stored: lExcl and lRdOnly keep the values of creation. An index
  // file that goes between the test and its open (another workstation's
  // reorganisation deletes the files before it builds them) is waited for
  // a bounded time (the retry count, half a second apart) and built when it
  // stays missing; the table never comes up without an index of its list.
  // cOpenError says what failed.
  bool open(bool lExclusive = false, bool lReadOnly = false, std::optional<bool> lMessages = std::nullopt);
  bool close();
  // A table whose last open failed is opened again in the modes of
  // creation, without messages; true when it is open with every index.
  bool reopen();

  bool insert(const RecordPtr& oRecord);
  // Inserts the records together: one append for all of them (one lock and
  // one new record count), then each record's keys. aInserted gets the
  // numbers of the records stored: all of them, or on false those stored
  // before the one that failed (the rest are not stored, or marked deleted),
  // or of one append those that could not be marked deleted.
  bool insertAll(const std::vector<RecordPtr>& aRecords, std::vector<long>* aInserted);
  bool update(const RecordPtr& oRecord, long nRecord);
  bool update(const RecordPtr& oRecord, const RecordValue& xKey, const DbfOrder& xOrder);
  bool Delete(long nRecord);
  bool Delete(const RecordValue& xKey, const DbfOrder& xOrder);
  bool lock(long nRecord);
  bool unlock();
  bool unlock(long nRecord);
  // One lock attempt without pause or message, for callers that give up at
  // once when another user holds the record.
  bool tryLock(long nRecord);
  // Whether this thread holds the record's lock.
  bool isLocked(long nRecord);
  // Whether the record is marked deleted (false outside the table).
  bool isDeleted(long nRecord);
  // Takes back the deleted mark of a record this thread holds locked.
  bool recall(long nRecord);

  // A new record object, every member unset; null while the table has no
  // structure (its first open failed).
  RecordPtr Record();
  bool seek(const RecordValue& xKey, const DbfOrder& xOrder);
  // Null when the key is not found or the number is not a record of the table.
  RecordPtr fetchRecord(long nRecord);
  RecordPtr fetchRecord(const RecordValue& xKey, const DbfOrder& xOrder);
  // Rows of the named fields (all fields when none are named); aRecNo gets
  // their record numbers.
  RecordRows fetchArray(const DbfKeyRange& xRange = {}, const DbfOrder& xOrder = {},
                        const std::vector<std::string>& aFields = {});
  // The rows of several key ranges, one list per range in the given order,
  // read in one walk of the order under one read lock of its index (the
  // ranges see the same state of the table). aRecNo gets the record numbers
  // of all rows, range after range. Without an index every list is empty.
  std::vector<RecordRows> fetchArrays(const std::vector<DbfKeyRange>& aRanges, const DbfOrder& xOrder,
                                      const std::vector<std::string>& aFields = {});

  // The rows fetchArray reads, handed to fn one at a time instead of kept:
  // the row is one object refilled for each record (its texts keep their
  // memory), so fn copies what it keeps. fn answers false to stop; aRecNo
  // stays empty.
  using RowVisitor = std::function<bool(const RecordRow& row, long nRecord)>;
  void eachRow(const DbfKeyRange& xRange, const DbfOrder& xOrder, const std::vector<std::string>& aFields,
               const RowVisitor& fn);
  // The same for the ranges of fetchArrays, with the range's position in
  // the list; one walk under one read lock.
  using RangeRowVisitor = std::function<bool(std::size_t nRange, const RecordRow& row, long nRecord)>;
  void eachRowOfRanges(const std::vector<DbfKeyRange>& aRanges, const DbfOrder& xOrder,
                       const std::vector<std::string>& aFields, const RangeRowVisitor& fn);

  // The named fields of the record a walk stands on, read where they stand:
  // a character field is a view into the record, not a copy. Valid only
  // during the visitor's call.
  class RowView {
   public:
    // The field's text as stored (empty for a field the table lacks); false
    // for a field that is no character field or whose text needs converting
    // from the table's code page: value() reads it then.
    bool text(std::size_t i, std::string_view* out) const {
      if (fields_[i] < 0) {
        *out = {};
        return true;
      }
      const auto [offset, length] = texts_.spans[i];
      if (offset < 0 || !recordRead()) return false;
      *out = std::string_view(texts_.record + offset, static_cast<std::size_t>(length));
      return true;
    }
    // text() of the first n fields at once; a text that needs converting is
    // left empty, and *converting says there is one (value() reads it).
    void texts(std::string_view* out, std::size_t n, bool* converting) const {
      *converting = false;
      const char* record = recordRead() ? texts_.record : nullptr;
      for (std::size_t i = 0; i < n; ++i) {
        const auto [offset, length] = texts_.spans[i];
        if (fields_[i] < 0) {
          out[i] = {};
        } else if (offset >= 0 && record) {
          out[i] = std::string_view(record + offset, static_cast<std::size_t>(length));
        } else {
          out[i] = {};
          *converting = *converting || !isDate(i);
        }
      }
    }
    // Whether the field is a date field (no text).
    bool isDate(std::size_t i) const { return texts_.dates[i] >= 0; }
    // The field as eachRow hands it.
    RecordValue value(std::size_t i) const;
    // The field's date (blank unless a date), without making its value.
    RecordDate date(std::size_t i) const;

   private:
    friend class DBF_Table;
    // The texts of a walk's record, taken at the first field asked for.
    struct Texts {
      std::vector<std::pair<int, int>> spans;  // of the fields named by spansOf
      std::vector<int> dates;                  // their date digits' offsets
      const std::vector<int>* spansOf = nullptr;
      const char* record = nullptr;  // the record's bytes, once taken
      bool taken = false;
    };
    RowView(platform::dbf::WorkArea& area, const std::vector<int>& fields, Texts& texts)
        : area_(area), fields_(fields), texts_(texts) {}
    // The record's bytes taken at the first text asked for; false when they
    // cannot be read.
    bool recordRead() const { return texts_.taken ? texts_.record != nullptr : takeRecord(); }
    bool takeRecord() const;
    platform::dbf::WorkArea& area_;
    const std::vector<int>& fields_;
    Texts& texts_;
  };
  // eachRow and eachRowOfRanges without copying the rows.
  using RowViewVisitor = std::function<bool(const RowView& row, long nRecord)>;
  void viewRows(const DbfKeyRange& xRange, const DbfOrder& xOrder, const std::vector<std::string>& aFields,
                const RowViewVisitor& fn);
  // Every field of one record (in the table's order), with its deleted
  // mark, from one read and without copying; false when the number is no
  // record of the table.
  using RecordViewVisitor = std::function<void(const RowView& row, bool deleted)>;
  bool viewRecord(long nRecord, const RecordViewVisitor& fn);
  // Only the named fields of one record (a look at a few of a record
  // under its lock), in the order named.
  bool viewRecord(long nRecord, const std::vector<std::string>& aFields, const RecordViewVisitor& fn);
  // viewRecord for several records the caller holds locked, in ascending
  // numbers: read a block at a time, as the records of one order mostly lie
  // side by side. False at the first that cannot be read (*failed).
  using RecordsViewVisitor = std::function<void(long nRecord, const RowView& row, bool deleted)>;
  bool viewRecords(const std::vector<long>& records, const RecordsViewVisitor& fn, long* failed);
  using RangeRowViewVisitor = std::function<bool(std::size_t nRange, const RowView& row, long nRecord)>;
  void viewRowsOfRanges(const std::vector<DbfKeyRange>& aRanges, const DbfOrder& xOrder,
                        const std::vector<std::string>& aFields, const RangeRowViewVisitor& fn);

  // A record filter: while set, fetchArray and the keyed fetchRecord see
  // only records the condition accepts. The text is the condition written
  // out, for logs and for callers that ask which filter is in effect.
  using RecordFilter = std::function<bool(const RecordObject&)>;
  void setFilter(RecordFilter condition, std::string text);
  void clearFilter();
  const std::string& filterText() const { return cFilter; }

  bool zap(bool lMessages = false);
  bool pack(bool lMessages = false, bool lRebuild = false);

  // The records the table shows (those marked deleted hidden), counted in
  // the natural order; -1 when the table is not open.
  long countRecords();
  // The first record the table shows in the natural order; 0 when none.
  long firstRecord();
  // Writes the records the table shows into a new table file (cFile, a
  // program path) and memo file of the same structure; the table's own
  // files are not touched. False when the copy could not be written.
  bool exportTo(const std::string& cFile);
  // Writes the buffers of every work area of this thread to disk.
  static bool commitAll();
  // Appends a record to a table this object holds exclusively, without a
  // lock or a flush per record: a bulk load ends with commit(). False (and
  // nothing appended) when a value does not fit its field.
  bool appendHeld(const RecordPtr& oRecord);
  // Marks a record deleted in a table this object holds exclusively,
  // without a flush; commit() or pack() follows.
  bool deleteHeld(long nRecord);
  // Writes the current record, the index changes and the files to disk.
  bool commit();
  // While on, the table's indexes keep their update locks from one record
  // write to the next (one lock per index for a run of writes, such as the
  // records of one order); off lets go. Other users' index writes wait
  // meanwhile, so a run is kept short.
  void holdIndexLocks(bool on);
  // Writes what the kept index locks held back; false when a key did not
  // reach its file.
  bool writeHeldIndexChanges();

  // A table that other code opened under the alias, walked and edited where
  // its work area stands: null when no work area holds the alias. The object
  // neither opens nor closes the area; order and position are the area's.
  // With lSelect false its calls leave the current work area as it is.
  static std::unique_ptr<DBF_Table> attach(const std::string& cAlias, bool lSelect = true);

  // The work area's position and order, for walks over the open table. A
  // step or seek its index cut short sets cWalkError (goTop and seekKey
  // begin a walk: they clear it).
  bool goTop();
  bool skip(long nCount = 1);
  bool eof();  // also when the alias is no longer open
  long recNo();
  // Any number; one outside the table leaves eof().
  bool gotoRecord(long nRecord);
  int order();
  bool setOrder(int nOrder);
  // A key in the controlling order; the area moves to the record found.
  bool seekKey(const platform::Value& xKey);
  long recordCount();  // the last record number
  // A field of the current record by its number in aStruc (-1 when the
  // table lacks the name); values as the engine holds them.
  int fieldIndex(std::string_view cName);
  platform::Value fieldGet(int nField);
  platform::Value fieldGet(std::string_view cName);
  bool fieldPut(int nField, const platform::Value& xValue);
  // Appends one record holding the values, current and locked afterwards;
  // false when the table refuses it, lastError() says why.
  bool appendValues(const std::vector<std::pair<int, platform::Value>>& aValues);
  std::string lastError();
  // The table and its memo are still the files opened, laid out as then
  // (WorkArea::filesAsOpened): false with cWalkError in the user's words
  // where another program renamed a copy over either or rewrote it.
  bool filesAsOpened();
  // The fields of the table file open now (a reopen may have found another
  // layout), or aStruc where the table is not open.
  const std::vector<platform::dbf::FieldInfo>* fieldsNow() const;
  // The table and memo files written still stand at their names
  // (WorkArea::filesAtNames); true where the table is not open.
  bool filesAtNames() const;

  std::string cAlias;
  std::string cFileName;
  std::string cPath;
  std::vector<DbfOpenIndex> aIndex;
  bool lExcl = false;
  bool lRdOnly = false;
  std::vector<DbfIndexEntry> aIndName;
  std::optional<std::vector<platform::dbf::FieldInfo>> aStruc;
  int nRetry = 10;
  bool lMsg = true;
  // A write (update, Delete, recall) lets go of no record lock held before
  // it: what a whole-order take-back wrote stays locked until it is settled.
  bool lKeepLocks = false;
  long nRecNo = 0;
  std::vector<long> aRecNo;
  std::string cFilter;
  // False while a caller writes several records as one unit: each write
  // reaches the files but is not flushed to disk; commit() flushes.
  bool lDurable = true;
  // Why the last fetchRecord or fetchArray read a field as empty (a memo
  // pointer outside the memo file ...); empty when every field read.
  std::string cReadError;
  // The field whose value of another kind (a date for a text field) the
  // last insert, insertAll or update refused, and why that write or Delete
  // failed where the engine itself names nothing; empty otherwise.
  mutable std::string cRefusedField;
  mutable std::string cRefusal;
  // Why the last open failed, naming the table or index file ("index file
  // ORDER\ORDER_HEADER.NTX is missing"); empty after one that succeeded.
  std::string cOpenError;
  // Why the last walk (fetchArray, fetchArrays, eachRow, viewRows and their
  // range forms, or a walk by goTop and skip) ended before the last of its
  // records, or the last seek, seekKey or fetchRecord by key found nothing,
  // in the user's words (the log has the
  // engine's answer): the index could not be read. Empty when the walk read
  // them all or its visitor stopped it, or the key is simply not there.
  // fetchArray and fetchArrays then hand no rows; a visitor's rows are not
  // the whole list.
  std::string cWalkError;

 private:
  struct Attached {};
  DBF_Table(Attached, std::string cAlias, bool lSelect);
  // Of an attached object: the area found last, checked at every call (a
  // walk asks for it at every field, and the alias may close meanwhile).
  bool attached_ = false;
  bool lSelect_ = true;
  std::string upperAlias_;
  platform::dbf::WorkArea* area_ = nullptr;
  bool passes(platform::dbf::WorkArea& area);
  // Hands each record of one range (all records when none is given) that
  // passes the filter to sink, the area standing on it.
  enum class RangeEnd { Read, Stopped, Failed };
  RangeEnd readRange(platform::dbf::WorkArea& area, const DbfKeyRange& xRange,
                     const platform::Expression* key, const std::function<bool(long nRecord)>& sink);
  void fillRow(platform::dbf::WorkArea& area, const std::vector<int>& fields, RecordRow& row);
  // A view of the record the area stands on, and the read error it left.
  RowView beginView(platform::dbf::WorkArea& area, const std::vector<int>& fields, RowView::Texts& texts);
  void endView(platform::dbf::WorkArea& area);
  // The walks hand the area and the numbers of the named fields.
  using RecordSink =
      std::function<bool(platform::dbf::WorkArea& area, const std::vector<int>& fields, long nRecord)>;
  void walk(const DbfKeyRange& xRange, const DbfOrder& xOrder, const std::vector<std::string>& aFields,
            const RecordSink& sink);
  using RangeRecordSink = std::function<bool(std::size_t nRange, platform::dbf::WorkArea& area,
                                             const std::vector<int>& fields, long nRecord)>;
  // False when the order has no index (nothing read).
  bool walkRanges(const std::vector<DbfKeyRange>& aRanges, const DbfOrder& xOrder,
                  const std::vector<std::string>& aFields, const RangeRecordSink& sink);
  // A walk its index cut short: cWalkError says so, the log why.
  void walkFailed(platform::dbf::WorkArea& area);
  // The member of each field in records of one type (-1: none), found once
  // per type: a lookup by name per field and record was a linear search.
  const std::vector<int>& fieldMembers(const RecordObject& oRecord) const;
  mutable std::shared_ptr<const RecordType> membersType_;
  mutable std::vector<int> members_;
  RecordFilter filter_;
  // What repeated reads would otherwise work out at every call: the
  // compiled key of the controlling index and the field numbers of the last
  // field list. Kept for one work area; open() and close() drop them.
  struct ReadCache;
  std::shared_ptr<ReadCache> cache_;
  ReadCache& readCache(platform::dbf::WorkArea& area);
  // The controlling index's key compiled against the area; not ok() when
  // it does not compile.
  std::shared_ptr<const platform::Expression> orderKey(platform::dbf::WorkArea& area);
  std::vector<int> fieldNumbers(platform::dbf::WorkArea& area, const std::vector<std::string>& aFields);
  std::shared_ptr<const RecordType> recordType_;
  platform::dbf::WorkArea* select();
  bool exclusiveWritable() const { return lExcl && !lRdOnly; }
  // Sets the controlling order as seek does; false when none is in effect.
  bool setOrder(platform::dbf::WorkArea& area, const DbfOrder& xOrder);
  // Moves to an existing record by number; false outside 1..last.
  bool gotoExisting(platform::dbf::WorkArea& area, long nRecord);
  bool missingRecord(long nRecord);  // false, the record's absence kept as the refusal
  bool writeCurrent(platform::dbf::WorkArea& area, const RecordPtr& oRecord);
  bool fitsStructure(const RecordPtr& oRecord) const;
  // The record's set members as field values, texts cut to their fields.
  std::vector<std::pair<int, platform::Value>> fieldValues(const RecordPtr& oRecord) const;
  bool putFields(platform::dbf::WorkArea& area, const RecordPtr& oRecord);
  bool deleteCurrent(platform::dbf::WorkArea& area);
  bool discardAppended(platform::dbf::WorkArea& area);
  RecordPtr readCurrent(platform::dbf::WorkArea& area);
  std::string tableName() const { return cPath + cFileName; }
};

}  // namespace orv::data

#pragma once
// What the import of one order file has stored so far, so that a run that
// stops in the middle (a crash, a kill, a power cut) leaves the next run
// enough to go on where it stopped instead of storing those orders twice.
//
// A file of the data folder's "IMPORT\" (named after the order file's path)
// holds the order file's text's fingerprint, then for each order an intent
// line before its store, synced before the store begins, and a stored line
// with its number after it. An order whose intent has no stored line may
// or may not have been stored: the next run looks for it in the order
// tables (entry file, reference, entered no earlier than the intent). So
// the stored line waits for no disk: lost to a power cut, that look finds
// the order. The intents of the next orders are written and synced together
// with the first one's, its entry stamp standing for theirs (they are
// entered no earlier); an order entered earlier after all gets a line of
// its own before its store.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace orv::order {
class Order_Header;
class OrderStorage;
}  // namespace orv::order

namespace orv::formats::exchange {

class ImportProgress {
 public:
  // The record of the file at `file` (a program path) with text `text`: what
  // a run that stopped left of this very text, or a new one.
  ImportProgress(const std::string& file, std::string_view text);
  ~ImportProgress();
  ImportProgress(const ImportProgress&) = delete;
  ImportProgress& operator=(const ImportProgress&) = delete;

  // Whether a run that stopped left orders of this text.
  bool resumed() const { return !stored_.empty() || !intents_.empty(); }
  // The number of order entry n (0-based) when a run that stopped stored it
  // and the order tables still hold it; looked for there when the run
  // stopped during its store. Empty when it is to be stored; error says why
  // when the tables cannot be read (then nothing is to be stored).
  std::optional<std::string> storedBefore(std::size_t n, const order::Order_Header& prepared,
                                          const order::OrderStorage& storage, std::string& error);

  // Before and after the store of entry n of `entries`; false when the
  // record cannot be written (the store is not to be made).
  bool aboutToStore(std::size_t n, const order::Order_Header& prepared, std::size_t entries);
  bool stored(std::size_t n, const std::string& number);

  // The record goes: the orders are archived with the file, or withdrawn.
  void forget();

 private:
  struct Listed {
    std::string entryFile, reference, entered;
    std::string number;  // as the tables hold it
  };
  bool append(const std::string& lines, bool synced);
  void close();
  bool listStorage(const order::OrderStorage& storage, std::string& error);

  std::string path_;  // a host path
  std::string fingerprint_;
  bool written_ = false;                                 // the fingerprint line is in the file
  std::map<std::size_t, std::string> stored_;            // entry, order number
  std::map<std::size_t, std::string> intents_;           // entry, entry stamp "YYYYMMDD hh:mm:ss"
  std::optional<std::map<std::string, Listed>> listed_;  // the order tables, read once
  std::set<std::string> claimed_;                        // numbers given to an entry
  std::map<std::size_t, std::string> ahead_;             // entry, stamp of its intent written ahead
  int fd_ = -1;                                          // the record, open for this run
};

// Forgets the record of the file at `file` (a program path), once the run
// has archived or put the file aside.
void forgetImportProgress(const std::string& file);

// Called with the entry before its stored line is written, so a test can
// stop a run between an order's store and that line; none by default.
void setImportStoredProbe(std::function<void(std::size_t entry)> probe);

}  // namespace orv::formats::exchange

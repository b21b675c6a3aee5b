#pragma once
// What the import of one order file hands back to the import driver: the
// window it writes to while it runs, and the marks that tell the driver to
// keep the file instead of archiving and deleting it.
#include <string>
#include <string_view>

namespace orv::formats::exchange {

// The result window of an import run (the driver's ImportLog). Without one
// the import writes only its lists and its log file.
class ImportResultSink {
 public:
  virtual ~ImportResultSink() = default;
  // The message line above the list (what is being read now).
  virtual void setMessage(std::string_view text) = 0;
  // One result line of the list.
  virtual void addLine(std::string_view line) = 0;
};

// The outcome of one file beside its lists.
struct ImportFileResult {
  // Order entries of the file; when numbers ran out, the orders stored
  // before that.
  int count = 0;
  // No order number was left: the file's remaining orders are not stored.
  bool incomplete = false;
  // The file must stay where it is: it could not be read, it was refused,
  // an order could not be stored, or the import is incomplete.
  bool keepFile = false;
  // Orders written to the order tables.
  int stored = 0;
  // Orders (or the file itself) that could not be read completely: then
  // nothing of the file is stored and it is kept.
  int refused = 0;
};

}  // namespace orv::formats::exchange

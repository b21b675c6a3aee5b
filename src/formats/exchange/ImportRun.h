#pragma once
// The import run of one order interface: every waiting file of its folder
// imported one after the other, with the import log file, the archive of
// each read file and the result window (unless the interface is in single
// mode). The windows layer supplies the window and calls the run by name
// (ImportOrder).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formats/exchange/ImportResult.h"
#include "platform/runtime/Value.h"

namespace orv::formats::exchange {

// The result window as the run sees it: lines and message while the files
// are read, the lists and closing captions at the end, then its own loop.
class ImportRunWindow : public ImportResultSink {
 public:
  // The second message line: the number of faulty orders.
  virtual void setErrorMessage(std::string_view text) = 0;
  // The run's lists (result lines; faulty lines; print triples).
  virtual void takeLists(platform::Array log, platform::Array error, platform::Array errPri) = 0;
  // No faulty orders: the faulty-only filter has nothing to show.
  virtual void disableOnlyError() = 0;
  // Shows the result until the user closes the window.
  virtual void runLoop() = 0;
};

using ImportWindowFactory = std::function<std::unique_ptr<ImportRunWindow>()>;

struct ImportRunCall {
  std::optional<std::string> interface;  // section of INTERFACE.INI (any case)
  bool useOrdering = true;               // ORDERING of MEROVANT.INI names the interface
  bool restore = false;                  // archived copies: read in name order, stamped from their names
  ImportWindowFactory openWindow;        // the result window; none: lists and log only
};

// What the run answers ImportOrder: false (service held elsewhere), -1 (no
// interface or no file) or the number of order entries read.
struct ImportRunResult {
  platform::Value value;
  int imported = 0, errors = 0;
};

// lastOrder: handed on to the import of each file; afterwards the last
// stored order's number in single mode, NIL with a window.
ImportRunResult runOrderImport(const ImportRunCall& call, platform::Value& lastOrder);

}  // namespace orv::formats::exchange

#pragma once
// The import of the JQX order manager's waiting order files (".jxo") into
// the installation's order storage, one order per file, with the manager's
// tracer settings taken over first.
#include <string>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::exchange {

struct OrderManagerImport {
  bool done = false;  // false: declined, no file, or the service is held elsewhere
  int listed = 0, stored = 0, skipped = 0, failed = 0;
};

// The run behind IMPORTBESTELLMANAGER: question, file listing (or the file
// dialog), "IMPORTOLD.LOG", the status window, and per file read, mark,
// renumber when taken, store (held for a lens no catalogue knows) and
// archive. A file already imported (its manager id and file name stored)
// and a file without order data are skipped with a log line.
OrderManagerImport importOrderManagerFiles();

// The menu's function: true after a run.
bool IMPORTBESTELLMANAGER();

void registerJqxOrderManagerFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::formats::exchange

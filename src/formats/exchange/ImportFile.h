#pragma once
// The import of one order file into the DBF order tables: the file is read
// in its layout ("EDIFACT", "XML", "XMLB2B", "FRAL", "CSVGLO") and every
// order of it is filled, numbered, given the workstation's data, completed,
// checked and stored, with a result line in the lists, the window and the
// import log file.
#include <string>

#include "formats/exchange/ImportResult.h"
#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::exchange {

struct ImportFileRequest {
  std::string file;        // path of the order file
  std::string importType;  // layout name, compared exactly
  ImportResultSink* window = nullptr;
  // Restore mode when not empty: the name of an archived copy, whose
  // "_YYYYMMDD_HHMMSS_NNN.dat" end gives the orders' entry and send time.
  std::string restoreName;
  std::string interface;  // the section of INTERFACE.INI of this import
  // The caller archives the file and then forgets the import's record of it
  // (forgetImportProgress), so a stop before the archive stores nothing twice.
  bool archivedByCaller = false;
};

// The lists of an import run. aFaulty is replaced for every file; the others
// grow over the run. Result lines: TAB, order number, TAB, reference in 30,
// TAB, outcome; aErrPri entries {order number, reference, outcome}.
struct ImportLists {
  std::string cLastOrder;  // the last order stored
  platform::Array aFaulty, aError, aLog, aErrPri;
};

ImportFileResult importOrderFile(const ImportFileRequest& request, ImportLists& lists);

// The import log file of a user: "IMPORT\IMPORT" + user + ".LOG".
std::string importLogFile(const std::string& user);

// The entry date (YYYYMMDD) and time (HH:MM:SS) that restore mode takes from
// an archived copy's name.
struct RestoreStamp {
  std::string date, time;
};
RestoreStamp restoreStamp(const std::string& restoreName);

// IMPORT_DBFORDER by name: the ten arguments (cLastOrder and the four lists
// by reference), then optionally lIncomplete and lKeepFile by reference;
// returns the count of the result.
void registerImportFileFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::formats::exchange

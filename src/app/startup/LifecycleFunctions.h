#pragma once
// The program's own functions around the start and the end of a run, called
// by name: the quit check with the order log and the export of the run's
// imported orders, the one-time take-over of an older program's data folder,
// and edition QOD's product catalogue check.
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::app::lifecycle {

// Before the program ends: asks about waiting imported orders when they are
// to be deleted (only Yes goes on), writes the order log and, with
// DELETEORDER, deletes every DBF order and reorganises the order tables.
// False only when the user did not agree.
bool CHECKQUIT();

// The export of imported orders, then the order log of INTERFACE.INI; true.
bool WRITELOGFILES(const platform::Value& lAsked = {});

// One log line of the current record of the order header work area, line end
// included; the fields at their stored widths. Empty when a field is missing.
std::string orderLogLine(const std::string& alias = "ordhead");

// The b2bOptic files of the orders this run imported; NIL when the export is
// switched off, true otherwise.
platform::Value EXPORTORDERS();

// The order numbers to export: every import of the run, then those of the
// last import that the run-wide list does not hold, each once.
std::vector<std::string> importedThisRun();

// The older program's data folder "DATEN\" taken over; false when it stopped
// before the end (the folder then stays and the next start goes on).
bool IMPORTDATEN();

// Edition QOD: decides how the next catalogue import treats supplier QO's
// old lens types and whether a newer catalogue must be asked for.
void CHECKPRICELISTQOD();

// Binds the functions above by name (replacing what start-up had bound).
void registerLifecycleFunctions(platform::FunctionRegistry& r);

}  // namespace orv::app::lifecycle

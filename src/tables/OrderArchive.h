#pragma once
// Archiving of the DBF order tables: finished orders older than the set age,
// and orders marked for it, move from the live order tables into their
// archive twins; old archived orders can be deleted; the archive tables are
// then packed, their memo files compacted, and the live tables reorganised.
// The orders themselves are moved by the order storage, which installs its
// mover here (it builds on this registry).
#include <functional>
#include <string>
#include <vector>

#include "tables/OrderReorg.h"

namespace orv::platform {
class StatusWindow;
}

namespace orv::tables {

struct DbfOrderMover {
  // Moves the live order of the number into the archive tables, found by
  // its number in the files open now: true only when the archived copy was
  // written, read back whole and the live order then deleted (its status
  // records stay). False leaves the order live; why holds the user's words
  // when a lookup of it was cut short.
  std::function<bool(const std::string& ordNumb, std::string& why)> archive;
  // Deletes the archived order of archive header record recno.
  std::function<bool(long recno)> removeArchived;
  // The first archive table (open) that cannot keep every value the
  // program moves there of the orders of these numbers, in the user's
  // words naming its file and field; empty when all can. A run that meets
  // one moves nothing.
  std::function<std::string(const std::vector<std::string>& numbers)> layoutProblem;
};
void setDbfOrderMover(DbfOrderMover mover);

// A test's look at the run between its steps (each named, with the order
// number where the step is one order's); empty for none.
using ArchiveStepHook = std::function<void(const std::string& step, const std::string& ordNumb)>;
void setArchiveStepHook(ArchiveStepHook hook);
// Called by the run and its mover at each step.
void archiveStep(const std::string& step, const std::string& ordNumb = {});

struct ArchiveOptions {
  bool lMsg = true;       // messages shown; passed on to packing and the reorganisation
  bool lShow = true;      // interactive: exclusive use, a status window, step texts there
  bool lLogMode = false;  // without lShow: no exclusive use taken, step texts to oLog
  StepLog oLog;
};

// True when the run went through; false when exclusive use was refused, the
// archive folder is missing, an archive table could not be packed, or
// orders stayed live because another program's index rebuild cut a lookup
// of theirs short (said in a box, or to oLog in log mode; the run's date
// is then not kept, so the next one is due).
bool ARCHIVE_ORDER_DBF(const ArchiveOptions& options = {});

// Runs the archiving (no messages, with a status window) when the cycle of
// days since the last run has passed. Always true.
bool AUTOARCHIVE_ORDER_DBF();

}  // namespace orv::tables

#pragma once
// Upkeep of the DBF order tables: the reorganisation packs the five order
// tables and the frame table under exclusive use after a rotating zip backup
// of the order folder and reopens them with fresh indexes; the memo
// compaction rebuilds the memo files of four of them once per cycle.
#include <functional>
#include <string>

namespace orv::platform {
class StatusWindow;
}

namespace orv::tables {

// A log that takes a step text with its level and area ("ORDER").
using StepLog = std::function<void(const std::string& text, int level, const std::string& area)>;

struct ReorgOptions {
  bool lMsg = true;        // interactive: messages shown; AUTO not consulted
  bool lForceDbt = false;  // compact the memo files whatever their cycle says
  platform::StatusWindow* oStatus = nullptr;
  bool lLogMode = false;  // the caller holds the exclusive use; steps go to oLog
  StepLog oLog;
};

// True when the run went through; false when exclusive use was refused, an
// automatic run is not allowed or a pack failed.
bool REORG_ORDER_DBF(const ReorgOptions& options = {});

// Rebuilds the memo files of the order header, lens-property, shape and
// frame tables (closed by the caller) when the cycle is due or lCheckCycle
// is false. Each table is copied, the copy's records counted against the
// table's, and the copy put in place by renaming; a table whose copy fails
// keeps its files. The date of the last compaction is stored only when every
// table was rebuilt. True when nothing failed (also when not due).
bool REORG_ORDER_DBT(bool lCheckCycle = true);

}  // namespace orv::tables

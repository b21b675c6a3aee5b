#pragma once
// The program's own DBF tables as an earlier release left them, brought to
// what this release reads at the start: a table without the fields added
// since is rewritten in the current layout with every record, memo and
// index; an index file of another key or width is built anew with the
// program's key. Both under exclusive use. The rewrite goes by a copy
// beside the table, reading the table's own memo file, and a mark that the
// copy is whole, so a kill at any step leaves either the old table or, at
// the next start, the new one.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/IndexKey.h"
#include "platform/dbf/NtxIndex.h"

namespace orv::tables {

struct TableUpgrade {
  std::string file;     // the table, as a program path
  std::string changed;  // the fields added or widened, by name
  std::string refused;  // the user's words when it could not be done; empty when done
  long records = 0;
};

// Each call takes the alias of an own table (see ownTable) and its table
// file as a program path: where the registry opens it, or its archive twin.

// Whether the table stands beside what a rewrite cut short left.
bool upgradeLeftOver(const std::string& table);
// That rewrite finished from its copy when the copy was marked whole and
// the table is still the one it was made from (then changed and records
// say what was done, as the rewrite says it), else everything it left
// dropped, the table as it stands; under exclusive use of the table, which
// the caller closed. refused: the user's words why not.
TableUpgrade finishCutUpgrade(const std::string& alias, const std::string& table);

// Rewrites the table (closed by the caller), which holds the fields held,
// with the fields given, every record and memo kept, then builds its
// indexes.
TableUpgrade upgradeOwnTable(const std::string& alias, const std::string& table,
                             const std::vector<platform::dbf::FieldInfo>& held,
                             const std::vector<platform::dbf::FieldInfo>& fields);

// An index file of the alias that a walk or a seek meets otherwise than
// the program's: another key expression or key width (spelling, blanks and
// field aliases aside), a condition, unique or descending; with the fields
// the table holds.
struct OtherIndex {
  std::string file;  // program path
  std::string key;   // the file's
  int width = 0;     // the file's
  std::string ownKey;
  int ownWidth = 0;
  platform::dbf::WalkProperty property = platform::dbf::WalkProperty::Key;  // the first that differs
  std::string condition;                                                    // the file's
};
std::vector<OtherIndex> otherIndexes(const std::string& alias, const std::string& table,
                                     const std::vector<platform::dbf::FieldInfo>& fields);
// Builds these anew with the program's key under exclusive use of the
// table (closed by the caller); empty, or the user's words why not.
std::string rebuildIndexes(const std::string& alias, const std::string& table,
                           const std::vector<OtherIndex>& indexes);

// Tests: called with the name of each step of a rewrite ("copy written",
// "old table kept", "copy marked whole", "memo in place", "table in
// place", "indexes built"), so that a test can stop the process there.
void setUpgradeStepProbe(std::function<void(std::string_view step)> probe);

}  // namespace orv::tables

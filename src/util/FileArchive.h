#pragma once
// Moving finished files into date-stamped zip archives, and a proven copy.
#include <string>
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv {

struct ArchiveOptions {
  std::string folder;              // archive folder ending in "\"; empty: no archive copy
  double sequence = 0;             // last part of a stamped copy's name
  bool keep = true;                // leave "<file without its last 3 characters>sav" beside the file
  bool deleteFile = true;          // delete the file at the end
  bool stamp = true;               // copy named prefix_yyyymmdd_hhmmss_nnn.dat instead of its own name
  std::string period = "MONTHLY";  // "DAILY": one archive per day
  bool zip = true;                 // pack the copy into folder + prefix + yyyymm[dd] + ".zip"
};

// Copies the file into the archive folder (packed into the period's archive),
// keeps a "sav" copy, and deletes the file, each as asked. The file is
// deleted only when every copy asked for succeeded; a failure is logged and
// the file stays. The result is always true.
bool ARCHIVEFILES(std::string_view prefix, std::string_view file, const ArchiveOptions& options = {});

// Copies source to target and proves the copy: 0 complete; -1 the check file
// cannot be written in the target's folder; -2 an existing target cannot be
// deleted (also when it is read-only); -3 the copy failed or its size differs
// (a partial target is removed).
int FILECOPYSAVE(std::string_view source, std::string_view target, std::string_view checkName = "check.dat");

// Registers the functions above by name.
void registerFileArchiveFunctions(platform::FunctionRegistry& registry);

}  // namespace orv

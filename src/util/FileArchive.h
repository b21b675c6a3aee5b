#pragma once
// Moving finished files into date-stamped zip archives, and a proven copy.
#include <string>
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util {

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
//
// A stamped copy takes the first number from the sequence on (000 after 999)
// whose name no file of the folder has and, when packed, no entry of the
// archive: chosen while the archive's lock is held, so copies made in one
// second, by one process or by workstations sharing the folder, never share
// a name. The copy is first taken into a locked temporary file of the
// folder; one that a killed archiver left is taken away by the next.
bool ARCHIVEFILES(std::string_view prefix, std::string_view file, const ArchiveOptions& options = {});

// What ARCHIVEFILES did with the archive copy.
struct ArchivedCopy {
  std::string name;      // the copy's name, in the archive or in the folder; empty when there is none
  std::string archive;   // the zip archive holding it; empty when it was not packed
  std::string problem;   // why a copy asked for is not where it belongs; empty when every one is
  std::string meantFor;  // the zip archive the copy was meant for; empty when none was
  // What this user may not write, which kept the copy out of the archive
  // (the archive, or its folder where it is not there), and its rights in
  // words; empty otherwise.
  std::string refusedName;
  std::string rights;
};
// ARCHIVEFILES with its outcome, for callers that name a failed copy in
// their own log.
ArchivedCopy archiveFile(std::string_view prefix, std::string_view file, const ArchiveOptions& options = {});

// Copies source to target and proves the copy: 0 complete; -1 the check file
// cannot be written in the target's folder; -2 an existing target cannot be
// deleted (also when it is read-only); -3 the copy failed or its size differs
// (a partial target is removed).
int FILECOPYSAVE(std::string_view source, std::string_view target, std::string_view checkName = "check.dat");

// Registers the functions above by name.
void registerFileArchiveFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util

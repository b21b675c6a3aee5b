#include "util/FileArchive.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/AtomicWrite.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/runtime/FunctionRegistry.h"
#include "util/UtilLog.h"
#include "util/ZipArchive.h"

namespace fs = std::filesystem;

namespace orv::util {
namespace {

std::string afterLastSeparator(std::string_view path) {
  size_t p = path.find_last_of("\\/");
  return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

bool copyFile(std::string_view from, std::string_view to) {
  std::error_code ec;
  fs::copy_file(platform::hostPath(from), platform::hostPath(to), fs::copy_options::overwrite_existing, ec);
  if (ec)
    utilLog("archive: cannot copy " + std::string(from) + " to " + std::string(to) + ": " + ec.message());
  return !ec;
}

bool removeFile(std::string_view path) {
  std::error_code ec;
  return fs::remove(platform::hostPath(path), ec) && !ec;
}

}  // namespace

bool ARCHIVEFILES(std::string_view prefix, std::string_view file, const ArchiveOptions& o) {
  platform::LocalTime now = platform::localNow();
  std::string ymd = now.date.dtos();
  std::string archive = o.folder + std::string(prefix) + ymd.substr(0, 6) +
                        (o.period == "DAILY" ? ymd.substr(6, 2) : "") + ".zip";
  char seq[32];
  std::snprintf(seq, sizeof seq, "%03lld", static_cast<long long>(std::llround(o.sequence)));
  std::string copyName = o.stamp ? std::string(prefix) + "_" + ymd + "_" +
                                       platform::timeStamp(now.secondsOfDay()) + "_" + seq + ".dat"
                                 : afterLastSeparator(file);

  bool allCopied = true;
  if (!o.folder.empty()) {
    // An archive folder of the settings that is not there yet is made, so the
    // first file archived is not set aside as failed.
    std::error_code ec;
    fs::create_directories(platform::hostPath(o.folder), ec);
    std::string copy = o.folder + copyName;
    if (!copyFile(file, copy)) {
      allCopied = false;
    } else if (o.zip) {
      if (ZIPFILE(std::vector<std::string>{copy}, archive)) {
        removeFile(copy);
      } else {
        allCopied = false;
        utilLog("archive: cannot pack " + copy + " into " + archive);
      }
    }
  }
  if (o.keep) {
    std::string f(file);
    std::string keepName = (f.size() >= 3 ? f.substr(0, f.size() - 3) : std::string()) + "sav";
    if (!copyFile(file, keepName)) allCopied = false;
  }
  if (o.deleteFile) {
    if (!allCopied)
      utilLog("archive: " + std::string(file) + " is kept, its archive copy failed");
    else if (!removeFile(file))
      utilLog("archive: cannot delete " + std::string(file));
  }
  return true;
}

int FILECOPYSAVE(std::string_view source, std::string_view target, std::string_view checkName) {
  size_t slash = target.find_last_of('\\');
  std::string folder(slash == std::string_view::npos ? std::string_view() : target.substr(0, slash + 1));
  std::string check = folder + std::string(checkName);
  if (!platform::fileExists(check)) {
    platform::LocalTime now = platform::localNow();
    platform::writeFileAtomically(platform::hostPath(check),
                                  now.date.dtos() + "_" + platform::timeText(now.secondsOfDay()));
    if (!platform::fileExists(check)) return -1;
  }
  fs::path to = platform::hostPath(target);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    // A read-only target (no write permission bit, the read-only attribute of
    // the program's users) is protected, also from a process that may delete it.
    auto perms = fs::status(to, ec).permissions();
    bool readOnly = !ec && (perms & fs::perms::owner_write) == fs::perms::none;
    if (readOnly || ::access(to.c_str(), W_OK) != 0 || !fs::remove(to, ec) || ec) return -2;
  }
  fs::path from = platform::hostPath(source);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  std::error_code e1, e2;
  if (ec || fs::file_size(from, e1) != fs::file_size(to, e2) || e1 || e2) {
    fs::remove(to, e1);
    return -3;
  }
  return 0;
}

void registerFileArchiveFunctions(platform::FunctionRegistry& r) {
  r.bind("ARCHIVEFILES",
         [](std::string_view prefix, std::string_view file, std::string folder, double sequence, bool keep,
            bool deleteFile, bool stamp, std::string period, bool zip) {
           return ARCHIVEFILES(
               prefix, file,
               ArchiveOptions{std::move(folder), sequence, keep, deleteFile, stamp, std::move(period), zip});
         },
         {"cPrefix",
          "cFile",
          {"cFolder", ""},
          {"nSeq", 0},
          {"lKeep", true},
          {"lDelete", true},
          {"lStamp", true},
          {"cPeriod", "MONTHLY"},
          {"lZip", true}});
  r.bind("FILECOPYSAVE", &FILECOPYSAVE, {"cSource", "cTarget", {"cCheck", "check.dat"}});
}

}  // namespace orv::util

/*
 * Starts outside programs and opens documents through the current launcher, mostly after a look at
 * what exists on disk. Each entry works out a name from settings, the language or a constant and
 * hands it to run or openDocument. A launch that fails is only logged, through report, while a
 * missing manual or wholesale program is shown to the user. Program and lens file names read from
 * settings must pass insideWorkingFolder before they are used.
 */
#include "app/menu/OutsidePrograms.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "config/RemarkFile.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Manuals.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::app {
namespace {

std::string languageCode() { return pub().oLang ? pub().oLang->cLang : std::string(); }

void report(const char* function, const platform::LaunchResult& r) {
  if (!r.ok()) platform::runtimeLog(std::string(function) + ": " + r.error);
}

// An outside name of "Vistreme.ini" that stays inside the working folder.
bool insideWorkingFolder(const std::string& name) {
  // A name with a colon, such as "C:tool.exe", is refused whatever staysInside says of it.
  return !name.empty() && platform::staysInside(name) && name.find(':') == std::string::npos;
}

}  // namespace

void CALLTEAMVIEWER() {
  // The order is the preference: the configured program, the one for the current language, then
  // English, German and the one without a language. With "FR" the second candidate ends in
  // "_FR.EXE".
  std::vector<std::string> candidates{config::lensSettings().text(
      "SUPPORT", "PROGRAM", kSupportProgramDefault, config::Read::EmptyIsDefault)};
  const std::string lang = platform::upper(languageCode());
  // Only a known language code may become part of a file name; an empty one adds no candidate.
  if (config::isLanguageCode(lang)) candidates.push_back("TEAMVIEWERQS_" + lang + ".EXE");
  for (const char* name : {"TEAMVIEWERQS_EN.EXE", "TEAMVIEWERQS_DE.EXE", "TEAMVIEWERQS.EXE"})
    candidates.emplace_back(name);
  for (const std::string& name : candidates) {
    // An unusable or missing candidate is skipped, so a wrong setting still leaves the others to
    // try.
    if (!insideWorkingFolder(name) || !platform::fileExists(name)) continue;
    report("CALLTEAMVIEWER", platform::currentLauncher()->run(name, {}));
    // The first program found settles it: if its start fails, that is logged and neither another
    // candidate nor the download page follows.
    return;
  }
  // Reached only when no candidate could be used.
  platform::LaunchOptions wait;
  wait.wait = true;
  report("CALLTEAMVIEWER", platform::currentLauncher()->openDocument(
                               config::lensSettings().text("SUPPORT", "DOWNLOAD", kSupportDownloadDefault,
                                                           config::Read::EmptyIsDefault),
                               wait));
}

void CALLDESKSHARE() { CALLTEAMVIEWER(); }

void SHOWMANUAL() {
  const std::string manual = platform::findManual("Merovant", languageCode());
  if (manual.empty()) {
    platform::showMessage("Can't find Merovant.PDF");
    return;
  }
  report("SHOWMANUAL", platform::currentLauncher()->openDocument(manual));
}

void SHOW3D() {
  config::TIniFile ini("Vistreme.ini");
  const std::string first = ini.GetString("GLASS1", "filename");
  const std::string second = ini.GetString("GLASS2", "filename");
  if (first.empty() || second.empty()) {
    platform::runtimeLog("SHOW3D: Vistreme.ini names no lens files (GLASS1, GLASS2, key filename)");
    return;
  }
  if (!insideWorkingFolder(first) || !insideWorkingFolder(second)) {
    platform::runtimeLog("SHOW3D: the lens files of Vistreme.ini must lie in the working folder (\"" + first +
                         "\", \"" + second + "\")");
    return;
  }
  const bool hasFirst = platform::fileExists(first);
  const bool hasSecond = platform::fileExists(second);
  int err = 0;
  // If just one of the two lens files exists, it is copied under the other's name, so that both
  // are there for the viewer.
  if (hasFirst && !hasSecond) {
    err = platform::copyToPlainFile(platform::hostPath(first), platform::hostPath(second)).error;
  } else if (!hasFirst && hasSecond) {
    // The branch before took the case with only the second file, so here both are missing, and the
    // viewer is not started.
    err = platform::copyToPlainFile(platform::hostPath(second), platform::hostPath(first)).error;
  } else if (!hasFirst) {
    return;
  }
  // A failed copy is logged but does not keep the viewer from starting.
  if (err != 0)
    platform::runtimeLog("SHOW3D: the lens file could not be copied: " + std::string(std::strerror(err)));
  report("SHOW3D", platform::currentLauncher()->run("Vistreme.exe", {}));
}

void STARTWHOLESALE() {
  const std::string program = "WHOLESALE/GROSSMERE.EXE";
  // Checked first, so that the user gets a message instead of just a log line from a failed
  // launch.
  if (!platform::fileExists(program)) {
    platform::showMessage("WholeSale not available");
    return;
  }
  report("STARTWHOLESALE", platform::currentLauncher()->run(program, {}));
}

void registerOutsidePrograms(platform::FunctionRegistry& r) {
  r.bind("CALLTEAMVIEWER", &CALLTEAMVIEWER);
  r.bind("CALLDESKSHARE", &CALLDESKSHARE);
  r.bind("SHOWMANUAL", &SHOWMANUAL);
  r.bind("SHOW3D", &SHOW3D);
  r.bind("STARTWHOLESALE", &STARTWHOLESALE);
}

}  // namespace orv::app

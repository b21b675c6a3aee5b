#pragma once
// The settings objects of a program run, made in the order start-up needs
// them: the user settings (with "USER.UPD" merged in), "SPECIAL.INI" and
// "MEROVANT.INI", the other shared INI files, then the language table.
// Relative names are taken from the working directory.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"

namespace orv::config {

class VQ_Log;

struct ProgramSettingsHooks {
  // The customer's special settings file; when it answers true it has made
  // oSpecialIni, oLensIni and the seven shared INI objects itself.
  std::function<bool()> setSpecialIni;
  // Runs once "MEROVANT.INI" is open, before the shared objects are made;
  // it may lay oUserIni, oSpecialIni and oLensIni anew (multi-user mode).
  std::function<void()> afterLensIni;
  // Told the text of each step as it begins (" Check USER.INI ",
  // " Check other INI-Files ", " Open INI-Files ").
  std::function<void(const char*)> step;
  // Makes the program-wide fonts; runs once, right after the language table.
  std::function<void()> createFonts;
  // Receives what the settings layer and the runtime report (skipped update
  // lines, calls that were let pass); nothing is reported without it.
  std::shared_ptr<VQ_Log> log;
};

struct ProgramSettingsResult {
  bool ok = true;
  // The first necessary file that is missing ("SHELL.INI" ... or "LANG*.INI").
  std::string missing;
  // False when "USER.UPD" could not be merged completely (it is kept).
  bool userUpdateMerged = true;
  // Language files of an earlier version that could not take this version's
  // new texts (they show as numbers).
  std::vector<UnfilledLanguageFile> unfilledLanguageFiles;
};

// Fills the program-wide values of pub(): oUserIni, oSpecialIni (only when
// "SPECIAL.INI" exists), oLensIni, oShellIni, oIndIni, oFrameIni, oPriceIni,
// oInterfaceIni, oTableIni, oSalesIni and oLang. When a necessary settings
// file is missing it stops before the shared objects and says which; the
// caller tells the user and ends.
ProgramSettingsResult createProgramSettings(const ProgramSettingsHooks& hooks = {});

// The files each program-wide settings object reads a key from, the one
// asked first first and the object's own file last (the workstation
// user's file, USER.INI, SPECIAL.INI, MEROVANT.INI ...), as program paths.
std::vector<std::vector<std::string>> settingsReadChains();

}  // namespace orv::config

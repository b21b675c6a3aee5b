#pragma once
// The steps of the program's start that need more than one area: the public
// functions by name, the program's own log, the SQL information log of the
// logs, and the check for a running copy. main() runs them in its order.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orv::config {
class TIniFile;
class VQ_Log;
}  // namespace orv::config

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::app {

// Every public function the settings' expressions may call: the general and
// the SQL-backed utilities, the production calendar and the window functions
// (the runtime's own are there from the start).
void registerProgramFunctions(platform::FunctionRegistry& registry);

// The version pairs of the program file for the information box and the
// version line of the logs.
void setProgramVersion(const std::vector<std::pair<std::string, std::string>>& pairs);

// The program's own daily log in folder (default "LOG\", made when missing),
// started at level 1. Made before the settings exist, so that what the
// settings layer reports while they are read is kept; the runtime, the
// settings layer and the utilities report into it until restoreLogHooks().
std::shared_ptr<config::VQ_Log> openProgramLog(const std::string& folder = "LOG\\");
// Once the settings exist: moves the log to the folder of key LOG of section
// PATH when that is another one, and runs the daily archiving of old logs.
void settleProgramLog(config::VQ_Log& log);
// Ends the log and gives the runtime back its default report (stderr).
void closeProgramLog(config::VQ_Log& log);

// Maps the program's names of outside libraries to their files in the program
// folder: the libraries the program ships first, then each key of section
// LIBRARIES of ini (name=file) over them.
void mapOutsideLibraries(const config::TIniFile& ini);

// The running-copy check of the start: CHECKAPPLICATION with the title of
// key TITLE of section MEROVANT of "SHELL.INI" and no time check. True when
// this copy is to end at once: another copy runs (its window was raised) and
// key NAMETYPE of section USER of "MEROVANT.INI" is not exactly "TESTMODE".
bool anotherCopyRuns();

// The DBF tables of the run, once the settings exist: a data folder without
// tables gets them empty, the supplier list and the archive folder are read,
// and the start-up list is opened as program-wide table objects. With SQL
// storage only the DBF tables it keeps (the local shape library).
void openProgramTables();
// At the end: closes what openProgramTables and later runs left open.
void closeProgramTables();

}  // namespace orv::app

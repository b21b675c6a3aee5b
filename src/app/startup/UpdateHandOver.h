#pragma once
// The main program's side of handing a program update over to the update
// installer: four operations that start-up and the end of the run call at
// fixed points. They only share files in the working folder (the program
// folder of the installation) and keys of section UPDATE with the installer:
// "MerovantUpdate.zip", "Nivora.exe", "Nivorane.exe" and "ProgUpdate.txt".
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orv::app {

// A waiting update archive at start-up; true when it was taken over and the
// program is to end now. Asks first, needs exclusive use, reads the archive
// once and judges its signature and signed version (as the installer does:
// newer than the installed one, recorded once in place), tests those bytes
// and unpacks it into a folder of its own; the files move into place and the
// archive goes only when everything unpacked. A refused or failed take-over
// keeps the archive for the next start, with a message.
bool takeOverUpdateArchive();
// Records an update the installer has installed since the last run: the
// first line of "ProgUpdate.txt" (trimmed, at most kMaxVersionLength
// characters) as key PROGRAM, and the program check as done.
void recordProgramUpdate();
// A downloaded update at start-up, after the tables were closed: the
// session ends and the installer is started; the caller ends the run.
void handOverAtStart();
// At the end of the run: a downloaded update goes to the installer, or the
// installer's files are tidied up ("Nivorane.exe" becomes "Nivora.exe").
void handOverAtEnd();

// Starts the installer ("Nivora.exe", else "Nivorane.exe") with no
// arguments and without waiting. False, after a message and a log line,
// when neither file exists or it does not start.
bool startInstaller();

// The local command of the installer: key INSTALLER of section UPDATE of
// "MEROVANT.INI" (command words), else the installer "nivora" beside the
// program file when it is there. Both of the installer's names are mapped
// to it; without one the launcher looks in the program folder and on the
// search path, never in the working folder.
void mapInstaller();

constexpr size_t kMaxVersionLength = 64;

// Integrity data that the update road has for a file it brought (the update
// archive, the installer): the check answers the reason of a mismatch, or
// nothing when the file is as expected or no data exist for it.
using UpdateIntegrityCheck = std::function<std::optional<std::string>(const std::filesystem::path& file)>;
// Installed by the online update; an empty check accepts every file.
void setUpdateIntegrityCheck(UpdateIntegrityCheck check);

}  // namespace orv::app

#pragma once
// Program paths are the program's own text ("..\SYSTEM\FRAME.INI", "LOG\",
// "C:\EXPORT\"); they are mapped to the host file system here and only here.
//
// Rules:
//  - "\" and "/" both separate folders.
//  - Each name is matched against what exists, exact first, then without
//    regard to letter case; a name that matches nothing is kept as written
//    (so a new file is created with the name the program gave it).
//  - A drive letter ("C:\EXPORT") maps to the root registered for that drive
//    with setDriveRoot(); without one, to "/" (so "C:\EXPORT" is /EXPORT, or
//    /export when only that exists).
//  - A UNC name ("\\server\share\dir") maps to "/mnt/server/share/dir".
//  - Relative paths are relative to the working directory of the program.
//  - Names are program text (the OEM code page); the file system spells
//    them in UTF-8, so a name on disk reads as the user typed it. Pure ASCII
//    names are the same in both. A name that exists in the program's own
//    bytes (written so by an earlier version) or that is UTF-8 already (a
//    folder of the environment put into a program path) is taken as it is.
#include <filesystem>
#include <string>
#include <string_view>

namespace orv::platform {

std::filesystem::path hostPath(std::string_view programPath);

// A program path relative to a host folder (a library in the program
// folder, a file in a folder the program created), each name matched as
// hostPath matches it.
std::filesystem::path resolveIn(const std::filesystem::path& hostFolder, std::string_view relative);

// The folder of the running program file (where its libraries and
// update archives live); the working folder when it cannot be found.
std::filesystem::path programFolder();

// The reverse direction for texts shown or stored by the program: the host
// path with "\" as separator, its names in the program's code page.
// Absolute host paths stay absolute ("\srv\x").
std::string programPath(const std::filesystem::path& host);
// One name of program text (no separators) as the file system spells it,
// for a file made inside a host folder: its name exactly as the program has it.
std::string hostName(std::string_view programName);
// The same with the host's separators, for a path or a name (a file of a
// folder listing) that a message shows or the program goes on with.
std::string programText(const std::filesystem::path& host);

bool fileExists(std::string_view programPath);  // a regular file
bool directoryExists(std::string_view programPath);

void setDriveRoot(char drive, std::filesystem::path root);
void clearDriveRoots();

// True when name (a single file name from outside: an order number, a file
// name from an archive ...) stays inside a folder: no separators, no drive,
// not "." or "..".
bool isPlainFileName(std::string_view name);

// True when relative (a path from outside, such as a zip entry) stays inside
// its base folder: not absolute, no drive letter, no ".." that leaves it.
bool staysInside(std::string_view relative);

}  // namespace orv::platform

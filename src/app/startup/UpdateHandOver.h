#pragma once
// The main program's side of handing a program update over to the update
// installer: four operations that start-up and the end of the run call at
// fixed points. They only share files and keys with the installer.
namespace orv::app {

// A waiting update archive at start-up; true when it was taken over and the
// program is to end now.
bool takeOverUpdateArchive();
// Records an update the installer has installed since the last run.
void recordProgramUpdate();
// A downloaded update at start-up: the tables are closed and the installer
// is started; the caller ends the run.
void handOverAtStart();
// At the end of the run: a downloaded update goes to the installer, or the
// installer's files are tidied up.
void handOverAtEnd();

}  // namespace orv::app

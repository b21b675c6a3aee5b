#include "app/startup/UpdateHandOver.h"

namespace orv::app {

// Nothing is handed over yet: no update is taken, recorded or started.
bool takeOverUpdateArchive() { return false; }
void recordProgramUpdate() {}
void handOverAtStart() {}
void handOverAtEnd() {}

}  // namespace orv::app

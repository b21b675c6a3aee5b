#pragma once
// The data folder the program starts in, as its user named it: one reached
// through a link another user may have placed (in a folder other users may
// change, a sticky one too) is refused before anything of it is read, as
// that user could lead the program into a folder of theirs.
#include <string>

namespace orv::app {

// The words refusing the start, in the user's language from the shipped
// texts (the folder's own language file is not read yet); empty where
// the folder may be used.
std::string dataFolderRefusal();

}  // namespace orv::app

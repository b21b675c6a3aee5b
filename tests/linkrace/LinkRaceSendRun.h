#pragma once
// The data folder a send run starts in, for the rows of the send files and
// of the status a send queries.
#include <string>

namespace orv::test {

// Made once in the row's process, as the program user: MEROVANT.INI with
// its paths and the order section given, the settings, the order tables
// made and opened (their archive too) and order 3001 of supplier QRS
// stored; false where any of it failed.
bool storedForSending(const std::string& orderSection);

}  // namespace orv::test

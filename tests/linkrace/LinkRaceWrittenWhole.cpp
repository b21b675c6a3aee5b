// The files written whole under a temporary name and moved into place, and
// the status, price and update files the program writes so.
#include "LinkRaceRoads.h"

namespace orv::test {

std::vector<RaceRoad> writtenWholeRaceRoads() { return {}; }

}  // namespace orv::test

// The roads over the order tables and the start's own files.
#include "LinkRaceRoads.h"

namespace orv::test {

std::vector<RaceRoad> tableRaceRoads() { return {}; }

}  // namespace orv::test

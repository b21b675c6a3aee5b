#pragma once
// The roads of the program that open a file by a fixed or given name in the
// shop's data folder, one row per kind of open (read, appended to, written
// whole, made anew, copied, moved), each calling the program's own function.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orv::test {

struct RaceRoad {
  const char* kind;    // read, appended, written, copied, moved
  const char* caller;  // the source file under src/ whose open it is
  std::string name;    // raced, relative to the data folder
  // What the shop's own file at the name holds before the race ("shop"
  // marks it; the program user's own file holds "private" in its place),
  // empty where the road makes it.
  std::string shop;
  bool reads = false;  // the round shows what it read: it must meet "shop" at least once
  std::string wrote;   // what the road leaves in the shop's file, empty for none
  // Run once in the data folder before the race, as root; false: not set up.
  std::function<bool(const std::filesystem::path& data)> setUp;
  // One round in the data folder as the program user: what the program
  // read or shows (empty for none).
  std::function<std::string()> round;
  // What the road left elsewhere (a server's copy), looked at as root after
  // the race: it must not hold the program user's own text either.
  std::function<std::string()> after;
};

// A round's answer where the road removed the shop's file without taking
// what it held.
inline constexpr const char* kLost = "<lost>";

std::vector<RaceRoad> raceRoads();

// Each area's rows in a file of its own, joined by raceRoads().
std::vector<RaceRoad> sendRaceRoads();
std::vector<RaceRoad> updateRaceRoads();
std::vector<RaceRoad> tableRaceRoads();
std::vector<RaceRoad> catalogueRaceRoads();
std::vector<RaceRoad> windowRaceRoads();
std::vector<RaceRoad> writtenWholeRaceRoads();

// The source files under src/ whose opens by name have no row, each with why.
struct Unraced {
  const char* caller;
  const char* why;
};
std::vector<Unraced> unracedCallers();
// The callers whose rows need the SQL test server, where this run has none.
std::vector<Unraced> catalogueUnraced();

}  // namespace orv::test

// A new user's road on a fresh data folder with the shipped defaults and the
// sample catalogue, through the program as main() starts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "acceptance/OrderRoad.h"
#include "app/startup/ProgramRun.h"
#include "app/startup/ProgramStart.h"
#include "platform/Pub.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace orv::acceptance {
namespace {

TEST(OrderRoad, ANewUserEntersPricesStoresReopensCopiesAndDeletesAnOrder) {
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  const fs::path folder = ORV_ROAD_FOLDER;
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  test::ScopedCwd cwd(folder / "data");
  // The pictures stay in the build folder; scripts/road-pictures.sh takes
  // those the documents show into docs/images.
  walkTheRoad(folder / "windows");  // a failed step is a failure of its own
}

}  // namespace
}  // namespace orv::acceptance

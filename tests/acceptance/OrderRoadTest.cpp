// A new user's road on a fresh data folder with the shipped defaults and the
// sample catalogue, through the program as main() starts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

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
  // The pictures the documents show are those of a road that passed.
  if (!walkTheRoad(folder / "windows")) return;
  for (const char* name : {"order-window", "price-overview", "information-view", "information-prices"}) {
    std::error_code ec;
    fs::copy_file(folder / "windows" / (std::string(name) + ".png"),
                  fs::path(ORV_DOCS_IMAGES) / ("road-" + std::string(name) + ".png"),
                  fs::copy_options::overwrite_existing, ec);
    // A read-only source tree keeps its pictures; the road passed all the same.
    if (ec)
      std::fprintf(stderr, "road: picture %s not copied to the documents: %s\n", name, ec.message().c_str());
  }
}

}  // namespace
}  // namespace orv::acceptance

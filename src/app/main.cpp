// Orvessa: starts in its data folder (the working directory). The version,
// then the run (app/startup/ProgramRun.h): the GUI adapter, the public
// functions, the default files of a first start, the program's log, APPSYS
// and MAIN with the command line.
#include <QApplication>
#include <optional>
#include <string>

#include "app/startup/ProgramRun.h"
#include "app/startup/ProgramStart.h"

#ifndef ORV_VERSION
#define ORV_VERSION "0.0.0"
#endif
#ifndef ORV_BUILD_DATE
#define ORV_BUILD_DATE ""
#endif
#ifndef ORV_UPDATE_VERSION
#define ORV_UPDATE_VERSION ""
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  orv::app::setProgramVersion({{"ProductName", "Orvessa"},
                               {"FileVersion", ORV_VERSION},
                               {"ProductVersion", std::string(ORV_BUILD_DATE) + " - " + ORV_VERSION + " - 1"},
                               {"UpdateVersion", ORV_UPDATE_VERSION}});
  std::optional<std::string> param1, param2;
  if (argc > 1) param1 = argv[1];
  if (argc > 2) param2 = argv[2];
  return orv::app::runProgram(app, param1, param2);
}

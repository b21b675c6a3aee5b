// The main of every GUI test program: Qt runs headless unless told otherwise.
#include <gmock/gmock.h>

#include <QApplication>

#include "ui/Runtime.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  orv::ui::installRuntime(app);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}

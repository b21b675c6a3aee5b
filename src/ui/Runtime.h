#pragma once
// Set-up of the GUI adapter: call once after the QApplication exists (the
// program's main and the test harness do). Loads the program's resources,
// gives the application its icon and the default font "8.Arial", and makes
// the GUI thread known to the adapter.
class QApplication;

namespace orv::ui {

void installRuntime(QApplication& app);
bool isGuiThread();

}  // namespace orv::ui

#pragma once
// Controls of the panels that have no control table yet.
#include <QWidget>
#include <string>

namespace orv::windows::selection {

void makeStandInControls(QWidget* panel, const std::string& code);

}  // namespace orv::windows::selection

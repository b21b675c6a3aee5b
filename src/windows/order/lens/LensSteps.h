#pragma once
// The lens page's creation rules as data: each rule is one row of a case
// table, {test, controls, what is done to them}, so a case of an edition or
// a product check reads as one row. The steps of a row run in order, each
// over its controls in list order; a null control is left alone.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/Geometry.h"

namespace orv::windows::order::lens {

enum class Do { Hide, Show, Enable, Disable, HideDisable, Shift, Place, Size, Caption };

struct Step {
  Do what;
  std::vector<QWidget*> controls;
  // Shift: the offset; Place: the position; Size: the width and height.
  int a = 0, b = 0;
  // Caption: the text (program text, OEM).
  std::string text = {};
};

void run(const std::vector<Step>& steps);

// One case of a table: when applies() holds, its steps run (and, for a
// table of exclusive cases, no later case is tried).
struct Case {
  std::function<bool()> applies;
  std::vector<Step> steps;
  std::function<void()> also = {};  // further work of the case, after its steps
};
// The first case that applies; false when none did.
bool runFirst(const std::vector<Case>& cases);
// Every case that applies, in order.
void runEach(const std::vector<Case>& cases);

}  // namespace orv::windows::order::lens

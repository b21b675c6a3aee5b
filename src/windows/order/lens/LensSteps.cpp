/*
 * Turns rows of a case table into calls on the page's controls. runFirst and runEach ask the
 * cases' tests in turn and hand the steps of a case that applies to run, which picks the control
 * call by the step's Do value.
 */
#include "windows/order/lens/LensSteps.h"

#include "ui/Text.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order::lens {

void run(const std::vector<Step>& steps) {
  for (const Step& s : steps)
    for (QWidget* c : s.controls) {
      if (!c) continue;
      switch (s.what) {
        case Do::Hide:
          hide(c);
          break;
        case Do::Show:
          show(c);
          break;
        case Do::Enable:
          enable(c);
          break;
        case Do::Disable:
          disable(c);
          break;
        case Do::HideDisable:
          hide(c);
          disable(c);
          break;
        case Do::Shift:
          shift(c, {s.a, s.b});
          break;
        case Do::Place:
          moveTo(c, {s.a, s.b});
          break;
        case Do::Size:
          sizeTo(c, {s.a, s.b});
          break;
        case Do::Caption:
          ui::setCaption(c, s.text);
          break;
      }
    }
}

bool runFirst(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    if (c.applies()) {
      run(c.steps);
      if (c.also) c.also();
      return true;
    }
  return false;
}

void runEach(const std::vector<Case>& cases) {
  // A test is asked only after the earlier cases have run, so the steps and further work of one
  // case can change whether a later one applies.
  for (const Case& c : cases)
    if (c.applies()) {
      run(c.steps);
      if (c.also) c.also();
    }
}

}  // namespace orv::windows::order::lens

// Every selection panel class by name: made once, on the first call, and
// read only afterwards, so any thread may ask.
#include <vector>

#include "platform/NoCase.h"
#include "windows/selection/PanelClass.h"

namespace orv::windows::selection {

std::span<const PanelClass> panelClasses() {
  static const std::vector<PanelClass> kClasses = {
      selectionKWE(), selectionQOD(), selectionXUH(), selectionVQR(), selectionUZU(),
      selectionWUB(), selectionZOV(), selectionUWA(), selectionQAY(), selectionWOX(),
      selectionZEQ(), selectionXAJ(), selectionXOK(), selectionJQX(),
  };

  return kClasses;
}

std::span<const PanelClass> sqlPanelClasses() {
  static const std::vector<PanelClass> kClasses = {selectionVQRSql(), selectionVQISql()};
  return kClasses;
}

const PanelClass* findPanelClass(std::string_view name) {
  for (const PanelClass& c : panelClasses())
    if (platform::equalsNoCase(c.name, name)) return &c;
  for (const PanelClass& c : sqlPanelClasses())
    if (platform::equalsNoCase(c.name, name)) return &c;
  if (platform::equalsNoCase(selectionVAR().name, name)) return &selectionVAR();
  return nullptr;
}

}  // namespace orv::windows::selection

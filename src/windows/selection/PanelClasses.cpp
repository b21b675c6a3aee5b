// Every selection panel class by name: made once, on the first call, and
// read only afterwards, so any thread may ask.
#include <vector>

#include "platform/NoCase.h"
#include "windows/selection/PanelClass.h"

namespace orv::windows::selection {

std::span<const PanelClass> panelClasses() {
  static const std::vector<PanelClass> kClasses = {
      selectionKWE(),
      {"_SELECTIONQOD", {532, 114}, {221, 589}, {}},
      {"_SELECTIONXUH", {979, 100}, {221, 589}, {}},
      selectionVQR(),
      selectionUZU(),
      {"_SELECTIONWUB", {740, 57}, {221, 579}, {}},
      {"_SELECTIONZOV", {317, 110}, {163, 589}, {}},
      {"_SELECTIONUWA", {434, 67}, {183, 678}, {}},
      {"_SELECTIONQAY", {353, 136}, {160, 565}, {}},
      {"_SELECTIONWOX", {498, 136}, {221, 589}, {}},
      {"_SELECTIONZEQ", {347, 156}, {221, 589}, {}},
      {"_SELECTIONXAJ", {317, 62}, {899, 683}, {}},
      {"_SELECTIONXOK", {289, 69}, {221, 589}, {}},
      {"_SELECTIONJQX", {330, 89}, {222, 579}, {}},
  };
  return kClasses;
}

const PanelClass* findPanelClass(std::string_view name) {
  for (const PanelClass& c : panelClasses())
    if (platform::equalsNoCase(c.name, name)) return &c;
  return nullptr;
}

}  // namespace orv::windows::selection

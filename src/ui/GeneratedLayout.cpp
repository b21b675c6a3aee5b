/*
 * Gives generated layouts their start font before the table is built, so that controls without a
 * font of their own inherit it, and later swaps in the code page's font before the create step.
 */
#include "ui/GeneratedLayout.h"

#include <string>

#include "platform/Pub.h"
#include "ui/Actions.h"
#include "ui/Fonts.h"

namespace orv::ui {

BuiltLayout buildGeneratedLayout(QWidget* window, QWidget* area, LayoutTable table) {
  window->setFont(fontFromCompoundName("8.Arial"));
  return buildLayout(area, table, {.disabledBackground = layoutBackground()});
}

void createGeneratedLayout(QWidget* area, BuiltLayout& layout) {
  if (pub().nPubCodePage > 0) area->setFont(pubFont(PubFont::Arial8));
  layout.create();
}

void logMissingControl(std::string_view layoutName, std::string_view member) {
  logLine(std::string(layoutName) + ": no control " + std::string(member));
}

}  // namespace orv::ui

/*
 * Passes one function registry to the five registration functions of the menu entries, so a single
 * call makes their names callable.
 */
#include "app/menu/MenuEntryFunctions.h"

#include "app/menu/EditComment.h"
#include "app/menu/LibraryWrappers.h"
#include "app/menu/OutsidePrograms.h"
#include "app/menu/SettingsEntries.h"
#include "app/menu/StandByFunctions.h"

namespace orv::app {

void registerMenuEntryFunctions(platform::FunctionRegistry& r) {
  registerSettingsEntries(r);
  registerOutsidePrograms(r);
  registerEditComment(r);
  registerStandByFunctions(r);
  registerLibraryWrappers(r);
}

}  // namespace orv::app

/*
 * Keeps one program-wide drawing factory behind a mutex.
 */
#include "print/SheetGraphic.h"

#include <mutex>
#include <utility>

namespace orv::print {
namespace {

std::mutex mutex;
// Callers hold the mutex while they use the reference.
SheetGraphicFactory& factory() {
  static SheetGraphicFactory f;
  return f;
}

}  // namespace

SheetGraphicFactory setSheetGraphicFactory(SheetGraphicFactory f) {
  std::lock_guard lock(mutex);
  return std::exchange(factory(), std::move(f));
}

std::unique_ptr<SheetGraphic> makeSheetGraphic() {
  SheetGraphicFactory f;
  {
    std::lock_guard lock(mutex);
    // Copied so that the factory runs unlocked and may itself call setSheetGraphicFactory()
    // without deadlock.
    f = factory();
  }
  return f ? f() : nullptr;
}

}  // namespace orv::print

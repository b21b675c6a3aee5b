/*
 * Makes an empty regular file and returns a path beneath it.
 */
#include "support/FailingFs.h"

namespace orv::test {

std::filesystem::path unwritablePath(const TempDir& dir, const char* name) {
  dir.write("not-a-folder", "");
  return dir / "not-a-folder" / name;
}

}  // namespace orv::test

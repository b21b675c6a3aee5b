#pragma once
// Lens codes of the generated catalogues: "L00000", "L00001", ...
#include <cstdio>
#include <string>

namespace orv::bench {

inline std::string lensCode(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "L%05d", n);
  return buf;
}

}  // namespace orv::bench

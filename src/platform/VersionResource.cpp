#include "platform/VersionResource.h"

#include <mutex>

namespace orv::platform {
namespace {

std::mutex gMutex;
std::optional<VersionPairs> gPairs;

}  // namespace

void setVersionResource(VersionPairs pairs) {
  std::lock_guard lock(gMutex);
  gPairs = std::move(pairs);
}

std::optional<VersionPairs> versionResource() {
  std::lock_guard lock(gMutex);
  return gPairs;
}

}  // namespace orv::platform

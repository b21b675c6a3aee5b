/*
 * Chains the watches alive on a thread, newest first, through a thread-local pointer; they must
 * end in reverse order of creation.
 */
#include "data/dbf/WalkWatch.h"

namespace orv::data {

namespace {
thread_local WalkWatch* innermost = nullptr;
}

WalkWatch::WalkWatch() : outer_(innermost) { innermost = this; }

WalkWatch::~WalkWatch() { innermost = outer_; }

void WalkWatch::noteCutShort(const std::string& words) {
  for (WalkWatch* w = innermost; w; w = w->outer_)
    if (w->error_.empty()) w->error_ = words;
}

}  // namespace orv::data

#pragma once
// Releasing values that may hold arrays linked into a cycle ("a[1] := a").
// Arrays are shared by reference counts, so an array that holds itself, or a
// ring of arrays, is never freed on its own. The places where the program
// lets go of its values (program variables overwritten, removed or cleared;
// arrays an evaluation linked together) hand them here: every array that is
// reachable only through such arrays is emptied, which frees the ring.
//
// Only links through array elements are followed. An array also held by an
// object, a code block or anything else outside the arrays handed in counts
// as in use and is kept, with everything it reaches.
#include <vector>

#include "platform/Value.h"

namespace orv::platform {

// Drops the values; arrays among them and below them that nothing outside
// holds any more are emptied.
void releaseValues(std::vector<Value> values);
void releaseArrays(std::vector<ArrayPtr> arrays);

}  // namespace orv::platform

#pragma once
// Releasing values that may hold arrays linked into a cycle ("a[1] := a").
// Arrays are shared by reference counts, so an array that holds itself, or a
// ring of arrays, is never freed on its own. A ring can only form where an
// array gets an array or block element, or a block's parameter gets one; the
// evaluator notes each such array or frame (weakly, per thread). Where the program lets go of its values
// (program variables overwritten, removed or cleared; the end of an
// evaluation that linked arrays) those arrays are looked at again: every
// array reachable only through arrays is emptied, which frees the ring. A
// ring whose last outside holder was C++ code is found at the next such point.
//
// Links through array elements, the frame a code block of the evaluator
// closes over, and that frame's parameters are followed; a ring may pass
// through any of them. Objects are not followed: anything an object (or any
// other holder outside what is followed) holds counts as in use and is kept,
// with everything it reaches.
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::platform {

// Notes an array that got an array element in this thread.
void noteLinkedArray(const ArrayPtr& array);
// True when arrays were noted since the last look.
bool linkedArraysNoted();

// Drops the values; arrays among them, below them and among the noted ones
// that nothing outside holds any more are emptied.
void releaseValues(std::vector<Value> values);
// The same for the noted arrays alone.
void releaseLinkedArrays();

}  // namespace orv::platform

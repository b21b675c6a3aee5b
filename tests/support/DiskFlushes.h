#pragma once
// The flushes to disk (fsync, fdatasync) this process asks for, counted on
// their way to the C library: a program linking this file counts every
// call, its own and its libraries'.

namespace orv::test {

long diskFlushes();

}  // namespace orv::test

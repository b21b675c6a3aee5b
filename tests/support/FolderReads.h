#pragma once
// The folder listings (opendir, fdopendir) this process makes, counted on
// their way to the C library: a program linking this file counts every
// call, its own and its libraries' (std::filesystem's directory_iterator
// among them).
#include <string_view>

namespace orv::test {

// The listings so far of folders named name (the last part of the path).
long folderReads(std::string_view name);

}  // namespace orv::test

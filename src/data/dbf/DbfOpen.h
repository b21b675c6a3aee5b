#pragma once
// Putting a dBase table and its NTX indexes into a work area of the calling
// thread. Both functions report by their result and, when asked, by a
// message box; they raise no error of their own.
#include <string>

namespace orv::data {

// Opens the table under the alias in a new work area, which is then the
// current one. ".dbf" is added when the name holds no "." at all. A sharing
// conflict is tried nRetry + 1 times with half a second after each failed
// attempt. False when the file is missing or no attempt succeeded.
bool DBF_OPEN(const std::string& cFile, const std::string& cAlias, bool lExcl = false, bool lRdOnly = false,
              int nRetry = 10, bool lMsg = false);

// Adds an index to the alias's table: the existing file, or with lBuild a
// new one built from the key expression (written anew when it exists).
// ".NTX" is added when the name holds no ".". False when the file is missing
// and no build was asked for, or when the index could not be opened or built.
bool DBF_INDEX(const std::string& cAlias, const std::string& cIndexFile, const std::string& cTag = "",
               const std::string& cKey = "", bool lBuild = false, bool lMsg = false);

// As DBF_INDEX without lBuild, but a missing file is built from cKey: the
// decision is taken again under the table's append lock, so that of
// several workstations opening the table without the file one builds it
// and the others open that file.
bool DBF_INDEX_OR_BUILD(const std::string& cAlias, const std::string& cIndexFile, const std::string& cTag,
                        const std::string& cKey);

// For the whole run: records marked deleted are found by no read or seek.
// Set once at start-up, before any table opens.
void setHideDeleted(bool on);

}  // namespace orv::data

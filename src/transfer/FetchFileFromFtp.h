#pragma once
// FETCHFILEFROMFTP: fetches one file of a series from the FTP server named
// in an access text, keeping one session (the caller's Communication object)
// from the first file to the last.
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::transfer {

// ftp: the caller's variable; the first file puts a new, logged-in
// Communication into it, every later call uses what it holds. access: a
// memo text with the enciphered tags FTPSERVER, FTPUSER and FTPPASSWORD.
// status: a status window object or NIL. commIni: the settings object of
// "COMMUNICATION.INI" or NIL. The file lands in the working folder.
bool FETCHFILEFROMFTP(platform::Value& ftp, std::string_view access, bool first, bool last,
                      const platform::Value& status, const platform::Value& commIni, std::string_view file);

}  // namespace orv::transfer

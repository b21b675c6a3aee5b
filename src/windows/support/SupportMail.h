#pragma once
// The mail link to the support address: a "mailto:" link whose address,
// subject and body are percent-encoded, so no character of a setting or a
// folder name can end the link or reach a shell.
#include <string>
#include <string_view>

namespace orv::windows::support {

// Every byte but the unreserved characters (and those in keep) as "%XX".
std::string percentEncode(std::string_view text, std::string_view keep = "");

// The archive's full name as the body names it: drive letter, ":\", the
// folder without drive and leading "\", then "\Support.zip" (at a drive's
// root two backslashes in a row).
std::string supportArchiveName(char drive, std::string_view folder);

// "mailto:" address "?subject=Support", with the body naming archive when
// it is not empty.
std::string supportMailLink(std::string_view address, std::string_view archive);

}  // namespace orv::windows::support

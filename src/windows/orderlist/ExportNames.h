#pragma once
// The file names the order list exports an order under, from its reference.
#include <string>
#include <string_view>

namespace orv::windows::orderlist {

// The reference trimmed, without blanks and ">", and without what would
// make a path of it (separators, ":", control characters, leading dots).
std::string exportBaseName(std::string_view reference);

// "FRAL": base.ini or "FRAL.INI"; "XML"/"XMLB2B": base.xml or "ORDER.XML";
// anything else (EDIFACT): base.dat or "FRAL.DAT". A base name that is
// still not a plain file name gives the default name.
std::string exportFileName(std::string_view format, std::string_view reference);

// The name with "-n" before its extension ("FRAL.DAT", 2: "FRAL-2.DAT"), for
// an order of the same run whose name an earlier one took.
std::string numberedFileName(std::string_view name, int n);

}  // namespace orv::windows::orderlist

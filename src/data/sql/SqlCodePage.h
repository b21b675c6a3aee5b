#pragma once
// The OEM/ANSI conversions of the SQL boundary, byte by byte through a table
// built once per code-page pair (every page the program uses is single-byte);
// large results pass through here.
#include <string>
#include <string_view>

namespace orv::data {

std::string sqlToOem(std::string_view ansi);
std::string oemToSql(std::string_view oem);
void sqlToOemInPlace(std::string& text);

}  // namespace orv::data

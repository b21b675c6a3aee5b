#pragma once
// Program text is a byte string in the active OEM code page. Conversions to
// the ANSI code page (SQL, exported text files) and to UTF-8 (XML, the GUI)
// happen only where the program says so, through these functions.
#include <string>
#include <string_view>

namespace orv::platform {

// Code page numbers as Windows names them: 437, 737, 850, 852, 857, 866 (OEM),
// 1250 to 1254 (ANSI), 65001 (UTF-8).
constexpr int kUtf8 = 65001;

bool isKnownCodePage(int codePage);

// Converts between two code pages. A character the target cannot hold
// becomes "?"; an invalid input byte becomes "?" too. Unknown code pages
// leave the text unchanged.
std::string convertCodePage(std::string_view text, int from, int to);

// The active pair follows the language table (Russian: 866/1251, Greek:
// 737/1253, Central European: 852/1250 ...). Default: 850/1252.
void setActiveCodePages(int oem, int ansi);
int activeOemCodePage();
int activeAnsiCodePage();
// The ANSI page that belongs to an OEM page (850 -> 1252, 852 -> 1250 ...).
int ansiForOem(int oem);

// Whether text reads as UTF-8: each byte above 0x7F starts a sequence of
// two to four bytes whose lead is no overlong C0 or C1 and lies below F5,
// followed by its continuation bytes.
bool isUtf8(std::string_view text);

std::string oemToAnsi(std::string_view text);
std::string ansiToOem(std::string_view text);
std::string oemToUtf8(std::string_view text);
std::string utf8ToOem(std::string_view text);
std::string ansiToUtf8(std::string_view text);
std::string utf8ToAnsi(std::string_view text);

}  // namespace orv::platform

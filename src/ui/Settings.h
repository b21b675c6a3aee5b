#pragma once
// The settings reads that designed windows share, as short names for the
// config:: readers: texts and colours of a settings file, of "SHELL.INI",
// the texts of the language table and the edition keys of "MEROVANT.INI".
// Without a settings object (a test, an early start) every key reads as
// missing.
#include <string>
#include <string_view>

namespace orv::config {
class TIniFile;
}

namespace orv::ui {

// The value with blanks and tabs around it dropped; empty when missing.
std::string iniString(const config::TIniFile* ini, std::string_view section, std::string_view key);
// The leading number of a key's value; 0 when missing or not a number.
double iniNumber(const config::TIniFile* ini, std::string_view section, std::string_view key);
// A colour of three numbers red;green;blue as a packed RGB colour number;
// RGB 220;220;220 when the key gives no number.
long iniColor(const config::TIniFile* ini, std::string_view section, std::string_view key);

// The same reads on "SHELL.INI".
std::string shellString(std::string_view section, std::string_view key);
long shellColor(std::string_view section, std::string_view key);
// A colour key that, when missing or empty, gives the runtime colour number
// fallback instead of RGB 220;220;220.
long shellColorOr(std::string_view section, std::string_view key, long fallback);

// Text number n of the active language (config::text: "L_" and the number
// when missing).
std::string langText(int n);

// The edition code: key TYPE of section MEROVANT of "MEROVANT.INI".
std::string editionCode();
// The two other edition keys of "MEROVANT.INI", kept apart from it: key
// TYPE of section CONFIGURATION ("JQX", "WAQ" ...) and key CHECK of section
// PRODUCT ("KIW", "QOD" ...).
std::string configurationType();
std::string productCheck();

}  // namespace orv::ui

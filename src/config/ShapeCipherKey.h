#pragma once
// The key of enciphered shape radii (VCA radius format 6), shared by their
// writer and reader: the installation's edition code (CONFIGURATION/TYPE of
// MEROVANT.INI) followed by the fixed part, blank-padded or cut to 43
// characters. The fixed part is a setting, CONFIGURATION/SHAPEKEY, held as 54
// hexadecimal digits (27 characters); its default comes with the first-start
// settings. Both are read at every call; the key is never logged.
#include <optional>
#include <string>

namespace orv::config {

class TIniFile;

inline constexpr std::size_t kShapeKeyLength = 43;
inline constexpr std::size_t kShapeKeyFixedLength = 27;

// The key, or nothing when the settings object is missing or SHAPEKEY is not
// 54 hexadecimal digits without a NUL byte: then no format-6 data can be
// written or read.
std::optional<std::string> shapeCipherKey(const TIniFile* lensIni);
// The same from pub().oLensIni.
std::optional<std::string> shapeCipherKey();

}  // namespace orv::config

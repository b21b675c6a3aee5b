#pragma once
// The key of the enciphered retail calculation parameters and own prices
// in USER.INI (VQ_CRYPT). It only obfuscates the values: anyone with the
// program can read them. A setting, CONFIGURATION/PRICEKEY of MEROVANT.INI
// as hexadecimal digits (two per key character); when it is missing or not
// a valid key, the historic key that stored values were written with. Read
// at every call; never written to a log.
#include <string>
#include <string_view>

namespace orv::config {

class TIniFile;

inline constexpr std::string_view kDefaultPriceKey = "tOmBaRkGlIsWeNd";

std::string priceCipherKey(const TIniFile* lensIni);
// The same from pub().oLensIni.
std::string priceCipherKey();

}  // namespace orv::config

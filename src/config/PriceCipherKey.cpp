#include "config/PriceCipherKey.h"

#include "config/CipherKey.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"

namespace orv::config {

std::string priceCipherKey(const TIniFile* lensIni) {
  std::string key;
  if (lensIni && hexToBytes(lensIni->GetString("CONFIGURATION", "PRICEKEY"), key) && !key.empty() &&
      key.find('\0') == std::string::npos)
    return key;
  return std::string(kDefaultPriceKey);
}

std::string priceCipherKey() { return priceCipherKey(pub().oLensIni.get()); }

}  // namespace orv::config

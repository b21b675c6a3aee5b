#include "config/ShapeCipherKey.h"

#include "config/CipherKey.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"

namespace orv::config {

std::optional<std::string> shapeCipherKey(const TIniFile* lensIni) {
  if (!lensIni) return std::nullopt;
  std::string fixed;
  if (!hexToBytes(lensIni->GetString("CONFIGURATION", "SHAPEKEY"), fixed) ||
      fixed.size() != kShapeKeyFixedLength || fixed.find('\0') != std::string::npos)
    return std::nullopt;
  std::string key = lensIni->GetString("CONFIGURATION", "TYPE") + fixed;
  key.resize(kShapeKeyLength, ' ');
  return key;
}

std::optional<std::string> shapeCipherKey() { return shapeCipherKey(pub().oLensIni.get()); }

}  // namespace orv::config

#include "order/StorageMode.h"

#include "config/TIniFile.h"
#include "platform/Pub.h"

namespace orv::order {
using config::TIniFile;

bool isSqlStorage(const TIniFile* lensIni, std::string_view section) {
  if (!lensIni) return false;
  // GetString trims the value already.
  return lensIni->GetString(section, "DATAACCESS") == "SQL";
}

bool isSqlStorage(std::string_view section) { return isSqlStorage(pub().oLensIni.get(), section); }

}  // namespace orv::order

/*
 * Supplies settings from one process-wide source, which is either the one put in place by
 * setSqlSettings or a ProgramSettings made at first use. The typed readers are built on getString,
 * so a replacement source need only deliver text.
 */
#include "data/sql/SqlSettings.h"

#include <mutex>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/RecordValue.h"
#include "platform/Pub.h"

namespace orv::data {
using config::TIniFile;

namespace {

// The program's INI objects: "MEROVANT.INI" (oLensIni) and "USER.INI"
// (oUserIni). Before start-up has made them every key takes its default.
class ProgramSettings : public SqlSettings {
 public:
  std::string getString(std::string_view section, std::string_view key, std::string_view def,
                        bool decipher) override {
    std::shared_ptr<TIniFile> ini = pub().oLensIni;
    if (!ini) return std::string(def);
    return ini->GetString(section, key, def, decipher);
  }
  std::string userName() override { return config::stationName(); }
  std::string lensUserName() override { return config::stationName(config::lensSettings()); }
};

std::mutex gMutex;
std::shared_ptr<SqlSettings> gSettings;

}  // namespace

bool SqlSettings::getLogical(std::string_view section, std::string_view key, bool def) {
  // Read without a default, so a missing key falls through to def, as does any other spelling:
  // "yes" with def false gives false.
  std::string v = getString(section, key);
  if (v == "YES") return true;
  if (v == "NO") return false;
  return def;
}

double SqlSettings::getNumber(std::string_view section, std::string_view key, std::string_view def) {
  // def replaces only a missing key; a text that settingNumber gets no number from yields 0, not
  // def.
  return config::settingNumber(getString(section, key, def)).value_or(0);
}

SqlSettings& sqlSettings() {
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gSettings) gSettings = std::make_shared<ProgramSettings>();
  return *gSettings;
}

void setSqlSettings(std::shared_ptr<SqlSettings> settings) {
  std::lock_guard<std::mutex> lock(gMutex);
  // With nullptr the next sqlSettings call makes a new ProgramSettings. References handed out
  // earlier belong to the old source and are not to be used after this.
  gSettings = std::move(settings);
}

}  // namespace orv::data

// The user's own lens prices follow the product codes a new catalogue
// renamed: each price under an old code is copied under the new one.
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "transfer/update/OnlineRun.h"
#include "transfer/update/OnlineUpdate.h"

namespace orv::transfer::update {

bool CHANGEPRICECODES(const std::string& supplier, const std::string& substitution) {
  const std::vector<std::string> changes = config::SPLITTEXT(substitution, "\r\n");
  const auto& ini = pub().oUserIni;
  if (!ini || changes.empty()) return true;
  // The very file the prices are written to, not an overlay's copy.
  const std::string whole = readLocalFile(ini->Filename);
  const std::string section = platform::allTrim(supplier) + "_PRICES_L";
  const std::size_t start = whole.find("[" + section + "]");
  if (start == std::string::npos) return true;
  const std::size_t next = whole.find('[', start + 11);
  const std::vector<std::string> lines = config::SPLITTEXT(
      std::string_view(whole).substr(start, next == std::string::npos ? next : next - start), "\r\n");

  std::vector<std::pair<std::string, std::string>> copies;
  for (const std::string& change : changes) {
    if (change.empty() || change[0] != '0') continue;
    const std::string from = platform::allTrim(change.substr(1, 6));
    const std::string to = change.size() > 8 ? platform::allTrim(change.substr(8)) : std::string();
    for (const std::string& line : lines) {
      if (line.compare(0, from.size() + 1, from + "_") != 0) continue;
      const std::size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      copies.emplace_back(to + line.substr(from.size(), eq - from.size()), line.substr(eq + 1));
    }
  }
  for (const auto& [key, value] : copies) ini->SetString(section, key, value);
  return true;
}

}  // namespace orv::transfer::update

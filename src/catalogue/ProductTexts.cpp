#include "catalogue/ProductTexts.h"

#include <vector>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/DBF_Table.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "tables/DbfTables.h"

namespace orv::catalogue {

namespace {

using platform::allTrim;

std::string field(const RecordPtr& r, const char* name) { return r ? r->get(name).text() : std::string(); }

RecordPtr seekFirst(const char* alias, const std::string& key) {
  DBF_Table* t = tables::dbfTable(alias);
  return t ? t->fetchRecord(RecordValue(key), DbfOrder(1)) : nullptr;
}

bool iniOn(const char* section, const char* key) {
  const auto& ini = pub().oLensIni;
  return ini && ini->getLogical(section, key, false);
}

std::string iniText(const char* section, const char* key) {
  const auto& ini = pub().oLensIni;
  return ini ? ini->GetString(section, key) : std::string();
}

std::string languageText(long number) { return pub().oLang ? pub().oLang->getText(number) : std::string(); }

// The colour type and the tint percentage the option code carries
// (characters 1-2 and 5-6), for installations that show them.
std::string colourTypeDecoration(const std::string& description, const std::string& optionCode) {
  std::string result = description;
  const auto& ini = pub().oLensIni;
  const auto types =
      ini ? ini->getComponentArray("COLORTYPE", "ITEM") : std::vector<std::vector<std::string>>{};
  const std::string type = optionCode.substr(0, 2);
  for (const auto& row : types) {
    if (row.empty() || !platform::equalsExact(row[0], type)) continue;
    const double number = row.size() > 2 ? platform::leadingNumber(row[2]) : 0;
    const std::string shown = number > 0 ? languageText(static_cast<long>(number))
                                         : (row.size() > 1 ? platform::ansiToOem(row[1]) : "");
    result = shown + " " + result;
    break;
  }
  const std::string percent = optionCode.size() > 4 ? optionCode.substr(4, 2) : std::string();
  result += " ";
  if (platform::leadingNumber(percent) > 0) result += percent + " %";
  return result;
}

}  // namespace

std::string GETPRODTEXT_DBF_ZU6(const std::string& supplier, const std::string& code, const std::string& kind,
                                bool& singleVision, std::string& material, bool& found) {
  std::string description = code;
  found = false;
  const std::string key = supplier + code;
  if (kind == "L") {
    if (RecordPtr lens = seekFirst("LENSTYPE", key)) {
      description = allTrim(field(lens, "DESCR"));
      singleVision = platform::equalsExact(field(lens, "LGROUP"), "0");
      material = field(lens, "MATERIAL");
      found = true;
    }
    return description;
  }
  if (kind == "O") {
    if (RecordPtr option = seekFirst("OPTION", key)) {
      description = allTrim(field(option, "DESCR"));
      found = true;
    }
    return description;
  }
  if (kind != "C") return description;

  const bool tintPercent = iniOn("PRODUCT", "TINTPERC");
  RecordPtr colour = seekFirst("COLOR", key);
  RecordPtr option;
  if (colour) {
    description = allTrim(field(colour, "DESCR"));
    found = true;
    // The colour's own option, so gradient and colour type follow it.
    if (tintPercent) option = seekFirst("OPTION", supplier + field(colour, "OPTCODE"));
  } else if ((option = seekFirst("OPTION", key))) {
    description = allTrim(field(option, "DESCR"));
    found = true;
  }
  if (!tintPercent) return description;
  if (iniText("PRODUCT", "CHECK") == "XOK" || iniText("CONFIGURATION", "TYPE") == "XOK")
    return colourTypeDecoration(description, field(option, "OPTCODE"));
  if (found) {
    if (platform::equalsExact(field(option, "FILTER"), "1") && description.size() < 5)
      description += " GRADIENT";
    const std::string top = field(colour, "ABSOTOP");
    if (platform::leadingNumber(top) != 0) description += " " + top + " %";
  }
  return description;
}

}  // namespace orv::catalogue

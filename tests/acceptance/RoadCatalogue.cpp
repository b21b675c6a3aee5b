#include "acceptance/RoadCatalogue.h"

#include <cmath>
#include <cstdlib>

#include "data/dbf/DBF_Table.h"
#include "platform/Text.h"

namespace orv::acceptance {

// The rows of a catalogue table of the data folder, the fields as text
// (run on the GUI thread: the program's tables are open there).
std::vector<std::vector<std::string>> catalogueRows(const char* file,
                                                    const std::vector<std::string>& fields) {
  std::vector<std::vector<std::string>> out;
  data::DBF_Table t("", file, std::string("ROAD") + file);
  for (const data::RecordRow& r : t.fetchArray({}, data::DbfOrder(0), fields)) {
    std::vector<std::string> row;
    for (size_t i = 0; i < fields.size(); ++i) row.push_back(platform::allTrim(r[i].text()));
    out.push_back(row);
  }
  t.close();
  return out;
}

// A shown or stored number; 0 for a text that is none.
double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The catalogue's price of a lens (level 1): the row of its code and
// diameter in the smallest sphere and toric price groups (whole dioptres)
// that hold the side's values; 0 when none does.
double catalogueLensPrice(const std::string& code, const std::string& diameter, double sphere,
                          double cylinder) {
  double best = 0, bestSph = 1e9, bestTor = 1e9;
  for (const auto& r : catalogueRows("ZU6_LENSPRICE.DBF", {"LENSCODE", "DIAM", "PGSPH", "PGTOR", "PRICE1"})) {
    if (r[0] != code || number(r[1]) != number(diameter) * 100) continue;
    const double sph = number(r[2]), tor = number(r[3]);
    if (sph < std::abs(sphere) || tor < std::abs(cylinder)) continue;
    if (sph < bestSph || (sph == bestSph && tor < bestTor)) {
      bestSph = sph;
      bestTor = tor;
      best = number(r[4]) / 100;
    }
  }
  return best;
}

// The catalogue's price of an option with the lens: its row for that lens,
// else its row for every lens.
double catalogueOptionPrice(const std::string& option, const std::string& lens) {
  double any = 0;
  for (const auto& r : catalogueRows("ZU6_OPTPRICE.DBF", {"OPTCODE", "LENSCODE", "PRICE1"})) {
    if (r[0] != option) continue;
    if (r[1] == lens) return number(r[2]) / 100;
    if (r[1].empty()) any = number(r[2]) / 100;
  }
  return any;
}

// The code of the catalogue row whose description is shown.
std::string catalogueCode(const char* file, const char* codeField, const std::string& shown) {
  for (const auto& r : catalogueRows(file, {codeField, "DESCR"}))
    if (!r[1].empty() && r[1] == platform::allTrim(shown)) return r[0];
  return {};
}

}  // namespace orv::acceptance

#pragma once
// Supplier lists as shops write them, with the supplier each order import
// gives an order of each lens once KWE's and QZR's catalogues are imported
// beside the sample's (those the list names).
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::test {

// Expected: the supplier of SV15, KW15, QZ15 and XX99 (a lens no catalogue has).
inline std::map<std::string, std::string> bothImports(const std::string& sv, const std::string& kw,
                                                      const std::string& qz, const std::string& none) {
  std::map<std::string, std::string> out;
  for (const char* road : {"F", "M"})
    for (const auto& [lens, supplier] :
         {std::pair<const char*, std::string>{"SV15", sv}, {"KW15", kw}, {"QZ15", qz}, {"XX99", none}})
      out[std::string(road) + " " + lens] = supplier;
  return out;
}

struct ListCase {
  const char* list;
  std::map<std::string, std::string> suppliers;
};

inline std::vector<ListCase> listCases() {
  const auto two = bothImports("LUM", "KWE", "LUM", "LUM");
  return {
      {"LUM;KWE", two},
      {" LUM ; KWE ", two},
      {"lum;kwe", two},
      {";LUM;;KWE;", two},
      {"QZR ; lum;KWE", bothImports("LUM", "KWE", "QZR", "QZR")},
  };
}

// The boxes of the menu's catalogue import of kwe.zip or qzr.zip, in English:
// QZR's is refused where the list does not name it.
inline std::vector<std::string> catalogueBoxes(const ListCase& c, std::string_view archive) {
  const bool listed = archive == "kwe.zip" || std::string_view(c.list).find("QZR") != std::string_view::npos;
  return {listed ? "The catalogue was imported"
                 : "QZR: this supplier is not licensed! The catalogue was not imported!"};
}

// The refusal of a catalogue while the list holds "KWEX".
inline const std::string kCodeTooLong =
    "SUPPLIER in section PRODUCT of MEROVANT.INI lists \"KWEX\", longer than the 3 letters of a supplier "
    "code: its "
    "catalogue and its orders are refused. Write the supplier's code of 3 letters there. The catalogue was "
    "not "
    "imported!";

}  // namespace orv::test

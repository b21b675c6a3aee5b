#include "catalogue/OptionPrice.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/LensPrice.h"
#include "platform/Text.h"

namespace orv::catalogue {

using platform::Array;
using platform::Value;

namespace {

bool fits(const CatalogueRows& rows, std::size_t i, const std::string& material, bool singleVision,
          bool spherical) {
  const std::string& group = rows.text(i, "LGROUP");
  if ((group == "1" && !singleVision) || (group == "2" && singleVision)) return false;
  const std::string& kind = rows.text(i, "SPHTOR");
  if ((kind == "1" && spherical) || (kind == "2" && !spherical)) return false;
  const char* materialField = material == "1"   ? "MINERAL"
                              : material == "2" ? "PLASTIC"
                              : material == "3" ? "POLYCARB"
                                                : nullptr;
  return !materialField || rows.text(i, materialField) == "1";
}

}  // namespace

bool GETOPTIONPRICE_DBF_ZU6(const std::string& supplier, const std::string& code, const std::string& lens,
                            const std::string& material, bool singleVision, bool spherical, Array& prices) {
  prices = Array(6, Value(0.0));
  std::string option = platform::padR(code, 6);
  if (platform::trimRight(code).size() <= 3) {
    const CatalogueRows colour("COLOR", supplier + platform::padR(code, 3));
    if (!colour.empty()) option = colour.text(0, "OPTCODE");
  }
  for (const std::string& lensKey : {platform::padR(lens, 6), std::string(6, ' ')}) {
    const CatalogueRows rows("OPTPRICE", supplier + option + lensKey);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!fits(rows, i, material, singleVision, spherical)) continue;
      prices = priceRow("OPTPRICE", rows, i);
      return true;
    }
  }
  return false;
}

}  // namespace orv::catalogue

#pragma once
// Option prices from the ZU6 catalogue in the DBF tables.
#include <string>

#include "platform/Value.h"

namespace orv::catalogue {

// code: an option code, or a colour code (3 characters or fewer) that
// stands for its option. The rows for the lens are tried first, then those
// for every lens (blank lens code); a row must fit the lens group, the
// sphere/cylinder kind and the material ("1" mineral, "2" plastic, "3"
// polycarbonate; other codes fit every row).
bool GETOPTIONPRICE_DBF_ZU6(const std::string& supplier, const std::string& code, const std::string& lens,
                            const std::string& material, bool singleVision, bool spherical,
                            platform::Array& prices);

}  // namespace orv::catalogue

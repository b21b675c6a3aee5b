#pragma once
// What the retail price calculation does differently by edition
// (CONFIGURATION TYPE). Each list is searched for the code as a part of it,
// as the calculation always did; an empty code is part of none.
#include "config/Edition.h"

namespace orv::pricing::retail {

// The stored parameters are cleared once, when PRICCALC CHECKPAR is not set yet.
bool clearsParametersOnce(const config::Edition& edition);
// The retail price is written to column PRICE2 of the price tables instead of PRICE5.
bool retailPriceInPrice2(const config::Edition& edition);
// With CONFIGURATION PRICELIST, a price list of another PRICELIST TYPE is
// exported as price files and converted.
bool exportsPriceFiles(const config::Edition& edition);

}  // namespace orv::pricing::retail

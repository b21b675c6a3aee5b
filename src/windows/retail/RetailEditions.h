#pragma once
// The retail price window's own decisions by edition, one named rule each
// (CONFIGURATION TYPE), so that the rules read and test apart from the window.
#include "config/Edition.h"

namespace orv::windows::retail {

// The window keeps a price list of its own where CONFIGURATION PRICELIST=YES.
// A part of "XUH#QOD" counts, as the list was searched.
bool ownRetailPriceList(const config::Edition& edition);
// The window asks for the PRICCALC password unless USER PRICCALC
// PASSWORDCHECK=NO.
bool asksRetailPassword(const config::Edition& edition);
// The parameters show their allowed ranges, in francs, without the surcharge.
bool showsParameterRanges(const config::Edition& edition);
// The bar offers the PDF price lists. A part of "QOD XUH" counts, as the
// list was searched.
bool offersPdfPriceLists(const config::Edition& edition);

}  // namespace orv::windows::retail

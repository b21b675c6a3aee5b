#pragma once
// The hotline window's and the support archive's own decisions by edition,
// one named rule each (MEROVANT TYPE).
#include "config/Edition.h"

namespace orv::windows::support {

// The catalogue comes as one price list per supplier (UPDATE PRODUCT_QO,
// PRODFILE_QOD ...): the hotline window shows each, and the information log
// lists each file.
bool pricelistsPerSupplier(const config::Edition& edition);
// The catalogue comes from a folder: the information log names UPDATE
// PRODDIR in place of the price list file.
bool pricelistFromFolder(const config::Edition& edition);

}  // namespace orv::windows::support

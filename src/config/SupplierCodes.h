#pragma once
// The installation's suppliers, key SUPPLIER of section PRODUCT of
// MEROVANT.INI, read one way for every reader: the catalogue imports, the
// order imports' lookup, the lens page and the exports.
#include <cstddef>
#include <string>
#include <vector>

#include "config/Settings.h"

namespace orv::config {

// A catalogue keys its rows by a supplier code of this many letters, and the
// order tables keep no more.
inline constexpr std::size_t kSupplierCodeWidth = 3;

// The codes in the order of preference: split at ";", the blanks around each
// dropped, in capitals as the catalogues write them, empty entries left out.
// A code too long is kept whole, never cut: supplierCodeFault() names it.
std::vector<std::string> supplierCodes(const Settings& lens);
std::vector<std::string> supplierCodes();

// The first code (the installation's own supplier), dflt without a list.
std::string firstSupplierCode(const Settings& lens, const std::string& dflt = {});

// In the program's language: the key, its file and the first code longer than
// a supplier code, with what to write; empty when every code fits.
std::string supplierCodeFault(const std::vector<std::string>& codes);

// The listed code a catalogue's head names (blanks around it dropped, any
// case), or empty when the list does not name it.
std::string listedSupplier(const std::vector<std::string>& codes, const std::string& headCode);

}  // namespace orv::config

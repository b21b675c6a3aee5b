#pragma once
// The keys that name suppliers, read one way for every reader: the
// installation's list (key SUPPLIER of section PRODUCT: the catalogue
// imports, the order imports' lookup, the lens page and the exports), a send
// route's [ORDER] SUPPLIER, the send's [ORDER] SUPPCODE and the
// calculation's [ORDER] SUPPLIER.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/Settings.h"

namespace orv::config {

// A catalogue keys its rows by a supplier code of this many letters, and the
// order tables keep no more.
inline constexpr std::size_t kSupplierCodeWidth = 3;

// The codes in the order of preference: split at ";", the blanks and quotes
// around each dropped, in capitals as the catalogues write them, empty
// entries left out.
// A code too long is kept whole, never cut: supplierCodeFault() names it.
std::vector<std::string> supplierCodes(const Settings& lens);
std::vector<std::string> supplierCodes();
// Another key naming suppliers, read the same way.
std::vector<std::string> supplierCodes(const Settings& lens, std::string_view section, std::string_view key);

// The installation's codes an order may be given: a code too long is left
// out, as if the list did not hold it; where that leaves none, the list as
// it is (an order then names the long code, and its save refuses it).
std::vector<std::string> orderSupplierCodes(const Settings& lens);

// The first of those (the installation's own supplier), dflt without one.
std::string firstSupplierCode(const Settings& lens, const std::string& dflt = {});
// The first code another key names, dflt without one.
std::string firstSupplierCode(const Settings& lens, std::string_view section, std::string_view key,
                              const std::string& dflt = {});

// In the program's language: the code of the list that stands for the
// supplier a catalogue's head names (the same code, or one that starts with
// it) where it is longer than a supplier code, with the key, the file that
// holds it and what to write; empty when that supplier's code fits. Only
// that supplier's catalogue and orders are refused.
std::string supplierCodeFault(const Settings& lens, const std::vector<std::string>& codes,
                              const std::string& headCode);
// The first such words for the list, told once at the start.
std::string supplierListFault(const Settings& lens);

// The listed code a catalogue's head names (blanks around it dropped, any
// case), or empty when the list does not name it.
std::string listedSupplier(const std::vector<std::string>& codes, const std::string& headCode);

}  // namespace orv::config

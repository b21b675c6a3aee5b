#pragma once
// The component code vocabulary of order sides (type number, code word,
// text) and the cut-to-order codes an installation lists. Plain functions
// without state: the tables are built on every call so texts follow the
// language that is active at the time.
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::catalogue {

struct ComponentCode {
  std::string number;  // two-digit type number, "01"
  std::string code;    // code word, "LENS"
  std::string text;    // resolved caption
};

// The 47 rows of GETPRODUCTCODE in their fixed order ("23" twice: MONT, then MONB).
std::vector<ComponentCode> componentCodeTable();

// key: type number or code word; lines: an order side's aCode ({code, type,
// second code} each, empty elements skipped); mode: "VQR" when none,
// "SALES"/"EXT", "TEXT", "NUMB" or "ARR" (the whole table).
platform::Value GETPRODUCTCODE(const std::string& key, const platform::Array& lines,
                               const std::optional<std::string>& mode);

// The entry of values at the position of the first component line whose
// type belongs to key in the short table; "" when there is none.
platform::Value GETPRODUCTTEXT(const std::string& key, const platform::Array& values,
                               const platform::Array& lines);

// A code of three characters or fewer (blanks at the end aside) may be a
// colour code; a longer one is an option code and never a colour's, since a
// seek on the colour key (supplier + 3) would find the colour it begins with.
bool isColourCode(const std::string& code);

// Cut-to-order codes from MEROVANT.INI, section PRODUCT: CODE_CTO, the
// supplier's <supplier>_CODE_CTO and, without a supplier, every supplier of
// SUPPLIER.
bool CHECKCTOCODE(const std::string& code, const std::string& supplier = "");
std::string GETCTOCODE(const std::string& supplier = "");

}  // namespace orv::catalogue

#pragma once
// Barcode texts of order numbers and the check digit used in file names.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv {

// The text with its last character replaced by a mod-10 check digit; doubled
// positions are counted from the left (the Luhn digit for texts of even length).
std::string CALCCHECKSUMLUHN(std::string_view text);

class TIniFile;

// The barcode text of an order number for a side: prefix, the number padded
// with zeros, postfix, LEN characters in all (keys of section, each name with
// keyPrefix in front). printed, when given, receives the text for under the
// bars, every character followed by a blank. The INI object defaults to oLensIni.
std::string CREATEBARCODESTRING(std::string_view number, std::string* printed = nullptr,
                                std::string_view side = "R", std::string_view section = "BARCODE",
                                std::shared_ptr<TIniFile> ini = nullptr, int length = 0,
                                std::string_view keyPrefix = {});

// The same composition from section BARCODE; the number unchanged when it or
// the side is empty.
std::string CREATEORDERFROMBARCODE(std::string_view number = {}, std::string_view side = {});

// The order number in a scanned text; side receives "R", "L" or "B". Without a
// leading-zero flag, key LEADINGZERO decides.
std::string GETNUMBERFROMBARCODE(std::string_view scanned, std::string* side = nullptr,
                                 std::optional<bool> leadingZero = std::nullopt,
                                 std::string_view section = "BARCODE");

// The characters left for the order number in a barcode (may be 0 or less).
int GETORDERNUMBERLENGTH();

// Registers the functions above by name.
void registerBarcodeFunctions(platform::FunctionRegistry& registry);

}  // namespace orv

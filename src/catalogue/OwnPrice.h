#pragma once
// The optician's own prices of lens and option price rows: the one place
// that says where they are stored and how. Sections "<supplier>_PRICES_L"
// and "_PRICES_O" of the user's own settings file, one key per price row,
// the value the price in hundredths framed by a counter character and
// enciphered with the price key (config/PriceCipherKey.h). The retail
// calculation's own-price page writes them, the catalogue's price lookups
// read them. Deciphered prices are never logged.
#include <array>
#include <memory>
#include <optional>
#include <string>

namespace orv::config {
class TIniFile;
}

namespace orv::catalogue {

// Trimmed supplier code + "_PRICES_L" (lens) or "_PRICES_O".
std::string ownPriceSection(const std::string& supplier, bool lens);

// Key PRICING/DIAMETER of the price settings: own lens prices per diameter.
bool ownPricesPerDiameter();

// Lens code (trimmed), the first two characters of the diameter when
// perDiameter, then the price groups as stored, joined by "_".
std::string lensOwnPriceKey(const std::string& lensCode, const std::string& diameter,
                            const std::string& pgsph, const std::string& pgtor, bool perDiameter);

// The option price row's optcode, lenscode, sphtor, lgroup, mineral,
// plastic, polycarb and trivex, each trimmed, joined by "_"; an empty part
// keeps both separators.
using OptionKeyParts = std::array<std::string, 8>;
std::string optionOwnPriceKey(const OptionKeyParts& parts);

// Where own prices are kept: the local user's own file in a multi-user
// session of type LOCAL, else USER.INI.
std::shared_ptr<config::TIniFile> ownPriceStore();

// A price in whole hundredths, rounded half away from zero on the decimal
// as it was typed (1.005 gives 101), not on its binary neighbour.
double ownPriceHundredths(double price);

// The stored text of a price: counter character, whole hundredths, counter
// character, enciphered. None for a price that is not a number or whose
// hundredths do not fit the eight digits (1,000,000.00 and more) or are
// negative.
std::optional<std::string> encipherOwnPrice(double price, int counter);
// By name: counter 123 when left out; the empty text where encipherOwnPrice
// gives none.
std::string ENCRYPTVALUEPRICE(double price, int counter = 123);
// The hundredths as digits, without the framing characters; empty for a text
// that deciphers to fewer than three characters.
std::string DECRYPTVALUEPRICE(const std::string& stored);

// The own price of a stored text in currency units, none for an empty text
// or one that deciphers to no number.
std::optional<double> ownPriceOf(const std::string& stored);
// The same of the key's value.
std::optional<double> storedOwnPrice(const config::TIniFile& store, const std::string& section,
                                     const std::string& key);

}  // namespace orv::catalogue

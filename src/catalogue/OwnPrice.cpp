/*
 * Builds the section and key names of own prices and converts a price to its stored text and back.
 * Writing rounds, frames and enciphers in that order; reading deciphers, drops the frame, insists
 * on digits and divides by 100. Both directions must keep the same key and one-character frame, or
 * stored prices no longer read back.
 */
#include "catalogue/OwnPrice.h"

#include <cmath>

#include "config/PriceCipherKey.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/UserTarget.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/VQ_Crypt.h"

namespace orv::catalogue {

std::string ownPriceSection(const std::string& supplier, bool lens) {
  return platform::allTrim(supplier) + (lens ? "_PRICES_L" : "_PRICES_O");
}

bool ownPricesPerDiameter() { return config::priceSettings().logical("PRICING", "DIAMETER", false); }

std::string lensOwnPriceKey(const std::string& lensCode, const std::string& diameter,
                            const std::string& pgsph, const std::string& pgtor, bool perDiameter) {
  std::string key = platform::allTrim(lensCode) + "_";
  // Diameter "65/70" with code "AB" and groups "1" and "2" gives "AB_65_1_2".
  if (perDiameter) key += diameter.substr(0, 2) + "_";
  return key + pgsph + "_" + pgtor;
}

std::string optionOwnPriceKey(const OptionKeyParts& parts) {
  std::string key;
  for (std::size_t i = 0; i < parts.size(); ++i) key += (i ? "_" : "") + platform::allTrim(parts[i]);
  return key;
}

std::shared_ptr<config::TIniFile> ownPriceStore() { return config::ownUserSettings(); }

double ownPriceHundredths(double price) {
  // The inner rounding settles the decimal before scaling; the outer one removes the residue of
  // the multiplication, as 1.1 * 100 is slightly above 110 in binary.
  return platform::roundHalfAway(platform::roundHalfAway(price, 2) * 100, 0);
}

std::optional<std::string> encipherOwnPrice(double price, int counter) {
  // NaN compares false with both limits below and would pass them, so it is caught first.
  if (!std::isfinite(price)) return std::nullopt;
  const double hundredths = ownPriceHundredths(price);
  // Eight digits is all the stored text has room for.
  if (hundredths < 0 || hundredths > 99999999) return std::nullopt;
  // Only the low byte counts: 123 and 379 give the same character.
  const char frame = static_cast<char>(static_cast<unsigned char>(counter & 0xFF));
  const std::string digits = platform::allTrim(platform::numberToText(hundredths, 8));
  return platform::VQ_CRYPT(frame + digits + frame, config::priceCipherKey(), "E");
}

std::string ENCRYPTVALUEPRICE(double price, int counter) {
  return encipherOwnPrice(price, counter).value_or("");
}

std::string DECRYPTVALUEPRICE(const std::string& stored) {
  const std::string plain = platform::VQ_CRYPT(stored, config::priceCipherKey(), "D");
  // The frame is cut by position, not compared: "{1250{" gives "1250", which ownPriceOf turns into
  // 12.5.
  return plain.size() < 3 ? std::string() : plain.substr(1, plain.size() - 2);
}

std::optional<double> ownPriceOf(const std::string& stored) {
  if (stored.empty()) return std::nullopt;
  const std::string digits = DECRYPTVALUEPRICE(stored);
  // A text that deciphers to anything but digits is no price of ours.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return platform::leadingNumber(digits) / 100;
}

std::optional<double> storedOwnPrice(const config::TIniFile& store, const std::string& section,
                                     const std::string& key) {
  return ownPriceOf(store.GetString(section, key));
}

}  // namespace orv::catalogue

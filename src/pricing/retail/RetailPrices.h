#pragma once
// The retail price list: every lens and option price row of the ZU6
// catalogue (the open work areas LENSTYPE, LENSPRICE and OPTPRICE) gets its
// retail price in CHF from the purchase price and the supplier's
// calculation parameters, written into price2 (editions QOD and XUH) or
// price5. In editions XUH and QOD with price lists on, the price tables are
// then exported, zipped and turned into the XML price list by the outside
// converter.
//
// Prices are whole hundredths. A row is written only while this run holds
// its record lock and when its purchase price reads as digits and the
// retail price fits the seven-digit field; every other row keeps its price
// and is counted, and the closing message says so.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv::pricing::retail {

// One row of the stepped table: from the purchase price start (hundredths)
// on, price = factor * purchase + fixed (hundredths), rounded by the index
// (1 to 0.01, 2 to the nearest 0.10, 3 up to 0.50, 4 up to 1.00 CHF).
struct PriceStep {
  std::int64_t start = 0;
  double factor = 0;
  double fixed = 0;
  int rounding = 1;
};

// The largest price the seven-digit fields hold.
inline constexpr std::int64_t kMaxPrice = 9999999;

// A rounding index outside 1 to 4 rounds as 4. A purchase price below the
// first row's start is returned unchanged.
std::int64_t CALCULATEPRICE(std::int64_t purchase, const std::vector<PriceStep>& steps);

// The numbers of one supplier's calculation as the run derives them once.
struct ClassValues {
  std::string code;  // "MES" ... "NMI"
  double factor = 0;
  double time = 0;  // CHF
};
struct RetailFactors {
  std::array<ClassValues, 8> classes;
  double logistics1 = 0, logistics2 = 0;  // CHF
  double limit = 0;                       // CHF
  double optionFactor = 0;
  double promotion = 0;  // percent
  int rounding = 4;
  std::vector<std::string> promotionLenses;  // trimmed codes
};
// Reads section <supplier>PRICCALC (and PRICCALCAKTION) of USER.INI.
RetailFactors retailFactors(const std::string& supplier);
// The class of a lens record: "M"/"N" from type, "E"/"M" from lgroup,
// "I"/"S" from type1.
std::string lensClass(std::string_view type, std::string_view lgroup, std::string_view type1);

// What a run did.
struct RetailRun {
  bool tablesOpen = true;
  long lensRows = 0;    // written
  long optionRows = 0;  // written
  long locked = 0;      // kept: another workstation held the row
  long unreadable = 0;  // kept: purchase price not digits, retail price out of range
  bool exportAsked = false;
  bool exported = false;
  bool converted = false;
  std::string failure;  // why the export or the converter step failed
  // A catalogue table read short, in the user's words: the rows not reached
  // keep their price, and no price list is made.
  std::string cutShort;
};

// The calculation without its closing message.
RetailRun calculateRetailPrices(const std::string& supplier);
// The closing message's text: text 10030 and a line for each kept count
// and failure.
std::string closingMessage(const RetailRun& run);

// Runs the calculation, logs the counts, shows the closing message; true.
bool CALCPRICECH(const std::string& supplier);
// The two price files into PRICELIST\ and both into PRICELIST\<supplier>_ZU6.zip;
// false (and why) when a file or the archive could not be written.
bool exportPriceFiles(const std::string& supplier, std::string* why = nullptr);
void EXPORTPRICES(const std::string& supplier);
// Runs the catalogue converter on PRICELIST\<supplier>_ZU6.zip in a folder
// of its own and replaces PRICELIST\<supplier>_zu6.xml only when it made a
// new one; false (and why) otherwise.
bool convertPriceList(const std::string& supplier, std::string& why);
// CALCPRICECH for each supplier of PRICE.INI's SUPPLIER/LIST, or once for
// the whole catalogue when the list is empty; true.
bool CALCALLPRICECH();

}  // namespace orv::pricing::retail

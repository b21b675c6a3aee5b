#pragma once
// The own-price lists of the retail price calculation: the lens and option
// price rows of one supplier's ZU6 catalogue (the DBF work areas) beside
// the optician's own prices, narrowed by a search text and three filter
// pairs, and the store of a typed price. Keys, sections and the cipher are
// the catalogue's (catalogue/OwnPrice.h), so the price lookups read what is
// stored here.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/OwnPrice.h"

namespace orv::pricing::retail {

// The page's search text and box pairs. A pair filters only when exactly
// one of its boxes is on.
struct OwnPriceFilter {
  std::string search;
  bool singleVision = true, multifocal = true;
  bool mineral = true, plastic = true;
  bool withPrice = true, withoutPrice = true;
};

using OwnPriceRow = std::vector<std::string>;

class OwnPriceLists {
 public:
  // perDiameter: PRICING/DIAMETER; special: PRICING/OPTSPECIAL (options of
  // one lens listed).
  OwnPriceLists(bool perDiameter, bool special);

  // Rows of seven texts: description, diameter ("65/70E"), price groups as
  // stored, catalogue prices 1 and 2 and the own price ("  12.50"); without
  // diameters one row per price-group pair of a lens. No row gives one
  // blank row and lensEmpty. The sort of the last setSort is applied again.
  // A table read short lists nothing: the blank row, and cError says why.
  void fillLens(const std::string& supplier, const OwnPriceFilter& filter);
  // Rows of four texts (text, prices 1 and 2, own price), in the order of
  // the option price table; repeated texts get the vision or material
  // after three blanks.
  void fillOption(const std::string& supplier, const OwnPriceFilter& filter);

  // Sorts the lens rows by column (1 to 7; none: the current one) with the
  // other columns as tie-breakers; toggle reverses the direction when the
  // column is the current one. Fewer than two rows change nothing.
  void setSort(std::optional<int> column, bool toggle);
  // Back to column 1 ascending.
  void resetSort();

  // Stores price as the own price of row (1-based) of the lens or the
  // option list; 0 or less removes a stored one. False, nothing stored and
  // the row unchanged, for the blank row, a row outside the list or a price
  // that is no number or too large for the stored text.
  bool saveRecord(const std::string& supplier, bool lensList, int row, double price);
  // The next stored text: the counter advanced (255 wraps to 0) first.
  std::optional<std::string> enCryptValue(double price);

  std::vector<OwnPriceRow> lens;
  std::vector<std::string> lensKeys;  // lens code per row
  bool lensEmpty = true;
  std::vector<OwnPriceRow> options;
  std::vector<catalogue::OptionKeyParts> optionKeys;
  bool optionEmpty = true;

  // Why the last fill listed nothing (a catalogue table could not be read
  // whole), in the user's words; empty when it listed what there is.
  std::string cError;

  int nSort = 1;
  bool descending = false;
  int nCount = 0;
  bool perDiameter = false;
  bool special = false;
};

// A price in hundredths as the lists show it: width 7, two decimals; wider
// prices whole.
std::string shownPrice(double hundredths);

}  // namespace orv::pricing::retail

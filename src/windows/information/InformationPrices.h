#pragma once
// The price page of the information view: which price columns it shows
// (chosen once with the view) and the rows of one order as a model, so the
// rules can be tried without the page; a thin writer puts the model on it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::config {
class Settings;
}
namespace orv::order {
class Order_Header;
}

namespace orv::windows::information {

class _INFOPRICE;

struct PriceColumns {
  int nPrice = 1, nPrice2 = 1;
  bool lPrice2 = false;
  std::vector<std::string> aPriceHead;
  std::vector<std::pair<std::string, std::string>> aSwitch;  // key, text
  bool hideHeadings = false;
};

// From MEROVANT.INI and USER.INI, by the edition.
PriceColumns choosePriceColumns(const config::Settings& lens, const config::Settings& user);

// A value that is not empty and occurs in the text ("KIW" in "KIWCH").
bool containedIn(const std::string& value, std::string_view text);

// The price column a display shows first: MEROVANT.INI's for SIMPLE and
// XUH, the switch's key with USER.INI SWITCH=YES, else USER.INI's (at least
// 2 under KIWCH and QOD); 0 counts as 2, UWA and QAY always show 1.
int displayedPriceColumn(const config::Settings& lens, const config::Settings& user,
                         const std::string& switchKey);

// The heading of a price column; "" beyond the headings.
std::string priceHeading(const std::vector<std::string>& heads, int column);

// The settings one price display reads.
struct PriceSettings {
  bool code = false;        // [PRICE] SHOWCODE
  bool showFrame = false;   // [PRICE] SHOWFRAME
  bool hideCto = false;     // [PRODUCT] HIDECTO
  bool secondPair = false;  // [CONFIGURATION] SECONDPAIR
  bool noPrice = false;     // [CONFIGURATION] PRICE is NO
};

// One page row: its six fields.
struct PriceRow {
  std::string prodR, price1R, price2R, prodL, price1L, price2L;
  int y = 0;
};

struct PricePage {
  std::string level1, level2;  // headings of the first and second columns
  int nPrice2 = 1;             // the second column after code mode
  std::vector<PriceRow> rows;  // page rows 1 to n; the last is the side totals
  bool totalsR = false, totalsL = false;
  bool frameShown = false;
  std::string frameText, framePrice;
  int frameY = 0;
  int sumY = 0;
  std::string sum1, sum2;
  // Why the page shows no prices (a side or the frame could not be priced
  // whole), in the user's words; empty when it shows them.
  std::string error;
};

// The frame's text and its six prices, looked up only for a frame row.
struct FramePrices {
  std::string text;
  std::vector<double> prices;
  // Why there is no price: its table could not be read whole.
  std::string error;
};
using FrameLookup = FramePrices (*)(const order::Order_Header& order);
FramePrices catalogueFramePrices(const order::Order_Header& order);

// The most page rows the page shows above its sum row (without and with
// a frame row), side totals included.
int fittingPageRows(bool frameRow);

// The rows of an order at price columns nPrice and nPrice2: every
// component in the totals; components that do not fit above the sum row
// are folded into the last product row.
PricePage priceModel(const order::Order_Header& order, int nPrice, int nPrice2, const PriceColumns& columns,
                     const PriceSettings& s, FrameLookup frame = catalogueFramePrices);

// Puts the model on the page; previousBold is the page row bold before.
void writePricePage(_INFOPRICE& page, const PricePage& model, const PriceSettings& s, bool lPrice2,
                    int previousBold);

}  // namespace orv::windows::information

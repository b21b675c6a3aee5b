#pragma once
// The price lines of one order side: one slot per component (slot 1 the
// lens, then options and colours in the order of the side's codes) and the
// frame-model rows that belong to the whole order (frame or frame pack,
// stored once with side "B"). Every per-component value lives in its slot,
// so a description or a discount can never land on another component.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/Memofield.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::order {
class Order_Side;
}
namespace orv::data {
class SQL_Connection;
class SQL_Select;
}  // namespace orv::data

namespace orv::pricing {

class Price_Side;

// ListPrice, ForcedPrice, NetPrice, NetPrice1, NetPrice2, then the same five
// in the currency of the price list; hundredths of the currency unit.
using PriceRow = std::array<double, 10>;
enum PriceCol : int {
  kListPrice = 0,
  kForcedPrice,
  kNetPrice,
  kNetPrice1,
  kNetPrice2,
  kListPricePL,
  kForcedPricePL,
  kNetPricePL,
  kNetPrice1PL,
  kNetPrice2PL
};

struct PriceDiscount {
  std::string cType;  // "FOR" forced, "SID" side discount, or the list's own kinds
  std::string cCode;
  double nPriceIn = 0;
  double nDiscount = 0;  // percent
  double nAmount = 0;
  double nPrice = 0;  // after the discount
  bool operator==(const PriceDiscount&) const = default;
};

struct PricePack {
  std::string cNumb;
  double nPrice = 0;
  std::string cType;
  bool lRest = false;  // a pair pack's left lens, which takes the rest of the pack

  // A pair pack's amount (its price or its discount) split between the two
  // lenses in whole hundredths that add up to it: the right lens takes the
  // lower half, the left the rest with the odd cent.
  double share(double whole) const;
};

// One slot of the component set or one frame-model row.
struct PriceLine {
  // Component set: {code, two-digit type}; frame-model row: {code, type, model code}.
  // Empty: no component in this slot.
  std::vector<std::string> code;
  // Element 1 the category; frame-model rows {category, third diameter, record type}.
  std::vector<std::string> addCode;
  // The price-list entry that priced the line (1 list number, 2 list code);
  // empty while no list priced it.
  std::vector<std::string> list;
  std::string prod;
  PriceRow price{};
  std::vector<PriceDiscount> disc;
  // Customer, EDI, invoice and bonus discount: "all" row, then "changed" row.
  std::array<std::array<std::string, 4>, 2> discCh{{{"0", "0", "0", "0"}, {"0", "0", "0", "0"}}};
  std::optional<PricePack> pack;
  std::string prNumb;
  config::Memofield memo{};
  std::optional<double> vatRate;
  // Frame-model rows of a price answer: item number, the item it is part of, print control.
  std::vector<std::string> item;
  bool omitted = false;  // a frame-model row that is not stored
  bool noPrice = false;  // the row that priced it gives no price (Price NULL)

  bool filled() const { return !code.empty(); }
  bool priced() const { return !list.empty(); }
};

class PriceComponent : public platform::Object {
  ORV_OBJECT(PriceComponent)
 public:
  static constexpr std::size_t kSlots = 20;

  PriceComponent();

  // Empties every slot and row; the slot count stays at kSlots.
  void clear();
  // Takes the codes and the refraction of the order side.
  void setOrder(const order::Order_Side& side);

  // Applies a side discount {discount percent, discount code} to the lens
  // slot or an option slot: the slot's discount list becomes that one
  // record and its net prices the discounted list price. An empty side
  // discount leaves the slot at its list price.
  void getLensRangeDisc(const std::vector<std::pair<double, std::string>>& sideDisc);
  void getOptionDisc(std::size_t slot, const std::vector<std::pair<double, std::string>>& sideDisc);

  // The price-list search. Each operation looks only at the given entry of
  // the customer's lists (element 1 the list number, 2 the list code) and,
  // when that list has a fitting row in sales_price, prices the lens slot,
  // an option slot or the frame-model rows from it; true when it did.
  // The customer's (or the remake) discount the priced lines get.
  void setDiscount(const Price_Side& side);
  // Left side: takes over the pack the right side's component found.
  void copyFramePackPrice(const PriceComponent& right);
  void copyPairPackPrice(const PriceComponent& right);
  // Right side; left is the left side's component, which must fit the same pack.
  bool getFramePackPrice(const platform::Array& entry, const PriceComponent& left);
  bool getPairPackPrice(const platform::Array& entry, const PriceComponent& left);
  bool getLensPackPrice(const platform::Array& entry);
  bool getLensRangePrice(const platform::Array& entry, const platform::Value& product);
  bool getOptionPrice(const platform::Array& entry, std::size_t slot, const platform::Value& product);
  bool getFramePrice(const platform::Array& entry);

  // Slot i (1-based) of the component set; grows the set when needed.
  PriceLine& slot(std::size_t i);
  const PriceLine* findSlot(std::size_t i) const;

  std::vector<PriceLine> aSlots;  // component set, slot 1 at index 0
  std::vector<PriceLine> aRowsH;  // frame-model rows

  std::string cFrameNumb;
  std::string cFSupplier;
  std::string cModelCode;
  bool lFramePack = false;
  bool lPairPack = false;
  double nSphere = 0, nCylinder = 0, nAddition = 0, nDM1 = 0, nPrism1 = 0, nPrism2 = 0;

  // The statement the search reads sales_price with: the price record's,
  // which keeps its prepared statements across orders; none: one of its own
  // on the program's connection.
  std::shared_ptr<data::SQL_Select> oSearch;
  // From setDiscount: percent and code of the discount every priced line gets.
  double nLineDisc = 0;
  std::string cLineDiscCode;

 private:
  struct ListRow;
  struct Query;
  std::optional<ListRow> findRow(const Query& q);
  void priceFrom(PriceLine& l, const platform::Array& entry, const ListRow& row, double amount);

  void applySideDiscount(std::size_t slot, const std::vector<std::pair<double, std::string>>& sideDisc);
};

// The discount at pct percent of a line's amount: a pair-pack lens takes its
// share of the discount on the whole pack, every other line the rounded
// discount of its amount.
double discountAmount(const PriceLine& l, double amount, double pct);

// Brings the component's refraction into the form the price rows use
// (minus cylinder) before the search; the converted values as a log text.
std::string CONVERTREFRACTION(PriceComponent& comp);

// The runtime form of the per-line members (for access by name and dumps).
platform::Value priceRowValue(const PriceRow& row);
platform::Value discountValue(const PriceDiscount& d);

}  // namespace orv::pricing

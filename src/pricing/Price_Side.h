#pragma once
// The price record of one side of an order: the ordered values the pricing
// needs, the classic per-component arrays and the side's price component.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/Memofield.h"
#include "data/RecordObject.h"
#include "data/RecordValue.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"
#include "pricing/PriceComponent.h"

namespace orv::order {
class Order_Side;
}

namespace orv::pricing {

class Price_Header;

// A side discount: empty, or one entry {discount percent, discount code}.
using SideDiscount = std::vector<std::pair<double, std::string>>;

class Price_Side : public platform::Object {
  ORV_OBJECT(Price_Side)
 public:
  explicit Price_Side(Price_Header* header = nullptr);

  Price_Side& clear(std::string_view rl = {});
  Price_Side& setOrder(const order::Order_Side& side);

  // Classic pricing of the side from the sales catalogue: 0 or the error
  // number, which stays in the header with its text and side.
  int getPrice_Sales();
  // Pricing of the side from the customer's price lists (packs, lens,
  // options, frame), checked and added to the header's sum: 0 or the error number.
  int getPrice_Sales_new();
  // After the price-list search: every component priced and in the
  // catalogue, special price or discount, special fees; the slots' net
  // prices are added to sum. 0 or the error number.
  int checkPrices(const platform::Value& product, double& sum);
  // Forced discount of a component slot, or with kind "H" of a frame-model row.
  void getDiscount(std::size_t slot, std::string_view kind = "S");
  // Converts the priced lines into the customer's currency and gives the new
  // side sum; -4022 and nothing converted when PRICE.INI holds no positive
  // rate for the currency.
  int translateCurrency(double& sum);
  SideDiscount getSideDiscount();
  bool reDiscount(const SideDiscount& sideDisc);
  void getSpecialFee(std::size_t slot);
  std::string fillRefraction(config::Memofield& memo);
  void getRefraction(const config::Memofield& memo);

  // The side's lines in the classic and in the extended column set.
  // Fill the side from the header, line and discount rows of a stored record.
  void read_SQL_Price(const data::RecordRows& head, const data::RecordRows& comp,
                      const data::RecordRows& disc);
  void read_SQL_Price_new(const data::RecordRows& head, const data::RecordRows& comp,
                          const data::RecordRows& disc);
  int write_SQL_Price();
  int write_SQL_Price_new();

  // Fill the side from the header, line and discount rows of a stored
  // delivery note; a side without lines is not ordered.
  void read_SQL_DelvNote(const data::RecordRows& head, const data::RecordRows& lines,
                         const data::RecordRows& disc);
  void read_SQL_DelvNote_new(const data::RecordRows& head, const data::RecordRows& lines,
                             const data::RecordRows& disc);
  int write_SQL_DelvNote();
  int write_SQL_DelvNote_new();
  // One row per priced component, each a copy of the header's template.
  int write_ERP_Table(const data::RecordPtr& rowTemplate);

  // A priced component of the side as the delivery note and the ERP table
  // take it, from the classic arrays or from the price component.
  struct NoteLine {
    std::size_t slot = 0;
    std::string type, code, descr, info;
    double listPrice = 0, netPrice = 0, discount = 0;
    double netPrice1 = 0;  // what the ERP is billed (net price 1)
  };
  std::vector<NoteLine> noteLines() const;

  // The item lines of this eye in the delivery-note XML; line numbers go on from lineNo.
  std::string write_XML_Delnote(std::string_view format, int& lineNo, bool frameInfo) const;

  // The lines of this eye (and, on the right side, those of both eyes) from
  // the node tree of a price answer; the side text of the last item read.
  std::string read_XML_Delnote(const platform::Array& nodes);
  // The product text (description and diameters) and the refraction text
  // of the eye for a delivery note; 0.
  int getProdDelvText(std::string& product, std::string& refraction) const;

  Price_Header* header() const { return oPrice; }

  Price_Header* oPrice = nullptr;  // the owning header
  std::string cRL;
  bool lOrder = false;
  double nQuant = 0;
  std::string cStock = " ";
  std::string cMaterial = "  ", cLGroup = "  ";
  std::string cMat_Ext = " ", cGroup_Ext = " ";
  platform::ArrayPtr aCode;  // 20 slots of the order side's codes
  platform::ArrayPtr aProd, aPrice, aDisc, aList;
  double nSphere = 0, nCylinder = 0, nAddition = 0, nPrism1 = 0, nPrism2 = 0;
  std::string cAxis = "   ", cBase1 = "   ", cBase2 = "   ";
  bool lSphere = true;
  std::string cInfoRef;
  config::Memofield oInfoRef;
  double nPrism = 0;
  std::string cForm = " ";
  double nDM1 = 0, nDM2 = 0, nDM3 = 0;
  std::string cPriceDM1, cPriceDM2, cPriceDM3, cPriceForm;
  std::string cPGSph, cPGTor;
  std::string cSpecPrice;
  double nPrice = 0;
  double nDiscount = 0;
  std::shared_ptr<PriceComponent> oPriceComp;

  // The side discount held in aDisc on the price-list path.
  SideDiscount sideDiscount() const;
};

// Combined prism of two prisms with their bases (degrees), unrounded.
double combinedPrism(double prism1, double base1, double prism2, double base2);

}  // namespace orv::pricing

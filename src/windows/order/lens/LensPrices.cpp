// The lens page's prices: the price block of edition JQX (lens, option,
// frame and total prices of the entries from the supplier's ZU6 DBF price
// tables at the page's price level) and the price views of button 2 (the
// catalogue prices in the price window; the sales prices through the
// maker's price library, the maker's price viewer or the own sales pricing).
#include <QLabel>
#include <QSysInfo>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "catalogue/LensPrice.h"
#include "catalogue/OptionPrice.h"
#include "catalogue/ProductCodes.h"
#include "catalogue/ProductTexts.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/dbf/WalkWatch.h"
#include "formats/b2boptic/B2bDocument.h"
#include "optics/Primitives.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/AtomicWrite.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "pricing/PriceLibrary.h"
#include "pricing/Price_Header.h"
#include "production/order/OrderControl.h"
#include "production/order/Order_Control_Header.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/prices/PriceInfo.h"
#include "windows/prices/ProdPrice.h"

namespace orv::windows::order {

using lens::codeIs;
using platform::Array;
using platform::leadingNumber;
using platform::Value;

namespace {

// "The prices cannot be asked for: #REASON#"
constexpr long kTextNoPriceQuery = 98503;
// "no price"; "The catalogue row of #1# gives no price."
constexpr long kTextNoPrice = 98961;
constexpr long kTextRowWithoutPrice = 98962;

std::string keyText(const ui::XG_DesignComboBox* box) {
  const Value k = box ? box->getKey() : Value();
  return k.isText() ? k.text() : std::string();
}

double number(const ui::XG_DesignSLE* field) { return field ? leadingNumber(field->getData()) : 0; }

std::string priceText(double amount) { return platform::allTrim(platform::numberToText(amount, 8, 2)); }

// A price caption: the sum, or "no price" with the codes whose catalogue row
// gives none named in its tool tip (a sum without them would be too low).
void showSum(QLabel* caption, double sum, const std::vector<std::string>& unpriced) {
  std::string why;
  for (const std::string& code : unpriced)
    why += (why.empty() ? "" : "\n") + config::text(kTextRowWithoutPrice, {platform::allTrim(code)});
  ui::setCaption(caption, unpriced.empty() ? priceText(sum) : config::text(kTextNoPrice));
  caption->setToolTip(ui::toQString(why));
}

double numberAt(const Value& list, size_t n) {
  if (!list.isArray() || !list.array() || n == 0 || list.array()->size() < n) return 0;
  const Value& v = (*list.array())[n - 1];
  return v.isNumber() ? v.number() : 0;
}

// The first group (from 1) whose bound is set and reaches the value; 0 when none does.
int groupOf(const Value& bounds, double value) {
  if (!bounds.isArray() || !bounds.array()) return 0;
  const Array& b = *bounds.array();
  for (size_t i = 0; i < b.size(); ++i)
    if (b[i].isNumber() && b[i].number() > 0 && b[i].number() >= value) return static_cast<int>(i) + 1;
  return 0;
}

// What the price window reads of the page.
class PageOpener : public prices::PriceOpener {
 public:
  explicit PageOpener(const Lens& page) : page_(page) {}
  bool rightTicked() const override { return page_.lRight->getData(); }
  bool leftTicked() const override { return page_.lLeft->getData(); }

 private:
  const Lens& page_;
};

bool exists(std::string_view programPath) {
  std::error_code ec;
  return std::filesystem::exists(platform::hostPath(programPath), ec);
}

std::string readWhole(std::string_view programPath) {
  std::ifstream in(platform::hostPath(programPath), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file of the price views in the log folder, one per workstation, so two
// workstations sharing the working folder never write the same file.
std::string workstationFile(const std::string& stem, const std::string& extension) {
  const std::string folder = config::lensSettings().text("PATH", "LOG", "LOG\\");
  std::error_code ec;
  std::filesystem::create_directories(platform::hostPath(folder), ec);
  std::string station;
  for (const char c : QSysInfo::machineHostName().toStdString())
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-') station += c;
  if (station.empty()) station = "LOCAL";
  return folder + stem + "_" + station + extension;
}

}  // namespace

// Entry check, then the page into a new order with the other pages' parts.
bool Lens::showPrice() {
  auto order = orv::order::Order_Header::create();
  if (!checkEntryData(false)) return false;
  order->clear();
  SaveData(*order);
  if (lens::priceOrdersAddOn2AsFictive(edition())) {
    if (order->oSideR) order->oSideR->lFictiv = lAddOn2R->getData();
    if (order->oSideL) order->oSideL->lFictiv = lAddOn2L->getData();
  }
  if (oOrderDlg && oOrderDlg->frameFromCatalogue() && oOrderDlg->offers(HostOffer::FramePage))
    order->cFrameNo = oOrderDlg->catalogueFrame();
  order->cSupplier = oOrderDlg ? oOrderDlg->supplierCode() : std::string();
  orv::order::orderStorage().sidePrices(*order);
  const PageOpener opener(*this);
  prices::SHOWPRODPRICE(order, opener, this);
  return true;
}

namespace {

// The order of a sales view: connected, emptied, filled from the page.
void fillSalesOrder(Lens& page, production::Order_Control_Header& order, pricing::Price_Header& price) {
  price.setSQL();
  order.setSQL();
  price.clear();
  order.clear();
  page.SaveData(order);
  if (page.oOrderDlg) {
    order.cSupplier = page.oOrderDlg->supplierCode();
    page.oOrderDlg->saveFrame(order);
  }
  if (page.oOrderDlg && page.oOrderDlg->offers(HostOffer::AddComponents))
    production::addComponents(order, false, page.oCustomer);
}

}  // namespace

bool Lens::showPriceSales() {
  const bool viewer = config::lensSettings().logical("CONFIGURATION", "ORDERENTRYQT", false);
  // The library route runs its own entry check.
  if (!viewer && exists("Ostravel.dll")) {
    showPriceSalesQT();
    return true;
  }
  if (!checkEntryData(false)) return false;
  auto order = production::Order_Control_Header::create();
  auto price = std::make_shared<pricing::Price_Header>();
  fillSalesOrder(*this, *order, *price);

  if (viewer) {
    // Only a plain name may become part of the file name deleted afterwards.
    std::string user;
    if (pub().oUserIni) user = config::userSettings().text("USER", "NAME");
    const std::string notice = "TAVROSSE_" + user + ".TXT";
    if (!platform::isPlainFileName(notice) || user.find("..") != std::string::npos) {
      ui::VQ_MSGBOX("The user name \"" + platform::allTrim(user) +
                    "\" cannot be handed to the price viewer.");
      return false;
    }
    order->switchTemp(true);
    order->cOrdNumb.clear();
    // The price viewer reads the order from the temporary SQL tables.
    const orv::order::OrderStorage& temporary = orv::order::sqlOrderStorage();
    if (temporary.save(*order) != 0) {
      order->switchTemp(false);
      ui::VQ_MSGBOX(ui::langText(11043));
      return false;
    }
    order->switchTemp(false);
    const std::string number = platform::allTrim(order->cOrdNumb);
    const platform::LaunchResult run = platform::currentLauncher()->run(
        "Tavrosse.exe", {"TMP", number, "DSP", platform::allTrim(user)}, {.wait = true});
    if (!run.ok()) platform::runtimeLog("PRICE: the price viewer did not run: " + run.error);
    if (exists(notice)) {
      std::error_code ec;
      std::filesystem::remove(platform::hostPath(notice), ec);
    }
    // The viewer has read it: the temporary order goes again.
    order->switchTemp(true);
    temporary.remove(*order, orv::order::OrderKey::of(order->cOrdNumb));
    order->switchTemp(false);
    return true;
  }

  price->setOrder(*order);
  price->dEntryDate = platform::today();
  price->cReference = platform::allTrim(Reference->getData());
  price->getAdresses();
  if (price->getPrice_Sales() < 0) {
    ui::VQ_MSGBOX("ERROR: " + price->cErrorText);
    return false;
  }
  prices::SHOWPRICEINFO(order, price, this, {980, 760});
  return true;
}

bool Lens::showPriceSalesQT() {
  const ui::Size size{996, 760};
  if (exists("TESTXUHIN.CSV")) {
    std::error_code ec;
    std::filesystem::remove(platform::hostPath("TESTXUHOUT.CSV"), ec);
    const std::string text = readWhole("TESTXUHIN.CSV");
    const int handle = pricing::CREATEPRICE("PRICE");
    pricing::RUNPRICINGFILE(handle, "CSV", text, "CSV");
    pricing::DELETEPRICE(handle);
    return false;
  }
  if (!checkEntryData(false)) return false;
  auto order = production::Order_Control_Header::create();
  auto price = std::make_shared<pricing::Price_Header>();
  fillSalesOrder(*this, *order, *price);
  if (order->cOrdNumbH.empty()) order->cOrdNumbH = "100001";
  for (const auto& side : {order->oSideR, order->oSideL})
    if (side && side->cControl.size() < 30) side->cControl = platform::padR(side->cControl, 30);

  formats::b2boptic::DocumentCall call;
  call.cFile = workstationFile("TestIn", ".xml");
  call.cXmlFormat = "INTERNAL";
  const formats::b2boptic::DocumentWritten xml = formats::b2boptic::write_XML_B2B(*order, call);
  // A value no document may hold asks for no price: the library would price another order.
  if (!xml.refusal.empty()) {
    platform::showMessage(config::text(kTextNoPriceQuery, {config::LangParam::Named{"REASON", xml.refusal}}));
    return false;
  }
  if (!xml.written) platform::runtimeLog("PRICE: " + call.cFile + " not written: " + xml.error);

  std::string answer(pricing::kPriceAnswerSize, ' ');
  std::string error(pricing::kPriceErrorSize, ' ');
  const int handle = pricing::CREATEPRICE("PRICE");
  const int status = pricing::RUNPRICINGEXT(handle, "B2B", xml.text, "XML", answer);
  pricing::GETPRICEERRORTEXT(handle, error);
  pricing::DELETEPRICE(handle);
  if (status < 0) {
    platform::showMessage(error);
    return false;
  }
  const std::string delivered = platform::allTrim(answer);
  const std::string out = workstationFile("TestOut", ".xml");
  if (const std::error_code ec = platform::writeFileAtomically(platform::hostPath(out), delivered + "\r\n"))
    platform::runtimeLog("PRICE: " + out + " not written: " + ec.message());
  price->dEntryDate = platform::today();
  price->cReference = platform::allTrim(Reference->getData());
  price->read_XML_Delnote(delivered);
  prices::SHOWPRICEINFO(order, price, this, size);
  return true;
}

void Lens::showCompPrice(const std::string& kinds, bool zero) {
  if (zero) {
    for (QLabel* c : {PriceLens, PriceOpt, PriceFrame, PriceTot}) {
      ui::setCaption(c, "0.00");
      c->setToolTip({});
    }
    return;
  }
  if (cDlgMode == "MVSQL") return;
  const data::WalkWatch watch;
  const std::string supplier = oOrderDlg ? oOrderDlg->supplierCode() : std::string();
  // A level outside the six counts as the nearest one.
  const size_t level = static_cast<size_t>(std::clamp(nPriceCol, 1, 6));
  const auto at = [level](const Array& row) {
    return level <= row.size() && row[level - 1].isNumber() ? row[level - 1].number() : 0.0;
  };

  struct Side {
    ui::XG_DesignCheckBox* ordered;
    ui::XG_DesignComboBox *lensType, *diam, *tint, *coat;
    ui::XG_DesignSLE *sphere, *cylinder, *prism1, *base1, *prism2, *base2;
    ui::XG_DesignCheckBox* cto;
    bool highCylinder = false;
  };
  Side sides[] = {
      {lRight, LensTypeR, DiamR, TintR, CoatR, SphereR, CylinderR, Prism1R, Base1R, Prism2R, Base2R, lCTOR},
      {lLeft, LensTypeL, DiamL, TintL, CoatL, SphereL, CylinderL, Prism1L, Base1L, Prism2L, Base2L, lCTOL}};
  const Array cylinderGroups = aCylGr.isArray() && aCylGr.array() ? *aCylGr.array() : Array();

  if (kinds.find('L') != std::string::npos) {
    double sum = 0;
    std::vector<std::string> unpriced;
    for (Side& s : sides) {
      if (!s.ordered->getData() || s.lensType->currentIndex() + 1 <= 1) continue;
      std::string diameter = keyText(s.diam);
      if (diameter.empty()) diameter = "40";
      bool substituted = false, missing = false;
      Array prices, balance;
      catalogue::GETLENSPRICE_DBF_ZU6(supplier, keyText(s.lensType), diameter, number(s.sphere),
                                      number(s.cylinder), number(AdditionL), substituted, cylinderGroups,
                                      s.highCylinder, prices, balance, &missing);
      if (missing) unpriced.push_back(keyText(s.lensType));
      sum += at(prices);
    }
    showSum(PriceLens, sum, unpriced);
  }

  if (kinds.find('O') != std::string::npos) {
    double sum = 0;
    std::vector<std::string> unpriced;
    for (Side& s : sides) {
      if (!s.ordered->getData()) continue;
      const std::string lens = keyText(s.lensType);
      bool singleVision = true;
      std::string material = "1";
      catalogue::GETPRODTEXT_ZU6(supplier, lens, "L", singleVision, material);
      // The catalogue lookup asks whether the lens is spherical (no cylinder).
      const bool spherical = number(s.cylinder) == 0;
      // Adds the option's price; only: when the lookup found a row.
      const auto option = [&](const std::string& code, bool onlyFound) {
        Array prices;
        bool missing = false;
        const bool found = catalogue::GETOPTIONPRICE_DBF_ZU6(supplier, code, lens, material, singleVision,
                                                             spherical, prices, &missing);
        if (missing) unpriced.push_back(code);
        if (found || !onlyFound) sum += at(prices);
      };
      if (const std::string tint = keyText(s.tint); !tint.empty()) option(tint, false);
      if (const std::string coat = keyText(s.coat); !coat.empty()) option(coat, false);
      if (s.cto->getData()) option(platform::padR(catalogue::GETCTOCODE(supplier), 6), false);
      const double p1 = number(s.prism1), p2 = number(s.prism2);
      if (p1 > 0 || p2 > 0) {
        double prism = p2 == 0 ? p1 : p1 == 0 ? p2 : 0;
        if (p1 != 0 && p2 != 0) {
          double base = 0;
          optics::CALCCOMBPRISM(p1, number(s.base1), p2, number(s.base2), &prism, &base);
        }
        const int n = groupOf(aPrsGr, prism);
        option(n > 0 ? "P" + std::to_string(n) : std::string("P6"), true);
      }
      if (s.highCylinder) {
        const int n = groupOf(aCylGr, std::fabs(number(s.cylinder)));
        option(n > 1 ? "Z" + std::to_string(n - 1) : std::string("Z3"), true);
      }
    }
    showSum(PriceOpt, sum, unpriced);
  }

  // The frame's price is always its first one.
  double frame = 0;
  if (oOrderDlg && oOrderDlg->frameFromCatalogue() && oOrderDlg->offers(HostOffer::FramePage)) {
    std::string description, second;
    Array prices;
    catalogue::GETFRAMEPRICE_DBF_ZU6(supplier, oOrderDlg->catalogueFrame(), description, second, prices,
                                     oOrderDlg->replacementPrice());
    frame += numberAt(Value(std::make_shared<Array>(prices)), 1);
  }
  ui::setCaption(PriceFrame, priceText(frame));

  // Captions not computed now count as they show; a part without its price
  // leaves no total.
  const double total = leadingNumber(ui::caption(PriceLens)) + leadingNumber(ui::caption(PriceOpt)) +
                       leadingNumber(ui::caption(PriceFrame));
  const bool partial = ui::caption(PriceLens) == config::text(kTextNoPrice) ||
                       ui::caption(PriceOpt) == config::text(kTextNoPrice);
  ui::setCaption(PriceTot, partial ? config::text(kTextNoPrice) : priceText(total));
  // A catalogue table read short gives no price at all; the box says so once
  // until the prices can be read again, not at every field the user leaves.
  static std::string told;
  if (!watch.failed()) {
    told.clear();
    return;
  }
  for (QLabel* c : {PriceLens, PriceOpt, PriceFrame, PriceTot}) {
    ui::setCaption(c, config::text(kTextNoPrice));
    c->setToolTip(ui::toQString(watch.error()));
  }
  platform::runtimeLog("LENS: showCompPrice: " + watch.error());
  if (watch.error() == told) return;
  told = watch.error();
  ui::VQ_MSGBOX(watch.error(), {}, this);
}

}  // namespace orv::windows::order

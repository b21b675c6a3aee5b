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

#include "catalogue/ComponentPrices.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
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
#include "platform/PlainFile.h"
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
  return platform::readPlainFile(platform::hostPath(programPath)).bytes.value_or(std::string());
}

// A file of the price views in the log folder, one per workstation, so two
// workstations sharing the working folder never write the same file.
std::string workstationFile(const std::string& stem, const std::string& extension) {
  const std::string folder = config::lensSettings().text("PATH", "LOG", "LOG\\");
  platform::makeFolders(platform::hostPath(folder));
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
    if (pub().oUserIni) user = config::stationName();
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
    if (exists(notice)) platform::removeName(platform::hostPath(notice));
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
    platform::removeName(platform::hostPath("TESTXUHOUT.CSV"));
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
  catalogue::ComponentPriceQuery query;
  query.supplier = oOrderDlg ? oOrderDlg->supplierCode() : std::string();
  query.level = nPriceCol;
  query.addition = number(AdditionL);
  query.cylinderGroups = aCylGr;
  query.prismGroups = aPrsGr;
  query.lenses = kinds.find('L') != std::string::npos;
  query.options = kinds.find('O') != std::string::npos;
  struct Side {
    ui::XG_DesignCheckBox* ordered;
    ui::XG_DesignComboBox *lensType, *diam, *tint, *coat;
    ui::XG_DesignSLE *sphere, *cylinder, *prism1, *base1, *prism2, *base2;
    ui::XG_DesignCheckBox* cto;
  };
  const Side sides[] = {
      {lRight, LensTypeR, DiamR, TintR, CoatR, SphereR, CylinderR, Prism1R, Base1R, Prism2R, Base2R, lCTOR},
      {lLeft, LensTypeL, DiamL, TintL, CoatL, SphereL, CylinderL, Prism1L, Base1L, Prism2L, Base2L, lCTOL}};
  for (const Side& s : sides) {
    if (!s.ordered->getData()) continue;
    catalogue::ComponentSide side;
    side.lensChosen = s.lensType->currentIndex() + 1 > 1;
    side.lensType = keyText(s.lensType);
    side.diameter = keyText(s.diam);
    side.tint = keyText(s.tint);
    side.coat = keyText(s.coat);
    side.sphere = number(s.sphere);
    side.cylinder = number(s.cylinder);
    side.cto = s.cto->getData();
    const double p1 = number(s.prism1), p2 = number(s.prism2);
    if (p1 > 0 || p2 > 0) {
      double prism = p2 == 0 ? p1 : p1 == 0 ? p2 : 0;
      if (p1 != 0 && p2 != 0) {
        double base = 0;
        optics::CALCCOMBPRISM(p1, number(s.base1), p2, number(s.base2), &prism, &base);
      }
      side.prism = prism;
    }
    query.sides.push_back(std::move(side));
  }
  if (oOrderDlg && oOrderDlg->frameFromCatalogue() && oOrderDlg->offers(HostOffer::FramePage))
    query.frame =
        catalogue::ComponentPriceQuery::Frame{oOrderDlg->catalogueFrame(), oOrderDlg->replacementPrice()};
  const catalogue::ComponentPrices prices = catalogue::componentPrices(query);
  if (query.lenses) showSum(PriceLens, prices.lenses.sum, prices.lenses.unpriced);
  if (query.options) showSum(PriceOpt, prices.options.sum, prices.options.unpriced);
  ui::setCaption(PriceFrame, priceText(prices.frame));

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
  if (prices.cutShort.empty()) {
    told.clear();
    return;
  }
  for (QLabel* c : {PriceLens, PriceOpt, PriceFrame, PriceTot}) {
    ui::setCaption(c, config::text(kTextNoPrice));
    c->setToolTip(ui::toQString(prices.cutShort));
  }
  platform::runtimeLog("LENS: showCompPrice: " + prices.cutShort);
  if (prices.cutShort == told) return;
  told = prices.cutShort;
  ui::VQ_MSGBOX(prices.cutShort, {}, this);
}

}  // namespace orv::windows::order

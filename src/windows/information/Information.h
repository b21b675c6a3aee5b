#pragma once
// The read-only view of one stored order below the order list: the frame of
// _INFORMATION with five pages in one place, one shown at a time and chosen
// by the page buttons. The list makes it once and sends it every order it
// marks (showOrder).
#include <QLabel>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"
#include "windows/information/InformationZuw.h"
#include "windows/information/_INFORMATION.h"
#include "windows/information/layouts/_INFOCONSUMER.h"
#include "windows/information/layouts/_INFOFORM.h"
#include "windows/information/layouts/_INFOINDJOW.h"
#include "windows/information/layouts/_INFOINDKIW.h"
#include "windows/information/layouts/_INFOINDKWI.h"
#include "windows/information/layouts/_INFOINDKY2.h"
#include "windows/information/layouts/_INFOINDKYB.h"
#include "windows/information/layouts/_INFOINDQE2.h"
#include "windows/information/layouts/_INFOINDQEV.h"
#include "windows/information/layouts/_INFOINDQOD.h"
#include "windows/information/layouts/_INFOINDSPORT.h"
#include "windows/information/layouts/_INFOINDWUF.h"
#include "windows/information/layouts/_INFOINDXAJ.h"
#include "windows/information/layouts/_INFOINDXIQ.h"
#include "windows/information/layouts/_INFOINDZIT.h"
#include "windows/information/layouts/_INFOINDZUW.h"
#include "windows/information/layouts/_INFOMAIN.h"
#include "windows/information/layouts/_INFOPRICE.h"
#include "windows/information/layouts/_InfoIndiv.h"

namespace orv::order {
class Customer;
class Order_Header;
}  // namespace orv::order
namespace orv::shape::records {
class FrameCls;
}
namespace orv::catalogue {
class LensProduct;
}
namespace orv::ui {
class ScreenSpace;
}
namespace orv::ui::drawing {
class Graphic;
}

namespace orv::windows::information {

struct DisplayLists;

class Information : public _INFORMATION {
  Q_OBJECT
 public:
  // Reads the lists the display needs (init); the pages come with create.
  explicit Information(QWidget* parent = nullptr, ui::Pos pos = {304, 226}, ui::Size size = {903, 250},
                       bool visible = false);
  ~Information() override;

  // The frame and every page, in their fixed order; page "M" shown.
  Information& create();

  // Shows the order of that number, from the archive tables when lArchive;
  // an empty number empties the view.
  void showOrder(const std::string& cNumber, bool lArchive);

  // Hides the page area shown and shows that of the letter ("M", "P", "F",
  // "I", "C"); a letter without a page area keeps the page shown.
  Information& changeShowMode(const std::string& cMode);

  // The width the view needs to show its frame and the page shown whole:
  // the right edge of the rightmost control they show.
  int neededWidth() const;
  // Told when another page or order changes neededWidth (the list lays its
  // information area out again).
  std::function<void()> onNeededWidth;

  // Fills the price page with the order shown at the price column of the
  // settings or of the price switch.
  Information& showPrice();

  // The individual step of showOrder: the page of oLensProd's individual
  // type filled from the order and shown alone, or the button disabled when
  // the type has no page.
  void showIndividualPage(const ::orv::order::Order_Header& order, const DisplayLists& lists);

  // The remark button's action: the internal remark of the order shown,
  // read-only for an archive order; nothing without an order.
  void editInternalRemark();

  std::string cOrdNumb;
  // The price failure of the order shown that a box told already: a switch
  // of the price columns does not tell it again.
  std::string cPriceTold;
  // The order's catalogue could not be read and a box said so: its prices
  // then fail for the same reason, told once.
  bool lCatalogueCutTold = false;
  bool lArchive = false;
  std::shared_ptr<::orv::order::Order_Header> oOrder;

  QLabel* oTabMain = nullptr;
  QLabel* oTabProd = nullptr;
  QLabel* oTabForm = nullptr;
  QLabel* oTabIndiv = nullptr;
  QLabel* oTabCons = nullptr;  // only with the consumer page
  _INFOMAIN* oMain = nullptr;
  _INFOCONSUMER* oCons = nullptr;
  _INFOPRICE* oProd = nullptr;
  _INFOFORM* oForm = nullptr;
  ui::XG_DesignUnderScoreButton* BtConsumer = nullptr;

  // The individual page container and every individual page built, in
  // building order; a page the installation cannot need stays null.
  _InfoIndiv* oIndiv = nullptr;
  std::vector<InformationPage*> aIndDlg;
  _INFOINDKWI* oIndKwi = nullptr;
  _INFOINDQE2* oIndQE2 = nullptr;
  _INFOINDKIW* oIndKiw = nullptr;
  _INFOINDKYB* oIndKyb = nullptr;
  _INFOINDKY2* oIndKy2 = nullptr;
  _INFOINDQEV* oIndQEV = nullptr;
  _INFOINDWUF* oIndWuf = nullptr;
  _INFOINDQOD* oIndQOD = nullptr;
  _INFOINDXAJ* oIndXaj = nullptr;
  _INFOINDXIQ* oIndXiq = nullptr;
  _INFOINDZIT* oIndZit = nullptr;
  _INFOINDJOW* oIndJOW = nullptr;
  _INFOINDSPORT* oIndSport = nullptr;
  _INFOINDZUW* oIndZUW = nullptr;
  // The ZUW page as made, and the code lists of the configured type shown.
  PageDesign zuwDesign;
  ZuwCodes zuwCodes;

  std::shared_ptr<::orv::shape::records::FrameCls> oFrame;
  std::shared_ptr<::orv::order::Customer> oCustomer;  // customer mode only

  std::vector<std::string> aIndividual;
  std::vector<std::vector<std::string>> aFSupplier;
  std::vector<std::string> aBevel;
  platform::Array aMaterial;
  platform::Array aTracer;
  std::string cShapeCorrection;  // [SHAPE] CORRECTION, for the shape page's caption
  int nPriceRow = 1;
  // The price column chosen in the view, and the second column shown.
  int nPrice = 1;
  int nPrice2 = 1;
  bool lPrice2 = false;
  std::vector<std::string> aPriceHead;
  std::vector<std::pair<std::string, std::string>> aSwitch;  // key, text
  // The remark texts: per line of "Remark_<lang>.txt" its fields.
  std::vector<std::vector<std::string>> aRemStruct;
  std::string cShowMode = "M";

  // The products of the order shown: each side's and the order's (the
  // right side's when it is ordered).
  std::shared_ptr<::orv::catalogue::LensProduct> oLensProdR, oLensProdL, oLensProd;
  bool lDecent = false;    // a PD or height field shows a decentration
  std::string cCentering;  // the centring code of oLensProd
  // The main page's shape field and the drawing it shows; the shape
  // page's two pictures.
  std::shared_ptr<ui::ScreenSpace> oPS, oPSR, oPSL;
  std::unique_ptr<ui::drawing::Graphic> oGraphic, oGraphicR, oGraphicL;
  platform::Array aBevelCodes;
  platform::Array aFSupplierPairs;  // aFSupplier as {code, name} pairs  // the bevel texts, read with the
                                    // first bevel shown

 private:
  void init();
  // The steps of create after the main page, in their order.
  void setUpMainPage();
  void buildPricePage();
  void buildShapePage();
  void choosePriceColumns();
  void showPriceSwitch();
  void buildIndividualPages();
  template <class Page>
  Page* individualPage(int width);
  void buildConsumerPage();
  void readRemarkTexts();

  // The stretches of showOrder.
  void blankMainPage(bool withNotes);
  void showNoOrder();
  static std::shared_ptr<::orv::order::Order_Header> readOrder(const std::string& cNumber, bool archive);
  void showCustomerLine();
  void readProducts(const ::orv::order::Order_Header& order);
  void showThumbnail(const std::shared_ptr<::orv::order::Order_Header>& order);
  void showShapePage(const std::shared_ptr<::orv::order::Order_Header>& order);
  const platform::Array& supplierPairs();
  void showFrameOrTracer(const ::orv::order::Order_Header& order);

  QLabel* pageArea();
  void tellNeededWidth();
  int toldWidth_ = -1;
  QLabel* areaOf(const std::string& cMode) const;
};

}  // namespace orv::windows::information

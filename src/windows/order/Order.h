#pragma once
// The order window: a tab window that owns the objects of one order (the
// order tree, the two lens products, the shape, the individual parameters,
// the selection information and, with SQL storage, status, production and
// price) and the pages that edit them: the lens page, the shape page, the
// drill-hole page and the frame catalogue page. Its buttons save, calculate,
// clear and open the side windows; switching pages checks the page left.
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "order/OrderStorage.h"
#include "platform/runtime/Value.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignTabGroup.h"
#include "windows/individual/IndividualHosts.h"
#include "windows/order/lens/LensOrderHost.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::catalogue {
class LensProduct;
}
namespace orv::catalogue::selection {
class Order_Info;
}
namespace orv::config {
class Edition;
}
namespace orv::individual {
class Individual_Header;
}
namespace orv::order {
class Order_Check;
class Order_Header;
}  // namespace orv::order
namespace orv::order::flow {
class OrderStore;
}
namespace orv::pricing {
class Price_Header;
}
namespace orv::production {
class Production_Header;
class Status_Single;
}  // namespace orv::production
namespace orv::shape::device {
class VQ_TracerThread;
}
namespace orv::ui {
class XG_DesignTabpage;
}
namespace orv::windows::shape {
class PageOperations;
}  // namespace orv::windows::shape

namespace orv::catalogue {
class LensProduct;
}

namespace orv::windows::order {

class Lens;

class Order : public ui::XG_DesignTabGroup,
              public shape::ShapeOrderHost,
              public LensOrderHost,
              public windows::individual::IndividualOrderHost {
 public:
  // new: the order objects, cleared; nothing on screen yet.
  Order(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size, bool visible = false);
  ~Order() override;
  static void INITCLASS() {}

  // The tab pages, page windows and buttons; mode and entry type count only
  // with fast order entry. Shows the window.
  Order& create(const std::string& mode = "", const std::string& type = "");
  // Replaces the built-in pages (tabs and page windows) with the given
  // builder; null gives them back. For tests whose windows host pages of their own.
  static void setPageBuilder(std::function<void(Order&)> builder);
  // Stops the tracer thread (bounded wait), hides the window and deletes it
  // when control returns to the event loop (a close action of one of its
  // own buttons may run this).
  void destroy();

  // Checks the page being left, brings the named one to the front and
  // prepares it. False when the page left refuses.
  bool ChangeTabPage(const std::string& page);
  void changeTabpage(const ui::TabRef& tab) override;

  // Reads a stored order ("U"/"E" update, "C" copy) or takes the given one
  // ("R"), fills the pages, sets the type, the buttons and the focus. lock:
  // the order's lock the list took for an update, which the window holds
  // from then on and gives back with its next order, its clear or its end.
  bool LoadOrder(const std::string& number, const std::string& mode, const platform::Value& order = {},
                 const platform::Value& newType = {}, bool archive = false, orv::order::OrderLock lock = {});
  // False when the save refused; otherwise the calculation window got the
  // window's own order object.
  bool CalcOrder();
  // Empties the window for the next order; "N" also makes a copy or edit
  // window an entry window.
  bool clear(const std::string& cFlag = "");
  // The order validation with its question, page and focus.
  bool checkOrder(bool lCalc = false);
  // What checkOrder does with a check's result: the warning question, or
  // the error's page, message and focus.
  bool checkResult(bool passed, const orv::order::Order_Check& check);
  // Whether the validation tests the refraction against the product ranges.
  bool refractionSwitch();
  // After a passing shape check: the lens page's fixed-diameter flags.
  void applyDiameterFlags();
  // The window's own order object to the owner's calculation window.
  void handOverToCalculation();
  // True when nothing is unsaved, or the user agrees to leave the changes.
  bool checkUpd();
  // The shape check (the shape page's centration into the shape record).
  bool checkForm() override;
  void setOptimized(bool lSet = true) override;

  // ShapeOrderHost.
  std::shared_ptr<orv::shape::records::Form_Header> shapeRecord() override { return oForm; }
  std::string windowType() const override { return cType; }
  orv::shape::device::VQ_TracerThread* tracer() override { return oTracer.get(); }
  bool replaceTracer(std::unique_ptr<orv::shape::device::VQ_TracerThread> thread, bool start) override;
  bool hasFramePage() const override { return lFrame; }
  bool hasDrillPage() const override { return lDrill; }
  QWidget* shapeLensPage() override { return oLensDlg; }
  bool lensMinDM(const std::string& side, double diameter) override;
  QWidget* drillTab() override;
  void lensCentration(bool enable) override;
  void lensCtoChanged(const std::string& side) override;
  bool takesSpectacles() const override { return lSpectacle; }
  bool takesGlazing() const override { return lGlazing; }
  void setFrameDataRead(bool read) override { lFrameData = read; }
  bool frameDataLoaded() const override { return lFrameData; }
  std::string orderSupplier() const override { return cSupp; }
  void setShapeRecord(std::shared_ptr<orv::shape::records::Form_Header> record) override {
    oForm = std::move(record);
  }
  bool spectaclesOrder() override;
  shape::PageOperations* shapePage() override { return formPage(); }
  void showPage(const std::string& page) override;
  std::string lensProductCheck() const override;
  void lensShowCompPrice(const std::string& kinds) override;
  void lensSetSpectacle() override;

  // LensOrderHost.
  std::shared_ptr<orv::order::Order_Header>& orderTree() override { return oOrder; }
  std::shared_ptr<catalogue::selection::Order_Info>& selectionInfo() override { return oInfo; }
  std::shared_ptr<catalogue::LensProduct>& lensProduct(bool right) override {
    return right ? oProductR : oProductL;
  }
  std::shared_ptr<orv::individual::Individual_Header>& individualRecord() override { return oIndividual; }
  void replaceShapeRecord(std::shared_ptr<orv::shape::records::Form_Header> form) override {
    oForm = std::move(form);
  }
  std::string& supplierCode() override { return cSupp; }
  bool& loadingOrder() override { return lLoad; }
  bool fromOrderList() const override { return oList; }
  bool offers(Offer what) const override;
  bool frameFromCatalogue() const override;
  std::string catalogueFrame() const override;
  bool replacementPrice() const override;
  void saveFrame(orv::order::Order_Header& order) override;
  QWidget* neighbourPage(Page page) const override;
  QWidget* pageTab(Page page) const override;
  QWidget* namedControl(std::string_view name) const override;
  void callPage(Page page, PageOperation operation) override;
  void setIndividualDialog() override;
  void shapeTakesProducts() override;
  void deleteFrame() override;
  void showListWait(bool on) override;

  // IndividualOrderHost (the rest is shared with the hosts above).
  QWidget* individualLensPage() override { return oLensDlg; }
  QWidget* individualShapePage() override { return oFormDlg; }
  bool& individualChecked() override;
  bool eyeCodeMode() override;

  // Removes the shape from the shape page (a reused window's next order).
  void DeleteShape();
  // The lens page's total price caption: "Preis EK" for price column 1,
  // else "Preis UVP".
  void setPriceColumn(int column);
  // A new order: the customer number field when asked and no customer is
  // set yet, else the first page and the right eye's sphere.
  void focusNewOrder(bool atCustomer);

  // The lens page, when the window has one.
  Lens* lens() const;
  shape::PageOperations* formPage() const;
  shape::PageOperations* drillPage() const;
  shape::PageOperations* framePage() const;

  // ---- links ----
  QPointer<QWidget> oList;
  QPointer<QWidget> oShell;
  QPointer<QWidget> oView;

  // ---- state ----
  bool lLoad = false;
  std::string cMode;
  std::string cSupp;
  bool lAddComp = false;
  std::string cType = "ENTRY";
  bool lComplaint = false;
  bool lAllowEdit = false;
  std::vector<std::string> aAllowEditStatus;
  std::string cReference;
  std::string cEntryType;

  // ---- pages ----
  ui::XG_DesignTabpage* oLensTab = nullptr;
  ui::XG_DesignTabpage* oFormTab = nullptr;
  ui::XG_DesignTabpage* oDrillTab = nullptr;
  ui::XG_DesignTabpage* oFrameTab = nullptr;
  ui::XG_DesignTabpage* oLogTab = nullptr;
  QWidget* oLensDlg = nullptr;
  QWidget* oFormDlg = nullptr;
  QWidget* oDrillDlg = nullptr;
  QWidget* oFrameDlg = nullptr;
  QWidget* oLogDlg = nullptr;
  bool lFrame = false;
  bool lDrill = false;
  bool lSpectacle = false;
  bool lGlazing = false;
  bool lLogistic = false;
  bool lFormFrame = false;
  bool lFrameData = false;

  // ---- the order's objects ----
  std::shared_ptr<orv::order::Order_Header> oOrder;
  std::shared_ptr<catalogue::selection::Order_Info> oInfo;
  std::shared_ptr<catalogue::LensProduct> oProductR;
  std::shared_ptr<catalogue::LensProduct> oProductL;
  std::shared_ptr<orv::shape::records::Form_Header> oForm;
  std::shared_ptr<orv::individual::Individual_Header> oIndividual;
  std::shared_ptr<production::Status_Single> oStatus;
  std::shared_ptr<production::Production_Header> oProduction;
  std::shared_ptr<pricing::Price_Header> oPrice;
  std::unique_ptr<orv::shape::device::VQ_TracerThread> oTracer;

  // ---- what the order entry reads without the pages ----
  // Unsaved entries, price column and a chosen customer of a window
  // without a Lens page; with one, the page's own count.
  bool lUpdate = false;
  int nPriceCol = 1;
  bool lCustomer = false;
  // The shape page shows a shape.
  bool lForm = false;
  // The order holds a frame shape (its shape record's flag).
  bool orderHasShape() const override;
  // The number and archive flag of the last LoadOrder.
  std::string cNumber;
  bool lArchive = false;

  // Bounded wait for the tracer thread's end in destroy, hundredths.
  int nTracerWait = 500;

  // ---- saving ----
  // Saves what the pages hold as the window's order: page checks, the
  // collection into the order tree, the order check, numbering, the write,
  // status and process flags, the shape file, the window for the next
  // order. lCalc checks for a calculation and stores nothing. False at every
  // stop, the entries kept.
  bool SaveOrder(bool lCalc = false);
  // The same with every switch: lStore false collects and checks only,
  // lControl saves for control, lAutoSave lets the price viewer save by
  // itself, lOrderView hands over in mode "ORDER".
  bool SaveOrder(bool lStore, bool lCalc, bool lControl, bool lAutoSave = true, bool lOrderView = false);
  // The stages that need no page and the values the save holds between
  // saves (forget them on clear and load).
  std::shared_ptr<orv::order::flow::OrderStore> oStore;

 private:
  void createPages(bool framePage);
  void showPages(bool frameList);
  void bindLensButtons();
  void bindPageButtons(const std::string& page);
  void applyButtonSettings();
  void prepareTab(const std::string& page, const config::Edition& edition);
  void setOrderTypeCaption();
  void leaveDrill();
  void setTypeButtons(const std::string& type);
  void applyEditRule();
  void focusLoaded();
  void releaseLock();
  // False when the thread did not end in time; serveGui pumps events while waiting.
  bool stopTracer(bool serveGui = false);
  // The lock of the order loaded for update (DBF its header record); empty when none.
  orv::order::OrderLock lock_;
  bool visible_;
  bool destroyed_ = false;
  // An operation no page answers is logged once per operation and window.
  void standIn(const std::string& what);
  std::set<std::string> standInsSaid_;
};

}  // namespace orv::windows::order

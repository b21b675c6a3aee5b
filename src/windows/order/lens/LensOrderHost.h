#pragma once
// What the lens page asks of the order window that hosts it (its
// oOrderDlg): the order's objects it fills, the window's order kinds, the
// neighbouring pages it reads fields and flags of by name, and the few
// operations of the window and its order list that the page starts.
#include <memory>
#include <string>
#include <string_view>

class QWidget;

namespace orv::catalogue {
class LensProduct;
}
namespace orv::catalogue::selection {
class Order_Info;
}
namespace orv::individual {
class Individual_Header;
}
namespace orv::order {
class Order_Header;
}
namespace orv::shape::records {
class Form_Header;
}

namespace orv::windows::order {

class LensOrderHost {
 public:
  virtual ~LensOrderHost() = default;

  // ---- the order's objects (the page fills and replaces them) ----
  virtual std::shared_ptr<orv::order::Order_Header>& orderTree() = 0;
  virtual std::shared_ptr<catalogue::selection::Order_Info>& selectionInfo() = 0;
  // The lens product of the right or the left side.
  virtual std::shared_ptr<catalogue::LensProduct>& lensProduct(bool right) = 0;
  virtual std::shared_ptr<orv::individual::Individual_Header>& individualRecord() = 0;
  virtual std::shared_ptr<orv::shape::records::Form_Header> shapeRecord() = 0;
  // A consulting answer brings a shape record of its own.
  virtual void replaceShapeRecord(std::shared_ptr<orv::shape::records::Form_Header> form) = 0;
  // The order holds a frame shape (its shape record's flag).
  virtual bool orderHasShape() const = 0;
  // The order's supplier code; the lens list's refresh sets it.
  virtual std::string& supplierCode() = 0;
  // The window type ("ENTRY", "COPY", "EDIT", "VIEW", "RETRACE").
  virtual std::string windowType() const = 0;
  // An order is being loaded (the page's own load keeps the flag).
  virtual bool& loadingOrder() = 0;
  // The window was opened from the order list.
  virtual bool fromOrderList() const = 0;

  // ---- what the window offers ----
  enum class Offer { FramePage, DrillPage, Spectacle, Glazing, Logistic, AddComponents };
  virtual bool offers(Offer what) const = 0;
  // The shape page holds a frame from the catalogue, that frame's number and
  // the frame page's replacement-price box.
  virtual bool frameFromCatalogue() const = 0;
  virtual std::string catalogueFrame() const = 0;
  virtual bool replacementPrice() const = 0;
  // The frame page writes the frame it took into an order (nothing without
  // a frame page).
  virtual void saveFrame(orv::order::Order_Header& /*order*/) {}

  // ---- the neighbouring pages ----
  enum class Page { Shape, Drill, Frame, Logistic };
  // The page window (null when the window has none); the page reads its
  // fields and flags by name.
  virtual QWidget* neighbourPage(Page page) const = 0;
  // The tab of the shape or drill-hole page.
  virtual QWidget* pageTab(Page page) const = 0;
  // A control of the window found by its name.
  virtual QWidget* namedControl(std::string_view name) const = 0;

  // ---- operations the page starts ----
  // The neighbouring pages' operations the lens page starts: the shape
  // page's FillObjects, HandleProduct, LoadData and HandleEFTyp, the frame
  // page's fillBrowser.
  enum class PageOperation { FillObjects, HandleProduct, LoadData, HandleEFTyp, FillBrowser };
  // The operation on a neighbouring page; a page that does not answer it
  // is said once in the log.
  virtual void callPage(Page page, PageOperation operation) = 0;
  // Ticks or clears the lens page's centre-thickness boxes by the shape.
  virtual void setOptimized(bool lSet = true) = 0;
  // The individual-parameter button by the side products (SETINDDLG).
  virtual void setIndividualDialog() = 0;
  // The shape record's sides take the side products.
  virtual void shapeTakesProducts() = 0;
  // The frame page forgets the frame it took.
  virtual void deleteFrame() = 0;
  // The order list's wait display.
  virtual void showListWait(bool on) = 0;
};

using HostPage = LensOrderHost::Page;
using PageOperation = LensOrderHost::PageOperation;

// The operation's name as the pages spell it ("FillObjects", "fillBrowser" ...).
const char* pageOperationName(PageOperation operation);
using HostOffer = LensOrderHost::Offer;

}  // namespace orv::windows::order

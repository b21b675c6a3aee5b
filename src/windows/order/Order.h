#pragma once
// The order window: a tab window with the pages of one order (lens, shape,
// drill holes, frame, logistics). So far it holds what the order entry
// drives: the links to its list and shell, the lens page's unsaved-changes
// mark and price column, the leaving question, clearing and loading.
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "platform/Value.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignTabGroup.h"

namespace orv::catalogue {
class LensProduct;
}

namespace orv::windows::order {

class Order : public ui::XG_DesignTabGroup {
 public:
  Order(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size, bool visible = false);
  Order& create();
  // Builds the window's pages with their button bars; create runs it. The
  // pages' own areas install it (null: a window without pages).
  static void setPageBuilder(std::function<void(Order&)> builder);

  // Loads an order into the pages: by number for "U" (edit) and "C" (copy),
  // from the given order object for "R". The fourth argument is the entry
  // kind, the last one reads the archive tables.
  bool LoadOrder(const std::string& number, const std::string& mode, const platform::Value& order = {},
                 const platform::Value& kind = {}, bool archive = false);
  // True when nothing is unsaved, or the user agrees to leave the changes.
  bool checkUpd();
  // Empties the window for the next order.
  void clear();
  // Removes the shape from the shape page.
  void DeleteShape();
  // Hidden at once, deleted when control returns to the event loop (a close
  // action of one of its own buttons may run this).
  void destroy();

  // The lens page's total price caption: "Preis EK" for price column 1,
  // else "Preis UVP".
  void setPriceColumn(int column);
  // A new order: the customer number field when asked and no customer is
  // set yet, else the first page and the right eye's sphere.
  void focusNewOrder(bool atCustomer);

  QPointer<QWidget> oList;
  QPointer<QWidget> oShell;
  // The pages; null until they are built.
  QWidget* oLensDlg = nullptr;
  QWidget* oFormDlg = nullptr;

  // Of the lens page: unsaved entries, the price column, a customer chosen.
  // With a Lens page (oLensDlg) its own lUpdate and nPriceCol count.
  bool lUpdate = false;
  int nPriceCol = 1;
  bool lCustomer = false;
  // The order has a shape on the shape page.
  bool lForm = false;

  // ---- supplier ----
  // The order's supplier code (three characters), which the lens page reads
  // and refreshes.
  std::string cSupp;

  // ---- frame for the price block ----
  // Until the frame and shape pages land: the window has a frame page, the
  // shape page holds a frame from the catalogue, that frame's number and the
  // frame page's replacement-price box.
  bool lFrame = false;
  bool lLoadFrame = false;
  std::string cFrameNo;
  bool lReplace = false;
  // The price views add the automatic option components to their order.
  bool lAddComp = false;

  // What was loaded last: the mode ("" after clear) and the order number.
  std::string cMode;
  std::string cNumber;
  bool lArchive = false;
  platform::Value oOrder;
  // The lens products of the right and left side (null until chosen).
  std::shared_ptr<catalogue::LensProduct> oProductR, oProductL;

 private:
  bool visible_;
};

}  // namespace orv::windows::order

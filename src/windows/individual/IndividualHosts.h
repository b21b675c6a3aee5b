#pragma once
// What the individual parameter window asks of the order window that opens
// it: the order, its individual record, the side products, the shape record
// and the lens and shape pages whose fields it reads and fills by name.
#include <QWidget>
#include <memory>
#include <string>

namespace orv::order {
class Order_Header;
}
namespace orv::individual {
class Individual_Header;
}
namespace orv::catalogue {
class LensProduct;
}
namespace orv::shape::records {
class Form_Header;
}

namespace orv::windows::individual {

class IndividualOrderHost {
 public:
  virtual ~IndividualOrderHost() = default;

  // The window's order (oOrder) and its own individual record (oIndividual).
  virtual std::shared_ptr<::orv::order::Order_Header>& orderTree() = 0;
  virtual std::shared_ptr<::orv::individual::Individual_Header>& individualRecord() = 0;
  // The side products (oProductR, oProductL); null when none is chosen.
  virtual std::shared_ptr<catalogue::LensProduct>& lensProduct(bool right) = 0;
  // The shape record (oForm).
  virtual std::shared_ptr<orv::shape::records::Form_Header> shapeRecord() = 0;
  // The lens page (owner of the window) and the shape page.
  virtual QWidget* individualLensPage() = 0;
  virtual QWidget* individualShapePage() = 0;
  // The lens page's lIndCheck and dAravore.
  virtual bool& individualChecked() = 0;
  virtual bool eyeCodeMode() = 0;
};

// What the window asks of the order list when it edits a stored order: the
// list window as its owner and the status cells of the order's row.
class IndividualListHost {
 public:
  virtual ~IndividualListHost() = default;

  virtual QWidget* individualListWindow() = 0;
  // Shows a new status in the row of that order number: the status cell, the
  // status-date cell (dateCell) and its sort key; false when no row shows
  // the order.
  virtual bool showOrderStatus(const std::string& ordNumb, const std::string& status,
                               const std::string& dateCell, const std::string& dateKey) = 0;
};

}  // namespace orv::windows::individual

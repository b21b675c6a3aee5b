#pragma once
// A page of the order window beside the lens page: the shape page "FORM",
// the drill-hole page "DRILL" and the frame catalogue page "FRAME". The order
// window makes each through pageMaker() and reaches it only through the
// operations below and the fields it reads by name (the shape page's oPDR,
// oPDL, oHeightR, oHeightL, oDBL, oMinThk, cOrder and oEFTyp, the drill-hole
// page's oMinThk, the frame page's lReplace). The pages' own classes
// implement these operations.
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"
#include "ui/Geometry.h"

namespace orv::ui {
class VQ_Controlbar;
}
namespace orv::order {
class Order_Header;
}

namespace orv::windows::shape {

class ShapeOrderHost;

// What the order window calls on each of these pages.
class PageOperations {
 public:
  virtual ~PageOperations() = default;
  virtual QWidget* widget() = 0;
  // Builds the page once its oOrderDlg and nBGCol are set.
  virtual void createPage() = 0;

  // Shape page; a page answers only its own operations.
  virtual void DeleteShape(const std::string& /*mode*/ = "") {}
  virtual void LoadData(const platform::Value& /*order*/ = {}, bool /*load*/ = false) {}
  virtual void clear(bool /*disableButtons*/ = true) {}
  virtual void setFields() {}
  virtual void HandleProduct() {}
  virtual void FillObjects() {}
  virtual void ShowShape(const std::string& /*mode*/ = "") {}
  // The focus on the field of a failed check (its code and side).
  virtual void HandleFocus(int /*error*/, const std::string& /*side*/) {}
  // Drill-hole page.
  virtual bool checkEntryData() { return true; }
  virtual void LoadOrder() {}
  // Frame page.
  virtual void getFrameData() {}
  virtual void setData() {}
  virtual void loadData() {}
  virtual void changeFilter() {}
  virtual void loadFrame(const std::string& /*kind*/) {}
  virtual void DeleteFrame() {}
  // The frame taken into an order, written into it; the number of the
  // frame the page holds.
  virtual void saveData(orv::order::Order_Header& /*order*/) {}
  virtual std::string frameNumber() const { return {}; }

  ShapeOrderHost* oOrderDlg = nullptr;
  long nBGCol = 0;
  ui::VQ_Controlbar* oControl = nullptr;
  // The shape page's shape identifier.
  std::string cShapeId;
  // The drill-hole page's hole lists: {right, left}.
  platform::Value aDrillhole =
      platform::Value::newArray({platform::Value::newArray(), platform::Value::newArray()});
};

// Makes the page of a kind ("FORM", "DRILL" or "FRAME"; null for another); tests install
// their own.
using PageMaker =
    std::function<PageOperations*(const std::string& kind, QWidget* parent, ui::Pos pos, ui::Size size)>;
PageMaker& pageMaker();

}  // namespace orv::windows::shape

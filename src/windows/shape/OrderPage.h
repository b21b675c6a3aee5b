#pragma once
// A page of the order window beside the lens page: the shape page "FORM",
// the drill-hole page "DRILL" and the frame catalogue page "FRAME". The order
// window makes each through pageMaker() and reaches it only through the
// operations below and the fields it reads by name (the shape page's oPDR,
// oPDL, oHeightR, oHeightL, oDBL, oMinThk, cOrder and oEFTyp, the drill-hole
// page's oMinThk, the frame page's lReplace). OrderPage stands in for a
// kind without a class of its own: it builds its button bar and those
// fields, and its operations say once in the log that they are not built.
// The pages' own classes implement the same operations.
#include <QWidget>
#include <functional>
#include <set>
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

// The page of a kind whose class is not built: it notes each operation once.
class OrderPage : public QWidget, public PageOperations {
  Q_OBJECT
 public:
  // kind: "FORM", "DRILL" or "FRAME"; also the window name of its bar.
  OrderPage(std::string kind, QWidget* parent, ui::Pos pos, ui::Size size, bool visible = false);

  QWidget* widget() override { return this; }
  void createPage() override { create(); }
  // Makes the button bar (section kind + "BUTTON" of "SHELL.INI") and the
  // fields the window reads.
  virtual OrderPage& create();

  void DeleteShape(const std::string& mode = "") override;
  void LoadData(const platform::Value& order = {}, bool load = false) override;
  void clear(bool disableButtons = true) override;
  void setFields() override;
  void HandleProduct() override;
  void FillObjects() override;
  void ShowShape(const std::string& mode = "") override;
  void HandleFocus(int error, const std::string& side) override;
  bool checkEntryData() override;
  void LoadOrder() override;
  void getFrameData() override;
  void changeFilter() override;

  std::string cKind;
  // Answer of the stand-in checks.
  bool lCheckAnswer = true;

 protected:
  // One log line per operation and page.
  void standIn(std::string_view operation);

 private:
  std::set<std::string, std::less<>> standInsSaid_;
};

// Makes the page of a kind; the pages' own areas install their classes.
using PageMaker =
    std::function<PageOperations*(const std::string& kind, QWidget* parent, ui::Pos pos, ui::Size size)>;
PageMaker& pageMaker();

}  // namespace orv::windows::shape

#pragma once
// The lens page, its order window and the order window's other pages as the
// tests see them: what the page asks of its order window (the seam
// LensOrderHost) and what the window asks of its other pages is recorded, in
// one list and in order, then the real operation runs. The page's own
// operations are not recorded: tests check what they leave on the page.
#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/order/Order.h"
#include "windows/order/lens/Lens.h"
#include "windows/shape/OrderPage.h"

namespace orv::windows::order::test {

using CallLog = std::vector<std::string>;

class RecordingLens : public Lens {
 public:
  RecordingLens(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = kDefaultPos,
                ui::Size size = kDefaultSize, bool visible = false)
      : Lens(parent, owner, pos, size, visible) {}

  // The page's calls of its order window, in order.
  CallLog aCalls;
  using Lens::callInterface;
  using Lens::fillDiameter;
  using Lens::setCentering;
  using Lens::setFictivColor;
};

// The order window with the calls the lens page makes of it recorded in the
// page's list (log); without a list they go to its own.
class RecordingOrder : public Order {
 public:
  RecordingOrder(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size, bool visible = false)
      : Order(parent, owner, pos, size, visible) {}

  CallLog own;
  CallLog* log = &own;

  void callPage(Page page, PageOperation operation) override {
    log->emplace_back(pageOperationName(operation));
    Order::callPage(page, operation);
  }
  void setOptimized(bool set = true) override {
    log->emplace_back("setOptimized");
    Order::setOptimized(set);
  }
  void setIndividualDialog() override { log->emplace_back("SETINDDLG"); }
  void shapeTakesProducts() override { log->emplace_back("setProduct"); }
  void deleteFrame() override {
    log->emplace_back("deleteFrame");
    Order::deleteFrame();
  }
  void showListWait(bool on) override {
    log->emplace_back(on ? "showWait true" : "showWait false");
    Order::showListWait(on);
  }
};

// A page of the order window beside the lens page that records what the
// window asks of it.
// A page of the order window beside the lens page that records the calls it
// gets; it makes the button bar and the fields the window reads by name.
class RecordingPage : public QWidget, public shape::PageOperations {
 public:
  // kind: "FORM", "DRILL" or "FRAME"; also the window name of its bar.
  RecordingPage(std::string kind, QWidget* parent, ui::Pos pos, ui::Size size, bool visible = false)
      : QWidget(parent), cKind(std::move(kind)) {
    setObjectName(QString::fromStdString("o" + cKind + "Page"));
    ui::place(this, pos, size);
    setVisible(visible);
  }
  QWidget* widget() override { return this; }
  void createPage() override { create(); }
  RecordingPage& create() {
    const ui::Size area = ui::currentSize(this);
    oControl = new ui::VQ_Controlbar(this, {area.w - 100 + 1, -1}, {100, area.h + 2}, cKind);
    oControl->setObjectName("oControl");
    if (cKind == "FORM") {
      int y = area.h - 40;
      for (const char* name : {"oPDR", "oPDL", "oHeightR", "oHeightL", "oDBL", "oMinThk"}) {
        field<ui::XG_DesignSLE>(name, {20, y}, {60, 22});
        y -= 28;
      }
      ui::make<QLabel>(this, "cOrder", {20, y}, {300, 22});
      field<ui::XG_DesignComboBox>("oEFTyp", {20, y - 150}, {160, 120});
    } else if (cKind == "DRILL") {
      field<ui::XG_DesignSLE>("oMinThk", {20, area.h - 40}, {60, 22});
    } else if (cKind == "FRAME") {
      field<ui::XG_DesignRadioBox>("lReplace", {20, area.h - 40}, {80, 20});
    }
    return *this;
  }

  std::string cKind;
  // What checkEntryData answers.
  bool lCheckAnswer = true;

  CallLog aCalls;

 private:
  template <class T>
  T* field(const char* name, ui::Pos pos, ui::Size size) {
    auto* control = new T(this, pos, size);
    control->setObjectName(name);
    return control;
  }

 public:
  void DeleteShape(const std::string& mode = "") override {
    aCalls.push_back(mode.empty() ? "DeleteShape" : "DeleteShape " + mode);
  }
  void LoadData(const platform::Value& = {}, bool load = false) override {
    aCalls.emplace_back(load ? "LoadData load" : "LoadData");
  }
  void clear(bool disableButtons = true) override {
    aCalls.emplace_back(disableButtons ? "clear" : "clear keep buttons");
  }
  void setFields() override { aCalls.emplace_back("setFields"); }
  void HandleProduct() override { aCalls.emplace_back("HandleProduct"); }
  void FillObjects() override { aCalls.emplace_back("FillObjects"); }
  void ShowShape(const std::string& mode = "") override {
    aCalls.push_back(mode.empty() ? "ShowShape" : "ShowShape " + mode);
  }
  void HandleFocus(int error, const std::string& side) override {
    aCalls.push_back("HandleFocus " + std::to_string(error) + side);
  }
  bool checkEntryData() override {
    aCalls.emplace_back("checkEntryData");
    return lCheckAnswer;
  }
  void LoadOrder() override { aCalls.emplace_back("LoadOrder"); }
  // As the page: the catalogue counts as read once its list is in.
  void getFrameData() override {
    aCalls.emplace_back("getFrameData");
    if (oOrderDlg) oOrderDlg->setFrameDataRead(true);
  }
  void setData() override { aCalls.emplace_back("setData"); }
  void loadData() override { aCalls.emplace_back("loadData"); }
  void changeFilter() override { aCalls.emplace_back("changeFilter"); }
  void loadFrame(const std::string& kind) override { aCalls.push_back("loadFrame " + kind); }
  void DeleteFrame() override { aCalls.emplace_back("DeleteFrame"); }
  void saveData(orv::order::Order_Header&) override { aCalls.emplace_back("saveData"); }
};

// While alive, the order windows made make recording lens pages and
// recording neighbour pages, and each window's calls go to its page's list.
struct RecordingPages {
  RecordingPages() : savedLens(Lens::maker()), savedPage(shape::pageMaker()) {
    Lens::maker() = [](QWidget* parent, ui::Pos pos, ui::Size size) -> Lens* {
      return new RecordingLens(parent, nullptr, pos, size, false);
    };
    shape::pageMaker() = [](const std::string& kind, QWidget* parent, ui::Pos pos,
                            ui::Size size) -> shape::PageOperations* {
      return new RecordingPage(kind, parent, pos, size, false);
    };
  }
  ~RecordingPages() {
    Lens::maker() = savedLens;
    shape::pageMaker() = savedPage;
  }
  Lens::Maker savedLens;
  shape::PageMaker savedPage;
};

}  // namespace orv::windows::order::test

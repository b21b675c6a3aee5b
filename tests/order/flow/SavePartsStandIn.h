#pragma once
// The order window as the save road sees it: its pages hold one order (the
// lens page's values, and what entering adds), its checks answer as set,
// and each part the road asks for is noted.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/flow/SaveRoad.h"
#include "platform/Text.h"

namespace orv::order::flow::test {

class PartsStandIn final : public SaveWindowParts {
 public:
  explicit PartsStandIn(std::shared_ptr<orv::order::Order_Header> page = nullptr) : page_(std::move(page)) {}

  SaveWindow state() const override { return window; }
  bool pagesValid(bool) override { return note("pages", pagesPass); }
  std::pair<catalogue::LensProduct*, catalogue::LensProduct*> products() const override { return lenses; }
  bool selectionTypeS() const override { return false; }
  void lensInto(orv::order::Order_Header& o) override {
    note("lens");
    if (page_) {
      o.cReference = page_->cReference;
      o.oSideR->setVar(*page_->oSideR);
      o.oSideL->setVar(*page_->oSideL);
    }
    if (entering) entering(o);
  }
  SaveShape shape() const override { return shapeGiven; }
  void framesInto(orv::order::Order_Header&) override { note("frames"); }
  bool orderValid(bool) override { return note("check", orderPasses); }
  void focusNumber() override { note("focus"); }
  void stored(orv::order::Order_Header& o, const std::string& text) override {
    note("stored " + platform::allTrim(o.cOrdNumb));
    message = text;
  }

  SaveWindow window;
  bool pagesPass = true, orderPasses = true;
  // The lens page's entries into the collected order, after the page's.
  std::function<void(orv::order::Order_Header&)> entering;
  SaveShape shapeGiven;
  std::pair<catalogue::LensProduct*, catalogue::LensProduct*> lenses{nullptr, nullptr};
  std::vector<std::string> asked;
  std::string message;

 private:
  bool note(const std::string& part, bool answer = true) {
    asked.push_back(part);
    return answer;
  }
  std::shared_ptr<orv::order::Order_Header> page_;
};

}  // namespace orv::order::flow::test

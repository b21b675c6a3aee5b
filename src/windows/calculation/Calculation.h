#pragma once
// The thickness calculation window of one order: a tab window with the
// comparison, shape, inspection and product pages. So far it holds what the
// calculation entry drives: its mode, the order it shows, show and destroy.
#include <functional>
#include <string>

#include "platform/runtime/Value.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignTabGroup.h"

namespace orv::windows::calculation {

class Calculation : public ui::XG_DesignTabGroup {
 public:
  Calculation(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size, bool visible = false);

  // One letter, set before create; "C" is the standard calculation.
  std::string cMode = "C";
  Calculation& create();
  // Builds the window's pages with their button bars; create runs it. The
  // pages' own areas install it (null: a window without pages).
  static void setPageBuilder(std::function<void(Calculation&)> builder);

  // With a number the order is read from the order tables; with an empty
  // number the given order object is taken.
  bool LoadOrder(const std::string& number, const platform::Value& order = {});
  // Hidden at once, deleted when control returns to the event loop (a close
  // action of one of its own buttons may run this).
  void destroy();

  // What was loaded last.
  std::string cNumber;
  platform::Value oOrder;

 private:
  bool visible_;
};

}  // namespace orv::windows::calculation

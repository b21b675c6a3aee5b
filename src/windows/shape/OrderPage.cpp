/*
 * Turns a page kind into a new page through one function object that lives as long as the program;
 * since pageMaker() returns it by reference, assigning to the result replaces it for later
 * callers.
 */
#include "windows/shape/OrderPage.h"

#include "windows/shape/Drill.h"
#include "windows/shape/Form.h"
#include "windows/shape/Frame.h"

namespace orv::windows::shape {

PageMaker& pageMaker() {
  static PageMaker maker = [](const std::string& kind, QWidget* parent, ui::Pos pos,
                              ui::Size size) -> PageOperations* {
    if (kind == "FORM") return new Form(parent, nullptr, pos, size, false);
    if (kind == "DRILL") return makeDrillPage(parent, pos, size);
    if (kind == "FRAME") return makeFramePage(parent, pos, size);
    return nullptr;
  };
  return maker;
}

}  // namespace orv::windows::shape

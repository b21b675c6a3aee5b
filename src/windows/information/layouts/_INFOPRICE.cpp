// The price page of the order information view: twelve rows of a product
// text and two price levels per lens, the level captions, the frame and
// total rows and the price switch.
#include "windows/information/layouts/_INFOPRICE.h"

#include "windows/information/layouts/InfoRows.h"

namespace orv::windows::information {
namespace {

using namespace rows;

// clang-format off
constexpr ControlRow kRows[] = {
    value("PROD1R", 12, 300, 256, 20),
    value("PROD2R", 12, 280, 256, 20),
    value("PROD3R", 12, 260, 256, 20),
    value("PROD4R", 12, 240, 256, 20),
    value("PROD5R", 12, 220, 256, 20),
    value("PRICE1R1", 272, 300, 48, 20).right(),
    value("PRICE2R1", 272, 280, 48, 20).right(),
    value("PRICE3R1", 272, 260, 48, 20).right(),
    value("PRICE4R1", 272, 240, 48, 20).right(),
    value("PRICE5R1", 272, 220, 48, 20).right(),
    value("PRICE1R2", 324, 300, 48, 20).right(),
    value("PRICE2R2", 324, 280, 48, 20).right(),
    value("PRICE3R2", 324, 260, 48, 20).right(),
    value("PRICE4R2", 324, 240, 48, 20).right(),
    value("PRICE5R2", 324, 220, 48, 20).right(),
    value("PROD1L", 388, 300, 252, 20),
    value("PROD2L", 388, 280, 252, 20),
    value("PROD3L", 388, 260, 252, 20),
    value("PROD4L", 388, 240, 252, 20),
    value("PROD5L", 388, 220, 252, 20),
    value("PRICE1L1", 644, 300, 48, 20).right(),
    value("PRICE2L1", 644, 280, 48, 20).right(),
    value("PRICE3L1", 644, 260, 48, 20).right(),
    value("PRICE4L1", 644, 240, 48, 20).right(),
    value("PRICE5L1", 644, 220, 48, 20).right(),
    value("PRICE1L2", 696, 300, 48, 20).right(),
    value("PRICE2L2", 696, 280, 48, 20).right(),
    value("PRICE3L2", 696, 260, 48, 20).right(),
    value("PRICE4L2", 696, 240, 48, 20).right(),
    value("PRICE5L2", 696, 220, 48, 20).right(),
    label("PRODUKTRECHTS", 12, 328, 224, 20, T(10032)),
    label("LEVEL11", 240, 328, 80, 20, L("Level 1")).right(),
    label("LEVEL21", 324, 328, 48, 20, L("Level 2")).right(),
    label("PRODUKTLINKS", 388, 328, 220, 20, T(10033)),
    label("LEVEL12", 612, 328, 80, 20, L("Level 1")).right(),
    label("LEVEL22", 696, 328, 48, 20, L("Level 2")).right(),
    value("PROD6R", 12, 200, 256, 20),
    value("PRICE6R1", 272, 200, 48, 20).right(),
    value("PRICE6R2", 324, 200, 48, 20).right(),
    value("PROD6L", 388, 200, 252, 20),
    value("PRICE6L1", 644, 200, 48, 20).right(),
    value("PRICE6L2", 696, 200, 48, 20).right(),
    value("PROD7R", 12, 180, 256, 20),
    value("PROD8R", 12, 160, 256, 20),
    value("PROD9R", 12, 140, 256, 20),
    value("PROD10R", 12, 120, 256, 20),
    value("PROD11R", 12, 100, 256, 20),
    value("PRICE7R1", 272, 180, 48, 20).right(),
    value("PRICE8R1", 272, 160, 48, 20).right(),
    value("PRICE9R1", 272, 140, 48, 20).right(),
    value("PRICE10R1", 272, 120, 48, 20).right(),
    value("PRICE11R1", 272, 100, 48, 20).right(),
    value("PRICE7R2", 324, 180, 48, 20).right(),
    value("PRICE8R2", 324, 160, 48, 20).right(),
    value("PRICE9R2", 324, 140, 48, 20).right(),
    value("PRICE10R2", 324, 120, 48, 20).right(),
    value("PRICE11R2", 324, 100, 48, 20).right(),
    value("PROD7L", 388, 180, 252, 20),
    value("PROD8L", 388, 160, 252, 20),
    value("PROD9L", 388, 140, 252, 20),
    value("PROD10L", 388, 120, 252, 20),
    value("PROD11L", 388, 100, 252, 20),
    value("PRICE7L1", 644, 180, 48, 20).right(),
    value("PRICE8L1", 644, 160, 48, 20).right(),
    value("PRICE9L1", 644, 140, 48, 20).right(),
    value("PRICE10L1", 644, 120, 48, 20).right(),
    value("PRICE11L1", 644, 100, 48, 20).right(),
    value("PRICE7L2", 696, 180, 48, 20).right(),
    value("PRICE8L2", 696, 160, 48, 20).right(),
    value("PRICE9L2", 696, 140, 48, 20).right(),
    value("PRICE10L2", 696, 120, 48, 20).right(),
    value("PRICE11L2", 696, 100, 48, 20).right(),
    value("PROD12R", 12, 80, 256, 20),
    value("PRICE12R1", 272, 80, 48, 20).right(),
    value("PRICE12R2", 324, 80, 48, 20).right(),
    value("PROD12L", 388, 80, 252, 20),
    value("PRICE12L1", 644, 80, 48, 20).right(),
    value("PRICE12L2", 696, 80, 48, 20).right(),
    label("SUMME", 12, 44, 256, 20, T(10031)),
    value("SUM2", 324, 44, 48, 20).right(),
    value("SUM1", 272, 44, 48, 20).right(),
    ControlRow("CBPRICESWITCH", Family::ComboBox).at(556, -8).size(140, 80),
    label("CPREIS", 12, 360, 112, 20, T(6010)),
    value("PRICEFRAME", 324, 60, 48, 20).right(),
    value("PRODFRAME", 12, 60, 256, 20),
};
// clang-format on

}  // namespace

_INFOPRICE::_INFOPRICE(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : InformationPage("_INFOPRICE", controlTable(), parent, pos, size,
                      visible){ORV_INFOPRICE_CONTROLS(ORV_LAYOUT_BIND)}

      ui::LayoutTable _INFOPRICE::controlTable() {
  return kRows;
}

}  // namespace orv::windows::information

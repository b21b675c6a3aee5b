#pragma once
// The pages the program puts on the calculation window's tabs, and what
// the pages that show an order's lenses share.
#include <string>

namespace orv::ui {
class XG_DesignRadioBox;
}

namespace orv::windows::calculation {

class Calculation;

// Builds the pages of one window (run by Calculation::create).
void buildCalculationPages(Calculation& window);
// Makes buildCalculationPages the window's page builder; run at start.
void installCalculationPages();

// The two boxes (original and comparison lens) of one lens group.
struct BoxPair {
  ui::XG_DesignRadioBox* first;
  ui::XG_DesignRadioBox* second;
};
// Ticks the pair of the product's lens group: "0" single vision, a group
// holding 1 or 2 multifocal, "3" progressive, "4" office; an empty group
// (no product) ticks none.
void tickLensGroup(const std::string& group, BoxPair single, BoxPair multi, BoxPair progressive,
                   BoxPair office);

}  // namespace orv::windows::calculation

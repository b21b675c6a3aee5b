#pragma once
// The pages the program puts on the calculation window's tabs.
namespace orv::windows::calculation {

class Calculation;

// Builds the pages of one window (run by Calculation::create).
void buildCalculationPages(Calculation& window);
// Makes buildCalculationPages the window's page builder; run at start.
void installCalculationPages();

}  // namespace orv::windows::calculation

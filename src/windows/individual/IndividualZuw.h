#pragma once
// The configurable ZUW page: its value lists, and the load and save steps.
#include <string>
#include <string_view>
#include <vector>

#include "windows/individual/Individual.h"

namespace orv::windows::individual {

// Fills the page's lists from the type's section and swaps the entry
// fields a list replaces for the list.
void setUpZuwLists(Individual& w);

// Hides or shows a control with its entry field's rim.
void setShown(QWidget* control, bool shown);

// The parameter list of a ZUW type's page as text and as its non-empty
// pieces: [type] PARAMETER, the ten usual parameters without the key, none
// under the colour scheme that switches the configured page off.
struct ZuwParameters {
  std::string text;
  std::vector<std::string> list;
};
ZuwParameters zuwParameters(std::string_view type, bool colourScheme);
void loadZUW(Individual& w, const Individual::Frame& f);
void saveZUW(Individual& w, const Individual::Frame& f);

}  // namespace orv::windows::individual

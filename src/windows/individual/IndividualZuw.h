#pragma once
// The configurable ZUW page: its value lists, and the load and save steps.
#include "windows/individual/Individual.h"

namespace orv::windows::individual {

// Fills the page's lists from the type's section and swaps the entry
// fields a list replaces for the list.
void setUpZuwLists(Individual& w);
void loadZUW(Individual& w, const Individual::Frame& f);
void saveZUW(Individual& w, const Individual::Frame& f);

}  // namespace orv::windows::individual

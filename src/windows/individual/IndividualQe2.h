#pragma once
// The QE2 group page (QE2, QE3, QE4): estimate captions, and the load and
// save of its measured values, estimate boxes and handedness.
#include "windows/individual/Individual.h"

namespace orv::windows::individual {

// The labels' fonts by layout; under KWE the estimate captions come from
// the language table in lower case.
void setUpQe2Labels(Individual& w);
void loadQE2(Individual& w, const Individual::Frame& f);
void saveQE2(Individual& w, const Individual::Frame& f);
void loadQE4(Individual& w, const Individual::Frame& f);
void saveQE4(Individual& w, const Individual::Frame& f);

}  // namespace orv::windows::individual

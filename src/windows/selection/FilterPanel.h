#pragma once
// What the configurable selection panel answers the lens page: the filter
// of the chosen main group item and of the additional item (six elements
// each), its range box and its supplier. A panel that is not configurable
// does not offer it.
#include <string>

#include "catalogue/selection/LensPageView.h"

namespace orv::windows::selection {

using catalogue::selection::PanelFilter;

class FilterPanel {
 public:
  virtual ~FilterPanel() = default;
  virtual PanelFilter getFilter() const = 0;
  virtual PanelFilter getSecondFilter() const = 0;
  virtual bool rangeFilter() const { return false; }
  virtual std::string supplier() const { return {}; }
};

// A new panel's filters: main group "0", no additional group.
inline PanelFilter newPanelFilter() { return {"0", "", "", "", "", ""}; }

}  // namespace orv::windows::selection

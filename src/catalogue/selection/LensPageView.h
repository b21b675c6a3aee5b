#pragma once
// What the lens selection filter reads of the lens page and its selection
// panel. The lens page implements it; a box, combo box or entry field the
// page or its panel lacks reads as not ticked or empty, so every rule that
// names it simply does not apply.
#include <array>
#include <string>
#include <string_view>

namespace orv::catalogue::selection {

// The configurable panel's answer for one group choice: group codes, design
// type letters, material key, photochromic key, progression-length key and
// type key, in this order.
using PanelFilter = std::array<std::string, 6>;

class LensPageView {
 public:
  virtual ~LensPageView() = default;

  // Check boxes of the lens page itself (lRight, lAchtel, lStockR ...).
  virtual bool pageBox(std::string_view name) const = 0;
  // Entered text of an entry field of the lens page (SphereR ...).
  virtual std::string entry(std::string_view name) const = 0;
  // Boxes and combo keys of the selection panel in use.
  virtual bool panelBox(std::string_view name) const = 0;
  virtual std::string comboKey(std::string_view name) const = 0;
  // The panel box the user marked as the one additional group choice, by
  // name; empty when there is none.
  virtual std::string secondChoice() const = 0;
  // The code of the panel in use ("VAR" for the configurable one).
  virtual std::string selectionCode() const = 0;
  // The customer's price-list key.
  virtual std::string custList() const = 0;

  // The configurable panel's queries; other panels answer empty values.
  virtual PanelFilter filter() const = 0;
  virtual PanelFilter secondFilter() const = 0;
  virtual bool rangeFilter() const = 0;
  virtual std::string supplier() const = 0;
};

}  // namespace orv::catalogue::selection

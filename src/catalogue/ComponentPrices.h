#pragma once
// The prices the lens page shows beside what is entered, part by part, from
// the ZU6 catalogue in the DBF tables: the lenses, their options, the frame.
// A lookup that another program's index rebuild cut short leaves no part
// whole; the answer says so in the table's words.
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::catalogue {

struct ComponentSide {
  bool lensChosen = false;  // a lens type is picked; else only its options count
  std::string lensType, diameter, tint, coat;
  double sphere = 0, cylinder = 0;
  std::optional<double> prism;  // the side's prism, two of them combined; none entered: none
  bool cto = false;
};

struct ComponentPriceQuery {
  std::string supplier;
  int level = 1;  // the price column, 1 to 6; one outside counts as the nearest
  double addition = 0;
  platform::Value cylinderGroups, prismGroups;  // the edition's group bounds
  std::vector<ComponentSide> sides;             // the ordered sides
  bool lenses = false, options = false;         // the parts asked for
  struct Frame {
    std::string code;
    bool replacement = false;
  };
  std::optional<Frame> frame;  // a catalogue frame to price
};

struct ComponentPart {
  double sum = 0;
  std::vector<std::string> unpriced;  // codes whose row gives no price
};

struct ComponentPrices {
  ComponentPart lenses, options;
  double frame = 0;
  std::string cutShort;  // the cut lookup's words; empty when every one finished
};

ComponentPrices componentPrices(const ComponentPriceQuery& query);

}  // namespace orv::catalogue

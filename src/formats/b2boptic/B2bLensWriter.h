#pragma once
// The state of writing one lens element: the call, the settings read for
// it, the product read for it and the lines so far. Shared by the head,
// refraction and coating steps (B2bLensElement.cpp) and the sections after
// the coatings (B2bLensSections.cpp).
#include <memory>
#include <string>
#include <string_view>

#include "config/Edition.h"
#include "formats/b2boptic/B2bLensElement.h"
#include "util/XmlLines.h"

namespace orv::catalogue {
class LensProduct;
}
namespace orv::individual {
class Individual_Side;
}
namespace orv::order {
class Order_Header;
}
namespace orv::shape::records {
class Form_Side;
}

namespace orv::formats::b2boptic {

struct LensWriter {
  LensWriter(order::Order_Side& s, const LensElementCall& c, const LensElementSettings& set);

  order::Order_Side& side;
  const LensElementCall& call;
  LensElementSettings settings;
  std::shared_ptr<order::Order_Header> order;
  std::shared_ptr<catalogue::LensProduct> product;
  config::Edition edition;  // its decisions in B2bEditionRules.h
  util::XmlLines lines;

  bool format(std::string_view word) const;
  bool version(std::string_view v) const;
  // The format or version occurs in a "#" list (an empty one in none).
  bool formatIn(std::string_view list) const;
  bool versionIn(std::string_view list) const;
  // Flag n (from 1) of the side's cControl is "1".
  bool flag(std::size_t n) const;
  // The order's individual type ("" without one).
  std::string individualType() const;
  const individual::Individual_Side* individual() const;
  const shape::records::Form_Side* formSide() const;

  // Number text (w, d), blanks around it removed. A value too wide for w is
  // written at the width it needs (and logged), never as asterisks; one no
  // file may hold is refused, by the element when it is named.
  static std::string number(double value, int width, int decimals, std::string_view element = {});
  // Whether an element written only for a positive value goes out: also for
  // a value that is no number, so that it is refused rather than left out.
  static bool given(double value);
  // The larger of two measures, the one that is no number when there is one.
  static double larger(double a, double b);
  // The same with the leading blanks kept.
  static std::string numberPadded(double value, int width, int decimals);

  void head();
  void refraction();
  void coatings();
  void serviceCoatings();
  // Centration to experimental data.
  void sections();
};

}  // namespace orv::formats::b2boptic

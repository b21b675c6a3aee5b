#pragma once
// The prism values a b2bOptic receiver gets: two prisms combined into one
// (receivers that take a single prism), or one prism split into a horizontal
// and a vertical part (receivers that take only the four main bases).
#include <string>

namespace orv::formats::b2boptic {

struct PrismPair {
  double nPrism1 = 0;
  std::string cBase1;  // degrees as stored, three digits
  double nPrism2 = 0;
  std::string cBase2;
};

// Both powers above 0: the vector sum in prism 1 with its base as three
// digits, prism 2 then 0 with an empty base. Otherwise unchanged.
PrismPair combinedPrism(PrismPair p);

// The prism (both combined when both powers are above 0, else prism 1) as a
// part on base 000/180 and a part on base 090/270, each rounded to two
// decimals; a part that rounds to 0 is left out. Unchanged when both do.
PrismPair splitPrism(PrismPair p);

}  // namespace orv::formats::b2boptic

#pragma once
// The rules by which the selection panel's boxes become filter values, kept
// as tables: the material rules by product-check code, the general group
// rules and the group and type rules of each edition. Used by
// Order_Info::getTypeGroupMat, which runs them in its order.
#include <string_view>

namespace orv::config {
class TIniFile;
}

namespace orv::catalogue::selection {

class LensPageView;
class Order_Info;

namespace rules {

// "is": the code equals the text; "occurs in": the code is part of the text
// (an empty code is part of none, so an installation without a code takes
// no edition's rules).
enum class CodeTest { Always, Is, OccursIn };
struct When {
  CodeTest test = CodeTest::Always;
  std::string_view codes;
  bool matches(std::string_view code) const;
};

// Material, index, colour and photochromic rules by product-check code.
void applyMaterialRules(Order_Info& f, const LensPageView& page);
// The group rules of the fixed panels that every edition shares.
void applyGeneralGroupRules(Order_Info& f, const LensPageView& page);
// The group and type rules of the installation's edition (the first block
// whose code matches), ending with the default block.
void applyEditionRules(Order_Info& f, const LensPageView& page, const config::TIniFile& ini);
// Brand boxes of the panels that have them.
void applyBrandGroups(Order_Info& f, const LensPageView& page, const config::TIniFile& ini);

}  // namespace rules
}  // namespace orv::catalogue::selection

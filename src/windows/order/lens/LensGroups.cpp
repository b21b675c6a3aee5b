/*
 * Keeps the page's control groups as constant tables, so that a layout or a field state is changed
 * by editing rows and not code. One lookup returns the rows of a named layout branch, the other
 * the complete list of panel groups with their conditions. Both hand out references to tables
 * built on the first call and kept until the program ends; callers read them and can't change
 * them.
 */
#include "windows/order/lens/LensGroups.h"

#include <map>
#include <string>

namespace orv::windows::order::lens {

using enum GroupAction;

// Rows are meant to be applied from first to last: "ZEQ", for example, disables its eight controls
// in one row and hides the same eight in the next.
const std::vector<GroupRow>& layoutGroups(std::string_view branch) {
  // std::less<> lets find() take the string_view as it is, without building a std::string for each
  // lookup.
  static const std::map<std::string, std::vector<GroupRow>, std::less<>> kGroups = {
      {"CLEANHARD",
       {{{"lCleanR", "cClean1", "lCleanL", "cClean2"}, Hide},
        {{"lHardL", "cHart2"}, Shift, {-86, 0}},
        {{"cHart1", "lHardR"}, Shift, {-82, 0}}}},
      {"ZEQ",
       {{{"lCleanR", "cClean1", "lHardR", "cHart1", "lCleanL", "cClean2", "lHardL", "cHart2"}, Disable},
        {{"lCleanR", "cClean1", "lHardR", "cHart1", "lCleanL", "cClean2", "lHardL", "cHart2"}, Hide}}},
      {"KIW",
       {{{"cRanddicke1", "cMittendicke1", "cBasiskurve1", "cRanddicke2"}, Shift, {0, 8}},
        {{"cMittendicke2", "cBasiskurve2"}, Shift, {0, 8}},
        {{"EdgeThR", "MidThR", "CBBaseCurveR", "BaseCurR"}, Shift, {0, 8}},
        {{"EdgeThL", "MidThL", "CBBaseCurveL", "BaseCurL"}, Shift, {0, 8}}}},
      {"XOK",
       {{{"lUVR", "lUVL", "cUV1", "cUV2"}, Hide},
        {{"cClean1", "cClean2", "lCleanR", "lCleanL", "cUVClean"}, Hide},
        {{"cHart1", "cHart2", "lHardR", "lHardL"}, Hide},
        {{"TintPercR", "TintR", "TintFiltR", "TintPercL", "TintL", "TintFiltL", "cFarbe"}, Shift, {0, -48}},
        {{"CoatR", "CoatL", "cEntspiegelung"}, Shift, {0, 24}}}},
      {"JQX",
       {{{"lUVR", "lUVL", "cUV1", "cUV2"}, Hide},
        {{"cClean1", "cClean2", "lCleanR", "lCleanL", "cUVClean"}, Hide},
        {{"cHart1", "cHart2", "lHardR", "lHardL"}, Hide},
        {{"TintR", "TintL", "cFarbe"}, Shift, {0, -24}},
        {{"CoatR", "CoatL", "cEntspiegelung"}, Shift, {0, -24}},
        {{"LensTypeR", "LensTypeL", "cGlastyp"}, Shift, {0, -24}},
        {{"cLager1", "cLager2", "lStockR", "lStockL"}, Shift, {0, -24}},
        {{"cRechts", "cLinks"}, Shift, {0, -24}}}},
      {"SQLCUSTOMER", {{{"CustName", "CustNumbS", "cNummer", "cName", "PBCustList"}, Shift, {0, 16}}}},
  };
  // An unknown branch yields this empty list, so a caller can loop over the result without a test.
  // It is static because the function returns a reference.
  static const std::vector<GroupRow> kNone;
  const auto it = kGroups.find(branch);
  return it == kGroups.end() ? kNone : it->second;
}

const std::vector<FieldStateGroup>& fieldStateGroups() {
  // A row that leaves out the last two values gets the defaults, no product check and no sales
  // type. So lCR39 and lTrivex depend on a check from the list separated by "#", and the last row
  // alone is marked as sales type.
  static const std::vector<FieldStateGroup> kGroups = {
      {{"lMarke", "lNetto"}, {"VAR", "VQI SQL", "UWA"}},
      {{"lStandard", "lRemEdge"}, {"VAR", "VQI SQL", "UWA"}},
      {{"lGlass", "lPlastic", "lPolyCarb"}, {"VAR", "UWA"}},
      {{"lCR39", "lTrivex"}, {"VAR", "UWA"}, "ZEQ#VQI#WOX"},
      {{"lSingle", "lMulti", "lProgressiv", "lOther", "lDegressiv", "lIndividual"}, {"VAR"}},
      {{"lRegular", "lComplaint", "lSpecial"}, {"VAR", "VQI SQL", "UWA"}, "", true},
  };
  return kGroups;
}

}  // namespace orv::windows::order::lens

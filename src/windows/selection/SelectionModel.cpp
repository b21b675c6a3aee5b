/*
 * Reads numbered settings into lists of split entries and keeps the group chosen from them as a
 * first and a second filter. read() fills the lists and switches, the two setters store a choice,
 * and the two getters join that choice with the keys the lists currently show. A first choice
 * discards the second, so the setters have to be called in that order.
 */
#include "windows/selection/SelectionModel.h"

#include <cstdio>

#include "config/LanguageText.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::windows::selection {
namespace {

std::string twoDigits(int n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", n);
  return digits;
}

SelectionEntry entry(const std::string& text, size_t fields) {
  return config::SPLITTEXT(text, ";", true, fields);
}

}  // namespace

std::vector<std::string> SelectionModel::numbered(const config::TIniFile& ini, const std::string& section,
                                                  const std::string& prefix) {
  std::vector<std::string> out;
  int n = 1;
  while (n <= 4 && ini.GetString(section, prefix + twoDigits(n)).empty()) ++n;
  for (; n <= 99; ++n) {
    std::string value = ini.GetString(section, prefix + twoDigits(n));
    // The first empty value after the start ends the list: with 01, 02 and 04 set, only 01 and 02
    // are returned.
    if (value.empty()) break;
    out.push_back(std::move(value));
  }
  return out;
}

// For the entry "3;;Plain;7012" with caption field 2 and number field 3 the result is text 7012;
// with "0" or blanks as the number it is "Plain". Both indexes are checked against the entry's
// size, so a short entry gives an empty caption.
std::string SelectionModel::caption(const SelectionEntry& e, size_t captionField, size_t numberField) {
  const std::string number = numberField < e.size() ? platform::allTrim(e[numberField]) : std::string();
  const double n = number.empty() ? 0 : platform::leadingNumber(number);
  if (n > 0) return config::text(static_cast<long>(n));
  return captionField < e.size() ? platform::allTrim(e[captionField]) : std::string();
}

bool SelectionModel::setFilter(std::string group, std::string type3, int main) {
  cGroup = std::move(group);
  cType3 = std::move(type3);
  nMain = main;
  cSecondGroup.clear();
  cSecondType3.clear();
  nSecondMain = 0;
  return true;
}

bool SelectionModel::setSecondFilter(std::string group, std::string type3, int main) {
  cSecondGroup = std::move(group);
  cSecondType3 = std::move(type3);
  nSecondMain = main;
  return true;
}

catalogue::selection::PanelFilter SelectionModel::getFilter(const ListKeys& k) const {
  // The test for above 0 matters because both numbers start at 0 and would otherwise match with
  // nothing chosen. With nMainProgLen 2, a group of main group 2 passes the length on and one of
  // main group 1 leaves it empty. read() does not set nMainProgLen.
  const bool progLen = nMainProgLen > 0 && nMain == nMainProgLen;
  return {cGroup, cType3, k.material, k.photo, progLen ? k.progLen : std::string(), k.type};
}

catalogue::selection::PanelFilter SelectionModel::getSecondFilter(const ListKeys& k) const {
  const bool progLen = nMainProgLen > 0 && nSecondMain == nMainProgLen;
  return {cSecondGroup, cSecondType3, k.material, k.photo, progLen ? k.progLen : std::string(), k.type};
}

SelectionModel SelectionModel::read(const config::TIniFile* shellIni, const config::TIniFile* lensIni) {
  SelectionModel m;
  if (lensIni) {
    m.lSecondGroup = lensIni->getLogical("PRODUCT", "SECONDGROUP", false);
    m.lRangeFilter = lensIni->getLogical("PRODUCT", "RANGEFILTER", false);
    m.lSetRange = lensIni->getLogical("PRODUCT", "SETRANGE", false);
    m.lBrand = lensIni->getLogical("PRODUCT", "BRAND", true);
  }
  // The switches are read before this return, so they take effect even without the shell settings.
  if (!shellIni) return m;
  for (const std::string& s : numbered(*shellIni, "SELECTION", "SUPPLIER"))
    m.aSupplier.push_back(entry(s, 3));
  const std::vector<std::string> mains = numbered(*shellIni, "SELECTION", "ITEM");
  for (size_t i = 0; i < mains.size(); ++i) {
    m.aItemRoot.push_back(entry(mains[i], 4));
    // Added for every main group, even one without sub-groups, so that aGroup[i] belongs to
    // aItemRoot[i].
    std::vector<SelectionEntry>& subs = m.aGroup.emplace_back();
    // With ITEM01 as the first main group, i is 0 and its sub-groups are read from ITEM0101,
    // ITEM0102 and so on.
    for (const std::string& s : numbered(*shellIni, "SELECTION", "ITEM" + twoDigits(static_cast<int>(i) + 1)))
      subs.push_back(entry(s, 4));
  }
  return m;
}

}  // namespace orv::windows::selection

#pragma once
// What the configurable selection panel reads of the settings and the
// filter it keeps: main groups, their sub-groups and the suppliers of
// section SELECTION of "SHELL.INI", the switches of section PRODUCT of
// "MEROVANT.INI", and the chosen group. No widget: the panel lays itself out
// from this.
#include <string>
#include <vector>

#include "catalogue/selection/LensPageView.h"

namespace orv::config {
class TIniFile;
}

namespace orv::windows::selection {

// A group entry: group code, type3 code, caption, text number (at least
// these four fields; further ones are kept). A supplier entry: supplier
// code, caption, text number (at least three).
using SelectionEntry = std::vector<std::string>;

struct SelectionModel {
  // Reads the settings (either file may be missing: no entries, the
  // switches' defaults).
  static SelectionModel read(const config::TIniFile* shellIni, const config::TIniFile* lensIni);

  // The texts of numbered keys prefix01, prefix02 ...: the list starts at
  // the first of 01 to 04 that holds a value and ends at the first gap
  // after it (or at 99).
  static std::vector<std::string> numbered(const config::TIniFile& ini, const std::string& section,
                                           const std::string& prefix);
  // What a box of the entry shows: the text of the number in field
  // numberField when it reads as a number above 0, else the caption of
  // captionField without blanks at its ends.
  static std::string caption(const SelectionEntry& entry, size_t captionField, size_t numberField);

  std::vector<SelectionEntry> aItemRoot;            // every main group, in key order
  std::vector<std::vector<SelectionEntry>> aGroup;  // the sub-groups of each main group
  std::vector<SelectionEntry> aSupplier;            // every supplier, in key order
  bool lSecondGroup = false;
  bool lRangeFilter = false;
  bool lSetRange = false;
  bool lBrand = true;

  // The keys the panel's lists show now ("" for a list with no entry
  // chosen).
  struct ListKeys {
    std::string material, photo, progLen, type;
  };
  // The first filter; the second one is emptied.
  bool setFilter(std::string group, std::string type3, int main);
  bool setSecondFilter(std::string group, std::string type3, int main);
  // Group code, type3 codes, material, photo, progression length (only for
  // a group of the main group that shows the length list) and type key.
  catalogue::selection::PanelFilter getFilter(const ListKeys& keys) const;
  catalogue::selection::PanelFilter getSecondFilter(const ListKeys& keys) const;

  // The chosen group: "0" is none.
  std::string cGroup = "0";
  std::string cType3;
  int nMain = 0;
  int nMainProgLen = 0;
  std::string cSecondGroup;
  std::string cSecondType3;
  int nSecondMain = 0;
};

// Only the first five main groups, sub-groups per main group and
// suppliers are laid out.
inline constexpr int kSelectionRows = 5;

}  // namespace orv::windows::selection

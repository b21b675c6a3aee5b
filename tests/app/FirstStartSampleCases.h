#pragma once
// The editions and settings under which the catalogue reader reads the
// sample differently, and the sample's tables with the rows each must get:
// one table for the DBF and the SQL first start.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "catalogue/zu6/Zu6Sample.h"

namespace orv::test {

struct SampleSetting {
  const char* section;
  const char* key;
  const char* value;
};

struct SampleStartCase {
  const char* what;
  std::vector<SampleSetting> settings;
  const char* modelCode = "LF1";  // the frame's, as the layout keeps it
  // A folder name of letters and digits only.
  std::string folderName() const {
    std::string out;
    for (const char* c = what; *c; ++c)
      if (std::isalnum(static_cast<unsigned char>(*c))) out += *c;
    return out;
  }
};

inline const std::vector<SampleStartCase>& sampleStartCases() {
  static const std::vector<SampleStartCase> cases = {
      {"no edition code", {}},
      // The old frame layout of its own.
      {"WUB", {{"CONFIGURATION", "TYPE", "WUB"}}},
      {"WUB in MEROVANT TYPE only", {{"MEROVANT", "TYPE", "WUB"}}},
      // A range value behind each range line; the first file added to.
      {"XUH", {{"CONFIGURATION", "TYPE", "XUH"}}},
      {"JQX", {{"CONFIGURATION", "TYPE", "JQX"}}},
      // The special price list and its price codes.
      {"QOD", {{"CONFIGURATION", "TYPE", "QOD"}}},
      // Product groups and special types by the product check.
      {"check VAR", {{"PRODUCT", "CHECK", "VAR"}}},
      {"check XOK", {{"PRODUCT", "CHECK", "XOK"}}},
      // The new frame layout, its model code as wide as the setting says.
      {"new frame table", {{"PRODUCT", "FRAMETABLE", "NEW"}}},
      {"new frame table, model code 16",
       {{"PRODUCT", "FRAMETABLE", "NEW"}, {"PRODUCT", "FRAME_MODELCODELEN", "16"}}},
      // No number: no model code at all.
      {"new frame table, model code width no number",
       {{"PRODUCT", "FRAMETABLE", "NEW"}, {"PRODUCT", "FRAME_MODELCODELEN", "wide"}},
       ""},
      {"new frame table under WUB", {{"PRODUCT", "FRAMETABLE", "NEW"}, {"CONFIGURATION", "TYPE", "WUB"}}},
      {"frame table new in small letters under WUB",
       {{"PRODUCT", "FRAMETABLE", "new"}, {"CONFIGURATION", "TYPE", "WUB"}}},
  };
  return cases;
}

struct SampleTable {
  const char* alias;     // DBF
  const char* sqlTable;  // empty: the SQL import takes no frames
  const char* file;
};

inline const std::vector<SampleTable>& sampleTables() {
  static const std::vector<SampleTable> tables = {
      {"LENSTYPE", "zu6_lenstype", "LENSTYPE.DAT"},
      {"LENSRANGE", "zu6_lensrange", "LENSRANGE.DAT"},
      {"LENSPRICE", "zu6_lensprice", "LENSPRICE.DAT"},
      {"LENSGEO", "zu6_lensgeo", "LENSGEO.DAT"},
      {"OPTION", "zu6_option", "OPTIONS.DAT"},
      {"COLOR", "zu6_color", "OPTIONSCOLOR.DAT"},
      {"COMBI", "zu6_combination", "COMBINATION.DAT"},
      {"INFO", "zu6_information", "INFORMATION.DAT"},
      {"OPTPRICE", "zu6_optprice", "OPTIONSPRICE.DAT"},
      {"PRODFRAME", "", "FRAME.DAT"},
      {"PACKAGE", "", "PACKAGE.DAT"},
  };
  return tables;
}

// The lines of the sample's file.
inline std::size_t sampleLines(const std::string& file) {
  for (const auto& f : catalogue::zu6::sample::files())
    if (f.name == file) return static_cast<std::size_t>(std::count(f.bytes.begin(), f.bytes.end(), '\n'));
  return 0;
}

}  // namespace orv::test

#pragma once
// The ZU6 catalogue's field dictionary: the record layout of every file of a
// set, the header fields, and the table of data files with the tables and key
// fields they are stored under. Importers and exporters work from these
// structures only, so a layout lives in one place (Zu6Dictionary.cpp).
//
// Two layouts exist. The 6.10 layout appends fields behind five records and
// adds three files; a 6.10 line therefore begins with a whole base line.
// Every structure is built fresh per call: callers may change what they get.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::catalogue {

enum class Zu6Layout { Base, V610 };

// The version text a caller passes when it has none.
inline constexpr std::string_view kZu6DefaultVersion = "6.3";

// Only the exact text "6.10" selects the 6.10 layout ("6.10 " and "6.1" do not).
Zu6Layout zu6LayoutOf(std::string_view version);

struct Zu6Field {
  std::string name;
  char type = 'C';     // 'C' text, 'N' number, 'D' date, 'M' memo
  int width = 0;       // characters; for a memo the width read when no "~" follows
  std::string column;  // store column; empty when the field is not stored by name
  int decimals = -1;   // number fields only
};
using Zu6Fields = std::vector<Zu6Field>;

// Characters of the fixed part of a line: the widths up to the first memo.
std::size_t zu6FixedWidth(const Zu6Fields& fields);

// One known header field: the name blank-filled to 30 characters, the value
// (empty until a HEAD.DAT is read) and the four-character position label.
struct Zu6HeaderEntry {
  std::string name;
  std::string value;
  std::string label;
};
using Zu6Header = std::vector<Zu6HeaderEntry>;

inline constexpr std::size_t kZu6HeaderVersion = 0;       // "version"
inline constexpr std::size_t kZu6HeaderManufacturer = 9;  // "manufacturer-code"

Zu6Header zu6HeaderDictionary();

// The record kinds in the order in which the dictionary hands out their lists.
enum class Zu6Record {
  LensType,
  LensRange,
  LensPrice,
  LensGeo,
  Options,
  Combination,
  OptionsColor,
  OptionsPrice,
  Head,
  Extension,
  ProductGroup,
  Information,
  OrderOptions,
  CodeSubstitution,
  Translation,
  Frame,
  Package,
  BaseCurve,
  OrderOptionsRange,
  OrderOptionsNames,
};
inline constexpr std::size_t kZu6RecordCount = 20;

// The FRAME record has three variants, chosen by settings each time the
// dictionary is built.
enum class Zu6FrameLayout { New, Wub, Other };
struct Zu6FrameSettings {
  Zu6FrameLayout layout = Zu6FrameLayout::Other;
  int modelCodeWidth = 10;  // the new layout only
};

// From the texts of the settings: frameTable "NEW" gives the new layout with
// modelCodeLen's leading number as MODELCODE width (no number: 0); else the
// edition "WUB" its own; else the other layout.
Zu6FrameSettings zu6FrameSettings(std::string_view frameTable, std::string_view modelCodeLen,
                                  std::string_view edition);
// The same from "MEROVANT.INI" (pub().oLensIni): PRODUCT/FRAMETABLE (no
// default), PRODUCT/FRAME_MODELCODELEN (default "10"), CONFIGURATION/TYPE.
Zu6FrameSettings zu6FrameSettingsFromIni();

struct Zu6Dictionary {
  Zu6Header header;
  std::array<Zu6Fields, kZu6RecordCount> lists;  // by Zu6Record; empty when the layout lacks it

  const Zu6Fields& operator[](Zu6Record r) const { return lists[static_cast<std::size_t>(r)]; }
  Zu6Fields& operator[](Zu6Record r) { return lists[static_cast<std::size_t>(r)]; }
};

Zu6Dictionary zu6Dictionary(Zu6Layout layout, const Zu6FrameSettings& frame);

// One data file of a set. Files without a table of their own have no alias,
// SQL table or key positions; key positions are 1-based into the field list.
struct Zu6FileEntry {
  std::string fileName;  // in capitals
  Zu6Record record = Zu6Record::LensType;
  Zu6Fields fields;
  std::string alias;
  std::string sqlTable;
  std::vector<int> keys;
};

// The table of data files: 17 entries in the base layout, 20 in the 6.10
// layout. Callers address entries by position, so the order is fixed.
// When header is given it receives the header dictionary with empty values.
std::vector<Zu6FileEntry> zu6DataFiles(Zu6Layout layout, const Zu6FrameSettings& frame,
                                       Zu6Header* header = nullptr);

// The forms that public functions called by name hand out:
//   field {name, type, width, column, decimals (NIL unless a number)}
//   header entry {name, value, label}
//   file entry {file name, field list, alias, SQL table, key positions}
platform::Value toValue(const Zu6Fields& fields);
platform::Value toValue(const Zu6Header& header);
platform::Value toValue(const std::vector<Zu6FileEntry>& files);

}  // namespace orv::catalogue

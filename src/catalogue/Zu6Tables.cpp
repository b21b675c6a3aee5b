#include "catalogue/Zu6Tables.h"

#include <algorithm>

#include "catalogue/Zu6Dictionary.h"
#include "platform/NoCase.h"
#include "platform/Pub.h"

namespace orv::catalogue {

using platform::dbf::FieldInfo;

namespace {

bool has(const std::vector<FieldInfo>& fields, const std::string& name) {
  return std::any_of(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == name; });
}

void add(std::vector<FieldInfo>& fields, FieldInfo f) {
  if (!has(fields, f.name)) fields.push_back(std::move(f));
}

// Fields the dictionary does not carry: the leftover marks of a partial
// update and the classification the import rules derive.
void addOwnFields(const std::string& alias, std::vector<FieldInfo>& fields) {
  static const char* const kMarked[] = {"LENSTYPE", "LENSRANGE", "LENSPRICE",
                                        "LENSGEO",  "OPTION",    "OPTPRICE"};
  if (std::find(std::begin(kMarked), std::end(kMarked), alias) != std::end(kMarked))
    add(fields, {"RES1", 'C', 1, 0});
  if (alias == "COLOR") add(fields, {"RES", 'C', 1, 0});
  // The stored header keeps the four-character position label in INFOTYPE,
  // not the file's one-character flag; the order storage seeks by it.
  if (alias == "HEAD")
    for (FieldInfo& f : fields)
      if (f.name == "INFOTYPE") f.length = 4;
  if (alias == "LENSTYPE") {
    for (const char* f : {"TYPE1", "TYPE2", "TYPE3", "TYPE4", "TYPE5"}) add(fields, {f, 'C', 1, 0});
    for (const char* f : {"INDIVIDUAL", "PL1", "RES4", "SORT2"}) add(fields, {f, 'C', 10, 0});
  }
}

}  // namespace

std::optional<std::vector<FieldInfo>> zu6TableFields(const std::string& alias) {
  const Zu6FrameSettings frame = pub().oLensIni ? zu6FrameSettingsFromIni() : Zu6FrameSettings{};
  for (const Zu6FileEntry& file : zu6DataFiles(Zu6Layout::V610, frame)) {
    // The translation file has no alias of its own in the dictionary; its
    // table is TRANS.
    const std::string fileAlias = file.record == Zu6Record::Translation ? "TRANS" : file.alias;
    if (fileAlias.empty() || fileAlias != alias) continue;
    std::vector<FieldInfo> fields = {{"SUPPCODE", 'C', 3, 0}};
    for (const Zu6Field& f : file.fields) {
      // A field the settings make 0 wide (MODELCODE of the new frame layout)
      // keeps its column: the table's indexes name it.
      if (f.column.empty()) continue;
      const std::string name = platform::upperAscii(f.column);
      switch (f.type) {
        case 'N':
          add(fields, {name, 'N', f.width, std::max(0, f.decimals)});
          break;
        case 'D':
          add(fields, {name, 'D', 8, 0});
          break;
        case 'M':
          add(fields, {name, 'M', 10, 0});
          break;
        default:
          add(fields, {name, 'C', std::clamp(f.width, 1, 254), 0});
      }
    }
    addOwnFields(alias, fields);
    return fields;
  }
  return std::nullopt;
}

}  // namespace orv::catalogue

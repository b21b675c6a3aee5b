#pragma once
// A ZU6 catalogue set as the importers see it: the files of one folder read
// through the data-file table of one layout, with the header dictionary
// filled from HEAD.DAT. Reading a set never fails; a missing file has no rows.
#include <filesystem>
#include <string_view>
#include <vector>

#include "catalogue/Zu6Dictionary.h"
#include "platform/runtime/Value.h"

namespace orv::catalogue {

struct Zu6Set {
  Zu6Layout layout = Zu6Layout::Base;
  Zu6Header header;                   // the 51 entries, values from HEAD.DAT
  std::vector<Zu6FileEntry> files;    // the data-file table of the layout
  std::vector<platform::Array> rows;  // parallel to files
  std::vector<bool> present;          // parallel to files: the file was in the folder

  // The rows of a record kind (none when the layout lacks it).
  platform::Array* rowsOf(Zu6Record record);
  // A header value by field name (trailing blanks of the value removed);
  // empty when the name is not in the dictionary.
  std::string headerValue(std::string_view name) const;
};

// Reads the files of the folder whose names match the table's without regard
// to letter case; other files are ignored, also those of the other layout.
Zu6Set readZu6Set(const std::filesystem::path& folder, std::string_view version,
                  const Zu6FrameSettings& frame);

// Gives each header entry the value of the first HEAD.DAT row of its name;
// entries without a row get an empty value, rows of other names are dropped.
void fillZu6Header(Zu6Header& header, const platform::Array& headRows);

// A 6.9.1 set keeps the minimum diameters in the lens type and has no colour
// in its combinations: moves them to the first range of each lens type and
// gives every combination the any-colour code. Other sets stay as they are.
// True when the set was converted.
bool convertZu6From691(Zu6Set& set);

}  // namespace orv::catalogue

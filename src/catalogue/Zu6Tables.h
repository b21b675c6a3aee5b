#pragma once
// The fields of the ZU6 catalogue tables, for a data folder that has none:
// one per stored field of the file's record (the 6.10 layout, which holds
// the base layout), the supplier code, and the program's own marks and
// lens-type classification that the imports write.
#include <optional>
#include <string>
#include <vector>

#include "platform/dbf/DbfTypes.h"

namespace orv::catalogue {

// nullopt for an alias that is not a catalogue table.
std::optional<std::vector<platform::dbf::FieldInfo>> zu6TableFields(const std::string& alias);

}  // namespace orv::catalogue

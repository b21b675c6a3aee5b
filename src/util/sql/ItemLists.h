#pragma once
// Choice lists of system_item (with their texts in the user's language from
// system_language), for settings expressions and the designed combo boxes.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util::sql {

// Rows {key, display text, sort, visibility, translated text or NIL, default
// key} of one key type, ordered by sort and stored text; hidden rows
// (visibility "0") left out when hide.
platform::Array FILLARRAYFROMITEM(const std::string& keyType, bool hide = true,
                                  std::shared_ptr<data::SQL_Connection> connection = nullptr);
// Pairs {key type, rows} with hidden rows kept.
platform::Array FILLINFOFROMITEM(const std::vector<std::string>& keyTypes,
                                 const std::shared_ptr<data::SQL_Connection>& connection = nullptr);
// A copy of the rows of one key type, or an empty list.
platform::Array GETINFOARRAY(const platform::Array& info, const std::string& keyType);
// Fills the combo box (its method FillArray) with the rows, which also go to
// *rows; with all an entry {"ALL", "<alle>"} comes first. False, and the box
// untouched, when there are no rows.
bool FILLCBFROMTABLE(const std::string& keyType, const platform::Value& comboBox,
                     platform::Array* rows = nullptr, bool hide = true,
                     std::shared_ptr<data::SQL_Connection> connection = nullptr, bool all = false);

// Registers the functions above by name.
void registerItemListFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util::sql

#pragma once
// Small helpers of the order window's files: its settings with their
// defaults, numbered texts and the page buttons by name.
#include <string>
#include <string_view>

namespace orv::ui {
class XG_DesignButton;
}

namespace orv::windows::order {

// The orders are kept in SQL tables (config::storageFor, Orders).
bool sqlStorage();
// The program-wide page button of that name; null when not configured.
ui::XG_DesignButton* pageButton(std::string_view name);
void enableButton(std::string_view name, bool on);
void hideButton(std::string_view name);

}  // namespace orv::windows::order

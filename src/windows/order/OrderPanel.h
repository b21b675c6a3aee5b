#pragma once
// What the order window reads of the lens page's selection panel: check
// boxes and fields by member name, and the configurable panel's answers
// (getOrderType, getRangeFilter), which it offers as invokable methods.
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

namespace orv::windows::order {

// The panel's check box (or radio box) of that name is on.
bool panelChecked(const QWidget* panel, std::string_view member);
// The key of the panel's list of that name; empty without one.
std::string panelKey(const QWidget* panel, std::string_view member);
// The configurable panel's order-type code; empty when it has none.
std::string panelOrderType(QWidget* panel);
// The configurable panel's range filter; none when the panel cannot say.
std::optional<bool> panelRangeFilter(QWidget* panel);

}  // namespace orv::windows::order

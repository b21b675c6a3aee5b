#pragma once
// The remark codes that buttons of the OXU edition put in front of the lens
// page's internal remark.
#include <string>

namespace orv::windows::order {

// Drops every "APLC2", "APLC3" and "APLC4" and puts code in front, on a line
// of its own when a remark remains.
std::string applyRemarkCode(const std::string& remark, const std::string& code);
// The remark as its one-line field shows it: line ends as three blanks.
std::string remarkFieldText(const std::string& remark);

}  // namespace orv::windows::order

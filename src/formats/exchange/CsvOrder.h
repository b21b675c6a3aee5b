#pragma once
// The CSV order layout "CSVGLO": one order per line, 43 numbered fields,
// either each field in double quotes and separated by commas or unquoted
// and separated by ";".
#include <string>
#include <string_view>
#include <vector>

namespace orv::order {
class Order_Header;
}
namespace orv::shape::records {
class FrameCls;
}

namespace orv::formats::exchange {

constexpr std::size_t kCsvFields = 43;

// The line's 43 fields (element 0 is field 1). Quotes and line ends are
// removed; commas stay, so a text field keeps its commas (a number field
// reads its decimal comma as a point).
std::vector<std::string> splitCsvLine(std::string_view line);

// The number of a field, a decimal comma taken for a point; 0 for text.
double csvNumber(std::string_view field);

// Fills the cleared order from one line; the frame object looks up the frame
// number of fields 35 and 36 in the DBF frame catalogue. Returns why the
// line cannot be taken as an order (a number field that holds no number, no
// lens code, no side ordered); empty when it was read.
std::string readCsvOrder(order::Order_Header& order, std::string_view line, shape::records::FrameCls& frame);

}  // namespace orv::formats::exchange

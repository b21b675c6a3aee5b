#pragma once
// The error protocol: a list of error entries printed as plain lines on the
// configured printer, page by page, with a title, page numbers and a footer.
#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::print {

// The footer line of every protocol page.
inline constexpr const char* kErrorProtocolFooter =
    "For help with these errors please contact the support of your program supplier.";

// errors: entries whose first two elements are texts. True when the list is
// empty or printed; false when no printer is installed (after the message).
bool PRINTERROR(const platform::Value& errors);

// Lines a page holds between the page frame's top y0 and the footer; at
// least one, so borders that leave no room still print every entry.
int errorLinesPerPage(double y0);

}  // namespace orv::print

// Stand-ins of lens page operations the order window calls, until their
// own items replace them.
#include "windows/order/lens/Lens.h"

namespace orv::windows::order {

void Lens::callInterface(int) { standIn("callInterface"); }

}  // namespace orv::windows::order

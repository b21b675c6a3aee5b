// Stand-ins of lens page operations the order window calls, until their
// own items replace them.
#include "windows/order/lens/Lens.h"

namespace orv::windows::order {

void Lens::callInterface(int number) { note("callInterface " + std::to_string(number)); }

}  // namespace orv::windows::order

/*
 * Compares today, as a yyyymmdd number, with both ends of the window, each counted as inside.
 */
#include "catalogue/DeliveryWindow.h"

#include "platform/Clock.h"
#include "platform/Number.h"

namespace orv::catalogue {

bool deliveredToday(double from, double to) {
  const double today = platform::leadingNumber(platform::todayDtos());
  return !((from > 0 && today < from) || (to > 0 && today > to));
}

}  // namespace orv::catalogue

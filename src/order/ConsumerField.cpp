/*
 * Either the edition or the SECONDPAIR setting is enough; without the setting, the edition alone
 * decides.
 */
#include "order/ConsumerField.h"

#include "config/Edition.h"
#include "config/Settings.h"

namespace orv::order {

bool firstOrderReferenceInConsumerField(const config::Settings& lens) {
  return config::edition(lens).secondPairRefersToFirstOrder() ||
         lens.logical("CONFIGURATION", "SECONDPAIR", false);
}

}  // namespace orv::order

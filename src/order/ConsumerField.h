#pragma once
// The end-customer field ConsRes of a stored order: what both order stores
// pack into it by the installation's settings.
namespace orv::config {
class Settings;
}

namespace orv::order {

// ConsRes holds the first order's reference of a second pair, whole: in
// edition UWA (CONFIGURATION TYPE) or with CONFIGURATION SECONDPAIR=YES.
// Where this holds it wins over the end-customer flags.
bool firstOrderReferenceInConsumerField(const config::Settings& lens);

}  // namespace orv::order

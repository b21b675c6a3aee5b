#include "individual/IndividualFunctions.h"

#include "individual/Individual_Header.h"
#include "platform/ClassRegistry.h"
#include "platform/FunctionRegistry.h"

namespace orv::individual {

void registerIndividualFunctions(platform::FunctionRegistry&) {
  platform::registerClass<Individual_Header>();
  platform::registerClass<Individual_Side>();
}

}  // namespace orv::individual

/*
 * Registers the individual parameters' header and side classes with the platform's class registry,
 * one call for each class.
 */
#include "individual/IndividualFunctions.h"

#include "individual/Individual_Header.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::individual {

void registerIndividualFunctions(platform::FunctionRegistry&) {
  platform::registerClass<Individual_Header>();
  platform::registerClass<Individual_Side>();
}

}  // namespace orv::individual

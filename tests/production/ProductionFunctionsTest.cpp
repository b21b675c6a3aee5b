/*
 * Fills a fresh function registry through registerProductionFunctions and checks that the five
 * calendar function names can be looked up in it.
 */
#include <gtest/gtest.h>

#include "platform/runtime/FunctionRegistry.h"
#include "production/ProductionFunctions.h"

TEST(ProductionFunctions, CalendarFunctionsAnswerByName) {
  orv::platform::FunctionRegistry registry;
  orv::production::registerProductionFunctions(registry);
  for (const char* name : {"NEXTWORKDAY", "GETTIMESHIFT", "CALCTIMEDIFF", "GENERATEDATE", "CHECKDATE"})
    EXPECT_TRUE(registry.exists(name)) << name;
}

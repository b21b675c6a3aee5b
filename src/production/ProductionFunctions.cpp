#include "production/ProductionFunctions.h"

#include "platform/ClassRegistry.h"
#include "platform/FunctionRegistry.h"
#include "production/ErrorClass.h"
#include "production/OrderControl.h"
#include "production/OrderDataHelpers.h"
#include "production/OrderFromVca.h"
#include "production/Order_Control_Header.h"
#include "production/Order_Control_Side.h"
#include "production/Production_Header.h"
#include "production/Status_Multi.h"
#include "production/Status_Single.h"
#include "production/calendar/CalendarFunctions.h"

namespace orv::production {

void registerProductionFunctions(platform::FunctionRegistry& r) {
  production::calendar::registerCalendarFunctions(r);
  platform::registerClass<Production_Header>();
  platform::registerClass<Production_Side>();
  platform::registerClass<ProductionExtended>();
  platform::registerClass<ErrorClass>();
  platform::registerClass<Order_Control_Header>();
  platform::registerClass<Order_Control_Side>();
  platform::registerClass<Status_Single>();
  platform::registerClass<Status_Multi>();
  registerOrderVcaMethods();
  registerOrderDataMethods();
  registerOrderControlFunctions(r);
  registerStatusAnswerMethods();
  registerStatusQueryMethods();
}

}  // namespace orv::production

#include "order/OrderStorage.h"
int store() { return storage_.saveWithEvent(*order_, key_, event, procFlag, locked_); }

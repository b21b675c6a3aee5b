#include "order/OrderStorage.h"
int store() { return storage_.saveWithEvent(*order_, options, event, {{"PROCFLAG", procFlag}}); }

#include <gtest/gtest.h>

#include "windows/orderlist/ListRows.h"

// Which storage keeps the orders: only the word "SQL" chooses the SQL
// tables; no key, an empty one or another word keeps them in DBF.
#include <gtest/gtest.h>

#include "order/OrderStorage.h"

namespace orv::order {
namespace {

using config::StorageMode;

TEST(OrderStorageChoice, OnlySqlChoosesTheSqlTables) {
  for (const auto& [mode, chosen] :
       {std::pair{StorageMode::Sql, StorageMode::Sql}, std::pair{StorageMode::Dbf, StorageMode::Dbf},
        std::pair{StorageMode::Unset, StorageMode::Dbf}, std::pair{StorageMode::Other, StorageMode::Dbf}}) {
    SCOPED_TRACE(std::string(config::storageWord(mode)));
    EXPECT_EQ(orderStorage(mode).mode(), chosen);
  }
  EXPECT_EQ(&orderStorage(StorageMode::Sql), &sqlOrderStorage());
  EXPECT_EQ(&orderStorage(StorageMode::Unset), &dbfOrderStorage());
}

}  // namespace
}  // namespace orv::order

// Members of a record type found by name, for the short types of a few
// columns and the long ones of a whole table alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/RecordObject.h"

namespace orv::data {
namespace {

std::vector<std::string> columns(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.push_back("Col" + std::to_string(i));
  // A joined select may name two columns alike; the first one counts.
  names[1] = "Descr";
  names.push_back("DESCR");
  return names;
}

TEST(RecordType, FindsMembersWithoutRegardToCaseAndTheFirstOfTwoAlike) {
  for (std::size_t count : {3u, 40u}) {
    SCOPED_TRACE(count);
    const RecordType type("RecordTypeTest" + std::to_string(count), columns(count));
    EXPECT_EQ(type.find("Col0"), 0);
    EXPECT_EQ(type.find("cOL2"), 2);
    EXPECT_EQ(type.find("descr"), 1);
    EXPECT_EQ(type.find("Col"), -1);
    EXPECT_EQ(type.find(""), -1);
    EXPECT_EQ(type.find("Col" + std::to_string(count - 1)), static_cast<int>(count - 1));

    auto rec = std::make_shared<RecordObject>(std::shared_ptr<const RecordType>(&type, [](auto*) {}));
    EXPECT_TRUE(rec->set("DESCR", RecordValue("lens")));
    EXPECT_EQ(rec->values()[1].text(), "lens");
    EXPECT_TRUE(rec->values()[count].isNil());
    EXPECT_FALSE(rec->has("NoSuchColumn"));
  }
}

}  // namespace
}  // namespace orv::data

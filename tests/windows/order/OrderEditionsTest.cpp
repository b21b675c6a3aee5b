// The order window's edition decisions, one edition a row: MEROVANT TYPE,
// CONFIGURATION TYPE (missing or given), PRODUCT CHECK, and what each
// decision answers, as the window's own compares did.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/Edition.h"
#include "windows/order/OrderEditions.h"

namespace orv::windows::order {
namespace {

using config::Edition;

struct Row {
  std::optional<std::string> type;
  std::optional<std::string> configuration;
  const char* check;
  bool consumer07, remarkCodes, consulting08, consumer08, frameCatalogue, variantOne, replacement;
};

TEST(OrderEditions, EachEditionAsTheWindowDecidedIt) {
  const std::nullopt_t missing = std::nullopt;
  // clang-format off
  const Row rows[] = {
      // MEROVANT CONFIG.  CHECK  07cust remark 08cons 08cust frame  var1   repl
      {"",      missing, "",    false, false, false, false, false, false, false},
      {"XUH",   "",      "",    true,  false, false, false, false, false, false},
      {"VQR",   "OXU",   "",    true,  true,  false, false, false, false, false},
      // A piece of the list counts, as the old search found it.
      {"H#V",   missing, "",    true,  false, false, false, false, false, false},
      {"OXU",   missing, "",    false, false, false, false, false, false, false},
      {"",      "OXU",   "OXU", false, true,  false, false, false, false, false},
      {"QOD",   "KWE",   "",    false, false, true,  true,  false, false, false},
      {"KWE",   missing, "",    false, false, false, false, false, false, false},
      // The registers take MEROVANT TYPE where CONFIGURATION TYPE is missing, not where empty.
      {"WUB",   missing, "",    false, false, false, false, true,  true,  false},
      {"WUB",   "",      "",    false, false, false, false, false, false, false},
      {"",      "WUB",   "JQX", false, false, false, false, true,  true,  false},
      {"JQX",   missing, "",    false, false, false, false, false, false, true},
      {"",      "JQX",   "",    false, false, false, false, false, false, true},
      {"",      "",      "WUB", false, false, false, false, false, false, false},
  };
  // clang-format on
  for (const Row& r : rows) {
    const Edition e(r.type, r.configuration, r.check);
    const std::string name = r.type.value_or("-") + "/" + r.configuration.value_or("-") + "/" + r.check;
    EXPECT_EQ(consumerOnButton07(e), r.consumer07) << name;
    EXPECT_EQ(remarkCodeButtons(e), r.remarkCodes) << name;
    EXPECT_EQ(secondConsultingOnButton08(e), r.consulting08) << name;
    EXPECT_EQ(consumerOnButton08(e), r.consumer08) << name;
    EXPECT_EQ(captionsFrameCatalogue(e), r.frameCatalogue) << name;
    EXPECT_EQ(formVariantOneHasNoShape(e), r.variantOne) << name;
    EXPECT_EQ(replacementLocksFrameButton04(e), r.replacement) << name;
  }
}

}  // namespace
}  // namespace orv::windows::order

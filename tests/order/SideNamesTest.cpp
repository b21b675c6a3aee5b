/*
 * Checks that TRANSLATESIDE turns the codes R and L into the words of the language file and back,
 * called directly and by name through the function registry.
 */
#include "config/VQ_Language.h"
#include "order/OrderFunctions.h"
#include "order/SideNames.h"
#include "platform/runtime/FunctionRegistry.h"
#include "util/SettingsFixture.h"

using namespace orv;
using order::TRANSLATESIDE;
using orv::config::VQ_Language;

class SideNames : public orv::test::SettingsFixture {
 protected:
  SideNames() {
    dir.write("PROG/LANG_en.INI", "[LANG]\r\n0007004=Right\r\n0007005=Left\r\n0007160=Both sides\r\n");
    // VQ_Language is created without arguments, so its file and the language setting are put in
    // place first.
    lens().SetString("LANGUAGE", "LANG_GUI", "en");
    pubValues->oLang = std::make_shared<VQ_Language>();
  }
};

TEST_F(SideNames, TranslateSide) {
  struct Case {
    const char* mode;
    const char* value;
    const char* want;
  };
  // Whatever a mode does not recognise becomes B. Words and modes compare exactly: "Right " with
  // its trailing blank and the lower-case "c2l" both end there.
  const Case cases[] = {{"C2L", "R", "Right"},  {"C2L", "L", "Left"},  {"C2L", "B", "B"},
                        {"C2L", "", "B"},       {"L2C", "Right", "R"}, {"L2C", "Left", "L"},
                        {"L2C", "Right ", "B"}, {"c2l", "R", "B"}};
  for (const Case& c : cases) EXPECT_EQ(TRANSLATESIDE(c.mode, c.value), c.want) << c.mode << c.value;
}

TEST_F(SideNames, ByName) {
  platform::FunctionRegistry registry;
  order::registerOrderFunctions(registry);
  EXPECT_EQ(registry.call("TRANSLATESIDE", {"C2L", "L"}).value.text(), "Left");
  EXPECT_EQ(registry.call("TRANSLATESIDE", {"L2C", "Left"}).value.text(), "L");
}

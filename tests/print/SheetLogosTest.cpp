/*
 * Checks which logo number a sheet kind and an edition select, first by calling GETBITMAPNUMBER
 * directly, then by name through a function registry, and last against the pictures in the
 * resources. A pair without an entry gives back the caller's default, so the tests pass differing
 * defaults to tell a match from a fallback.
 */
#include <gtest/gtest.h>

#include "platform/runtime/FunctionRegistry.h"
#include "print/SheetLogos.h"
#include "support/CallByName.h"
#include "ui/Resources.h"

namespace orv::print {
namespace {

// Kind and edition are compared exactly: "orv", "ORV " and "ordersheet" all end at the default 7.
// "JEV" counts for ORDERSHEET but not for INVOICE, where only "JEV_DE" leads to 202.
TEST(SheetLogos, NumberByKindAndEdition) {
  struct Case {
    const char* kind;
    const char* edition;
    int expected;
  };
  const Case cases[] = {
      {"ORDERSHEET", "JEV_DE", 201},
      {"ORDERSHEET", "JEV_KR", 201},
      {"ORDERSHEET", "JEV", 201},
      {"ORDERSHEET", "DE#JEV", 201},  // any piece of the listed text counts
      {"ORDERSHEET", "XAF", 210},
      {"ORDERSHEET", "ORV", 213},
      {"ORDERSHEET", "WAV", 260},
      {"ORDERSHEET", "orv", 7},
      {"ORDERSHEET", "ORV ", 7},
      {"ORDERSHEET", "", 7},
      {"ordersheet", "ORV", 7},
      {"ORDERSHEET ", "ORV", 7},
      {"INVOICE", "JEV_DE", 202},
      {"INVOICE", "JEV_KR", 7},
      {"INVOICE", "JEV", 7},
      {"INVOICE", "ORV", 7},
      {"INVOICE", "", 7},
      {"LABEL", "JEV_DE", 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GETBITMAPNUMBER(c.kind, c.edition, 7), c.expected) << c.kind << "/" << c.edition;
  EXPECT_EQ(GETBITMAPNUMBER("ORDERSHEET", "NONE"), 5);
  EXPECT_EQ(GETBITMAPNUMBER("ORDERSHEET", "JOQ"), 220);
}

TEST(SheetLogos, ByNameWithTheDefaultOfFive) {
  platform::FunctionRegistry registry;
  registerSheetLogoFunctions(registry);
  // Each row holds the name, the arguments and the result as text. An empty Value as third
  // argument acts like one left out and gives 5.
  test::runNamedCalls(registry, {
                                    {"GETBITMAPNUMBER", {"ORDERSHEET", "QEM"}, "250"},
                                    {"GETBITMAPNUMBER", {"ORDERSHEET", "NONE"}, "5"},
                                    {"GETBITMAPNUMBER", {"ORDERSHEET", "NONE", platform::Value()}, "5"},
                                    {"GETBITMAPNUMBER", {"INVOICE", "JEV_DE", 5.0}, "202"},
                                    {"GETBITMAPNUMBER", {"INVOICE", "NONE", 9.0}, "9"},
                                });
}

TEST(SheetLogos, DefaultAndEditionLogosAreInTheResources) {
  for (int n : {kDefaultLogo, GETBITMAPNUMBER("ORDERSHEET", "ORV")}) {
    ASSERT_TRUE(ui::hasBitmap(n)) << n;
    // QPixmap needs a running QGuiApplication, so the test program has to create one first.
    const QPixmap picture = ui::bitmap(n);
    EXPECT_EQ(picture.width(), 240) << n;
    EXPECT_EQ(picture.height(), 130) << n;
  }
  // Numbers of the table without a picture: the sheets handle the failed load.
  EXPECT_FALSE(ui::hasBitmap(GETBITMAPNUMBER("ORDERSHEET", "XAF")));
}

}  // namespace
}  // namespace orv::print

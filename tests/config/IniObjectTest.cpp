// A settings file reached by name answers as the file does, and with the
// defaults when there is no file behind it.
#include <gtest/gtest.h>

#include <memory>

#include "IniFixture.h"
#include "config/IniObject.h"
#include "config/TIniFile.h"
#include "platform/runtime/Object.h"

namespace orv::config {
namespace {

using platform::Value;

class IniObjectTest : public test::IniFixture {};

TEST_F(IniObjectTest, ReadsByNameThroughTheFileAndItsOverlay) {
  // CALC_ENV.INI is never handed over below; TIniFile finds this overlay by itself, and its TEXT=y
  // goes before the x here.
  prog("CALC.INI", "[A]\r\nTEXT= x \r\nON=YES\r\nEMPTY=\r\nROW01=1;a\r\nROW02=2;b\r\n");
  prog("CALC_ENV.INI", "[A]\r\nTEXT=y\r\n");
  const Value ini = iniValue(std::make_shared<TIniFile>("CALC.INI"));
  // Reports a failed call with its error text, so a wrong method name is not mistaken for an empty
  // value.
  const auto call = [&ini](const char* method, std::initializer_list<Value> args) {
    const platform::EvalResult r = platform::callMethod(ini, method, args);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.value;
  };
  EXPECT_EQ(call("GetString", {"A", "TEXT", "d"}).text(), "y");
  // Method names are matched without regard to case, and an empty value that is there wins over
  // the default d.
  EXPECT_EQ(call("getString", {"A", "EMPTY", "d"}).text(), "");
  EXPECT_EQ(call("GetString", {"A", "MISSING", "d"}).text(), "d");
  EXPECT_TRUE(call("getLogical", {"A", "ON", false}).logical());
  EXPECT_FALSE(call("getLogical", {"A", "MISSING", false}).logical());
  // Without a default a missing key reads as true, so callers wanting false must pass it.
  EXPECT_TRUE(call("getLogical", {"A", "MISSING"}).logical());
  const Value rows = call("getComponentArray", {"A", "ROW"});
  ASSERT_EQ(rows.array()->size(), 2u);
  // Both indexes count from 0: the second row, 2;b, and its second piece.
  EXPECT_EQ((*(*rows.array())[1].array())[1].text(), "b");

  // An IniObject without a file answers with the default or an empty array.
  const Value none(std::make_shared<IniObject>());
  EXPECT_EQ(platform::callMethod(none, "GetString", {"A", "TEXT", "d"}).value.text(), "d");
  EXPECT_TRUE(platform::callMethod(none, "getComponentArray", {"A", "ROW"}).value.array()->empty());
}

}  // namespace
}  // namespace orv::config

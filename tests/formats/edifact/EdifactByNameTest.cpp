/*
 * Calls the EDIFACT functions through the function registry, the way a caller does that knows only
 * their names. What is checked is the binding: that each argument lands in its own place and that
 * results handed back through references reach the caller. Unusual separators and distinct values
 * make a swapped argument visible in the expected text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/edifact/EdifactFunctions.h"
#include "platform/Clock.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "util/SettingsFixture.h"

namespace orv::formats::edifact {
namespace {

using orv::test::byRef;
using orv::test::shown;
using platform::Value;
using Values = std::vector<Value>;

class EdifactByName : public test::SettingsFixture {};

// Every function by name with its arguments in order.
TEST_F(EdifactByName, EveryFunctionWithItsArgumentsInOrder) {
  // A registry of its own, so only what registerEdifactFunctions enters can be found.
  platform::FunctionRegistry registry;
  registerEdifactFunctions(registry);
  lens().SetString("PRODUCT", "CHECK", "XUH");
  platform::ScopedClock clock(platform::Date::fromYmd(2026, 1, 2), 3, 4, 5);
  const Value nil;
  auto texts = [](std::initializer_list<const char*> list) {
    std::vector<Value> v;
    for (const char* s : list) v.emplace_back(std::string(s));
    return Value::newArray(v);
  };
  // With no UNB in this text, the head expected from getEdiOrder is just UNA and UNH.
  const std::string text = "UNA:+.? 'UNH+A'LIN+1'FTX+AAA+1++GLA*C*R*'RFF+CR:A'UNT+5+A'";
  // A row holds the name, the arguments and the expected text. Without a function at its end the
  // text is the return value; with one it is built from the arguments after the call, which is how
  // byRef results are seen.
  orv::test::runNamedCalls(
      registry,
      {
          {"GETDELIMITER",
           {"UNA#;,!_~UNB~", byRef(nil), byRef(nil), byRef(nil), byRef(nil), byRef(nil), byRef(nil)},
           "UNA#;,!_~UNB~ # ; , ! _ ~",
           [](const Value& r, const Values& a) {
             std::string s = shown(r);
             // Argument 0 is the text and 1 to 6 receive the separators, all different here, so
             // two exchanged slots would change the line.
             for (size_t i = 1; i < 7; ++i) s += " " + shown(a[i]);
             return s;
           }},
          {"getEdiOrder",
           {text, byRef(nil), byRef(nil), byRef(nil), "'", "+", ":", "?", ""},
           "{UNA:+.? ,UNH+A} 1 {A              }",
           [](const Value&, const Values& a) {
             return shown(a[1]) + " " + std::to_string(a[2].array()->size()) + " " + shown(a[3]);
           }},
          {"getEdiLine",
           {texts({"LIN+1", "FTX+AAA+1++GLA*C*L*"}), byRef(nil), byRef(nil), "+", "?"},
           "{} {LIN+1,FTX+AAA+1++GLA*C*L*}",
           [](const Value&, const Values& a) { return shown(a[1]) + " " + shown(a[2]); }},
          {"FETCHCOMM", {"RFF;CR#AB", ";", "?", "#"}, "AB             "},
          {"SPLITEDI", {"a*b**", "*", "?"}, "{a,b,,}"},
          {"GETEDIDATE",
           {texts({"DTM", "137;20240131;102"}), ";", "?", byRef(nil), byRef(nil)},
           "20240131 00:00:00",
           [](const Value&, const Values& a) { return shown(a[3]) + " " + shown(a[4]); }},
          {"SETTEXTEDI",
           {"a:b", "ignored"},
           "a\xC8"
           "b"},
          {"GETTEXTEDI",
           {"a\xC8"
            "b",
            "ignored"},
           "a:b"},
          {"SETTEXTEDIEXTERN",
           {"a?:b??"},
           "a\xC8"
           "b?"},
          {"GetNewCodeType",
           {byRef(texts({"FXU", "03", "FXU"})), byRef(nil), byRef(nil)},
           "{FXB   ,20,FXB   } {UVF   ,05,UVF   } .T.",
           [](const Value&, const Values& a) { return shown(a[0]) + " " + shown(a[1]) + " " + shown(a[2]); }},
          {"GETOLDADDONCODE", {Value::newArray({texts({"MNB"}), nil, texts({"UVF"})})}, "MNU   "},
      });
}

}  // namespace
}  // namespace orv::formats::edifact
